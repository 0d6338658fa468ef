#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "skintestutil.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vmlmemoryaudiodevice.h"
#include "vmlwavplayer.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vorlyntray.h"
#include "vsettings.h"
#include "vtestseed.h"
#include "vtestservice.h"
#include "wavbuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace vorlyn;

namespace tst_vorlynmainnotify {

constexpr quint32 NotifyUserId = 100001;
const QString NotifyPassword = QStringLiteral("secret-anna");

enum NotifyPicture { NotifyStatusPicture, NotifyChatPicture, NotifyFilePicture };

QImage notifyImageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

QImage notifyExpectedImage(NotifyPicture picture)
{
    switch (picture) {
    case NotifyChatPicture:
        return notifyImageOf(QIcon(QPixmap(QStringLiteral(":/new_mail-12x12.png"))));
    case NotifyFilePicture:
        return notifyImageOf(QIcon(QPixmap(QStringLiteral(":/new_save-12x12.png"))));
    case NotifyStatusPicture:
        break;
    }
    // Signed out, the status picture is the offline one.
    return notifyImageOf(QIcon(QStringLiteral(":/tray_offline-16x16.png")));
}

QByteArray notifySolidPng(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What identifies one version of a file on disk: a rewrite changes at least one of them.
struct NotifyFileStamp
{
    bool exists = false;
    ino_t inode = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    qint64 size = 0;
    bool operator==(const NotifyFileStamp &) const = default;
};

NotifyFileStamp notifyStampOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return { true, info.st_ino, qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec),
        qint64(info.st_size) };
}

// Collects the program's debug lines while it lives.
class NotifyDebugLines
{
public:
    NotifyDebugLines()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&NotifyDebugLines::handle);
    }
    ~NotifyDebugLines() { qInstallMessageHandler(m_previous); }
    int count(const QString &text) const
    {
        int found = 0;
        for (const QString &line : std::as_const(s_lines))
            found += line.contains(text) ? 1 : 0;
        return found;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace tst_vorlynmainnotify

using namespace tst_vorlynmainnotify;

// The main controller's answers to changes of the contact store: the tray picture follows the
// store's blink counter for unread messages and files, and a contact going offline plays its
// tone once the sign-in has settled. Real stores, the real tray icon, sounds played on a device
// in memory and logins against the local test service.
class tst_VorlynMainNotify : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void blinkStepsAlternateUnreadAndStatusPicture_data();
    void blinkStepsAlternateUnreadAndStatusPicture();
    void blinkWithoutContactsShowsTheStatusPicture();
    void otherChangesFollowTheSignInState_data();
    void otherChangesFollowTheSignInState();
    void contactGoingOfflinePlaysItsTone_data();
    void contactGoingOfflinePlaysItsTone();
    void storeSyncDoesNotRewriteTheCoreSettings();

private:
    void makeMain();
    bool signIn(VProtocolMessage::UserStatus status = VProtocolMessage::US_ONLINE);
    VContact addContact(const QString &nickname, Vo::CommunicationChannelStatus status);
    int offlineTones() const;

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
    QTemporaryDir m_dir;
    VMLMemoryAudioDevice m_device;
    QString m_offlineSound;
};

void tst_VorlynMainNotify::initTestCase()
{
    VFont::init();
    QVERIFY(m_dir.isValid());
    // The unread pictures come with the skin; here they are two plain colours.
    QMap<QString, QByteArray> pictures;
    pictures.insert(QStringLiteral("new_mail-12x12.png"), notifySolidPng(12, Qt::red));
    pictures.insert(QStringLiteral("new_save-12x12.png"), notifySolidPng(12, Qt::blue));
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("unread"), pictures);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
    QVERIFY(notifyExpectedImage(NotifyChatPicture) != notifyExpectedImage(NotifyFilePicture));
    QVERIFY(notifyExpectedImage(NotifyChatPicture) != notifyExpectedImage(NotifyStatusPicture));

    // The contact-goes-offline sound lies beside the (private copy of the) program.
    const QString sounds = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    QVERIFY(QDir().mkpath(sounds + QStringLiteral("/standard")));
    m_offlineSound = sounds + QStringLiteral("/standard/vorlyn_contact_offline.wav");
    QVERIFY(vorlyn::test::loudSound(20).write(m_offlineSound));
    VMLWavPlayer::instance()->setOutputFactory(m_device.factory());

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = NotifyUserId;
    account.password = VorlynLoginView::credentialDigest(NotifyPassword);
    m_service->addAccount(account);
    commtest::useShortIntervals(*m_service);
}

