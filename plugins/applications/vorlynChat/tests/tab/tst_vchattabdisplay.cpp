// The lines of a conversation as the output view shows them: grouping by author and minute,
// separators, stamps in the locale's short time, history lines, corrections in both forms,
// notices, information and picture lines and the sounds that showing a line plays. Lines are
// read back from the view's real document; the tab's clock is set by the test.
#include "smileytestutil.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatsendhelpers.h"
#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vo.h"
#include "vsettings.h"
#include "vtextbrowser.h"

#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VContact displayTest_contact(const QString &name)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("d%1").arg(contact.toLocalId()));
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return contact;
}

struct DisplayTestFragment
{
    QString text;
    QTextCharFormat format;
};

QList<DisplayTestFragment> displayTest_fragments(const QTextDocument *document)
{
    QList<DisplayTestFragment> fragments;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append({ it.fragment().text(), it.fragment().charFormat() });
    }
    return fragments;
}

QStringList displayTest_images(const QTextDocument *document)
{
    QStringList images;
    for (const DisplayTestFragment &fragment : displayTest_fragments(document)) {
        if (fragment.format.isImageFormat())
            images.append(fragment.format.toImageFormat().name());
    }
    return images;
}

QStringList displayTest_links(const QTextDocument *document)
{
    QStringList links;
    for (const DisplayTestFragment &fragment : displayTest_fragments(document)) {
        const QString href = fragment.format.anchorHref();
        if (!href.isEmpty() && !links.contains(href))
            links.append(href);
    }
    return links;
}

const QString displayTest_separator = QStringLiteral(":/chat_trenner-138x3.png");
const QString displayTest_mark = QStringLiteral(":/textalteration-12x12.png");

} // namespace

class tst_VChatTabDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ownLinesGroupByAuthorAndMinute();
    void firstLiveLineAfterHistoryIsSeparated();
    void historyLinesShareOneHeaderAMinute();
    void correctionReplacesTheLastOwnLine();
    void correctionOfAVanishedLineIsAppended();
    void receivedCorrection_data();
    void receivedCorrection();
    void receivedStamps_data();
    void receivedStamps();
    void plainModeShowsPlainForms();
    void noticesLeaveTheGroupingAlone_data();
    void noticesLeaveTheGroupingAlone();
    void informationLinesGroupByAuthor();
    void pictureLineLinksToTheSlideShow_data();
    void pictureLineLinksToTheSlideShow();
    void historyLinkOpensTheHistory();
    void linesPlayTheirSounds();
    void multichatLinesUseTheMemberIcon();
    void fillLeavesNullTextsAlone();
    void smileySoundsPlayOnceEach_data();
    void smileySoundsPlayOnceEach();

private:
    // The text the last call added to the view.
    QString added();
    void sendOwn(const QString &html, const QTime &time);

    std::unique_ptr<VChat> m_chat;
    VChatTab *m_tab = nullptr;
    VContact m_anna;
    VContact m_me;
    QDateTime m_now;
    qsizetype m_seen = 0;
};

