// The side panel against real things: a real contact store, the component bus, application
// plug-ins built and signed by the build (chat, SMS, slide show and web folder) loaded from the
// plug-in folder beside this program's private copy, and a login at the local test service for
// the actions that need the connection.

#include "commtestsupport.h"
#include "ripplecontactdata.h"
#include "rippleinformation.h"
#include "ripplemydata.h"
#include "ripplesavechannel.h"
#include "ripplesavequestion.h"
#include "ripplestylepanel.h"
#include "rippletestsupport.h"
#include "vapplicationpluginloader.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdir.h"
#include "vmessagebox.h"
#include "vsettings.h"
#include "vtestservice.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace rippletest;

Q_DECLARE_METATYPE(QList<vorlyn::VContact>)

namespace {

// What the bus and the launcher were asked, in order, as short texts.
class RipplePanelRecorder : public QObject
{
public:
    RipplePanelRecorder()
    {
        VComponentCommunication *bus = VComponentCommunication::instance();
        VComponentLauncher *launcher = VComponentLauncher::instance();
        connect(bus, &VComponentCommunication::goBackToContactList, this,
            [this] { events << QStringLiteral("back"); });
        connect(bus, &VComponentCommunication::rippleSmsChangeNumber, this,
            [this](const VCommunicationChannel &c) {
                events << QStringLiteral("smsnumber:") + c.id();
            });
        connect(bus, &VComponentCommunication::rippleSystemMail, this,
            [this](const VCommunicationChannel &c) {
                events << QStringLiteral("systemmail:") + c.id();
            });
        connect(bus, &VComponentCommunication::rippleInformationPage, this,
            [this] { events << QStringLiteral("information"); });
        connect(launcher, qOverload<>(&VComponentLauncher::openSms), this,
            [this] { events << QStringLiteral("sms"); });
        connect(
            launcher, &VComponentLauncher::openSlideshow, this, [this](const QList<VContact> &c) {
                events << QStringLiteral("slideshow:%1").arg(c.value(0).toLocalId());
            });
        connect(launcher, &VComponentLauncher::openSlideshowWithScreenshot, this,
            [this](const QList<VContact> &c) {
                events << QStringLiteral("slideshowscreenshot:%1").arg(c.value(0).toLocalId());
            });
        connect(launcher, &VComponentLauncher::openGallerySender, this, [this](const VContact &c) {
            events << QStringLiteral("gallery:%1").arg(c.toLocalId());
        });
        connect(launcher, &VComponentLauncher::openGallerySenderWithScreenshot, this,
            [this](const VContact &c) {
                events << QStringLiteral("galleryscreenshot:%1").arg(c.toLocalId());
            });
    }
    QStringList events;
};

} // namespace

class tst_RippleStylePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stacksOwnPagesThenPluginWidgets();
    void pluginWidgetsOutliveThePanel();
    void screenshotAndPictures_data();
    void screenshotAndPictures();
    void offlineStopsTheAction();
    void ownNameIsCheckedOncePerRun_data();
    void ownNameIsCheckedOncePerRun();
    void savedNameResumesTheAction();
    void smsByNumberOrAddress_data();
    void smsByNumberOrAddress();
    void mailAboutTheService_data();
    void mailAboutTheService();
    void stepsMoveBetweenPages_data();
    void stepsMoveBetweenPages();
    void informationPageSettingIsShared();
    void pluginWidgetByIndex_data();
    void pluginWidgetByIndex();
    void addContactShowsTheContactData();
    void backKeysReturnToTheList_data();
    void backKeysReturnToTheList();
    void shownPanelGivesItsPageTheFocus();

private:
    bool signIn();
    bool signOut();
    QWidget *pluginWidget(const QString &name) const;
    static VContact own()
    {
        VContact contact = VContact::currentUser();
        contact.setOwnUserWriteProtection(false);
        return contact;
    }
    static void setSetting(const QString &key, const QVariant &value)
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        settings.setValue(QStringLiteral("ripple/") + key, value);
    }
    VCommunicationChannel serviceChannel(
        const VContact &contact, Vo::CommunicationChannelStatus status, Vo::ClientSystem client);
    // Answers the next modal message box with OK and keeps its text.
    void answerMessageBox();

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<rippleStylePanel> m_panel;
    QString m_user;
    QString m_messageText;
    QPointer<QTimer> m_answer;
};

