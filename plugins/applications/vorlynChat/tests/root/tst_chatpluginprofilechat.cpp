// Chats with people who are not the user's contacts, through the local test service and the real
// server connection: profile chats between the user and a second account, met through their
// extended profiles, and chats with the visitors of the user's web widgets, which reach the
// plug-in through the connection's real widget registry.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "debuglinecapture.h"
#include "modaltestutil.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vextendedprofileinformation.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlogger.h"
#include "vtestprofilechat.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtextbrowser.h"
#include "vtoolbar.h"
#include "vwidgetinfo.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 OwnId = 100001;
constexpr quint32 BertId = 100002;
constexpr quint32 SingleType = VChatProtocolMessage::FlirtProfile;
constexpr quint32 CommunityType = VChatProtocolMessage::ChatCommunityProfile;
// The nickname's key in a profile.
constexpr quint32 NicknameKey = 100;

QByteArray profileChatPng()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString profileChatOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

bool profileChatReadOnly(const VChatTab *tab)
{
    return tab && tab->inputWidget() && tab->inputWidget()->isReadOnly();
}

} // namespace

class tst_ChatPluginProfileChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void invitingAProfileOpensAWaitingTab_data();
    void invitingAProfileOpensAWaitingTab();
    void failedInvitationShowsAnError_data();
    void failedInvitationShowsAnError();
    void sessionEventsChangeTheTab_data();
    void sessionEventsChangeTheTab();
    void partnersMessagesAreShownAsTextAndNeverLogged();
    void invitationFromAProfileIsAccepted_data();
    void invitationFromAProfileIsAccepted();
    void pushesOfUnknownSessionsChangeNothing_data();
    void pushesOfUnknownSessionsChangeNothing();
    void loginResumesOnlySessionsUnderWay();
    void visitorMessagesOpenOneChatPerVisit();
    void answerToAVisitorUsesItsVisitsRecord();
    void failedAnswersToAVisitorAreOnlyReleased();
    void endOfAVisitLocksItsTab();
    void debugLinesCarryNoTextsOrNames();

private:
    bool login(quint32 userId);
    bool logout();
    // Sends the push to the user and waits for the answer; its error code, or 0xFFFFFFFF.
    quint32 pushAndWait(const VTestMessage &push);
    quint32 pushAndWait(const std::optional<VTestProfileChat::Push> &push);
    // A contact standing for Bert's profile of the type, as the profile pages store one.
    VContact profileContact(quint32 type);
    // Opens a chat with Bert's profile of the type; returns the session's key once its tab is
    // there.
    QByteArray inviteBert(quint32 type);
    // A visitor of the widget says something; returns the visitor's tab.
    VChatTab *visitorSays(
        const QByteArray &widget, const QByteArray &session, const QByteArray &text);
    void startVisit(const QByteArray &widget, const QByteArray &session, const QByteArray &name);
    // Keeps the texts of the next modal dialog in m_dialogTexts and closes it.
    void catchDialog();

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<ChatPlugin> m_plugin;
    QHash<quint32, qint64> m_ownProfiles;
    QHash<quint32, qint64> m_bertProfiles;
    QStringList m_dialogTexts;
};

void tst_ChatPluginProfileChat::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(VBaseUserModel::initialize(QString::number(OwnId)));
    VLogger::initialize(QString::number(OwnId));

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    m_service->addAccounts({ OwnId, BertId }, QByteArrayLiteral("secret"));
    // Both accounts have a profile of each type; Bert's single profile has a picture.
    for (quint32 type : { SingleType, CommunityType }) {
        VTestExtendedProfiles::Profile profile;
        profile.type = type;
        profile.owner = OwnId;
        profile.texts.insert(NicknameKey, QStringLiteral("Anna-%1").arg(type));
        m_ownProfiles.insert(type, m_service->extendedProfiles().addProfile(profile));
        profile.owner = BertId;
        profile.texts.insert(NicknameKey, QStringLiteral("Bert-%1").arg(type));
        if (type == SingleType)
            profile.picture = profileChatPng();
        m_bertProfiles.insert(type, m_service->extendedProfiles().addProfile(profile));
    }
    useShortIntervals(*m_service);
    QVERIFY(login(OwnId));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

