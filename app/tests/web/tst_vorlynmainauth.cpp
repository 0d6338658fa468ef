// The main controller's windows on other components' request: the authorization dialogs, one
// per channel, the notice of a removal, the warnings about accounts on other networks, the side
// panel's pages for plug-ins, the switch of the Facebook login method and the start screen on
// the real web engine. A real contact store for the user's settings and contacts.

#include "modaltestutil.h"

#include "ripplecontactdata.h"
#include "ripplesavechannel.h"
#include "ripplesavequestion.h"
#include "vauthorizationreceiveresponsedialog.h"
#include "vauthorizationsendrequestdialog.h"
#include "vauthorizationsendresponsedialog.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdeletecontactnotedialog.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vorlynmain.h"
#include "vserverdatamap.h"
#include "vsettings.h"
#include "vstartscreen.h"
#include "vwebbrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace vorlyn;

namespace tst_vorlynmainauth {

constexpr quint32 AuthUserId = 100001;

VCommunicationChannel authChannelOf(const QString &id)
{
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    return channel;
}

template <typename T> QList<T *> authOpenWindows()
{
    QList<T *> found;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (auto *window = qobject_cast<T *>(top); window && window->isVisible())
            found << window;
    }
    return found;
}

} // namespace tst_vorlynmainauth

using namespace tst_vorlynmainauth;

class tst_VorlynMainAuth : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneAuthorizationDialogPerChannel();
    void sendRequestAndRemovalNoticeAreNotLimited();
    void accountWarning_data();
    void accountWarning();
    void sidePanelPageForPlugins_data();
    void sidePanelPageForPlugins();
    void facebookLoginMethodToggles();
    void startScreenDecision_data();
    void startScreenDecision();
    void startScreenIsDecidedOncePerSignIn();
    void optOutOfTheStartScreenHoldsUntilReset();

private:
    QPointer<VorlynMain> m_main;
};

void tst_VorlynMainAuth::initTestCase()
{
    VFont::init();
}

void tst_VorlynMainAuth::init()
{
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(AuthUserId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
    QVERIFY(VBaseUserModel::initialize(QString::number(AuthUserId)));
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

void tst_VorlynMainAuth::cleanup()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) || qobject_cast<VStartScreen *>(top))
            top->close();
    }
    delete m_main.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VBaseUserModel::cleanup();
}

void tst_VorlynMainAuth::oneAuthorizationDialogPerChannel()
{
    // Raised through the launcher, as the connectors and the synchronizer do.
    VComponentLauncher::emitOpenRequestAuthorizationDialog(
        authChannelOf(QStringLiteral("200001")), QStringLiteral("Please add me <b>now</b>"));
    VComponentLauncher::emitOpenRequestAuthorizationDialog(
        authChannelOf(QStringLiteral("200001")), QStringLiteral("Again"));
    QCOMPARE(authOpenWindows<VAuthorizationSendResponseDialog>().size(), 1);
    auto *request = authOpenWindows<VAuthorizationSendResponseDialog>().first();
    // The peer's text stays text.
    auto *message = request->findChild<QLabel *>(QStringLiteral("m_messageEdit"));
    QVERIFY(message);
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(message->text(), QStringLiteral("\"Please add me <b>now</b>\""));

    // Answers for the same channel share the limit; another channel has its own.
    VComponentLauncher::emitOpenNegativeAuthorizationReplyDialog(
        authChannelOf(QStringLiteral("200001")), QStringLiteral("no"));
    VComponentLauncher::emitOpenPostiveAuthorizationReplyDialog(
        authChannelOf(QStringLiteral("200001")));
    QVERIFY(authOpenWindows<VAuthorizationReceiveResponseDialog>().isEmpty());
    VComponentLauncher::emitOpenNegativeAuthorizationReplyDialog(
        authChannelOf(QStringLiteral("200002")), QStringLiteral("no"));
    QCOMPARE(authOpenWindows<VAuthorizationReceiveResponseDialog>().size(), 1);
    QCOMPARE(authOpenWindows<VAuthorizationReceiveResponseDialog>().first()->page(), 1);
    QCOMPARE(m_main->m_authDialogChannels.size(), 2);

    // Closed, the channel is free again: the next request opens a new dialog.
    const QPointer<VAuthorizationSendResponseDialog> closed = request;
    request->reject();
    QTRY_VERIFY_WITH_TIMEOUT(closed.isNull(), 30000);
    QCOMPARE(m_main->m_authDialogChannels.size(), 1);
    VComponentLauncher::emitOpenPostiveAuthorizationReplyDialog(
        authChannelOf(QStringLiteral("200001")));
    QCOMPARE(authOpenWindows<VAuthorizationReceiveResponseDialog>().size(), 2);
}

