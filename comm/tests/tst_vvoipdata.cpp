// The call service data: the reply's nine values, the per-user group of the cache file, and the
// SIP password, which lives in the desktop keyring and never in the file. Run twice by ctest:
// without a keyring, and (VORLYN_TEST_KEYRING=1) with a private D-Bus session and an unlocked
// gnome-keyring started by the test.
#include "vbasedata.h"
#include "vcontact.h"
#include "vprotocolmessage.h"
#include "vsecretstore.h"
#include "vtestkeyring.h"
#include "vvoipdata.h"

#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VProtocolMessage voipReply(int count, qint64 rotation = 2, qint64 sipPort = 5070)
{
    VProtocolMessage reply(37, 1);
    const QList<QVariant> values { QByteArray("alice"), QByteArray("s3cret \xC3\xA4"),
        QByteArray("+4930123"), rotation, QByteArray("sip.example.test"), sipPort,
        QByteArray("realm.test"), QByteArray("stun.example.test"), qint64(3479) };
    for (int i = 0; i < count; ++i) {
        const QVariant &value = values.at(i);
        if (value.typeId() == QMetaType::QByteArray)
            reply.addArg(VProtocolDef::DT_TEXT, 100 + i, value);
        else
            reply.addArg(VProtocolDef::DT_UINT32, 100 + i, value);
    }
    return reply;
}

