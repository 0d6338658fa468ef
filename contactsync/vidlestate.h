#ifndef VORLYN_VIDLESTATE_H
#define VORLYN_VIDLESTATE_H

#include "vcontactsynchronizer_export.h"

#include <QState>

class QTimer;

/*
 * A chart state that says when it has been active for a while: idle() comes once the state
 * has been active for the interval (5000 ms) without being left or re-entered. Entering starts
 * (or restarts) the timer, leaving stops it. The machine's stop() leaves no state, so the
 * owner also calls stopTimer() when its machine stops. Lives in its machine's thread.
 */
class VCONTACTSYNCHRONIZER_EXPORT VIdleState : public QState
{
    Q_OBJECT

public:
    explicit VIdleState(QState *parent = nullptr, int intervalMs = 5000);
    ~VIdleState() override;

    int interval() const;
    void stopTimer();

Q_SIGNALS:
    void idle();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    QTimer *m_timer;
};

#endif
