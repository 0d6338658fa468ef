// Tags, contact lists, lookups and the local search of the contact store on a real file.

#include "storefixture.h"

#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

#define TAG_ADDED SIGNAL(tagAdded(VContactList, QString, VBaseUserModel::SenderId))
#define TAG_REMOVED SIGNAL(tagRemoved(VContactList, QString, VBaseUserModel::SenderId))

class tst_VBaseUserModelLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // tags
    void adoptsExistingTagCase();
    void tagOptionsAreStored();
    void removesTagWhateverItsCase();
    void setUserTagsKeepsSystemAndHiddenTags();
    void setUserTagsCaseOnlyRenameKeepsTheTag();
    void setBlockAddsAllAndRemovesQuietly();
    void tagListOptions();
    void tagStatistics();
    void translateTagListReplacesLastOccurrence();
    void systemTagListHasBuiltInNames();
    void contactListByTagListMatchesQuotesExactly();
    // lists
    void dynamicListFilters_data();
    void dynamicListFilters();
    void dynamicListSorting();
    void onlineOnlyNeedsOnlineDefaultChannel();
    void sortedListAppendsTheRest();
    // lookups and search
    void storageIds();
    void privateValuesAndLookups();
    void blinkingSetFromStore();
    void newContactIds();
    void searchClauses_data();
    void searchClauses();
    void convertsValuesToLiterals();
    void localSearchFindsAndHandsOn();
    void searchOptionsClause();

private:
    VContact contact(const QString &nickname, const QStringList &tags = {});
    QString m_file;
};

VContact tst_VBaseUserModelLists::contact(const QString &nickname, const QStringList &tags)
{
    const VContact c = VBaseUserModel::createContact(nickname, QStringLiteral("all"));
    for (const QString &tag : tags)
        VBaseUserModel::addTag(c, tag, {});
    return c;
}

void tst_VBaseUserModelLists::init()
{
    static int user = 7000;
    const QString id = QString::number(++user);
    m_file = storeFile(id);
    QVERIFY(VBaseUserModel::initialize(id));
}

void tst_VBaseUserModelLists::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VBaseUserModelLists::adoptsExistingTagCase()
{
    const VContact a = contact("A", { "friends" });
    const VContact b = contact("B");
    QSignalSpy added(VBaseUserModel::instance(), TAG_ADDED);
    QVERIFY(VBaseUserModel::addTag(b, QStringLiteral(" Friends "), {}));
    QCOMPARE(added.at(0).at(1).toString(), QStringLiteral(" Friends "));
    QCOMPARE(VBaseUserModel::tagList(b), QStringList { "friends" });
    Q_UNUSED(a);
}

void tst_VBaseUserModelLists::tagOptionsAreStored()
{
    const VContact a = contact("A");
    VBaseUserModel::addTag(a, "hidden", Vo::InvisibleTag);
    VBaseUserModel::addTag(a, "temp", Vo::DeleteAfterLogoutTag | Vo::SystemTag);
    QCOMPARE(sqlite(m_file,
                 "SELECT tag, lowerTag, visibility, deleteAfterLogout, systemTag FROM tags WHERE "
                 "localId = "
                     + QString::number(a.toLocalId()) + " AND tag != 'all' ORDER BY tag"),
        QStringLiteral("hidden|hidden|0|0|0\ntemp|temp|1|1|1"));
    QVERIFY(VBaseUserModel::removeAllDeleteAfterLogoutTags());
    QCOMPARE(VBaseUserModel::tagList(a, Vo::InvisibleTag), (QStringList { "all", "hidden" }));
}

void tst_VBaseUserModelLists::removesTagWhateverItsCase()
{
    const VContact a = contact("A", { "Friends" });
    QVERIFY(VBaseUserModel::removeTag(a, QStringLiteral("FRIENDS ")));
    QVERIFY(!VBaseUserModel::hasTag(a, "friends"));
    QVERIFY(!VBaseUserModel::removeTagByContactList({}, "x"));
    QVERIFY(VBaseUserModel::addTagByContactList({}, "x", {}));
}