QByteArray cacheFileBytes()
{
    QFile file(VBaseData::settingsPath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class tst_VVoipData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void startsWithDefaults();
    void replyIsTakenOver_data();
    void replyIsTakenOver();
    void shortReplyChangesNothing();
    void replyForAnotherUserIsDropped();
    void passwordNeverInFile();
    void incompleteGroupLoadsNothing();
    void legacyClearPasswordLeavesFile();

private:
    using Owned = std::unique_ptr<VVoipData, void (*)(VVoipData *)>;
    Owned fresh()
    {
        return Owned(new VVoipData(), [](VVoipData *data) { delete data; });
    }
    bool m_keyring = false;
    VTestKeyring m_keyringDaemons;
};

void tst_VVoipData::initTestCase()
{
    m_keyring = qgetenv("VORLYN_TEST_KEYRING") == "1";
    if (!m_keyring) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        return;
    }
    QString error;
    QVERIFY2(m_keyringDaemons.start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(
        VSecretStore::write(QStringLiteral("probe"), QStringLiteral("x")), 10000);
}

void tst_VVoipData::init()
{
    QFile::remove(VBaseData::settingsPath());
    VContact::setCurrentUser(VContact(5), "alice01");
}

void tst_VVoipData::cleanupTestCase()
{
    if (!m_keyring)
        return;
    m_keyringDaemons.stop();
}

void tst_VVoipData::startsWithDefaults()
{
    const auto data = fresh();
    QCOMPARE(data->number(), QString());
    QCOMPARE(data->isRotating(), false);
    QVERIFY(!data->sipServer().isEmpty());
    QCOMPARE(data->realm(), data->sipServer());
    QCOMPARE(data->sipPort(), quint16(5060));
    QCOMPARE(data->stunPort(), quint16(3478));
    QVERIFY(!data->stunServer().isEmpty());
    QVERIFY(!data->loadDataFromFile());
}

void tst_VVoipData::replyIsTakenOver_data()
{
    QTest::addColumn<qint64>("rotation");
    QTest::addColumn<qint64>("sipPort");
    QTest::addColumn<bool>("rotating");
    QTest::addColumn<int>("storedPort");
    QTest::newRow("rotation 1") << qint64(1) << qint64(5070) << false << 5070;
    QTest::newRow("rotation 2") << qint64(2) << qint64(5070) << true << 5070;
    QTest::newRow("rotation 3") << qint64(3) << qint64(5070) << false << 5070;
    QTest::newRow("port cut to 16 bits") << qint64(2) << qint64(70000) << true << 4464;
}

void tst_VVoipData::replyIsTakenOver()
{
    QFETCH(qint64, rotation);
    QFETCH(qint64, sipPort);
    QFETCH(bool, rotating);
    QFETCH(int, storedPort);
    auto data = fresh();
    QSignalSpy changed(data.get(), &VVoipData::signalOnChanged);
    VProtocolMessage reply = voipReply(9, rotation, sipPort);
    QVERIFY(data->takeOverReply(&reply, "alice01"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(data->sipUserName(), QString("alice"));
    QCOMPARE(data->sipPassword(), QString::fromUtf8("s3cret \xC3\xA4"));
    QCOMPARE(data->number(), QString("+4930123"));
    QCOMPARE(data->isRotating(), rotating);
    QCOMPARE(data->sipServer(), QString("sip.example.test"));
    QCOMPARE(int(data->sipPort()), storedPort);
    QCOMPARE(data->realm(), QString("realm.test"));
    QCOMPARE(data->stunServer(), QString("stun.example.test"));
    QCOMPARE(data->stunPort(), quint16(3479));

    // A new start reads the user's group back; a number set in memory is not saved.
    data->setNumber("changed");
    auto later = fresh();
    QVERIFY(later->loadDataFromFile());
    QCOMPARE(later->number(), QString("+4930123"));
    QCOMPARE(later->isRotating(), rotating);
    QCOMPARE(int(later->sipPort()), storedPort);
    QCOMPARE(later->sipPassword(), m_keyring ? QString::fromUtf8("s3cret \xC3\xA4") : QString());
}

void tst_VVoipData::shortReplyChangesNothing()
{
    auto data = fresh();
    QSignalSpy changed(data.get(), &VVoipData::signalOnChanged);
    VProtocolMessage reply = voipReply(8);
    QVERIFY(!data->takeOverReply(&reply, "alice01"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(data->sipUserName(), QString());
    QVERIFY(!QFile::exists(VBaseData::settingsPath()) || !cacheFileBytes().contains("voip_"));
}

void tst_VVoipData::replyForAnotherUserIsDropped()
{
    auto data = fresh();
    QSignalSpy changed(data.get(), &VVoipData::signalOnChanged);
    VProtocolMessage reply = voipReply(9);
    VContact::setCurrentUser(VContact(6), "bob02");
    QVERIFY(!data->takeOverReply(&reply, "alice01"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(data->sipUserName(), QString());
    VContact::setCurrentUser(VContact(), QString());
    VProtocolMessage again = voipReply(9);
    QVERIFY(!data->takeOverReply(&again, QString()));
}

void tst_VVoipData::passwordNeverInFile()
{
    auto data = fresh();
    VProtocolMessage reply = voipReply(9);
    QVERIFY(data->takeOverReply(&reply, "alice01"));
    const QByteArray bytes = cacheFileBytes();
    QVERIFY(bytes.contains("[voip_alice01]"));
    QVERIFY(bytes.contains("sippassword="));
    QVERIFY(!bytes.contains("s3cret"));
    QCOMPARE(QFile::permissions(VBaseData::settingsPath()) & 0x0077, QFile::Permissions());
    QString secret;
    QCOMPARE(VSecretStore::read(QStringLiteral("sip/alice01"), &secret), m_keyring);
    if (m_keyring)
        QCOMPARE(secret, QString::fromUtf8("s3cret \xC3\xA4"));
}

void tst_VVoipData::incompleteGroupLoadsNothing()
{
    {
        QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
        file.beginGroup("voip_alice01");
        for (const char *key : { "number", "isrotating", "realm", "sipserver", "sipport",
                 "sipusername", "sippassword", "stunserver" })
            file.setValue(key, "x");
    }
    auto data = fresh();
    const QString server = data->sipServer();
    QVERIFY(!data->loadDataFromFile());
    QCOMPARE(data->sipServer(), server);
    QCOMPARE(data->number(), QString());
}

void tst_VVoipData::legacyClearPasswordLeavesFile()
{
    {
        QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
        file.beginGroup("voip_alice01");
        for (const char *key : { "number", "realm", "sipserver", "sipusername", "stunserver" })
            file.setValue(key, "v");
        file.setValue("isrotating", false);
        file.setValue("sipport", 5060);
        file.setValue("stunport", 3478);
        file.setValue("sippassword", "old-clear-password");
    }
    auto data = fresh();
    QVERIFY(data->loadDataFromFile());
    QCOMPARE(data->sipPassword(), QString("old-clear-password"));
    QVERIFY(!cacheFileBytes().contains("old-clear-password"));
    auto later = fresh();
    QVERIFY(later->loadDataFromFile());
    QCOMPARE(later->sipPassword(), m_keyring ? QString("old-clear-password") : QString());
}

QTEST_GUILESS_MAIN(tst_VVoipData)
#include "tst_vvoipdata.moc"