void tst_VorlynMainNotify::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VorlynMainNotify::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
    QDir(VDir::userdbDataPath(true)).removeRecursively();
    VorlynMain::setOfflineToneQuietTime(60000);
    VMLWavPlayer::instance()->stopAll();
    QTRY_VERIFY_WITH_TIMEOUT(m_device.clear(), 30000);
}

void tst_VorlynMainNotify::cleanup()
{
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
    m_service->directory().clear();
}

void tst_VorlynMainNotify::makeMain()
{
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(NotifyUserId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

bool tst_VorlynMainNotify::signIn(VProtocolMessage::UserStatus status)
{
    if (status == VProtocolMessage::US_OFFLINE) {
        // An offline login needs the store of an earlier session.
        if (!VBaseUserModel::initialize(QString::number(NotifyUserId))
            || !VBaseUserModel::cleanup())
            return false;
    }
    makeMain();
    m_main->slotLogin(QString::number(NotifyUserId),
        VorlynLoginView::credentialDigest(NotifyPassword), NotifyPassword, status,
        QNetworkProxy(QNetworkProxy::NoProxy), false, false);
    return QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 30000);
}

VContact tst_VorlynMainNotify::addContact(
    const QString &nickname, Vo::CommunicationChannelStatus status)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QStringLiteral("contactlist"));
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(200000 + contact.toLocalId()));
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

int tst_VorlynMainNotify::offlineTones() const
{
    int tones = 0;
    const QList<VMLMemoryAudioDevice::Stream> streams = m_device.streams();
    for (const VMLMemoryAudioDevice::Stream &stream : streams)
        tones += stream.info.file == m_offlineSound ? 1 : 0;
    return tones;
}

void tst_VorlynMainNotify::blinkStepsAlternateUnreadAndStatusPicture_data()
{
    QTest::addColumn<bool>("unreadChat");
    QTest::addColumn<bool>("unreadFile");
    QTest::newRow("unread messages") << true << false;
    QTest::newRow("unread files") << false << true;
    QTest::newRow("both") << true << true;
    // A typing contact blinks in the store, but nothing is unread.
    QTest::newRow("nothing unread") << false << false;
}

void tst_VorlynMainNotify::blinkStepsAlternateUnreadAndStatusPicture()
{
    QFETCH(bool, unreadChat);
    QFETCH(bool, unreadFile);
    // Before any sign-in: the blinking is handled in every state.
    makeMain();
    QVERIFY(VBaseUserModel::initialize(QString::number(NotifyUserId)));
    const VContact ada = addContact(QStringLiteral("Ada"), Vo::ChannelOnline);
    const VContact bob = addContact(QStringLiteral("Bob"), Vo::ChannelOnline);
    if (unreadChat)
        QVERIFY(ada.setNewChatMessage(true));
    if (unreadFile)
        QVERIFY(bob.setNewFileTransfer(true));
    if (!unreadChat && !unreadFile)
        QVERIFY(VBaseUserModel::setValue(ada, true, Vo::InternalIsTypingRole));

    // The picture the tray shows after each blink step of the store's own timer.
    QMap<int, QImage> shown;
    QObject listening;
    connect(VBaseUserModel::instance(),
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        &listening, [&shown](const VContactList &contacts, const QSet<int> &roles) {
            if (roles.contains(Vo::InternalBlinkRole) && !contacts.isEmpty())
                shown.insert(contacts.first().value(Vo::InternalBlinkRole).toInt(),
                    notifyImageOf(VorlynTray::instance()->icon()));
        });
    // Both kinds alternate on the even steps: four steps in a row hold both even cases.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 5, 15000);

    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const int blink = it.key();
        NotifyPicture expected = NotifyStatusPicture;
        if (blink % 2 == 0 && (unreadChat || unreadFile))
            expected = unreadChat && (!unreadFile || blink % 4 == 0) ? NotifyChatPicture
                                                                     : NotifyFilePicture;
        QVERIFY2(it.value() == notifyExpectedImage(expected),
            qPrintable(QStringLiteral("blink step %1").arg(blink)));
    }
}

