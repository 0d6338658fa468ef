#include "syncsession.h"

#include "vimcommcontactsynchronizer.h"

#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace {

const QString DeleteNotice = QStringLiteral(
    "000 don't send this as message to other user - it was only a deletenotice 000");

QList<quint32> ids(const QVariantList &values)
{
    QList<quint32> list;
    for (const QVariant &value : values)
        list.append(value.toUInt());
    return list;
}

QSet<quint32> idSet(const QList<quint32> &list)
{
    return QSet<quint32>(list.cbegin(), list.cend());
}

// A contact of another network only, as the IM bridge stores it.
VContact imContact(const QString &id, const QString &tag = QString())
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Buddy"), tag);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(30));
    channel.setId(id);
    channel.setAccountId(QStringLiteral("55555"));
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

} // namespace

// Tag changes become the server's user lists, removed contacts are deleted or withdrawn on the
// server; end to end through the local test service, whose directory keeps every change for
// the next login.
class tst_VContactSynchronizerTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void blockTagPushesAtOnceAndComesBackAtNextLogin_data();
    void blockTagPushesAtOnceAndComesBackAtNextLogin();
    void listTagQueuesOnePushWithTheWholeList_data();
    void listTagQueuesOnePushWithTheWholeList();
    void unchangedListQueuesNothing();
    void contactListTagMakesTheHiddenList();
    void ownTagsQueueTheRecords();
    void systemTagWithoutServiceContactChangesNothing();
    void synchronizerTagChangesAreIgnored();
    void removalTellsTheServer_data();
    void removalTellsTheServer();
    void removalOfAnotherNetworksContactGoesToTheBridge();
    void removalWithoutMessengerChannelTouchesNothing();
    void removalOfBlockedEntryWithoutVorlynIdKeepsItsSystemTags();
    void failedDeletionOnlyLogs();

private:
    std::unique_ptr<SyncSession> m_session;
    VContact m_first;
    VContact m_second;
};

void tst_VContactSynchronizerTags::init()
{
    m_session = std::make_unique<SyncSession>();
    m_session->addUser(100002);
    m_session->addUser(100003);
    m_session->directory().setList(OwnId, VTestDirectory::KnownUsers, { 100002, 100003 });
    QVERIFY(m_session->start());
    m_first = SyncSession::contactOfUser(100002);
    m_second = SyncSession::contactOfUser(100003);
    QVERIFY(m_first.isValid());
    QVERIFY(m_second.isValid());
}

void tst_VContactSynchronizerTags::cleanup()
{
    m_session.reset();
}

void tst_VContactSynchronizerTags::blockTagPushesAtOnceAndComesBackAtNextLogin_data()
{
    QTest::addColumn<bool>("unblock");
    QTest::newRow("block") << false;
    QTest::newRow("block, then unblock") << true;
}

void tst_VContactSynchronizerTags::blockTagPushesAtOnceAndComesBackAtNextLogin()
{
    QFETCH(bool, unblock);
    QVERIFY(VBaseUserModel::addTag(m_first, QStringLiteral("block"), Vo::SystemTag));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->directory().list(OwnId, VTestDirectory::BlockList),
        QList<quint32> { 100002 }, 30000);
    QCOMPARE(m_session->received(Msg::CMD_CL_UD_BLOCKUSER).size(), 1);
    QCOMPARE(m_session->sync->blockList(), VContactList(m_first));
    QVERIFY(m_session->sync->pendingLists().isEmpty());

    if (unblock) {
        QVERIFY(VBaseUserModel::removeTag(m_first, QStringLiteral("block")));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_session->directory().list(OwnId, VTestDirectory::BlockList).isEmpty(), 30000);
        QCOMPARE(m_session->received(Msg::CMD_CL_UD_UNBLOCKUSER).size(), 1);
        QVERIFY(m_session->sync->blockList().isEmpty());
    }

    // The directory kept it: the next login brings the same block list back.
    QVERIFY(m_session->relogin());
    QCOMPARE(VBaseUserModel::hasTag(m_first, QStringLiteral("block")), !unblock);
    QVERIFY(!VBaseUserModel::hasTag(m_second, QStringLiteral("block")));
}

void tst_VContactSynchronizerTags::listTagQueuesOnePushWithTheWholeList_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::newRow("visible on invisible")
        << QStringLiteral("visible on invisible") << int(VContactSynchronizer::VisibleList)
        << int(Msg::CMD_CL_UD_SETVISIBLELIST) << int(VTestDirectory::VisibleList);
    QTest::newRow("stealth") << QStringLiteral("stealth")
                             << int(VContactSynchronizer::InvisibleList)
                             << int(Msg::CMD_CL_UD_SETINVISIBLELIST)
                             << int(VTestDirectory::InvisibleList);
    QTest::newRow("auto accept") << QStringLiteral("auto accepting file transfers")
                                 << int(VContactSynchronizer::AutoAcceptList)
                                 << int(Msg::CMD_CL_UD_SETFTAUTOACCEPTLIST)
                                 << int(VTestDirectory::AutoAcceptList);
}

