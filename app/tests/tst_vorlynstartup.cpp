#include "im.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vmetaauth.h"
#include "vmetacontact.h"
#include "vmetasearch.h"
#include "vo.h"
#include "vorlynstartup.h"
#include "vprotocolmessage.h"

#include <QDir>
#include <QFile>
#include <QModelIndex>
#include <QNetworkProxy>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <unistd.h>

using namespace vorlyn;

namespace vorlynstartuptest {

// Receives one queued value.
class QueuedReceiver : public QObject
{
    Q_OBJECT
public:
    QVariant received;
    bool arrived = false;
public Q_SLOTS:
    void take(const QVariant &value)
    {
        received = value;
        arrived = true;
    }
};

template <typename T> QVariant metaTypeSample(const T &value)
{
    return QVariant::fromValue(value);
}

// A copy of a small program (sleep) under the given name, started with a long time.
QString copySleepAs(const QString &folder, const QString &name)
{
    const QString target = folder + QLatin1Char('/') + name;
    QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), target);
    QFile::setPermissions(target,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther);
    return target;
}

} // namespace vorlynstartuptest

using namespace vorlynstartuptest;

class tst_VorlynStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void comparesQtVersionsAsNumbers_data();
    void comparesQtVersionsAsNumbers();
    void namesTheQtVersionsInTheRefusal();
    void cryptoCheckFollowsTheProviders();
    void loginServerIsAnIpAddressOnly_data();
    void loginServerIsAnIpAddressOnly();
    void singleInstanceKeyIsPerHome();
    void addsOnlyTheProgramFolderPlugins();
    void queuesEveryRegisteredType_data();
    void queuesEveryRegisteredType();
    void contactTypeStreams();
    void endsALeftoverCallProcess_data();
    void endsALeftoverCallProcess();
};

void tst_VorlynStartup::initTestCase()
{
    // Names only the registration gives: without it a queued signal with them fails.
    QVERIFY(!QMetaType::fromName("VMetaContactList").isValid());
    QVERIFY(!QMetaType::fromName("Im::LoginStatus").isValid());
    QVERIFY(!QMetaType::fromName("Vo::ClientSystem").isValid());
    VorlynStartup::registerMetaTypes();
}

void tst_VorlynStartup::comparesQtVersionsAsNumbers_data()
{
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("sufficient");
    QTest::newRow("same") << "6.4.2"
                          << "6.4.2" << true;
    QTest::newRow("older patch") << "6.4.2"
                                 << "6.4.1" << false;
    QTest::newRow("newer minor") << "6.4.2"
                                 << "6.5.0" << true;
    QTest::newRow("older major") << "6.4.2"
                                 << "5.15.2" << false;
    QTest::newRow("two-digit minor is a number") << "6.10.0"
                                                 << "6.9.9" << false;
    QTest::newRow("two-digit minor is newer") << "6.9.9"
                                              << "6.10.0" << true;
    QTest::newRow("missing patch counts as 0") << "6.4"
                                               << "6.4.0" << true;
    QTest::newRow("old requirement") << "4.5.2" << QString::fromLatin1(qVersion()) << true;
    QTest::newRow("run-time against build")
        << QStringLiteral(QT_VERSION_STR) << QString::fromLatin1(qVersion()) << true;
}

void tst_VorlynStartup::comparesQtVersionsAsNumbers()
{
    QFETCH(QString, required);
    QFETCH(QString, found);
    QFETCH(bool, sufficient);
    QCOMPARE(VorlynStartup::isQtVersionSufficient(required, found), sufficient);
}

void tst_VorlynStartup::namesTheQtVersionsInTheRefusal()
{
    QCOMPARE(VorlynStartup::incompatibleQtText(
                 QStringLiteral("vorlyn"), QStringLiteral("6.4.2"), QStringLiteral("6.3.0")),
        QStringLiteral("Executable 'vorlyn' requires Qt 6.4.2, found Qt 6.3.0."));
}

void tst_VorlynStartup::cryptoCheckFollowsTheProviders()
{
    // The second run of this test has OpenSSL configured with nothing but the null provider.
    const bool nullProvider
        = qEnvironmentVariable("OPENSSL_CONF").endsWith(QLatin1String("openssl-null-provider.cnf"));
    QCOMPARE(VorlynStartup::isCryptoAvailable(), !nullProvider);
}

