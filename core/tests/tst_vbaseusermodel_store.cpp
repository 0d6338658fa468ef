// The contact store's database, lifecycle and statement cache, checked on real files.

#include "storefixture.h"
#include "vusermodelquery.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace vorlyn;
using namespace storefixture;

class tst_VBaseUserModelStore : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void createsTheCurrentSchema();
    void reopeningChangesNothing();
    void migratesOldLayouts_data();
    void migratesOldLayouts();
    void undoesAFailedMigration();
    void refusesUserIdsThatAreNoNumber_data();
    void refusesUserIdsThatAreNoNumber();
    void createsTheOwnContact();
    void closedStoreAnswersEmpty();
    void cleanupForgetsUserAndStatements();
    void reusesPreparedStatements();
    void initializeWhileOpenSwitchesUser();
    void translatesTagNames();
    void printsValueKeys_data();
    void printsValueKeys();
    void storeFilesAreTheUsersOnly();
    void cleanupRemovesDeleteAfterLogoutData();
};

void tst_VBaseUserModelStore::cleanup()
{
    VBaseUserModel::setEventPassInterval(20);
    VBaseUserModel::cleanup();
}

void tst_VBaseUserModelStore::createsTheCurrentSchema()
{
    const QString file = storeFile(QStringLiteral("1001"));
    QVERIFY(!VBaseUserModel::instance()->databaseExists(1001));
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1001")));
    QVERIFY(VBaseUserModel::instance()->databaseExists(1001));
    QCOMPARE(sqlite(file, "PRAGMA user_version"), QStringLiteral("66304"));
    QCOMPARE(sqlite(file, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
        QStringLiteral("communicationChannels\ncontactValues\ntags"));
    QCOMPARE(sqlite(file, "SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"),
        QStringLiteral("indexContactIdValueNameScope\nindexContactValueNameValue\n"
                       "indexLocalIdRole\nindexTagsAll\nindexTagsLocalIdTag\n"
                       "indexVivudoreraAll\nindexVivudoreraLocalIdRovedavovId\n"
                       "indexVivudoreraLocalIdTypeRovedavovIdAccountId"));
    QCOMPARE(sqlite(file, "SELECT sql FROM sqlite_master WHERE name='communicationChannels'"),
        QStringLiteral("CREATE TABLE communicationChannels (localId integer NOT NULL,status "
                       "integer NOT NULL,type integer NOT NULL,id text COLLATE "
                       "NOCASE,isDefault integer DEFAULT 0,role integer DEFAULT 30032,scope "
                       "integer DEFAULT 0,account text NOT NULL,remove integer,statusText "
                       "text,ctype integer DEFAULT 0,flags integer DEFAULT 0,oldid text "
                       "NULL)"));
}

void tst_VBaseUserModelStore::reopeningChangesNothing()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1002")));
    VBaseUserModel::cleanup();
    const QString file = storeFile(QStringLiteral("1002"));
    const QString before = sqlite(file, ".dump");
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1002")));
    // initializeDatabase() reports an existing store with false.
    QVERIFY(!TestModel::initializeDatabase());
    VBaseUserModel::cleanup();
    // ANALYZE adds its statistics table; nothing else changes.
    QString after = sqlite(file, ".dump");
    after.remove(QRegularExpression(QStringLiteral("[^\n]*sqlite_stat1[^\n]*\n?")));
    QString expected = before;
    expected.remove(QRegularExpression(QStringLiteral("[^\n]*sqlite_stat1[^\n]*\n?")));
    QCOMPARE(after, expected);
}

void tst_VBaseUserModelStore::migratesOldLayouts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("lowerTags");
    QTest::addColumn<QString>("defaults");
    QTest::newRow("unversioned") << "unversioned.sql"
                                 << "all|all|friends"
                                 << "400|0";
    QTest::newRow("0x10100") << "version10100.sql"
                             << "all"
                             << "1";
    QTest::newRow("0x10200") << "version10200.sql"
                             << ""
                             << "1";
}