void tst_ChatPluginProfileChat::cleanupTestCase()
{
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginProfileChat::init()
{
    m_service->clearReceived();
    m_service->clearReplies();
    m_service->extendedProfiles().clearRequests();
    m_service->profileChat().clear();
    m_service->profileChat().setEnabled(true);
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginProfileChat::cleanup()
{
    if (m_plugin) {
        m_plugin->unload();
        m_plugin.reset();
    }
    m_service->profileChat().setEnabled(false);
}

bool tst_ChatPluginProfileChat::login(quint32 userId)
{
    return loginOnlineAndWait(*m_service, userId, QByteArrayLiteral("secret"));
}

bool tst_ChatPluginProfileChat::logout()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    return comm.logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

quint32 tst_ChatPluginProfileChat::pushAndWait(const VTestMessage &push)
{
    const quint32 id = m_service->sendPushTo(OwnId, push);
    if (id == 0 || !QTest::qWaitFor([&] { return m_service->answerTo(id).has_value(); }, 10000))
        return 0xFFFFFFFF;
    return m_service->answerTo(id)->errorCode;
}

quint32 tst_ChatPluginProfileChat::pushAndWait(const std::optional<VTestProfileChat::Push> &push)
{
    if (!push || push->recipient != OwnId)
        return 0xFFFFFFFF;
    return pushAndWait(push->message);
}

VContact tst_ChatPluginProfileChat::profileContact(quint32 type)
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    const QString id
        = QString::number(type) + QLatin1Char('#') + QString::number(m_bertProfiles.value(type));
    contact.addCommunicationChannel(
        Vo::VorlynExtendedProfile, id, VBaseUserModel::currentUserVorlynId());
    return contact;
}

QByteArray tst_ChatPluginProfileChat::inviteBert(quint32 type)
{
    const VContact bert = profileContact(type);
    const QString id
        = QString::number(type) + QLatin1Char('#') + QString::number(m_bertProfiles.value(type));
    Q_EMIT VComponentLauncher::instance()->openChat(
        bert.communicationChannel(Vo::VorlynExtendedProfile, id));
    const int before = m_service->profileChat().sessions().size();
    QByteArray key;
    const bool opened = QTest::qWaitFor(
        [&] {
            const auto sessions = m_service->profileChat().sessions();
            if (sessions.size() <= before)
                return false;
            key = sessions.last().key;
            return m_plugin->profileChatTab(QString::fromUtf8(key)) != nullptr;
        },
        10000);
    return opened ? key : QByteArray();
}

void tst_ChatPluginProfileChat::catchDialog()
{
    m_dialogTexts.clear();
    whenModalShows<QDialog>([this](QDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            m_dialogTexts.append(label->text());
        box->reject();
    });
}

void tst_ChatPluginProfileChat::startVisit(
    const QByteArray &widget, const QByteArray &session, const QByteArray &name)
{
    VTestProfileChat &visits = m_service->profileChat();
    QCOMPARE(pushAndWait(
                 visits.widgetInitialized(OwnId, widget, session, "Shop & Co", "Titel", 9).message),
        0u);
    QCOMPARE(pushAndWait(
                 visits.visitorLoggedIn(OwnId, widget, session, name, "eve@example.org").message),
        0u);
}

VChatTab *tst_ChatPluginProfileChat::visitorSays(
    const QByteArray &widget, const QByteArray &session, const QByteArray &text)
{
    if (pushAndWait(m_service->profileChat().visitorSays(OwnId, widget, session, text).message)
        != 0)
        return nullptr;
    VChat *window = m_plugin->firstChat();
    if (!window)
        return nullptr;
    for (int i = 0; i < window->chatTabCount(); ++i) {
        VChatTab *tab = window->chatTab(i);
        VWidgetInfo info;
        if (tab && m_plugin->widgetInfoOf(tab->contact(), &info) && info.id() == widget
            && info.currentSession() == session)
            return tab;
    }
    return nullptr;
}

void tst_ChatPluginProfileChat::invitingAProfileOpensAWaitingTab_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("single profile") << SingleType << 3;
    QTest::newRow("chat community profile") << CommunityType << 2;
}