void tst_VChatTabDisplay::initTestCase()
{
    VFont::init();
    // A default emoticon theme with sounds beside the program (this test has its own copy).
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/smileys");
    QVERIFY(QDir().mkpath(root));
    const QByteArray theme = "<smileys><name>Standard</name>"
                             "<image name=\":/smileys/default/a.png\" shortcut=\":-)\" "
                             "sound=\"a.wav\"/>"
                             "<image name=\":/smileys/default/b.png\" shortcut=\":-(\" "
                             "sound=\"b.wav\"/>"
                             "<image name=\":/smileys/default/c.png\" shortcut=\";-)\"/>"
                             "</smileys>";
    QVERIFY(smileytest::buildTheme(root, QStringLiteral("default"), theme,
        { { QStringLiteral("a.png"), smileytest::pictureBytes(20, 20) },
            { QStringLiteral("b.png"), smileytest::pictureBytes(20, 20) },
            { QStringLiteral("c.png"), smileytest::pictureBytes(20, 20) } }));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_VChatTabDisplay::init()
{
    static int user = 9500;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_me = VContact::currentUser();
    // The store keeps a private nickname for the own contact; the chat shows the composed one.
    VBaseUserModel::removePrivateValue(m_me, Vo::NicknameRole);
    QVERIFY(VBaseUserModel::setGlobalValue(m_me, QStringLiteral("Me"), Vo::NicknameRole));
    QCOMPARE(m_me.nickname(), QStringLiteral("Me"));
    QCOMPARE(m_me.nickname(), QStringLiteral("Me"));
    m_anna = displayTest_contact(QStringLiteral("Anna"));
    m_chat = std::make_unique<VChat>();
    m_tab = new VChatTab(m_chat.get());
    m_tab->setContact(m_anna);
    m_chat->addChatTab(m_tab);
    m_now = QDateTime(QDate(2026, 3, 2), QTime(12, 0, 10));
    m_tab->m_clock = [this] { return m_now; };
    // As if the tab had been made at that time.
    m_tab->m_nextOwnStamp = m_now;
    m_tab->m_nextReceivedStamp = m_now;
    m_seen = 0;
}

void tst_VChatTabDisplay::cleanup()
{
    m_chat.reset();
    m_tab = nullptr;
    VBaseUserModel::cleanup();
}

QString tst_VChatTabDisplay::added()
{
    const QString text = m_tab->outputView()->toPlainText();
    const QString fresh = text.mid(m_seen);
    m_seen = text.size();
    return fresh;
}

void tst_VChatTabDisplay::sendOwn(const QString &html, const QTime &time)
{
    m_now.setTime(time);
    emit m_tab->inputWidget()->sendMessage(html, html);
}

void tst_VChatTabDisplay::ownLinesGroupByAuthorAndMinute()
{
    QTextDocument *document = m_tab->outputView()->document();
    sendOwn(QStringLiteral("one"), QTime(12, 0, 10));
    QString line = added();
    QVERIFY(line.contains(QStringLiteral("Me")));
    QVERIFY(line.contains(QStringLiteral("12:00 Uhr")));
    QCOMPARE(displayTest_images(document), QStringList { QStringLiteral(":/chaticon2_12x12.png") });

    sendOwn(QStringLiteral("two"), QTime(12, 0, 40));
    line = added();
    QVERIFY(line.contains(QStringLiteral("two")));
    QVERIFY(!line.contains(QStringLiteral("Me")));
    QVERIFY(!line.contains(QStringLiteral("Uhr")));

    m_tab->showReceivedMessage(
        QStringLiteral("three"), QDateTime(QDate(2026, 3, 2), QTime(12, 0, 50)), false, false);
    line = added();
    QVERIFY(line.contains(QStringLiteral("Anna")));
    QVERIFY(line.contains(QStringLiteral("12:00 Uhr")));
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 1);
    QCOMPARE(displayTest_images(document).last(), vSenderIcon(10, m_anna, true));

    sendOwn(QStringLiteral("four"), QTime(12, 1, 5));
    line = added();
    QVERIFY(line.contains(QStringLiteral("Me")));
    QVERIFY(line.contains(QStringLiteral("12:01 Uhr")));
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 2);

    sendOwn(QStringLiteral("five"), QTime(12, 1, 59));
    line = added();
    QVERIFY(!line.contains(QStringLiteral("Uhr")));

    sendOwn(QStringLiteral("six"), QTime(12, 2, 0));
    line = added();
    QVERIFY(!line.contains(QStringLiteral("Me")));
    QVERIFY(line.contains(QStringLiteral("12:02 Uhr")));
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 2);
    QCOMPARE(m_tab->outputView()->messageCount(), 6);
}