void tst_VBaseUserModelLists::setUserTagsKeepsSystemAndHiddenTags()
{
    const VContact a = contact("A", { "Beta", "Gamma" });
    VBaseUserModel::addTag(a, "sms", Vo::SystemTag);
    VBaseUserModel::addTag(a, "block", Vo::InvisibleTag | Vo::SystemTag);
    QSignalSpy added(VBaseUserModel::instance(), TAG_ADDED);
    QSignalSpy removed(VBaseUserModel::instance(), TAG_REMOVED);
    VBaseUserModel::setUserTags(a, { "Alpha", "Beta", "contactlist" });
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(1).toString(), QStringLiteral("Alpha"));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(1).toString(), QStringLiteral("Gamma"));
    QStringList tags = VBaseUserModel::tagList(a, Vo::InvisibleTag);
    tags.sort();
    QCOMPARE(tags, (QStringList { "Alpha", "Beta", "all", "block", "sms" }));
}

void tst_VBaseUserModelLists::setUserTagsCaseOnlyRenameKeepsTheTag()
{
    const VContact a = contact("A", { "Friends" });
    QSignalSpy removed(VBaseUserModel::instance(), TAG_REMOVED);
    VBaseUserModel::setUserTags(a, { "friends" });
    QVERIFY(VBaseUserModel::hasTag(a, "friends"));
    QCOMPARE(VBaseUserModel::tagList(a), QStringList { "friends" });
    QCOMPARE(removed.size(), 0);
}

void tst_VBaseUserModelLists::setBlockAddsAllAndRemovesQuietly()
{
    const VContact a = contact("A");
    QVERIFY(VBaseUserModel::setBlock({ a }, true, VBaseUserModel::Synchronizer));
    QVERIFY(VBaseUserModel::hasTag(a, "block"));
    QSignalSpy added(VBaseUserModel::instance(), TAG_ADDED);
    QSignalSpy removed(VBaseUserModel::instance(), TAG_REMOVED);
    QVERIFY(VBaseUserModel::setBlock({ a }, false, VBaseUserModel::Synchronizer));
    QCOMPARE(added.at(0).at(1).toString(), QStringLiteral("all"));
    QCOMPARE(added.at(0).at(2).value<VBaseUserModel::SenderId>(), VBaseUserModel::Synchronizer);
    QCOMPARE(removed.at(0).at(2).value<VBaseUserModel::SenderId>(), VBaseUserModel::NoSenderId);
    QVERIFY(!VBaseUserModel::hasTag(a, "block"));
    QVERIFY(VBaseUserModel::setAutoAcceptForFileTransfer({ a }, true));
    QVERIFY(VBaseUserModel::hasTag(a, "auto accepting file transfers"));
}

void tst_VBaseUserModelLists::tagListOptions()
{
    const VContact a = contact("A", { "Friends" });
    VBaseUserModel::addTag(a, "sms", Vo::SystemTag);
    QCOMPARE(VBaseUserModel::tagList(a), (QStringList { "Friends", "sms" }));
    QCOMPARE(VBaseUserModel::tagList(a, Vo::InvisibleTag).size(), 3);
    QCOMPARE(
        VBaseUserModel::tagList(a, Vo::InvisibleTag | Vo::SystemTag), (QStringList { "Friends" }));
    QCOMPARE(VBaseUserModel::tagList(a, Vo::SystemTag), (QStringList { "sms" }));
    QCOMPARE(a.tagList(), (QStringList { "Friends", "sms" }));
}

