// The feature launcher's deciding raisers on a real contact store: which channel each request
// names, the pop-up menus offered (answered through the keyboard like a user would), the
// double-click setting, and the hand-over of mail to the desktop's mail program through a
// registered handler when no mail plug-in listens.

#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vsettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QtTest>

using namespace vorlyn;

Q_DECLARE_METATYPE(QList<vorlyn::VCommunicationChannel>)

class tst_VComponentLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void chatOpensDefaultMessenger_data();
    void chatOpensDefaultMessenger();
    void chatWithoutMessengerOffersMail_data();
    void chatWithoutMessengerOffersMail();
    void multiChatCollectsValidChannels();
    void fileTransferCandidates_data();
    void fileTransferCandidates();
    void phoneMenu_data();
    void phoneMenu();
    void smsMenuAlsoForOneNumber();
    void emailByContact_data();
    void emailByContact();
    void openDefaultChannel_data();
    void openDefaultChannel();
    void openDefaultContact_data();
    void openDefaultContact();
    void mailPluginGetsEmailRequest();
    void mailFallbackReachesMailProgram_data();
    void mailFallbackReachesMailProgram();
    void mailtoLinkOpenedInProcessReachesMailProgram();
    void systemEmailGoesToMailProgram();

private:
    VCommunicationChannel addChannel(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, Vo::CommunicationChannelStatus status = Vo::ChannelOnline,
        Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel);
    // Answers the next pop-up menu: remembers its entries ("-" for a separator) and picks the
    // entry with the given text, or dismisses the menu for an empty text.
    void answerMenu(const QString &choice);
    void registerMailHandler();
    QByteArray receivedByMailProgram();

    VContact m_anna;
    QStringList m_menu;
    bool m_menuShown = false;
    QString m_record;
    QString m_script;
    QPointer<QTimer> m_answer; // the answer waiting for a menu
};

void tst_VComponentLauncher::initTestCase()
{
    m_record = QDir::tempPath() + QStringLiteral("/mailclient.args");
    m_script = QDir::tempPath() + QStringLiteral("/fakemailclient.sh");
    QFile script(m_script);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + m_record.toUtf8() + ".part\"\nmv \""
        + m_record.toUtf8() + ".part\" \"" + m_record.toUtf8() + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // xdg-open hands scheme links to the registered handler only when a display is named.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":97");
    registerMailHandler();
}

void tst_VComponentLauncher::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    static int user = 9100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_anna = VBaseUserModel::createContact(QString::fromUtf8("Jürgen Müller"), QString());
    QVERIFY(m_anna.isValid());
    m_menu.clear();
    m_menuShown = false;
    QFile::remove(m_record);
}

void tst_VComponentLauncher::cleanup()
{
    delete m_answer;
    VComponentLauncher::instance()->disconnect();
    VComponentCommunication::instance()->disconnect();
    VBaseUserModel::cleanup();
}

VCommunicationChannel tst_VComponentLauncher::addChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, Vo::CommunicationChannelStatus status,
    Vo::DefaultCommunicationChannel level)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(status);
    channel.setDefault(level);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return channel;
}

void tst_VComponentLauncher::answerMenu(const QString &choice)
{
    delete m_answer;
    auto *timer = new QTimer(this);
    m_answer = timer;
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer, choice] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        m_menuShown = true;
        QAction *pick = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            m_menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!choice.isEmpty() && action->text() == choice)
                pick = action;
        }
        if (pick) {
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    timer->start();
}

void tst_VComponentLauncher::registerMailHandler()
{
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QVERIFY(QDir().mkpath(applications));
    QFile desktop(applications + QStringLiteral("/vorlyntestmail.desktop"));
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=" + m_script.toUtf8()
        + " %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.close();
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/mimeapps.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\nx-scheme-handler/mailto=vorlyntestmail.desktop\n");
}

QByteArray tst_VComponentLauncher::receivedByMailProgram()
{
    if (!QTest::qWaitFor([this] { return QFile::exists(m_record); }, 15000))
        return QByteArray("<nothing received>");
    QFile record(m_record);
    if (!record.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return record.readAll();
}

void tst_VComponentLauncher::chatOpensDefaultMessenger_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("opens");
    QTest::newRow("online") << int(Vo::ChannelOnline) << true;
    QTest::newRow("offline") << int(Vo::ChannelOffline) << true;
    QTest::newRow("waiting for authorization") << int(Vo::ChannelWaitingForAuthorization) << false;
}

