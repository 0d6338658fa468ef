#include "commtestsupport.h"
#include "vcommmain.h"
#include "vmandatorconfig.h"
#include "vorlynteam.h"
#include "vorlynteamrightsmatrix.h"
#include "vtestservice.h"

#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

using Permission = VorlynTeamRightsMatrix::Permission;
using Permissions = VorlynTeamRightsMatrix::Permissions;

namespace {

QMutex s_teamLogMutex;
QStringList s_teamLog; // guarded by s_teamLogMutex
QtMessageHandler s_teamPreviousHandler = nullptr;

// Keeps the team's debug lines; warnings and worse still reach the test's output.
void tstTeamMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("VorlynTeam"))) {
        QMutexLocker locker(&s_teamLogMutex);
        s_teamLog.append(text);
    }
    if (type != QtDebugMsg && type != QtInfoMsg && s_teamPreviousHandler)
        s_teamPreviousHandler(type, context, text);
}

QStringList tstTeamLogLines(const QString &fragment)
{
    QMutexLocker locker(&s_teamLogMutex);
    QStringList lines;
    for (const QString &line : std::as_const(s_teamLog)) {
        if (line.contains(fragment))
            lines.append(line);
    }
    return lines;
}

// A branding document whose functions section holds the given elements.
QString tstTeamBranding(const QString &functions)
{
    return QStringLiteral("<vorlyn><mandator><functions>%1</functions></mandator></vorlyn>")
        .arg(functions);
}

const QString s_teamOn = QStringLiteral("<vorlynteam active='true'/>");
const QString s_teamOff = QStringLiteral("<vorlynteam active='false'/>");

// A matrix of its own, with the setters the team object uses open to the test.
class TstTeamMatrix : public VorlynTeamRightsMatrix
{
public:
    TstTeamMatrix()
        : VorlynTeamRightsMatrix(nullptr)
    { }
    using VorlynTeamRightsMatrix::clear;
    using VorlynTeamRightsMatrix::setPermission;
    using VorlynTeamRightsMatrix::setPermissions;
};

const QList<Permission> s_everyPermission = { VorlynTeamRightsMatrix::ViewTeamContacts,
    VorlynTeamRightsMatrix::ChatAsTeam, VorlynTeamRightsMatrix::BroadcastToTeam,
    VorlynTeamRightsMatrix::ManageTeamContacts, VorlynTeamRightsMatrix::ManageTeamSkin };

} // namespace

// The team object against the real branding configuration and, for the login, the real server
// connection logged in at the local test service.
class tst_VorlynTeam : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void permissionsAreFiveSingleBits();
    void brandingDecidesTeamAccount_data();
    void brandingDecidesTeamAccount();
    void grantFollowsBranding_data();
    void grantFollowsBranding();
    void singleValueNeedsEveryBitSetNeedsOne_data();
    void singleValueNeedsEveryBitSetNeedsOne();
    void settersReplaceAddAndClear();
    void clearTeamDataRereadsBrandingAndDropsRights_data();
    void clearTeamDataRereadsBrandingAndDropsRights();
    void getTeamDataRequestsNothing_data();
    void getTeamDataRequestsNothing();
    void reachableBySignature();
    void secondInstanceCallIgnoresParent();
    void removeInstanceAndParentEndTheInstance();
    void loginLeavesTeamStateAlone_data();
    void loginLeavesTeamStateAlone();
    void removedTeamHearsNoLogin();

private:
    // A fresh branding configuration that has read the document, and a fresh team object.
    VorlynTeam *teamWithBranding(const QString &functions);
    bool signIn();
    bool signOut();

    std::unique_ptr<VTestService> m_service;
};

void tst_VorlynTeam::initTestCase()
{
    s_teamPreviousHandler = qInstallMessageHandler(tstTeamMessageHandler);
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
}

void tst_VorlynTeam::init()
{
    QMutexLocker locker(&s_teamLogMutex);
    s_teamLog.clear();
}

void tst_VorlynTeam::cleanup()
{
    VorlynTeam::removeInstance();
    delete VMandatorConfig::instance();
    QVERIFY(signOut());
}

void tst_VorlynTeam::cleanupTestCase()
{
    if (VCommMain::instancePtr())
        QVERIFY(destroyFacade());
    m_service.reset();
    qInstallMessageHandler(s_teamPreviousHandler);
}

VorlynTeam *tst_VorlynTeam::teamWithBranding(const QString &functions)
{
    VorlynTeam::removeInstance();
    delete VMandatorConfig::instance();
    if (!VMandatorConfig::instance()->load(tstTeamBranding(functions)))
        return nullptr;
    return VorlynTeam::instance();
}