void tst_VBaseUserModelLists::tagStatistics()
{
    const VContact a = contact("A", { "Friends", "work" });
    const VContact b = contact("B", { "friends" });
    const VTagList tags = VBaseUserModel::tagListByContactList({ a, b });
    QCOMPARE(tags.size(), 2);
    QCOMPARE(tags.at(0).text(), QStringLiteral("Friends"));
    QCOMPARE(tags.at(0).count(), 2);
    QCOMPARE(tags.at(0).maxCount(), 5); // two "all" rows, two friends, one work
    QCOMPARE(VBaseUserModel::tagListByContactList({ a, b }, Vo::InvisibleTag).size(), 3);
    QVERIFY(VBaseUserModel::tagListByContactList({}).isEmpty());
    const VTagList all = VBaseUserModel::tagListFromAllContacts();
    QCOMPARE(all.size(), 2);
    QCOMPARE(VBaseUserModel::visibleTags(), (QSet<QString> { "Friends", "work" }));
    const QVariant v = VBaseUserModel::value(a, Vo::TagListRole);
    QCOMPARE(v.value<VTagList>().size(), 2);
}

void tst_VBaseUserModelLists::translateTagListReplacesLastOccurrence()
{
    QStringList tags { "mine", "contactlist", "all", "contactlist",
        "auto accepting file transfers" };
    VBaseUserModel::translateTagList(tags);
    QCOMPARE(tags,
        (QStringList { "mine", "contactlist", "all", "contactlist",
            "auto accepting file transfers" })); // no translations loaded
}

void tst_VBaseUserModelLists::systemTagListHasBuiltInNames()
{
    const VContact a = contact("A");
    VBaseUserModel::addTag(a, "robots", Vo::SystemTag);
    const QStringList tags = VBaseUserModel::systemTagList();
    for (const char *name : { "all", "contactlist", "visible on invisible",
             "auto accept file transfers", "sms", "block", "stealth", "addressbook", "robots" })
        QVERIFY2(tags.contains(QString::fromLatin1(name)), name);
    QCOMPARE(tags.size(), 9);
}

void tst_VBaseUserModelLists::contactListByTagListMatchesQuotesExactly()
{
    const VContact a = contact("A", { "o'brien's" });
    contact("B", { "obriens" });
    QCOMPARE(VBaseUserModel::contactListByTagList({ "o'brien's" }), VContactList { a });
    QCOMPARE(VBaseUserModel::contactListByTagList({ "O'Brien's" }), VContactList());
    QVERIFY(VBaseUserModel::contactListByTagList({}, {}).isEmpty());
}

void tst_VBaseUserModelLists::dynamicListFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("dynamicTags");
    QTest::addColumn<QStringList>("persistentTags");
    QTest::addColumn<QStringList>("excludedTags");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everyone") << "" << QStringList() << QStringList() << QStringList()
                              << QStringList { "100%", "Anna", "Bert", "O'Neil", "x_y" };
    QTest::newRow("name part") << "nn" << QStringList() << QStringList() << QStringList()
                               << QStringList { "Anna" };
    QTest::newRow("apostrophe") << "'N" << QStringList() << QStringList() << QStringList()
                                << QStringList { "O'Neil" };
    QTest::newRow("percent is plain")
        << "%" << QStringList() << QStringList() << QStringList() << QStringList { "100%" };
    QTest::newRow("underscore is plain")
        << "_" << QStringList() << QStringList() << QStringList() << QStringList { "x_y" };
    QTest::newRow("star is plain")
        << "*" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::newRow("tag name") << "work" << QStringList() << QStringList() << QStringList()
                              << QStringList { "Bert" };
    QTest::newRow("channel id") << "bert@" << QStringList() << QStringList() << QStringList()
                                << QStringList { "Bert" };
    QTest::newRow("both tag lists") << "" << QStringList { "Work" } << QStringList { "it's" }
                                    << QStringList() << QStringList { "Bert" };
    QTest::newRow("quote in tag") << "" << QStringList { "it's" } << QStringList() << QStringList()
                                  << QStringList { "Anna", "Bert" };
    QTest::newRow("excluded tag") << "" << QStringList() << QStringList() << QStringList { "IT'S" }
                                  << QStringList { "100%", "O'Neil", "x_y" };
}

