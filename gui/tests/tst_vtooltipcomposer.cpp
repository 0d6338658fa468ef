#include "skintestutil.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vfont.h"
#include "vo.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vstyle.h"
#include "vtooltip.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

using namespace vorlyn;

namespace {

const QString s_tipTable
    = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">");
const QString s_tipRowOpen
    = QStringLiteral("<tr><td align=\"center\" valign=\"middle\">"
                     "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">"
                     "<tr>");
const QString s_tipRowClose = QStringLiteral("</tr></table></td></tr>");

QString tipCell(const QString &align, const QString &text)
{
    return QStringLiteral("<td align=\"%1\" valign=\"middle\">%2</td>").arg(align, text);
}

QString tipPictureCell(const QString &align, const QString &picture)
{
    return QStringLiteral("<td align=\"%1\" valign=\"middle\"><img src=\"%2\"></td>")
        .arg(align, picture);
}

QString tipGapCell(int width)
{
    return QStringLiteral("<td width=\"%1\">&nbsp;</td>").arg(width);
}

QString tipOneRow(const QString &cells)
{
    return s_tipTable + s_tipRowOpen + cells + s_tipRowClose + QStringLiteral("</table>");
}

int tipTextWidth(const QString &plain)
{
    return QFontMetrics(QToolTip::font()).boundingRect(plain).width();
}

QImage tipFilled(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

// The mark-up of the program's tooltips, compared as whole strings; the names of the in-memory
// spacer and separator pixels are read from the mark-up and checked as pictures.
class tst_VToolTipComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void oneRowLayouts_data();
    void oneRowLayouts();
    void separatorTagMakesRowsWithALine();
    void pitchTagSpreadsTheSeparators();
    void twoRowFormStacksItsRows();
    void multiLineTextGetsMeasuredWidths();
    void pixmapsAndImagesGetNamesOfTheirOwn();
    void videoLinkRowUnlessSkipped_data();
    void videoLinkRowUnlessSkipped();
    void standardTooltips_data();
    void standardTooltips();
    void unknownStandardTypeIsEmpty();
    void contactTooltipEscapesOutsideTexts();
    void contactTooltipKeepsOneNamePerContact();
    void busAsksForContactTooltips();
    void styleStartsTheTooltipWindow();
    void contactActionsShowTheirOwnIcon_data();
    void contactActionsShowTheirOwnIcon();
    void cleanupTestCase();

private:
    struct Pixels
    {
        QString spacer;
        QString line;
    };
    static Pixels pixelsOf(const QString &markup);
    static QString separator(const Pixels &pixels, int width, int before, int after);

    QTemporaryDir m_icons;
};

void tst_VToolTipComposer::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    VToolTip::setTutorialPage(QStringLiteral("https://tutorial.example.org/videos/"));
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("7301")));
}

void tst_VToolTipComposer::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

tst_VToolTipComposer::Pixels tst_VToolTipComposer::pixelsOf(const QString &markup)
{
    static const QRegularExpression spacer(QStringLiteral(
        "<img src=\"(vtooltippicture:/pic\\d+\\.png)\" height=\"-?\\d+\" width=\"1\">"));
    static const QRegularExpression line(QStringLiteral(
        "<img src=\"(vtooltippicture:/pic\\d+\\.png)\" height=\"\\d+\" width=\"\\d\\d+\">"));
    return { spacer.match(markup).captured(1), line.match(markup).captured(1) };
}

QString tst_VToolTipComposer::separator(const Pixels &pixels, int width, int before, int after)
{
    const QString spacerRow
        = QStringLiteral("<tr><td align=\"center\" valign=\"middle\">"
                         "<img src=\"%1\" height=\"%2\" width=\"1\"></td></tr>");
    return spacerRow.arg(pixels.spacer).arg(before)
        + QStringLiteral("<tr><td align=\"center\" valign=\"middle\">"
                         "<img src=\"%1\" height=\"1\" width=\"%2\"></td></tr>")
              .arg(pixels.line)
              .arg(width)
        + spacerRow.arg(pixels.spacer).arg(after);
}