bool tst_VorlynTeam::signOut()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm->isOnline())
        return true;
    QSignalSpy loggedOut(comm, &VCommMain::onLogout);
    return comm->logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

bool tst_VorlynTeam::signIn()
{
    if (!signOut())
        return false;
    VCommMain &comm = VCommMain::instance();
    QSignalSpy succeeded(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return succeeded.count() > 0 || succeeded.wait(15000);
}

void tst_VorlynTeam::permissionsAreFiveSingleBits()
{
    int all = 0;
    for (Permission permission : s_everyPermission) {
        const int bit = int(permission);
        QVERIFY2(bit != 0 && (bit & (bit - 1)) == 0, qPrintable(QString::number(bit)));
        QVERIFY((all & bit) == 0);
        all |= bit;
    }
    QCOMPARE(all, 0x1f);
    QCOMPARE(VorlynTeamRightsMatrix::AllPermissions, 0x1f);
}

void tst_VorlynTeam::brandingDecidesTeamAccount_data()
{
    QTest::addColumn<QString>("functions");
    QTest::addColumn<bool>("team");
    QTest::newRow("no switch") << "" << false;
    QTest::newRow("switched off") << s_teamOff << false;
    QTest::newRow("switched on") << s_teamOn << true;
    QTest::newRow("on in capitals") << "<VorlynTeam active='TRUE'/>" << true;
    QTest::newRow("no attribute") << "<vorlynteam/>" << false;
    QTest::newRow("other value") << "<vorlynteam active='yes'/>" << false;
    QTest::newRow("on, then off") << s_teamOn + s_teamOff << false;
}

void tst_VorlynTeam::brandingDecidesTeamAccount()
{
    QFETCH(QString, functions);
    QFETCH(bool, team);
    VorlynTeam *object = teamWithBranding(functions);
    QVERIFY(object);
    QCOMPARE(object->isVorlynTeamAccount(), team);
    QVERIFY(object->skinFileUrl().isEmpty());
    QVERIFY(object->rightsMatrix());
    QCOMPARE(object->rightsMatrix()->parent(), object);
    // A normal messenger grants everything, a team messenger nothing until team data comes.
    QCOMPARE(object->rightsMatrix()->permissions().toInt(),
        team ? 0 : VorlynTeamRightsMatrix::AllPermissions);
}

void tst_VorlynTeam::grantFollowsBranding_data()
{
    QTest::addColumn<bool>("teamBranding");
    QTest::addColumn<bool>("asSet");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("granted");
    for (bool team : { false, true }) {
        const char *edition = team ? "team" : "normal";
        for (Permission permission : s_everyPermission) {
            QTest::addRow("%s, single 0x%02x", edition, int(permission))
                << team << false << int(permission) << !team;
            QTest::addRow("%s, set of 0x%02x", edition, int(permission))
                << team << true << int(permission) << !team;
        }
        QTest::addRow("%s, set of two", edition) << team << true << 0x03 << !team;
        QTest::addRow("%s, combined value", edition) << team << false << 0x18 << !team;
        QTest::addRow("%s, set of all", edition) << team << true << 0x1f << !team;
        QTest::addRow("%s, empty set", edition) << team << true << 0 << false;
    }
}

void tst_VorlynTeam::grantFollowsBranding()
{
    QFETCH(bool, teamBranding);
    QFETCH(bool, asSet);
    QFETCH(int, value);
    QFETCH(bool, granted);
    VorlynTeam *object = teamWithBranding(teamBranding ? s_teamOn : s_teamOff);
    QVERIFY(object);
    const VorlynTeamRightsMatrix *matrix = object->rightsMatrix();
    if (asSet)
        QCOMPARE(matrix->isGrant(Permissions::fromInt(value)), granted);
    else
        QCOMPARE(matrix->isGrant(Permission(value)), granted);
}

void tst_VorlynTeam::singleValueNeedsEveryBitSetNeedsOne_data()
{
    QTest::addColumn<int>("granted");
    QTest::addColumn<bool>("asSet");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("answer");
    QTest::newRow("set, one of two granted") << 0x01 << true << 0x03 << true;
    QTest::newRow("single value, one of two bits granted") << 0x01 << false << 0x03 << false;
    QTest::newRow("single value, both bits granted") << 0x03 << false << 0x03 << true;
    QTest::newRow("single, granted") << 0x04 << false << 0x04 << true;
    QTest::newRow("single, another granted") << 0x04 << false << 0x08 << false;
    QTest::newRow("set, none of two granted") << 0x10 << true << 0x05 << false;
    QTest::newRow("set of all, one granted") << 0x08 << true << 0x1f << true;
    QTest::newRow("nothing granted, set") << 0x00 << true << 0x1f << false;
    QTest::newRow("nothing granted, single") << 0x00 << false << 0x02 << false;
}

void tst_VorlynTeam::singleValueNeedsEveryBitSetNeedsOne()
{
    QFETCH(int, granted);
    QFETCH(bool, asSet);
    QFETCH(int, asked);
    QFETCH(bool, answer);
    TstTeamMatrix matrix;
    QCOMPARE(matrix.permissions().toInt(), 0);
    matrix.setPermissions(Permissions::fromInt(granted));
    if (asSet)
        QCOMPARE(matrix.isGrant(Permissions::fromInt(asked)), answer);
    else
        QCOMPARE(matrix.isGrant(Permission(asked)), answer);
}

void tst_VorlynTeam::settersReplaceAddAndClear()
{
    TstTeamMatrix matrix;
    matrix.setPermission(VorlynTeamRightsMatrix::ChatAsTeam);
    matrix.setPermission(VorlynTeamRightsMatrix::ManageTeamSkin);
    QCOMPARE(matrix.permissions(),
        Permissions(VorlynTeamRightsMatrix::ChatAsTeam | VorlynTeamRightsMatrix::ManageTeamSkin));
    QVERIFY(matrix.isGrant(VorlynTeamRightsMatrix::ChatAsTeam));
    QVERIFY(!matrix.isGrant(VorlynTeamRightsMatrix::ViewTeamContacts));

    matrix.setPermissions(VorlynTeamRightsMatrix::BroadcastToTeam);
    QCOMPARE(matrix.permissions(), Permissions(VorlynTeamRightsMatrix::BroadcastToTeam));
    QVERIFY(!matrix.isGrant(VorlynTeamRightsMatrix::ChatAsTeam));

    matrix.clear();
    QCOMPARE(matrix.permissions().toInt(), 0);
    QVERIFY(!matrix.isGrant(Permissions::fromInt(VorlynTeamRightsMatrix::AllPermissions)));
}

void tst_VorlynTeam::clearTeamDataRereadsBrandingAndDropsRights_data()
{
    QTest::addColumn<QString>("brandingAtStart");
    QTest::addColumn<QString>("brandingAtClear");
    QTest::addColumn<bool>("teamAtClear");
    QTest::newRow("normal stays normal") << s_teamOff << QString() << false;
    QTest::newRow("team stays team") << s_teamOn << QString() << true;
    QTest::newRow("switched on meanwhile") << s_teamOff << s_teamOn << true;
    QTest::newRow("switched off meanwhile") << s_teamOn << s_teamOff << false;
}

void tst_VorlynTeam::clearTeamDataRereadsBrandingAndDropsRights()
{
    QFETCH(QString, brandingAtStart);
    QFETCH(QString, brandingAtClear);
    QFETCH(bool, teamAtClear);
    VorlynTeam *object = teamWithBranding(brandingAtStart);
    QVERIFY(object);
    if (!brandingAtClear.isEmpty())
        QVERIFY(VMandatorConfig::instance()->load(tstTeamBranding(brandingAtClear)));

    object->clearTeamData();
    QCOMPARE(object->isVorlynTeamAccount(), teamAtClear);
    QVERIFY(object->skinFileUrl().isEmpty());
    // No rights after clearing, in a normal messenger too: the start's grant is not restored.
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), 0);
    for (Permission permission : s_everyPermission)
        QVERIFY(!object->rightsMatrix()->isGrant(permission));
    QVERIFY(!object->rightsMatrix()->isGrant(
        Permissions::fromInt(VorlynTeamRightsMatrix::AllPermissions)));

    // Clearing again changes nothing.
    object->clearTeamData();
    QCOMPARE(object->isVorlynTeamAccount(), teamAtClear);
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), 0);
}