void tst_VBaseUserModelLists::dynamicListFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, dynamicTags);
    QFETCH(QStringList, persistentTags);
    QFETCH(QStringList, excludedTags);
    QFETCH(QStringList, expected);
    contact("Anna", { "it's" });
    const VContact bert = contact("Bert", { "work", "it's" });
    contact("O'Neil");
    contact("100%");
    contact("x_y");
    VBaseUserModel::createContact("NoAllTag", QString());
    VCommunicationChannel mail;
    mail.setContact(bert);
    mail.setType(Vo::Email);
    mail.setId(QStringLiteral("bert@example.org"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mail));
    const VContactList list = VBaseUserModel::generateDynamicList(filter, dynamicTags,
        persistentTags, excludedTags, VContactList { VBaseUserModel::currentUser() },
        Vo::SortByNickname, Vo::ShowAllContacts);
    QStringList names;
    for (const VContact &c : list)
        names << c.nickname();
    QCOMPARE(names, expected);
}

void tst_VBaseUserModelLists::dynamicListSorting()
{
    const VContact a = contact("a");
    const VContact b = contact("B");
    const VContact c = contact("c");
    auto add = [](const VContact &who, Vo::CommunicationChannelType type,
                   Vo::CommunicationChannelStatus status) {
        VCommunicationChannel ch;
        ch.setContact(who);
        ch.setType(type);
        ch.setId(QString::number(who.toLocalId()));
        ch.setStatus(status);
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(ch));
    };
    add(a, Vo::MsnRovedavov, Vo::ChannelAway);
    add(b, Vo::IcqRovedavov, Vo::ChannelOnline);
    const VContactList exclude { VBaseUserModel::currentUser() };
    QCOMPARE(VBaseUserModel::generateDynamicList(
                 {}, {}, {}, {}, exclude, Vo::SortByNickname, Vo::ShowAllContacts),
        (VContactList { a, b, c }));
    QCOMPARE(VBaseUserModel::generateDynamicList(
                 {}, {}, {}, {}, exclude, Vo::SortByStatus, Vo::ShowAllContacts),
        (VContactList { b, a, c }));
    QCOMPARE(VBaseUserModel::generateDynamicList(
                 {}, {}, {}, {}, exclude, Vo::SortByChannelType, Vo::ShowAllContacts),
        (VContactList { c, b, a }));
}

void tst_VBaseUserModelLists::onlineOnlyNeedsOnlineDefaultChannel()
{
    auto add = [](const VContact &who, Vo::CommunicationChannelStatus status,
                   Vo::DefaultCommunicationChannel level) {
        VCommunicationChannel ch;
        ch.setContact(who);
        ch.setType(Vo::IcqRovedavov);
        ch.setId(QString::number(who.toLocalId()) + QString::number(int(status)));
        ch.setStatus(status);
        ch.setDefault(level);
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(ch));
    };
    const VContact busy = contact("busy");
    add(busy, Vo::ChannelBusy, Vo::DefaultChannel);
    const VContact offline = contact("offline");
    add(offline, Vo::ChannelOffline, Vo::DefaultChannel);
    const VContact notDefault = contact("notDefault");
    add(notDefault, Vo::ChannelOnline, Vo::NoDefaultChannel);
    QCOMPARE(VBaseUserModel::generateDynamicList({}, {}, {}, {}, { VBaseUserModel::currentUser() },
                 Vo::SortByNickname, Vo::ShowOnlyOnlineContacts),
        VContactList { busy });
}