void tst_VToolTipComposer::oneRowLayouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    const QString chat = QStringLiteral(":/chat-24x24.png");
    QTest::newRow("text alone is one centred cell")
        << "Hello" << QString() << tipOneRow(tipCell("center", "Hello"));
    QTest::newRow("picture alone is one centred cell")
        << QString() << chat << tipOneRow(tipPictureCell("center", chat));
    QTest::newRow("both: picture right, gap 12, text left")
        << "Chat" << chat
        << tipOneRow(tipPictureCell("right", chat) + tipGapCell(12) + tipCell("left", "Chat"));
    QTest::newRow("plain text is escaped")
        << "Tom & \"Jerry\"" << QString()
        << tipOneRow(tipCell("center", "Tom &amp; &quot;Jerry&quot;"));
    QTest::newRow("a less-than sign makes it HTML")
        << "a < b & c" << QString() << tipOneRow(tipCell("center", "a < b &amp; c"));
    QTest::newRow("an ampersand between spaces in HTML")
        << "<b>x</b> & y" << QString() << tipOneRow(tipCell("center", "<b>x</b> &amp; y"));
    QTest::newRow("tab becomes eight spaces")
        << "a\tb" << QString()
        << tipOneRow(tipCell("center", "a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b"));
    QTest::newRow("gap 0 removes the gap cell")
        << "[gap=0]Chat" << chat
        << tipOneRow(tipPictureCell("right", chat) + tipCell("left", "Chat"));
    QTest::newRow("gap and picture from tags")
        << "[gap=4][img=:/tutorial-16x16.png]word" << QString()
        << tipOneRow(tipPictureCell("right", ":/tutorial-16x16.png") + tipGapCell(4)
               + tipCell("left", "word"));
    QTest::newRow("image tag replaces the picture")
        << "[img=:/other-16x16.png]Chat" << chat
        << tipOneRow(tipPictureCell("right", ":/other-16x16.png") + tipGapCell(12)
               + tipCell("left", "Chat"));
    QTest::newRow("gap that is no number is dropped")
        << "Ch[gap=x]at" << chat
        << tipOneRow(tipPictureCell("right", chat) + tipGapCell(12) + tipCell("left", "Chat"));
    QTest::newRow("negative gap is dropped")
        << "[gap=-3]Chat" << chat
        << tipOneRow(tipPictureCell("right", chat) + tipGapCell(12) + tipCell("left", "Chat"));
    QTest::newRow("unclosed gap tag stays")
        << "[gap=3 Chat" << chat
        << tipOneRow(
               tipPictureCell("right", chat) + tipGapCell(12) + tipCell("left", "[gap=3 Chat"));
    QTest::newRow("unclosed image tag stays, later tags still count")
        << "[img=x [gap=2]y" << QString() << tipOneRow(tipCell("center", "[img=x y"));
    QTest::newRow("unclosed pitch tag stays")
        << "a[pitch=6" << QString() << tipOneRow(tipCell("center", "a[pitch=6"));
    QTest::newRow("tags are case-sensitive")
        << "[GAP=4]Chat" << chat
        << tipOneRow(
               tipPictureCell("right", chat) + tipGapCell(12) + tipCell("left", "[GAP=4]Chat"));
    QTest::newRow("nothing at all") << QString() << QString() << s_tipTable + "</table>";
}

void tst_VToolTipComposer::oneRowLayouts()
{
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(VToolTip::compose(text, picture), expected);
}

void tst_VToolTipComposer::separatorTagMakesRowsWithALine()
{
    const QString markup = VToolTip::compose(QStringLiteral("one[---]two"), QString());
    const Pixels pixels = pixelsOf(markup);
    QVERIFY(!pixels.spacer.isEmpty());
    QVERIFY(!pixels.line.isEmpty());
    QVERIFY(pixels.spacer != pixels.line);
    const int width = qMax(24, qMax(tipTextWidth("one"), tipTextWidth("two")));
    QCOMPARE(markup,
        s_tipTable + s_tipRowOpen + tipCell("center", "one") + s_tipRowClose
            + separator(pixels, width, 2, 3) + s_tipRowOpen + tipCell("center", "two")
            + s_tipRowClose + "</table>");

    // The pixels themselves: a transparent one and one in the frame colour.
    const QImage spacer(pixels.spacer);
    QCOMPARE(spacer.size(), QSize(1, 1));
    QCOMPARE(spacer.pixelColor(0, 0).alpha(), 0);
    const QImage line(pixels.line);
    QCOMPARE(line.size(), QSize(1, 1));
    QCOMPARE(line.pixelColor(0, 0).rgb(), VPalette::color(VPalette::ToolTipFrame).rgb());

    // A picture counts with its nominal size, the gap with it; the same pixels every time.
    const QString wide = QStringLiteral("x");
    const QString withPicture = VToolTip::compose(wide + "[---]y", QStringLiteral(":/a-48x48.png"));
    const int pictureRow = 48 + 12 + tipTextWidth(wide);
    QCOMPARE(withPicture,
        s_tipTable + s_tipRowOpen + tipPictureCell("right", ":/a-48x48.png") + tipGapCell(12)
            + tipCell("left", wide) + s_tipRowClose + separator(pixels, pictureRow, 2, 3)
            + s_tipRowOpen + tipCell("center", "y") + s_tipRowClose + "</table>");
    const QString unknownSize = VToolTip::compose(wide + "[---]y", QStringLiteral(":/a.png"));
    QVERIFY(unknownSize.contains(
        QStringLiteral("height=\"1\" width=\"%1\"").arg(qMax(24, 24 + 12 + tipTextWidth(wide)))));
}