void tst_ChatPluginProfileChat::invitingAProfileOpensAWaitingTab()
{
    QFETCH(quint32, type);
    QFETCH(int, kind);
    const QByteArray key = inviteBert(type);
    QVERIFY(!key.isEmpty());
    VChatTab *tab = m_plugin->profileChatTab(QString::fromUtf8(key));
    QVERIFY(tab);

    // The invitation named Bert's profile; Bert heard of it from the user's own profile.
    const QList<VTestMessage> sent
        = m_service->received(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_INVITATION);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().find(ts::DF_PROFILETYPE)->value.toUInt(), type);
    QCOMPARE(
        sent.first().find(ts::DF_PARTNERPROFILEID)->value.toLongLong(), m_bertProfiles.value(type));
    const QList<VTestProfileChat::Push> toBert = m_service->profileChat().pushesTo(BertId);
    QCOMPARE(toBert.size(), 1);
    QCOMPARE(toBert.first().message.valueAt(2).toByteArray(),
        QByteArray::number(m_ownProfiles.value(type)));

    QCOMPARE(tab->chatKind(), kind);
    QVERIFY(profileChatReadOnly(tab));
    QCOMPARE(tab->applicationServerId(), m_service->chatServers().profileChatServerId());
    QCOMPARE(tab->profileChatId(), QString::fromUtf8(key));
    QCOMPARE(tab->profileType(), int(type));
    QCOMPARE(tab->profileId(), m_bertProfiles.value(type));
    // Found by its session only, not as the contact's one-to-one chat.
    QVERIFY(!m_plugin->chatTab(tab->contact()));
    QVERIFY(tab->chat() && tab->chat()->isVisible());

    // The user's own nickname of that profile type was asked for.
    VExtendedProfileInformation *own = VExtendedProfileInformation::instance();
    const QString expected = QStringLiteral("Anna-%1").arg(type);
    QTRY_COMPARE(type == SingleType ? own->singleNickname() : own->twirlNickname(), expected);

    // A second chat with the same profile is a session of its own.
    const QByteArray second = inviteBert(type);
    QVERIFY(!second.isEmpty() && second != key);
    QVERIFY(m_plugin->profileChatTab(QString::fromUtf8(second)) != tab);
}

void tst_ChatPluginProfileChat::failedInvitationShowsAnError_data()
{
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<bool>("serverRefuses");
    QTest::addColumn<int>("invitations");
    const QString bertSingle = QString::number(SingleType) + QStringLiteral("#%1");
    QTest::newRow("refused by the server") << bertSingle << true << 1;
    QTest::newRow("profile unknown") << QStringLiteral("4#42") << false << 1;
    QTest::newRow("channel without profile id") << QStringLiteral("4-42") << false << 0;
    QTest::newRow("profile id no number") << QStringLiteral("4#x") << false << 0;
}

void tst_ChatPluginProfileChat::failedInvitationShowsAnError()
{
    QFETCH(QString, channelId);
    QFETCH(bool, serverRefuses);
    QFETCH(int, invitations);
    if (channelId.contains(QLatin1String("%1")))
        channelId = channelId.arg(m_bertProfiles.value(SingleType));
    if (serverRefuses)
        m_service->failNext(
            ts::APPL_PROFILECHAT, ts::CMD_CL_PC_INVITATION, ts::REQERR_COMMANDFAILED);
    const VContact bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    bert.addCommunicationChannel(
        Vo::VorlynExtendedProfile, channelId, VBaseUserModel::currentUserVorlynId());

    catchDialog();
    Q_EMIT VComponentLauncher::instance()->openChat(
        bert.communicationChannel(Vo::VorlynExtendedProfile, channelId));
    QTRY_VERIFY(!m_dialogTexts.isEmpty());
    const QString shown = m_dialogTexts.join(QLatin1Char('|'));
    QVERIFY2(shown.contains(QStringLiteral("An Error occurred.<br>Please try it later again.")),
        qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Error")), qPrintable(shown));
    QCOMPARE(m_service->receivedCount(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_INVITATION), invitations);
    QVERIFY(!m_plugin->firstChat());
    QVERIFY(m_service->profileChat().sessions().isEmpty());
}

void tst_ChatPluginProfileChat::sessionEventsChangeTheTab_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("accepted") << "accept" << QString() << false;
    QTest::newRow("rejected") << "reject"
                              << "Der User hat ihre Einladung abgewiesen." << true;
    QTest::newRow("closed") << "close"
                            << "The other user has closed the chat." << true;
    QTest::newRow("closed after accepted") << "accept close"
                                           << "The other user has closed the chat." << true;
    QTest::newRow("partner offline") << "offline"
                                     << "The other user is offline." << true;
}