void tst_VChatTabDisplay::firstLiveLineAfterHistoryIsSeparated()
{
    QTextDocument *document = m_tab->outputView()->document();
    m_tab->showHistoryMessage(QStringLiteral("old"), m_anna,
        QDateTime(QDate(2026, 3, 1), QTime(8, 0)), Vo::VorlynRovedavov);
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 0);
    sendOwn(QStringLiteral("new"), QTime(12, 0, 10));
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 1);
    // After the view was emptied the next line starts without a separator.
    m_tab->clearOutput();
    m_tab->showReceivedMessage(QStringLiteral("again"), m_now, false, false);
    QCOMPARE(displayTest_images(document).count(displayTest_separator), 0);
}

void tst_VChatTabDisplay::historyLinesShareOneHeaderAMinute()
{
    const QDate day(2026, 2, 27);
    m_tab->showHistoryMessage(
        QStringLiteral("h1"), m_anna, QDateTime(day, QTime(9, 15, 5)), Vo::VorlynRovedavov);
    QString line = added();
    QVERIFY(line.contains(QStringLiteral("Anna")));
    QVERIFY(
        line.contains(vChatDateLabel(QDateTime(day, QTime(9, 15, 5))) + QStringLiteral(" Uhr")));
    m_tab->showHistoryMessage(
        QStringLiteral("h2"), m_anna, QDateTime(day, QTime(9, 15, 40)), Vo::VorlynRovedavov);
    line = added();
    QVERIFY(!line.contains(QStringLiteral("Anna")));
    QVERIFY(!line.contains(QStringLiteral("Uhr")));
    m_tab->showHistoryMessage(
        QStringLiteral("h3"), m_anna, QDateTime(day, QTime(9, 16, 1)), Vo::VorlynRovedavov);
    line = added();
    QVERIFY(!line.contains(QStringLiteral("Anna")));
    QVERIFY(
        line.contains(vChatDateLabel(QDateTime(day, QTime(9, 16, 1))) + QStringLiteral(" Uhr")));
    m_tab->showHistoryMessage(
        QStringLiteral("h4"), m_me, QDateTime(day, QTime(9, 16, 30)), Vo::VorlynRovedavov);
    line = added();
    QVERIFY(line.contains(QStringLiteral("Me")));
    QCOMPARE(displayTest_images(m_tab->outputView()->document()).count(displayTest_separator), 1);

    // History lines are drawn lighter than live lines.
    const QColor history = m_tab->inputWidget()->textEdit()->textColor().lighter(150);
    bool found = false;
    for (const DisplayTestFragment &fragment :
        displayTest_fragments(m_tab->outputView()->document())) {
        if (fragment.text == QStringLiteral("h2")) {
            QCOMPARE(fragment.format.foreground().color().name(), history.name());
            found = true;
        }
    }
    QVERIFY(found);
}

void tst_VChatTabDisplay::correctionReplacesTheLastOwnLine()
{
    QSignalSpy sent(m_tab, &VChatTab::sendHtml);
    sendOwn(QStringLiteral("first"), QTime(12, 0, 10));
    sendOwn(QStringLiteral("secnod"), QTime(12, 0, 20));
    QVERIFY(m_tab->outputView()->isCorrectionEnabled());
    m_tab->slotChangeLastMessage();
    QVERIFY(m_tab->isEditingLastMessage());
    QVERIFY(m_tab->inputWidget()->textEdit()->toPlainText().contains(QStringLiteral("secnod")));
    sendOwn(QStringLiteral("second"), QTime(12, 0, 30));

    QCOMPARE(sent.count(), 3);
    QCOMPARE(sent.at(1).at(2).toBool(), false);
    QCOMPARE(sent.at(2).at(1).toString(), QStringLiteral("second"));
    QCOMPARE(sent.at(2).at(2).toBool(), true);
    QVERIFY(!m_tab->isEditingLastMessage());
    QCOMPARE(m_tab->outputView()->messageCount(), 2);
    for (const bool plain : { false, true }) {
        m_tab->setTextStylesDisabled(plain);
        QCOMPARE(m_tab->isTextStylesDisabled(), plain);
        const QString text = m_tab->outputView()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("first")));
        QVERIFY(text.contains(QStringLiteral("second")));
        QVERIFY(!text.contains(QStringLiteral("secnod")));
        QCOMPARE(displayTest_images(m_tab->outputView()->document()).count(displayTest_mark), 1);
    }
    // The next line is new again.
    sendOwn(QStringLiteral("third"), QTime(12, 0, 40));
    QCOMPARE(m_tab->outputView()->messageCount(), 3);
    QCOMPARE(sent.last().at(2).toBool(), false);
}

