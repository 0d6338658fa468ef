// The area-based delegate in real list and tree views: sizes with margins, hit tests, painting,
// hover, press, click and double-click sequences, deferred tooltips, the viewport cursor,
// animations, editors and the specs object's queries.
#include "vareabaseddelegate.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace areadelegatetest {

constexpr int NoCursor = VAreaBasedDelegateSpecs::NoCursorShape;

// A row made of configurable areas; every notification is written into the log as
// "<item> <event> [<area>]", the item named by its display text.
class GridSpecs : public VAreaBasedDelegateSpecs
{
public:
    struct Area
    {
        QRect rect; // relative to the whole rectangle
        int cursor = NoCursor;
        QString tip;
        int tipDelay = 0;
        bool animate = false;
        int timeout = 5;
    };

    using VAreaBasedDelegateSpecs::alignedMenuPos;
    using VAreaBasedDelegateSpecs::isAreaHovered;
    using VAreaBasedDelegateSpecs::isAreaPressed;
    using VAreaBasedDelegateSpecs::isFirstItem;
    using VAreaBasedDelegateSpecs::isItemCurrent;
    using VAreaBasedDelegateSpecs::isItemExpanded;
    using VAreaBasedDelegateSpecs::isItemHovered;
    using VAreaBasedDelegateSpecs::isItemPressed;
    using VAreaBasedDelegateSpecs::isItemSelected;
    using VAreaBasedDelegateSpecs::isLastItem;
    using VAreaBasedDelegateSpecs::modex;
    using VAreaBasedDelegateSpecs::reanimate;
    using VAreaBasedDelegateSpecs::relayoutView;
    using VAreaBasedDelegateSpecs::scrollTo;
    using VAreaBasedDelegateSpecs::startEditing;
    using VAreaBasedDelegateSpecs::stopEditing;
    using VAreaBasedDelegateSpecs::updateArea;
    using VAreaBasedDelegateSpecs::VAreaBasedDelegateSpecs;
    using VAreaBasedDelegateSpecs::view;
    using VAreaBasedDelegateSpecs::viewport;
    using VAreaBasedDelegateSpecs::wholeRect;

    QString name() const
    {
        return modex().isValid() ? modex().data().toString() : QStringLiteral("-");
    }
    void note(const QString &event, int area)
    {
        log << QStringLiteral("%1 %2 %3").arg(name(), event).arg(area);
    }
    void note(const QString &event) { log << QStringLiteral("%1 %2").arg(name(), event); }
    // The log entries of the given events only.
    QStringList entries(const QStringList &events) const
    {
        QStringList picked;
        for (const QString &entry : log) {
            if (events.contains(entry.section(QLatin1Char(' '), 1, 1)))
                picked << entry;
        }
        return picked;
    }

    VAreaBasedDelegateSpecs *instateItem(const QModelIndex &index) override
    {
        VAreaBasedDelegateSpecs::instateItem(index);
        return answerNull ? nullptr : this;
    }
    QSize sizeHint() override { return fixedSize; }
    int heightForWidth(int width) override
    {
        askedWidth = width;
        return heightAnswer;
    }
    int widthForHeight(int height) override
    {
        askedHeight = height;
        return widthAnswer;
    }
    unsigned int areaCount() override { return unsigned(areas.size()); }
    QRect areaRect(int area, QRect whole) override
    {
        if (area < 0 || area >= areas.size())
            return VAreaBasedDelegateSpecs::areaRect(area, whole);
        return areas.at(area).rect.translated(whole.topLeft());
    }
    QString areaTooltip(int area, int &delay) override
    {
        if (area < 0 || area >= areas.size())
            return QString();
        delay = areas.at(area).tipDelay;
        return areas.at(area).tip;
    }
    Qt::CursorShape areaCursor(int area) override
    {
        if (area < 0 || area >= areas.size())
            return VAreaBasedDelegateSpecs::areaCursor(area);
        return Qt::CursorShape(areas.at(area).cursor);
    }
    void areaDraw(int area, QPainter *painter, QRect rect) override
    {
        draws << QStringLiteral("%1 draw %2").arg(name()).arg(area);
        drawRects << rect;
        clipped << painter->hasClipping();
        if (area == 0 && growOnDraw > 0) {
            areas << areas.last();
            --growOnDraw;
        }
    }
    bool areaNeedsAnimation(int area) override
    {
        return area >= 0 && area < areas.size() && areas.at(area).animate;
    }
    int areaAnimationTimeout(int area) override
    {
        if (area < 0 || area >= areas.size())
            return VAreaBasedDelegateSpecs::areaAnimationTimeout(area);
        return areas.at(area).timeout;
    }
    void onAreaAnimationStarted(int area) override { note(QStringLiteral("started"), area); }
    void onAreaAnimationEnded(int area) override { note(QStringLiteral("ended"), area); }
    void onAreaAnimateNext(int area) override { note(QStringLiteral("next"), area); }
    void onAreaClicked(int area) override
    {
        note(QStringLiteral("clicked"), area);
        if (clicked)
            clicked(area);
    }
    void onAreaDoubleClicked(int area) override { note(QStringLiteral("double"), area); }
    void onAreaBecomeHovered(int area) override { note(QStringLiteral("hovered"), area); }
    void onAreaCeasedHovered(int area) override { note(QStringLiteral("unhovered"), area); }
    void onAreaBecomePressed(int area) override
    {
        note(QStringLiteral("pressed"), area);
        VAreaBasedDelegateSpecs::onAreaBecomePressed(area);
    }
    void onAreaCeasedPressed(int area) override
    {
        note(QStringLiteral("unpressed"), area);
        VAreaBasedDelegateSpecs::onAreaCeasedPressed(area);
    }
    void onItemBecomeCurrent() override { note(QStringLiteral("current")); }
    void onItemCeasedCurrent() override { note(QStringLiteral("noncurrent")); }
    void onItemBecomeHovered() override { note(QStringLiteral("entered")); }
    void onItemCeasedHovered() override { note(QStringLiteral("left")); }

    QList<Area> areas;
    QSize fixedSize = QSize(-1, -1);
    int heightAnswer = -1;
    int widthAnswer = -1;
    int askedWidth = -1;
    int askedHeight = -1;
    bool answerNull = false;
    int growOnDraw = 0;
    std::function<void(int)> clicked;
    QStringList log;
    QStringList draws;
    QList<QRect> drawRects;
    QList<bool> clipped;
};

