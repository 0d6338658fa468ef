// The file delegate in a real list view under the model tester: its fixed row size, the clicks
// on the name and the remove button (QTest mouse events), the cursor over its areas, and what it
// paints (recorded by a paint device of its own) for hover, press, long texts and wide icons.
#include "recordingstyle.h"
#include "vfiledelegate.h"
#include "vfont.h"
#include "vstyle.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QPaintEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

using vorlyn::VStyle;

namespace {

constexpr int FileDelegateSizeRole = Qt::UserRole + 1;

struct FilePainted
{
    struct Text
    {
        QString text;
        QFont font;
        QPointF at;
    };
    const Text *find(const QString &text) const
    {
        for (const Text &t : texts) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }
    QList<Text> texts;
    QList<QRect> pixmaps;
};

// Records the texts and pixmaps that a painter draws; lines and fills leave no record.
class FilePaintRecorder : public QPaintEngine
{
public:
    FilePaintRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        painted.pixmaps.append(rect.toRect());
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        painted.texts.append({ item.text(), item.font(), at });
    }
    void drawLines(const QLineF *, int) override { }
    void drawRects(const QRectF *, int) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

    FilePainted painted;
};

class FilePaintDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const FilePainted &painted() const { return m_engine.painted; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // An image's resolution, so that text measures as it does on the offscreen screen.
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 800;
        case PdmWidthMM:
        case PdmHeightMM:
            return 800 * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_image.logicalDpiX();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable FilePaintRecorder m_engine;
    QImage m_image { 1, 1, QImage::Format_ARGB32 };
};

QPixmap fileDelegateIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::darkBlue);
    return pixmap;
}

} // namespace

class tst_VFileDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowIsAlways184By20_data();
    void rowIsAlways184By20();
    void clickReportsAfterTheRelease_data();
    void clickReportsAfterTheRelease();
    void doubleClickOnNameOpensOnce();
    void signalsConnectByTheirSignatures();
    void cursorShowsTheAreas_data();
    void cursorShowsTheAreas();
    void hoverUnderlinesNameAndPressMovesItDown();
    void pressedRemoveButtonMovesDown();
    void longTextsAreCut();
    void widerIconMovesNameButNotItsArea();
    void programStyleDrawsSkinBackgrounds_data();
    void programStyleDrawsSkinBackgrounds();
    void invalidIndexPaintsNothingAndHasNoArea();

private:
    QStandardItem *addFile(const QString &name, const QString &size, int iconSize = 16);
    QStyleOptionViewItem optionFor(int row) const;
    QPoint namePoint(int row) const;
    QPoint removePoint(int row) const;
    QPoint iconPoint(int row) const;
    FilePainted paintRow(int row, QStyle::State extra = {}) const;

    QStandardItemModel *m_model = nullptr;
    QListView *m_view = nullptr;
    VFileDelegate *m_delegate = nullptr;
};

void tst_VFileDelegate::initTestCase()
{
    // The program's fonts, as the style's start-up sets them.
    vorlyn::VFont::init();
}