void tst_VChatTabDisplay::correctionOfAVanishedLineIsAppended()
{
    QSignalSpy sent(m_tab, &VChatTab::sendHtml);
    sendOwn(QStringLiteral("first"), QTime(12, 0, 10));
    m_tab->clearOutput();
    m_tab->slotChangeLastMessage();
    sendOwn(QStringLiteral("fixed"), QTime(12, 0, 20));
    QCOMPARE(m_tab->outputView()->messageCount(), 1);
    QVERIFY(m_tab->outputView()->toPlainText().contains(QStringLiteral("fixed")));
    QCOMPARE(sent.last().at(2).toBool(), true);
    // The appended line is the one a further correction replaces.
    m_tab->slotChangeLastMessage();
    sendOwn(QStringLiteral("fixed twice"), QTime(12, 0, 30));
    QCOMPARE(m_tab->outputView()->messageCount(), 1);
    QVERIFY(m_tab->outputView()->toPlainText().contains(QStringLiteral("fixed twice")));
}

void tst_VChatTabDisplay::receivedCorrection_data()
{
    QTest::addColumn<bool>("earlierLine");
    QTest::addColumn<int>("count");

    QTest::newRow("replaces the partner's last line") << true << 2;
    QTest::newRow("nothing to replace: a new line") << false << 2;
}

void tst_VChatTabDisplay::receivedCorrection()
{
    QFETCH(bool, earlierLine);
    QFETCH(int, count);
    if (earlierLine) {
        m_tab->showReceivedMessage(QStringLiteral("helo"), m_now, false, false);
        sendOwn(QStringLiteral("mine"), QTime(12, 0, 20));
    } else {
        sendOwn(QStringLiteral("mine"), QTime(12, 0, 20));
    }
    m_tab->showReceivedMessage(QStringLiteral("hello"), m_now, false, true);
    QCOMPARE(m_tab->outputView()->messageCount(), count);
    const QString text = m_tab->outputView()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("hello")));
    QVERIFY(!text.contains(QStringLiteral("helo\n")) && !text.endsWith(QStringLiteral("helo")));
    QCOMPARE(displayTest_images(m_tab->outputView()->document()).count(displayTest_mark),
        earlierLine ? 1 : 0);
    if (earlierLine)
        QVERIFY(text.indexOf(QStringLiteral("hello")) < text.indexOf(QStringLiteral("mine")));
}

void tst_VChatTabDisplay::receivedStamps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<QString>("homepage");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("time only") << 0 << false << QString() << QString();
    QTest::newRow("with date") << 0 << true << QString() << QString();
    QTest::newRow("widget visitor") << 5 << false << "shop.example.org/<b>"
                                    << "[shop.example.org/<b>] - ";
}

void tst_VChatTabDisplay::receivedStamps()
{
    QFETCH(int, kind);
    QFETCH(bool, withDate);
    QFETCH(QString, homepage);
    QFETCH(QString, prefix);
    m_anna.setPrivateHomepage(homepage);
    m_tab->setChatType(kind);
    const QDateTime time(QDate(2026, 2, 20), QTime(7, 5, 30));
    m_tab->showReceivedMessage(QStringLiteral("hi"), time, withDate, false);
    const QString stamp = withDate ? vChatDateLabel(time) : QStringLiteral("07:05");
    QVERIFY2(added().contains(prefix + stamp + QStringLiteral(" Uhr")), qPrintable(prefix + stamp));
}

