// The chat plug-in's root object against the local test service through the real server
// connection: the pushes it registers, incoming messages shown and written to the real history
// file, the messages kept while the user was offline, its answers to the plug-in interface and
// its unloading.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "debuglinecapture.h"
#include "modaltestutil.h"
#include "recordingopener.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchatsettings.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vlogger.h"
#include "vsettings.h"
#include "vsettingswidget.h"
#include "vshakewidget.h"
#include "vstatusbar.h"
#include "vtestchatrouter.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 RootOwnId = 100001;
constexpr quint32 RootBobId = 100002;
constexpr quint32 RootCleoId = 100003;
const QString RootOfflineNote
    = QStringLiteral("This message was sent to you while you were offline.");

VTestMessage rootChatPush(quint32 sender, const QByteArray &html)
{
    VTestMessage push(ts::APPL_CHAT, VTestChatRouter::PushMessage);
    push.add(ts::DT_UINT32, ts::DF_USERID, sender);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, html);
    return push;
}

VTestMessage rootStoredMessage(quint32 sender, const QByteArray &html, const QDateTime &sentUtc)
{
    VTestMessage message = rootChatPush(sender, html);
    message.add(ts::DT_DOUBLE, 107, VTestChatRouter::windowsTime(sentUtc));
    return message;
}

QByteArray rootPng()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A contact of the service as the synchronizer stores one: its VorlynId and its channel in the
// user's own account.
VContact rootServiceContact(const QString &nickname, quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    contact.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(id), VBaseUserModel::currentUserVorlynId());
    return contact;
}

QString rootOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

} // namespace

class tst_ChatPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void registersEveryChatPush_data();
    void registersEveryChatPush();
    void leavesOtherPushesUnanswered();
    void incomingMessageIsShownLoggedAndAnswered();
    void unknownSenderBecomesAContact();
    void attachmentsBecomePrivateFiles();
    void messagesWithoutSenderAreDropped();
    void storedMessagesWaitForTheKnownUsers();
    void loadingWhileOnlineShowsStoredMessagesAtOnce();
    void answersThePluginInterface();
    void typingNoticeShowsInTheCurrentChat();
    void shakeMovesOnlyTheCurrentChat_data();
    void shakeMovesOnlyTheCurrentChat();
    void launcherOpensAChat_data();
    void launcherOpensAChat();
    void noChatOpensWhileOffline();
    void programLinksReachTheirComponents_data();
    void programLinksReachTheirComponents();
    void fileTransferLinksGoToTheDesktopOpener();
    void launcherOpensOneMessageWindowForSeveralContacts();
    void removedContactLosesItsTab();
    void settingsChangeOffersTheMoveIntoTheFirstWindow();
    void unloadClosesEachWindowOnceAndGivesTheLinksBack();
    void debugLinesCarryNoMessageText();
    void messageToAnOfflineUserArrivesAtHisNextLogin();

private:
    bool login(quint32 userId);
    bool logout();
    VChatTab *waitForTab(quint32 vorlynId);
    quint32 pushAndWait(const VTestMessage &push);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<ChatPlugin> m_plugin;
    RecordingOpener m_opener;
    VContact m_bob;
};