void tst_VContactSynchronizerTags::listTagQueuesOnePushWithTheWholeList()
{
    QFETCH(QString, tag);
    QFETCH(int, type);
    QFETCH(int, command);
    QFETCH(int, kind);

    // Both contacts at once: the list is recomputed once and queued once.
    QSignalSpy rechecks(m_session->sync.get(), &VContactSynchronizer::private_recheckQueues);
    QVERIFY(VBaseUserModel::addTagByContactList(
        VContactList { m_first, m_second }, tag, Vo::SystemTag));
    QCOMPARE(rechecks.count(), 1);
    QCOMPARE(idSet({ 100002, 100003 }), idSet([&] {
        QList<quint32> list;
        for (const VContact &c : m_session->sync->list(VContactSynchronizer::ListTypes(type)))
            list.append(c.defaultCommunicationChannel(Vo::VorlynRovedavov).id().toUInt());
        return list;
    }()));

    QTRY_COMPARE_WITH_TIMEOUT(
        idSet(m_session->directory().list(OwnId, VTestDirectory::ListKind(kind))),
        idSet({ 100002, 100003 }), 30000);
    const QList<VTestMessage> pushes = m_session->received(quint16(command));
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(argValues(pushes.first(), Msg::DF_USERCOUNT), QVariantList { 2u });
    QCOMPARE(idSet(ids(argValues(pushes.first(), Msg::DF_USERID))), idSet({ 100002, 100003 }));
    QVERIFY(m_session->waitForIdle());

    // Taken off one contact: the rest of the list goes up, and the next login reads it back.
    QVERIFY(VBaseUserModel::removeTag(m_second, tag));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->directory().list(OwnId, VTestDirectory::ListKind(kind)),
        QList<quint32> { 100002 }, 30000);
    QVERIFY(m_session->relogin());
    QVERIFY(VBaseUserModel::hasTag(m_first, tag));
    QVERIFY(!VBaseUserModel::hasTag(m_second, tag));
}

void tst_VContactSynchronizerTags::unchangedListQueuesNothing()
{
    QVERIFY(VBaseUserModel::addTag(m_first, QStringLiteral("stealth"), Vo::SystemTag));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_SETINVISIBLELIST).size(), 1, 30000);
    QVERIFY(m_session->waitForIdle());

    // The store says the tag is new (it was taken and given again without the synchronizer
    // seeing it), the list the server has is the same: nothing is queued.
    QVERIFY(VBaseUserModel::removeTag(
        m_first, QStringLiteral("stealth"), VBaseUserModel::Synchronizer));
    QVERIFY(VBaseUserModel::addTag(m_first, QStringLiteral("stealth"), Vo::SystemTag));
    QVERIFY(m_session->sync->pendingLists().isEmpty());
    QVERIFY(m_session->fence());
    QCOMPARE(m_session->received(Msg::CMD_CL_UD_SETINVISIBLELIST).size(), 1);
}

void tst_VContactSynchronizerTags::contactListTagMakesTheHiddenList()
{
    const VContact entry = VBaseUserModel::createContact(QStringLiteral("Entry"), QString());
    QVERIFY(VBaseUserModel::addTag(entry, QStringLiteral("contactlist"), Vo::SystemTag));
    m_session->sync->recordPushes.clear();

    QVERIFY(VBaseUserModel::removeTagByContactList(
        VContactList { m_first, entry }, QStringLiteral("contactlist")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->directory().list(OwnId, VTestDirectory::HiddenList),
        QList<quint32> { 100002 }, 30000);
    QCOMPARE(m_session->sync->list(VContactSynchronizer::HiddenList), VContactList(m_first));
    // The address-book entry keeps its place in its own record; the service contact does not.
    QTRY_VERIFY_WITH_TIMEOUT(m_session->sync->recordPushes.contains(entry), 30000);
    QVERIFY(!m_session->sync->recordPushes.contains(m_first));

    QVERIFY(m_session->relogin());
    QVERIFY(!VBaseUserModel::hasTag(m_first, QStringLiteral("contactlist")));
    QVERIFY(VBaseUserModel::hasTag(m_second, QStringLiteral("contactlist")));
}

void tst_VContactSynchronizerTags::ownTagsQueueTheRecords()
{
    const VContact entry = VBaseUserModel::createContact(QStringLiteral("Entry"), QString());
    m_session->sync->recordPushes.clear();
    const VContactList three { m_first, m_second, entry };
    QVERIFY(VBaseUserModel::addTagByContactList(three, QStringLiteral("Friends"), {}));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->sync->recordPushes.size(), 3, 30000);
    for (const VContact &contact : three)
        QVERIFY(m_session->sync->recordPushes.contains(contact));
    // Nothing of the server's lists moves.
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_SETVISIBLELIST).isEmpty());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_SETFADEOUTLIST).isEmpty());
}