void tst_VChatTabDisplay::plainModeShowsPlainForms()
{
    m_tab->showReceivedMessage(
        QStringLiteral("<span style=\"color:#ff0000;\">red</span>"), m_now, false, false);
    auto redFragments = [this] {
        int red = 0;
        for (const DisplayTestFragment &fragment :
            displayTest_fragments(m_tab->outputView()->document())) {
            if (fragment.text.contains(QStringLiteral("red"))
                && fragment.format.foreground().color() == QColor(Qt::red))
                ++red;
        }
        return red;
    };
    QCOMPARE(redFragments(), 1);
    m_tab->setTextStylesDisabled(true);
    QVERIFY(m_tab->outputView()->toPlainText().contains(QStringLiteral("red")));
    QCOMPARE(redFragments(), 0);
    // Lines added in plain mode show their plain form as well.
    m_tab->showReceivedMessage(
        QStringLiteral("<span style=\"color:#ff0000;\">more red</span>"), m_now, false, false);
    QCOMPARE(redFragments(), 0);
    m_tab->setTextStylesDisabled(false);
    QCOMPARE(redFragments(), 2);
}

void tst_VChatTabDisplay::noticesLeaveTheGroupingAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("colour");

    QTest::newRow("notice") << 0 << "#9a9a9a";
    QTest::newRow("status") << 1 << "#9a9a9a";
    QTest::newRow("error") << 2 << "#8d2514";
    QTest::newRow("blocked") << 3 << "#8d2514";
}

void tst_VChatTabDisplay::noticesLeaveTheGroupingAlone()
{
    QFETCH(int, kind);
    QFETCH(QString, colour);
    sendOwn(QStringLiteral("a"), QTime(12, 0, 10));
    m_now.setTime(QTime(12, 0, 15));
    const QString text = QStringLiteral("at %time: <b>note</b>");
    switch (kind) {
    case 0:
        m_tab->appendNotice(text);
        break;
    case 1:
        m_tab->appendStatusNotice(text);
        break;
    case 2:
        m_tab->appendErrorNotice(text);
        break;
    default:
        m_tab->appendBlockNotice(text);
        break;
    }
    added();
    sendOwn(QStringLiteral("b"), QTime(12, 0, 20));
    QVERIFY(!added().contains(QStringLiteral("Me")));
    QVERIFY(m_tab->outputView()->toPlainText().contains(QStringLiteral("at 12:00 Uhr: note")));
    bool coloured = false;
    for (const DisplayTestFragment &fragment :
        displayTest_fragments(m_tab->outputView()->document())) {
        if (fragment.text == QStringLiteral("note"))
            coloured = fragment.format.foreground().color().name() == colour;
    }
    QVERIFY(coloured);
}

void tst_VChatTabDisplay::informationLinesGroupByAuthor()
{
    m_tab->showInfoMessage(QStringLiteral("file.txt arrived"), m_anna);
    QString line = added();
    QVERIFY(line.contains(QStringLiteral("Anna")));
    QVERIFY(line.contains(QStringLiteral("12:00 Uhr")));
    QVERIFY(line.contains(QStringLiteral("file.txt arrived")));
    QCOMPARE(displayTest_images(m_tab->outputView()->document()),
        QStringList { QStringLiteral(":/chaticon_12x12.png") });
    m_tab->showInfoMessage(QStringLiteral("file.txt opened"), m_anna);
    line = added();
    QVERIFY(!line.contains(QStringLiteral("Anna")));
    QVERIFY(line.contains(QStringLiteral("file.txt opened")));
    // An own information line starts a block of its own after a separator.
    m_tab->showInfoMessage(QStringLiteral("file.txt sent"), m_me);
    QVERIFY(added().contains(QStringLiteral("Me")));
    QCOMPARE(displayTest_images(m_tab->outputView()->document()),
        (QStringList { QStringLiteral(":/chaticon_12x12.png"), displayTest_separator,
            QStringLiteral(":/chaticon2_12x12.png") }));
    // A live line of the same author continues the block.
    sendOwn(QStringLiteral("see it?"), QTime(12, 0, 30));
    QVERIFY(!added().contains(QStringLiteral("Me")));
}