void tst_VComponentLauncher::chatOpensDefaultMessenger()
{
    QFETCH(int, status);
    QFETCH(bool, opens);
    addChannel(m_anna, Vo::Email, QStringLiteral("anna@example.org"));
    addChannel(m_anna, Vo::VorlynRovedavov, QStringLiteral("4711"),
        Vo::CommunicationChannelStatus(status), Vo::DefaultChannel);
    QSignalSpy chat(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    answerMenu(QString()); // must not be needed
    VComponentLauncher::emitOpenChat(m_anna);
    QCOMPARE(chat.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(chat.first().first().value<VCommunicationChannel>().id(), QStringLiteral("4711"));
    QVERIFY(!m_menuShown);
}

void tst_VComponentLauncher::chatWithoutMessengerOffersMail_data()
{
    QTest::addColumn<QStringList>("mails");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("invited"); // empty: the address manager opens (or nothing)
    QTest::newRow("no mail: only Add email, chosen")
        << QStringList() << "Add email" << QStringList { "Add email" } << "";
    QTest::newRow("two mails sorted, one chosen")
        << QStringList { "zora@example.org", "anna@example.org" } << "zora@example.org"
        << QStringList { "anna@example.org", "zora@example.org", "-", "Add email" }
        << "zora@example.org";
    QTest::newRow("dismissed") << QStringList { "anna@example.org" } << ""
                               << QStringList { "anna@example.org", "-", "Add email" } << "";
}

void tst_VComponentLauncher::chatWithoutMessengerOffersMail()
{
    QFETCH(QStringList, mails);
    QFETCH(QString, choice);
    QFETCH(QStringList, menu);
    QFETCH(QString, invited);
    for (const QString &mail : std::as_const(mails))
        addChannel(m_anna, Vo::Email, mail);
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy email(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    QSignalSpy manager(
        launcher, qOverload<const VContact &>(&VComponentLauncher::openAdressManager));
    answerMenu(choice);
    VComponentLauncher::emitOpenChat(m_anna);
    QCOMPARE(m_menu, menu);
    if (!invited.isEmpty()) {
        QCOMPARE(email.size(), 1);
        QCOMPARE(email.first().at(0).value<VCommunicationChannel>().id(), invited);
        QCOMPARE(email.first().at(1).value<VComponentLauncher::EmailHandler>(),
            VComponentLauncher::SendChatInvitation);
        QCOMPARE(manager.size(), 0);
    } else {
        QCOMPARE(email.size(), 0);
        QCOMPARE(manager.size(), choice == QLatin1String("Add email") ? 1 : 0);
        if (manager.size())
            QCOMPARE(manager.first().first().value<VContact>(), m_anna);
    }
}

void tst_VComponentLauncher::multiChatCollectsValidChannels()
{
    const VContact bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    const VContact carl = VBaseUserModel::createContact(QStringLiteral("Carl"), QString());
    addChannel(m_anna, Vo::VorlynRovedavov, QStringLiteral("1001"));
    addChannel(bert, Vo::IcqRovedavov, QStringLiteral("555"));
    addChannel(carl, Vo::Email, QStringLiteral("carl@example.org"));
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy one(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    QSignalSpy many(
        launcher, qOverload<const QList<VCommunicationChannel> &>(&VComponentLauncher::openChat));
    VComponentLauncher::emitOpenMultiChat({ m_anna, bert, carl });
    QCOMPARE(one.size(), 0);
    QCOMPARE(many.size(), 1);
    QCOMPARE(many.first().first().value<QList<VCommunicationChannel>>().size(), 2);
    VComponentLauncher::emitOpenMultiChat({ m_anna, carl });
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.first().first().value<VCommunicationChannel>().id(), QStringLiteral("1001"));
    VComponentLauncher::emitOpenMultiChat({ carl });
    QCOMPARE(one.size() + many.size(), 2);
}

void tst_VComponentLauncher::fileTransferCandidates_data()
{
    QTest::addColumn<QStringList>("messengers"); // type:id
    QTest::addColumn<QStringList>("mails");
    QTest::addColumn<QStringList>("menu"); // empty: no menu
    QTest::addColumn<QString>("sent"); // the id sent, or empty
    QTest::newRow("messengers win over mails")
        << QStringList { "10:4711", "30:12345" } << QStringList { "a@x.org", "b@x.org" }
        << QStringList { "4711", "12345" } << "12345";
    QTest::newRow("same address twice: first at once")
        << QStringList() << QStringList { "same@x.org", "same@x.org" } << QStringList()
        << "same@x.org";
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList() << "";
}

void tst_VComponentLauncher::fileTransferCandidates()
{
    QFETCH(QStringList, messengers);
    QFETCH(QStringList, mails);
    QFETCH(QStringList, menu);
    QFETCH(QString, sent);
    for (const QString &messenger : std::as_const(messengers)) {
        addChannel(m_anna, Vo::CommunicationChannelType(messenger.section(':', 0, 0).toInt()),
            messenger.section(':', 1));
    }
    // The store keeps one row per id and account: the second address comes from another account.
    int account = 0;
    for (const QString &mail : std::as_const(mails)) {
        VCommunicationChannel channel;
        channel.setContact(m_anna);
        channel.setType(Vo::Email);
        channel.setId(mail);
        channel.setAccountId(QStringLiteral("account%1").arg(++account));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    }
    QSignalSpy ft(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openFt));
    answerMenu(sent);
    VComponentLauncher::emitOpenFt(m_anna);
    QCOMPARE(m_menu, menu);
    QCOMPARE(ft.size(), sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty())
        QCOMPARE(ft.first().first().value<VCommunicationChannel>().id(), sent);
}

void tst_VComponentLauncher::phoneMenu_data()
{
    QTest::addColumn<int>("serviceStatus"); // 0: no service channel
    QTest::addColumn<bool>("withoutVideo");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("expected"); // "phone:<id>", "video", "custom" or ""
    const QStringList phones { "+4930123", "+49170555", "-", "Add number" };
    QTest::newRow("offline service: phones only")
        << int(Vo::ChannelOffline) << false << "+4930123" << phones << "phone:+4930123";
    QTest::newRow("online: video chat and free call")
        << int(Vo::ChannelOnline) << false << "Video chat"
        << (QStringList { "Video chat", "freecall", "-" } + phones) << "video";
    QTest::newRow("online without video")
        << int(Vo::ChannelOnline) << true << "freecall"
        << (QStringList { "freecall", "-" } + phones) << "phone:4711";
    QTest::newRow("add number") << 0 << false << "Add number" << phones << "custom";
}

void tst_VComponentLauncher::phoneMenu()
{
    QFETCH(int, serviceStatus);
    QFETCH(bool, withoutVideo);
    QFETCH(QString, choice);
    QFETCH(QStringList, menu);
    QFETCH(QString, expected);
    if (serviceStatus) {
        addChannel(m_anna, Vo::VorlynRovedavov, QStringLiteral("4711"),
            Vo::CommunicationChannelStatus(serviceStatus), Vo::DefaultChannel);
    }
    addChannel(m_anna, Vo::MobilePhone, QStringLiteral("+49170555"));
    addChannel(m_anna, Vo::LandlinePhone, QStringLiteral("+4930123"));
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy phone(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    QSignalSpy video(
        launcher, qOverload<const VContact &, bool>(&VComponentLauncher::openVideoChat));
    QSignalSpy custom(launcher, &VComponentLauncher::openPhoneWithCustomNumber);
    answerMenu(choice);
    VComponentLauncher::emitOpenPhone(m_anna, withoutVideo);
    QCOMPARE(m_menu, menu);
    if (expected.startsWith(QLatin1String("phone:"))) {
        QCOMPARE(phone.size(), 1);
        QCOMPARE(phone.first().first().value<VCommunicationChannel>().id(), expected.mid(6));
    } else {
        QCOMPARE(phone.size(), 0);
    }
    QCOMPARE(video.size(), expected == QLatin1String("video") ? 1 : 0);
    QCOMPARE(custom.size(), expected == QLatin1String("custom") ? 1 : 0);
}

void tst_VComponentLauncher::smsMenuAlsoForOneNumber()
{
    addChannel(m_anna, Vo::MobilePhone, QStringLiteral("+49170555"));
    addChannel(m_anna, Vo::LandlinePhone, QStringLiteral("+4930123"));
    QSignalSpy sms(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms));
    answerMenu(QStringLiteral("+49170555"));
    VComponentLauncher::emitOpenSms(m_anna);
    QCOMPARE(m_menu, (QStringList { "+49170555", "-", "Add number" }));
    QCOMPARE(sms.size(), 1);
    QCOMPARE(sms.first().first().value<VCommunicationChannel>().type(), Vo::MobilePhone);
}

void tst_VComponentLauncher::emailByContact_data()
{
    QTest::addColumn<QStringList>("mails");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<int>("requests");
    QTest::newRow("none: no request") << QStringList() << QStringList() << 0;
    QTest::newRow("one: no menu") << QStringList { "a@x.org" } << QStringList() << 1;
    QTest::newRow("two: menu") << QStringList { "a@x.org", "b@x.org" }
                               << QStringList { "a@x.org", "b@x.org" } << 1;
}

void tst_VComponentLauncher::emailByContact()
{
    QFETCH(QStringList, mails);
    QFETCH(QStringList, menu);
    QFETCH(int, requests);
    for (const QString &mail : std::as_const(mails))
        addChannel(m_anna, Vo::Email, mail);
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy email(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    answerMenu(QStringLiteral("b@x.org"));
    if (mails.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no email channels")));
    VComponentLauncher::emitOpenEmail(m_anna, VComponentLauncher::SendFileLink);
    QCOMPARE(m_menu, menu);
    QCOMPARE(email.size(), requests);
    if (requests) {
        QCOMPARE(email.first().at(0).value<VCommunicationChannel>().id(), mails.last());
        QCOMPARE(email.first().at(1).value<VComponentLauncher::EmailHandler>(),
            VComponentLauncher::SendFileLink);
    }
}

void tst_VComponentLauncher::openDefaultChannel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("signal"); // "phone", "chat" or "" for nothing
    QTest::newRow("facebook") << int(Vo::Facebook) << "";
    QTest::newRow("linkedin") << int(Vo::LinkedIn) << "";
    QTest::newRow("extended profile") << int(Vo::VorlynExtendedProfile) << "";
    QTest::newRow("mobile") << int(Vo::MobilePhone) << "phone";
    QTest::newRow("landline") << int(Vo::LandlinePhone) << "phone";
    QTest::newRow("icq") << int(Vo::IcqRovedavov) << "chat";
}

void tst_VComponentLauncher::openDefaultChannel()
{
    QFETCH(int, type);
    QFETCH(QString, signal);
    VCommunicationChannel channel;
    channel.setType(Vo::CommunicationChannelType(type));
    channel.setId(QStringLiteral("x"));
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy phone(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openPhone));
    QSignalSpy chat(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    VComponentLauncher::emitOpenDefault(channel);
    QCOMPARE(phone.size(), signal == QLatin1String("phone") ? 1 : 0);
    QCOMPARE(chat.size(), signal == QLatin1String("chat") ? 1 : 0);
}

void tst_VComponentLauncher::openDefaultContact_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("messenger");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default is chat") << QVariant() << true << false << "chat";
    QTest::newRow("chat without messenger") << QVariant(1) << false << false << "actionmenu";
    QTest::newRow("2 is not offered") << QVariant(2) << true << false << "actionmenu";
    QTest::newRow("call") << QVariant(3) << true << false << "menu";
    QTest::newRow("video chat with camera") << QVariant(4) << true << true << "video";
    QTest::newRow("video chat without camera") << QVariant(4) << true << false << "actionmenu";
    QTest::newRow("sms") << QVariant(5) << true << false << "menu";
}

void tst_VComponentLauncher::openDefaultContact()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, messenger);
    QFETCH(bool, camera);
    QFETCH(QString, expected);
    {
        VSettings settings(QStringLiteral("contactlist"), vorlyn::UserScope);
        if (setting.isValid())
            settings.setValue(QStringLiteral("doubleClickOnContact"), setting);
        else
            settings.remove(QStringLiteral("doubleClickOnContact"));
    }
    if (messenger) {
        VCommunicationChannel channel = addChannel(m_anna, Vo::VorlynRovedavov,
            QStringLiteral("4711"), Vo::ChannelOnline, Vo::DefaultChannel);
        channel.setTempFlags(camera ? Vo::WebcamTempFlag : Vo::NoTempFlag);
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    }
    auto *launcher = VComponentLauncher::instance();
    QSignalSpy chat(
        launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    QSignalSpy video(
        launcher, qOverload<const VContact &, bool>(&VComponentLauncher::openVideoChat));
    QSignalSpy actionMenu(VComponentCommunication::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentCommunication::rippleOpenActionMenu));
    answerMenu(QString());
    VComponentLauncher::emitOpenDefault(m_anna);
    QCOMPARE(chat.size(), expected == QLatin1String("chat") ? 1 : 0);
    QCOMPARE(video.size(), expected == QLatin1String("video") ? 1 : 0);
    QCOMPARE(actionMenu.size(), expected == QLatin1String("actionmenu") ? 1 : 0);
    QCOMPARE(m_menuShown, expected == QLatin1String("menu"));
}

