#include "vfont.h"
#include "vpalette.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QtTest>

using namespace vorlyn;

// The start parameters are read once per process, so the case with "--fontfamily" and
// "--fontsize" runs this executable again as a child ("--child ...") that prints the font.
class tst_VFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaultFlagsShareOneFont();
    void sizeClasses_data();
    void sizeClasses();
    void weightsAndStyles_data();
    void weightsAndStyles();
    void colors_data();
    void colors();
    void adaptsWidgetsAndPainters();
    void htmlTags();
    void pixelToPointLeavesPointsAlone();
    void pointToPixelConverts();
    void startParametersChooseTheFont();
};

void tst_VFont::initTestCase()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    VFont::init();
    VPalette::init();
    QCOMPARE(QApplication::font().pointSizeF(), 9.0);
}

void tst_VFont::defaultFlagsShareOneFont()
{
    const QFont font = VFont::font(VFont::Bodytext);
    QCOMPARE(VFont::font(VFont::Default), font);
    QCOMPARE(VFont::font(VFont::DarkGray), font);
    QCOMPARE(font.pointSizeF(), 9.0);
    QCOMPARE(font.weight(), QFont::Normal);
    QCOMPARE(VFont::color(VFont::Bodytext), QColor(51, 51, 51));
    QCOMPARE(VFont::font(VFont::Big | VFont::Medium), VFont::font(VFont::Big));
    QCOMPARE(VFont::color(VFont::Black | VFont::DarkGray), QColor(0, 0, 0));
}

void tst_VFont::sizeClasses_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("points");
    QTest::newRow("headline") << int(VFont::Headline) << 9.0;
    QTest::newRow("monstrous") << int(VFont::Monstrous) << 21.0;
    QTest::newRow("tiny") << int(VFont::Tiny) << 6.0;
    QTest::newRow("big") << int(VFont::Big) << 10.5;
    QTest::newRow("big and tiny: tiny is tested last") << int(VFont::Big | VFont::Tiny) << 6.0;
    QTest::newRow("huge and small") << int(VFont::Huge | VFont::Small) << 7.5;
    QTest::newRow("gigantic") << int(VFont::Gigantic) << 18.0;
}

void tst_VFont::sizeClasses()
{
    QFETCH(int, flags);
    QFETCH(double, points);
    QCOMPARE(VFont::font(VFont::VFontType(flags)).pointSizeF(), points);
}

void tst_VFont::weightsAndStyles_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::newRow("headline") << int(VFont::Headline) << int(QFont::Bold) << false << false;
    QTest::newRow("bold and demibold")
        << int(VFont::Bold | VFont::DemiBold) << int(QFont::DemiBold) << false << false;
    QTest::newRow("link hover") << int(VFont::Link_hover) << int(QFont::Normal) << false << true;
    QTest::newRow("italic") << int(VFont::Italic | VFont::Small) << int(QFont::Normal) << true
                            << false;
}

void tst_VFont::weightsAndStyles()
{
    QFETCH(int, flags);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    const QFont font = VFont::font(VFont::VFontType(flags));
    QCOMPARE(int(font.weight()), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
}

void tst_VFont::colors_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QColor>("color");
    QTest::newRow("gray") << int(VFont::Tab_Bodytext) << QColor(102, 102, 102);
    QTest::newRow("light gray") << int(VFont::DefaultText) << QColor(153, 153, 153);
    QTest::newRow("link is the palette's link colour") << int(VFont::Link) << QColor(51, 102, 153);
    QTest::newRow("orange is the palette's warning colour")
        << int(VFont::Advice_big) << QColor(248, 134, 20);
    QTest::newRow("green wins over red") << int(VFont::Red | VFont::Green) << QColor(0, 153, 0);
    QTest::newRow("white") << int(VFont::Toolbar) << QColor(255, 255, 255);
}

void tst_VFont::colors()
{
    QFETCH(int, flags);
    QFETCH(QColor, color);
    QCOMPARE(VFont::color(VFont::VFontType(flags)), color);
}