void tst_VToolTipComposer::pitchTagSpreadsTheSeparators()
{
    const QString markup = VToolTip::compose(QStringLiteral("a[---]b[---]c[pitch=6]"), QString());
    const Pixels pixels = pixelsOf(markup);
    const int width = qMax(24, qMax(tipTextWidth("a"), qMax(tipTextWidth("b"), tipTextWidth("c"))));
    QCOMPARE(markup,
        s_tipTable + s_tipRowOpen + tipCell("center", "a") + s_tipRowClose
            + separator(pixels, width, 4, 6) + s_tipRowOpen + tipCell("center", "b") + s_tipRowClose
            + separator(pixels, width, 4, 5) + s_tipRowOpen + tipCell("center", "c") + s_tipRowClose
            + "</table>");

    // A bad value is dropped with its tag: the default pitch stays.
    const QString bad = VToolTip::compose(QStringLiteral("a[pitch=z][---]b"), QString());
    QCOMPARE(bad,
        s_tipTable + s_tipRowOpen + tipCell("center", "a") + s_tipRowClose
            + separator(pixels, qMax(24, qMax(tipTextWidth("a"), tipTextWidth("b"))), 2, 3)
            + s_tipRowOpen + tipCell("center", "b") + s_tipRowClose + "</table>");
}

void tst_VToolTipComposer::twoRowFormStacksItsRows()
{
    const QString markup = VToolTip::compose(QStringLiteral("first"),
        QStringLiteral(":/chat-24x24.png"), QStringLiteral("second"), QString());
    const Pixels pixels = pixelsOf(markup);
    const int width = qMax(24 + 12 + tipTextWidth("first"), tipTextWidth("second"));
    QCOMPARE(markup,
        s_tipTable + s_tipRowOpen + tipPictureCell("right", ":/chat-24x24.png") + tipGapCell(12)
            + tipCell("left", "first") + s_tipRowClose + separator(pixels, qMax(24, width), 2, 3)
            + s_tipRowOpen + tipCell("center", "second") + s_tipRowClose + "</table>");
}

void tst_VToolTipComposer::multiLineTextGetsMeasuredWidths()
{
    const QString markup
        = VToolTip::compose(QStringLiteral("line one\r\nthe second line"), QString());
    const int widest = qMax(tipTextWidth("line one"), tipTextWidth("the second line"));
    const int table = qMax(24, widest);
    QCOMPARE(markup,
        QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"%1\">")
                .arg(table)
            + s_tipRowOpen
            + QStringLiteral("<td align=\"center\" valign=\"middle\" width=\"%1\">"
                             "line one<br>the second line</td>")
                  .arg(widest)
            + s_tipRowClose + "</table>");
    // Every kind of line end becomes one break.
    QCOMPARE(VToolTip::compose(QStringLiteral("a\n\rb\nc\rd"), QString()).count("<br>"), 3);
}

