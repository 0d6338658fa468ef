// The message history store on real SQLite files, checked with the sqlite3 command line: the
// schema and the attached contact store, each append, the replacement of the last message,
// the reads, and doing nothing without a signed-in user.

#include "vbaseusermodel.h"
#include "vdir.h"
#include "vlogger.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using namespace vorlyn;

class tst_VLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void signInCreatesPrivateHistoryWithContactStoreAttached();
    void secondInitializeKeepsTablesAndRows();
    void oldHistoryGainsChannelType();
    void refusesUserIdThatIsNoNumber();
    void chatRowsCarrySessionOnlyForMultiChat_data();
    void chatRowsCarrySessionOnlyForMultiChat();
    void changeLastWithoutEarlierMessageWritesNow();
    void changeLastKeepsTimeOfReplacedRow();
    void changeLastReplacesOnlyNewestOfSameSecond();
    void changeLastLeavesOtherRowsAlone();
    void lastMessagesNewestSingleChatsOldestFirst();
    void lastMessagesOfContactWithoutChannels();
    void lastMessagesOfOneSecondKeepTheirOrder();
    void smsPerRecipient();
    void voipRowStartsAtCallStart();
    void transfersSplitPath_data();
    void transfersSplitPath();
    void deleteAllEmptiesTablesAndKeepsThem();
    void nothingWithoutSignedInUser();
    void keysAndContacts_data();
    void keysAndContacts();
    void appendsFromSeveralThreads();

private:
    VCommunicationChannel channel(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, const QString &account = QStringLiteral("default"));
    QString sql(const QString &statement) const;
    qint64 rowCount(const QString &table) const;

    QString m_user;
    QString m_file;
    VContact m_anna;
    VCommunicationChannel m_annaChannel;
};

QString tst_VLogger::sql(const QString &statement) const
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { m_file, statement });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

qint64 tst_VLogger::rowCount(const QString &table) const
{
    return sql(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

VCommunicationChannel tst_VLogger::channel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account)
{
    VCommunicationChannel c;
    c.setContact(contact);
    c.setType(type);
    c.setId(id);
    c.setAccountId(account);
    if (contact.isValid() && !VBaseUserModel::addOrUpdateCommunicationChannel(c))
        qWarning("cannot add channel");
    return c;
}

void tst_VLogger::init()
{
    static int user = 7100;
    m_user = QString::number(++user);
    m_file = VDir::logDataPath(true) + QLatin1Char('/') + m_user + QStringLiteral(".logdb2");
    QVERIFY(VBaseUserModel::initialize(m_user));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    m_annaChannel = channel(m_anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
}

void tst_VLogger::cleanup()
{
    VBaseUserModel::cleanup();
    QVERIFY(!QSqlDatabase::contains(VLogger::databaseConnectionName()));
}

void tst_VLogger::signInCreatesPrivateHistoryWithContactStoreAttached()
{
    QCOMPARE(VLogger::databaseConnectionName(), QStringLiteral("logger"));
    QVERIFY(QSqlDatabase::contains(QStringLiteral("logger")));
    QCOMPARE(
        QSqlDatabase::database(QStringLiteral("logger")).driverName(), QStringLiteral("VSQLITE"));
    QCOMPARE(VLogger::cachedQueryMutex(), nullptr);
    QVERIFY(VLogger::mutex());

    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(m_file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    QCOMPARE(sql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY "
                                "name")),
        QStringLiteral("chat2\nfileTransfer2\nsms2\nvoip2\nwebfolder2"));
    QCOMPARE(sql(QStringLiteral("SELECT tbl_name || ':' || sql FROM sqlite_master WHERE type = "
                                "'index'")),
        QStringLiteral(
            "fileTransfer2:CREATE INDEX fileTransferIndex3 ON fileTransfer2 ( channel )"));
    QVERIFY(sql(QStringLiteral("PRAGMA table_info(chat2)")).contains(QLatin1String("channelType")));

    // The contact store is attached: its channel table answers on the history connection.
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("logger")));
    QVERIFY(query.exec(QStringLiteral("PRAGMA database_list")));
    QString attached;
    while (query.next()) {
        if (query.value(1).toString() == QLatin1String("userdb"))
            attached = query.value(2).toString();
    }
    QCOMPARE(QFileInfo(attached).canonicalFilePath(),
        QFileInfo(VDir::userdbDataPath(false) + QLatin1Char('/') + m_user + ".userdb")
            .canonicalFilePath());
    QVERIFY(
        query.exec(QStringLiteral("SELECT COUNT(*) FROM communicationChannels WHERE id = '4711'")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

void tst_VLogger::secondInitializeKeepsTablesAndRows()
{
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("kept"), Vo::IncomingCommunication,
        Vo::SingleChatType, QDateTime::currentDateTime());
    VLogger::initialize(m_user);
    QCOMPARE(rowCount(QStringLiteral("chat2")), 1);
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("after"), Vo::IncomingCommunication,
        Vo::SingleChatType, QDateTime::currentDateTime());
    QCOMPARE(rowCount(QStringLiteral("chat2")), 2);
    QCOMPARE(VLogger::lastMessages(m_anna, 10).size(), 2);
}

