// Private sessions of the chat plug-in against the local test service, which plays the partner:
// the request and its answer on the wire, the questions and notes the user sees, what a private
// tab keeps out of the real history file, and the notes on blocked contacts and on those the
// user is invisible to.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vtestchatrouter.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 PrivOwnId = 100001;
constexpr quint32 PrivBobId = 100002;
constexpr quint32 PrivStrangerId = 100077;

const QString PrivStartQuestion = QStringLiteral(
    "All participants must agree before taking part in a private chat session.<br>Only then, "
    "will none of the chat sessions be logged.<br><br>Would you like to send a request to all "
    "participants?");
const QString PrivCancelQuestion = QStringLiteral("Would you like to cancel the private session?");
const QString PrivBlockedNote
    = QStringLiteral("This contact is blocked and will not be able to send you further messages.");
const QString PrivStealthNote = QStringLiteral(
    "This contact will not be able to see your status. You are invisible for him.");

VContact privServiceContact(const QString &nickname, quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    contact.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(id), VBaseUserModel::currentUserVorlynId());
    return contact;
}

void privSetStatus(const VContact &contact, quint32 id, Vo::CommunicationChannelStatus status)
{
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(contact, Vo::VorlynRovedavov,
        QString::number(id), VBaseUserModel::currentUserVorlynId(), status));
}

VTestMessage privPush(quint16 command, quint32 sender)
{
    VTestMessage push(ts::APPL_CHAT, command);
    push.add(ts::DT_UINT32, ts::DF_USERID, sender);
    return push;
}

VTestMessage privAnswerPush(quint32 partner, bool noLog)
{
    VTestMessage push = privPush(VTestChatRouter::PushNoLogResponse, partner);
    push.add(ts::DT_UINT8, ts::DF_NOLOG, noLog ? 1u : 0u);
    return push;
}

QString privOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

// Answers every message box the code under test shows with the next of its answers (Ok or No
// once they run out) and records what each box showed.
class PrivBoxAnswerer
{
public:
    struct Box
    {
        QString title;
        QString text;
        QWidget *parent = nullptr;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    explicit PrivBoxAnswerer(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { answer(); });
        m_poll.start();
    }

    QList<Box> boxes;

private:
    void answer()
    {
        auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes.append({ box->title(), box->text(), box->parentWidget(), box->buttons(),
            box->defaultButton() });
        QMessageBox::StandardButton button
            = m_answers.isEmpty() ? QMessageBox::NoButton : m_answers.takeFirst();
        if (button == QMessageBox::NoButton)
            button = box->buttons().testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
        box->findChild<QDialogButtonBox *>()
            ->button(QDialogButtonBox::StandardButton(int(button)))
            ->click();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_poll;
};

} // namespace

class tst_ChatPluginPrivate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void askingAnUnreachablePartnerOnlyWarns_data();
    void askingAnUnreachablePartnerOnlyWarns();
    void askingSendsTheRequestOnlyOnYes_data();
    void askingSendsTheRequestOnlyOnYes();
    void requestIsAskedAndAnswered_data();
    void requestIsAskedAndAnswered();
    void requestOfAStrangerIsAnsweredAndDropped();
    void answerTellsTheOutcome_data();
    void answerTellsTheOutcome();
    void unaskedPrivacyIsRefusedButEndingAlwaysCounts();
    void answerWithoutATabIsDropped();
    void requestWhileOfflineIsLostQuietly();
    void closingAPrivateTabEndsThePartnersSession();
    void privateTabKeepsMessagesOutOfTheHistory();
    void newTabShowsTheNotesOfItsContactsTags_data();
    void newTabShowsTheNotesOfItsContactsTags();
    void tagChangesShowEachNoteOnce();

private:
    VChatTab *openBobTab();
    quint32 pushAndWait(const VTestMessage &push);
    // The private-session messages the client sent, once every request before this call
    // reached the service.
    QList<VTestMessage> sentPrivateMessages(quint16 command);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<ChatPlugin> m_plugin;
    VContact m_bob;
    VContact m_eve;
};