void tst_VContactSynchronizerTags::systemTagWithoutServiceContactChangesNothing()
{
    const VContact entry = VBaseUserModel::createContact(QStringLiteral("Entry"), QString());
    const VContact buddy = imContact(QStringLiteral("4711"));
    QSignalSpy rechecks(m_session->sync.get(), &VContactSynchronizer::private_recheckQueues);
    QVERIFY(VBaseUserModel::addTagByContactList(
        VContactList { entry, buddy }, QStringLiteral("stealth"), Vo::SystemTag));
    QVERIFY(VBaseUserModel::addTag(entry, QStringLiteral("block"), Vo::SystemTag));
    QCOMPARE(rechecks.count(), 0);
    QVERIFY(m_session->sync->pendingLists().isEmpty());
    QVERIFY(m_session->sync->pendingOtherUserData().isEmpty());
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_BLOCKUSER).isEmpty());
}

void tst_VContactSynchronizerTags::synchronizerTagChangesAreIgnored()
{
    QSignalSpy rechecks(m_session->sync.get(), &VContactSynchronizer::private_recheckQueues);
    QVERIFY(VBaseUserModel::addTag(
        m_first, QStringLiteral("block"), Vo::SystemTag, VBaseUserModel::Synchronizer));
    QVERIFY(VBaseUserModel::addTag(
        m_first, QStringLiteral("stealth"), Vo::SystemTag, VBaseUserModel::Synchronizer));
    QCOMPARE(rechecks.count(), 0);
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_BLOCKUSER).isEmpty());
    QVERIFY(m_session->sync->pendingLists().isEmpty());
}

void tst_VContactSynchronizerTags::removalTellsTheServer_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command"); // 0: nothing is sent
    QTest::newRow("contact, with text")
        << false << QStringLiteral("Bye Ünal") << int(Msg::CMD_CL_UD_DELETEUSER);
    QTest::newRow("contact, no text") << false << QString() << int(Msg::CMD_CL_UD_DELETEUSER);
    QTest::newRow("waiting for authorization")
        << true << QStringLiteral("ignored") << int(Msg::CMD_CL_UD_REMOVESENTAUTHREQUEST);
    QTest::newRow("delete notice") << false << DeleteNotice << 0;
    QTest::newRow("delete notice, waiting") << true << DeleteNotice << 0;
}

void tst_VContactSynchronizerTags::removalTellsTheServer()
{
    QFETCH(bool, waiting);
    QFETCH(QString, text);
    QFETCH(int, command);

    VTestDirectory &directory = m_session->directory();
    if (waiting) {
        directory.setList(OwnId, VTestDirectory::AuthWaiting, { 100002 });
        VCommunicationChannel channel = SyncSession::channelOfUser(100002);
        channel.setStatus(Vo::ChannelWaitingForAuthorization);
        QVERIFY(
            VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer));
    }
    QVERIFY(VBaseUserModel::setGlobalValue(
        m_first, 100002u, Vo::VorlynIdRole, VBaseUserModel::Synchronizer));
    for (const char *tag : { "stealth", "block" })
        QVERIFY(VBaseUserModel::addTag(m_first, QString::fromLatin1(tag), Vo::SystemTag));
    QVERIFY(VBaseUserModel::addTag(m_first, QStringLiteral("Friends"), {}));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session->received(Msg::CMD_CL_UD_SETINVISIBLELIST).size(), 1, 30000);
    QVERIFY(m_session->waitForIdle());

    VBaseUserModel::removeContact(m_first, text);
    QVERIFY(m_session->fence());

    const QList<VTestMessage> deletes = m_session->received(Msg::CMD_CL_UD_DELETEUSER);
    const QList<VTestMessage> withdraws = m_session->received(Msg::CMD_CL_UD_REMOVESENTAUTHREQUEST);
    QCOMPARE(deletes.size(), command == Msg::CMD_CL_UD_DELETEUSER ? 1 : 0);
    QCOMPARE(withdraws.size(), command == Msg::CMD_CL_UD_REMOVESENTAUTHREQUEST ? 1 : 0);
    if (command == Msg::CMD_CL_UD_DELETEUSER) {
        QCOMPARE(argValues(deletes.first(), Msg::DF_USERID), QVariantList { 100002u });
        QCOMPARE(argValues(deletes.first(), Msg::DF_MESSAGE).size(), text.isEmpty() ? 0 : 1);
        QVERIFY(!directory.list(OwnId, VTestDirectory::KnownUsers).contains(100002));
        if (!text.isEmpty())
            QCOMPARE(directory.lastText(100002, OwnId), std::optional<QString>(text));
    } else if (command == Msg::CMD_CL_UD_REMOVESENTAUTHREQUEST) {
        QCOMPARE(argValues(withdraws.first(), Msg::DF_USERID), QVariantList { 100002u });
        QVERIFY(argValues(withdraws.first(), Msg::DF_MESSAGE).isEmpty());
        QVERIFY(directory.list(OwnId, VTestDirectory::AuthWaiting).isEmpty());
    } else {
        QVERIFY(directory.list(OwnId, VTestDirectory::KnownUsers).contains(100002));
    }

    // The tags are cleaned up in every case; the lists follow through the tag handler.
    for (const char *tag : { "stealth", "block", "Friends", "all", "contactlist" })
        QVERIFY2(!VBaseUserModel::hasTag(m_first, QString::fromLatin1(tag)), tag);
    QTRY_VERIFY_WITH_TIMEOUT(directory.list(OwnId, VTestDirectory::InvisibleList).isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(directory.list(OwnId, VTestDirectory::BlockList).isEmpty(), 30000);
    // The marker text never goes out as a message.
    for (const VTestMessage &message :
        m_session->service->received(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_DELETEUSER))
        QVERIFY(!argValues(message, Msg::DF_MESSAGE).contains(DeleteNotice.toUtf8()));

    if (command == Msg::CMD_CL_UD_DELETEUSER) {
        // Deleted on the server: the next login does not bring the contact back.
        QVERIFY(m_session->relogin());
        QVERIFY(!VBaseUserModel::hasTag(m_first, QStringLiteral("all")));
        QVERIFY(VBaseUserModel::hasTag(m_second, QStringLiteral("all")));
    }
}