void tst_VorlynMainAuth::sendRequestAndRemovalNoticeAreNotLimited()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Ada"), QString());
    VComponentLauncher::emitOpenRequestAuthorizationDialog(contact);
    VComponentLauncher::emitOpenRequestAuthorizationDialog(contact);
    QCOMPARE(authOpenWindows<VAuthorizationSendRequestDialog>().size(), 2);
    QCOMPARE(authOpenWindows<VAuthorizationSendRequestDialog>().first()->contact(), contact);

    // The launcher has no raiser for it: the synchronizer emits the signal itself.
    emit VComponentLauncher::instance()->openDeleteContactNoteDialog(
        authChannelOf(QStringLiteral("200001")), QStringLiteral("Bye <i>for now</i>"));
    emit VComponentLauncher::instance()->openDeleteContactNoteDialog(
        authChannelOf(QStringLiteral("200001")), QStringLiteral("Bye"));
    const QList<VDeleteContactNoteDialog *> notes = authOpenWindows<VDeleteContactNoteDialog>();
    QCOMPARE(notes.size(), 2);
    QVERIFY(m_main->m_authDialogChannels.isEmpty());
    QStringList texts;
    for (VDeleteContactNoteDialog *note : notes) {
        auto *label = note->findChild<QLabel *>(QStringLiteral("m_messageEdit"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        texts << label->text();
    }
    texts.sort();
    QCOMPARE(texts,
        (QStringList { QStringLiteral("\"Bye <i>for now</i>\""), QStringLiteral("\"Bye\"") }));
}

void tst_VorlynMainAuth::accountWarning_data()
{
    QTest::addColumn<Im::ErrorCode>("code");
    QTest::addColumn<QString>("text"); // empty: no box
    QTest::newRow("disconnected by the server")
        << Im::DisconnectByServer << QStringLiteral("Disconnected by server for Account: %1");
    QTest::newRow("disconnected by the user") << Im::DisconnectedByUser << QString();
    QTest::newRow("wrong login data")
        << Im::WrongLoginData << QStringLiteral("Wrong login data for Account: %1");
    QTest::newRow("no DNS") << Im::DnsNotPossible
                            << QStringLiteral("DNS not possible for Account: %1");
    QTest::newRow("server not available")
        << Im::ServerNotAvailable << QStringLiteral("Server not available for Account: %1");
    QTest::newRow("too many logins")
        << Im::TooManyLogins << QStringLiteral("Too many logins for Account: %1");
    QTest::newRow("logged on elsewhere")
        << Im::LoggedOnAnotherMachine << QStringLiteral("An other messenger used this Account: %1");
    QTest::newRow("login not possible") << Im::LoginNotPossible << QString();
}

void tst_VorlynMainAuth::accountWarning()
{
    QFETCH(Im::ErrorCode, code);
    QFETCH(QString, text);
    int boxes = 0;
    QString shownText;
    QPointer<QWidget> owner;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        ++boxes;
        shownText = box->text();
        owner = box->parentWidget();
        box->accept();
    });
    const QString account = QStringLiteral("ann<b>@example.org");
    VComponentLauncher::emitOpenImcommWarning(code, account);
    QTest::qWait(50);
    if (text.isEmpty()) {
        QCOMPARE(boxes, 0);
        return;
    }
    QCOMPARE(boxes, 1);
    QVERIFY2(shownText.contains(QStringLiteral("other messengers")), qPrintable(shownText));
    // The account name is shown as it is written.
    QVERIFY2(shownText.contains(text.arg(account.toHtmlEscaped())), qPrintable(shownText));
    // The box's parent lives until the next sign-out.
    QVERIFY(owner);
    VComponentCommunication::emitSignOut();
    QTRY_VERIFY_WITH_TIMEOUT(owner.isNull(), 30000);
}

void tst_VorlynMainAuth::sidePanelPageForPlugins_data()
{
    QTest::addColumn<VComponentCommunication::AddContactHandler>("handler");
    QTest::addColumn<QString>("page");
    QTest::newRow("question") << VComponentCommunication::QuestionPage
                              << QStringLiteral("vorlyn::RippleSaveQuestion");
    QTest::newRow("add channel") << VComponentCommunication::AddChannelPage
                                 << QStringLiteral("vorlyn::RippleSaveChannel");
    QTest::newRow("call") << VComponentCommunication::VoipAddContact
                          << QStringLiteral("vorlyn::RippleContactData");
    QTest::newRow("new contact") << VComponentCommunication::CreateContactPage
                                 << QStringLiteral("vorlyn::RippleContactData");
}

void tst_VorlynMainAuth::sidePanelPageForPlugins()
{
    QFETCH(VComponentCommunication::AddContactHandler, handler);
    QFETCH(QString, page);
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Ada"), QString());
    QWidget container;
    VComponentCommunication::emitRippleGetContactDataFrame(&container, handler, contact);
    QStringList made;
    for (QWidget *child : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = QString::fromLatin1(child->metaObject()->className());
        if (name.startsWith(QLatin1String("vorlyn::Ripple")))
            made << name;
    }
    QCOMPARE(made, QStringList { page });
}