void tst_VFileDelegate::init()
{
    m_model = new QStandardItemModel(this);
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
    addFile(QStringLiteral("holiday.jpg"), QStringLiteral("1.2 MB"));
    addFile(QStringLiteral("notes.txt"), QStringLiteral("3 KB"));
    addFile(QStringLiteral("a.pdf"), QString());
    m_view = new QListView;
    m_view->setModel(m_model);
    m_view->resize(300, 200);
    m_delegate = new VFileDelegate(m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->doItemsLayout();
}

void tst_VFileDelegate::cleanup()
{
    delete m_view;
    delete m_model;
    m_view = nullptr;
    m_model = nullptr;
}

QStandardItem *tst_VFileDelegate::addFile(const QString &name, const QString &size, int iconSize)
{
    auto *item = new QStandardItem(name);
    item->setEditable(false);
    if (iconSize > 0)
        item->setData(fileDelegateIcon(iconSize), Qt::DecorationRole);
    item->setData(size, FileDelegateSizeRole);
    m_model->appendRow(item);
    return item;
}

QStyleOptionViewItem tst_VFileDelegate::optionFor(int row) const
{
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    option.widget = m_view;
    option.rect = m_view->visualRect(m_model->index(row, 0));
    return option;
}

QPoint tst_VFileDelegate::namePoint(int row) const
{
    const QRect rect = m_view->visualRect(m_model->index(row, 0));
    return QPoint(rect.left() + 29 + 3, rect.center().y());
}

QPoint tst_VFileDelegate::removePoint(int row) const
{
    const QRect rect = m_view->visualRect(m_model->index(row, 0));
    return QPoint(rect.right() - 10 - 11 + 5, rect.center().y());
}

QPoint tst_VFileDelegate::iconPoint(int row) const
{
    const QRect rect = m_view->visualRect(m_model->index(row, 0));
    return QPoint(rect.left() + 10, rect.center().y());
}

FilePainted tst_VFileDelegate::paintRow(int row, QStyle::State extra) const
{
    FilePaintDevice device;
    QStyleOptionViewItem option = optionFor(row);
    // Whatever the mouse did before, only the given states count.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
    option.state |= extra;
    {
        QPainter painter(&device);
        m_delegate->paint(&painter, option, m_model->index(row, 0));
    }
    return device.painted();
}

void tst_VFileDelegate::rowIsAlways184By20_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("iconSize");

    QTest::newRow("plain") << "report.pdf"
                           << "12 KB" << 16;
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("long texts") << QString(400, QLatin1Char('n')) << QString(300, QLatin1Char('9'))
                                << 16;
    QTest::newRow("big icon") << "big.png"
                              << "1 B" << 64;
}

void tst_VFileDelegate::rowIsAlways184By20()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(int, iconSize);

    addFile(name, size, iconSize);
    const QModelIndex index = m_model->index(m_model->rowCount() - 1, 0);
    QCOMPARE(m_delegate->sizeHint(optionFor(0), index), QSize(184, 20));
    m_view->doItemsLayout();
    QCOMPARE(m_view->visualRect(index).height(), 20);
}

void tst_VFileDelegate::clickReportsAfterTheRelease_data()
{
    QTest::addColumn<QString>("pressOn");
    QTest::addColumn<QString>("releaseOn");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("removed");

    QTest::newRow("name") << "name"
                          << "name" << 1 << 0;
    QTest::newRow("remove button") << "remove"
                                   << "remove" << 0 << 1;
    QTest::newRow("name to remove button") << "name"
                                           << "remove" << 0 << 0;
    QTest::newRow("remove button to name") << "remove"
                                           << "name" << 0 << 0;
    QTest::newRow("icon") << "icon"
                          << "icon" << 0 << 0;
    QTest::newRow("icon to name") << "icon"
                                  << "name" << 0 << 0;
}

void tst_VFileDelegate::clickReportsAfterTheRelease()
{
    QFETCH(QString, pressOn);
    QFETCH(QString, releaseOn);
    QFETCH(int, opened);
    QFETCH(int, removed);

    auto point = [this](const QString &where) {
        return where == QLatin1String("name")  ? namePoint(1)
            : where == QLatin1String("remove") ? removePoint(1)
                                               : iconPoint(1);
    };
    QSignalSpy openSpy(m_delegate, &VFileDelegate::atOpenLinkClicked);
    QSignalSpy removeSpy(m_delegate, &VFileDelegate::atRemoveButtonClicked);
    QWidget *viewport = m_view->viewport();

    QTest::mousePress(viewport, Qt::LeftButton, {}, point(pressOn));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point(releaseOn));
    // Nothing yet: the signals come from the event loop once the release is handled.
    QCOMPARE(openSpy.count(), 0);
    QCOMPARE(removeSpy.count(), 0);
    QTRY_COMPARE(openSpy.count() + removeSpy.count(), opened + removed);
    QTest::qWait(50);
    QCOMPARE(openSpy.count(), opened);
    QCOMPARE(removeSpy.count(), removed);
    for (const QSignalSpy *spy : { &openSpy, &removeSpy }) {
        if (!spy->isEmpty())
            QCOMPARE(spy->first().first().value<QModelIndex>(), m_model->index(1, 0));
    }
}