void tst_ChatPlugin::initTestCase()
{
    // The push handlers are connected by signature: a misspelt one must fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    // The desktop's opener is a recorder: no link of a test reaches the real desktop.
    QVERIFY(m_opener.install());

    QVERIFY(VBaseUserModel::initialize(QString::number(RootOwnId)));
    VLogger::initialize(QString::number(RootOwnId));
    m_bob = rootServiceContact(QStringLiteral("Bob"), RootBobId);
    QCOMPARE(VContact::fromVorlynId(RootBobId), m_bob);

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    m_service->addAccounts({ RootOwnId, RootBobId }, QByteArrayLiteral("secret"));
    useShortIntervals(*m_service);
    QVERIFY(login(RootOwnId));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

void tst_ChatPlugin::cleanupTestCase()
{
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPlugin::init()
{
    m_service->clearReceived();
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPlugin::cleanup()
{
    if (m_plugin) {
        m_plugin->unload();
        m_plugin.reset();
    }
    QList<VProtocolMessage *> left;
    if (VCommMain::instance().getOfflineMessages(VProtocolDef::APPL_CHAT, left))
        VCommMain::instance().removeOfflineMessages(VProtocolDef::APPL_CHAT, left, true);
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
}

bool tst_ChatPlugin::login(quint32 userId)
{
    return loginOnlineAndWait(*m_service, userId, QByteArrayLiteral("secret"));
}

bool tst_ChatPlugin::logout()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    return comm.logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

VChatTab *tst_ChatPlugin::waitForTab(quint32 vorlynId)
{
    VChatTab *tab = nullptr;
    QTest::qWaitFor(
        [&] {
            const VContact contact = VContact::fromVorlynId(vorlynId);
            tab = contact.isValid() ? m_plugin->chatTab(contact) : nullptr;
            return tab != nullptr;
        },
        10000);
    return tab;
}

// Sends the push and waits for the client's answer; returns the answer's error code, or
// 0xFFFFFFFF when none came.
quint32 tst_ChatPlugin::pushAndWait(const VTestMessage &push)
{
    const quint32 id = m_service->sendPush(push);
    if (id == 0 || !QTest::qWaitFor([&] { return m_service->answerTo(id).has_value(); }, 10000))
        return 0xFFFFFFFF;
    return m_service->answerTo(id)->errorCode;
}

void tst_ChatPlugin::registersEveryChatPush_data()
{
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    const quint16 chat = ts::APPL_CHAT;
    const quint16 profile = VProtocolDef::APPL_PROFILECHAT;
    for (quint16 command : { 0x8001, 0x8003, 0x8004, 0x8005, 0x8012, 0x800E, 0x800F, 0x8014, 0x8013,
             0x8010, 0x8011, 0x8015 })
        QTest::addRow("chat %x", command) << chat << command;
    for (quint16 command : { 0x8010, 0x8011, 0x8012, 0x8013, 0x8014, 0x8015 })
        QTest::addRow("profile chat %x", command) << profile << command;
}

void tst_ChatPlugin::registersEveryChatPush()
{
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    // A push of no session or sender the plug-in knows is still answered, with success.
    QCOMPARE(pushAndWait(VTestMessage(application, command)), 0u);
}

void tst_ChatPlugin::leavesOtherPushesUnanswered()
{
    // The message-sent notice is no push of the plug-in: the connection refuses it.
    const quint32 code = pushAndWait(VTestMessage(ts::APPL_CHAT, 0x8002));
    QCOMPARE(code, quint32(VProtocolDef::REQERR_UNKNOWNCOMMAND));
}

void tst_ChatPlugin::incomingMessageIsShownLoggedAndAnswered()
{
    const quint32 id = m_service->sendPush(
        rootChatPush(RootBobId, "<b>Sonnenaufgang</b> <a href=\"https://example.org/x\">Bild</a>"));
    VChatTab *tab = waitForTab(RootBobId);
    QVERIFY(tab);
    QCOMPARE(tab->contact(), m_bob);
    QCOMPARE(tab->chatKind(), 0);
    QTRY_VERIFY(m_service->answerTo(id).has_value());
    QCOMPARE(m_service->answerTo(id)->errorCode, 0u);
    QVERIFY(m_service->answerTo(id)->args.isEmpty());
    QVERIFY(rootOutput(tab).contains(QStringLiteral("Sonnenaufgang")));
    // The peer's link is shown as its text, not as a link.
    QVERIFY(!tab->outputView()->toHtml().contains(QStringLiteral("example.org")));
    QVERIFY(tab->chat());
    QCOMPARE(tab->chat(), m_plugin->firstChat());

    const QList<MessageStruct> history = VLogger::lastMessages(m_bob, 1);
    QCOMPARE(history.size(), 1);
    QVERIFY(history.first().message.contains(QStringLiteral("Sonnenaufgang")));
    QCOMPARE(history.first().direction, Vo::IncomingCommunication);
    QVERIFY(!m_bob.newChatMessage().isNull());
}

void tst_ChatPlugin::unknownSenderBecomesAContact()
{
    QVERIFY(!VContact::fromVorlynId(QStringLiteral("100077")).isValid());
    QCOMPARE(pushAndWait(rootChatPush(100077, "Hallo")), 0u);
    const VContact stranger = VContact::fromVorlynId(QStringLiteral("100077"));
    QVERIFY(stranger.isValid());
    VChatTab *tab = m_plugin->chatTab(stranger);
    QVERIFY(tab);
    QCOMPARE(tab->contact(), stranger);
    QVERIFY(rootOutput(tab).contains(QStringLiteral("Hallo")));
}

void tst_ChatPlugin::attachmentsBecomePrivateFiles()
{
    const VContact fritz = rootServiceContact(QStringLiteral("Fritz"), 100006);
    const QByteArray png = rootPng();
    VTestMessage push
        = rootChatPush(100006, "<img src=\"%1\"> costs 100%1 and %10 <img src=\"%2\">");
    push.add(ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 1);
    push.add(ts::DT_BINARY, 0, png);
    QCOMPARE(pushAndWait(push), 0u);
    const QString logged = VLogger::lastMessages(fritz, 1).value(0).message;
    // The picture's source is now a file; the other "%1" and "%10" and the source without an
    // attachment stay as they came.
    const QRegularExpression source(QStringLiteral("src=\"file://([^\"]+)\""));
    const QRegularExpressionMatch match = source.match(logged);
    QVERIFY2(match.hasMatch(), qPrintable(logged));
    QVERIFY(logged.contains(QStringLiteral("costs 100%1 and %10")));
    QVERIFY(logged.contains(QStringLiteral("src=\"%2\"")));
    QFile file(match.captured(1));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), png);
    const QFileInfo folder(QFileInfo(file).absolutePath());
    QCOMPARE(folder.permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup
                | QFileDevice::ExeOther),
        QFileDevice::Permissions());
}