void tst_VorlynMainAuth::facebookLoginMethodToggles()
{
    const auto stored = [] {
        VSettings settings(QStringLiteral("settings"), ProgramScope);
        return settings.value(QStringLiteral("facebook/externallogin"), false).toBool();
    };
    const bool first = stored();
    QAction entry(QStringLiteral("Use external login for Facebook"));
    entry.setCheckable(true);
    entry.setChecked(first);
    connect(&entry, &QAction::triggered, m_main.data(),
        &VorlynMain::slotSwitchFacebookConnectLoginMethod);
    entry.trigger();
    QCOMPARE(stored(), !first);
    QCOMPARE(entry.isChecked(), !first);
    entry.trigger();
    QCOMPARE(stored(), first);
    QCOMPARE(entry.isChecked(), first);
}

void tst_VorlynMainAuth::startScreenDecision_data()
{
    QTest::addColumn<int>("stored"); // -1: never opted out
    QTest::addColumn<QString>("reset"); // the server data's "RESET"; empty: none
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("storedAfter");
    QTest::newRow("never opted out") << -1 << QString() << 8 << true << -1;
    QTest::newRow("opted out, reset, new screen") << 7 << QStringLiteral("1") << 8 << true << -1;
    QTest::newRow("opted out, reset, same screen") << 7 << QStringLiteral("1") << 7 << false << 7;
    QTest::newRow("opted out, no reset") << 7 << QString() << 8 << false << 7;
    QTest::newRow("opted out, reset 0") << 7 << QStringLiteral("0") << 8 << false << 7;
    QTest::newRow("opted out, server data no map")
        << 7 << QStringLiteral("garbage") << 8 << false << 7;
}

void tst_VorlynMainAuth::startScreenDecision()
{
    QFETCH(int, stored);
    QFETCH(QString, reset);
    QFETCH(int, id);
    QFETCH(bool, shown);
    QFETCH(int, storedAfter);
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        if (stored == -1)
            settings.remove(QStringLiteral("startscreen/nostartscreen"));
        else
            settings.setValue(QStringLiteral("startscreen/nostartscreen"), stored);
    }
    QString serverData;
    if (reset == QLatin1String("garbage")) {
        serverData = QStringLiteral("no map at all");
        QVERIFY(!VServerDataMap(serverData.toLatin1()).isValid());
    } else if (!reset.isEmpty()) {
        VServerDataMap data;
        data.insert(QStringLiteral("RESET"), reset, false);
        serverData = QString::fromLatin1(data.toByteArray(true));
    }
    m_main->m_startScreenPending = true;

    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/start"), id, serverData);

    QVERIFY(!m_main->m_startScreenPending);
    QCOMPARE(!m_main->m_startScreen.isNull(), shown);
    QCOMPARE(authOpenWindows<VStartScreen>().size(), shown ? 1 : 0);
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    QCOMPARE(settings.value(QStringLiteral("startscreen/nostartscreen"), -1).toInt(), storedAfter);
}

void tst_VorlynMainAuth::startScreenIsDecidedOncePerSignIn()
{
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.remove(QStringLiteral("startscreen/nostartscreen"));
    }
    // Not pending: nothing.
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/start"), 3, QString());
    QVERIFY(!m_main->m_startScreen);

    m_main->m_startScreenPending = true;
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/start"), 3, QString());
    const QPointer<VStartScreen> first = m_main->m_startScreen;
    QVERIFY(first);
    // A second signal of the same sign-in is not looked at.
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/other"), 4, QString());
    QCOMPARE(m_main->m_startScreen.data(), first.data());
    // A new showing of the contact list decides again, and an open start screen stays as it is.
    m_main->m_startScreenPending = true;
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/other"), 4, QString());
    QCOMPARE(m_main->m_startScreen.data(), first.data());
    QCOMPARE(authOpenWindows<VStartScreen>().size(), 1);
}

void tst_VorlynMainAuth::optOutOfTheStartScreenHoldsUntilReset()
{
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.remove(QStringLiteral("startscreen/nostartscreen"));
    }
    m_main->m_startScreenPending = true;
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/start"), 5, QString());
    QPointer<VStartScreen> screen = m_main->m_startScreen;
    QVERIFY(screen);
    // The user asks not to see this start screen again.
    auto *dontShow = screen->findChild<QCheckBox *>();
    QVERIFY(dontShow);
    QTest::mouseClick(dontShow, Qt::LeftButton, {}, QPoint(4, dontShow->height() / 2));
    QVERIFY(dontShow->isChecked());
    screen->close();
    delete screen.data();

    m_main->m_startScreenPending = true;
    m_main->slotReceiveMandatorInfo(QStringLiteral("http://127.0.0.1:1/start"), 5, QString());
    QVERIFY(!m_main->m_startScreen);

    // A new start screen that the server wants seen brings it back.
    VServerDataMap data;
    data.insert(QStringLiteral("RESET"), QStringLiteral("1"), false);
    m_main->m_startScreenPending = true;
    m_main->slotReceiveMandatorInfo(
        QStringLiteral("http://127.0.0.1:1/start"), 6, QString::fromLatin1(data.toByteArray(true)));
    QVERIFY(m_main->m_startScreen);
}

QTEST_MAIN(tst_VorlynMainAuth)
#include "tst_vorlynmainauth.moc"