void tst_VFileDelegate::doubleClickOnNameOpensOnce()
{
    QSignalSpy openSpy(m_delegate, &VFileDelegate::atOpenLinkClicked);
    QSignalSpy removeSpy(m_delegate, &VFileDelegate::atRemoveButtonClicked);
    QWidget *viewport = m_view->viewport();
    const QPoint name = namePoint(0);

    QTest::mousePress(viewport, Qt::LeftButton, {}, name);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, name);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, name);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, name);
    QTRY_COMPARE(openSpy.count(), 1);
    QTest::qWait(50);
    QCOMPARE(openSpy.count(), 1);
    QCOMPARE(openSpy.first().first().value<QModelIndex>(), m_model->index(0, 0));
    QCOMPARE(removeSpy.count(), 0);
}

void tst_VFileDelegate::signalsConnectByTheirSignatures()
{
    // Receivers connect by these signatures at run time.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    QSignalSpy openSpy(m_delegate, SIGNAL(atOpenLinkClicked(QModelIndex)));
    QSignalSpy removeSpy(m_delegate, SIGNAL(atRemoveButtonClicked(QModelIndex)));
    QVERIFY(openSpy.isValid());
    QVERIFY(removeSpy.isValid());

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, removePoint(2));
    QTRY_COMPARE(removeSpy.count(), 1);
    QCOMPARE(removeSpy.first().first().value<QModelIndex>(), m_model->index(2, 0));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, namePoint(2));
    QTRY_COMPARE(openSpy.count(), 1);
    QCOMPARE(removeSpy.count(), 1);
}

void tst_VFileDelegate::cursorShowsTheAreas_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("shape");

    QTest::newRow("name") << "name" << int(Qt::PointingHandCursor);
    QTest::newRow("remove button") << "remove" << int(Qt::PointingHandCursor);
    QTest::newRow("icon") << "icon" << int(Qt::ArrowCursor);
}

void tst_VFileDelegate::cursorShowsTheAreas()
{
    QFETCH(QString, where);
    QFETCH(int, shape);

    const QPoint point = where == QLatin1String("name") ? namePoint(2)
        : where == QLatin1String("remove")              ? removePoint(2)
                                                        : iconPoint(2);
    QWidget *viewport = m_view->viewport();
    QVERIFY(viewport->hasMouseTracking());
    // From outside every area first, so that each row sees a change.
    WidgetTest::sendMouse(viewport, QEvent::MouseMove, iconPoint(0));
    WidgetTest::sendMouse(viewport, QEvent::MouseMove, point);
    QCOMPARE(int(viewport->cursor().shape()), shape);
    const int area = where == QLatin1String("name") ? 1 : where == QLatin1String("remove") ? 0 : -1;
    QCOMPARE(m_delegate->hoveredArea(m_model->index(2, 0)), area);
    QCOMPARE(m_delegate->areaAtPos(
                 optionFor(2), m_model->index(2, 0), point, vorlyn::VMouseAwareDelegate::CauseMove),
        area);
}