void tst_RippleStylePanel::initTestCase()
{
    qRegisterMetaType<QList<VContact>>();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    const QString built = qEnvironmentVariable("RIPPLE_TEST_PLUGIN_DIR");
    const QString folder = VDir::applicationsPluginPath();
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    QVERIFY(QDir().mkpath(folder));
    for (const char *name :
        { "libvorlynChat.so", "libvorlynSms.so", "libvorlynPixora.so", "libvorlynWebFolder.so" }) {
        const QString from = built + QLatin1Char('/') + QLatin1String(name);
        const QString to = folder + QLatin1Char('/') + QLatin1String(name);
        QVERIFY2(QFile::copy(from, to), qPrintable(from));
        QVERIFY(QFile::copy(from + QStringLiteral(".info"), to + QStringLiteral(".info")));
    }
    VApplicationPluginLoader::instance()->loadPlugins(true);
    for (quint16 id : { 4, 18, 40, 58 })
        QVERIFY2(VApplicationPluginLoader::instance()->isPluginLoaded(id),
            qPrintable(QString::number(id)));

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(signIn());
}

void tst_RippleStylePanel::init()
{
    m_user = signInFreshStore();
    QVERIFY(!m_user.isEmpty());
    QVERIFY(own().setForename(QStringLiteral("Ada")));
    rippleStylePanel::resetOwnNameCheck();
    m_panel = std::make_unique<rippleStylePanel>();
    m_panel->setSwitchAnimationStyle(VStackedWidget::NoSwitchAnimation);
    m_messageText.clear();
}

void tst_RippleStylePanel::cleanup()
{
    delete m_answer;
    m_panel.reset();
    VBaseUserModel::cleanup();
}

void tst_RippleStylePanel::cleanupTestCase()
{
    if (VCommMain::instancePtr()) {
        signOut();
        QVERIFY(destroyFacade());
    }
    m_service.reset();
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
}

bool tst_RippleStylePanel::signIn()
{
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        return true;
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return QTest::qWaitFor([&comm] { return comm.isOnline(); }, 15000);
}

bool tst_RippleStylePanel::signOut()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm->isOnline())
        return true;
    QSignalSpy loggedOut(comm, &VCommMain::onLogout);
    return comm->logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

QWidget *tst_RippleStylePanel::pluginWidget(const QString &name) const
{
    for (int i = 0; i < m_panel->count(); ++i) {
        if (m_panel->widget(i)->objectName() == name + QStringLiteral("/ripple"))
            return m_panel->widget(i);
    }
    return nullptr;
}

VCommunicationChannel tst_RippleStylePanel::serviceChannel(
    const VContact &contact, Vo::CommunicationChannelStatus status, Vo::ClientSystem client)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("2000%1").arg(contact.toLocalId()));
    channel.setAccountId(QStringLiteral("default"));
    channel.setStatus(status);
    channel.setClientType(client);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact.communicationChannel(Vo::VorlynRovedavov, channel.id());
}

void tst_RippleStylePanel::answerMessageBox()
{
    delete m_answer;
    auto *timer = new QTimer(this);
    m_answer = timer;
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        m_messageText = box->text();
        box->done(QMessageBox::Ok);
    });
    timer->start();
}

void tst_RippleStylePanel::stacksOwnPagesThenPluginWidgets()
{
    QCOMPARE(m_panel->indexOf(m_panel->myDataPage()), 0);
    QCOMPARE(m_panel->indexOf(m_panel->saveQuestionPage()), 1);
    QCOMPARE(m_panel->indexOf(m_panel->saveChannelPage()), 2);
    QCOMPARE(m_panel->indexOf(m_panel->contactDataPage()), 3);
    QCOMPARE(m_panel->indexOf(m_panel->informationPage()), 4);
    QStringList rest;
    for (int i = 5; i < m_panel->count(); ++i)
        rest << m_panel->widget(i)->objectName();
    QStringList expected;
    for (const QPointer<QWidget> &widget : VApplicationPluginLoader::instance()->rippleWidgets())
        expected << widget->objectName();
    QCOMPARE(rest, expected);
    QCOMPARE(rest.size(), 4);
}

void tst_RippleStylePanel::pluginWidgetsOutliveThePanel()
{
    QPointer<QWidget> chat = pluginWidget(QStringLiteral("Chat"));
    QVERIFY(chat);
    QCOMPARE(chat->parentWidget(), m_panel.get());
    QPointer<QWidget> ownPage = m_panel->contactDataPage();
    m_panel.reset();
    QVERIFY(ownPage.isNull());
    QVERIFY(chat);
    QVERIFY(!chat->parent());
    // A new panel takes them again.
    m_panel = std::make_unique<rippleStylePanel>();
    QCOMPARE(chat->parentWidget(), m_panel.get());
}

