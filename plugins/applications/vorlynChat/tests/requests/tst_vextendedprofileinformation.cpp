#include "commtestsupport.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vextendedprofileinformation.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 ProfileInfoOwnId = 100001;
constexpr quint32 ProfileInfoTwirl = 1;
constexpr quint32 ProfileInfoSingle = 4;

VTestArg profileInfoKey(uint key)
{
    return VTestArg { ts::DT_UINT32, ts::DF_PROFILEKEY, QVariant(key) };
}

VTestArg profileInfoText(const QString &text)
{
    return VTestArg { ts::DT_TEXT, ts::DF_PROFILEVALUE, QVariant(text.toUtf8()) };
}

} // namespace

Q_DECLARE_METATYPE(QList<vorlyn::VTestArg>)

// The own nicknames read from the answers of the local test service, which keeps the user's
// extended profiles and answers the own-profile request from them.
class tst_VExtendedProfileInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void readsTheNicknameBehindKey100_data();
    void readsTheNicknameBehindKey100();
    void laterAnswerReplacesTheNickname();
    void failedAnswerKeepsTheNickname();
    void destroyInstanceEndsTheInstance();

private:
    bool loginAndWait();
    // Asks for the profile of the type and waits until its answer has been read: the other
    // type's answer, asked right after it on the same connection, comes back behind it.
    bool requestAndWait(quint32 profileType);

    std::unique_ptr<VTestService> m_service;
};

void tst_VExtendedProfileInformation::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QString::number(ProfileInfoOwnId)));
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = ProfileInfoOwnId;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginAndWait());
}

void tst_VExtendedProfileInformation::cleanupTestCase()
{
    VExtendedProfileInformation::destroyInstance();
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VExtendedProfileInformation::init()
{
    // Each test starts with a fresh instance, whose nicknames are empty.
    VExtendedProfileInformation::destroyInstance();
    m_service->chatServers().clear();
    m_service->clearReceived();
}

bool tst_VExtendedProfileInformation::loginAndWait()
{
    return commtest::loginOnlineAndWait(*m_service, ProfileInfoOwnId, QByteArrayLiteral("secret"));
}

bool tst_VExtendedProfileInformation::requestAndWait(quint32 profileType)
{
    VExtendedProfileInformation *info = VExtendedProfileInformation::instance();
    const bool twirl = profileType == ProfileInfoTwirl;
    const quint32 other = twirl ? ProfileInfoSingle : ProfileInfoTwirl;
    const QString marker = QStringLiteral("marker %1").arg(m_service->received().size());
    m_service->chatServers().setOwnProfile(
        ProfileInfoOwnId, other, { profileInfoKey(100), profileInfoText(marker) });
    if (twirl) {
        info->requestTwirlProfile();
        info->requestSingleProfile();
    } else {
        info->requestSingleProfile();
        info->requestTwirlProfile();
    }
    return QTest::qWaitFor(
        [&] { return (twirl ? info->singleNickname() : info->twirlNickname()) == marker; }, 10000);
}

void tst_VExtendedProfileInformation::readsTheNicknameBehindKey100_data()
{
    QTest::addColumn<quint32>("profileType");
    QTest::addColumn<bool>("hasProfile");
    QTest::addColumn<QList<VTestArg>>("fields");
    QTest::addColumn<QString>("nickname");

    for (const quint32 type : { ProfileInfoTwirl, ProfileInfoSingle }) {
        const QString kind = type == ProfileInfoTwirl ? QStringLiteral("chat community ")
                                                      : QStringLiteral("single ");
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(kind + name)); };
        *row("nickname") << type << true
                         << QList<VTestArg> { profileInfoKey(100), profileInfoText("Nick") }
                         << QStringLiteral("Nick");
        *row("key 101 then key 100")
            << type << true
            << QList<VTestArg> { profileInfoKey(101), profileInfoText("Berlin"),
                   profileInfoKey(100), profileInfoText("Nick") }
            << QStringLiteral("Nick");
        *row("other fields between keys")
            << type << true
            << QList<VTestArg> { VTestArg { ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("noise") },
                   profileInfoKey(100), profileInfoText(QString::fromUtf8("Ünï Привет")) }
            << QString::fromUtf8("Ünï Привет");
        *row("first key 100 counts")
            << type << true
            << QList<VTestArg> { profileInfoKey(100), profileInfoText("First"), profileInfoKey(100),
                   profileInfoText("Second") }
            << QStringLiteral("First");
        *row("value 100 behind key 101 is no key")
            << type << true
            << QList<VTestArg> { profileInfoKey(101), profileInfoKey(100), profileInfoText("x") }
            << QString();
        *row("no key 100") << type << true
                           << QList<VTestArg> { profileInfoKey(101), profileInfoText("Berlin") }
                           << QString();
        *row("key 100 as the last argument")
            << type << true << QList<VTestArg> { profileInfoText("x"), profileInfoKey(100) }
            << QString();
        *row("head only") << type << true << QList<VTestArg>() << QString();
        *row("no such profile") << type << false << QList<VTestArg>() << QString();
    }
}