void tst_VFileDelegate::hoverUnderlinesNameAndPressMovesItDown()
{
    QWidget *viewport = m_view->viewport();
    const QString name = QStringLiteral("notes.txt");

    const FilePainted plain = paintRow(1);
    const FilePainted::Text *plainName = plain.find(name);
    QVERIFY(plainName);
    QVERIFY(!plainName->font.underline());
    QCOMPARE(qRound(plainName->at.x()), optionFor(1).rect.left() + 29);
    const FilePainted::Text *sizeText = plain.find(QStringLiteral("3 KB"));
    QVERIFY(sizeText);
    QVERIFY(!sizeText->font.underline());

    WidgetTest::sendMouse(viewport, QEvent::MouseMove, namePoint(1));
    const FilePainted hovered = paintRow(1);
    QVERIFY(hovered.find(name));
    QVERIFY(hovered.find(name)->font.underline());
    QCOMPARE(hovered.find(name)->at, plainName->at);
    // Another row stays as it is.
    QVERIFY(!paintRow(0).find(QStringLiteral("holiday.jpg"))->font.underline());

    QTest::mousePress(viewport, Qt::LeftButton, {}, namePoint(1));
    const FilePainted pressed = paintRow(1);
    QVERIFY(pressed.find(name));
    QVERIFY(pressed.find(name)->font.underline());
    QCOMPARE(pressed.find(name)->at, plainName->at + QPointF(0, 1));
    QCOMPARE(pressed.find(QStringLiteral("3 KB"))->at, sizeText->at);

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, namePoint(1));
    WidgetTest::sendMouse(viewport, QEvent::MouseMove, iconPoint(1));
    const FilePainted after = paintRow(1);
    QVERIFY(!after.find(name)->font.underline());
    QCOMPARE(after.find(name)->at, plainName->at);
}

void tst_VFileDelegate::pressedRemoveButtonMovesDown()
{
    const QRect rect = optionFor(1).rect;
    const QRect button(rect.right() - 21, rect.top() + (rect.height() - 11) / 2, 11, 11);
    const FilePainted plain = paintRow(1);
    QVERIFY2(plain.pixmaps.contains(button), "the remove button is not where it is clicked");

    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, removePoint(1));
    QVERIFY(paintRow(1).pixmaps.contains(button.translated(0, 1)));
    // Another row's button stays where it is.
    QVERIFY(paintRow(0).pixmaps.contains(
        QRect(button.left(), optionFor(0).rect.top() + (20 - 11) / 2, 11, 11)));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, removePoint(1));
    QVERIFY(paintRow(1).pixmaps.contains(button));
}

void tst_VFileDelegate::longTextsAreCut()
{
    const QChar ellipsis(0x2026);
    const QString longName = QStringLiteral("beginning-") + QString(200, QLatin1Char('m'))
        + QStringLiteral("-ending.pdf");
    addFile(longName, QStringLiteral("12 KB"));
    const QString longSize
        = QStringLiteral("first-") + QString(200, QLatin1Char('7')) + QStringLiteral("-last");
    addFile(QStringLiteral("short.txt"), longSize);

    // A long name is cut in its middle; the size text stands before it unchanged.
    const FilePainted named = paintRow(3);
    QCOMPARE(named.texts.size(), 2);
    QCOMPARE(named.texts.at(0).text, QStringLiteral("12 KB"));
    const QString name = named.texts.at(1).text;
    QVERIFY2(name.contains(ellipsis), qPrintable(name));
    QVERIFY2(name.startsWith(QStringLiteral("beg")), qPrintable(name));
    QVERIFY2(name.endsWith(QStringLiteral(".pdf")), qPrintable(name));
    QVERIFY(name.size() < longName.size());

    // A long size text is cut at its left end; it takes the row's text room first.
    const FilePainted sized = paintRow(4);
    QVERIFY(!sized.texts.isEmpty());
    const QString size = sized.texts.at(0).text;
    QVERIFY2(size.startsWith(ellipsis), qPrintable(size));
    QVERIFY2(size.endsWith(QStringLiteral("7-last")), qPrintable(size));

    // The name's click area ends where the cut name ends.
    const QStyleOptionViewItem option = optionFor(3);
    const QModelIndex index = m_model->index(3, 0);
    const int y = option.rect.center().y();
    const QPointF sizeAt = named.texts.at(0).at;
    QCOMPARE(
        m_delegate->areaAtPos(option, index, namePoint(3), vorlyn::VMouseAwareDelegate::CauseClick),
        1);
    QCOMPARE(m_delegate->areaAtPos(option, index, QPoint(option.rect.left() + 28, y),
                 vorlyn::VMouseAwareDelegate::CauseClick),
        -1);
    QCOMPARE(m_delegate->areaAtPos(option, index, QPoint(qRound(sizeAt.x()) + 2, y),
                 vorlyn::VMouseAwareDelegate::CauseClick),
        -1);
}

