#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "modaltestutil.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vdir.h"
#include "vfont.h"
#include "vinvitefriends.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vmlvideoapi.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vregisterwizard.h"
#include "vsettings.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace tst_vorlynmainuserdata {

constexpr quint32 UserDataAnnaId = 100001;
const QString UserDataAnnaMail = QStringLiteral("anna@example.org");
const QString UserDataPassword = QStringLiteral("secret-anna");

QString userDataStoreFolder()
{
    return VDir::userdbDataPath(true);
}

bool userDataWriteFile(const QString &path, const QByteArray &content = "data")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// What a modal message box said, once answered.
struct UserDataShownBox
{
    QString title;
    QString text;
    int count = 0;
};

std::shared_ptr<UserDataShownBox> userDataAnswerBoxes()
{
    auto shared = std::make_shared<UserDataShownBox>();
    auto *poll = new QTimer;
    poll->setInterval(5);
    // Answers until the test lets go of the record.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, weak = std::weak_ptr(shared)] {
        const std::shared_ptr<UserDataShownBox> box = weak.lock();
        if (!box) {
            poll->deleteLater();
            return;
        }
        auto *dialog = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++box->count;
        box->title = dialog->windowTitle();
        box->text = dialog->text();
        dialog->accept();
    });
    poll->start();
    return shared;
}

// A video API of named devices, for a machine without a camera.
class UserDataVideoApi : public VMLVideoApi
{
public:
    QList<VMLVideoDevice> devices() const override { return m_devices; }
    QList<VMLVideoDevice> m_devices;
};

} // namespace tst_vorlynmainuserdata

using namespace tst_vorlynmainuserdata;

// The main controller's work on the user's local data and its notices to the server: the
// reorganisation of a contact store from the tray's support menu, the contact import offered
// by offline messages, the usage statistics, the extended-profile notices and the camera
// check. Real store files, real logins against the local test service, which records every
// message.
class tst_VorlynMainUserData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reorganizeUserDatabase_data();
    void reorganizeUserDatabase();
    void reorganizeIsRefusedWhileOnline();
    void statisticsMessage_data();
    void statisticsMessage();
    void extendedProfileNotices_data();
    void extendedProfileNotices();
    void offeredImportOpensTheWizard_data();
    void offeredImportOpensTheWizard();
    void usableCameraSetsTheLoginFlag_data();
    void usableCameraSetsTheLoginFlag();

private:
    void makeMain();
    bool signIn();
    void saveLogin(quint32 userId, const QString &mail = QString());

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
    UserDataVideoApi m_videoApi;
};

void tst_VorlynMainUserData::initTestCase()
{
    VFont::init();
    VMLVideoApi::setDefaultApi(&m_videoApi);
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account anna;
    anna.userId = UserDataAnnaId;
    anna.email = UserDataAnnaMail;
    anna.password = VorlynLoginView::credentialDigest(UserDataPassword);
    m_service->addAccount(anna);
    commtest::useShortIntervals(*m_service);
}

void tst_VorlynMainUserData::cleanupTestCase()
{
    VMLVideoApi::setDefaultApi(nullptr);
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VorlynMainUserData::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/settings.ini"));
    QDir(userDataStoreFolder()).removeRecursively();
    m_videoApi.m_devices.clear();
    m_service->clearReceived();
}

void tst_VorlynMainUserData::cleanup()
{
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
    if (QDialog *wizard = VInviteFriends::Instance()->importWizard())
        delete wizard;
}

void tst_VorlynMainUserData::saveLogin(quint32 userId, const QString &mail)
{
    VLoginUserData data = VLoginUserDataModel::instance()->addUser(userId);
    data.setActivated(true);
    data.setCompleteWizardDisplayd(true);
    if (!mail.isEmpty())
        data.setEMail(mail);
}

void tst_VorlynMainUserData::makeMain()
{
    if (VLoginUserDataModel::instance()->userDataList().isEmpty()) {
        // The first start without saved logins runs the registration: refuse it.
        whenModalShows<VRegisterWizard>([](VRegisterWizard *wizard) { wizard->reject(); });
    }
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

bool tst_VorlynMainUserData::signIn()
{
    m_main->slotLogin(QString::number(UserDataAnnaId),
        VorlynLoginView::credentialDigest(UserDataPassword), UserDataPassword,
        VProtocolMessage::US_ONLINE, QNetworkProxy(QNetworkProxy::NoProxy), false, false);
    return QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 30000);
}

