#include "vidlestate.h"

#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QtTest>

namespace {

class IdleTrigger : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void recheck();
    void leave();
};

// A machine with an idle state that re-enters itself on recheck() and goes to "busy" on
// leave(); busy goes back on recheck().
struct IdleMachine
{
    explicit IdleMachine(int intervalMs)
    {
        idle = new VIdleState(&machine, intervalMs);
        busy = new QState(&machine);
        machine.setInitialState(idle);
        idle->addTransition(&trigger, &IdleTrigger::recheck, idle);
        idle->addTransition(&trigger, &IdleTrigger::leave, busy);
        busy->addTransition(&trigger, &IdleTrigger::recheck, idle);
    }

    QStateMachine machine;
    IdleTrigger trigger;
    VIdleState *idle = nullptr;
    QState *busy = nullptr;
};

} // namespace

// The chart state that reports when it has rested for its interval.
class tst_VIdleState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultIntervalIsFiveSeconds();
    void saysIdleOncePerStay();
    void saysIdleAgainAfterReentry_data();
    void saysIdleAgainAfterReentry();
    void leavingOrStoppingBeforeTheIntervalSaysNothing_data();
    void leavingOrStoppingBeforeTheIntervalSaysNothing();
};

void tst_VIdleState::defaultIntervalIsFiveSeconds()
{
    VIdleState state;
    QCOMPARE(state.interval(), 5000);
}

void tst_VIdleState::saysIdleOncePerStay()
{
    IdleMachine m(30);
    QSignalSpy idle(m.idle, &VIdleState::idle);
    m.machine.start();
    QVERIFY(idle.wait(5000));
    // Resting on, the state does not say it again.
    QVERIFY(!idle.wait(300));
    QCOMPARE(idle.count(), 1);
}

void tst_VIdleState::saysIdleAgainAfterReentry_data()
{
    QTest::addColumn<bool>("throughOtherState");
    QTest::newRow("self-transition") << false;
    QTest::newRow("left and entered again") << true;
}

void tst_VIdleState::saysIdleAgainAfterReentry()
{
    QFETCH(bool, throughOtherState);
    IdleMachine m(30);
    QSignalSpy idle(m.idle, &VIdleState::idle);
    QSignalSpy entered(m.idle, &QState::entered);
    m.machine.start();
    QVERIFY(idle.wait(5000));
    if (throughOtherState)
        Q_EMIT m.trigger.leave();
    Q_EMIT m.trigger.recheck();
    QTRY_COMPARE(entered.count(), 2);
    QTRY_COMPARE(idle.count(), 2);
    QVERIFY(!idle.wait(300));
    QCOMPARE(idle.count(), 2);
}

void tst_VIdleState::leavingOrStoppingBeforeTheIntervalSaysNothing_data()
{
    QTest::addColumn<bool>("stopTimer");
    QTest::newRow("state left") << false;
    QTest::newRow("timer stopped by its owner") << true;
}

void tst_VIdleState::leavingOrStoppingBeforeTheIntervalSaysNothing()
{
    QFETCH(bool, stopTimer);
    IdleMachine m(600);
    QSignalSpy idle(m.idle, &VIdleState::idle);
    QSignalSpy entered(m.idle, &QState::entered);
    QSignalSpy busy(m.busy, &QState::entered);
    m.machine.start();
    QTRY_COMPARE(entered.count(), 1);
    if (stopTimer) {
        m.idle->stopTimer();
    } else {
        Q_EMIT m.trigger.leave();
        QTRY_COMPARE(busy.count(), 1);
    }
    QVERIFY(!idle.wait(1500));
    QCOMPARE(idle.count(), 0);
}

QTEST_GUILESS_MAIN(tst_VIdleState)
#include "tst_vidlestate.moc"