void tst_VLogger::oldHistoryGainsChannelType()
{
    VBaseUserModel::cleanup();
    QFile::remove(m_file);
    QCOMPARE(
        sql(QStringLiteral(
            "CREATE TABLE chat2 (channel TEXT NOT NULL, created INTEGER NOT NULL, message TEXT "
            "NOT NULL,chatType INTEGER NOT NULL,direction INTEGER NOT NULL,sessionId BLOB "
            "DEFAULT NULL); INSERT INTO chat2 VALUES ('4711\t10\tdefault', 1000, 'old', 1, 1, "
            "NULL);")),
        QString());
    QVERIFY(VBaseUserModel::initialize(m_user));
    QCOMPARE(
        sql(QStringLiteral("SELECT message, channelType FROM chat2")), QStringLiteral("old|0"));
    const QList<MessageStruct> messages = VLogger::lastMessages(m_anna, 5);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().channelType, Vo::CommunicationChannelType(0));
    QCOMPARE(messages.first().created, QDateTime::fromSecsSinceEpoch(1000));
}

void tst_VLogger::refusesUserIdThatIsNoNumber()
{
    VLogger::initialize(QStringLiteral("../../escape"));
    // The signed-in user's history stays in place.
    VLogger::appendSms({ m_annaChannel }, QStringLiteral("still here"));
    QCOMPARE(rowCount(QStringLiteral("sms2")), 1);
    QVERIFY(!QFile::exists(VDir::logDataPath(false) + QStringLiteral("/../../escape.logdb2")));
}

void tst_VLogger::chatRowsCarrySessionOnlyForMultiChat_data()
{
    QTest::addColumn<int>("chatType");
    QTest::addColumn<bool>("session");
    QTest::newRow("multi") << int(Vo::MultiChatType) << true;
    QTest::newRow("single") << int(Vo::SingleChatType) << false;
    QTest::newRow("random") << int(Vo::RandomChatType) << false;
}

void tst_VLogger::chatRowsCarrySessionOnlyForMultiChat()
{
    QFETCH(int, chatType);
    QFETCH(bool, session);
    const QUuid id = QUuid::createUuid();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("<b>it's</b> \"rich\""),
        Vo::OutgoingCommunication, Vo::ChatType(chatType), when, id);
    QCOMPARE(sql(QStringLiteral("SELECT channel, created, message, chatType, direction, "
                                "ifnull(sessionId, 'NULL'), channelType FROM chat2")),
        QStringLiteral("4711\t10\tdefault|1700000000|<b>it's</b> \"rich\"|%1|0|%2|10")
            .arg(chatType)
            .arg(session ? id.toString() : QStringLiteral("NULL")));
}

void tst_VLogger::changeLastWithoutEarlierMessageWritesNow()
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    VLogger::changeLastChatMessage(m_annaChannel, QStringLiteral("first"),
        Vo::OutgoingCommunication, QDateTime::fromSecsSinceEpoch(5));
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(rowCount(QStringLiteral("chat2")), 1);
    const QStringList row
        = sql(QStringLiteral("SELECT created, message, chatType FROM chat2")).split('|');
    QVERIFY(row.at(0).toLongLong() >= before && row.at(0).toLongLong() <= after);
    QCOMPARE(row.mid(1), (QStringList { "first", "1" }));
}

void tst_VLogger::changeLastKeepsTimeOfReplacedRow()
{
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("old"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(1000));
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("typo"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(2000));
    VLogger::changeLastChatMessage(m_annaChannel, QStringLiteral("fixed"),
        Vo::OutgoingCommunication, QDateTime::fromSecsSinceEpoch(9999));
    QCOMPARE(sql(QStringLiteral("SELECT created || ':' || message FROM chat2 ORDER BY created")),
        QStringLiteral("1000:old\n2000:fixed"));
}