void tst_VorlynMainNotify::blinkWithoutContactsShowsTheStatusPicture()
{
    makeMain();
    QVERIFY(VBaseUserModel::initialize(QString::number(NotifyUserId)));
    VorlynTray::instance()->setIcon(QIcon(QPixmap(QStringLiteral(":/new_mail-12x12.png"))));
    m_main->slotValueChanged(VContactList(), { Vo::InternalBlinkRole });
    QCOMPARE(
        notifyImageOf(VorlynTray::instance()->icon()), notifyExpectedImage(NotifyStatusPicture));
}

void tst_VorlynMainNotify::otherChangesFollowTheSignInState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("connection lost") << QString() << true;
    QTest::newRow("quitting") << QStringLiteral("quitting") << false;
    QTest::newRow("offline by the user") << QStringLiteral("offlineByUser") << false;
    QTest::newRow("contact list not shown") << QStringLiteral("noContactList") << false;
}

void tst_VorlynMainNotify::otherChangesFollowTheSignInState()
{
    QFETCH(QString, state);
    QFETCH(bool, refreshed);
    QVERIFY(signIn());
    // The connection is lost, and the service does not take it back.
    QVERIFY(m_service->setListening(false));
    m_service->disconnectClients();
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    m_main->m_quitting = state == QLatin1String("quitting");
    m_main->m_offlineByUser = state == QLatin1String("offlineByUser");
    m_main->m_contactListShown = state != QLatin1String("noContactList");
    const VContact ada = addContact(QStringLiteral("Ada"), Vo::ChannelOffline);
    VorlynTray::instance()->setIcon(QIcon(QPixmap(QStringLiteral(":/new_save-12x12.png"))));

    // A change of another role: without a connection, the picture becomes the offline one.
    m_main->slotValueChanged({ ada }, { Vo::NicknameRole });
    const QImage shown = notifyImageOf(VorlynTray::instance()->icon());
    m_main->m_quitting = false;
    QVERIFY(m_service->setListening(true));
    QCOMPARE(shown, notifyExpectedImage(refreshed ? NotifyStatusPicture : NotifyFilePicture));
}

void tst_VorlynMainNotify::contactGoingOfflinePlaysItsTone_data()
{
    QTest::addColumn<bool>("quietTimeOver");
    QTest::addColumn<bool>("statesReady");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("statusRole");
    QTest::addColumn<QStringList>("offline");
    QTest::addColumn<int>("tones");
    QTest::addColumn<QString>("debugFor");

    const QStringList ada { QStringLiteral("Ada") };
    const QStringList bobAndAda { QStringLiteral("Bob"), QStringLiteral("Ada") };
    QTest::newRow("settled") << true << true << QVariant() << true << ada << 1
                             << QStringLiteral("Ada");
    QTest::newRow("setting true") << true << true << QVariant(true) << true << ada << 1
                                  << QStringLiteral("Ada");
    QTest::newRow("setting false")
        << true << true << QVariant(false) << true << ada << 0 << QStringLiteral("Ada");
    QTest::newRow("within a minute of the login")
        << false << true << QVariant() << true << ada << 0 << QString();
    QTest::newRow("user states not ready")
        << true << false << QVariant() << true << ada << 0 << QString();
    QTest::newRow("other role") << true << true << QVariant() << false << ada << 0 << QString();
    QTest::newRow("two contacts offline, one tone for the first")
        << true << true << QVariant() << true << bobAndAda << 1 << QStringLiteral("Bob");
    QTest::newRow("nobody offline")
        << true << true << QVariant() << true << QStringList() << 0 << QString();
}