void tst_ChatPluginProfileChat::sessionEventsChangeTheTab()
{
    QFETCH(QString, event);
    QFETCH(QString, note);
    QFETCH(bool, readOnly);
    const QByteArray key = inviteBert(SingleType);
    VChatTab *tab = m_plugin->profileChatTab(QString::fromUtf8(key));
    QVERIFY(tab);
    VTestProfileChat &bert = m_service->profileChat();
    for (const QString &step : event.split(QLatin1Char(' '))) {
        std::optional<VTestProfileChat::Push> push;
        if (step == QLatin1String("accept"))
            push = bert.accept(key);
        else if (step == QLatin1String("reject"))
            push = bert.reject(key);
        else if (step == QLatin1String("close"))
            push = bert.close(key, BertId);
        else
            push = bert.goOffline(key, BertId);
        QCOMPARE(pushAndWait(push), 0u);
    }
    QCOMPARE(profileChatReadOnly(tab), readOnly);
    if (!note.isEmpty())
        QCOMPARE(profileChatOutput(tab).count(note), 1);
    else
        QVERIFY(profileChatOutput(tab).trimmed().isEmpty());
    // The tab stays, found by its session.
    QCOMPARE(m_plugin->profileChatTab(QString::fromUtf8(key)), tab);
}

void tst_ChatPluginProfileChat::partnersMessagesAreShownAsTextAndNeverLogged()
{
    const QByteArray key = inviteBert(SingleType);
    VChatTab *tab = m_plugin->profileChatTab(QString::fromUtf8(key));
    QVERIFY(tab);
    QCOMPARE(pushAndWait(m_service->profileChat().accept(key)), 0u);
    // The user looks at another window: the chat's window flashes, the contact is marked.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(!tab->chat()->isActiveWindow());
    const VContact bert = tab->contact();
    bert.setNewChatMessage(false);

    const QByteArray html = "<span style=\"font-size:16px;\">Guten Abend</span> "
                            "<a href=\"sip:evil@example.org\">Anruf</a>";
    QCOMPARE(pushAndWait(m_service->profileChat().say(key, BertId, html)), 0u);
    QTRY_VERIFY(profileChatOutput(tab).contains(QStringLiteral("Guten Abend")));
    QVERIFY(profileChatOutput(tab).contains(QStringLiteral("Anruf")));
    const QString shown = tab->outputView()->toHtml();
    QVERIFY2(!shown.contains(QStringLiteral("sip:evil")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("16px")));
    QVERIFY(!bert.newChatMessage().isNull());
    // History is on, but a profile chat never reaches it.
    QVERIFY(VLogger::lastMessages(bert, 5).isEmpty());
}

void tst_ChatPluginProfileChat::invitationFromAProfileIsAccepted_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("single profile with picture") << SingleType << 3 << profileChatPng();
    QTest::newRow("single profile, picture no image")
        << SingleType << 3 << QByteArray("no image at all");
    QTest::newRow("chat community profile") << CommunityType << 2 << QByteArray();
}