void tst_VToolTipComposer::pixmapsAndImagesGetNamesOfTheirOwn()
{
    const QPixmap red = QPixmap::fromImage(tipFilled(Qt::red, QSize(6, 6)));
    const QString first = VToolTip::compose(QStringLiteral("Red"), red);
    const QString second = VToolTip::compose(QStringLiteral("Red"), red);
    const QString third
        = VToolTip::compose(QStringLiteral("Blue"), tipFilled(Qt::blue, QSize(6, 6)));
    static const QRegularExpression name(
        QStringLiteral("<img src=\"(vtooltippicture:/pic\\d+\\.png)\">"));
    const QString firstName = name.match(first).captured(1);
    const QString secondName = name.match(second).captured(1);
    const QString thirdName = name.match(third).captured(1);
    QVERIFY(!firstName.isEmpty());
    QVERIFY(firstName != secondName);
    QCOMPARE(first,
        tipOneRow(tipPictureCell("right", firstName) + tipGapCell(12) + tipCell("left", "Red")));
    QCOMPARE(QImage(firstName).pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(QImage(thirdName).pixelColor(1, 1), QColor(Qt::blue));

    // A label rendering the mark-up shows the picture.
    QLabel label(third);
    label.resize(label.sizeHint());
    const QImage shown = label.grab().toImage();
    bool blue = false;
    for (int y = 0; y < shown.height() && !blue; ++y) {
        for (int x = 0; x < shown.width() && !blue; ++x)
            blue = shown.pixelColor(x, y) == QColor(Qt::blue);
    }
    QVERIFY(blue);
}

void tst_VToolTipComposer::videoLinkRowUnlessSkipped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("shown");
    QTest::newRow("link row") << "Chat" << true << "Chat";
    QTest::newRow("skip tag") << "Chat[skipvideo]" << false << "Chat";
    QTest::newRow("skip tag in capitals, twice") << "[SKIPVIDEO]Chat[SkipVideo]" << false << "Chat";
}

void tst_VToolTipComposer::videoLinkRowUnlessSkipped()
{
    QFETCH(QString, text);
    QFETCH(bool, link);
    QFETCH(QString, shown);
    const QString picture = QStringLiteral(":/chat-24x24.png");
    const QString markup = VToolTip::composeVideoToolTip(text, picture, QStringLiteral("vid-1"));
    QVERIFY(!markup.contains(QLatin1String("skipvideo"), Qt::CaseInsensitive));
    if (!link) {
        QCOMPARE(markup,
            tipOneRow(tipPictureCell("right", picture) + tipGapCell(12) + tipCell("left", shown)));
        return;
    }
    const QString anchor = QStringLiteral("<a href=\"https://tutorial.example.org/videos/"
                                          "?go=videos&lang=de&id=vid-1\">Watch the tutorial</a>");
    const Pixels pixels = pixelsOf(markup);
    const int width
        = qMax(24 + 12 + tipTextWidth(shown), 16 + 4 + tipTextWidth("Watch the tutorial"));
    QCOMPARE(markup,
        s_tipTable + s_tipRowOpen + tipPictureCell("right", picture) + tipGapCell(12)
            + tipCell("left", shown) + s_tipRowClose + separator(pixels, width, 2, 3) + s_tipRowOpen
            + tipPictureCell("right", ":/tutorial-16x16.png") + tipGapCell(4)
            + tipCell("left", anchor) + s_tipRowClose + "</table>");
}

void tst_VToolTipComposer::standardTooltips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("video");
    QTest::newRow("slideshow") << 1 << "Show slideshow"
                               << ":/pictures-24x24.png"
                               << "rovedavov-slideshow";
    QTest::newRow("screenshot") << 2 << "Take a screenshot"
                                << ":/screenshot-24x24.png"
                                << "rovedavov-screenshot";
    QTest::newRow("discussion") << 3 << "Discussion"
                                << ":/board-24x24.png"
                                << "rovedavov-discussion";
    QTest::newRow("chat") << 4 << "Chat"
                          << ":/chat-24x24.png"
                          << "rovedavov-chat";
    QTest::newRow("webfolder") << 5 << "Webfolder"
                               << ":/webfolder-24x24.png"
                               << "rovedavov-webfolder1";
    QTest::newRow("widget") << 6 << "Widget"
                            << ":/widget-24x24.png"
                            << "rovedavov-widget";
    QTest::newRow("add contact") << 7 << "Add Contact"
                                 << ":/search-24x24.png"
                                 << "rovedavov-addcontact";
    QTest::newRow("contact page") << 8 << "Contact Page Profile"
                                  << ":/globe_grey-20x20.png"
                                  << "rovedavov-contactpage";
    QTest::newRow("multi chat") << 9 << "Start Multi Chat"
                                << ":/add_user-24x24.png"
                                << "rovedavov-chat";
    QTest::newRow("desktop sharing") << 10 << "Live screen"
                                     << ":/desktop_sharing-24x24.png" << QString();
}

