#include "listemptytransition.h"
#include "mapemptytransition.h"

#include <QFinalState>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QtTest>

using vsynchronizer::EmptyCheck;
using vsynchronizer::ListEmptyTransition;
using vsynchronizer::MapEmptyTransition;

namespace {

// Raises the event that makes a machine look at its transitions again.
class GuardTrigger : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

} // namespace

// The guarded transitions that watch the synchronizer's queues, in a real state machine.
class tst_EmptyTransitions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesByTheStateOfItsContainer_data();
    void passesByTheStateOfItsContainer();
    void queueFilledWhileActiveWaitsForTheNextEvent();
    void firstAddedOfTwoEnabledGuardsWins_data();
    void firstAddedOfTwoEnabledGuardsWins();
};

void tst_EmptyTransitions::passesByTheStateOfItsContainer_data()
{
    QTest::addColumn<bool>("map");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("taken");
    for (const bool map : { false, true }) {
        const char *kind = map ? "map" : "list";
        QTest::addRow("%s empty, Empty", kind) << map << false << 0 << true;
        QTest::addRow("%s empty, NotEmpty", kind) << map << false << 1 << false;
        QTest::addRow("%s filled, Empty", kind) << map << true << 0 << false;
        QTest::addRow("%s filled, NotEmpty", kind) << map << true << 1 << true;
        QTest::addRow("%s empty, mode 2", kind) << map << false << 2 << false;
        QTest::addRow("%s filled, mode 2", kind) << map << true << 2 << false;
        QTest::addRow("%s empty, mode -1", kind) << map << false << -1 << false;
        QTest::addRow("%s filled, mode -1", kind) << map << true << -1 << false;
    }
}

void tst_EmptyTransitions::passesByTheStateOfItsContainer()
{
    QFETCH(bool, map);
    QFETCH(bool, filled);
    QFETCH(int, mode);
    QFETCH(bool, taken);

    QList<int> list;
    QMap<int, QString> values;
    if (filled) {
        list.append(7);
        values.insert(7, QStringLiteral("seven"));
    }
    QStateMachine machine;
    auto *source = new QState(&machine);
    auto *target = new QState(&machine);
    auto *control = new QFinalState(&machine);
    machine.setInitialState(source);
    const auto check = static_cast<EmptyCheck>(mode);
    QAbstractTransition *guard = map
        ? static_cast<QAbstractTransition *>(new MapEmptyTransition<int, QString>(&values, check))
        : new ListEmptyTransition<int>(&list, check);
    guard->setTargetState(target);
    source->addTransition(guard);
    // A later event, so that a guard that did not pass has been looked at again.
    GuardTrigger trigger;
    source->addTransition(&trigger, &GuardTrigger::fired, control);

    QSignalSpy entered(target, &QState::entered);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QTRY_VERIFY(machine.isRunning());
    if (!taken) {
        Q_EMIT trigger.fired();
        QTRY_COMPARE(finished.count(), 1);
    }
    QTRY_COMPARE(entered.count(), taken ? 1 : 0);
    // The transition only looks: the container is as it was.
    QCOMPARE(list.size(), filled ? 1 : 0);
    QCOMPARE(values.size(), filled ? 1 : 0);
}

void tst_EmptyTransitions::queueFilledWhileActiveWaitsForTheNextEvent()
{
    QList<QString> queue;
    QStateMachine machine;
    auto *idle = new QState(&machine);
    auto *job = new QState(&machine);
    machine.setInitialState(idle);
    GuardTrigger unrelated;
    idle->addTransition(&unrelated, &GuardTrigger::fired, idle);
    auto *guard = new ListEmptyTransition<QString>(&queue, vsynchronizer::NotEmpty);
    guard->setTargetState(job);
    idle->addTransition(guard);

    QSignalSpy idleEntered(idle, &QState::entered);
    QSignalSpy jobEntered(job, &QState::entered);
    machine.start();
    QTRY_COMPARE(idleEntered.count(), 1);

    queue.append(QStringLiteral("work"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(jobEntered.count(), 0);
    QVERIFY(machine.configuration().contains(idle));

    Q_EMIT unrelated.fired();
    QTRY_COMPARE(jobEntered.count(), 1);
    QVERIFY(machine.configuration().contains(job));
}

void tst_EmptyTransitions::firstAddedOfTwoEnabledGuardsWins_data()
{
    QTest::addColumn<bool>("listFirst");
    QTest::newRow("list guard added first") << true;
    QTest::newRow("map guard added first") << false;
}

void tst_EmptyTransitions::firstAddedOfTwoEnabledGuardsWins()
{
    QFETCH(bool, listFirst);
    QList<int> list { 1 };
    QMap<int, int> map { { 1, 1 } };
    QStateMachine machine;
    auto *source = new QState(&machine);
    auto *byList = new QState(&machine);
    auto *byMap = new QState(&machine);
    machine.setInitialState(source);
    auto *listGuard = new ListEmptyTransition<int>(&list, vsynchronizer::NotEmpty);
    listGuard->setTargetState(byList);
    auto *mapGuard = new MapEmptyTransition<int, int>(&map, vsynchronizer::NotEmpty);
    mapGuard->setTargetState(byMap);
    if (listFirst) {
        source->addTransition(listGuard);
        source->addTransition(mapGuard);
    } else {
        source->addTransition(mapGuard);
        source->addTransition(listGuard);
    }
    QSignalSpy listEntered(byList, &QState::entered);
    QSignalSpy mapEntered(byMap, &QState::entered);
    machine.start();
    QTRY_COMPARE(listEntered.count() + mapEntered.count(), 1);
    QCOMPARE(listEntered.count(), listFirst ? 1 : 0);
    QCOMPARE(mapEntered.count(), listFirst ? 0 : 1);
}

QTEST_GUILESS_MAIN(tst_EmptyTransitions)
#include "tst_emptytransitions.moc"
