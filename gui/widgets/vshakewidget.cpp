#include "vshakewidget.h"

#include <QRandomGenerator>
#include <QTimerEvent>
#include <QWidget>

namespace vorlyn {

VShakeWidget::VShakeWidget(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{ }

VShakeWidget::~VShakeWidget() = default;

void VShakeWidget::shakeWidget()
{
    if (!m_widget)
        return;
    if (m_timerId != 0) {
        // A shake is running: start over from the original place and size limits.
        killTimer(m_timerId);
        m_timerId = 0;
        m_widget->move(m_homeX, m_homeY);
        m_widget->setMinimumSize(m_minimumWidth, m_minimumHeight);
        m_widget->setMaximumSize(m_maximumWidth, m_maximumHeight);
    }
    const QSize minimum = m_widget->minimumSize();
    const QSize maximum = m_widget->maximumSize();
    m_minimumWidth = minimum.width();
    m_minimumHeight = minimum.height();
    m_maximumWidth = maximum.width();
    m_maximumHeight = maximum.height();
    m_widget->setFixedSize(m_widget->size());
    m_homeX = m_widget->x();
    m_homeY = m_widget->y();
    m_moveCounter = 0;
    m_timerId = startTimer(m_shakeDuration);
}

void VShakeWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    if (!m_widget) {
        killTimer(m_timerId);
        m_timerId = 0;
        return;
    }
    if (m_moveCounter <= m_shakeTimes) {
        QRandomGenerator *random = QRandomGenerator::global();
        const int dx = int(random->bounded(11u)) - 5;
        const int dy = int(random->bounded(11u)) - 5;
        m_widget->move(m_homeX + dx, m_homeY + dy);
    } else {
        killTimer(m_timerId);
        m_timerId = 0;
        m_widget->move(m_homeX, m_homeY);
        m_widget->setMinimumSize(m_minimumWidth, m_minimumHeight);
        m_widget->setMaximumSize(m_maximumWidth, m_maximumHeight);
    }
    ++m_moveCounter;
}

} // namespace vorlyn