void tst_VFont::adaptsWidgetsAndPainters()
{
    QLabel label;
    VFont::adapt(&label, VFont::Toolbar | VFont::Blue);
    const QColor colour = VFont::color(VFont::Toolbar | VFont::Blue);
    for (const QPalette::ColorRole role :
        { QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::BrightText,
            QPalette::HighlightedText, QPalette::Link }) {
        QCOMPARE(label.palette().color(QPalette::Disabled, role), colour);
        QCOMPARE(label.palette().color(QPalette::Active, role), colour);
    }
    QCOMPARE(label.font(), VFont::font(VFont::Toolbar | VFont::Blue));
    VFont::adapt(static_cast<QWidget *>(nullptr), VFont::Bold);

    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    VFont::adapt(painter, VFont::Headline);
    QCOMPARE(painter.pen().color(), QColor(51, 51, 51));
    QCOMPARE(painter.font().weight(), QFont::Bold);
}

void tst_VFont::htmlTags()
{
    const QString family = VFont::standardFont().family();
    QCOMPARE(VFont::htmlFontTag(VFont::Link, true),
        QStringLiteral("<span style=\"font-family:%1;color:#336699;font-size:9pt;\">").arg(family));
    QVERIFY(
        VFont::htmlFontTag(VFont::Headline, true).endsWith(QStringLiteral("font-weight:bold;\">")));
    QVERIFY(VFont::htmlFontTag(VFont::Italic | VFont::Underlined | VFont::DemiBold, true)
                .endsWith(QStringLiteral(
                    "font-weight:bold;text-decoration:underline;font-style:italic;\">")));
    QCOMPARE(VFont::htmlFontTag(VFont::Headline, false), QStringLiteral("</span>"));
}

void tst_VFont::pixelToPointLeavesPointsAlone()
{
    const QString points = QStringLiteral("<span style=\"font-size:9pt;\">a</span>");
    QCOMPARE(VFont::fromPixelToPointSize(points), points);
    const QString html = QStringLiteral("<span style=\"font-size:20px;\">a</span>");
    const QString converted = VFont::fromPixelToPointSize(html);
    QVERIFY(converted.contains(QRegularExpression("font-size:\\d+pt;")));
    // The scan stops at the first span whose size has no "px;" anywhere after it.
    const QString stop = QStringLiteral(
        "<span style=\"font-size:9pt;\">a</span><span style=\"font-size:20px\">b</span>");
    QCOMPARE(VFont::fromPixelToPointSize(stop), stop);
    QCOMPARE(VFont::fromPixelToPointSize(QStringLiteral("<span style=\"font-size:0px;\">")),
        QStringLiteral("<span style=\"font-size:0px;\">"));
}

void tst_VFont::pointToPixelConverts()
{
    QCOMPARE(
        VFont::fromPointToPixelSize(QStringLiteral("plain text")), QStringLiteral("plain text"));
    QFont font = QApplication::font();
    font.setPointSize(12);
    const int pixels = QFontInfo(font).pixelSize();
    QCOMPARE(
        VFont::fromPointToPixelSize(QStringLiteral("<span style=\"font-size:12pt;\">x</span>")),
        QStringLiteral("<span style=\"font-size:%1px;\">x</span>").arg(pixels));
    // A size that belongs to a later tag is not this tag's.
    const QString later = QStringLiteral("<span id=\"a\">x</span><p style=\"font-size:12pt;\">");
    QCOMPARE(VFont::fromPointToPixelSize(later), later);
}

void tst_VFont::startParametersChooseTheFont()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--child"), QStringLiteral("--fontfamily"), QStringLiteral("DejaVu Serif"),
            QStringLiteral("--fontsize"), QStringLiteral("10.5") });
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
        QStringLiteral("DejaVu Serif 10.5"));
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        VFont::init();
        const QFont font = QApplication::font();
        std::printf("%s %g\n", qPrintable(font.family()), font.pointSizeF());
        return 0;
    }
    QApplication app(argc, argv);
    tst_VFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vfont.moc"