void tst_ChatPlugin::messagesWithoutSenderAreDropped()
{
    VTestMessage push(ts::APPL_CHAT, VTestChatRouter::PushMessage);
    QCOMPARE(pushAndWait(push), 0u);
    QVERIFY(!m_plugin->firstChat());
}

void tst_ChatPlugin::storedMessagesWaitForTheKnownUsers()
{
    const VContact emil = rootServiceContact(QStringLiteral("Emil"), 100005);
    VComponentCommunication::instance()->setKnownVorlynUserReady(false);
    const QDateTime sent(QDate(2026, 2, 1), QTime(7, 15, 0), Qt::UTC);
    VTestMessage typing(ts::APPL_CHAT, VTestChatRouter::PushTyping, 0);
    typing.add(ts::DT_UINT32, ts::DF_USERID, 100005u);
    const VTestMessage stored = VTestChatRouter::storedMessagesPush(ts::APPL_CHAT,
        { rootStoredMessage(100005, "Erste Nachricht", sent), typing,
            rootStoredMessage(100005, "Zweite Nachricht", sent.addSecs(60)) });
    QSignalSpy got(&VCommMain::instance(), &VCommMain::onGotOfflineMessages);
    QCOMPARE(pushAndWait(stored), 0u);
    QTRY_VERIFY(got.count() > 0);
    QCoreApplication::processEvents();
    // Known users not loaded yet: nothing is shown, nothing leaves the store.
    QVERIFY(!m_plugin->chatTab(emil));
    QList<VProtocolMessage *> kept;
    QVERIFY(VCommMain::instance().getOfflineMessages(VProtocolDef::APPL_CHAT, kept));
    QCOMPARE(kept.size(), 3);

    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
    VChatTab *tab = m_plugin->chatTab(emil);
    QVERIFY(tab);
    const QString output = rootOutput(tab);
    const qsizetype first = output.lastIndexOf(QStringLiteral("Erste Nachricht"));
    const qsizetype second = output.lastIndexOf(QStringLiteral("Zweite Nachricht"));
    QVERIFY(first >= 0 && second > first);
    QCOMPARE(output.count(RootOfflineNote), 1);
    QVERIFY(output.lastIndexOf(RootOfflineNote) > second);
    QVERIFY(!VCommMain::instance().getOfflineMessages(VProtocolDef::APPL_CHAT, kept));

    // Written to the history with the time they were sent.
    const QList<MessageStruct> history = VLogger::lastMessages(emil, 2);
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.at(0).created.toUTC(), sent);
    QCOMPARE(history.at(1).created.toUTC(), sent.addSecs(60));

    // A later signal finds nothing more to show.
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
    QCOMPARE(rootOutput(tab).count(RootOfflineNote), 1);
}