void tst_VBaseUserModelLists::sortedListAppendsTheRest()
{
    const VContact a = contact("b");
    const VContact b = contact("A");
    const VContact none = VBaseUserModel::createContact(QString(), QStringLiteral("all"));
    QCOMPARE(
        VBaseUserModel::generateSortedList(Vo::NicknameRole, Qt::AscendingOrder, { none, a, b, a }),
        (VContactList { b, a, none }));
    QCOMPARE(VBaseUserModel::generateSortedList(Vo::NicknameRole, Qt::DescendingOrder, { a, b }),
        (VContactList { a, b }));
    QVERIFY(VBaseUserModel::generateSortedList(Vo::NicknameRole, Qt::AscendingOrder, {}).isEmpty());
}

void tst_VBaseUserModelLists::storageIds()
{
    const VContact a = contact("A");
    const VContact b = contact("B");
    VBaseUserModel::setPrivateValue(a, 9, Vo::InternalPrivateDataStorageId);
    VBaseUserModel::setPrivateValue(b, 10, Vo::InternalPrivateDataStorageId);
    const int first = VBaseUserModel::nextFreePrivateDataStorageId();
    QVERIFY(first >= 11);
    QCOMPARE(VBaseUserModel::nextFreePrivateDataStorageId(), first + 1);
    QVERIFY(VBaseUserModel::checkStorageId(9, a));
    QVERIFY(!VBaseUserModel::checkStorageId(12, a));
    QVERIFY(!VBaseUserModel::checkStorageId(10, contact("C")));
    QVERIFY(VBaseUserModel::checkStorageId(99, contact("D")));
}

void tst_VBaseUserModelLists::privateValuesAndLookups()
{
    const VContact a = contact("A");
    QVERIFY(VBaseUserModel::setPrivateValue(a, QStringLiteral("A"), Vo::NicknameRole));
    QCOMPARE(VBaseUserModel::contactListOf(Vo::NicknameRole, "A"), (VContactList { a, a }));
    QCOMPARE(VBaseUserModel::contactOf(Vo::NicknameRole, "A"), a);
    QCOMPARE(VBaseUserModel::contactOf(QList<int> { Vo::EmailRole, Vo::NicknameRole }, "A"), a);
    QVERIFY(!VBaseUserModel::contactOf(QList<int>(), "A").isValid());
    QCOMPARE(VBaseUserModel::contactOf(Vo::NicknameRole, "none").toLocalId(), -1);
    QVERIFY(VBaseUserModel::hasLocalId(a.toLocalId()));
    QVERIFY(!VBaseUserModel::hasLocalId(4242));
    QVERIFY(VBaseUserModel::hasPrivateValues());
    const VBaseUserModel::ValueMap values = VBaseUserModel::privateValues(a);
    QCOMPARE(values.value(qMakePair(a, Vo::NicknameRole)).toString(), QStringLiteral("A"));
    QVERIFY(VBaseUserModel::privateValues(VContact(-1)).isEmpty());
    QVERIFY(VBaseUserModel::privateValues(VContactList()).isEmpty());
}

void tst_VBaseUserModelLists::blinkingSetFromStore()
{
    const VContact a = contact("A");
    const VContact b = contact("B");
    VBaseUserModel::setValue(a, 1, Vo::InternalNewChatRole);
    VBaseUserModel::setValue(b, 1, Vo::InternalNewChatRole);
    const QString user = VBaseUserModel::currentUserVorlynId();
    // Keep the marks through the cleanup: the store deletes them, so put them back by hand.
    VBaseUserModel::cleanup();
    sqlite(m_file,
        QStringLiteral("INSERT INTO contactValues VALUES (%1, 40040, 1, 1), (%2, 40040, 1, 1)")
            .arg(a.toLocalId())
            .arg(b.toLocalId()));
    QVERIFY(VBaseUserModel::initialize(user));
    QCOMPARE(VBaseUserModel::contactListOfNewIncomingEvent({ Vo::InternalNewChatRole }).size(), 1);
    QSignalSpy blink(VBaseUserModel::instance(),
        SIGNAL(
            valueChanged(VContactList, QSet<int>, Vo::ContactValueType, VBaseUserModel::SenderId)));
    TestModel::emitBlinkSignals();
    QCOMPARE(blink.size(), 1);
    const VContactList blinking = blink.at(0).at(0).value<VContactList>();
    QCOMPARE(QSet<VContact>(blinking.begin(), blinking.end()), (QSet<VContact> { a, b }));
    QVERIFY(VBaseUserModel::contactListOfNewIncomingEvent({ Vo::InternalNewFileRole }).isEmpty());
}