void tst_VBaseUserModelStore::migratesOldLayouts()
{
    QFETCH(QString, script);
    QFETCH(QString, lowerTags);
    QFETCH(QString, defaults);
    const QString file = storeFile(QStringLiteral("4711"));
    QVERIFY(buildFromScript(file, script));
    const QString hashesBefore
        = sqlite(file, "SELECT value FROM contactValues WHERE valueName=934");

    QVERIFY(VBaseUserModel::initialize(QStringLiteral("4711")));
    VBaseUserModel::cleanup();

    QCOMPARE(sqlite(file, "PRAGMA user_version"), QStringLiteral("66304"));
    const QString columns = sqlite(file,
        "SELECT group_concat(name) FROM "
        "pragma_table_info('communicationChannels')");
    QVERIFY2(columns.endsWith(QLatin1String("ctype,flags,oldid")), qPrintable(columns));
    QCOMPARE(sqlite(file,
                 "SELECT group_concat(lowerTag, '|') FROM (SELECT lowerTag FROM tags "
                 "ORDER BY localId, lowerTag)"),
        lowerTags);
    QCOMPARE(sqlite(file,
                 "SELECT group_concat(isDefault, '|') FROM (SELECT isDefault FROM "
                 "communicationChannels WHERE localId != 1 ORDER BY localId, type)"),
        defaults);
    const QString hashes = sqlite(file, "SELECT value FROM contactValues WHERE valueName=934");
    if (script == QLatin1String("version10200.sql"))
        QCOMPARE(hashes, hashesBefore); // this step only belongs to older stores
    else
        QCOMPARE(hashes, QString());
}

void tst_VBaseUserModelStore::undoesAFailedMigration()
{
    const QString file = storeFile(QStringLiteral("4712"));
    QVERIFY(buildFromScript(file, QStringLiteral("failingmigration.sql")));
    const QString before = sqlite(file, ".dump");
    VBaseUserModel::initialize(QStringLiteral("4712"));
    VBaseUserModel::cleanup();
    QCOMPARE(sqlite(file, "PRAGMA user_version"), QStringLiteral("0"));
    QCOMPARE(sqlite(file, "SELECT group_concat(name) FROM pragma_table_info('tags')"),
        QStringLiteral("localId,visibility,deleteAfterLogout,systemTag,tag"));
    QCOMPARE(sqlite(file, "SELECT isDefault FROM communicationChannels WHERE localId = 2"),
        QStringLiteral("1"));
    QCOMPARE(sqlite(file, "SELECT value FROM contactValues WHERE valueName = 934"),
        QStringLiteral("abc123"));
}

void tst_VBaseUserModelStore::refusesUserIdsThatAreNoNumber_data()
{
    QTest::addColumn<QString>("userId");
    QTest::newRow("empty") << "";
    QTest::newRow("path") << "../../etc/x";
    QTest::newRow("slash") << "12/34";
    QTest::newRow("name") << "anna";
    QTest::newRow("blank") << "12 ";
}

void tst_VBaseUserModelStore::refusesUserIdsThatAreNoNumber()
{
    QFETCH(QString, userId);
    const QStringList before = QDir(VDir::userdbDataPath(true)).entryList(QDir::Files);
    QVERIFY(!VBaseUserModel::initialize(userId));
    QVERIFY(!QSqlDatabase::contains(VBaseUserModel::databaseConnectionName()));
    QCOMPARE(QDir(VDir::userdbDataPath(true)).entryList(QDir::Files), before);
}

void tst_VBaseUserModelStore::createsTheOwnContact()
{
    QSignalSpy tagAdded(VBaseUserModel::instance(),
        SIGNAL(tagAdded(VContactList, QString, VBaseUserModel::SenderId)));
    QSignalSpy added(VBaseUserModel::instance(),
        SIGNAL(communicationChannelAdded(QList<VCommunicationChannel>, VBaseUserModel::SenderId)));
    QSignalSpy initialized(VBaseUserModel::instance(), &VBaseUserModel::initialized);
    QObject::connect(VBaseUserModel::instance(), &VBaseUserModel::initialized, this, [&] {
        QCOMPARE(tagAdded.size(), 1);
        QCOMPARE(added.size(), 1);
    });
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("777")));
    QObject::disconnect(VBaseUserModel::instance(), &VBaseUserModel::initialized, this, nullptr);
    QCOMPARE(initialized.size(), 1);

    const VContact own = VBaseUserModel::currentUser();
    QVERIFY(own.isValid());
    QCOMPARE(VContact::currentUser(), own);
    QCOMPARE(VContact::currentUserVorlynId(), QStringLiteral("777"));
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QStringLiteral("777"));
    const QString file = storeFile(QStringLiteral("777"));
    const QString id = QString::number(own.toLocalId());
    QCOMPARE(sqlite(file,
                 "SELECT valueName || '=' || value FROM contactValues WHERE localId = " + id
                     + " ORDER BY valueName"),
        QStringLiteral("33=%1\n34=777\n832=777").arg(id));
    QCOMPARE(sqlite(file, "SELECT tag, visibility, systemTag FROM tags WHERE localId = " + id),
        QStringLiteral("all|0|1"));
    QCOMPARE(sqlite(file, "SELECT type, id, account, isDefault FROM communicationChannels"),
        QStringLiteral("10|777|777|400"));
    QCOMPARE(own.nickname(), QStringLiteral("777"));

    // A second login finds the same contact and adds nothing.
    VBaseUserModel::cleanup();
    QVERIFY(!VContact::currentUser().isValid());
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("777")));
    QCOMPARE(VBaseUserModel::currentUser(), own);
    QCOMPARE(sqlite(file, "SELECT count(*) FROM communicationChannels"), QStringLiteral("1"));
}