void tst_ChatPluginPrivate::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(VBaseUserModel::initialize(QString::number(PrivOwnId)));
    VLogger::initialize(QString::number(PrivOwnId));
    m_bob = privServiceContact(QStringLiteral("Bob"), PrivBobId);
    // A nickname is the contact's own text: it is shown, not interpreted.
    m_eve = privServiceContact(QStringLiteral("<i>Eve</i> & Co"), 100031);

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    m_service->addAccounts({ PrivOwnId, PrivBobId }, QByteArrayLiteral("secret"));
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, PrivOwnId, QByteArrayLiteral("secret")));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

void tst_ChatPluginPrivate::cleanupTestCase()
{
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginPrivate::init()
{
    // Whatever an earlier test sent has arrived before the service forgets it.
    QVERIFY(!sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGRESPONSE).contains(VTestMessage()));
    m_service->clearReceived();
    privSetStatus(m_bob, PrivBobId, Vo::ChannelOnline);
    for (const QString &tag : { QStringLiteral("block"), QStringLiteral("stealth") })
        VBaseUserModel::removeTag(m_bob, tag);
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginPrivate::cleanup()
{
    if (m_plugin) {
        m_plugin->unload();
        m_plugin.reset();
    }
}

VChatTab *tst_ChatPluginPrivate::openBobTab()
{
    VChatTab *tab = m_plugin->openChatTab(m_bob, true);
    if (tab && tab->chat())
        tab->chat()->show();
    return tab;
}

quint32 tst_ChatPluginPrivate::pushAndWait(const VTestMessage &push)
{
    const quint32 id = m_service->sendPush(push);
    if (id == 0 || !QTest::qWaitFor([&] { return m_service->answerTo(id).has_value(); }, 10000))
        return 0xFFFFFFFF;
    return m_service->answerTo(id)->errorCode;
}

QList<VTestMessage> tst_ChatPluginPrivate::sentPrivateMessages(quint16 command)
{
    // A typing notice goes out behind everything sent before it on the same connection.
    const int before = m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING);
    VCommMain::instance().sendMessage(VChatProtocolMessage::createTypingRequest(m_bob));
    if (!QTest::qWaitFor(
            [&] { return m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING) > before; },
            10000))
        return { VTestMessage() };
    return m_service->received(ts::APPL_CHAT, command);
}

void tst_ChatPluginPrivate::askingAnUnreachablePartnerOnlyWarns_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("offline") << int(Vo::ChannelOffline);
    QTest::newRow("status unknown") << int(Vo::ChannelStatusUnknown);
}

void tst_ChatPluginPrivate::askingAnUnreachablePartnerOnlyWarns()
{
    QFETCH(int, status);
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    privSetStatus(m_bob, PrivBobId, Vo::CommunicationChannelStatus(status));
    PrivBoxAnswerer answerer;
    m_plugin->askPrivateSession(tab);
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().text,
        QStringLiteral("<b>Private Session</b><br><br>A private session is only possible with "
                       "online contacts."));
    QCOMPARE(answerer.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answerer.boxes.first().parent, tab->chat());
    QVERIFY(sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGREQUEST).isEmpty());
    QVERIFY(!tab->isPrivateSession());
}

void tst_ChatPluginPrivate::askingSendsTheRequestOnlyOnYes_data()
{
    QTest::addColumn<bool>("privateBefore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("sent");
    QTest::newRow("start, yes") << false << int(QMessageBox::Yes) << PrivStartQuestion << 1;
    QTest::newRow("start, no") << false << int(QMessageBox::No) << PrivStartQuestion << 0;
    QTest::newRow("cancel, yes") << true << int(QMessageBox::Yes) << PrivCancelQuestion << 1;
    QTest::newRow("cancel, no") << true << int(QMessageBox::No) << PrivCancelQuestion << 0;
}

void tst_ChatPluginPrivate::askingSendsTheRequestOnlyOnYes()
{
    QFETCH(bool, privateBefore);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, sent);
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    tab->setPrivateSession(privateBefore);
    PrivBoxAnswerer answerer({ QMessageBox::StandardButton(answer) });
    m_plugin->askPrivateSession(tab);
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().title, QStringLiteral("Private Session"));
    QCOMPARE(answerer.boxes.first().text, question);
    QCOMPARE(answerer.boxes.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answerer.boxes.first().defaultButton, QMessageBox::No);

    const QList<VTestMessage> requests = sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGREQUEST);
    QCOMPARE(requests.size(), sent);
    if (sent) {
        QCOMPARE(requests.first().args.size(), 1);
        QCOMPARE(requests.first().args.first().field, quint16(ts::DF_TOUSERID));
        QCOMPARE(requests.first().args.first().value.toUInt(), PrivBobId);
    }
    // The state waits for the partner's answer.
    QCOMPARE(tab->isPrivateSession(), privateBefore);
}