void tst_VToolTipComposer::standardTooltips()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, picture);
    QFETCH(QString, video);
    const QString markup = VToolTip::standard(VToolTip::VToolTipStandardType(type));
    const QString firstRow = s_tipTable + s_tipRowOpen + tipPictureCell("right", picture)
        + tipGapCell(12) + tipCell("left", title) + s_tipRowClose;
    QVERIFY2(markup.startsWith(firstRow), qPrintable(markup));
    if (video.isEmpty()) {
        QCOMPARE(markup, firstRow + "</table>");
        return;
    }
    QVERIFY(markup.contains(QStringLiteral("?go=videos&lang=de&id=%1\">%2</a>")
                                .arg(video, VToolTip::standard(VToolTip::stTutorialLink))));
}

void tst_VToolTipComposer::unknownStandardTypeIsEmpty()
{
    QCOMPARE(VToolTip::standard(VToolTip::stTutorialLink), QStringLiteral("Watch the tutorial"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("unknown standard tooltip-type"));
    QCOMPARE(VToolTip::standard(VToolTip::VToolTipStandardType(11)), QString());
}

void tst_VToolTipComposer::contactTooltipEscapesOutsideTexts()
{
    // Not a contact: the text as it is.
    QCOMPARE(VToolTip::compose(VContact(), QStringLiteral("<i>as is</i>")),
        QStringLiteral("<i>as is</i>"));

    VContact eve = VBaseUserModel::createContact(QStringLiteral("<b>Eve</b> & co"), QString());
    QVERIFY(eve.isValid());
    QVERIFY(eve.setForename(QStringLiteral("Eve <i>")));
    QVERIFY(eve.setSurname(QStringLiteral("Smith & Co")));
    const QString markup = VToolTip::compose(eve, QString());
    const auto font = [](VFont::VFontType type, const QString &text) -> QString {
        return VFont::htmlFontTag(type, true) + text + VFont::htmlFontTag(type, false);
    };
    QString expected
        = font(VFont::Delegate_selUsername, "&lt;b&gt;Eve&lt;/b&gt;&nbsp;&amp;&nbsp;co") + "<br>"
        + font(VFont::Delegate_selName, "Eve&nbsp;&lt;i&gt;&nbsp;Smith&nbsp;&amp;&nbsp;Co");
    const QString status = eve.statusToString().toHtmlEscaped().replace(' ', "&nbsp;");
    if (!status.isEmpty())
        expected += "<br>" + font(VFont::Delegate_selBodytext, status);
    // Without a picture of its own, the default picture; the lines are measured as plain text.
    int widest = 0;
    for (const QString &line : expected.split(QStringLiteral("<br>")))
        widest = qMax(widest, tipTextWidth(VorlynUtilities::convertToPlainText(line)));
    QCOMPARE(markup,
        QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"%1\">")
                .arg(32 + 12 + widest)
            + s_tipRowOpen + tipPictureCell("right", ":/userpic-32x32.png") + tipGapCell(12)
            + QStringLiteral("<td align=\"left\" valign=\"middle\" width=\"%1\">%2</td>")
                  .arg(QString::number(widest), expected)
            + s_tipRowClose + "</table>");

    // A text given by the caller replaces the composed one.
    QCOMPARE(VToolTip::compose(eve, QStringLiteral("given")),
        tipOneRow(tipPictureCell("right", ":/userpic-32x32.png") + tipGapCell(12)
            + tipCell("left", "given")));
}

void tst_VToolTipComposer::contactTooltipKeepsOneNamePerContact()
{
    VContact ann = VBaseUserModel::createContact(QStringLiteral("Ann"), QString());
    VContact bob = VBaseUserModel::createContact(QStringLiteral("Bob"), QString());
    const auto png = [](const QColor &color) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tipFilled(color, QSize(32, 32)).save(&buffer, "PNG");
        return bytes;
    };
    QVERIFY(ann.setPicture(png(Qt::red)));
    QVERIFY(bob.setPicture(png(Qt::green)));
    static const QRegularExpression name(
        QStringLiteral("<img src=\"(vtooltippicture:/pic\\d+\\.png)\">"));
    const QString annFirst = name.match(VToolTip::compose(ann, QString())).captured(1);
    const QString bobName = name.match(VToolTip::compose(bob, QString())).captured(1);
    QVERIFY(!annFirst.isEmpty());
    QVERIFY(annFirst != bobName);
    QCOMPARE(QImage(annFirst).pixelColor(3, 3), QColor(Qt::red));

    // A new picture shows under the same name.
    QVERIFY(ann.setPicture(png(Qt::blue)));
    const QString annSecond = name.match(VToolTip::compose(ann, QString())).captured(1);
    QCOMPARE(annSecond, annFirst);
    QCOMPARE(QImage(annFirst).pixelColor(3, 3), QColor(Qt::blue));
    QCOMPARE(QImage(bobName).pixelColor(3, 3), QColor(Qt::green));
}