void tst_ChatPlugin::loadingWhileOnlineShowsStoredMessagesAtOnce()
{
    m_plugin->unload();
    m_plugin.reset();
    const QDateTime sent = QDateTime::currentDateTimeUtc().addSecs(-600);
    QSignalSpy got(&VCommMain::instance(), &VCommMain::onGotOfflineMessages);
    QCOMPARE(pushAndWait(VTestChatRouter::storedMessagesPush(
                 ts::APPL_CHAT, { rootStoredMessage(RootCleoId, "Gestern", sent) })),
        0u);
    QTRY_VERIFY(got.count() > 0);

    m_plugin = std::make_unique<ChatPlugin>();
    const VContact cleo = VContact::fromVorlynId(QStringLiteral("100003"));
    QVERIFY(cleo.isValid());
    VChatTab *tab = m_plugin->chatTab(cleo);
    QVERIFY(tab);
    QVERIFY(rootOutput(tab).contains(QStringLiteral("Gestern")));
    QCOMPARE(rootOutput(tab).count(RootOfflineNote), 1);
}

void tst_ChatPlugin::answersThePluginInterface()
{
    VApplicationPluginInterface *plugin
        = qobject_cast<VApplicationPluginInterface *>(m_plugin.get());
    QVERIFY(plugin);
    QCOMPARE(m_plugin->qt_metacast(VApplicationPluginInterface_iid), static_cast<void *>(plugin));
    QCOMPARE(m_plugin->qt_metacast("vorlyn::ChatPlugin"), static_cast<void *>(m_plugin.get()));
    QCOMPARE(plugin->id(), quint16(4));
    QCOMPARE(plugin->name(), QStringLiteral("vorlyn Chat"));
    QVERIFY(plugin->icon().isNull());
    QVERIFY(plugin->panelWidgets().isEmpty());
    QVERIFY(plugin->tabWidgets().isEmpty());

    const QList<QPointer<VSettingsWidget>> pages = plugin->settingsWidgets();
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first());
    QCOMPARE(plugin->settingsWidgets(), pages);
    const QList<QPointer<QWidget>> ripple = plugin->rippleWidgets();
    QCOMPARE(ripple.size(), 1);
    QVERIFY(ripple.first());
    QCOMPARE(plugin->rippleWidgets(), ripple);

    // Unloading deletes the widgets it handed out.
    plugin->unload();
    QVERIFY(!pages.first());
    QVERIFY(!ripple.first());
    m_plugin.reset();
}

void tst_ChatPlugin::typingNoticeShowsInTheCurrentChat()
{
    VTestMessage typing(ts::APPL_CHAT, VTestChatRouter::PushTyping);
    typing.add(ts::DT_UINT32, ts::DF_USERID, RootBobId);
    // No chat with Bob yet: nothing to show, and the push is answered all the same.
    QCOMPARE(pushAndWait(typing), 0u);
    QVERIFY(!m_plugin->firstChat());

    QCOMPARE(pushAndWait(rootChatPush(RootBobId, "hallo")), 0u);
    VChatTab *tab = m_plugin->chatTab(m_bob);
    QVERIFY(tab && tab->chat());
    tab->chat()->statusBar()->clearMessage();
    QCOMPARE(pushAndWait(typing), 0u);
    QCOMPARE(tab->chat()->statusBar()->currentMessage(), QStringLiteral("Bob is typing ..."));
    QTRY_VERIFY_WITH_TIMEOUT(tab->chat()->statusBar()->currentMessage().isEmpty(), 4000);
}

void tst_ChatPlugin::shakeMovesOnlyTheCurrentChat_data()
{
    QTest::addColumn<quint32>("action");
    QTest::addColumn<bool>("shakes");
    QTest::newRow("shake") << 1u << true;
    QTest::newRow("other action") << 2u << false;
}