void tst_ChatPluginProfileChat::invitationFromAProfileIsAccepted()
{
    QFETCH(quint32, type);
    QFETCH(int, kind);
    QFETCH(QByteArray, picture);
    auto bertsProfile = m_service->extendedProfiles().profile(m_bertProfiles.value(type));
    QVERIFY(bertsProfile);
    const QByteArray pictureBefore = bertsProfile->picture;
    bertsProfile->picture = picture;
    QVERIFY(m_service->extendedProfiles().updateProfile(*bertsProfile));

    const auto invitation = m_service->profileChat().invite(BertId, m_ownProfiles.value(type));
    QVERIFY(invitation);
    const QByteArray key = invitation->message.valueAt(0).toByteArray();
    QCOMPARE(pushAndWait(invitation), 0u);

    VChatTab *tab = m_plugin->profileChatTab(QString::fromUtf8(key));
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), kind);
    QVERIFY(!profileChatReadOnly(tab));
    QCOMPARE(tab->applicationServerId(), m_service->chatServers().profileChatServerId());
    QCOMPARE(tab->profileType(), int(type));
    QCOMPARE(tab->profileId(), m_bertProfiles.value(type));
    const VContact bert = tab->contact();
    QVERIFY(bert.isValid());
    QVERIFY(bert.value(Vo::InternalDeleteAfterLogoutRole).toBool());
    QVERIFY(!m_plugin->chatTab(bert));
    QVERIFY(tab->chat() && tab->chat()->isVisible());

    // The invitation is accepted at once: Bert hears of it.
    QTRY_VERIFY(m_service->profileChat().session(key)->accepted);
    const QList<VTestMessage> accepts
        = m_service->received(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_JOIN);
    QCOMPARE(accepts.size(), 1);
    QCOMPARE(accepts.first().applicationServerId, m_service->chatServers().profileChatServerId());

    // Bert's profile data fill the contact: the nickname always, the picture when it loads.
    QTRY_COMPARE(bert.nickname(), QStringLiteral("Bert-%1").arg(type));
    QCOMPARE(
        m_service->extendedProfiles().profileDataRequestCount(m_bertProfiles.value(type), 1), 1);
    const bool loads = !QImage::fromData(picture).isNull();
    const QImage shown = bert.value(Vo::PictureRole).value<QImage>();
    QCOMPARE(shown.size(), loads ? QSize(3, 2) : QSize(0, 0));
    bertsProfile->picture = pictureBefore;
    QVERIFY(m_service->extendedProfiles().updateProfile(*bertsProfile));
    // And the user's own profile of the type was asked for.
    VExtendedProfileInformation *own = VExtendedProfileInformation::instance();
    QTRY_COMPARE(type == SingleType ? own->singleNickname() : own->twirlNickname(),
        QStringLiteral("Anna-%1").arg(type));

    // Bert writes; the tab shows it.
    QCOMPARE(pushAndWait(m_service->profileChat().say(key, BertId, "Na du")), 0u);
    QVERIFY(profileChatOutput(tab).contains(QStringLiteral("Na du")));
}

void tst_ChatPluginProfileChat::pushesOfUnknownSessionsChangeNothing_data()
{
    QTest::addColumn<quint16>("command");
    for (quint16 command : { 0x8011, 0x8012, 0x8013, 0x8014, 0x8015 })
        QTest::addRow("%x", command) << command;
}

void tst_ChatPluginProfileChat::pushesOfUnknownSessionsChangeNothing()
{
    QFETCH(quint16, command);
    const QByteArray key = inviteBert(SingleType);
    VChatTab *tab = m_plugin->profileChatTab(QString::fromUtf8(key));
    QVERIFY(tab);
    const QString before = profileChatOutput(tab);
    VTestMessage push(ts::APPL_PROFILECHAT, command);
    push.add(ts::DT_TEXT, ts::DF_PROFILECHATSESSION, QByteArray("no-such-session"));
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Hallo"));
    QCOMPARE(pushAndWait(push), 0u);
    QCOMPARE(profileChatOutput(tab), before);
    QVERIFY(profileChatReadOnly(tab));
    QCOMPARE(m_plugin->firstChat()->chatTabCount(), 1);
}

void tst_ChatPluginProfileChat::loginResumesOnlySessionsUnderWay()
{
    VTestProfileChat &bert = m_service->profileChat();
    const QByteArray accepted = inviteBert(SingleType);
    QCOMPARE(pushAndWait(bert.accept(accepted)), 0u);
    const QByteArray waiting = inviteBert(CommunityType);
    const QByteArray rejected = inviteBert(SingleType);
    QCOMPARE(pushAndWait(bert.reject(rejected)), 0u);
    const QByteArray closed = inviteBert(SingleType);
    QCOMPARE(pushAndWait(bert.accept(closed)), 0u);
    QCOMPARE(pushAndWait(bert.close(closed, BertId)), 0u);
    const auto invitation = bert.invite(BertId, m_ownProfiles.value(SingleType));
    QVERIFY(invitation);
    const QByteArray invited = invitation->message.valueAt(0).toByteArray();
    QCOMPARE(pushAndWait(invitation), 0u);
    QTRY_VERIFY(bert.session(invited)->accepted);

    QVERIFY(logout());
    QVERIFY(login(OwnId));
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_RESUME), 2);
    // Nothing more comes.
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_RESUME), 2);
    QCOMPARE(bert.session(accepted)->resumes, 1);
    QCOMPARE(bert.session(invited)->resumes, 1);
    for (const QByteArray &key : { waiting, rejected, closed })
        QCOMPARE(bert.session(key)->resumes, 0);
}

