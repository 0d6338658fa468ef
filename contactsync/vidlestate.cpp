#include "vidlestate.h"

#include <QTimer>

VIdleState::VIdleState(QState *parent, int intervalMs)
    : QState(parent)
    , m_timer(new QTimer)
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &VIdleState::idle);
}

VIdleState::~VIdleState()
{
    // The timer has no parent so that it can be handed to its thread's event loop for deletion.
    m_timer->stop();
    m_timer->deleteLater();
}

int VIdleState::interval() const
{
    return m_timer->interval();
}

void VIdleState::stopTimer()
{
    m_timer->stop();
}

void VIdleState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    m_timer->start();
}

void VIdleState::onExit(QEvent *event)
{
    m_timer->stop();
    QState::onExit(event);
}
