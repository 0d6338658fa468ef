#include "vgradientframe.h"
#include "vpalette.h"
#include "vpanelwidget.h"
#include "vsexyback.h"

#include "vcontactmainlistview.h"

#include <QApplication>
#include <QListView>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorlyn;

namespace {

// The program's style as far as the background cares: it records the skin elements it is asked
// to draw and fills them red.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == VStyle::SH_ProgramStyle)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element >= PrimitiveElement(VStyle::VPE_TreeViewBack)) {
            elements << int(element);
            states << option->state;
            painter->fillRect(option->rect, Qt::red);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable QList<int> elements;
    mutable QList<QStyle::State> states;
};

class Panel : public VPanelWidget
{
public:
    Panel()
        : VPanelWidget(nullptr)
    { }
    QString title() override { return QStringLiteral("Panel"); }
    QString description() override { return QString(); }
    QPixmap buttonPixmap() override { return picture; }
    int layoutHint() override { return 4; }
    int preferredSize() override { return 320; }

    QPixmap picture;
};

} // namespace

class tst_VSexyBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opaquePaintFollowsParentAndType();
    void paintsElementThenLines();
    void foreignStylePaintsOnlyLines();
    void setTypeRepaintsOnlyOnChange();
    void innerCoreWithoutContactList();
    void innerCoreFollowsTheContactList();
    void panelDefaults();
    void panelButtonPictureForASize_data();
    void panelButtonPictureForASize();
    void gradientFrameRunsHorizontally();
};

void tst_VSexyBack::initTestCase()
{
    VPalette::init();
}

void tst_VSexyBack::opaquePaintFollowsParentAndType()
{
    QWidget window;
    VSexyBack back(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(back.testAttribute(Qt::WA_OpaquePaintEvent));
    back.setType(VStyle::VPE_ShadowTopDown);
    QVERIFY(!back.testAttribute(Qt::WA_OpaquePaintEvent));

    QWidget inner(&window);
    VSexyBack nested(&inner);
    inner.show();
    nested.show();
    QVERIFY(!nested.testAttribute(Qt::WA_OpaquePaintEvent));
}

void tst_VSexyBack::paintsElementThenLines()
{
    auto *style = new RecordingStyle;
    QApplication::setStyle(style);
    VSexyBack back(nullptr);
    back.resize(20, 10);
    back.setType(VStyle::VPE_ChatBack);
    back.addLine(VLine(QPen(Qt::blue), Qt::AlignLeft | Qt::AlignBottom, QPoint(0, 0),
        Qt::AlignRight | Qt::AlignBottom, QPoint(0, 0)));
    QCOMPARE(back.lines().size(), 1);
    const QImage image = back.grab().toImage();
    QCOMPARE(style->elements.value(0), int(VStyle::VPE_ChatBack));
    QVERIFY(style->states.value(0) & QStyle::State_Mini);
    QVERIFY(style->states.value(0) & QStyle::State_Enabled);
    QVERIFY(!(style->states.value(0) & QStyle::State_MouseOver));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 9), qRgb(0, 0, 255));
    back.clearLines();
    QVERIFY(back.lines().isEmpty());
}

void tst_VSexyBack::foreignStylePaintsOnlyLines()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    VSexyBack back(nullptr);
    back.resize(20, 10);
    back.setAttribute(Qt::WA_NoSystemBackground);
    back.addLine(VLine(QPen(Qt::blue), Qt::AlignLeft | Qt::AlignTop, QPoint(0, 0),
        Qt::AlignRight | Qt::AlignTop, QPoint(0, 0)));
    const QImage image = back.grab().toImage();
    QCOMPARE(image.pixel(5, 0), qRgb(0, 0, 255));
    QVERIFY(image.pixel(5, 5) != qRgb(255, 0, 0));
}

void tst_VSexyBack::setTypeRepaintsOnlyOnChange()
{
    auto *style = new RecordingStyle;
    QApplication::setStyle(style);
    VSexyBack back(nullptr);
    back.resize(10, 10);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    QTRY_VERIFY_WITH_TIMEOUT(!style->elements.isEmpty(), 30000);
    style->elements.clear();
    back.setType(VStyle::VPE_NormalBack);
    QTest::qWait(50);
    QVERIFY(style->elements.isEmpty());
    back.setType(VStyle::VPE_LoginBack);
    QTRY_COMPARE_WITH_TIMEOUT(style->elements.value(0), int(VStyle::VPE_LoginBack), 30000);
    QCOMPARE(back.property("type").toInt(), int(VStyle::VPE_LoginBack));
}