void tst_VChatTabDisplay::pictureLineLinksToTheSlideShow_data()
{
    QTest::addColumn<bool>("multichat");
    QTest::newRow("one partner") << false;
    QTest::newRow("multichat") << true;
}

void tst_VChatTabDisplay::pictureLineLinksToTheSlideShow()
{
    QFETCH(bool, multichat);
    QString ids = QString::number(m_anna.toLocalId());
    if (multichat) {
        const VContact bert = displayTest_contact(QStringLiteral("Bert"));
        const VContact carl = displayTest_contact(QStringLiteral("Carl"));
        m_tab->addMember(bert);
        m_tab->addMember(carl);
        ids.clear();
        for (const VContact &member : m_tab->memberList())
            ids += (ids.isEmpty() ? QString() : QStringLiteral("+"))
                + QString::number(member.toLocalId());
        added();
    }
    QSignalSpy sounds(
        VComponentCommunication::instance(), &VComponentCommunication::playVorlynSound);
    QPixmap picture(30, 20);
    picture.fill(Qt::blue);
    const QString path = QStringLiteral("/tmp/Bilder/Ärger #1.png");
    m_tab->showPicture(picture, path, m_me);

    QTextDocument *document = m_tab->outputView()->document();
    const QStringList links = displayTest_links(document);
    QCOMPARE(links.size(), 1);
    const QUrl link(links.first());
    QCOMPARE(link.scheme(), QStringLiteral("vorlyn"));
    QCOMPARE(link.host().compare(QStringLiteral("openSlideshow"), Qt::CaseInsensitive), 0);
    QCOMPARE(link.fragment(QUrl::FullyDecoded), path + QStringLiteral("+") + ids);
    const QString resource = QStringLiteral("mydata://Ärger #1.png");
    QVERIFY(displayTest_images(document).contains(resource));
    QCOMPARE(
        document->resource(QTextDocument::ImageResource, QUrl(resource)).value<QPixmap>().size(),
        QSize(30, 20));
    const QString line = added();
    QVERIFY(line.contains(QStringLiteral("Me")));
    QVERIFY(line.contains(QStringLiteral("Click to enlarge.")));
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(sounds.at(0).at(0).value<VComponentCommunication::VorlynSound>(),
        VComponentCommunication::vsChatMessageOut);

    // The kept form shows the file itself when the view shows all entries again.
    m_tab->setTextStylesDisabled(true);
    QVERIFY(displayTest_images(document).contains(path));
    QCOMPARE(QUrl(displayTest_links(document).first()).fragment(QUrl::FullyDecoded),
        path + QStringLiteral("+") + ids);

    // A second picture of the same sender continues the block.
    m_tab->setTextStylesDisabled(false);
    added();
    m_tab->showPicture(picture, QStringLiteral("/tmp/two.png"), m_me);
    QVERIFY(!added().contains(QStringLiteral("Me")));
}

void tst_VChatTabDisplay::historyLinkOpensTheHistory()
{
    m_tab->showHistoryLink();
    QCOMPARE(displayTest_links(m_tab->outputView()->document()),
        QStringList { QStringLiteral("vorlyn://openInfoCenter%1").arg(m_anna.toLocalId()) });
    QVERIFY(added().contains(QStringLiteral("Show the previous chat messages")));
    m_tab->showOfflineNotice();
    QVERIFY(
        added().contains(QStringLiteral("This message was sent to you while you were offline.")));
}

