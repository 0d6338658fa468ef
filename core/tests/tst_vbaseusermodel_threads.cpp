// The contact store used from several threads. This binary starts no processes (a process
// started after threads ran is not supported by ThreadSanitizer), and the test's own threads
// and signals are the standard library's, which ThreadSanitizer sees through.


#include "storefixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace vorlyn;
using namespace storefixture;

namespace {

// A one-way signal between two threads.
class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
    }
    bool wait(int milliseconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(
            lock, std::chrono::milliseconds(milliseconds), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_open = false;
};

} // namespace

class tst_VBaseUserModelThreads : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void deferredCleanupDoesNotCloseTheNextStore();
    void servesWorkerThreadsWhileWriting();
};

void tst_VBaseUserModelThreads::cleanup()
{
    VBaseUserModel::setEventPassInterval(20);
    VBaseUserModel::cleanup();
}

void tst_VBaseUserModelThreads::deferredCleanupDoesNotCloseTheNextStore()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("3001")));
    const VContact contact
        = VBaseUserModel::createContact(QStringLiteral("C"), QStringLiteral("all"));
    VBaseUserModel::setEventPassInterval(-1); // every item of a batch makes an event-loop pass

    Gate inBatch;
    Gate goOn;
    bool first = true;
    // Connected here, before the thread runs; the slot runs in the worker's thread.
    QObject receiver;
    QObject::connect(
        VBaseUserModel::instance(), &VBaseUserModel::beginProcessEvents, &receiver,
        [&] {
            if (!first)
                return;
            first = false;
            inBatch.open();
            goOn.wait(5000);
        },
        Qt::DirectConnection);
    std::thread worker([&] {
        VContactList contacts;
        for (int i = 0; i < 5; ++i)
            contacts << contact;
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("batch"), {});
    });
    QVERIFY(inBatch.wait(5000));

    QVERIFY(!VBaseUserModel::cleanup()); // deferred: the batch holds the store
    QVERIFY(!VBaseUserModel::cleanup());
    goOn.open();
    // The new login waits for the batch, closes the old store and opens the new one.
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("3002")));
    worker.join();
    QCoreApplication::processEvents(); // delivers the batch's queued release
    QTest::qWait(20);
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QStringLiteral("3002"));
    QVERIFY(QSqlDatabase::contains(VBaseUserModel::databaseConnectionName()));
    QVERIFY(VBaseUserModel::currentUser().isValid());
    QVERIFY(!VBaseUserModel::currentUser().nickname().isEmpty());
    // The batch finished in the first user's store. (Read through a connection of our own: a
    // process started after threads ran is not supported by ThreadSanitizer.)
    {
        QSqlDatabase first
            = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("first"));
        first.setDatabaseName(storeFile(QStringLiteral("3001")));
        QVERIFY(first.open());
        QSqlQuery query(first);
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM tags WHERE tag = 'batch'")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
}

void tst_VBaseUserModelThreads::servesWorkerThreadsWhileWriting()
{
    // The dynamic models compute their lists on worker threads while the GUI thread writes.
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("3101")));
    QAtomicInt stop(0);
    QAtomicInt rounds(0);
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back([&] {
            while (!stop.loadAcquire()) {
                const VContactList list = VBaseUserModel::generateDynamicList(QStringLiteral("n"),
                    {}, {}, { QStringLiteral("block") }, {}, Vo::SortByStatus, Vo::ShowAllContacts);
                for (const VContact &contact : list) {
                    VBaseUserModel::value(contact, Vo::NicknameRole);
                    VBaseUserModel::value(contact, Vo::DefaultCommunicationChannelRole);
                    VBaseUserModel::tagList(contact);
                }
                rounds.fetchAndAddRelaxed(1);
            }
        });
    }
    VContactList made;
    for (int i = 0; i < 20; ++i) {
        const VContact contact
            = VBaseUserModel::createContact(QStringLiteral("Name%1").arg(i), QStringLiteral("all"));
        made << contact;
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(Vo::IcqRovedavov);
        channel.setId(QString::number(1000 + i));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
        VBaseUserModel::setValue(contact, QStringLiteral("private"), Vo::AboutMeRole);
        VBaseUserModel::setValue(contact, 1, Vo::InternalNewChatRole);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(rounds.loadAcquire() > 3);
    stop.storeRelease(1);
    for (std::thread &worker : workers)
        worker.join();
    QCOMPARE(VBaseUserModel::generateDynamicList(
                 QStringLiteral("Name"), {}, {}, {}, {}, Vo::SortByNickname, Vo::ShowAllContacts)
                 .size(),
        20);
}

QTEST_MAIN(tst_VBaseUserModelThreads)
#include "tst_vbaseusermodel_threads.moc"