void tst_ChatPlugin::shakeMovesOnlyTheCurrentChat()
{
    QFETCH(quint32, action);
    QFETCH(bool, shakes);
    QCOMPARE(pushAndWait(rootChatPush(RootBobId, "achtung")), 0u);
    VChatTab *tab = m_plugin->chatTab(m_bob);
    QVERIFY(tab && tab->chat());
    VTestMessage shake(ts::APPL_CHAT, VTestChatRouter::PushChatAction);
    shake.add(ts::DT_UINT32, ts::DF_USERID, RootBobId);
    shake.add(ts::DT_UINT32, ts::DF_ACTION, action);
    QCOMPARE(pushAndWait(shake), 0u);
    QCOMPARE(tab->chat()->findChild<VShakeWidget *>() != nullptr, shakes);
}

void tst_ChatPlugin::launcherOpensAChat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("service") << int(Vo::VorlynRovedavov) << 0;
    QTest::newRow("other network") << 30 << 1;
    QTest::newRow("web messenger") << int(Vo::VorlynWebRovedavov) << 5;
}

void tst_ChatPlugin::launcherOpensAChat()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Gina"), QString());
    const QString id = QStringLiteral("gina-") + QString::number(type);
    QVERIFY(contact.addCommunicationChannel(
        Vo::CommunicationChannelType(type), id, QStringLiteral("account")));
    const VCommunicationChannel channel
        = contact.communicationChannel(Vo::CommunicationChannelType(type), id);
    QVERIFY(channel.isValid());
    Q_EMIT VComponentLauncher::instance()->openChat(channel);
    VChatTab *tab = m_plugin->chatTab(contact);
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), kind);
    QVERIFY(tab->chat());
    QVERIFY(tab->chat()->isVisible());
    QVERIFY(tab->chat()->isCurrentChatTab(tab));
    // A second request finds the same tab.
    Q_EMIT VComponentLauncher::instance()->openChat(channel);
    QCOMPARE(m_plugin->chatTab(contact), tab);
    QCOMPARE(tab->chat()->chatTabCount(), 1);
}

void tst_ChatPlugin::noChatOpensWhileOffline()
{
    QVERIFY(logout());
    QStringList texts;
    whenModalShows<QDialog>([&texts](QDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts.append(label->text());
        box->reject();
    });
    Q_EMIT VComponentLauncher::instance()->openChat(
        m_bob.defaultCommunicationChannel(Vo::VorlynRovedavov));
    QVERIFY(!m_plugin->chatTab(m_bob));
    QVERIFY2(texts.join(QLatin1Char('|'))
                 .contains(QStringLiteral("To open a chat-window you need to go online.")),
        qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(login(RootOwnId));
}

void tst_ChatPlugin::programLinksReachTheirComponents_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("raised");
    QTest::newRow("history center, any case")
        << "VORLYN://OPENINFOCENTER42" << QStringList { "info 42" };
    QTest::newRow("history center of no contact") << "vorlyn://openInfoCenter-1" << QStringList();
    QTest::newRow("slide show") << "vorlyn://openSlideshow#trip+12+x+15"
                                << QStringList { "slides trip 12,15" };
    QTest::newRow("file transfer")
        << "vorlyn://openFileTransfer#a.txt+2+7" << QStringList { "file a.txt 2 7" };
    QTest::newRow("file transfer of two parts")
        << "vorlyn://openFileTransfer#a.txt+2" << QStringList();
    QTest::newRow("unknown form") << "vorlyn://openSomethingElse" << QStringList();
}

void tst_ChatPlugin::programLinksReachTheirComponents()
{
    QFETCH(QString, link);
    QStringList raised;
    QList<QMetaObject::Connection> connections;
    connections << connect(VComponentLauncher::instance(), &VComponentLauncher::openInfoCenter,
        this, [&raised](const VContact &contact) {
            raised << QStringLiteral("info %1").arg(contact.toLocalId());
        });
    connections << connect(VComponentCommunication::instance(),
        &VComponentCommunication::activateSingleScreenshoot, this,
        [&raised](const VContactList &contacts, const QString &name) {
            QStringList ids;
            for (const VContact &contact : contacts)
                ids << QString::number(contact.toLocalId());
            raised << QStringLiteral("slides %1 %2").arg(name, ids.join(QLatin1Char(',')));
        });
    connections << connect(VComponentCommunication::instance(),
        &VComponentCommunication::activateFile, this,
        [&raised](const VContact &contact, const QString &file, int number) {
            raised
                << QStringLiteral("file %1 %2 %3").arg(file).arg(number).arg(contact.toLocalId());
        });
    QVERIFY(QDesktopServices::openUrl(QUrl(link)));
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        disconnect(connection);
    QTEST(raised, "raised");
}