void tst_VorlynTeam::getTeamDataRequestsNothing_data()
{
    QTest::addColumn<QString>("functions");
    QTest::addColumn<int>("permissions");
    QTest::newRow("normal") << s_teamOff << VorlynTeamRightsMatrix::AllPermissions;
    QTest::newRow("team") << s_teamOn << 0;
}

void tst_VorlynTeam::getTeamDataRequestsNothing()
{
    QFETCH(QString, functions);
    QFETCH(int, permissions);
    VorlynTeam *object = teamWithBranding(functions);
    QVERIFY(object);
    QSignalSpy got(object, &VorlynTeam::gotTeamData);
    object->getTeamData();
    QCoreApplication::processEvents();
    QCOMPARE(got.count(), 0);
    QVERIFY(object->skinFileUrl().isEmpty());
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), permissions);
}

void tst_VorlynTeam::reachableBySignature()
{
    // Other components connect by signature: a wrong one would only warn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QMetaObject::invokeMethod")));
    VorlynTeam *object = teamWithBranding(s_teamOff);
    QVERIFY(object);
    QSignalSpy got(object, SIGNAL(gotTeamData()));
    QVERIFY(got.isValid());
    QObject trigger;
    QVERIFY(QObject::connect(object, SIGNAL(gotTeamData()), &trigger, SLOT(deleteLater())));
    QVERIFY(QMetaObject::invokeMethod(object, "getTeamData"));
    QCOMPARE(got.count(), 0);
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), VorlynTeamRightsMatrix::AllPermissions);
    QVERIFY(QMetaObject::invokeMethod(object, "clearTeamData"));
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), 0);
    QVERIFY(QMetaObject::invokeMethod(object, "onLoginSuccess"));
    QCOMPARE(tstTeamLogLines(QStringLiteral("online: false")).size(), 1);
}