// Areas of the rows: 0 plain, 1 and 2 with cursors and tooltips, 3 on top of part of 2.
QList<GridSpecs::Area> standardAreas()
{
    GridSpecs::Area plain;
    plain.rect = QRect(0, 0, 20, 16);
    GridSpecs::Area hand;
    hand.rect = QRect(30, 0, 40, 16);
    hand.cursor = Qt::PointingHandCursor;
    hand.tip = QStringLiteral("at once");
    GridSpecs::Area beam;
    beam.rect = QRect(80, 0, 40, 16);
    beam.cursor = Qt::IBeamCursor;
    beam.tip = QStringLiteral("later");
    beam.tipDelay = 30;
    GridSpecs::Area top;
    top.rect = QRect(100, 0, 40, 16);
    top.cursor = Qt::SizeAllCursor;
    return { plain, hand, beam, top };
}

} // namespace areadelegatetest

using namespace areadelegatetest;

class tst_VAreaBasedDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void sizeHintFromSpecs_data();
    void sizeHintFromSpecs();
    void hitTestTakesTheLastArea_data();
    void hitTestTakesTheLastArea();
    void paintDrawsBackgroundThenEveryArea();
    void withoutSpecsTheDelegateStaysInert_data();
    void withoutSpecsTheDelegateStaysInert();
    void mouseSequences_data();
    void mouseSequences();
    void clickArrivesAfterTheEventAndRehovers_data();
    void clickArrivesAfterTheEventAndRehovers();
    void hoverFollowsItemsAndAreas_data();
    void hoverFollowsItemsAndAreas();
    void cursorPropertyToleratesForeignValues_data();
    void cursorPropertyToleratesForeignValues();
    void tooltips_data();
    void tooltips();
    void tooltipAlreadyOnScreenIsNotShownAgain();
    void tooltipFallsBackToTheModel();
    void tooltipClosesWhenThePointerLeavesTheArea();
    void currentItemChangesReachTheSpecs_data();
    void currentItemChangesReachTheSpecs();
    void currentChangesFollowANewModel();
    void animationRunsUntilTheAreaNeedsNoMore();
    void reanimatingARunningAreaKeepsOneAnimation();
    void reanimateStopsAreasThatNeedNoAnimation();
    void animationOfARemovedRowEndsSilently();
    void editorOpensOverItsArea_data();
    void editorOpensOverItsArea();
    void newEditorReplacesTheOpenOne();
    void escapeClosesTheEditor();
    void queriesAboutTheInstatedItem_data();
    void queriesAboutTheInstatedItem();
    void queriesWithoutDelegate();
    void alignedMenuPosHangsBelowTheArea();
    void scrollToWaitsForTheCurrentEvent();
    void relayoutViewAsksForNewSizes();
    void updateAreaRepaintsOnlyThatItem();
    void sharedSpecsFollowTheLastDelegate();
    void deletedSpecsLeaveTheDelegateInert();

private:
    void setUpView(const QString &kind, bool delegateBeforeModel = false);
    QModelIndex indexOf(const QString &name) const;
    QRect areaRectOf(const QString &name, int area) const;
    QPoint pointIn(const QString &name, int area, int dx = 2) const;
    QStyleOptionViewItem optionFor(const QModelIndex &index) const;
    void moveTo(QPoint pos);
    void moveAway();
    void flush();
    QTimer *tooltipTimer() const;
    QList<QTimer *> animationTimers() const;
    void waitForNoToolTip();

    QStandardItemModel *m_model = nullptr;
    QAbstractItemView *m_view = nullptr;
    VAreaBasedDelegate *m_delegate = nullptr;
    GridSpecs *m_specs = nullptr;
};

void tst_VAreaBasedDelegate::setUpView(const QString &kind, bool delegateBeforeModel)
{
    m_model = new QStandardItemModel(this);
    for (const char *name : { "a", "b", "c" })
        m_model->appendRow(new QStandardItem(QString::fromLatin1(name)));
    if (kind == QLatin1String("tree"))
        m_model->item(0)->appendRow(new QStandardItem(QStringLiteral("x")));
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
    if (kind == QLatin1String("tree")) {
        auto *tree = new QTreeView;
        tree->setHeaderHidden(true);
        m_view = tree;
    } else {
        m_view = new QListView;
    }
    if (delegateBeforeModel)
        m_delegate = new VAreaBasedDelegate(m_view);
    m_view->setModel(m_model);
    if (!delegateBeforeModel)
        m_delegate = new VAreaBasedDelegate(m_view);
    m_specs = new GridSpecs(m_view);
    m_specs->areas = standardAreas();
    m_specs->fixedSize = QSize(200, 20);
    m_delegate->setItemMargins(4, 2, 4, 2);
    m_delegate->setSpecs(m_specs);
    m_view->setItemDelegate(m_delegate);
    if (auto *tree = qobject_cast<QTreeView *>(m_view))
        tree->expand(indexOf(QStringLiteral("a")));
    m_view->resize(300, 200);
    m_view->move(50, 50);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    moveAway();
    flush();
    m_specs->log.clear();
}

void tst_VAreaBasedDelegate::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
    QToolTip::hideText();
}

QModelIndex tst_VAreaBasedDelegate::indexOf(const QString &name) const
{
    const QList<QStandardItem *> found
        = m_model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first()->index();
}

QRect tst_VAreaBasedDelegate::areaRectOf(const QString &name, int area) const
{
    const QRect item = m_view->visualRect(indexOf(name));
    const QRect whole = item.adjusted(4, 2, -4, -2);
    if (area < 0)
        return whole;
    return m_specs->areas.at(area).rect.translated(whole.topLeft());
}

// A point inside the area; area -1 is a point of the item beside every area.
QPoint tst_VAreaBasedDelegate::pointIn(const QString &name, int area, int dx) const
{
    const QRect rect = areaRectOf(name, area);
    if (area < 0)
        return rect.topLeft() + QPoint(170 + dx, rect.height() / 2);
    return rect.topLeft() + QPoint(dx, rect.height() / 2);
}

QStyleOptionViewItem tst_VAreaBasedDelegate::optionFor(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    option.widget = m_view;
    option.rect = m_view->visualRect(index);
    return option;
}

// A real pointer move: the cursor position changes and the window gets the move.
void tst_VAreaBasedDelegate::moveTo(QPoint pos)
{
    QTest::mouseMove(m_view->viewport(), pos);
}

void tst_VAreaBasedDelegate::moveAway()
{
    QCursor::setPos(QPoint(5, 5)); // outside the view, which stands at (50, 50)
    QCoreApplication::processEvents();
}

// Delivers the queued clicks and the fake moves they emit in turn.
void tst_VAreaBasedDelegate::flush()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