void tst_VToolTipComposer::busAsksForContactTooltips()
{
    VContact cleo = VBaseUserModel::createContact(QStringLiteral("Cleo"), QString());
    QCOMPARE(VComponentCommunication::composeContactToolTip(cleo), QString());
    VToolTip::init(false);
    VToolTip::init(false); // one answer, however often started
    QCOMPARE(
        VComponentCommunication::composeContactToolTip(cleo), VToolTip::compose(cleo, QString()));
    QVERIFY(VComponentCommunication::composeContactToolTip(cleo).contains(QLatin1String("Cleo")));
}

void tst_VToolTipComposer::styleStartsTheTooltipWindow()
{
    QPushButton button(QStringLiteral("help"));
    button.setToolTip(QStringLiteral("<a href=\"https://example.org\">help</a>"));
    QCOMPARE(VToolTip::textInteractionFlags(&button), Qt::NoTextInteraction);
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QCOMPARE(VToolTip::textInteractionFlags(&button), Qt::LinksAccessibleByMouse);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QVERIFY(QApplication::sendEvent(&button, &help));
    QVERIFY(VToolTip::isVisible());
    QCOMPARE(VToolTip::text(), button.toolTip());
    QVERIFY(!QToolTip::isVisible());
}

void tst_VToolTipComposer::contactActionsShowTheirOwnIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("icon");
    QTest::addColumn<QString>("text");
    // The icons' 32-pixel pictures, in colours of their own.
    QMap<QString, QByteArray> files;
    const std::pair<const char *, QColor> pictures[] = { { "adressbook-32x32.png", Qt::red },
        { "voip-32x32.png", Qt::darkGreen }, { "filetransfer-32x32.png", Qt::blue } };
    for (const auto &[file, color] : pictures) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tipFilled(color, QSize(32, 32)).save(&buffer, "PNG");
        files.insert(QString::fromLatin1(file), bytes);
    }
    const QString pack = buildResourcePack(m_icons.path(), QStringLiteral("tipicons"), files);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));

    QTest::newRow("contact details")
        << int(VContactActionList::etContactDetails) << 0xF0000078u << "Adressbook";
    QTest::newRow("call") << int(VContactActionList::etCall) << 0xF0000088u << "Call via VoIP";
    QTest::newRow("send file") << int(VContactActionList::etSendFile) << 0xF0000075u
                               << "File Transfer";
}

void tst_VToolTipComposer::contactActionsShowTheirOwnIcon()
{
    QFETCH(int, type);
    QFETCH(uint, icon);
    QFETCH(QString, text);
    const std::unique_ptr<QAction> action(
        VContactActionList::createAction(VContactActionList::EType(type)));
    QVERIFY(action);
    const QString markup = action->toolTip();
    static const QRegularExpression name(
        QStringLiteral("<img src=\"(vtooltippicture:/pic\\d+\\.png)\">"));
    const QString picture = name.match(markup).captured(1);
    QVERIFY2(!picture.isEmpty(), qPrintable(markup));
    QCOMPARE(markup,
        tipOneRow(tipPictureCell("right", picture) + tipGapCell(12) + tipCell("left", text)));
    const QImage expected = VStyle::standardIcon(VStyle::VStyleStandardPixmap(icon))
                                .pixmap(32, 32, QIcon::Normal, QIcon::Off)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(expected.size(), QSize(32, 32));
    QCOMPARE(QImage(picture).convertToFormat(QImage::Format_ARGB32), expected);
    QVERIFY(expected.pixelColor(16, 16).alpha() == 255);
}

QTEST_MAIN(tst_VToolTipComposer)
#include "tst_vtooltipcomposer.moc"