void tst_VComponentLauncher::mailPluginGetsEmailRequest()
{
    const VCommunicationChannel mail = addChannel(m_anna, Vo::Email, QStringLiteral("a@x.org"));
    QSignalSpy email(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendEmail);
    QCOMPARE(email.size(), 1);
    QVERIFY(!QTest::qWaitFor([this] { return QFile::exists(m_record); }, 1000));
}

void tst_VComponentLauncher::mailFallbackReachesMailProgram_data()
{
    QTest::addColumn<bool>("withContact");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("contact's name and address")
        << true << QString::fromUtf8("Jürgen Müller") << "jm@example.org"
        << QByteArray("mailto:J%C3%BCrgen%20M%C3%BCller<jm@example.org>");
    QTest::newRow("no contact: the address alone")
        << false << QString() << "jm@example.org" << QByteArray("mailto:jm@example.org");
    QTest::newRow("nothing smuggled in by name or address")
        << true << "x>?cc=evil@x.org&body="
        << "a@b.org?bcc=spy@x.org"
        << QByteArray("mailto:x%3E%3Fcc%3Devil%40x.org%26body%3D<a@b.org%3Fbcc%3Dspy@x.org>");
}

void tst_VComponentLauncher::mailFallbackReachesMailProgram()
{
    QFETCH(bool, withContact);
    QFETCH(QString, nickname);
    QFETCH(QString, address);
    QFETCH(QByteArray, received);
    VCommunicationChannel mail;
    mail.setType(Vo::Email);
    mail.setId(address);
    if (withContact)
        mail.setContact(VBaseUserModel::createContact(nickname, QString()));
    VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendEmail);
    QCOMPARE(receivedByMailProgram(), received + '\0');

    // Other purposes need the mail plug-in: without it nothing happens.
    QFile::remove(m_record);
    VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendChatInvitation);
    QVERIFY(!QTest::qWaitFor([this] { return QFile::exists(m_record); }, 1000));
}