void tst_ChatPluginProfileChat::visitorMessagesOpenOneChatPerVisit()
{
    startVisit("shop-1", "s1", "Eve & <Co>");
    VChatTab *tab = visitorSays("shop-1", "s1", "Hallo <b>Welt</b> & mehr");
    QVERIFY(tab);
    const VContact visitor = tab->contact();
    QCOMPARE(tab->chatKind(), 5);
    // Names and addresses are plain text in the store; the visitor's text is shown as text.
    QCOMPARE(visitor.nickname(), QStringLiteral("Eve & <Co>"));
    QCOMPARE(visitor.privateHomepage(), QStringLiteral("eve@example.org"));
    QCOMPARE(visitor.privateCity(), QStringLiteral("Shop & Co"));
    QVERIFY(visitor.value(Vo::InternalDeleteAfterLogoutRole).toBool());
    QVERIFY2(profileChatOutput(tab).contains(QStringLiteral("Hallo <b>Welt</b> & mehr")),
        qPrintable(profileChatOutput(tab)));
    QVERIFY(tab->chat());
    QCOMPARE(tab->chat()->chatTabCount(), 1);

    // The same visit again: the same contact and tab.
    QCOMPARE(visitorSays("shop-1", "s1", "noch was"), tab);
    QCOMPARE(tab->contact(), visitor);
    QVERIFY(profileChatOutput(tab).contains(QStringLiteral("noch was")));

    // A second visit of the same widget is another visitor.
    startVisit("shop-1", "s2", "Eve & <Co>");
    VChatTab *second = visitorSays("shop-1", "s2", "wieder da");
    QVERIFY(second);
    QVERIFY(second != tab);
    QVERIFY(second->contact() != visitor);
    QCOMPARE(m_plugin->firstChat()->chatTabCount(), 2);
    QVERIFY(!profileChatOutput(tab).contains(QStringLiteral("wieder da")));

    // History is on, but widget chats never reach it.
    QVERIFY(VLogger::lastMessages(visitor, 5).isEmpty());
    QVERIFY(VLogger::lastMessages(second->contact(), 5).isEmpty());
}

void tst_ChatPluginProfileChat::answerToAVisitorUsesItsVisitsRecord()
{
    startVisit("shop-2", "s1", "Eve");
    VChatTab *tab = visitorSays("shop-2", "s1", "Gibt es das in blau?");
    QVERIFY(tab);
    // Another visit of the widget becomes the registry's current one meanwhile.
    startVisit("shop-2", "s2", "Max");
    VWidgetInfo info;
    QVERIFY(m_plugin->widgetInfoOf(tab->contact(), &info));
    QCOMPARE(info.id(), QStringLiteral("shop-2"));
    QCOMPARE(info.currentSession(), QStringLiteral("s1"));
    QCOMPARE(info.currentServerId(), quint16(9));
    QVERIFY(!m_plugin->widgetInfoOf(VContact::currentUser(), nullptr));

    // The user answers in the visitor's tab: the answer goes to Eve's visit, as plain text.
    Q_EMIT tab->sendHtml(
        QStringLiteral("Ja, gibt es"), QStringLiteral("<b>Ja</b>, gibt es &amp; mehr"), false);
    QTRY_COMPARE(m_service->profileChat().widgetAnswers().size(), 1);
    const VTestProfileChat::WidgetAnswer answer = m_service->profileChat().widgetAnswers().first();
    QCOMPARE(answer.userId, OwnId);
    QCOMPARE(answer.widgetId, QByteArray("shop-2"));
    QCOMPARE(answer.session, QByteArray("s1"));
    QCOMPARE(answer.serverId, quint16(9));
    QCOMPARE(answer.text, QByteArray("Ja, gibt es & mehr"));
    QCOMPARE(answer.errorCode, 0u);
    QVERIFY(VLogger::lastMessages(tab->contact(), 5).isEmpty());
    QVERIFY(!profileChatOutput(tab).contains(QStringLiteral("could not be transmitted")));
}