QTimer *tst_VAreaBasedDelegate::tooltipTimer() const
{
    return m_delegate->findChild<QTimer *>(QStringLiteral("vautodeli_tooltiptimer"));
}

QList<QTimer *> tst_VAreaBasedDelegate::animationTimers() const
{
    return m_delegate->findChildren<QTimer *>(QStringLiteral("vautodeli_animationtimer"));
}

void tst_VAreaBasedDelegate::waitForNoToolTip()
{
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
}

// ---------------------------------------------------------------------------------------------

void tst_VAreaBasedDelegate::sizeHintFromSpecs_data()
{
    QTest::addColumn<QSize>("fixed");
    QTest::addColumn<int>("heightAnswer");
    QTest::addColumn<int>("widthAnswer");
    // -1 stands for the viewport's width or height.
    QTest::addColumn<QSize>("expected");

    // Margins 4, 2, 4, 2 throughout.
    QTest::newRow("fixed size gets the margins") << QSize(50, 20) << 99 << 99 << QSize(58, 24);
    QTest::newRow("empty fixed size") << QSize(0, 0) << 99 << 99 << QSize(8, 4);
    QTest::newRow("height for the viewport's width") << QSize(-1, -1) << 30 << 99 << QSize(-1, 34);
    QTest::newRow("partly fixed size asks for a height")
        << QSize(40, -1) << 30 << 99 << QSize(-1, 34);
    QTest::newRow("zero height falls to width for height")
        << QSize(-1, -1) << 0 << 40 << QSize(48, -1);
    QTest::newRow("neither gives nothing") << QSize(-1, -1) << -1 << -1 << QSize(0, 0);
    QTest::newRow("zero width gives nothing") << QSize(-1, -1) << -1 << 0 << QSize(0, 0);
}

void tst_VAreaBasedDelegate::sizeHintFromSpecs()
{
    QFETCH(QSize, fixed);
    QFETCH(int, heightAnswer);
    QFETCH(int, widthAnswer);
    QFETCH(QSize, expected);
    setUpView(QStringLiteral("list"));
    m_specs->fixedSize = fixed;
    m_specs->heightAnswer = heightAnswer;
    m_specs->widthAnswer = widthAnswer;
    const QWidget *viewport = m_view->viewport();
    if (expected.width() == -1)
        expected.setWidth(viewport->width());
    if (expected.height() == -1)
        expected.setHeight(viewport->height());

    const QModelIndex index = indexOf(QStringLiteral("b"));
    QCOMPARE(m_delegate->sizeHint(optionFor(index), index), expected);
    if (m_specs->askedWidth != -1)
        QCOMPARE(m_specs->askedWidth, viewport->width() - 8);
    if (m_specs->askedHeight != -1)
        QCOMPARE(m_specs->askedHeight, viewport->height() - 4);
}

void tst_VAreaBasedDelegate::hitTestTakesTheLastArea_data()
{
    QTest::addColumn<QPoint>("pos"); // relative to the whole rectangle
    QTest::addColumn<int>("expected");
    QTest::newRow("inside the first area") << QPoint(5, 5) << 0;
    QTest::newRow("left edge is inside") << QPoint(30, 0) << 1;
    QTest::newRow("right and bottom edges are inside") << QPoint(69, 15) << 1;
    QTest::newRow("gap between areas") << QPoint(25, 5) << -1;
    QTest::newRow("only the lower area") << QPoint(90, 5) << 2;
    QTest::newRow("overlap goes to the later area") << QPoint(110, 5) << 3;
    QTest::newRow("below every area") << QPoint(5, 16) << -1;
    QTest::newRow("left of the whole rectangle") << QPoint(-1, 5) << -1;
}

void tst_VAreaBasedDelegate::hitTestTakesTheLastArea()
{
    QFETCH(QPoint, pos);
    QFETCH(int, expected);
    GridSpecs specs;
    specs.areas = standardAreas();
    const QRect whole(100, 40, 200, 16);
    QCOMPARE(specs.areaAtPos(whole.topLeft() + pos, whole), expected);

    // The base class has no areas at all.
    VAreaBasedDelegateSpecs plain;
    QCOMPARE(plain.areaAtPos(whole.topLeft() + pos, whole), -1);
}