void tst_RippleStylePanel::screenshotAndPictures_data()
{
    QTest::addColumn<bool>("screenshot");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("client");
    QTest::addColumn<bool>("withEmail");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("back");

    QTest::newRow("screenshot, desktop online") << true << int(Vo::ChannelOnline) << int(Vo::Linux)
                                                << true << "slideshowscreenshot" << true;
    QTest::newRow("pictures, desktop away")
        << false << int(Vo::ChannelAway) << int(Vo::Windows) << false << "slideshow" << true;
    QTest::newRow("screenshot, only e-mail")
        << true << -1 << 0 << true << "galleryscreenshot" << false;
    QTest::newRow("pictures, desktop offline, e-mail")
        << false << int(Vo::ChannelOffline) << int(Vo::Linux) << true << "gallery" << false;
    QTest::newRow("screenshot, web client, e-mail")
        << true << int(Vo::ChannelOnline) << int(Vo::Web) << true << "galleryscreenshot" << false;
    QTest::newRow("screenshot, waiting for authorization")
        << true << int(Vo::ChannelWaitingForAuthorization) << int(Vo::Linux) << false << QString()
        << true;
    QTest::newRow("pictures, unknown client")
        << false << int(Vo::ChannelOnline) << 0 << false << QString() << true;
    QTest::newRow("screenshot, neither") << true << -1 << 0 << false << QString() << true;
}

void tst_RippleStylePanel::screenshotAndPictures()
{
    QFETCH(bool, screenshot);
    QFETCH(int, status);
    QFETCH(int, client);
    QFETCH(bool, withEmail);
    QFETCH(QString, opened);
    QFETCH(bool, back);

    const VContact contact = makeContact(QStringLiteral("Grace"));
    VCommunicationChannel channel;
    if (status >= 0)
        channel = serviceChannel(
            contact, Vo::CommunicationChannelStatus(status), Vo::ClientSystem(client));
    if (withEmail) {
        const VCommunicationChannel mail
            = addChannel(contact, Vo::Email, QStringLiteral("grace@example.org"));
        if (!channel.isValid())
            channel = mail;
    }
    if (!channel.isValid())
        channel = addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"));
    m_panel->setCurrentWidget(m_panel->saveQuestionPage());

    RipplePanelRecorder recorder;
    if (screenshot)
        VComponentCommunication::emitRippleSendScreenshot(channel);
    else
        VComponentCommunication::emitRippleSendPicture(channel);

    QStringList expected;
    if (!opened.isEmpty())
        expected << opened + QStringLiteral(":%1").arg(contact.toLocalId());
    if (back)
        expected << QStringLiteral("back");
    QCOMPARE(recorder.events, expected);
    QCOMPARE(m_panel->pendingType(), screenshot ? 4 : 5);
    QCOMPARE(m_panel->channel(), channel);
    // The panel keeps its page; the main view decides what going back means.
    QCOMPARE(m_panel->currentWidget(), m_panel->saveQuestionPage());
}

void tst_RippleStylePanel::offlineStopsTheAction()
{
    QVERIFY(signOut());
    const VContact contact = makeContact(QStringLiteral("Grace"));
    const VCommunicationChannel channel = serviceChannel(contact, Vo::ChannelOnline, Vo::Linux);
    RipplePanelRecorder recorder;
    answerMessageBox();
    VComponentCommunication::emitRippleSendScreenshot(channel);
    QCOMPARE(
        m_messageText, QStringLiteral("<b>Offline</b><br>This will not work while your offline."));
    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(m_panel->pendingType(), int(rippleStylePanel::NoAction));
    QVERIFY(signIn());
}

void tst_RippleStylePanel::ownNameIsCheckedOncePerRun_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QVariant>("needConfirm");
    QTest::addColumn<bool>("asked");

    QTest::newRow("empty name") << QString() << QVariant() << true;
    QTest::newRow("empty name, answered before") << QString() << QVariant(false) << false;
    QTest::newRow("name given") << "Ada" << QVariant(true) << false;
}