// Two messages in the same second: only the newer one is the one being corrected.
void tst_VLogger::changeLastReplacesOnlyNewestOfSameSecond()
{
    const QDateTime second = QDateTime::fromSecsSinceEpoch(3000);
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("hello"), Vo::OutgoingCommunication,
        Vo::SingleChatType, second);
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("how are yuo"),
        Vo::OutgoingCommunication, Vo::SingleChatType, second);
    VLogger::changeLastChatMessage(
        m_annaChannel, QStringLiteral("how are you"), Vo::OutgoingCommunication, QDateTime());
    QCOMPARE(sql(QStringLiteral("SELECT created || ':' || message FROM chat2 ORDER BY rowid")),
        QStringLiteral("3000:hello\n3000:how are you"));
}

void tst_VLogger::changeLastLeavesOtherRowsAlone()
{
    const VCommunicationChannel icq = channel(m_anna, Vo::IcqRovedavov, QStringLiteral("4711"));
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("mine"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(1000));
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("theirs"), Vo::IncomingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(2000));
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("group"), Vo::OutgoingCommunication,
        Vo::MultiChatType, QDateTime::fromSecsSinceEpoch(3000), QUuid::createUuid());
    VLogger::appendChatMessage(icq, QStringLiteral("icq"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(4000));
    VLogger::changeLastChatMessage(
        m_annaChannel, QStringLiteral("mine, corrected"), Vo::OutgoingCommunication, QDateTime());
    QCOMPARE(sql(QStringLiteral("SELECT created || ':' || message FROM chat2 ORDER BY created")),
        QStringLiteral("1000:mine, corrected\n2000:theirs\n3000:group\n4000:icq"));
}

void tst_VLogger::lastMessagesNewestSingleChatsOldestFirst()
{
    const VCommunicationChannel icq = channel(m_anna, Vo::IcqRovedavov, QStringLiteral("99"));
    const VContact bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    const VCommunicationChannel bertChannel
        = channel(bert, Vo::VorlynRovedavov, QStringLiteral("815"));
    for (int i = 0; i < 30; ++i) {
        VLogger::appendChatMessage(i % 2 ? icq : m_annaChannel, QStringLiteral("single %1").arg(i),
            Vo::CommunicationDirection(i % 2), Vo::SingleChatType,
            QDateTime::fromSecsSinceEpoch(10000 + 10 * i));
    }
    for (int i = 0; i < 10; ++i) {
        VLogger::appendChatMessage(m_annaChannel, QStringLiteral("multi %1").arg(i),
            Vo::OutgoingCommunication, Vo::MultiChatType,
            QDateTime::fromSecsSinceEpoch(10005 + 30 * i), QUuid::createUuid());
    }
    VLogger::appendChatMessage(bertChannel, QStringLiteral("bert"), Vo::IncomingCommunication,
        Vo::SingleChatType, QDateTime::fromSecsSinceEpoch(99999));

    const QList<MessageStruct> messages = VLogger::lastMessages(m_anna, 20);
    QCOMPARE(messages.size(), 20);
    for (int i = 0; i < 20; ++i) {
        const MessageStruct &message = messages.at(i);
        QCOMPARE(message.message, QStringLiteral("single %1").arg(i + 10));
        QCOMPARE(message.created, QDateTime::fromSecsSinceEpoch(10000 + 10 * (i + 10)));
        QCOMPARE(message.contact, m_anna);
        QCOMPARE(message.chatType, Vo::SingleChatType);
        QCOMPARE(int(message.direction), (i + 10) % 2);
        QCOMPARE(message.channelType, (i + 10) % 2 ? Vo::IcqRovedavov : Vo::VorlynRovedavov);
    }
    QCOMPARE(VLogger::lastMessages(bert, 20).size(), 1);
}