void tst_ChatPluginPrivate::requestIsAskedAndAnswered_data()
{
    QTest::addColumn<bool>("tabOpen");
    QTest::addColumn<bool>("privateBefore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("privateAfter");
    const QString start = QStringLiteral("%1 would like to have a private chat with you, without "
                                         "saving the chat log.<br><br>Would you like to accept?");
    const QString cancel = QStringLiteral(
        "%1 would like to cancel the private chat with you.<br><br>Would you like to accept?");
    QTest::newRow("start without a tab, yes")
        << false << false << int(QMessageBox::Yes) << start << true;
    QTest::newRow("start, yes") << true << false << int(QMessageBox::Yes) << start << true;
    QTest::newRow("start, no") << true << false << int(QMessageBox::No) << start << false;
    QTest::newRow("cancel, yes") << true << true << int(QMessageBox::Yes) << cancel << false;
    QTest::newRow("cancel, no") << true << true << int(QMessageBox::No) << cancel << true;
}

void tst_ChatPluginPrivate::requestIsAskedAndAnswered()
{
    QFETCH(bool, tabOpen);
    QFETCH(bool, privateBefore);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, privateAfter);
    const VContact eve = m_eve;
    if (tabOpen) {
        VChatTab *tab = m_plugin->openChatTab(eve, true);
        QVERIFY(tab);
        tab->setPrivateSession(privateBefore);
        // Another chat is the current one: the request brings Eve's to the front.
        QVERIFY(openBobTab());
        tab->chat()->setCurrentChatTab(m_plugin->chatTab(m_bob));
    }
    PrivBoxAnswerer answerer({ QMessageBox::StandardButton(answer) });
    QCOMPARE(pushAndWait(privPush(VTestChatRouter::PushNoLogRequest, 100031)), 0u);
    QTRY_COMPARE(answerer.boxes.size(), 1);
    VChatTab *tab = m_plugin->chatTab(eve);
    QVERIFY(tab);
    QVERIFY(tab->chat());
    QVERIFY(tab->chat()->isVisible());
    QVERIFY(tab->chat()->isCurrentChatTab(tab));
    QCOMPARE(answerer.boxes.first().title, QStringLiteral("Private Session"));
    QCOMPARE(answerer.boxes.first().text,
        question.arg(QStringLiteral("&lt;i&gt;Eve&lt;/i&gt; &amp; Co")));
    QCOMPARE(answerer.boxes.first().parent, tab);

    QTRY_COMPARE(tab->isPrivateSession(), privateAfter);
    const QList<VTestMessage> answers = sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGRESPONSE);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().args.size(), 2);
    QCOMPARE(answers.first().args.at(0).field, quint16(ts::DF_TOUSERID));
    QCOMPARE(answers.first().args.at(0).value.toUInt(), 100031u);
    QCOMPARE(answers.first().args.at(1).field, quint16(ts::DF_NOLOG));
    QCOMPARE(answers.first().args.at(1).value.toUInt(), privateAfter ? 1u : 0u);
}

void tst_ChatPluginPrivate::requestOfAStrangerIsAnsweredAndDropped()
{
    PrivBoxAnswerer answerer({ QMessageBox::Yes });
    QCOMPARE(pushAndWait(privPush(VTestChatRouter::PushNoLogRequest, PrivStrangerId)), 0u);
    QCOMPARE(pushAndWait(VTestMessage(ts::APPL_CHAT, VTestChatRouter::PushNoLogRequest)), 0u);
    QVERIFY(sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGRESPONSE).isEmpty());
    QVERIFY(answerer.boxes.isEmpty());
    QVERIFY(!VContact::fromVorlynId(QString::number(PrivStrangerId)).isValid());
    QVERIFY(!m_plugin->firstChat());
}