void tst_RippleStylePanel::ownNameIsCheckedOncePerRun()
{
    QFETCH(QString, first);
    QFETCH(QVariant, needConfirm);
    QFETCH(bool, asked);

    if (first.isEmpty())
        own().removeValue(Vo::ForenameRole);
    if (needConfirm.isValid())
        setSetting(QStringLiteral("needconfirm"), needConfirm);
    const VContact contact = makeContact(QStringLiteral("Grace"));
    const VCommunicationChannel channel = serviceChannel(contact, Vo::ChannelOnline, Vo::Linux);

    RipplePanelRecorder recorder;
    VComponentCommunication::emitRippleSendScreenshot(channel);
    const QString slideshow = QStringLiteral("slideshowscreenshot:%1").arg(contact.toLocalId());
    if (asked) {
        QCOMPARE(m_panel->currentWidget(), m_panel->myDataPage());
        QCOMPARE(recorder.events, QStringList());
    } else {
        QCOMPARE(recorder.events, (QStringList { slideshow, QStringLiteral("back") }));
    }

    // A second action in the same run never asks again, even with the name still empty.
    m_panel->setCurrentWidget(m_panel->saveQuestionPage());
    recorder.events.clear();
    VComponentCommunication::emitRippleSendPicture(channel);
    QCOMPARE(recorder.events,
        (QStringList {
            QStringLiteral("slideshow:%1").arg(contact.toLocalId()), QStringLiteral("back") }));
    QCOMPARE(m_panel->currentWidget(), m_panel->saveQuestionPage());

    // Only a new run asks again.
    rippleStylePanel::resetOwnNameCheck();
    QCOMPARE(m_panel->confirmOwnProfile(), asked);
}

void tst_RippleStylePanel::savedNameResumesTheAction()
{
    own().removeValue(Vo::ForenameRole);
    const VContact contact = makeContact(QStringLiteral("Grace"));
    const VCommunicationChannel channel = serviceChannel(contact, Vo::ChannelOnline, Vo::Linux);
    RipplePanelRecorder recorder;
    VComponentCommunication::emitRippleSendScreenshot(channel);
    RippleMyData *page = m_panel->myDataPage();
    QCOMPARE(m_panel->currentWidget(), page);

    page->m_FirstNameLineEdit->setText(QStringLiteral("Augusta"));
    page->buttonBox->button(QDialogButtonBox::Save)->click();
    QCOMPARE(recorder.events,
        (QStringList { QStringLiteral("slideshowscreenshot:%1").arg(contact.toLocalId()),
            QStringLiteral("back") }));
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("Augusta"));

    // What the page stored is what the panel reads: a new run does not ask.
    own().removeValue(Vo::ForenameRole);
    rippleStylePanel::resetOwnNameCheck();
    QVERIFY(!m_panel->confirmOwnProfile());
}

void tst_RippleStylePanel::smsByNumberOrAddress_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("page");

    QTest::newRow("number") << "+49 30 1234567" << int(Vo::LandlinePhone)
                            << QStringList { "smsnumber:+49 30 1234567" } << "sms";
    QTest::newRow("address") << "grace@example.org" << int(Vo::Email) << QStringList { "sms" }
                             << QString();
}

void tst_RippleStylePanel::smsByNumberOrAddress()
{
    QFETCH(QString, id);
    QFETCH(int, type);
    QFETCH(QStringList, events);
    QFETCH(QString, page);

    m_panel->show();
    m_panel->myDataPage()->setMailNoteVisible(true);
    const VContact contact = makeContact(id);
    const VCommunicationChannel channel
        = addChannel(contact, Vo::CommunicationChannelType(type), id);
    m_panel->setCurrentWidget(m_panel->saveQuestionPage());
    RipplePanelRecorder recorder;
    VComponentLauncher::emitOpenSms(channel);

    QCOMPARE(recorder.events, events);
    QCOMPARE(m_panel->pendingType(), 7);
    QCOMPARE(m_panel->channel(), channel);
    QVERIFY(m_panel->myDataPage()->label_5->isHidden());
    QCOMPARE(m_panel->currentWidget(),
        page.isEmpty() ? static_cast<QWidget *>(m_panel->saveQuestionPage()) : pluginWidget(page));

    // Step 0 repeats the pending SMS: the SMS page again.
    m_panel->setCurrentWidget(m_panel->saveQuestionPage());
    VComponentCommunication::emitRippleGoTo(0);
    QCOMPARE(m_panel->currentWidget(), pluginWidget(QStringLiteral("sms")));
}