void tst_VBaseUserModelStore::closedStoreAnswersEmpty()
{
    QVERIFY(!QSqlDatabase::contains(VBaseUserModel::databaseConnectionName()));
    const VContact someone(5);
    QVERIFY(!VBaseUserModel::value(someone, Vo::NicknameRole).isValid());
    QVERIFY(VBaseUserModel::communicationChannelList(someone).isEmpty());
    QVERIFY(!VBaseUserModel::defaultCommunicationChannel(someone).isValid());
    QCOMPARE(VBaseUserModel::communicationChannelStatus(someone, Vo::VorlynRovedavov, "1"),
        Vo::ChannelStatusUnknown);
    QVERIFY(!VBaseUserModel::contactOf(Vo::NicknameRole, "x").isValid());
    QVERIFY(VBaseUserModel::generateDynamicList(
        QString(), {}, {}, {}, {}, Vo::SortByNickname, Vo::ShowAllContacts)
                .isEmpty());
    QVERIFY(VBaseUserModel::tagList(someone).isEmpty());
    QVERIFY(!VBaseUserModel::hasTag(someone, "all"));
    QCOMPARE(VUserModelQuery::cachedStatementCount(), 0);
    // Writes fail and announce nothing.
    QSignalSpy changed(VBaseUserModel::instance(),
        SIGNAL(valueChanged(VContact, int, Vo::ContactValueType, VBaseUserModel::SenderId)));
    QVERIFY(!VBaseUserModel::setGlobalValue(someone, "x", Vo::NicknameRole));
    QVERIFY(!VBaseUserModel::setPrivateValue(someone, "x", Vo::NicknameRole));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!QSqlDatabase::contains(VBaseUserModel::databaseConnectionName()));

    VUserModelQuery query(QStringLiteral("SELECT 1"));
    QVERIFY(!query.exec());
    QVERIFY(!query.next());
    QVERIFY(!query.last());
    QVERIFY(!query.isValid());
    QVERIFY(!query.value(0).isValid());
    QCOMPARE(query.lastQuery(), QStringLiteral("SELECT 1"));
}

void tst_VBaseUserModelStore::cleanupForgetsUserAndStatements()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1003")));
    QVERIFY(VUserModelQuery::cachedStatementCount() > 0);
    QSignalSpy aboutToBeCleaned(VBaseUserModel::instance(), &VBaseUserModel::aboutToBeCleaned);
    QVERIFY(VBaseUserModel::cleanup());
    QCOMPARE(aboutToBeCleaned.size(), 1);
    QCOMPARE(VUserModelQuery::cachedStatementCount(), 0);
    QVERIFY(!VBaseUserModel::currentUser().isValid());
    QVERIFY(VBaseUserModel::currentUserVorlynId().isEmpty());
    QVERIFY(!QSqlDatabase::contains(VBaseUserModel::databaseConnectionName()));
    QVERIFY(VBaseUserModel::cleanup()); // closing a closed store is fine
}

void tst_VBaseUserModelStore::reusesPreparedStatements()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1004")));
    const VContact a = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    const VContact b = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    QCOMPARE(VBaseUserModel::globalValue(a, Vo::NicknameRole).toString(), QStringLiteral("Anna"));
    const int count = VUserModelQuery::cachedStatementCount();
    // Same text, fresh bindings and results, no new statement.
    QCOMPARE(VBaseUserModel::globalValue(b, Vo::NicknameRole).toString(), QStringLiteral("Bert"));
    QCOMPARE(VUserModelQuery::cachedStatementCount(), count);

    // After a new login as another user the statements are prepared against the new file.
    VBaseUserModel::cleanup();
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1005")));
    QVERIFY(!VBaseUserModel::globalValue(a, Vo::NicknameRole).isValid()
        || VBaseUserModel::globalValue(a, Vo::NicknameRole).toString() != QLatin1String("Anna"));
}