void tst_ChatPluginProfileChat::failedAnswersToAVisitorAreOnlyReleased()
{
    startVisit("shop-5", "s1", "Eve");
    VChatTab *tab = visitorSays("shop-5", "s1", "Hallo?");
    QVERIFY(tab);
    const QString before = profileChatOutput(tab);
    // The visit ends on the server before the registry hears of it: the answer fails quietly.
    m_service->profileChat().visitorLeft(OwnId, "shop-5", "s1");
    Q_EMIT tab->sendHtml(QStringLiteral("Zu spaet"), QStringLiteral("Zu spaet"), false);
    QTRY_COMPARE(m_service->profileChat().widgetAnswers().size(), 1);
    QVERIFY(m_service->profileChat().widgetAnswers().first().errorCode != 0);
    QTest::qWait(100);
    QCOMPARE(profileChatOutput(tab), before);
    QVERIFY(m_plugin->widgetInfoOf(tab->contact(), nullptr));

    // Offline, the tab says the message could not be transmitted; the connection keeps it and
    // sends it once the user is back.
    QVERIFY(logout());
    Q_EMIT tab->sendHtml(QStringLiteral("Noch da?"), QStringLiteral("Noch da?"), false);
    QCOMPARE(
        profileChatOutput(tab).count(QStringLiteral("The message could not be transmitted.")), 1);
    QVERIFY(login(OwnId));
    QTRY_COMPARE(m_service->profileChat().widgetAnswers().size(), 2);
    QCOMPARE(m_service->profileChat().widgetAnswers().last().text, QByteArray("Noch da?"));
    QCOMPARE(
        profileChatOutput(tab).count(QStringLiteral("The message could not be transmitted.")), 1);
}

void tst_ChatPluginProfileChat::endOfAVisitLocksItsTab()
{
    startVisit("shop-3", "s1", "Eve");
    VChatTab *tab = visitorSays("shop-3", "s1", "Tschuess");
    QVERIFY(tab);
    const VContact visitor = tab->contact();
    QVERIFY(!profileChatReadOnly(tab));
    QCOMPARE(pushAndWait(m_service->profileChat().visitorLeft(OwnId, "shop-3", "s1").message), 0u);
    QVERIFY(profileChatReadOnly(tab));
    QCOMPARE(
        profileChatOutput(tab).count(QStringLiteral("Your chat partner has closed the session.")),
        1);
    QVERIFY(!m_plugin->widgetInfoOf(visitor, nullptr));
    // The tab stays with its conversation.
    QCOMPARE(m_plugin->chatTab(visitor), tab);
    QVERIFY(profileChatOutput(tab).contains(QStringLiteral("Tschuess")));

    // A visit that ends before its visitor wrote opens nothing.
    startVisit("shop-3", "s2", "Max");
    QCOMPARE(pushAndWait(m_service->profileChat().visitorLeft(OwnId, "shop-3", "s2").message), 0u);
    QCOMPARE(m_plugin->firstChat()->chatTabCount(), 1);
}

void tst_ChatPluginProfileChat::debugLinesCarryNoTextsOrNames()
{
    auto capture = std::make_unique<DebugLineCapture>();
    startVisit("shop-4", "s1", "Max");
    VChatTab *visitorTab = visitorSays("shop-4", "s1", "Geheimtext-4711");
    const auto invitation
        = m_service->profileChat().invite(BertId, m_ownProfiles.value(SingleType));
    const quint32 answered = pushAndWait(invitation);
    const QByteArray key = invitation ? invitation->message.valueAt(0).toByteArray() : QByteArray();
    const quint32 said = pushAndWait(m_service->profileChat().say(key, BertId, "Profilgeheimnis"));
    const QStringList captured = capture->lines();
    capture.reset();
    QVERIFY(visitorTab);
    QCOMPARE(answered, 0u);
    QCOMPARE(said, 0u);
    QVERIFY(profileChatOutput(m_plugin->profileChatTab(QString::fromUtf8(key)))
                .contains(QStringLiteral("Profilgeheimnis")));
    for (const QString &line : std::as_const(captured)) {
        for (const QString &secret : { QStringLiteral("Geheimtext"),
                 QStringLiteral("Profilgeheimnis"), QStringLiteral("Bert-4") })
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

QTEST_MAIN(tst_ChatPluginProfileChat)
#include "tst_chatpluginprofilechat.moc"