void tst_VorlynMainUserData::reorganizeUserDatabase_data()
{
    QTest::addColumn<QStringList>("users"); // "id" or "id mail"
    QTest::addColumn<QStringList>("files"); // in the store folder; "../x" beside it
    QTest::addColumn<QString>("chosen"); // the file picked in the dialog; "-": no dialog
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("removed");

    using L = QStringList;
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    const QString ok = s("Action successful");
    const QString refused = s("Action not possible");
    const QString done = s("Userdb successfully reorganized");
    const QString none = s("-");
    QTest::newRow("no saved login") << L() << L { s("100001.userdb") } << none << refused
                                    << s("There are no users exists on this computer") << L();
    QTest::newRow("store named by the user id")
        << L { s("100001") }
        << L { s("100001.userdb"), s("100001.discussiondb"), s("100002.userdb") } << none << ok
        << done << L { s("100001.userdb"), s("100001.discussiondb") };
    QTest::newRow("without a discussion store") << L { s("100001") } << L { s("100001.userdb") }
                                                << none << ok << done << L { s("100001.userdb") };
    QTest::newRow("older store named by the e-mail address")
        << L { s("100001 anna@example.org") }
        << L { s("anna@example.org.userdb"), s("anna@example.org.discussiondb") } << none << ok
        << done << L { s("anna@example.org.userdb"), s("anna@example.org.discussiondb") };
    QTest::newRow("no store at all") << L { s("100001 anna@example.org") } << L() << none << refused
                                     << s("Userdb file not found") << L();
    QTest::newRow("e-mail address that leaves the folder")
        << L { s("100001 ../victim") } << L { s("../victim.userdb") } << none << refused
        << s("Userdb file not found") << L();
    QTest::newRow("two users, dialog cancelled")
        << L { s("100001"), s("100002") } << L { s("100001.userdb") } << QString() << refused
        << s("No userdb file choosed to reorganize") << L();
    QTest::newRow("two users, store chosen")
        << L { s("100001"), s("100002") }
        << L { s("100001.userdb"), s("100002.userdb"), s("100002.discussiondb") }
        << s("100002.userdb") << ok << done << L { s("100002.userdb"), s("100002.discussiondb") };
    QTest::newRow("two users, file outside the folder chosen")
        << L { s("100001"), s("100002") } << L { s("../other.userdb") } << s("../other.userdb")
        << refused << s("Could not reorganize the userdb") << L();
}

void tst_VorlynMainUserData::reorganizeUserDatabase()
{
    QFETCH(QStringList, users);
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, removed);
    for (const QString &user : std::as_const(users)) {
        const QStringList parts = user.split(QLatin1Char(' '));
        saveLogin(parts.first().toUInt(), parts.value(1));
    }
    QDir().mkpath(userDataStoreFolder());
    for (const QString &file : std::as_const(files))
        QVERIFY(userDataWriteFile(userDataStoreFolder() + QLatin1Char('/') + file));
    makeMain();

    bool dialogShown = false;
    QString startFolder;
    if (chosen != QLatin1String("-")) {
        whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
            dialogShown = true;
            startFolder = dialog->directory().absolutePath();
            if (chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(userDataStoreFolder() + QLatin1Char('/') + chosen);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    const std::shared_ptr<UserDataShownBox> box = userDataAnswerBoxes();
    m_main->slotDeleteUserDB();

    QCOMPARE(box->count, 1);
    QCOMPARE(box->title, title);
    QCOMPARE(box->text, text);
    QCOMPARE(dialogShown, chosen != QLatin1String("-"));
    if (dialogShown)
        QCOMPARE(startFolder, QDir(userDataStoreFolder()).absolutePath());
    for (const QString &file : std::as_const(files)) {
        QCOMPARE(QFileInfo::exists(userDataStoreFolder() + QLatin1Char('/') + file),
            !removed.contains(file));
    }
}

void tst_VorlynMainUserData::reorganizeIsRefusedWhileOnline()
{
    saveLogin(UserDataAnnaId);
    makeMain();
    QVERIFY(signIn());
    const QString store = userDataStoreFolder() + QStringLiteral("/100001.userdb");
    QVERIFY(QFileInfo::exists(store));
    const std::shared_ptr<UserDataShownBox> box = userDataAnswerBoxes();
    m_main->slotDeleteUserDB();
    QCOMPARE(box->count, 1);
    QCOMPARE(box->title, QStringLiteral("Action not possible"));
    QCOMPARE(box->text, QStringLiteral("Please sign out to perform this action"));
    QVERIFY(QFileInfo::exists(store));
}

void tst_VorlynMainUserData::statisticsMessage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<quint32>>("options");
    QTest::addColumn<QString>("text");
    QTest::newRow("two options") << 3 << QList<quint32> { 7, 9 } << QStringLiteral("x");
    QTest::newRow("no option") << 12 << QList<quint32>() << QString();
    QTest::newRow("large values") << 5 << QList<quint32> { 4294967295u, 0, 1 }
                                  << QStringLiteral("feed reader");
}