void tst_VAreaBasedDelegate::paintDrawsBackgroundThenEveryArea()
{
    setUpView(QStringLiteral("list"));
    const QModelIndex index = indexOf(QStringLiteral("b"));
    const QStyleOptionViewItem option = optionFor(index);
    QImage image(m_view->viewport()->size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    m_specs->draws.clear();
    m_specs->drawRects.clear();
    m_specs->growOnDraw = 1; // the count is asked again after every area
    m_delegate->paint(&painter, option, index);

    QCOMPARE(m_specs->draws,
        QStringList({ QStringLiteral("b draw -1"), QStringLiteral("b draw 0"),
            QStringLiteral("b draw 1"), QStringLiteral("b draw 2"), QStringLiteral("b draw 3"),
            QStringLiteral("b draw 4") }));
    QCOMPARE(m_specs->drawRects.first(), option.rect.adjusted(4, 2, -4, -2));
    for (int area = 0; area < 4; ++area)
        QCOMPARE(m_specs->drawRects.at(area + 1), areaRectOf(QStringLiteral("b"), area));
    // The painter is handed back as it was given.
    QCOMPARE(painter.pen().color(), QColor(Qt::red));
}

void tst_VAreaBasedDelegate::withoutSpecsTheDelegateStaysInert_data()
{
    QTest::addColumn<bool>("detach");
    QTest::newRow("no specs object") << true;
    QTest::newRow("specs object answers none") << false;
}

void tst_VAreaBasedDelegate::withoutSpecsTheDelegateStaysInert()
{
    QFETCH(bool, detach);
    setUpView(QStringLiteral("list"));
    if (detach)
        m_delegate->setSpecs(nullptr);
    else
        m_specs->answerNull = true;
    m_specs->draws.clear();
    m_model->item(1)->setToolTip(QStringLiteral("model tip"));
    const QModelIndex index = indexOf(QStringLiteral("b"));
    const QStyleOptionViewItem option = optionFor(index);

    QImage image(m_view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage blank = image.copy();
    {
        QPainter painter(&image);
        m_delegate->paint(&painter, option, index);
    }
    QCOMPARE(image, blank);
    QCOMPARE(m_delegate->sizeHint(option, index), QSize(0, 0));

    const QPoint pos = pointIn(QStringLiteral("b"), 1);
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseMove }) {
        QMouseEvent event(type, QPointF(pos), QPointF(m_view->viewport()->mapToGlobal(pos)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!m_delegate->editorEvent(&event, m_model, option, index));
    }
    flush();
    QVERIFY(m_specs
                ->entries({ QStringLiteral("clicked"), QStringLiteral("double"),
                    QStringLiteral("pressed"), QStringLiteral("hovered") })
                .isEmpty());

    // The tooltip comes from the model as with any item delegate.
    QHelpEvent help(QEvent::ToolTip, pos, m_view->viewport()->mapToGlobal(pos));
    QVERIFY(m_delegate->helpEvent(&help, m_view, option, index));
    QCOMPARE(QToolTip::text(), QStringLiteral("model tip"));
}

void tst_VAreaBasedDelegate::mouseSequences_data()
{
    QTest::addColumn<QString>("kind");
    // Steps "<action> <item> <area>": press, release, dclick (left button), rpress, rrelease.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("pressedAfter"); // "<item> <area>" or empty
    QTest::addColumn<int>("activated"); // the view's activated() signals

    for (const char *tag : { "list", "tree" }) {
        const QString kind = QString::fromLatin1(tag);
        QTest::addRow("%s: click on a sensitive area", tag)
            << kind << QStringList({ "press b 1", "release b 1" })
            << QStringList({ "b pressed 1", "b unpressed 1", "b clicked 1" }) << QString() << 0;
        QTest::addRow("%s: release on another sensitive area", tag)
            << kind << QStringList({ "press b 1", "release b 2" })
            << QStringList({ "b pressed 1", "b unpressed 1" }) << QString() << 0;
        QTest::addRow("%s: release over an insensitive area", tag)
            << kind << QStringList({ "press b 1", "release b 0" }) << QStringList({ "b pressed 1" })
            << QStringLiteral("b 1") << 0;
        QTest::addRow("%s: press on an insensitive area", tag)
            << kind << QStringList({ "press b 0", "release b 0" }) << QStringList() << QString()
            << 0;
        QTest::addRow("%s: double click on a sensitive area", tag)
            << kind << QStringList({ "press b 2", "release b 2", "dclick b 2", "release b 2" })
            << QStringList({ "b pressed 2", "b unpressed 2", "b clicked 2", "b double 2" })
            << QString() << 0;
        QTest::addRow("%s: double click on an insensitive area", tag)
            << kind << QStringList({ "press b 0", "release b 0", "dclick b 0", "release b 0" })
            << QStringList({ "b double 0" }) << QString() << 1;
        QTest::addRow("%s: double click beside every area", tag)
            << kind << QStringList({ "press b -1", "release b -1", "dclick b -1", "release b -1" })
            << QStringList({ "b double -1" }) << QString() << 1;
        QTest::addRow("%s: right button", tag)
            << kind << QStringList({ "rpress b 1", "rrelease b 1" }) << QStringList() << QString()
            << 0;
    }
    QTest::newRow("tree: click on a child row")
        << QStringLiteral("tree") << QStringList({ "press x 1", "release x 1" })
        << QStringList({ "x pressed 1", "x unpressed 1", "x clicked 1" }) << QString() << 0;
}

void tst_VAreaBasedDelegate::mouseSequences()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, pressedAfter);
    QFETCH(int, activated);
    setUpView(kind);
    // No editors: a double click the delegate leaves to the view activates the item.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QSignalSpy activations(m_view, &QAbstractItemView::activated);
    QWidget *viewport = m_view->viewport();

    for (const QString &step : std::as_const(steps)) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QPoint pos = pointIn(parts.at(1), parts.at(2).toInt());
        const QString action = parts.at(0);
        if (action == QLatin1String("press")) {
            moveTo(pos);
            QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
        } else if (action == QLatin1String("release")) {
            moveTo(pos);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
        } else if (action == QLatin1String("dclick")) {
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
        } else if (action == QLatin1String("rpress")) {
            QTest::mousePress(viewport, Qt::RightButton, {}, pos);
        } else if (action == QLatin1String("rrelease")) {
            QTest::mouseRelease(viewport, Qt::RightButton, {}, pos);
        }
    }
    flush();

    const QStringList events = { QStringLiteral("pressed"), QStringLiteral("unpressed"),
        QStringLiteral("clicked"), QStringLiteral("double") };
    QCOMPARE(m_specs->entries(events), expected);
    QCOMPARE(activations.size(), activated);
    if (pressedAfter.isEmpty()) {
        for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") }) {
            m_specs->instateItem(indexOf(name));
            QVERIFY(!m_specs->isItemPressed());
        }
    } else {
        m_specs->instateItem(indexOf(pressedAfter.section(QLatin1Char(' '), 0, 0)));
        QVERIFY(m_specs->isItemPressed());
        QVERIFY(m_specs->isAreaPressed(pressedAfter.section(QLatin1Char(' '), 1, 1).toInt()));
    }
}

void tst_VAreaBasedDelegate::clickArrivesAfterTheEventAndRehovers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("tree") << QStringLiteral("tree");
}

void tst_VAreaBasedDelegate::clickArrivesAfterTheEventAndRehovers()
{
    QFETCH(QString, kind);
    setUpView(kind);
    QWidget *viewport = m_view->viewport();
    QSignalSpy fakeMoves(m_delegate, SIGNAL(atDeferredMouseMoveFake()));
    // The clicked row goes away, so the next row slides under the resting pointer.
    m_specs->clicked = [this](int) { m_model->removeRow(1); };
    const QPoint pos = pointIn(QStringLiteral("b"), 1);
    moveTo(pos);
    QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
    QVERIFY(m_specs->entries({ QStringLiteral("clicked") }).isEmpty());
    m_specs->log.clear();
    fakeMoves.clear();

    QTRY_COMPARE(m_specs->entries({ QStringLiteral("clicked") }),
        QStringList({ QStringLiteral("b clicked 1") }));
    QVERIFY(fakeMoves.size() >= 1);
    // The fake move finds "c" under the pointer; the cursor follows its area.
    QTRY_VERIFY(
        m_specs->entries({ QStringLiteral("entered") }).contains(QStringLiteral("c entered")));
    QCOMPARE(viewport->property("vautodeli_cursorshape").toInt(), int(Qt::PointingHandCursor));
    flush();
    QCOMPARE(m_specs->entries({ QStringLiteral("clicked") }).size(), 1);
}

void tst_VAreaBasedDelegate::hoverFollowsItemsAndAreas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("tree") << QStringLiteral("tree");
}