void tst_VBaseUserModelLists::newContactIds()
{
    const int first = VBaseUserModel::createContact("x", QString()).toLocalId();
    QCOMPARE(VBaseUserModel::createContact("y", QString()).toLocalId(), first + 2);
    QSignalSpy created(
        VBaseUserModel::instance(), SIGNAL(contactCreated(VContactList, VBaseUserModel::SenderId)));
    const VContactList block = VBaseUserModel::createContactList(3, "robots");
    QCOMPARE(block, (VContactList { first + 4, first + 5, first + 6 }));
    QCOMPARE(VBaseUserModel::createContact("z", QString()).toLocalId(), first + 7);
    QVERIFY(VBaseUserModel::createContactList(0, "x").isEmpty());
    QCOMPARE(created.size(), 2);
    QVERIFY(VBaseUserModel::hasTag(block.at(1), "robots"));
    const VContact made = VContact::createNewContact("Nick", QString());
    QCOMPARE(made.nickname(), QStringLiteral("Nick"));
}

void tst_VBaseUserModelLists::searchClauses_data()
{
    QTest::addColumn<int>("comparator");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QVariantList>("bound");
    const QString prefix
        = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = 34 AND ");
    QTest::newRow("equal") << 1 << QVariant("Anna") << prefix + "value = ?) "
                           << QVariantList { "Anna" };
    QTest::newRow("begins") << 6 << QVariant("An") << prefix + "value LIKE ? ESCAPE '\\') "
                            << QVariantList { "An*" };
    QTest::newRow("contains") << 0x10003 << QVariant("An") << prefix + "value LIKE ? ESCAPE '\\') "
                              << QVariantList { "*An*" };
    QTest::newRow("like") << 0x10004 << QVariant("An") << prefix + "value LIKE ?) "
                          << QVariantList { "An" };
    QTest::newRow("begins escapes") << 6 << QVariant("5%_") << prefix + "value LIKE ? ESCAPE '\\') "
                                    << QVariantList { "5\\%\\_*" };
    QTest::newRow("number begins")
        << 6 << QVariant(12) << prefix + "value LIKE ? ESCAPE '\\') " << QVariantList { 12 };
    QTest::newRow("greater") << 0x10002 << QVariant(3) << prefix + "value > ?) "
                             << QVariantList { 3 };
    QTest::newRow("date binds null") << 1 << QVariant(QDate(2020, 1, 1)) << prefix + "value = ?) "
                                     << QVariantList { QVariant() };
    QTest::newRow("five") << 5 << QVariant("x") << QString() << QVariantList();
    QTest::newRow("zero") << 0 << QVariant("x") << QString() << QVariantList();
    QTest::newRow("seven") << 7 << QVariant("x") << QString() << QVariantList();
}

void tst_VBaseUserModelLists::searchClauses()
{
    QFETCH(int, comparator);
    QFETCH(QVariant, value);
    QFETCH(QString, clause);
    QFETCH(QVariantList, bound);
    const VContactSearchRequest request(
        Vo::NicknameRole, VContactSearchComparators(comparator), value, Vo::VorlynRovedavov);
    QCOMPARE(TestModel::searchClause(request), clause);
    QCOMPARE(TestModel::searchClause(request).isNull(), clause.isNull());
    QCOMPARE(TestModel::searchClauseValues(request), bound);
}