void tst_RippleStylePanel::mailAboutTheService_data()
{
    QTest::addColumn<int>("handler");
    QTest::addColumn<QVariant>("mailAbout");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");

    const QString mail = QStringLiteral("systemmail:grace@example.org");
    QTest::newRow("invitation with contact data")
        << 1 << QVariant() << false << QStringList() << "Chat" << 1;
    QTest::newRow("chat invitation") << 2 << QVariant(true) << true << QStringList() << "Chat" << 1;
    QTest::newRow("system mail, unknown address")
        << 1 << QVariant(false) << false << QStringList { mail } << "save question" << 1;
    QTest::newRow("system mail, listed contact")
        << 2 << QVariant(false) << true << QStringList { mail, "back" } << "contact data" << 1;
    QTest::newRow("plain mail ignored")
        << 0 << QVariant() << false << QStringList() << "contact data" << -1;
    QTest::newRow("file link ignored")
        << 3 << QVariant() << false << QStringList() << "contact data" << -1;
    QTest::newRow("system e-mail ignored")
        << 4 << QVariant() << false << QStringList() << "contact data" << -1;
}

void tst_RippleStylePanel::mailAboutTheService()
{
    QFETCH(int, handler);
    QFETCH(QVariant, mailAbout);
    QFETCH(bool, listed);
    QFETCH(QStringList, events);
    QFETCH(QString, page);
    QFETCH(int, type);

    if (mailAbout.isValid())
        setSetting(QStringLiteral("MailAboutVorlyn"), mailAbout);
    const VContact contact = makeContact(QStringLiteral("Grace"));
    if (listed)
        contact.addTag(QStringLiteral("all"), Vo::TagOptions(3));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::Email, QStringLiteral("grace@example.org"));
    m_panel->setCurrentWidget(m_panel->contactDataPage());
    RipplePanelRecorder recorder;
    emit VComponentLauncher::instance()->openEmail(
        channel, VComponentLauncher::EmailHandler(handler));

    QCOMPARE(recorder.events, events);
    QCOMPARE(m_panel->pendingType(), type);
    QWidget *expected = page == QStringLiteral("save question")
        ? static_cast<QWidget *>(m_panel->saveQuestionPage())
        : page == QStringLiteral("contact data")
        ? static_cast<QWidget *>(m_panel->contactDataPage())
        : pluginWidget(page);
    QCOMPARE(m_panel->currentWidget(), expected);
    if (type >= 0) {
        QVERIFY(!m_panel->myDataPage()->label_5->isHidden());
        if (page == QStringLiteral("save question"))
            QCOMPARE(m_panel->saveQuestionPage()->channel(), channel);
    }
}

void tst_RippleStylePanel::stepsMoveBetweenPages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("1 save question") << 7 << 1 << "save question" << QStringList();
    QTest::newRow("2 contact data") << 7 << 2 << "contact data" << QStringList();
    QTest::newRow("3 save channel") << 4 << 3 << "save channel" << QStringList();
    QTest::newRow("4 after the mail about the service")
        << 1 << 4 << "information" << QStringList { "information" };
    QTest::newRow("4 after an sms") << 7 << 4 << "my data" << QStringList { "back" };
    QTest::newRow("4 after a screenshot") << 4 << 4 << "my data" << QStringList { "back" };
    QTest::newRow("unknown step") << 7 << 9 << "my data" << QStringList();
}

void tst_RippleStylePanel::stepsMoveBetweenPages()
{
    QFETCH(int, kind);
    QFETCH(int, step);
    QFETCH(QString, page);
    QFETCH(QStringList, events);

    // The pending action and its channel, as an SMS or a mail leaves them.
    const VContact contact = makeContact(QStringLiteral("+491701234567"));
    contact.addTag(QStringLiteral("all"), Vo::TagOptions(3));
    setSetting(QStringLiteral("MailAboutVorlyn"), false);
    const VCommunicationChannel channel = kind == 7
        ? addChannel(contact, Vo::MobilePhone, QStringLiteral("+491701234567"))
        : addChannel(contact, Vo::Email, QStringLiteral("grace@example.org"));
    if (kind == 7) {
        VComponentLauncher::emitOpenSms(channel);
    } else if (kind == 1) {
        emit VComponentLauncher::instance()->openEmail(
            channel, VComponentLauncher::SendChatInvitation);
    } else {
        setSetting(QStringLiteral("needconfirm"), true);
        own().removeValue(Vo::ForenameRole);
        VComponentCommunication::emitRippleSendScreenshot(channel);
    }
    QCOMPARE(m_panel->pendingType(), kind);
    m_panel->setCurrentIndex(0);

    RipplePanelRecorder recorder;
    VComponentCommunication::emitRippleGoTo(step);
    QCOMPARE(recorder.events, events);
    const QMap<QString, QWidget *> pages { { QStringLiteral("my data"), m_panel->myDataPage() },
        { QStringLiteral("save question"), m_panel->saveQuestionPage() },
        { QStringLiteral("save channel"), m_panel->saveChannelPage() },
        { QStringLiteral("contact data"), m_panel->contactDataPage() },
        { QStringLiteral("information"), m_panel->informationPage() } };
    QCOMPARE(m_panel->currentWidget(), pages.value(page));
    if (page == QStringLiteral("save question"))
        QCOMPARE(m_panel->saveQuestionPage()->channel(), channel);
    if (page == QStringLiteral("save channel")) {
        QCOMPARE(m_panel->saveChannelPage()->vlabel_2->text(), channel.id());
        m_panel->saveChannelPage()->contactChanged(makeContact(QStringLiteral("Grace")));
        QCOMPARE(m_panel->saveChannelPage()->m_TypeComboBox->count(), 2); // 536, 636
    }
    if (page == QStringLiteral("contact data")) {
        QCOMPARE(m_panel->contactDataPage()->contact(), contact);
        QCOMPARE(m_panel->contactDataPage()->m_TypeComboBox->itemData(0).toInt(), 534);
    }
    if (page == QStringLiteral("information"))
        QVERIFY(m_panel->informationPage()->isCloseArmed());
}