void tst_VAreaBasedDelegate::hoverFollowsItemsAndAreas()
{
    QFETCH(QString, kind);
    setUpView(kind);
    QWidget *viewport = m_view->viewport();
    const QStringList events = { QStringLiteral("entered"), QStringLiteral("left"),
        QStringLiteral("hovered"), QStringLiteral("unhovered") };
    QVERIFY(viewport->hasMouseTracking());

    moveTo(pointIn(QStringLiteral("a"), 0));
    moveTo(pointIn(QStringLiteral("a"), 1));
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(viewport->property("vautodeli_cursorshape").toInt(), int(Qt::PointingHandCursor));
    m_specs->instateItem(indexOf(QStringLiteral("a")));
    QVERIFY(m_specs->isAreaHovered(1));
    QVERIFY(!m_specs->isAreaHovered(0));

    // The same area number on the next item sends no area notification.
    moveTo(pointIn(QStringLiteral("b"), 1));
    moveTo(pointIn(QStringLiteral("b"), 3));
    QCOMPARE(viewport->cursor().shape(), Qt::SizeAllCursor);
    flush();
    QCOMPARE(m_specs->entries(events),
        QStringList({ "a entered", "a hovered 0", "a unhovered 0", "a hovered 1", "a left",
            "b entered", "b unhovered 1", "b hovered 3" }));

    // Empty space below the last row clears the hover and the cursor.
    m_specs->log.clear();
    moveTo(QPoint(100, viewport->height() - 5));
    QTRY_COMPARE(m_specs->entries(events), QStringList({ QStringLiteral("b left") }));
    QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(viewport->property("vautodeli_cursorshape").toInt(), NoCursor);
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    QVERIFY(!m_specs->isItemHovered());

    // Leaving the viewport from an item does the same.
    moveTo(pointIn(QStringLiteral("c"), 2));
    m_specs->log.clear();
    moveAway();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    QTRY_COMPARE(m_specs->entries(events), QStringList({ QStringLiteral("c left") }));
    QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
}

void tst_VAreaBasedDelegate::cursorPropertyToleratesForeignValues_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<int>("area");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<int>("shape"); // -1: no cursor of the viewport's own

    const int hand = Qt::PointingHandCursor;
    // A foreign I-beam cursor is set on the viewport before each row.
    QTest::newRow("missing, area with a cursor") << QVariant() << 1 << QVariant(hand) << hand;
    QTest::newRow("missing, area without") << QVariant() << 0 << QVariant() << int(Qt::IBeamCursor);
    QTest::newRow("text counts as none")
        << QVariant(QStringLiteral("hand")) << 1 << QVariant(hand) << hand;
    QTest::newRow("out of range counts as none")
        << QVariant(99) << 0 << QVariant(99) << int(Qt::IBeamCursor);
    QTest::newRow("negative counts as none") << QVariant(-3) << 1 << QVariant(hand) << hand;
    QTest::newRow("own cursor is taken back") << QVariant(hand) << 0 << QVariant(NoCursor) << -1;
}

void tst_VAreaBasedDelegate::cursorPropertyToleratesForeignValues()
{
    QFETCH(QVariant, before);
    QFETCH(int, area);
    QFETCH(QVariant, after);
    QFETCH(int, shape);
    setUpView(QStringLiteral("list"));
    QWidget *viewport = m_view->viewport();
    viewport->setCursor(Qt::IBeamCursor);
    viewport->setProperty("vautodeli_cursorshape", before);

    moveTo(pointIn(QStringLiteral("b"), area));
    QCOMPARE(viewport->property("vautodeli_cursorshape"), after);
    if (shape == -1) {
        QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
    } else {
        QVERIFY(viewport->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(int(viewport->cursor().shape()), shape);
    }
}

void tst_VAreaBasedDelegate::tooltips_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("interruption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no delay shows at once") << 1 << QString() << QStringLiteral("at once");
    QTest::newRow("delay shows while the pointer rests")
        << 2 << QString() << QStringLiteral("later");
    for (const char *interruption : { "move", "press", "release", "wheel", "leave" }) {
        QTest::addRow("delay interrupted by %s", interruption)
            << 2 << QString::fromLatin1(interruption) << QString();
    }
}

void tst_VAreaBasedDelegate::tooltips()
{
    QFETCH(int, area);
    QFETCH(QString, interruption);
    QFETCH(QString, expected);
    setUpView(QStringLiteral("list"));
    waitForNoToolTip();
    QWidget *viewport = m_view->viewport();
    const QPoint pos = pointIn(QStringLiteral("b"), area);
    moveTo(pos);

    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QVERIFY(QCoreApplication::sendEvent(viewport, &help));
    if (area == 1) {
        QCOMPARE(QToolTip::text(), expected);
        return;
    }
    QVERIFY(QToolTip::text().isEmpty());
    QTimer *timer = tooltipTimer();
    QVERIFY(timer && timer->isActive());

    const QPoint near = pos + QPoint(1, 0);
    if (interruption == QLatin1String("move")) {
        moveTo(near);
    } else if (interruption == QLatin1String("press")) {
        QTest::mousePress(viewport, Qt::RightButton, {}, near);
    } else if (interruption == QLatin1String("release")) {
        // The view hands a release only after a press on the same item, so it goes straight in.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(near),
            QPointF(viewport->mapToGlobal(near)), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        const QModelIndex index = indexOf(QStringLiteral("b"));
        QVERIFY(!m_delegate->editorEvent(&release, m_model, optionFor(index), index));
    } else if (interruption == QLatin1String("wheel")) {
        QWheelEvent wheel(QPointF(near), QPointF(viewport->mapToGlobal(near)), QPoint(),
            QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    } else if (interruption == QLatin1String("leave")) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport, &leave);
    }
    if (expected.isEmpty()) {
        QTRY_VERIFY(!timer->isActive());
        QCoreApplication::processEvents();
        QVERIFY(QToolTip::text().isEmpty());
        if (interruption == QLatin1String("press"))
            QTest::mouseRelease(viewport, Qt::RightButton, {}, near);
    } else {
        QTRY_COMPARE(QToolTip::text(), expected);
        QVERIFY(!timer->isActive());
        QVERIFY(QToolTip::isVisible());
    }
}

