// The delegate layer: the item delegate base, the default delegate, the mouse-aware delegate and
// the header view.
#include "recordingstyle.h"
#include "vheaderview.h"
#include "vitemdelegate.h"
#include "vmouseawaredelegate.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QStandardItemModel>
#include <QtTest>

using namespace vorlyn;

namespace {

// Three areas of 50 pixels side by side in each item; area 2 asks for a pointing hand.
class AreaDelegate : public VMouseAwareDelegate
{
public:
    using VMouseAwareDelegate::VMouseAwareDelegate;

    int areaAtPos(const QStyleOptionViewItem &option, const QModelIndex &, QPoint pos,
        VMouseAwareDelegateCause) const override
    {
        if (!option.rect.contains(pos))
            return -1;
        const int area = (pos.x() - option.rect.left()) / 50;
        return area <= 2 ? area : -1;
    }
    Qt::CursorShape areaCursor(const QStyleOptionViewItem &, const QModelIndex &, int area,
        VMouseAwareDelegateCause) const override
    {
        return area == 2 ? Qt::PointingHandCursor : Qt::CustomCursor;
    }
    void areaInteract(const QStyleOptionViewItem &, const QModelIndex &index, int area,
        VMouseAwareDelegateCause cause) override
    {
        reports << QStringLiteral("%1:%2:%3").arg(index.row()).arg(area).arg(int(cause));
    }
    QStringList reports;
};

class BackgroundDelegate : public VItemDelegate
{
public:
    using VItemDelegate::drawBackground;
    using VItemDelegate::VItemDelegate;
};

int vitemdelegatesDarkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

int vitemdelegatesInkWidth(const QImage &image)
{
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return right - left + 1;
}

} // namespace

class tst_VItemDelegates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickOnAreaReportsThroughEventLoop();
    void releaseComparesAreaNumbersNotItems();
    void pressOnAreaReleasedOutsideReportsNothing();
    void doubleClickReportsClickThenDoubleClick();
    void hoverSetsAreaAndCursorUntilMouseLeavesItems();
    void foreignCursorStaysWhileAreasAskForNone();
    void backgroundElements_data();
    void backgroundElements();
    void defaultDelegateBoldWhenSelected();
    void headerPaintsSkinLinesAndRichTitle();
    void headerSizeHintIsBounded();

private:
    QPoint pointIn(int row, int x) const;
    void mouse(QEvent::Type type, QPoint pos);

    QStandardItemModel *m_model = nullptr;
    QListView *m_view = nullptr;
    AreaDelegate *m_delegate = nullptr;
};