void tst_ChatPlugin::fileTransferLinksGoToTheDesktopOpener()
{
    m_opener.clear();
    const QString link = QStringLiteral("ftp://files.example.org/pub/a;touch%20pwned");
    QVERIFY(QDesktopServices::openUrl(QUrl(link)));
    // One argument, as it came: nothing of it reached a shell.
    QTRY_COMPARE(m_opener.opened(), QStringList { link });
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));
}

void tst_ChatPlugin::launcherOpensOneMessageWindowForSeveralContacts()
{
    auto messageWindows = [] {
        QList<QWidget *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qstrcmp(widget->metaObject()->className(), "vorlyn::VMultiMessageChat") == 0
                && widget->isVisible())
                windows << widget;
        }
        return windows;
    };
    Q_EMIT VComponentLauncher::instance()->openMultiMessageChat(VContactList());
    QCOMPARE(messageWindows().size(), 1);
    const QPointer<QWidget> window = messageWindows().first();
    VContactList contacts;
    contacts << m_bob;
    Q_EMIT VComponentLauncher::instance()->openMultiMessageChat(contacts);
    QCOMPARE(messageWindows().size(), 1);
    QCOMPARE(messageWindows().first(), window.data());
    m_plugin->unload();
    QVERIFY(!window);
    m_plugin.reset();
}

void tst_ChatPlugin::removedContactLosesItsTab()
{
    const VContact dora = rootServiceContact(QStringLiteral("Dora"), 100044);
    QCOMPARE(pushAndWait(rootChatPush(100044, "Bis bald")), 0u);
    const QPointer<VChatTab> tab = m_plugin->chatTab(dora);
    QVERIFY(tab);
    const QPointer<VChat> window = tab->chat();
    VBaseUserModel::removeContact(dora, QString());
    QVERIFY(!m_plugin->chatTab(dora));
    QTRY_VERIFY(!tab);
    // Its window held only this tab: it closes.
    QTRY_VERIFY(!window || !window->isVisible());
}

void tst_ChatPlugin::settingsChangeOffersTheMoveIntoTheFirstWindow()
{
    auto setTabbed = [](bool tabbed) {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("chat/tabbedchat"), tabbed);
    };
    // Untabbed: each chat in a window of its own.
    setTabbed(false);
    m_plugin->unload();
    m_plugin = std::make_unique<ChatPlugin>();
    QCOMPARE(pushAndWait(rootChatPush(RootBobId, "eins")), 0u);
    QCOMPARE(pushAndWait(rootChatPush(RootCleoId, "zwei")), 0u);
    VChatTab *bobTab = m_plugin->chatTab(m_bob);
    VChatTab *cleoTab = m_plugin->chatTab(VContact::fromVorlynId(RootCleoId));
    QVERIFY(bobTab && cleoTab);
    QVERIFY(bobTab->chat() != cleoTab->chat());
    QCOMPARE(m_plugin->firstChat(), bobTab->chat());
    QVERIFY(!cleoTab->showsMoveToFirstChatAction());

    auto *page = qobject_cast<VChatSettings *>(m_plugin->settingsWidgets().value(0).data());
    QVERIFY(page);
    setTabbed(true);
    Q_EMIT page->sendSettingsChanged();
    QVERIFY(cleoTab->showsMoveToFirstChatAction());
    QVERIFY(!bobTab->showsMoveToFirstChatAction());
    setTabbed(false);
    Q_EMIT page->sendSettingsChanged();
    QVERIFY(!cleoTab->showsMoveToFirstChatAction());

    // Unloading deletes both windows.
    const QPointer<VChat> first = bobTab->chat();
    const QPointer<VChat> second = cleoTab->chat();
    m_plugin->unload();
    QVERIFY(!first && !second);
    m_plugin.reset();
    setTabbed(true);
}