void tst_VFileDelegate::widerIconMovesNameButNotItsArea()
{
    addFile(QStringLiteral("wide.png"), QStringLiteral("5 KB"), 32);
    addFile(QStringLiteral("bare.png"), QStringLiteral("5 KB"), 0);
    const int left = optionFor(0).rect.left();

    const FilePainted narrow = paintRow(0);
    QCOMPARE(narrow.pixmaps.first(), QRect(left + 5, optionFor(0).rect.top() + 2, 16, 16));
    QCOMPARE(qRound(narrow.find(QStringLiteral("holiday.jpg"))->at.x()), left + 29);
    const FilePainted wide = paintRow(3);
    QCOMPARE(qRound(wide.find(QStringLiteral("wide.png"))->at.x()), left + 45);
    // Without an icon the icon's 16 pixels are kept free.
    const FilePainted bare = paintRow(4);
    QCOMPARE(qRound(bare.find(QStringLiteral("bare.png"))->at.x()), left + 29);

    // The click area stays at the place for a 16-pixel icon.
    const QStyleOptionViewItem option = optionFor(3);
    const QModelIndex index = m_model->index(3, 0);
    const int y = option.rect.center().y();
    QCOMPARE(m_delegate->areaAtPos(
                 option, index, QPoint(left + 30, y), vorlyn::VMouseAwareDelegate::CauseClick),
        1);
    QCOMPARE(m_delegate->areaAtPos(
                 option, index, QPoint(left + 28, y), vorlyn::VMouseAwareDelegate::CauseClick),
        -1);
}

void tst_VFileDelegate::programStyleDrawsSkinBackgrounds_data()
{
    QTest::addColumn<bool>("programStyle");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("elements");

    const int selected = int(VStyle::VPE_ItemSelectedBack);
    const int hovered = int(VStyle::VPE_ItemHoveredBack);
    const int both = int(QStyle::State_Selected | QStyle::State_MouseOver);
    QTest::newRow("plain") << true << 0 << QList<int>();
    QTest::newRow("selected") << true << int(QStyle::State_Selected) << QList<int>({ selected });
    QTest::newRow("hovered") << true << int(QStyle::State_MouseOver) << QList<int>({ hovered });
    QTest::newRow("selected and hovered") << true << both << QList<int>({ selected, hovered });
    QTest::newRow("other style") << false << both << QList<int>();
}

void tst_VFileDelegate::programStyleDrawsSkinBackgrounds()
{
    QFETCH(bool, programStyle);
    QFETCH(int, state);
    QFETCH(QList<int>, elements);

    auto *style = new RecordingStyle(programStyle);
    QApplication::setStyle(style); // the application takes it over
    QCOMPARE(VStyle::isStyleFitForVorlyn(), programStyle);
    style->clear();
    paintRow(0, QStyle::State(state));
    QList<int> drawn;
    for (const RecordingStyle::Call &call : style->calls()) {
        if (call.kind == RecordingStyle::Primitive
            && (call.element == int(VStyle::VPE_ItemSelectedBack)
                || call.element == int(VStyle::VPE_ItemHoveredBack))) {
            drawn << call.element;
            QCOMPARE(call.widget, m_view);
        }
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(drawn, elements);
}

void tst_VFileDelegate::invalidIndexPaintsNothingAndHasNoArea()
{
    FilePaintDevice device;
    const QStyleOptionViewItem option = optionFor(0);
    {
        QPainter painter(&device);
        m_delegate->paint(&painter, option, QModelIndex());
    }
    QVERIFY(device.painted().texts.isEmpty());
    QVERIFY(device.painted().pixmaps.isEmpty());
    QCOMPARE(m_delegate->areaAtPos(
                 option, QModelIndex(), namePoint(0), vorlyn::VMouseAwareDelegate::CauseClick),
        -1);
    QCOMPARE(m_delegate->sizeHint(option, QModelIndex()), QSize(184, 20));
}

QTEST_MAIN(tst_VFileDelegate)
#include "tst_vfiledelegate.moc"