void tst_VItemDelegates::init()
{
    m_model = new QStandardItemModel(this);
    for (int i = 0; i < 3; ++i)
        m_model->appendRow(new QStandardItem(QStringLiteral("Item %1").arg(i)));
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
    m_view = new QListView;
    m_view->setModel(m_model);
    m_view->resize(300, 200);
    m_delegate = new AreaDelegate(m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->doItemsLayout();
}

void tst_VItemDelegates::cleanup()
{
    delete m_view;
    delete m_model;
}

QPoint tst_VItemDelegates::pointIn(int row, int x) const
{
    const QRect rect = m_view->visualRect(m_model->index(row, 0));
    return QPoint(rect.left() + x, rect.center().y());
}

void tst_VItemDelegates::mouse(QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
        : type == QEvent::MouseMove                                  ? Qt::NoButton
                                                                     : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    WidgetTest::sendMouse(m_view->viewport(), type, pos, button, held);
}

void tst_VItemDelegates::clickOnAreaReportsThroughEventLoop()
{
    mouse(QEvent::MouseButtonPress, pointIn(0, 60));
    QCOMPARE(m_delegate->pressedArea(m_model->index(0, 0)), 1);
    mouse(QEvent::MouseButtonRelease, pointIn(0, 70));
    QVERIFY(m_delegate->reports.isEmpty()); // after the view is done with the event
    QTRY_COMPARE(m_delegate->reports, QStringList({ QStringLiteral("0:1:1") }));
    QCOMPARE(m_delegate->pressedArea(m_model->index(0, 0)), -1);
}

void tst_VItemDelegates::releaseComparesAreaNumbersNotItems()
{
    // The view hands a release over another item to nobody, so the delegate is asked directly.
    QStyleOptionViewItem first;
    first.initFrom(m_view);
    first.rect = m_view->visualRect(m_model->index(0, 0));
    QStyleOptionViewItem second(first);
    second.rect = m_view->visualRect(m_model->index(1, 0));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pointIn(0, 120)), QPointF(pointIn(0, 120)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    m_delegate->editorEvent(&press, m_model, first, m_model->index(0, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pointIn(1, 130)),
        QPointF(pointIn(1, 130)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_delegate->editorEvent(&release, m_model, second, m_model->index(1, 0));

    QTRY_COMPARE(m_delegate->reports, QStringList({ QStringLiteral("1:2:1") }));
}

void tst_VItemDelegates::pressOnAreaReleasedOutsideReportsNothing()
{
    mouse(QEvent::MouseButtonPress, pointIn(0, 10));
    mouse(QEvent::MouseButtonRelease, pointIn(0, 200)); // no area there
    QTest::qWait(20);
    QVERIFY(m_delegate->reports.isEmpty());
    QCOMPARE(m_delegate->pressedArea(m_model->index(0, 0)), -1);
}

void tst_VItemDelegates::doubleClickReportsClickThenDoubleClick()
{
    const QPoint onArea = pointIn(2, 20);
    mouse(QEvent::MouseButtonPress, onArea);
    mouse(QEvent::MouseButtonRelease, onArea);
    mouse(QEvent::MouseButtonDblClick, onArea);
    mouse(QEvent::MouseButtonRelease, onArea);
    QTRY_COMPARE(m_delegate->reports.size(), 2);
    QTest::qWait(20);
    QCOMPARE(
        m_delegate->reports, QStringList({ QStringLiteral("2:0:1"), QStringLiteral("2:0:2") }));

    // A double click outside every area reports nothing.
    m_delegate->reports.clear();
    const QPoint outside = pointIn(2, 200);
    mouse(QEvent::MouseButtonPress, outside);
    mouse(QEvent::MouseButtonRelease, outside);
    mouse(QEvent::MouseButtonDblClick, outside);
    mouse(QEvent::MouseButtonRelease, outside);
    QTest::qWait(20);
    QVERIFY(m_delegate->reports.isEmpty());
}

void tst_VItemDelegates::hoverSetsAreaAndCursorUntilMouseLeavesItems()
{
    QWidget *viewport = m_view->viewport();
    QVERIFY(viewport->hasMouseTracking());
    mouse(QEvent::MouseMove, pointIn(0, 110));
    QCOMPARE(m_delegate->hoveredArea(m_model->index(0, 0)), 2);
    QCOMPARE(m_delegate->hoveredArea(m_model->index(1, 0)), -1);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(viewport->property("vmad_cursorshape").toInt(), int(Qt::PointingHandCursor));

    // Below the last item: the hover is cleared and the cursor unset.
    mouse(QEvent::MouseMove, QPoint(100, 190));
    QCOMPARE(m_delegate->hoveredArea(m_model->index(0, 0)), -1);
    QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(viewport->property("vmad_cursorshape").toInt(), int(Qt::CustomCursor));

    // Leaving the viewport from an area does the same.
    mouse(QEvent::MouseMove, pointIn(1, 110));
    QCOMPARE(m_delegate->hoveredArea(m_model->index(1, 0)), 2);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    QCOMPARE(m_delegate->hoveredArea(m_model->index(1, 0)), -1);
    QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
}

void tst_VItemDelegates::foreignCursorStaysWhileAreasAskForNone()
{
    QWidget *viewport = m_view->viewport();
    viewport->setCursor(Qt::IBeamCursor);
    mouse(QEvent::MouseMove, pointIn(0, 10));
    mouse(QEvent::MouseMove, pointIn(0, 60));
    QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
    QStyleOptionViewItem option;
    option.widget = m_view;
    QCOMPARE(m_delegate->cursor(option), Qt::IBeamCursor);
    QStyleOptionViewItem noView;
    QCOMPARE(m_delegate->cursor(noView), Qt::CustomCursor);
}

void tst_VItemDelegates::backgroundElements_data()
{
    QTest::addColumn<bool>("programStyle");
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("elements");
    const int selectedHovered = int(QStyle::State_Selected | QStyle::State_MouseOver);
    QTest::newRow("current") << true << true << selectedHovered
                             << QList<int>({ VStyle::VPE_ItemCurrentBack });
    QTest::newRow("selected and hovered")
        << true << false << selectedHovered
        << QList<int>({ VStyle::VPE_ItemSelectedBack, VStyle::VPE_ItemHoveredBack });
    QTest::newRow("hovered") << true << false << int(QStyle::State_MouseOver)
                             << QList<int>({ VStyle::VPE_ItemHoveredBack });
    QTest::newRow("other style") << false << true << selectedHovered << QList<int>();
}

void tst_VItemDelegates::backgroundElements()
{
    QFETCH(bool, programStyle);
    QFETCH(bool, current);
    QFETCH(int, state);
    QFETCH(QList<int>, elements);
    ScopedRecordingStyle style(programStyle);
    m_view->setCurrentIndex(m_model->index(current ? 1 : 0, 0));
    BackgroundDelegate delegate;
    QStyleOptionViewItem option;
    option.widget = m_view;
    option.rect = QRect(0, 0, 50, 20);
    option.state = QStyle::State(state);
    QImage image(50, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    style->clear();
    delegate.drawBackground(&painter, option, m_model->index(1, 0));

    QList<int> drawn;
    for (const RecordingStyle::Call &call : style->calls()) {
        if (call.kind == RecordingStyle::Primitive && call.element >= VStyle::VPE_TreeViewBack)
            drawn << call.element;
    }
    QCOMPARE(drawn, elements);
}

void tst_VItemDelegates::defaultDelegateBoldWhenSelected()
{
    VDefaultItemDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.rect = QRect(0, 0, 200, 24);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    auto *item = new QStandardItem(QStringLiteral("WWWWWWWW"));
    m_model->appendRow(item);
    const QModelIndex index = item->index();
    const auto paint = [&](QStyle::State extra) {
        QImage image(200, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem copy(option);
        copy.state |= extra;
        delegate.paint(&painter, copy, index);
        return image;
    };

    QVERIFY(vitemdelegatesDarkPixels(paint(QStyle::State_Selected))
        > vitemdelegatesDarkPixels(paint(QStyle::State_None)));
    const QRect bounds = option.fontMetrics.boundingRect(QStringLiteral("WWWWWWWW"));
    QCOMPARE(delegate.sizeHint(option, index), QSize(bounds.width() + 5, bounds.height() + 5));
}

void tst_VItemDelegates::headerPaintsSkinLinesAndRichTitle()
{
    ScopedRecordingStyle style(true);
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({ QStringLiteral("<b>WWW</b>"), QStringLiteral("Plain") });
    VHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.resize(400, 30);
    header.resizeSection(0, 200);
    header.addLine(VLine(QPen(Qt::red), Qt::AlignLeft | Qt::AlignBottom, QPoint(0, 0),
        Qt::AlignRight | Qt::AlignBottom, QPoint(0, 0)));
    QPalette palette = header.palette();
    palette.setColor(QPalette::Text, Qt::black);
    header.setPalette(palette);
    style->clear();
    const QImage image = WidgetTest::render(&header, Qt::white);

    const auto backs = style->primitives(VStyle::VPE_HeaderBack);
    QCOMPARE(backs.size(), 2);
    QCOMPARE(backs.first().rect.width(), 200);
    QVERIFY(backs.first().state & QStyle::State_Enabled);
    // The line along the bottom of each section.
    QCOMPARE(QColor(image.pixel(100, 29)), QColor(Qt::red));
    // The rich title shows "WWW" in bold, not its mark-up.
    const QImage title = image.copy(0, 0, 200, 28);
    const QFontMetrics metrics(header.font());
    QVERIFY(
        vitemdelegatesInkWidth(title) < metrics.horizontalAdvance(QStringLiteral("<b>WWW</b>")));
    QVERIFY(vitemdelegatesInkWidth(title) >= metrics.horizontalAdvance(QStringLiteral("WW")));

    header.clearLines();
    QVERIFY(header.lines().isEmpty());
}

void tst_VItemDelegates::headerSizeHintIsBounded()
{
    QStandardItemModel model(1, 1);
    VHeaderView header;
    header.setModel(&model);
    const QSize free = header.sizeHint();
    header.setMaximumHeight(free.height() - 5);
    QCOMPARE(header.sizeHint().height(), free.height() - 5);
    header.setMaximumHeight(QWIDGETSIZE_MAX);
    header.setMinimumHeight(free.height() + 7);
    QCOMPARE(header.sizeHint().height(), free.height() + 7);
}

QTEST_MAIN(tst_VItemDelegates)
#include "tst_vitemdelegates.moc"