void tst_VContactSynchronizerTags::removalOfAnotherNetworksContactGoesToTheBridge()
{
    const VContact buddy = imContact(QStringLiteral("4711"), QStringLiteral("all"));
    QSignalSpy deleted(
        VImcommContactSynchronizer::instance(), &VImcommContactSynchronizer::deleteContact);
    VBaseUserModel::removeContact(buddy, QStringLiteral("bye"));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().value<VMetaContact>().userId(), QStringLiteral("4711"));
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
    QVERIFY(!VBaseUserModel::hasTag(buddy, QStringLiteral("contactlist")));
}

void tst_VContactSynchronizerTags::removalWithoutMessengerChannelTouchesNothing()
{
    const VContact entry = VBaseUserModel::createContact(QStringLiteral("Entry"), QString());
    QVERIFY(VBaseUserModel::addTag(entry, QStringLiteral("Friends"), {}));
    QVERIFY(VBaseUserModel::addTag(entry, QStringLiteral("contactlist"), Vo::SystemTag));
    VBaseUserModel::removeContact(entry, QStringLiteral("bye"));
    QVERIFY(VBaseUserModel::hasTag(entry, QStringLiteral("Friends")));
    QVERIFY(VBaseUserModel::hasTag(entry, QStringLiteral("contactlist")));
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
}

void tst_VContactSynchronizerTags::removalOfBlockedEntryWithoutVorlynIdKeepsItsSystemTags()
{
    const VContact buddy = imContact(QStringLiteral("4712"), QStringLiteral("all"));
    for (const char *tag : { "block", "contactlist" })
        QVERIFY(VBaseUserModel::addTag(buddy, QString::fromLatin1(tag), Vo::SystemTag));
    QVERIFY(VBaseUserModel::addTag(buddy, QStringLiteral("Friends"), {}));
    VBaseUserModel::removeContact(buddy, QString());
    QVERIFY(!VBaseUserModel::hasTag(buddy, QStringLiteral("Friends")));
    QVERIFY(VBaseUserModel::hasTag(buddy, QStringLiteral("block")));
    QVERIFY(VBaseUserModel::hasTag(buddy, QStringLiteral("contactlist")));
}

void tst_VContactSynchronizerTags::failedDeletionOnlyLogs()
{
    m_session->service->failNext(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_DELETEUSER, 7);
    QSignalSpy failed(m_session->sync.get(), &VContactSynchronizer::private_receiveFailed);
    m_session->states->clear();
    VBaseUserModel::removeContact(m_first, QStringLiteral("bye"));
    QVERIFY(m_session->fence());
    QCOMPARE(m_session->received(Msg::CMD_CL_UD_DELETEUSER).size(), 1);
    // The failure reaches no chart, and the server kept the contact.
    QVERIFY(m_session->waitForIdle());
    QCOMPARE(failed.count(), 0);
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::KnownUsers).contains(100002));
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerTags)
#include "tst_vcontactsynchronizertags.moc"