void tst_VAreaBasedDelegate::tooltipAlreadyOnScreenIsNotShownAgain()
{
    setUpView(QStringLiteral("list"));
    waitForNoToolTip();
    QWidget *viewport = m_view->viewport();
    // The same text stands far away, put there by somebody else.
    QToolTip::showText(QPoint(600, 600), QStringLiteral("at once"));
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget *label = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            label = widget;
    }
    QVERIFY(label);
    const QPoint where = label->pos();

    const QPoint pos = pointIn(QStringLiteral("b"), 1);
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QVERIFY(QCoreApplication::sendEvent(viewport, &help));
    QCOMPARE(label->pos(), where);

    // Another text is shown at the pointer.
    m_specs->areas[1].tip = QStringLiteral("another");
    QVERIFY(QCoreApplication::sendEvent(viewport, &help));
    QCOMPARE(QToolTip::text(), QStringLiteral("another"));
    QVERIFY(label->pos() != where);
}

void tst_VAreaBasedDelegate::tooltipFallsBackToTheModel()
{
    setUpView(QStringLiteral("list"));
    waitForNoToolTip();
    m_model->item(1)->setToolTip(QStringLiteral("model tip"));
    QWidget *viewport = m_view->viewport();
    const QPoint pos = pointIn(QStringLiteral("b"), 0); // an area without tooltip
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QVERIFY(QCoreApplication::sendEvent(viewport, &help));
    QCOMPARE(QToolTip::text(), QStringLiteral("model tip"));
}

void tst_VAreaBasedDelegate::tooltipClosesWhenThePointerLeavesTheArea()
{
    setUpView(QStringLiteral("list"));
    waitForNoToolTip();
    QWidget *viewport = m_view->viewport();
    const QPoint pos = pointIn(QStringLiteral("b"), 1);
    moveTo(pos);
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QVERIFY(QCoreApplication::sendEvent(viewport, &help));
    QCOMPARE(QToolTip::text(), QStringLiteral("at once"));

    moveTo(pointIn(QStringLiteral("b"), 1, 20)); // still inside the area
    QCoreApplication::processEvents();
    QVERIFY(QToolTip::isVisible());
    moveTo(pointIn(QStringLiteral("b"), 0));
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_VAreaBasedDelegate::currentItemChangesReachTheSpecs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("delegateBeforeModel");
    QTest::newRow("list") << QStringLiteral("list") << false;
    QTest::newRow("tree") << QStringLiteral("tree") << false;
    QTest::newRow("list, delegate made before the model") << QStringLiteral("list") << true;
}

void tst_VAreaBasedDelegate::currentItemChangesReachTheSpecs()
{
    QFETCH(QString, kind);
    QFETCH(bool, delegateBeforeModel);
    setUpView(kind, delegateBeforeModel);
    const QStringList events = { QStringLiteral("current"), QStringLiteral("noncurrent") };
    if (delegateBeforeModel) {
        // The connection is made when the first mouse event brings the model along.
        moveTo(pointIn(QStringLiteral("c"), 0));
    }
    // The view made its first row current when it got the focus.
    m_view->selectionModel()->clearCurrentIndex();
    m_specs->log.clear();
    QSignalSpy fakeMoves(m_delegate, SIGNAL(atDeferredMouseMoveFake()));
    m_view->setCurrentIndex(indexOf(QStringLiteral("a")));
    m_view->setCurrentIndex(indexOf(QStringLiteral("b")));
    QCOMPARE(m_specs->entries(events),
        QStringList({ QStringLiteral("a current"), QStringLiteral("a noncurrent"),
            QStringLiteral("b current") }));
    QCOMPARE(fakeMoves.size(), 2);
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    QVERIFY(m_specs->isItemCurrent());
    m_specs->instateItem(indexOf(QStringLiteral("a")));
    QVERIFY(!m_specs->isItemCurrent());
}

void tst_VAreaBasedDelegate::currentChangesFollowANewModel()
{
    setUpView(QStringLiteral("list"));
    QStandardItemModel other;
    for (const char *name : { "p", "q" })
        other.appendRow(new QStandardItem(QString::fromLatin1(name)));
    m_view->setModel(&other);
    QApplication::processEvents();
    // The delegate sees the new model with the next mouse event.
    moveTo(m_view->visualRect(other.index(1, 0)).topLeft() + QPoint(10, 8));
    m_specs->log.clear();
    m_view->setCurrentIndex(other.index(0, 0));
    m_view->setCurrentIndex(other.index(1, 0));
    // The current row of the old model is let go first; each change arrives once.
    QCOMPARE(m_specs->entries({ QStringLiteral("current"), QStringLiteral("noncurrent") }),
        QStringList({ QStringLiteral("a noncurrent"), QStringLiteral("p current"),
            QStringLiteral("p noncurrent"), QStringLiteral("q current") }));
    m_view->setModel(m_model);
}

void tst_VAreaBasedDelegate::animationRunsUntilTheAreaNeedsNoMore()
{
    setUpView(QStringLiteral("list"));
    m_specs->areas[1].animate = true;
    m_specs->areas[1].timeout = 5;
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->reanimate();
    QCOMPARE(m_specs->entries({ QStringLiteral("started") }),
        QStringList({ QStringLiteral("b started 1") }));
    QCOMPARE(animationTimers().size(), 1);

    // Each tick advances the area and repaints it at once.
    QTRY_VERIFY(m_specs->entries({ QStringLiteral("next") }).size() >= 2);
    for (const QString &tick : m_specs->entries({ QStringLiteral("next") }))
        QCOMPARE(tick, QStringLiteral("b next 1"));
    m_specs->draws.clear();
    QTRY_VERIFY(m_specs->draws.contains(QStringLiteral("b draw 1")));

    // The next tick ends it.
    m_specs->areas[1].animate = false;
    QTRY_COMPARE(m_specs->entries({ QStringLiteral("ended") }),
        QStringList({ QStringLiteral("b ended 1") }));
    QTRY_VERIFY(animationTimers().isEmpty());
    const int ticks = m_specs->entries({ QStringLiteral("next") }).size();
    flush();
    QCOMPARE(m_specs->entries({ QStringLiteral("next") }).size(), ticks);
}

void tst_VAreaBasedDelegate::reanimatingARunningAreaKeepsOneAnimation()
{
    setUpView(QStringLiteral("list"));
    m_specs->areas[2].animate = true;
    m_specs->areas[2].timeout = 1000;
    m_specs->instateItem(indexOf(QStringLiteral("a")));
    m_specs->reanimate();
    m_specs->areas[2].timeout = 7;
    m_specs->reanimate();
    QCOMPARE(m_specs->entries({ QStringLiteral("started") }),
        QStringList({ QStringLiteral("a started 2") }));
    const QList<QTimer *> timers = animationTimers();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 7);
    QTRY_VERIFY(!m_specs->entries({ QStringLiteral("next") }).isEmpty());

    // Another item animates on its own.
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->reanimate();
    QCOMPARE(animationTimers().size(), 2);
}

