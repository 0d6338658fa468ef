// The bridge object: one for the whole program, living in the application's thread, whichever
// thread asks for it first.

#include "vbaseusermodel.h"
#include "vimcommcontactsynchronizer.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using namespace vorlyn;

class tst_VImcommContactSynchronizerInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threadsAskingAtOnceGetOneInstanceInTheApplicationThread();
    void relaysFoundToTheStore();
    void destroyingItLetsTheNextCallMakeANewOne();
};

void tst_VImcommContactSynchronizerInstance::
    threadsAskingAtOnceGetOneInstanceInTheApplicationThread()
{
    constexpr int threadCount = 8;
    QSemaphore ready;
    QSemaphore go;
    QMutex mutex;
    QList<VImcommContactSynchronizer *> seen;
    QList<QThread *> owners;

    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back(QThread::create([&] {
            ready.release();
            go.acquire();
            VImcommContactSynchronizer *bridge = VImcommContactSynchronizer::instance();
            QMutexLocker locker(&mutex);
            seen.append(bridge);
            owners.append(bridge->thread());
        }));
        threads.back()->start();
    }
    ready.acquire(threadCount);
    go.release(threadCount);
    for (const auto &thread : threads)
        QVERIFY(thread->wait(30000));

    QCOMPARE(seen.size(), threadCount);
    VImcommContactSynchronizer *bridge = VImcommContactSynchronizer::instance();
    QVERIFY(bridge);
    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(seen.at(i), bridge);
        QCOMPARE(owners.at(i), QCoreApplication::instance()->thread());
    }
    QCOMPARE(bridge->thread(), QThread::currentThread());
    QVERIFY(!bridge->parent());
}

void tst_VImcommContactSynchronizerInstance::relaysFoundToTheStore()
{
    VImcommContactSynchronizer *bridge = VImcommContactSynchronizer::instance();
    QSignalSpy found(VBaseUserModel::instance(), &VBaseUserModel::found);
    const QUuid id = QUuid::createUuid();
    emit bridge->found(VContactList(VContact(5)), id);
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(1).toUuid(), id);
    QCOMPARE(found.first().at(0).value<VContactList>().size(), 1);
}

void tst_VImcommContactSynchronizerInstance::destroyingItLetsTheNextCallMakeANewOne()
{
    QPointer<VImcommContactSynchronizer> first = VImcommContactSynchronizer::instance();
    delete first.data();
    QVERIFY(first.isNull());

    VImcommContactSynchronizer *second = nullptr;
    std::unique_ptr<QThread> worker(
        QThread::create([&second] { second = VImcommContactSynchronizer::instance(); }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QVERIFY(second);
    QCOMPARE(VImcommContactSynchronizer::instance(), second);
    QCOMPARE(second->thread(), QThread::currentThread());

    // The new one is wired to the store as the first was.
    QSignalSpy found(VBaseUserModel::instance(), &VBaseUserModel::found);
    emit second->found(VContactList(), QUuid::createUuid());
    QCOMPARE(found.count(), 1);
}

QTEST_GUILESS_MAIN(tst_VImcommContactSynchronizerInstance)
#include "tst_vimcommcontactsynchronizerinstance.moc"