void tst_VorlynMainUserData::statisticsMessage()
{
    QFETCH(int, type);
    QFETCH(QList<quint32>, options);
    QFETCH(QString, text);
    saveLogin(UserDataAnnaId);
    makeMain();
    QVERIFY(signIn());
    m_service->clearReceived();

    // Raised on the bus, as the plug-ins do.
    VComponentCommunication::emitSendStat(type, options, text);

    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(17, 0x4001), 1, 30000);
    const VTestMessage message = m_service->received(17, 0x4001).first();
    // ASCII text travels as bytes.
    QList<VTestArg> expected { { ts::DT_UINT32, 1137, uint(type) },
        { ts::DT_BINARY, 925, text.toLatin1() }, { ts::DT_UINT16, 1138, uint(options.size()) } };
    for (quint32 option : std::as_const(options))
        expected << VTestArg { ts::DT_UINT32, 1139, option };
    QCOMPARE(message.args.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(message.args.at(i).type, expected.at(i).type);
        QCOMPARE(message.args.at(i).field, expected.at(i).field);
        QCOMPARE(message.args.at(i).value.toString(), expected.at(i).value.toString());
    }
}

void tst_VorlynMainUserData::extendedProfileNotices_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("chatCommunity");
    QTest::addColumn<QList<uint>>("profiles");
    QTest::newRow("none") << false << false << QList<uint>();
    QTest::newRow("single profile") << true << false << QList<uint> { 4 };
    QTest::newRow("chat community profile") << false << true << QList<uint> { 1 };
    QTest::newRow("both, single first") << true << true << QList<uint> { 4, 1 };
}

void tst_VorlynMainUserData::extendedProfileNotices()
{
    QFETCH(bool, single);
    QFETCH(bool, chatCommunity);
    QFETCH(QList<uint>, profiles);
    // The flags of an earlier session.
    QVERIFY(VBaseUserModel::initialize(QString::number(UserDataAnnaId)));
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("extendedprofiles"));
        settings.setValue(QStringLiteral("Single"), single);
        settings.setValue(QStringLiteral("TwirlChat"), chatCommunity);
    }
    QVERIFY(VBaseUserModel::cleanup());
    saveLogin(UserDataAnnaId);
    makeMain();

    // Sent at each login success.
    QVERIFY(signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(61, 2), int(profiles.size()), 30000);
    QTest::qWait(200);
    const QList<VTestMessage> notices = m_service->received(61, 2);
    QCOMPARE(notices.size(), profiles.size());
    for (int i = 0; i < notices.size(); ++i) {
        const VTestMessage &notice = notices.at(i);
        QCOMPARE(notice.args.size(), 5);
        const QList<QPair<quint16, quint8>> layout { { 621, ts::DT_UINT32 }, { 1, ts::DT_UINT32 },
            { 860, ts::DT_UINT32 }, { 841, ts::DT_UINT32 }, { 842, ts::DT_UINT8 } };
        for (int j = 0; j < layout.size(); ++j) {
            QCOMPARE(notice.args.at(j).field, layout.at(j).first);
            QCOMPARE(notice.args.at(j).type, layout.at(j).second);
        }
        QCOMPARE(notice.args.at(0).value.toUInt(), 2u);
        QCOMPARE(notice.args.at(1).value.toUInt(), UserDataAnnaId);
        QCOMPARE(notice.args.at(3).value.toUInt(), profiles.at(i));
        QCOMPARE(notice.args.at(4).value.toUInt(), 1u);
    }
}