void tst_ChatPlugin::unloadClosesEachWindowOnceAndGivesTheLinksBack()
{
    QCOMPARE(pushAndWait(rootChatPush(RootBobId, "eins")), 0u);
    QCOMPARE(pushAndWait(rootChatPush(RootCleoId, "zwei")), 0u);
    const QPointer<VChat> window = m_plugin->firstChat();
    QVERIFY(window);
    QCOMPARE(window->chatTabCount(), 2);

    QList<VContact> infoCenter;
    const QMetaObject::Connection opened
        = connect(VComponentLauncher::instance(), &VComponentLauncher::openInfoCenter, this,
            [&infoCenter](const VContact &contact) { infoCenter.append(contact); });
    const QUrl link(QStringLiteral("VORLYN://OPENINFOCENTER42"));
    QVERIFY(QDesktopServices::openUrl(link));
    QCOMPARE(infoCenter.size(), 1);
    QCOMPARE(infoCenter.first(), VContact(42));

    m_plugin->unload();
    QVERIFY(!window);
    QVERIFY(!m_plugin->chatTab(m_bob));
    for (const QString &scheme : ChatPlugin::urlSchemes()) {
        QDesktopServices::openUrl(QUrl(scheme + QStringLiteral("://42")));
    }
    QCOMPARE(infoCenter.size(), 1);
    disconnect(opened);
    m_plugin.reset();
}

void tst_ChatPlugin::debugLinesCarryNoMessageText()
{
    auto capture = std::make_unique<DebugLineCapture>();
    QCOMPARE(pushAndWait(rootChatPush(100088, "Geheimnis-4711 <b>streng</b>")), 0u);
    const QStringList captured = capture->lines();
    capture.reset();
    QVERIFY(m_plugin->chatTab(VContact::fromVorlynId(QStringLiteral("100088"))));
    for (const QString &line : std::as_const(captured))
        QVERIFY2(!line.contains(QStringLiteral("Geheimnis")), qPrintable(line));
}

void tst_ChatPlugin::messageToAnOfflineUserArrivesAtHisNextLogin()
{
    m_service->chatRouter().setEnabled(true);
    auto *request = VChatProtocolMessage::createMessageRequest(
        m_bob, QStringLiteral("Ruf mich an"), false, {});
    CommTestReceiver receiver;
    VCommMain::instance().sendMessage(
        request, nullptr, &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QTRY_COMPARE(receiver.succeeded.size(), 1);
    // Bob is not logged in: the server keeps the message and says so.
    QCOMPARE(m_service->chatRouter().kept(RootBobId).size(), 1);
    const QList<VTestMessage> sent = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    QCOMPARE(sent.size(), 1);

    // Bob logs in on this machine: his store, his history, and the message with its note.
    m_plugin->unload();
    m_plugin.reset();
    QVERIFY(logout());
    VLogger::cleanup();
    VBaseUserModel::cleanup();
    QVERIFY(VBaseUserModel::initialize(QString::number(RootBobId)));
    VLogger::initialize(QString::number(RootBobId));
    m_plugin = std::make_unique<ChatPlugin>();
    QVERIFY(login(RootBobId));
    VChatTab *tab = waitForTab(RootOwnId);
    QVERIFY(tab);
    QTRY_VERIFY(rootOutput(tab).contains(RootOfflineNote));
    QVERIFY(rootOutput(tab).contains(QStringLiteral("Ruf mich an")));
    QCOMPARE(rootOutput(tab).count(RootOfflineNote), 1);
    QVERIFY(m_service->chatRouter().kept(RootBobId).isEmpty());
    const QList<MessageStruct> history
        = VLogger::lastMessages(VContact::fromVorlynId(RootOwnId), 1);
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().direction, Vo::IncomingCommunication);
    QVERIFY(qAbs(history.first().created.secsTo(QDateTime::currentDateTime())) < 120);
    m_service->chatRouter().setEnabled(false);
}

QTEST_MAIN(tst_ChatPlugin)
#include "tst_chatplugin.moc"
