// The call history on a real SQLite file (checked with the sqlite3 command line) and the
// call-state interface's one instance.

#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vdir.h"
#include "voipdatabase.h"
#include "voiplogger.h"
#include "vvoipcommunicationinterface.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>

using namespace vorlyn;

// A call plug-in's implementation, as small as it can be.
class TestCallState : public VVoipCommunicationInterface
{
public:
    explicit TestCallState(QObject *parent = nullptr)
        : VVoipCommunicationInterface(parent)
    { }
    bool isCallActive() override { return m_active; }
    bool hasActiveCall() override { return m_active; }
    bool isBusyWithCall() override { return m_active; }
    CallType currentCallType() override { return m_active ? ctSip : ctNone; }
    bool isVideoCallRunning() override { return false; }
    bool hangUpCall() override
    {
        const bool was = m_active;
        m_active = false;
        return was;
    }
    int speakerVolume() override { return m_speaker; }
    void setSpeakerVolume(int volume) override { m_speaker = volume; }
    int microphoneVolume() override { return 0; }
    void setMicrophoneVolume(int) override { }
    bool isSpeakerMuted() override { return true; }
    void muteSpeaker(bool) override { }
    bool isMicrophoneMuted() override { return true; }
    void muteMicrophone(bool) override { }
    void spareOperation1(int) override { }
    void spareOperation2(int) override { }
    void popupAudioDeviceControl(const QPoint &) override { }
    void popupAudioDeviceControl(QWidget *, const QPoint &) override { }

    bool m_active = true;
    int m_speaker = 50;
};

class tst_VoipLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void nobodySignedInMeansNoHistory();
    void opensPrivateFilePerUser();
    void incomingUsesNicknameWhenNothingDialed();
    void hangUp_data();
    void hangUp();
    void minusOneTouchesNothing();
    void newCallsAndAcknowledgement();
    void callStateInstanceLifecycle();

private:
    QString sql(const QString &statement) const;
    QString m_user;
    QString m_file;
    VContact m_anna;
};

QString tst_VoipLogger::sql(const QString &statement) const
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { m_file, statement });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void tst_VoipLogger::init()
{
    static int user = 5100;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    m_file = VDir::applicationDataPath(false) + QStringLiteral("/logs/") + m_user
        + QStringLiteral(".voiplog");
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
}

void tst_VoipLogger::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VoipLogger::nobodySignedInMeansNoHistory()
{
    VBaseUserModel::cleanup();
    QVERIFY(!VoipDatabase::initDatabase().isValid());
    QCOMPARE(VoipLogger::incoming(VVoip::PeerVoipType, m_anna, QStringLiteral("1")), -1);
    QCOMPARE(VoipLogger::outgoing(VVoip::PeerVoipType, m_anna, QStringLiteral("1")), -1);
    QCOMPARE(VoipLogger::newCalls(), -1);
    QVERIFY(!VoipLogger::hangUp(1, false));
    QVERIFY(!QFile::exists(m_file));
}

void tst_VoipLogger::opensPrivateFilePerUser()
{
    const int id = VoipLogger::outgoing(VVoip::SipVoipType, m_anna, QStringLiteral("+4930123"));
    QCOMPARE(id, 1);
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(m_file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(VoipDatabase::initDatabase().connectionName(), QStringLiteral("vorlyn_voip_history"));
    QCOMPARE(VoipDatabase::initDatabase().userName(), QStringLiteral("vorlyn"));
    const QStringList row = sql(QStringLiteral("SELECT type, direction, localid, dialed, "
                                               "ifnull(connected, 'NULL'), isnew, timestamp FROM "
                                               "voiphistory"))
                                .split('|');
    QCOMPARE(row.mid(0, 6),
        (QStringList { "1", "1", QString::number(m_anna.toLocalId()), "+4930123", "NULL", "1" }));
    const QDateTime stamp = QDateTime::fromString(row.at(6), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(stamp.isValid());
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 5);

    // Another user signed in: the history follows to that user's file.
    VBaseUserModel::cleanup();
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("99") + m_user));
    QCOMPARE(VoipLogger::newCalls(), 0);
    QVERIFY(VoipDatabase::initDatabase().databaseName().endsWith(
        QStringLiteral("/logs/99") + m_user + QStringLiteral(".voiplog")));
}

void tst_VoipLogger::incomingUsesNicknameWhenNothingDialed()
{
    VoipLogger::incoming(VVoip::PeerVoipType, m_anna, QString());
    VoipLogger::outgoing(VVoip::PeerVoipType, m_anna, QString());
    VoipLogger::incoming(VVoip::PeerVoipType, m_anna, QStringLiteral("sip:anna@example.org"));
    QCOMPARE(sql(QStringLiteral("SELECT direction || ':' || dialed FROM voiphistory ORDER BY id")),
        QStringLiteral("0:Anna\n1:\n0:sip:anna@example.org"));
}

void tst_VoipLogger::hangUp_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<bool>("missed");
    QTest::newRow("incoming, never connected") << true << false << false << true;
    QTest::newRow("incoming, rejected") << true << false << true << false;
    QTest::newRow("incoming, connected") << true << true << false << false;
    QTest::newRow("outgoing, never connected") << false << false << false << false;
}