void tst_VLogger::lastMessagesOfOneSecondKeepTheirOrder()
{
    // A conversation written quickly: several messages in one second of the history's clock.
    const QDateTime second = QDateTime::fromSecsSinceEpoch(5000);
    const QStringList texts { QStringLiteral("eins"), QStringLiteral("zwei"),
        QStringLiteral("drei"), QStringLiteral("vier") };
    for (const QString &text : texts) {
        VLogger::appendChatMessage(
            m_annaChannel, text, Vo::OutgoingCommunication, Vo::SingleChatType, second);
    }
    const QList<MessageStruct> newest = VLogger::lastMessages(m_anna, 1);
    QCOMPARE(newest.size(), 1);
    QCOMPARE(newest.first().message, QStringLiteral("vier"));
    QStringList shown;
    for (const MessageStruct &message : VLogger::lastMessages(m_anna, 3))
        shown << message.message;
    QCOMPARE(shown, texts.mid(1));
}

void tst_VLogger::lastMessagesOfContactWithoutChannels()
{
    VLogger::appendChatMessage(m_annaChannel, QStringLiteral("x"), Vo::OutgoingCommunication,
        Vo::SingleChatType, QDateTime::currentDateTime());
    const VContact nobody = VBaseUserModel::createContact(QStringLiteral("Nobody"), QString());
    QVERIFY(VLogger::lastMessages(nobody, 10).isEmpty());
    QVERIFY(VLogger::lastMessages(VContact(-1), 10).isEmpty());
}

void tst_VLogger::smsPerRecipient()
{
    const VContact bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    const QList<VCommunicationChannel> recipients {
        channel(m_anna, Vo::MobilePhone, QStringLiteral("+49170111")),
        channel(bert, Vo::MobilePhone, QStringLiteral("+49170222")),
        channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49170333")),
    };
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    VLogger::appendSms(recipients, QStringLiteral("Meet at 8"));
    VLogger::appendSms({}, QStringLiteral("nobody"));
    QCOMPARE(sql(QStringLiteral("SELECT channel || '|' || message FROM sms2 ORDER BY rowid")),
        QStringLiteral("+49170111\t10010\tdefault|Meet at 8\n+49170222\t10010\tdefault|Meet at "
                       "8\n+49170333\t10010\tdefault|Meet at 8"));
    QVERIFY(sql(QStringLiteral("SELECT MIN(created) FROM sms2")).toLongLong() >= before);

    const QList<SmsStruct> sms = VLogger::lastSms(10);
    QCOMPARE(sms.size(), 3);
    QSet<int> contacts;
    for (const SmsStruct &entry : sms) {
        QCOMPARE(entry.message, QStringLiteral("Meet at 8"));
        contacts << entry.contact.toLocalId();
    }
    QCOMPARE(contacts, (QSet<int> { m_anna.toLocalId(), bert.toLocalId(), -1 }));
    QCOMPARE(VLogger::lastSms(1).size(), 1);
}

void tst_VLogger::voipRowStartsAtCallStart()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    VLogger::appendVoip(m_annaChannel, Vo::IncomingCommunication, 60, QStringLiteral("call-1"),
        Vo::VoipLoggerOption(3));
    const QStringList row = sql(QStringLiteral("SELECT created, voipType, direction, duration, id, "
                                               "callStatus, ifnull(sessionId, 'NULL') FROM voip2"))
                                .split('|');
    QCOMPARE(row.size(), 7);
    QVERIFY(qAbs(row.at(0).toLongLong() - (now - 60)) <= 2);
    QCOMPARE(row.mid(1), (QStringList { "0", "1", "60", "call-1", "3", "NULL" }));
}

void tst_VLogger::transfersSplitPath_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("file transfer") << "fileTransfer2";
    QTest::newRow("web folder") << "webfolder2";
}

void tst_VLogger::transfersSplitPath()
{
    QFETCH(QString, table);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1234567);
    const quint64 size = Q_UINT64_C(5000000000);
    const QString path = QString::fromUtf8("/home/anna/Bilder/Grüße.jpg");
    if (table == QLatin1String("fileTransfer2"))
        VLogger::appendFileTransfer(m_annaChannel, when, Vo::IncomingCommunication, path, size,
            QStringLiteral("image/jpeg"));
    else
        VLogger::appendWebfolder(m_annaChannel, when, Vo::IncomingCommunication, path, size,
            QStringLiteral("image/jpeg"));
    QCOMPARE(sql(QStringLiteral("SELECT created, direction, directory, fileName, size, mimeType "
                                "FROM ")
                 + table),
        QString::fromUtf8("1234567|1|/home/anna/Bilder|Grüße.jpg|5000000000|image/jpeg"));
}