void tst_ChatPluginPrivate::answerTellsTheOutcome_data()
{
    QTest::addColumn<bool>("privateBefore");
    QTest::addColumn<bool>("noLog");
    QTest::addColumn<QString>("note");
    QTest::newRow("cancel refused") << true << true << "Your private session was not canceled.";
    QTest::newRow("cancel accepted") << true << false << "Your private session has been canceled.";
    QTest::newRow("start accepted") << false << true << "Your private session has been created.";
    QTest::newRow("start refused") << false << false << "Your private session was not established.";
}

void tst_ChatPluginPrivate::answerTellsTheOutcome()
{
    QFETCH(bool, privateBefore);
    QFETCH(bool, noLog);
    QFETCH(QString, note);
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    tab->setPrivateSession(privateBefore);
    QSignalSpy logHistory(tab, &VChatTab::logHistory);
    PrivBoxAnswerer answerer({ QMessageBox::Yes });
    m_plugin->askPrivateSession(tab);
    QCOMPARE(sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGREQUEST).size(), 1);

    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, noLog)), 0u);
    QTRY_COMPARE(answerer.boxes.size(), 2);
    QCOMPARE(answerer.boxes.at(1).title, QStringLiteral("Private Session"));
    QCOMPARE(answerer.boxes.at(1).text, note);
    QCOMPARE(answerer.boxes.at(1).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(tab->isPrivateSession(), noLog);
    // The window's private-session action follows the tab.
    QCOMPARE(logHistory.size(), 1);
    QCOMPARE(logHistory.first().first().toBool(), noLog);
}

void tst_ChatPluginPrivate::unaskedPrivacyIsRefusedButEndingAlwaysCounts()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    PrivBoxAnswerer answerer({ QMessageBox::Yes });
    // Nobody asked Bob: his "yes" cannot switch the user's history off.
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, true)), 0u);
    QVERIFY(!tab->isPrivateSession());
    QVERIFY(answerer.boxes.isEmpty());

    // One answer to one request: a second "yes" is not taken either.
    m_plugin->askPrivateSession(tab);
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, true)), 0u);
    QTRY_COMPARE(answerer.boxes.size(), 2);
    QVERIFY(tab->isPrivateSession());
    tab->setPrivateSession(false);
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, true)), 0u);
    QVERIFY(!tab->isPrivateSession());
    QCOMPARE(answerer.boxes.size(), 2);

    // Bob closes his private tab: the session ends here as well, unasked.
    tab->setPrivateSession(true);
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, false)), 0u);
    QTRY_COMPARE(answerer.boxes.size(), 3);
    QCOMPARE(answerer.boxes.at(2).text, QStringLiteral("Your private session has been canceled."));
    QVERIFY(!tab->isPrivateSession());
}

void tst_ChatPluginPrivate::answerWithoutATabIsDropped()
{
    PrivBoxAnswerer answerer;
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, false)), 0u);
    QCOMPARE(pushAndWait(privAnswerPush(PrivStrangerId, true)), 0u);
    QCOMPARE(pushAndWait(VTestMessage(ts::APPL_CHAT, VTestChatRouter::PushNoLogResponse)), 0u);
    QVERIFY(answerer.boxes.isEmpty());
    QVERIFY(!m_plugin->firstChat());
}

void tst_ChatPluginPrivate::requestWhileOfflineIsLostQuietly()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.count() > 0 || loggedOut.wait(10000));
    PrivBoxAnswerer answerer({ QMessageBox::Yes });
    m_plugin->askPrivateSession(tab);
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(!tab->isPrivateSession());

    QVERIFY(loginOnlineAndWait(*m_service, PrivOwnId, QByteArrayLiteral("secret")));
    QVERIFY(sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGREQUEST).isEmpty());
    // No request reached Bob, so no answer of his is awaited.
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, true)), 0u);
    QVERIFY(!tab->isPrivateSession());
    QCOMPARE(answerer.boxes.size(), 1);
}

void tst_ChatPluginPrivate::closingAPrivateTabEndsThePartnersSession()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    tab->setPrivateSession(true);
    m_plugin->endPrivateSession(tab);
    const QList<VTestMessage> answers = sentPrivateMessages(ts::CMD_CL_CH_SENDNOLOGRESPONSE);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().args.at(0).value.toUInt(), PrivBobId);
    QCOMPARE(answers.first().args.at(1).field, quint16(ts::DF_NOLOG));
    QCOMPARE(answers.first().args.at(1).value.toUInt(), 0u);
}