void tst_VorlynMainUserData::offeredImportOpensTheWizard_data()
{
    QTest::addColumn<bool>("dataWizardShown");
    QTest::addColumn<QList<QStringList>>("offers"); // first entry: the count as sent
    QTest::addColumn<QList<QStringList>>("opened");
    const QStringList two { QStringLiteral("2"), QStringLiteral("a@example.org"),
        QStringLiteral("b@example.org") };
    const QStringList twoAddresses = two.mid(1);
    QTest::newRow("wizard already shown")
        << true << QList<QStringList> { two } << QList<QStringList> { twoAddresses };
    QTest::newRow("two offers open the wizard twice")
        << true
        << QList<QStringList> { two, { QStringLiteral("1"), QStringLiteral("c@example.org") } }
        << QList<QStringList> { twoAddresses, { QStringLiteral("c@example.org") } };
    QTest::newRow("count beyond the texts")
        << true << QList<QStringList> { { QStringLiteral("5"), QStringLiteral("d@example.org") } }
        << QList<QStringList> { { QStringLiteral("d@example.org") } };
    QTest::newRow("waits for the user data wizard")
        << false << QList<QStringList> { two } << QList<QStringList> { twoAddresses };
}

void tst_VorlynMainUserData::offeredImportOpensTheWizard()
{
    QFETCH(bool, dataWizardShown);
    QFETCH(QList<QStringList>, offers);
    QFETCH(QList<QStringList>, opened);
    saveLogin(UserDataAnnaId);
    makeMain();
    QVERIFY(signIn());
    VLoginUserDataModel::instance()
        ->findUser(UserDataAnnaId)
        .setCompleteWizardDisplayd(dataWizardShown);
    QSignalSpy wizard(VInviteFriends::Instance(), &VInviteFriends::importWizardOpened);

    VTestMessage push(ts::APPL_USERDATA, ts::CMD_UD_CL_OFFLINEMESSAGES);
    push.add(ts::DT_UINT16, 1, 1);
    push.add(ts::DT_UINT16, 25, 71).add(ts::DT_UINT16, 2, uint(offers.size()));
    for (const QStringList &offer : std::as_const(offers)) {
        VTestMessage stored(71, 0x8001, 0);
        stored.add(ts::DT_UINT16, 1138, offer.first().toUInt());
        for (const QString &address : offer.mid(1))
            stored.add(ts::DT_TEXT, 55, address);
        push.add(ts::DT_BINARY, 3, VTestFrameCodec::encodeFrame(stored));
    }
    QSignalSpy got(&VCommMain::instance(), &VCommMain::onGotOfflineMessages);
    m_service->sendPush(push);
    QVERIFY(got.wait(5000));
    if (!dataWizardShown) {
        QTest::qWait(100);
        QCOMPARE(wizard.count(), 0);
        VComponentLauncher::emitOpenImportDialog();
    }
    QTRY_COMPARE_WITH_TIMEOUT(wizard.count(), int(opened.size()), 30000);
    for (int i = 0; i < opened.size(); ++i)
        QCOMPARE(wizard.at(i).first().toStringList(), opened.at(i));
    QVERIFY(VInviteFriends::Instance()->importWizard());
    // The offers stay stored.
    QList<VProtocolMessage *> stored;
    QVERIFY(VCommMain::instance().getOfflineMessages(71, stored));
    QCOMPARE(stored.size(), offers.size());
}

void tst_VorlynMainUserData::usableCameraSetsTheLoginFlag_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("flag");
    const QStringList two { QStringLiteral("Front camera"), QStringLiteral("USB camera") };
    QTest::newRow("no camera") << QStringList() << QString() << false;
    QTest::newRow("camera, none chosen") << two << QString() << true;
    QTest::newRow("chosen camera present") << two << QStringLiteral("USB camera") << true;
    QTest::newRow("chosen camera unplugged") << two << QStringLiteral("Old camera") << true;
}

void tst_VorlynMainUserData::usableCameraSetsTheLoginFlag()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, saved);
    QFETCH(bool, flag);
    for (const QString &name : std::as_const(devices))
        m_videoApi.m_devices << VMLVideoDevice(name, QStringLiteral("/dev/video0"));
    QVERIFY(VBaseUserModel::initialize(QString::number(UserDataAnnaId)));
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.setValue(QStringLiteral("voip/videodevice"), saved);
    }
    QVERIFY(VBaseUserModel::cleanup());
    saveLogin(UserDataAnnaId);
    makeMain();

    // The check runs before the login; the message server's login carries the flag.
    QVERIFY(signIn());
    const QList<VTestMessage> logins
        = m_service->received(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN);
    QCOMPARE(logins.size(), 1);
    const VTestArg *temporary = logins.first().find(ts::DF_TEMPORARYFLAG);
    QCOMPARE(temporary != nullptr, flag);
    if (temporary)
        QCOMPARE(temporary->value.toUInt(), 1u);
}

QTEST_MAIN(tst_VorlynMainUserData)
#include "tst_vorlynmainuserdata.moc"