void tst_VoipLogger::hangUp()
{
    QFETCH(bool, incoming);
    QFETCH(bool, connect);
    QFETCH(bool, rejected);
    QFETCH(bool, missed);
    const int id = incoming ? VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "a")
                            : VoipLogger::outgoing(VVoip::PeerVoipType, m_anna, "a");
    QVERIFY(id > 0);
    if (connect)
        VoipLogger::connected(id);
    QSignalSpy in(VoipLogger::instance(), &VoipLogger::newIncoming);
    QSignalSpy out(VoipLogger::instance(), &VoipLogger::newOutgoing);
    QCOMPARE(VoipLogger::hangUp(id, rejected), missed);
    QCOMPARE(in.size(), incoming ? 1 : 0);
    QCOMPARE(out.size(), incoming ? 0 : 1);
    QCOMPARE((incoming ? in : out).first().first().toInt(), id);
    QCOMPARE(sql(QStringLiteral("SELECT ifnull(duration, 'NULL') || '|' || rejected || '|' || "
                                "(connected IS NULL) FROM voiphistory WHERE id = %1")
                     .arg(id)),
        QStringLiteral("%1|%2|%3")
            .arg(connect ? QStringLiteral("0") : QStringLiteral("NULL"))
            .arg(rejected ? 1 : 0)
            .arg(connect ? 0 : 1));
}

void tst_VoipLogger::minusOneTouchesNothing()
{
    const int id = VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "a");
    QSignalSpy in(VoipLogger::instance(), &VoipLogger::newIncoming);
    VoipLogger::connected(-1);
    QVERIFY(!VoipLogger::hangUp(-1, false));
    QCOMPARE(in.size(), 0);
    QCOMPARE(sql(QStringLiteral("SELECT ifnull(connected, 'NULL') || '|' || duration || '|' || "
                                "rejected FROM voiphistory WHERE id = %1")
                     .arg(id)),
        QStringLiteral("NULL|0|0"));
}

void tst_VoipLogger::newCallsAndAcknowledgement()
{
    const int missed1 = VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "a");
    VoipLogger::hangUp(missed1, false);
    const int missed2 = VoipLogger::incoming(VVoip::SipVoipType, m_anna, "b");
    VoipLogger::hangUp(missed2, false);
    const int taken = VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "c");
    VoipLogger::connected(taken);
    VoipLogger::hangUp(taken, false);
    const int refused = VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "d");
    VoipLogger::hangUp(refused, true);
    VoipLogger::outgoing(VVoip::PeerVoipType, m_anna, "e");
    QCOMPARE(VoipLogger::newCalls(), 2);

    QSignalSpy missedChanged(
        VComponentCommunication::instance(), &VComponentCommunication::missedCallsChanged);
    VoipLogger::toggleNew();
    QCOMPARE(missedChanged.size(), 1);
    QCOMPARE(missedChanged.first().first().toInt(), 0);
    QCOMPARE(VoipLogger::newCalls(), 0);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM voiphistory WHERE seen = 1 AND isnew = 0")),
        QStringLiteral("5"));

    // A second acknowledgement in a row leaves nothing marked seen.
    VoipLogger::toggleNew();
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM voiphistory WHERE seen = 1")),
        QStringLiteral("0"));
    const int later = VoipLogger::incoming(VVoip::PeerVoipType, m_anna, "f");
    VoipLogger::hangUp(later, false);
    QCOMPARE(VoipLogger::newCalls(), 1);
}

void tst_VoipLogger::callStateInstanceLifecycle()
{
    QCOMPARE(VVoipCommunicationInterface::instance(), nullptr);
    {
        TestCallState first;
        QCOMPARE(VVoipCommunicationInterface::instance(this), &first);
        QVERIFY(QSignalSpy(&first, SIGNAL(callStaretd())).isValid());
        QVERIFY(QSignalSpy(&first, SIGNAL(callDone())).isValid());
        {
            TestCallState second;
            QCOMPARE(VVoipCommunicationInterface::instance(), &second);
        }
        QCOMPARE(VVoipCommunicationInterface::instance(), nullptr);
    }
    // An older object going away leaves the newer one in place.
    auto *older = new TestCallState;
    auto *newer = new TestCallState;
    delete older;
    VVoipCommunicationInterface *state = VVoipCommunicationInterface::instance();
    QCOMPARE(state, newer);
    QVERIFY(state->isCallActive());
    QCOMPARE(state->currentCallType(), VVoipCommunicationInterface::ctSip);
    QVERIFY(state->hangUpCall());
    QCOMPARE(state->currentCallType(), VVoipCommunicationInterface::ctNone);
    delete newer;
    QCOMPARE(VVoipCommunicationInterface::instance(), nullptr);
    QCOMPARE(QMetaEnum::fromType<VVoipCommunicationInterface::CallType>().valueToKey(3),
        "ctConference");
}

QTEST_MAIN(tst_VoipLogger)

#include "tst_voiplogger.moc"