void tst_VChatTabDisplay::linesPlayTheirSounds()
{
    QSignalSpy sounds(
        VComponentCommunication::instance(), &VComponentCommunication::playVorlynSound);
    sendOwn(QStringLiteral("out"), QTime(12, 0, 10));
    m_tab->showReceivedMessage(QStringLiteral("in"), m_now, false, false);
    m_tab->showHistoryMessage(QStringLiteral("old"), m_anna, m_now.addDays(-1), 10);
    m_tab->appendNotice(QStringLiteral("notice"));
    QCOMPARE(sounds.count(), 2);
    QCOMPARE(sounds.at(0).at(0).value<VComponentCommunication::VorlynSound>(),
        VComponentCommunication::vsChatMessageOut);
    QCOMPARE(sounds.at(1).at(0).value<VComponentCommunication::VorlynSound>(),
        VComponentCommunication::vsChatMessageIn);
}

void tst_VChatTabDisplay::multichatLinesUseTheMemberIcon()
{
    const VContact bert = displayTest_contact(QStringLiteral("<Bert>"));
    m_tab->addMember(bert);
    m_tab->showHistoryMessage(QStringLiteral("old"), m_anna, m_now.addDays(-1), 10);
    const int separators
        = int(displayTest_images(m_tab->outputView()->document()).count(displayTest_separator));
    added();
    m_tab->showMultiChatMessage(QStringLiteral("hi all"), bert);
    const QString line = added();
    QVERIFY(line.contains(QStringLiteral("<Bert>")));
    const QStringList images = displayTest_images(m_tab->outputView()->document());
    QCOMPARE(images.count(displayTest_separator), separators);
    QCOMPARE(images.last(), QStringLiteral(":/chaticon_12x12.png"));
    m_tab->showMultiChatMessage(QStringLiteral("again"), bert);
    QVERIFY(!added().contains(QStringLiteral("<Bert>")));
    // No correction in a multichat.
    sendOwn(QStringLiteral("mine"), QTime(12, 0, 20));
    QVERIFY(!m_tab->outputView()->isCorrectionEnabled());
}

void tst_VChatTabDisplay::fillLeavesNullTextsAlone()
{
    QString out;
    const QString line = VChatTab::fillTemplate(QStringLiteral("%pic|%alias|%time|%msg|%msg"),
        QStringLiteral("M"), &out, QString(), QStringLiteral("N"), QStringLiteral(""));
    QCOMPARE(line, QStringLiteral("|N|%time|M|M"));
    QCOMPARE(out, QStringLiteral("|N|%time|%msg|%msg"));
}

void tst_VChatTabDisplay::smileySoundsPlayOnceEach_data()
{
    QTest::addColumn<bool>("smileySounds");
    QTest::addColumn<QStringList>("sounds");

    QTest::newRow("on") << true << QStringList { QStringLiteral("b.wav"), QStringLiteral("a.wav") };
    QTest::newRow("off") << false << QStringList();
}

void tst_VChatTabDisplay::smileySoundsPlayOnceEach()
{
    QFETCH(bool, smileySounds);
    QFETCH(QStringList, sounds);
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        settings.setValue(QStringLiteral("soundsmiley"), smileySounds);
    }
    m_tab->settingsChanged();
    QSignalSpy played(VComponentCommunication::instance(), &VComponentCommunication::playSound);
    m_tab->showReceivedMessage(QStringLiteral("<img src=\":/smileys/default/b.png\"> x "
                                              "<img src=\":/smileys/default/a.png\"> "
                                              "<img src=\":/smileys/default/b.png\"> "
                                              "<img src=\":/smileys/default/c.png\"> "
                                              "<img src=\"/tmp/a.png\">"),
        m_now, false, false);
    QStringList heard;
    for (const QList<QVariant> &call : std::as_const(played))
        heard.append(call.at(0).toString());
    QCOMPARE(heard, sounds);
}

QTEST_MAIN(tst_VChatTabDisplay)
#include "tst_vchattabdisplay.moc"