// The information page stores "nochatinfo"; the panel reads the same key after the mail.
void tst_RippleStylePanel::informationPageSettingIsShared()
{
    const VContact contact = makeContact(QStringLiteral("Grace"));
    contact.addTag(QStringLiteral("all"), Vo::TagOptions(3));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::Email, QStringLiteral("grace@example.org"));
    emit VComponentLauncher::instance()->openEmail(channel, VComponentLauncher::SendChatInvitation);
    m_panel->show();
    m_panel->informationPage()->checkBox->click();

    RipplePanelRecorder recorder;
    VComponentCommunication::emitRippleGoTo(4);
    QCOMPARE(recorder.events, QStringList { QStringLiteral("back") });
}

void tst_RippleStylePanel::pluginWidgetByIndex_data()
{
    QTest::addColumn<int>("plugin");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");

    QTest::newRow("chat") << 4 << 0 << "Chat";
    QTest::newRow("sms") << 18 << 0 << "sms";
    QTest::newRow("negative index") << 4 << -1 << QString();
    QTest::newRow("past the end") << 4 << 1 << QString();
    QTest::newRow("plug-in not loaded") << 8 << 0 << QString();
}

void tst_RippleStylePanel::pluginWidgetByIndex()
{
    QFETCH(int, plugin);
    QFETCH(int, index);
    QFETCH(QString, page);
    m_panel->setCurrentWidget(m_panel->saveChannelPage());
    VComponentCommunication::emitRippleGoToWidget(quint16(plugin), index);
    QCOMPARE(m_panel->currentWidget(),
        page.isEmpty() ? static_cast<QWidget *>(m_panel->saveChannelPage()) : pluginWidget(page));
}

void tst_RippleStylePanel::addContactShowsTheContactData()
{
    const VContact contact = makeContact(QStringLiteral("+491701234567"));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::MobilePhone, QStringLiteral("+491701234567"));
    VComponentLauncher::emitOpenSms(channel);
    VComponentCommunication::emitRippleAddContact(VComponentCommunication::SmsHandler);
    QCOMPARE(m_panel->currentWidget(), m_panel->contactDataPage());
    QCOMPARE(m_panel->contactDataPage()->contact(), contact);
    QCOMPARE(m_panel->contactDataPage()->vlabel_3->text(), channel.id());
    QCOMPARE(m_panel->contactDataPage()->m_TypeComboBox->count(), 2);
}

void tst_RippleStylePanel::backKeysReturnToTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("back");
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << 1;
    QTest::newRow("right") << int(Qt::Key_Right) << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
}

void tst_RippleStylePanel::backKeysReturnToTheList()
{
    QFETCH(int, key);
    QFETCH(int, back);
    QSignalSpy spy(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    QTest::keyClick(m_panel.get(), Qt::Key(key));
    QCOMPARE(spy.count(), back);
}

void tst_RippleStylePanel::shownPanelGivesItsPageTheFocus()
{
    m_panel->setCurrentWidget(m_panel->informationPage());
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->informationPage()->hasFocus(), 5000);
}

QTEST_MAIN(tst_RippleStylePanel)
#include "tst_ripplestylepanel.moc"