void tst_VComponentLauncher::mailtoLinkOpenedInProcessReachesMailProgram()
{
    VComponentLauncher::instance();
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:anna@example.org?subject=hi"))));
    QCOMPARE(receivedByMailProgram(), QByteArray("mailto:anna@example.org") + '\0');

    // With a mail plug-in listening, the link becomes its request.
    QFile::remove(m_record);
    QSignalSpy email(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:bert@example.org"))));
    QCOMPARE(email.size(), 1);
    const auto channel = email.first().first().value<VCommunicationChannel>();
    QCOMPARE(channel.type(), Vo::Email);
    QCOMPARE(channel.id(), QStringLiteral("bert@example.org"));
    QVERIFY(!channel.contact().isValid());
}

void tst_VComponentLauncher::systemEmailGoesToMailProgram()
{
    QSignalSpy email(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    VCommunicationChannel mail;
    mail.setType(Vo::Email);
    mail.setId(QStringLiteral("jm@example.org"));
    mail.setContact(m_anna);
    VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendSystemEmail);
    QCOMPARE(email.size(), 0);
    QCOMPARE(receivedByMailProgram(),
        QByteArray("mailto:J%C3%BCrgen%20M%C3%BCller<jm@example.org>") + '\0');
    // The launcher's own handler is back afterwards.
    QFile::remove(m_record);
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:bert@example.org"))));
    QCOMPARE(email.size(), 1);
}

QTEST_MAIN(tst_VComponentLauncher)

#include "tst_vcomponentlauncher.moc"