void tst_VSexyBack::innerCoreWithoutContactList()
{
    VSexyBack back(nullptr);
    back.setType(VStyle::VPE_ContactListBack);
    back.resize(200, 400);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    QCOMPARE(back.innerCore(), QRect(QPoint(0, 175), QPoint(199, 400 - 121)));
    // The core is kept as margins, so it grows with the widget.
    back.resize(300, 500);
    QTRY_COMPARE_WITH_TIMEOUT(
        back.innerCore(), QRect(QPoint(0, 175), QPoint(299, 500 - 121)), 30000);
}

void tst_VSexyBack::innerCoreFollowsTheContactList()
{
    QApplication::setStyle(new RecordingStyle);
    VSexyBack back(nullptr);
    back.setType(VStyle::VPE_ContactListBackT);
    auto *layout = new QVBoxLayout(&back);
    layout->setContentsMargins(10, 30, 10, 20);
    auto *header = new QWidget;
    header->setFixedHeight(40);
    layout->addWidget(header);
    auto *view = new VContactMainListView;
    layout->addWidget(view);
    back.resize(200, 300);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    const auto viewportRect = [&] {
        return QRect(view->viewport()->mapTo(&back, QPoint(0, 0)),
            view->viewport()->mapTo(&back, view->viewport()->rect().bottomRight()));
    };
    QTRY_COMPARE_WITH_TIMEOUT(back.innerCore(), viewportRect(), 30000);
    // A layout change moves the list; the core follows once the layout request is handled.
    header->setFixedHeight(80);
    QTRY_VERIFY_WITH_TIMEOUT(back.innerCore().top() > 30 + 80, 30000);
    QCOMPARE(back.innerCore(), viewportRect());
}

void tst_VSexyBack::panelDefaults()
{
    Panel panel;
    QCOMPARE(panel.index(), 65535);
    QCOMPARE(panel.panelId(), -1);
    QVERIFY(panel.showBackToContactlistHeader());
    QCOMPARE(panel.preferredSize(), 320);
}

void tst_VSexyBack::panelButtonPictureForASize_data()
{
    QTest::addColumn<QSize>("picture"); // empty: no picture
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given"); // empty: no picture

    QTest::newRow("fits") << QSize(20, 20) << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("smaller") << QSize(20, 20) << QSize(28, 28) << QSize(28, 28);
    QTest::newRow("larger, proportions kept") << QSize(40, 20) << QSize(20, 20) << QSize(20, 10);
    QTest::newRow("no size asked") << QSize(20, 20) << QSize() << QSize(20, 20);
    QTest::newRow("no picture") << QSize() << QSize(28, 28) << QSize();
}

void tst_VSexyBack::panelButtonPictureForASize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, asked);
    QFETCH(QSize, given);

    Panel panel;
    if (picture.isValid()) {
        panel.picture = QPixmap(picture);
        panel.picture.fill(Qt::blue);
    }
    VPanelWidget &base = panel;
    const QPixmap result = base.buttonPixmap(asked);
    QCOMPARE(result.isNull(), !given.isValid());
    if (given.isValid()) {
        QCOMPARE(result.size(), given);
        QCOMPARE(
            result.toImage().pixelColor(given.width() / 2, given.height() / 2), QColor(Qt::blue));
    }
}

void tst_VSexyBack::gradientFrameRunsHorizontally()
{
    VGradientFrame frame;
    frame.resize(100, 10);
    frame.setAttribute(Qt::WA_NoSystemBackground);
    QImage before = frame.grab().toImage();
    QVERIFY(frame.gradient() == nullptr);

    auto *gradient = new QLinearGradient(0, 0, 0, 10); // vertical as created
    gradient->setColorAt(0, Qt::black);
    gradient->setColorAt(1, Qt::white);
    frame.setGradient(gradient);
    QCOMPARE(frame.gradient(), gradient);
    const QImage image = frame.grab().toImage();
    QVERIFY(qRed(image.pixel(5, 5)) < 20);
    QVERIFY(qRed(image.pixel(95, 5)) > 230);
    QCOMPARE(image.pixel(50, 0), image.pixel(50, 9));
    // A new size renders the buffer anew across the new width.
    frame.resize(200, 10);
    const QImage wider = frame.grab().toImage();
    QVERIFY(qRed(wider.pixel(100, 5)) > 110 && qRed(wider.pixel(100, 5)) < 145);
    frame.clear();
    QVERIFY(frame.gradient() == nullptr);
    Q_UNUSED(before)
}

QTEST_MAIN(tst_VSexyBack)
#include "tst_vsexyback.moc"