void tst_ChatPluginPrivate::privateTabKeepsMessagesOutOfTheHistory()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    auto pushMessage = [this](const QByteArray &html) {
        VTestMessage push = privPush(VTestChatRouter::PushMessage, PrivBobId);
        push.add(ts::DT_TEXT, ts::DF_MESSAGE, html);
        return pushAndWait(push);
    };
    QCOMPARE(pushMessage("vorher"), 0u);
    QCOMPARE(
        VLogger::lastMessages(m_bob, 1).value(0).message.contains(QStringLiteral("vorher")), true);
    PrivBoxAnswerer answerer({ QMessageBox::Yes });
    m_plugin->askPrivateSession(tab);
    QCOMPARE(pushAndWait(privAnswerPush(PrivBobId, true)), 0u);
    QVERIFY(tab->isPrivateSession());

    QCOMPARE(pushMessage("vertraulich"), 0u);
    QVERIFY(privOutput(tab).contains(QStringLiteral("vertraulich")));
    const QList<MessageStruct> history = VLogger::lastMessages(m_bob, 5);
    for (const MessageStruct &line : history)
        QVERIFY2(!line.message.contains(QStringLiteral("vertraulich")), qPrintable(line.message));
    QVERIFY(history.last().message.contains(QStringLiteral("vorher")));
}

void tst_ChatPluginPrivate::newTabShowsTheNotesOfItsContactsTags_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("block") << QStringList { "block" } << QStringList { PrivBlockedNote };
    QTest::newRow("stealth") << QStringList { "stealth" } << QStringList { PrivStealthNote };
    QTest::newRow("both") << QStringList { "block", "stealth" }
                          << QStringList { PrivBlockedNote, PrivStealthNote };
}

void tst_ChatPluginPrivate::newTabShowsTheNotesOfItsContactsTags()
{
    QFETCH(QStringList, tags);
    QFETCH(QStringList, notes);
    for (const QString &tag : std::as_const(tags))
        QVERIFY(VBaseUserModel::addTag(m_bob, tag, Vo::InvisibleTag | Vo::SystemTag));
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    const QString output = privOutput(tab);
    QCOMPARE(output.count(PrivBlockedNote), int(notes.contains(PrivBlockedNote)));
    QCOMPARE(output.count(PrivStealthNote), int(notes.contains(PrivStealthNote)));
    // The blocked note is the red one.
    QCOMPARE(tab->outputView()->toHtml().contains(QStringLiteral("#8d2514")),
        notes.contains(PrivBlockedNote));
}

void tst_ChatPluginPrivate::tagChangesShowEachNoteOnce()
{
    VChatTab *tab = openBobTab();
    QVERIFY(tab);
    QVERIFY(privOutput(tab).count(PrivStealthNote) == 0);
    QVERIFY(
        VBaseUserModel::addTag(m_bob, QStringLiteral("stealth"), Vo::InvisibleTag | Vo::SystemTag));
    QCOMPARE(privOutput(tab).count(PrivStealthNote), 1);
    QCOMPARE(privOutput(tab).count(PrivBlockedNote), 0);
    // Other tag changes repeat nothing.
    QVERIFY(VBaseUserModel::addTag(m_bob, QStringLiteral("Freunde"), Vo::TagOptions()));
    QVERIFY(
        VBaseUserModel::addTag(m_bob, QStringLiteral("block"), Vo::InvisibleTag | Vo::SystemTag));
    QCOMPARE(privOutput(tab).count(PrivStealthNote), 1);
    QCOMPARE(privOutput(tab).count(PrivBlockedNote), 1);
    // A tag taken away and set again is told again.
    QVERIFY(VBaseUserModel::removeTag(m_bob, QStringLiteral("stealth")));
    QCOMPARE(privOutput(tab).count(PrivStealthNote), 1);
    QVERIFY(
        VBaseUserModel::addTag(m_bob, QStringLiteral("stealth"), Vo::InvisibleTag | Vo::SystemTag));
    QCOMPARE(privOutput(tab).count(PrivStealthNote), 2);
    QCOMPARE(privOutput(tab).count(PrivBlockedNote), 1);
    VBaseUserModel::removeTag(m_bob, QStringLiteral("Freunde"));
}

QTEST_MAIN(tst_ChatPluginPrivate)
#include "tst_chatpluginprivate.moc"