void tst_VBaseUserModelLists::convertsValuesToLiterals()
{
    QCOMPARE(TestModel::convertToString("O'Brien"), QStringLiteral("'O''Brien'"));
    QCOMPARE(TestModel::convertToString("An", QString(), "*"), QStringLiteral("'An*'"));
    QCOMPARE(TestModel::convertToString(12, "*", "*"), QStringLiteral("12"));
    QVERIFY(TestModel::convertToString(true).isNull());
    QVERIFY(TestModel::convertToString(QVariant()).isNull());
    QCOMPARE(TestModel::quoteStringList({ "a'b", "c" }), (QStringList { "'a''b'", "'c'" }));
}

void tst_VBaseUserModelLists::localSearchFindsAndHandsOn()
{
    const VContact anna = contact("Anna");
    VBaseUserModel::setGlobalValue(anna, 30, Vo::AgeRole);
    const VContact obrien = contact("O'Brien");
    contact("Bert");
    QSignalSpy found(VBaseUserModel::instance(), &VBaseUserModel::found);
    QSignalSpy global(VBaseUserModel::instance(), &VBaseUserModel::searchGlobal);
    QStringList order;
    connect(VBaseUserModel::instance(), &VBaseUserModel::found, this, [&] { order << "found"; });
    connect(VBaseUserModel::instance(), &VBaseUserModel::searchGlobal, this,
        [&] { order << "global"; });
    const QUuid id = QUuid::createUuid();
    VBaseUserModel::localSearch({ VContactSearchRequest(Vo::NicknameRole, ContainsComparator,
                                    "'Bri", Vo::VorlynRovedavov) },
        {}, id);
    QCOMPARE(order, (QStringList { "found", "global" }));
    // A contact is listed once per stored value row (local id, nickname, "all" rows do not count).
    VContactList list = found.at(0).at(0).value<VContactList>();
    QCOMPARE(QSet<VContact>(list.begin(), list.end()), QSet<VContact> { obrien });
    QCOMPARE(list.size(), 2);
    QCOMPARE(found.at(0).at(1).toUuid(), id);
    QCOMPARE(global.at(0).at(2).toUuid(), id);

    VBaseUserModel::localSearch(
        { VContactSearchRequest(Vo::AgeRole, BetweenComparator, 18, 40, Vo::VorlynRovedavov) }, {},
        id);
    list = found.at(1).at(0).value<VContactList>();
    QCOMPARE(QSet<VContact>(list.begin(), list.end()), QSet<VContact> { anna });
    // A condition without a clause finds nothing.
    VBaseUserModel::localSearch({ VContactSearchRequest(Vo::AgeRole, VContactSearchComparators(5),
                                    1, Vo::VorlynRovedavov) },
        {}, id);
    QVERIFY(found.at(2).at(0).value<VContactList>().isEmpty());
    // The user's own contact is never found.
    VBaseUserModel::localSearch({ VContactSearchRequest(Vo::VorlynIdRole, EqualComparator,
                                    VBaseUserModel::currentUserVorlynId(), Vo::VorlynRovedavov) },
        {}, id);
    QVERIFY(found.at(3).at(0).value<VContactList>().isEmpty());
    QVERIFY(VBaseUserModel::searchInCommunicationChannelId("%").isEmpty());
}

void tst_VBaseUserModelLists::searchOptionsClause()
{
    QCOMPARE(TestModel::searchClause(Vo::SearchOptions()), QString());
    const QString both = TestModel::searchClause(Vo::PictureOnlySearch | Vo::OnlineOnlySearch);
    QVERIFY(both.startsWith(
        QLatin1String("localId IN (SELECT localId FROM contactValues WHERE valueName = 235)")));
    QVERIFY(both.endsWith(QLatin1String("status NOT IN (4, 8, 9, 65535))")));
    QCOMPARE(TestModel::searchClause(Vo::TargetSearch), QString());
}

QTEST_MAIN(tst_VBaseUserModelLists)
#include "tst_vbaseusermodel_lists.moc"