void tst_VorlynTeam::secondInstanceCallIgnoresParent()
{
    QObject first;
    QObject second;
    QVERIFY(!VorlynTeam::hasInstance());
    VorlynTeam *object = VorlynTeam::instance(&first);
    QVERIFY(VorlynTeam::hasInstance());
    QCOMPARE(object->parent(), &first);
    QCOMPARE(VorlynTeam::instance(&second), object);
    QCOMPARE(VorlynTeam::instance(), object);
    QCOMPARE(object->parent(), &first);
}

void tst_VorlynTeam::removeInstanceAndParentEndTheInstance()
{
    // Removing when there is none does nothing.
    VorlynTeam::removeInstance();
    QVERIFY(!VorlynTeam::hasInstance());

    QPointer<VorlynTeam> object = VorlynTeam::instance();
    QPointer<VorlynTeamRightsMatrix> matrix = object->rightsMatrix();
    VorlynTeam::removeInstance();
    QVERIFY(object.isNull());
    QVERIFY(matrix.isNull());
    QVERIFY(!VorlynTeam::hasInstance());

    {
        QObject parent;
        object = VorlynTeam::instance(&parent);
        QVERIFY(VorlynTeam::hasInstance());
    }
    QVERIFY(object.isNull());
    QVERIFY(!VorlynTeam::hasInstance());
    // The next call makes a fresh one.
    QVERIFY(VorlynTeam::instance());
    QVERIFY(VorlynTeam::hasInstance());
}

void tst_VorlynTeam::loginLeavesTeamStateAlone_data()
{
    QTest::addColumn<QString>("functions");
    QTest::addColumn<bool>("team");
    QTest::addColumn<int>("permissions");
    QTest::newRow("normal") << s_teamOff << false << VorlynTeamRightsMatrix::AllPermissions;
    QTest::newRow("team") << s_teamOn << true << 0;
}

void tst_VorlynTeam::loginLeavesTeamStateAlone()
{
    QFETCH(QString, functions);
    QFETCH(bool, team);
    QFETCH(int, permissions);
    VorlynTeam *object = teamWithBranding(functions);
    QVERIFY(object);
    QSignalSpy got(object, &VorlynTeam::gotTeamData);

    QVERIFY(signIn());
    // The team heard the login, found the connection online and asked for nothing.
    QTRY_COMPARE(tstTeamLogLines(QStringLiteral("login succeeded")).size(), 1);
    QCOMPARE(tstTeamLogLines(QStringLiteral("online: true")).size(), 1);
    QCOMPARE(got.count(), 0);
    QCOMPARE(object->isVorlynTeamAccount(), team);
    QVERIFY(object->skinFileUrl().isEmpty());
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), permissions);

    // Every login is heard once.
    QVERIFY(signOut());
    QVERIFY(signIn());
    QTRY_COMPARE(tstTeamLogLines(QStringLiteral("online: true")).size(), 2);
    QCOMPARE(got.count(), 0);
    QCOMPARE(object->rightsMatrix()->permissions().toInt(), permissions);
}

void tst_VorlynTeam::removedTeamHearsNoLogin()
{
    QPointer<VorlynTeam> object = teamWithBranding(s_teamOn);
    QVERIFY(object);
    VorlynTeam::removeInstance();
    QVERIFY(object.isNull());
    QVERIFY(signIn());
    QCoreApplication::processEvents();
    QVERIFY(tstTeamLogLines(QStringLiteral("login succeeded")).isEmpty());
    QVERIFY(!VorlynTeam::hasInstance());
}

QTEST_MAIN(tst_VorlynTeam)
#include "tst_vorlynteam.moc"