void tst_VorlynMainNotify::contactGoingOfflinePlaysItsTone()
{
    QFETCH(bool, quietTimeOver);
    QFETCH(bool, statesReady);
    QFETCH(QVariant, setting);
    QFETCH(bool, statusRole);
    QFETCH(QStringList, offline);
    QFETCH(int, tones);
    QFETCH(QString, debugFor);
    QVERIFY(signIn());
    QVERIFY(VCommMain::instance().isOnline());
    {
        VSettings sounds(QStringLiteral("sounds"), UserScope);
        if (setting.isValid())
            sounds.setValue(QStringLiteral("statusChanged"), setting);
        else
            sounds.remove(QStringLiteral("statusChanged"));
    }
    m_main->m_userStatesReady = statesReady;
    if (quietTimeOver)
        VorlynMain::setOfflineToneQuietTime(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->m_loginTime.elapsed() > 0, 30000);

    VContactList contacts { addContact(QStringLiteral("Cleo"), Vo::ChannelOnline) };
    for (const QString &nickname : std::as_const(offline))
        contacts << addContact(nickname, Vo::ChannelOffline);
    NotifyDebugLines lines;
    const QSet<int> roles = statusRole ? QSet<int> { Vo::StatusRole, Vo::StatusTextRole }
                                       : QSet<int> { Vo::StatusTextRole };
    m_main->slotValueChanged(contacts, roles);

    QCOMPARE(lines.count(QStringLiteral("Play offline tone for ")), debugFor.isEmpty() ? 0 : 1);
    if (!debugFor.isEmpty())
        QCOMPARE(lines.count(QStringLiteral("Play offline tone for ") + debugFor), 1);
    if (tones > 0)
        QTRY_COMPARE_WITH_TIMEOUT(offlineTones(), tones, 30000);
    QTest::qWait(100);
    QCOMPARE(offlineTones(), tones);
}

void tst_VorlynMainNotify::storeSyncDoesNotRewriteTheCoreSettings()
{
    VTestDirectory::User own;
    own.id = NotifyUserId;
    m_service->directory().addUser(own);
    // A thousand contacts: the client drops answers above its frame limit, which the basic data
    // of two thousand exceed.
    VTestSeed::addGeneratedContacts(m_service->directory(), NotifyUserId, 1000);

    // Every change of the store from the moment the contact list shows.
    int changes = 0;
    NotifyFileStamp before;
    makeMain();
    QObject listening;
    connect(VBaseUserModel::instance(),
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        &listening, [this, &changes, &before](const VContactList &, const QSet<int> &roles) {
            if (!m_main->m_contactListShown || roles.contains(Vo::InternalBlinkRole))
                return;
            if (changes++ == 0)
                before = notifyStampOf(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
        });
    m_main->m_userStatesReady = true;
    VorlynMain::setOfflineToneQuietTime(0);
    m_main->slotLogin(QString::number(NotifyUserId),
        VorlynLoginView::credentialDigest(NotifyPassword), NotifyPassword,
        VProtocolMessage::US_ONLINE, QNetworkProxy(QNetworkProxy::NoProxy), false, false);
    QVERIFY(QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 120000));
    QTRY_VERIFY_WITH_TIMEOUT(
        VBaseUserModel::contactListWhichHasRole(Vo::NicknameRole).size() >= 1000, 120000);
    // The sync has settled once no change came for a second.
    int seen = -1;
    while (seen != changes) {
        seen = changes;
        QTest::qWait(1000);
    }
    QVERIFY2(changes > 0, "the sync changed nothing after the contact list showed");
    QVERIFY(before.exists);
    QCOMPARE(notifyStampOf(VDir::settingsDataPath() + QStringLiteral("/core.ini")), before);
}

QTEST_MAIN(tst_VorlynMainNotify)
#include "tst_vorlynmainnotify.moc"
