#include "recordingstyle.h"

#include "vlabel.h"
#include "vline.h"
#include "vlinewidget.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elidedLabelKeepsFullText();
    void elideFlagIsNotWhetherTextIsCut();
    void elideModeChoosesWhereToCut();
    void releaseEmitsClicked_data();
    void releaseEmitsClicked();
    void linkLabelReportsHover();
    void fontTypeIsApplied();
    void hoveredLinkPictureGetsShadow();
    void lineWidgetPaintsLinesInOrder_data();
    void lineWidgetPaintsLinesInOrder();
    void lineWidgetClears();
};

void tst_VLabel::elidedLabelKeepsFullText()
{
    const QString text = QStringLiteral("A rather long text that cannot fit into fifty pixels");
    VLabel label(true, nullptr);
    label.resize(50, 20);
    label.show();
    label.setText(text);
    QCOMPARE(label.text(), text);
    const QString shown = label.QLabel::text();
    QVERIFY(shown != text);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= 50);

    label.resize(150, 20);
    const QString wider = label.QLabel::text();
    QVERIFY(wider.size() > shown.size());
    QCOMPARE(label.text(), text);

    label.enableElide(false);
    QCOMPARE(label.QLabel::text(), text);
}

void tst_VLabel::elideFlagIsNotWhetherTextIsCut()
{
    VLabel label(true, nullptr);
    label.resize(400, 20);
    label.setText(QStringLiteral("fits"));
    QVERIFY(label.isElided());
    QCOMPARE(label.QLabel::text(), QStringLiteral("fits"));
    VLabel plain;
    QVERIFY(!plain.isElided());
    QCOMPARE(plain.property("elide").toBool(), false);
}

void tst_VLabel::elideModeChoosesWhereToCut()
{
    VLabel label(true, nullptr);
    label.resize(60, 20);
    label.setText(QStringLiteral("beginning of a long text, the end"));
    label.setElideMode(Qt::ElideLeft);
    QVERIFY(label.QLabel::text().startsWith(QChar(0x2026)));
    QVERIFY(label.QLabel::text().endsWith(QStringLiteral("end")));
}

void tst_VLabel::releaseEmitsClicked_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("clicks");
    QTest::newRow("plain left inside") << false << int(Qt::LeftButton) << QPoint(5, 5) << 1;
    QTest::newRow("link left inside") << true << int(Qt::LeftButton) << QPoint(5, 5) << 1;
    QTest::newRow("right inside") << false << int(Qt::RightButton) << QPoint(5, 5) << 0;
    QTest::newRow("left outside") << false << int(Qt::LeftButton) << QPoint(150, 5) << 0;
}

void tst_VLabel::releaseEmitsClicked()
{
    QFETCH(bool, link);
    QFETCH(int, button);
    QFETCH(QPoint, pos);
    QFETCH(int, clicks);
    VLabel label;
    label.resize(100, 20);
    label.enableLink(link);
    QSignalSpy spy(&label, &VLabel::clicked);
    WidgetTest::sendMouse(&label, QEvent::MouseButtonRelease, pos, Qt::MouseButton(button));
    QCOMPARE(spy.count(), clicks);
}

void tst_VLabel::linkLabelReportsHover()
{
    VLabel label;
    label.resize(100, 20);
    QSignalSpy spy(&label, &VLabel::hovered);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &enter);
    QCOMPARE(spy.count(), 0);

    label.enableLink(true);
    QCoreApplication::sendEvent(&label, &enter);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCoreApplication::sendEvent(&label, &leave);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_VLabel::fontTypeIsApplied()
{
    VLabel label;
    label.setFontType(VFont::Headline);
    QCOMPARE(label.fontType(), VFont::VFontType(VFont::Headline));
    QCOMPARE(label.font().weight(), VFont::font(VFont::Headline).weight());
    QCOMPARE(label.font().pixelSize(), VFont::font(VFont::Headline).pixelSize());
    QCOMPARE(label.palette().color(QPalette::WindowText), VFont::color(VFont::Headline));
}

void tst_VLabel::hoveredLinkPictureGetsShadow()
{
    VLabel label;
    label.resize(60, 40);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    label.setPixmap(picture);
    label.enableLink(true);
    // Just right of the picture, where only the shadow (2 pixels right and down) falls.
    const QPoint probe(21, 10);
    QCOMPARE(WidgetTest::render(&label).pixelColor(probe).alpha(), 0);
    label.setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = WidgetTest::render(&label);
    QVERIFY(hovered.pixelColor(probe).alpha() > 0);
    QCOMPARE(hovered.pixelColor(5, 5), QColor(Qt::red));
    label.setEnabled(false);
    QCOMPARE(WidgetTest::render(&label).pixelColor(probe).alpha(), 0);
}

void tst_VLabel::lineWidgetPaintsLinesInOrder_data()
{
    QTest::addColumn<int>("startAlign");
    QTest::addColumn<int>("endAlign");
    QTest::addColumn<QPoint>("onLine");
    QTest::addColumn<QPoint>("offLine");
    QTest::newRow("no alignment: corner to corner") << 0 << 0 << QPoint(99, 19) << QPoint(0, 19);
    QTest::newRow("vcenter: horizontal middle")
        << int(Qt::AlignVCenter) << int(Qt::AlignVCenter) << QPoint(50, 9) << QPoint(50, 12);
}

void tst_VLabel::lineWidgetPaintsLinesInOrder()
{
    QFETCH(int, startAlign);
    QFETCH(int, endAlign);
    QFETCH(QPoint, onLine);
    QFETCH(QPoint, offLine);
    VLineWidget widget;
    widget.resize(100, 20);
    widget.addLine(VLine(
        QPen(Qt::red), Qt::Alignment(startAlign), QPoint(), Qt::Alignment(endAlign), QPoint()));
    QCOMPARE(widget.lines().size(), 1);
    const QImage image = WidgetTest::render(&widget);
    QCOMPARE(image.pixelColor(onLine), QColor(Qt::red));
    QCOMPARE(image.pixelColor(offLine).alpha(), 0);
}

void tst_VLabel::lineWidgetClears()
{
    VLineWidget widget;
    widget.resize(100, 20);
    widget.addLine(VLine(QPen(Qt::red), {}, QPoint(), {}, QPoint()));
    widget.addLine(VLine(QPen(Qt::blue), {}, QPoint(), {}, QPoint()));
    // The later line paints over the earlier one.
    QCOMPARE(WidgetTest::render(&widget).pixelColor(0, 0), QColor(Qt::blue));
    widget.clear();
    QVERIFY(widget.lines().isEmpty());
    QCOMPARE(WidgetTest::render(&widget).pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(tst_VLabel)
#include "tst_vlabel.moc"