void tst_VBaseUserModelStore::initializeWhileOpenSwitchesUser()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("2001")));
    const VContact anna
        = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("2002")));
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QStringLiteral("2002"));
    QVERIFY(VBaseUserModel::contactListOf(Vo::NicknameRole, "Anna").isEmpty());
    QCOMPARE(sqlite(storeFile("2001"),
                 "SELECT value FROM contactValues WHERE valueName = 34 AND localId = "
                     + QString::number(anna.toLocalId())),
        QStringLiteral("Anna"));
}

void tst_VBaseUserModelStore::translatesTagNames()
{
    QCOMPARE(VBaseUserModel::translatedTag("block"), QStringLiteral("block"));
    QCOMPARE(VBaseUserModel::translatedTag("Block"), QStringLiteral("Block"));
    QCOMPARE(VBaseUserModel::nativeTag("friends"), QStringLiteral("friends"));
    QCOMPARE(VBaseUserModel::nativeTag("all"), QStringLiteral("all"));
    QCOMPARE(VBaseUserModel::cachedQueryMutex(), nullptr);
    QCOMPARE(VBaseUserModel::databaseConnectionName(), QStringLiteral("usermodel"));
}

void tst_VBaseUserModelStore::printsValueKeys_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named") << 34 << "RCPair(VContact( localId: -1, <invalid> ), UserNameRole)";
    QTest::newRow("unnamed") << 999 << "RCPair(VContact( localId: -1, <invalid> ), 999)";
}

void tst_VBaseUserModelStore::printsValueKeys()
{
    QFETCH(int, role);
    QFETCH(QString, expected);
    QString text;
    QDebug(&text).nospace().noquote() << qMakePair(VContact(-1), Vo::ContactModelRoles(role));
    QCOMPARE(text.remove(QLatin1Char('"')), expected);
}

void tst_VBaseUserModelStore::storeFilesAreTheUsersOnly()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1006")));
    const QFileInfo file(storeFile(QStringLiteral("1006")));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(file.permissions() & others, QFile::Permissions());
    QCOMPARE(file.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
        QFile::ReadOwner | QFile::WriteOwner);
    const QFileInfo folder(file.absolutePath());
    QCOMPARE(folder.permissions() & others, QFile::Permissions());
}

void tst_VBaseUserModelStore::cleanupRemovesDeleteAfterLogoutData()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("1007")));
    const VContact gone
        = VBaseUserModel::createContact(QStringLiteral("Gone"), QStringLiteral("all"));
    const VContact kept
        = VBaseUserModel::createContact(QStringLiteral("Kept"), QStringLiteral("all"));
    VBaseUserModel::addTag(kept, QStringLiteral("temp"), Vo::DeleteAfterLogoutTag);
    VBaseUserModel::addTag(kept, QStringLiteral("friends"), {});
    VBaseUserModel::setValue(kept, 1, Vo::InternalNewChatRole);
    VCommunicationChannel channel;
    channel.setContact(gone);
    channel.setType(Vo::Email);
    channel.setId(QStringLiteral("gone@example.org"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    VBaseUserModel::removeContact(gone, QString());
    QCOMPARE(
        VBaseUserModel::globalValue(gone, Vo::NicknameRole).toString(), QStringLiteral("Gone"));
    QVERIFY(VBaseUserModel::cleanup());
    const QString file = storeFile(QStringLiteral("1007"));
    const QString g = QString::number(gone.toLocalId());
    QCOMPARE(sqlite(file, "SELECT count(*) FROM contactValues WHERE localId = " + g),
        QStringLiteral("0"));
    QCOMPARE(sqlite(file, "SELECT count(*) FROM tags WHERE localId = " + g), QStringLiteral("0"));
    QCOMPARE(sqlite(file, "SELECT count(*) FROM communicationChannels WHERE localId = " + g),
        QStringLiteral("0"));
    QCOMPARE(sqlite(file,
                 "SELECT group_concat(tag) FROM tags WHERE localId = "
                     + QString::number(kept.toLocalId()) + " ORDER BY tag"),
        QStringLiteral("all,friends"));
    QCOMPARE(
        sqlite(file, "SELECT count(*) FROM contactValues WHERE valueName IN (40040, 40041, 40043)"),
        QStringLiteral("0"));
}

QTEST_MAIN(tst_VBaseUserModelStore)
#include "tst_vbaseusermodel_store.moc"