void tst_VorlynStartup::loginServerIsAnIpAddressOnly_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("address");
    QTest::newRow("IPv4") << "127.0.0.1"
                          << "127.0.0.1";
    QTest::newRow("IPv6") << "::1"
                          << "::1";
    QTest::newRow("not given") << ""
                               << "";
    QTest::newRow("host name") << "login.example.org"
                               << "";
    QTest::newRow("with a port") << "127.0.0.1:7001"
                                 << "";
    QTest::newRow("blank") << " "
                           << "";
    QTest::newRow("an option") << "--autologin"
                               << "";
}

void tst_VorlynStartup::loginServerIsAnIpAddressOnly()
{
    QFETCH(QString, parameter);
    QFETCH(QString, address);
    QCOMPARE(VorlynStartup::loginServerAddress(parameter), address);
}

void tst_VorlynStartup::singleInstanceKeyIsPerHome()
{
    QCOMPARE(VorlynStartup::singleInstanceKey(), QStringLiteral("vorlyn") + QDir::homePath());
}

void tst_VorlynStartup::addsOnlyTheProgramFolderPlugins()
{
    // Both folders exist (Qt passes over missing ones); the test runs from a private copy of
    // its program.
    const QString programPlugins
        = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
    QVERIFY(QDir().mkpath(programPlugins));
    QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/vorlyn/plugins")));
    VorlynStartup::addLibraryPaths();
    const QStringList paths = QCoreApplication::libraryPaths();
    QVERIFY(paths.contains(QDir(programPlugins).canonicalPath()));
    for (const QString &path : paths)
        QVERIFY2(!path.startsWith(QDir(QDir::homePath()).canonicalPath()), qPrintable(path));
}

void tst_VorlynStartup::queuesEveryRegisteredType_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");

    VMetaContact metaContact;
    metaContact.setUserId(QStringLiteral("buddy"));
    VMetaSearch metaSearch;
    VMetaAuth metaAuth;
    VContact contact;
    QList<VCommunicationChannel> channels { VCommunicationChannel() };
    QMultiHash<VContact, int> contactHash;
    contactHash.insert(contact, 3);

    // A variant travels as itself: its row checks the name only.
    QTest::newRow("QVariant") << QByteArray("QVariant") << QVariant();
    QTest::newRow("QUuid") << QByteArray("QUuid") << metaTypeSample(QUuid::createUuid());
    QTest::newRow("QNetworkProxy") << QByteArray("QNetworkProxy")
                                   << metaTypeSample(QNetworkProxy(QNetworkProxy::HttpProxy,
                                          QStringLiteral("127.0.0.1"), 3128));
    QTest::newRow("QModelIndex") << QByteArray("QModelIndex") << metaTypeSample(QModelIndex());
    for (const QByteArray prefix : { QByteArray(), QByteArray("vorlyn::") }) {
        const auto add = [&prefix](const char *name, const QVariant &value) {
            const QByteArray full = prefix + name;
            QTest::newRow(full.constData()) << full << value;
        };
        add("VMetaContact", metaTypeSample(metaContact));
        add("VMetaContactList", metaTypeSample(QList<VMetaContact> { metaContact }));
        add("VMetaSearch", metaTypeSample(metaSearch));
        add("VMetaSearchList", metaTypeSample(VMetaSearchList { metaSearch }));
        add("VMetaAuth", metaTypeSample(metaAuth));
        add("Im::LoginStatus", metaTypeSample(Im::LoggedIn));
        add("Im::ErrorCode", metaTypeSample(Im::TooManyLogins));
        add("Im::SearchState", metaTypeSample(Im::NoSearchState));
        add("Im::SearchStates", metaTypeSample(Im::SearchStates(Im::NoSearchState)));
        add("Im::SearchType", metaTypeSample(Im::ExtendedSearch));
        add("VBaseUserModel::SenderId", metaTypeSample(VBaseUserModel::Synchronizer));
        add("Vo::ContactValueType", metaTypeSample(Vo::ContactValueType(0)));
        add("Vo::CommunicationChannelType", metaTypeSample(Vo::CommunicationChannelType(0)));
        add("Vo::CommunicationChannelStatus", metaTypeSample(Vo::CommunicationChannelStatus(0)));
        add("Vo::ClientSystem", metaTypeSample(Vo::ClientSystem(0)));
    }
    QTest::newRow("VContact") << QByteArray("VContact") << metaTypeSample(contact);
    QTest::newRow("VContactList") << QByteArray("VContactList")
                                  << metaTypeSample(VContactList { contact });
    QTest::newRow("QList<VCommunicationChannel>")
        << QByteArray("QList<VCommunicationChannel>") << metaTypeSample(channels);
    QTest::newRow("VProtocolMessage::UserStatus")
        << QByteArray("VProtocolMessage::UserStatus")
        << metaTypeSample(VProtocolMessage::UserStatus(VProtocolDef::US_AWAY));
    QTest::newRow("QSet<int>") << QByteArray("QSet<int>") << metaTypeSample(QSet<int> { 1, 2 });
    QTest::newRow("QMultiHash<VContact,int>")
        << QByteArray("QMultiHash<VContact,int>") << metaTypeSample(contactHash);
    QTest::newRow("QSystemTrayIcon::ActivationReason") << QByteArray(
        "QSystemTrayIcon::ActivationReason") << metaTypeSample(QSystemTrayIcon::DoubleClick);
}