void tst_VExtendedProfileInformation::readsTheNicknameBehindKey100()
{
    QFETCH(quint32, profileType);
    QFETCH(bool, hasProfile);
    QFETCH(QList<VTestArg>, fields);
    QFETCH(QString, nickname);

    if (hasProfile)
        m_service->chatServers().setOwnProfile(ProfileInfoOwnId, profileType, fields);
    QVERIFY(requestAndWait(profileType));
    VExtendedProfileInformation *info = VExtendedProfileInformation::instance();
    QCOMPARE(
        profileType == ProfileInfoTwirl ? info->twirlNickname() : info->singleNickname(), nickname);
    // The request went out for the user's own profile of that type.
    const QList<VTestMessage> sent
        = m_service->received(ts::APPL_EXPROFILES, ts::CMD_CL_EP_OWNPROFILE);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().find(ts::DF_PROFILETYPE)->value.toUInt(), profileType);
    QCOMPARE(sent.first().find(ts::DF_USERID)->value.toUInt(), ProfileInfoOwnId);
}

void tst_VExtendedProfileInformation::laterAnswerReplacesTheNickname()
{
    m_service->chatServers().setOwnProfile(
        ProfileInfoOwnId, ProfileInfoSingle, { profileInfoKey(100), profileInfoText("Old") });
    QVERIFY(requestAndWait(ProfileInfoSingle));
    QCOMPARE(VExtendedProfileInformation::instance()->singleNickname(), QStringLiteral("Old"));
    m_service->chatServers().setOwnProfile(
        ProfileInfoOwnId, ProfileInfoSingle, { profileInfoKey(100), profileInfoText("New") });
    QVERIFY(requestAndWait(ProfileInfoSingle));
    QCOMPARE(VExtendedProfileInformation::instance()->singleNickname(), QStringLiteral("New"));
}

void tst_VExtendedProfileInformation::failedAnswerKeepsTheNickname()
{
    m_service->chatServers().setOwnProfile(
        ProfileInfoOwnId, ProfileInfoTwirl, { profileInfoKey(100), profileInfoText("Kept") });
    QVERIFY(requestAndWait(ProfileInfoTwirl));
    QCOMPARE(VExtendedProfileInformation::instance()->twirlNickname(), QStringLiteral("Kept"));
    m_service->failNext(ts::APPL_EXPROFILES, ts::CMD_CL_EP_OWNPROFILE, ts::REQERR_COMMANDFAILED);
    QVERIFY(requestAndWait(ProfileInfoTwirl));
    QCOMPARE(VExtendedProfileInformation::instance()->twirlNickname(), QStringLiteral("Kept"));
}

void tst_VExtendedProfileInformation::destroyInstanceEndsTheInstance()
{
    QPointer<VExtendedProfileInformation> first = VExtendedProfileInformation::instance();
    QVERIFY(first);
    QCOMPARE(VExtendedProfileInformation::instance(), first.data());
    VExtendedProfileInformation::destroyInstance();
    QVERIFY(first.isNull());
    // Nothing to destroy: nothing happens.
    VExtendedProfileInformation::destroyInstance();
    QVERIFY(VExtendedProfileInformation::instance());
}

QTEST_MAIN(tst_VExtendedProfileInformation)
#include "tst_vextendedprofileinformation.moc"