void tst_VLogger::deleteAllEmptiesTablesAndKeepsThem()
{
    const QDateTime now = QDateTime::currentDateTime();
    VLogger::appendChatMessage(
        m_annaChannel, QStringLiteral("x"), Vo::OutgoingCommunication, Vo::SingleChatType, now);
    VLogger::appendFileTransfer(m_annaChannel, now, Vo::OutgoingCommunication, "/a/b", 1, "x/y");
    VLogger::appendWebfolder(m_annaChannel, now, Vo::OutgoingCommunication, "/a/b", 1, "x/y");
    VLogger::appendSms({ m_annaChannel }, QStringLiteral("x"));
    VLogger::appendVoip(m_annaChannel, Vo::OutgoingCommunication, 1, "id", Vo::NoVoipLoggerOption);
    for (const char *table : { "chat2", "fileTransfer2", "webfolder2", "sms2", "voip2" })
        QCOMPARE(rowCount(QLatin1String(table)), 1);
    VLogger::deleteAll();
    for (const char *table : { "chat2", "fileTransfer2", "webfolder2", "sms2", "voip2" })
        QCOMPARE(rowCount(QLatin1String(table)), 0);
    VLogger::appendSms({ m_annaChannel }, QStringLiteral("again"));
    QCOMPARE(rowCount(QStringLiteral("sms2")), 1);
}

void tst_VLogger::nothingWithoutSignedInUser()
{
    VBaseUserModel::cleanup();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("logger")));
    const QDateTime now = QDateTime::currentDateTime();
    VLogger::appendChatMessage(
        m_annaChannel, QStringLiteral("x"), Vo::OutgoingCommunication, Vo::SingleChatType, now);
    VLogger::changeLastChatMessage(
        m_annaChannel, QStringLiteral("y"), Vo::OutgoingCommunication, now);
    VLogger::appendFileTransfer(m_annaChannel, now, Vo::OutgoingCommunication, "/a/b", 1, "x/y");
    VLogger::appendSms({ m_annaChannel }, QStringLiteral("x"));
    VLogger::appendVoip(m_annaChannel, Vo::OutgoingCommunication, 1, "id", Vo::NoVoipLoggerOption);
    VLogger::deleteAll();
    QVERIFY(VLogger::lastMessages(m_anna, 10).isEmpty());
    QVERIFY(VLogger::lastSms(10).isEmpty());
    VLogger::cleanup();
    for (const char *table : { "chat2", "fileTransfer2", "sms2", "voip2" })
        QCOMPARE(rowCount(QLatin1String(table)), 0);
}

void tst_VLogger::keysAndContacts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("anna");
    QTest::newRow("key of Anna's channel") << "4711\t10\tdefault" << true;
    QTest::newRow("other account") << "4711\t10\tother" << false;
    QTest::newRow("two parts") << "4711\t10" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("type not a number") << "4711\tx\tdefault" << false;
}

void tst_VLogger::keysAndContacts()
{
    QFETCH(QString, key);
    QFETCH(bool, anna);
    QCOMPARE(VLogger::channelToString(m_annaChannel), QStringLiteral("4711\t10\tdefault"));
    const VContact contact = VLogger::stringToContact(key);
    QCOMPARE(contact.isValid(), anna);
    if (anna)
        QCOMPARE(contact, m_anna);
}

void tst_VLogger::appendsFromSeveralThreads()
{
    const VCommunicationChannel channel = m_annaChannel;
    auto writer = [channel](int offset) {
        return QThread::create([channel, offset] {
            for (int i = 0; i < 100; ++i) {
                VLogger::appendChatMessage(channel, QString::number(offset + i),
                    Vo::OutgoingCommunication, Vo::SingleChatType,
                    QDateTime::fromSecsSinceEpoch(offset + i));
                if (i % 10 == 0)
                    VLogger::changeLastChatMessage(
                        channel, QStringLiteral("changed"), Vo::IncomingCommunication, QDateTime());
            }
        });
    };
    std::unique_ptr<QThread> first(writer(100000));
    std::unique_ptr<QThread> second(writer(200000));
    first->start();
    second->start();
    for (int i = 0; i < 50; ++i)
        QVERIFY(VLogger::lastMessages(m_anna, 5).size() <= 5);
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));
    QCOMPARE(rowCount(QStringLiteral("chat2 WHERE direction = 0")), 200);
    QCOMPARE(rowCount(QStringLiteral("chat2 WHERE direction = 1")), 1);
}

QTEST_GUILESS_MAIN(tst_VLogger)

#include "tst_vlogger.moc"