void tst_VorlynStartup::queuesEveryRegisteredType()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);

    const QMetaType byName = QMetaType::fromName(name);
    QVERIFY2(byName.isValid(), name.constData());
    if (name == "QVariant") {
        QCOMPARE(byName, QMetaType::fromType<QVariant>());
        return;
    }
    QCOMPARE(byName, value.metaType());

    // A value made through the name alone crosses a queued call intact.
    QueuedReceiver receiver;
    const QVariant sent(byName, value.constData());
    QVERIFY(
        QMetaObject::invokeMethod(&receiver, "take", Qt::QueuedConnection, Q_ARG(QVariant, sent)));
    QVERIFY(!receiver.arrived);
    QTRY_VERIFY(receiver.arrived);
    QCOMPARE(receiver.received.metaType(), value.metaType());
    if (value.metaType().isEqualityComparable())
        QCOMPARE(receiver.received, value);
}

void tst_VorlynStartup::contactTypeStreams()
{
    const QMetaType contact = QMetaType::fromName("VContact");
    QVERIFY(contact.isValid());
    QVERIFY(contact.hasRegisteredDataStreamOperators());
}

void tst_VorlynStartup::endsALeftoverCallProcess_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("ended");
    QTest::newRow("no main program runs") << "" << true;
    QTest::newRow("only this process runs the main program") << "self" << true;
    QTest::newRow("another main program runs") << "main" << false;
    QTest::newRow("the call program of another folder") << "elsewhere" << false;
    QTest::newRow("another user's call program") << "otheruser" << false;
}

void tst_VorlynStartup::endsALeftoverCallProcess()
{
    QFETCH(QString, running);
    QFETCH(bool, ended);

    QTemporaryDir programs;
    QTemporaryDir elsewhere;
    QVERIFY(programs.isValid() && elsewhere.isValid());
    // Another user must be able to run the copies.
    QFile::setPermissions(programs.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(elsewhere.path(), QFile::permissions(programs.path()));
    const QString callProgram = copySleepAs(programs.path(), QStringLiteral("vorlynVoip"));
    QString mainProgram = copySleepAs(programs.path(), QStringLiteral("vorlyn"));

    QProcess call;
    QProcess other;
    if (running == QLatin1String("elsewhere")) {
        call.start(copySleepAs(elsewhere.path(), QStringLiteral("vorlynVoip")), { "600" });
    } else if (running == QLatin1String("otheruser")) {
        if (::geteuid() != 0)
            QSKIP("Starting a process as another user needs root");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is missing");
        call.start(
            setpriv, { "--reuid=65534", "--regid=65534", "--clear-groups", callProgram, "600" });
    } else {
        call.start(callProgram, { "600" });
    }
    QVERIFY(call.waitForStarted());
    if (running == QLatin1String("main")) {
        other.start(mainProgram, { "600" });
        QVERIFY(other.waitForStarted());
    } else if (running == QLatin1String("self")) {
        mainProgram = QCoreApplication::applicationFilePath();
    }

    QCOMPARE(VorlynStartup::terminateLeftoverCallProcess(mainProgram, callProgram), ended);
    if (ended) {
        QVERIFY(call.waitForFinished(10000));
    } else {
        QVERIFY(!call.waitForFinished(200));
        QCOMPARE(call.state(), QProcess::Running);
    }
    call.kill();
    call.waitForFinished();
    other.kill();
    other.waitForFinished();
}

QTEST_MAIN(tst_VorlynStartup)
#include "tst_vorlynstartup.moc"