void tst_VAreaBasedDelegate::reanimateStopsAreasThatNeedNoAnimation()
{
    setUpView(QStringLiteral("list"));
    m_specs->areas[0].animate = true;
    m_specs->areas[0].timeout = 1000;
    m_specs->instateItem(indexOf(QStringLiteral("c")));
    m_specs->reanimate();
    m_specs->areas[0].animate = false;
    m_specs->reanimate();
    QCOMPARE(m_specs->entries({ QStringLiteral("started"), QStringLiteral("ended") }),
        QStringList({ QStringLiteral("c started 0"), QStringLiteral("c ended 0") }));
    QTRY_VERIFY(animationTimers().isEmpty());
}

void tst_VAreaBasedDelegate::animationOfARemovedRowEndsSilently()
{
    setUpView(QStringLiteral("list"));
    m_specs->areas[1].animate = true;
    m_specs->areas[1].timeout = 5;
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->reanimate();
    QTRY_VERIFY(!m_specs->entries({ QStringLiteral("next") }).isEmpty());
    m_model->removeRow(1);
    QTRY_VERIFY(animationTimers().isEmpty());
    QVERIFY(m_specs->entries({ QStringLiteral("ended") }).isEmpty());
}

void tst_VAreaBasedDelegate::editorOpensOverItsArea_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("tree") << QStringLiteral("tree");
}

void tst_VAreaBasedDelegate::editorOpensOverItsArea()
{
    QFETCH(QString, kind);
    setUpView(kind);
    QPointer<QLineEdit> editor = new QLineEdit;
    m_specs->clicked = [this, editor](int area) { m_specs->startEditing(area, editor); };
    QWidget *viewport = m_view->viewport();
    const QPoint pos = pointIn(QStringLiteral("b"), 2);
    moveTo(pos);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);

    QTRY_VERIFY(editor->isVisible());
    QCOMPARE(editor->parentWidget(), viewport);
    QCOMPARE(editor->geometry(), areaRectOf(QStringLiteral("b"), 2));
    QCOMPARE(m_specs->entries({ QStringLiteral("clicked") }),
        QStringList({ QStringLiteral("b clicked 2") }));

    // The edited row is painted without clipping, the others with it.
    for (const QString &name : { QStringLiteral("b"), QStringLiteral("c") }) {
        const QModelIndex index = indexOf(name);
        QImage image(m_view->viewport()->size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setClipRect(m_view->visualRect(index));
        m_specs->clipped.clear();
        m_delegate->paint(&painter, optionFor(index), index);
        QCOMPARE(m_specs->clipped.first(), name != QLatin1String("b"));
    }

    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->stopEditing();
    QTRY_VERIFY(editor.isNull());
    // The view is ready for the next editor.
    QPointer<QLineEdit> second = new QLineEdit;
    m_specs->instateItem(indexOf(QStringLiteral("c")));
    m_specs->startEditing(1, second);
    QTRY_VERIFY(second->isVisible());
    QCOMPARE(second->geometry(), areaRectOf(QStringLiteral("c"), 1));
}

void tst_VAreaBasedDelegate::newEditorReplacesTheOpenOne()
{
    setUpView(QStringLiteral("list"));
    QPointer<QLineEdit> first = new QLineEdit;
    QPointer<QLineEdit> second = new QLineEdit;
    m_specs->instateItem(indexOf(QStringLiteral("a")));
    m_specs->startEditing(1, first);
    QVERIFY(first->isVisible());
    m_specs->startEditing(2, second);
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
    QCOMPARE(second->geometry(), areaRectOf(QStringLiteral("a"), 2));

    // Without a valid item the editor is not taken.
    auto stray = std::make_unique<QLineEdit>();
    m_specs->instateItem(QModelIndex());
    m_specs->startEditing(1, stray.get());
    QCoreApplication::processEvents();
    QVERIFY(!stray->parentWidget());
    QVERIFY(second->isVisible());
}

void tst_VAreaBasedDelegate::escapeClosesTheEditor()
{
    setUpView(QStringLiteral("list"));
    QPointer<QLineEdit> editor = new QLineEdit;
    m_specs->instateItem(indexOf(QStringLiteral("a")));
    m_specs->startEditing(1, editor);
    QVERIFY(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(editor.isNull());
}

void tst_VAreaBasedDelegate::queriesAboutTheInstatedItem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("list: first") << QStringLiteral("list") << QStringLiteral("a") << true << false
                                 << false;
    QTest::newRow("list: last") << QStringLiteral("list") << QStringLiteral("c") << false << true
                                << false;
    QTest::newRow("tree: expanded parent")
        << QStringLiteral("tree") << QStringLiteral("a") << true << false << true;
    // A child's row counts against the top-level rows.
    QTest::newRow("tree: only child")
        << QStringLiteral("tree") << QStringLiteral("x") << true << false << false;
    QTest::newRow("tree: last") << QStringLiteral("tree") << QStringLiteral("c") << false << true
                                << false;
}

void tst_VAreaBasedDelegate::queriesAboutTheInstatedItem()
{
    QFETCH(QString, kind);
    QFETCH(QString, item);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(bool, expanded);
    setUpView(kind);
    const QModelIndex index = indexOf(item);
    m_specs->instateItem(index);
    QCOMPARE(m_specs->modex(), index);
    QCOMPARE(m_specs->view(), m_view);
    QCOMPARE(m_specs->viewport(), m_view->viewport());
    QCOMPARE(m_specs->wholeRect(), m_view->visualRect(index).adjusted(4, 2, -4, -2));
    QCOMPARE(m_specs->isFirstItem(), first);
    QCOMPARE(m_specs->isLastItem(), last);
    QCOMPARE(m_specs->isItemExpanded(), expanded);
    QVERIFY(!m_specs->isItemSelected());
    m_view->selectionModel()->select(index, QItemSelectionModel::Select);
    QVERIFY(m_specs->isItemSelected());
    m_view->selectionModel()->clearCurrentIndex();
    QVERIFY(!m_specs->isItemCurrent());
    m_view->setCurrentIndex(index);
    m_specs->instateItem(index);
    QVERIFY(m_specs->isItemCurrent());
    QVERIFY(!m_specs->isItemHovered());
    moveTo(pointIn(item, 2));
    m_specs->instateItem(index);
    QVERIFY(m_specs->isItemHovered());
    QVERIFY(m_specs->isAreaHovered(2));
    QVERIFY(!m_specs->isAreaHovered(1));
}

void tst_VAreaBasedDelegate::queriesWithoutDelegate()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("only")));
    GridSpecs specs;
    specs.areas = standardAreas();
    specs.instateItem(model.index(0, 0));
    QCOMPARE(specs.view(), nullptr);
    QCOMPARE(specs.viewport(), nullptr);
    QCOMPARE(specs.wholeRect(), QRect());
    QVERIFY(specs.isFirstItem()); // needs only the item
    QVERIFY(!specs.isLastItem());
    QVERIFY(!specs.isItemHovered());
    QVERIFY(!specs.isItemPressed());
    QVERIFY(!specs.isItemCurrent());
    QVERIFY(!specs.isItemSelected());
    QVERIFY(!specs.isItemExpanded());
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    QCOMPARE(specs.alignedMenuPos(1, &menu), QCursor::pos());
    // Requests are ignored, without harm.
    specs.updateArea(1);
    specs.relayoutView();
    specs.stopEditing();
    specs.reanimate();
    auto editor = std::make_unique<QLineEdit>();
    specs.startEditing(1, editor.get());
    QVERIFY(!editor->parentWidget());

    // An invalid item is neither first nor last.
    specs.instateItem(QModelIndex());
    QVERIFY(!specs.isFirstItem());
    QCOMPARE(specs.modex(), QModelIndex());
}

void tst_VAreaBasedDelegate::alignedMenuPosHangsBelowTheArea()
{
    setUpView(QStringLiteral("list"));
    QMenu menu;
    menu.addAction(QStringLiteral("A rather long menu entry"));
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    const QPoint pos = m_specs->alignedMenuPos(2, &menu);
    const QRect area = areaRectOf(QStringLiteral("b"), 2);
    const QPoint areaBottomRight = m_view->viewport()->mapToGlobal(area.bottomRight());
    QCOMPARE(pos.y(), areaBottomRight.y());
    QCOMPARE(pos.x() + menu.sizeHint().width(), areaBottomRight.x() + 16);
    QCOMPARE(m_specs->alignedMenuPos(2, nullptr), QCursor::pos());
}

void tst_VAreaBasedDelegate::scrollToWaitsForTheCurrentEvent()
{
    setUpView(QStringLiteral("list"));
    for (int row = 0; row < 40; ++row)
        m_model->appendRow(new QStandardItem(QStringLiteral("r%1").arg(row)));
    QApplication::processEvents();
    QScrollBar *bar = m_view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    m_specs->instateItem(indexOf(QStringLiteral("r39")));
    m_specs->scrollTo(QAbstractItemView::PositionAtTop);
    QCOMPARE(bar->value(), 0);
    QTRY_VERIFY(bar->value() > 0);
    QTRY_VERIFY(
        m_view->viewport()->rect().contains(m_view->visualRect(indexOf(QStringLiteral("r39")))));

    // A row that goes before the timer fires is not scrolled to.
    bar->setValue(0);
    m_specs->instateItem(indexOf(QStringLiteral("r38")));
    m_specs->scrollTo(QAbstractItemView::PositionAtTop);
    m_model->removeRow(indexOf(QStringLiteral("r38")).row());
    flush();
    QCOMPARE(bar->value(), 0);
}

void tst_VAreaBasedDelegate::relayoutViewAsksForNewSizes()
{
    setUpView(QStringLiteral("list"));
    QSignalSpy sizes(m_delegate, &QAbstractItemDelegate::sizeHintChanged);
    QSignalSpy fakeMoves(m_delegate, SIGNAL(atDeferredMouseMoveFake()));
    m_specs->fixedSize = QSize(200, 40);
    const QModelIndex index = indexOf(QStringLiteral("b"));
    m_specs->instateItem(index);
    m_specs->relayoutView();
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first().first().value<QModelIndex>(), index);
    QCOMPARE(fakeMoves.size(), 1);
    QTRY_COMPARE(m_view->visualRect(index).height(), 44);
}

void tst_VAreaBasedDelegate::updateAreaRepaintsOnlyThatItem()
{
    setUpView(QStringLiteral("list"));
    QApplication::processEvents();
    m_specs->draws.clear();
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->updateArea(1);
    QTRY_VERIFY(m_specs->draws.contains(QStringLiteral("b draw 1")));
    QVERIFY(!m_specs->draws.contains(QStringLiteral("a draw 1")));
    QVERIFY(!m_specs->draws.contains(QStringLiteral("c draw 1")));
}

void tst_VAreaBasedDelegate::sharedSpecsFollowTheLastDelegate()
{
    setUpView(QStringLiteral("list"));
    QListView other;
    other.setModel(m_model);
    auto *otherDelegate = new VAreaBasedDelegate(&other);
    otherDelegate->setSpecs(m_specs);
    other.setItemDelegate(otherDelegate);
    QCOMPARE(m_specs->view(), &other);
    QCOMPARE(m_delegate->specs(), m_specs);

    // Used by the first delegate, it is bound to it again.
    const QModelIndex index = indexOf(QStringLiteral("a"));
    m_delegate->sizeHint(optionFor(index), index);
    QCOMPARE(m_specs->view(), m_view);

    // Detaching from a delegate it is not bound to leaves it bound.
    otherDelegate->setSpecs(nullptr);
    QCOMPARE(m_specs->view(), m_view);
    m_delegate->setSpecs(nullptr);
    QCOMPARE(m_specs->view(), nullptr);
    QCOMPARE(m_delegate->specs(), nullptr);
}

void tst_VAreaBasedDelegate::deletedSpecsLeaveTheDelegateInert()
{
    setUpView(QStringLiteral("list"));
    m_specs->areas[1].animate = true;
    m_specs->instateItem(indexOf(QStringLiteral("b")));
    m_specs->reanimate();
    const QPoint pos = pointIn(QStringLiteral("b"), 1);
    const QPoint elsewhere = pointIn(QStringLiteral("c"), 2);
    moveTo(pos);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, pos);
    delete m_specs; // before the queued click arrives
    m_specs = nullptr;
    QCOMPARE(m_delegate->specs(), nullptr);
    flush();
    const QModelIndex index = indexOf(QStringLiteral("b"));
    QCOMPARE(m_delegate->sizeHint(optionFor(index), index), QSize(0, 0));
    QVERIFY(m_delegate->helpEvent(nullptr, m_view, optionFor(index), index) == false);
    moveTo(elsewhere);
    m_view->repaint();
}

QTEST_MAIN(tst_VAreaBasedDelegate)
#include "tst_vareabaseddelegate.moc"
