#include "vfadereventfilter.h"

#include <QEvent>
#include <QTimeLine>
#include <QWidget>

VFaderEventFilter::VFaderEventFilter(int duration, QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_timeLine(new QTimeLine(duration, this))
{
    m_timeLine->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_timeLine, &QTimeLine::valueChanged, this, &VFaderEventFilter::setWindowOpacity);
}

VFaderEventFilter::~VFaderEventFilter() = default;

void VFaderEventFilter::installEventFilter(QWidget *widget, int duration)
{
    if (!widget)
        return;
    widget->installEventFilter(new VFaderEventFilter(duration, widget));
}

void VFaderEventFilter::setWindowOpacity(qreal opacity)
{
    if (m_widget)
        m_widget->setWindowOpacity(opacity);
}

void VFaderEventFilter::close()
{
    if (!m_widget)
        return;
    m_widget->removeEventFilter(this);
    m_widget->close();
}

bool VFaderEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        startShowAnimation();
        return false;
    case QEvent::Close:
        // Refused for now: the widget closes when the fade-out has run.
        event->ignore();
        startCloseAnimation();
        return true;
    default:
        return false;
    }
}

void VFaderEventFilter::startShowAnimation()
{
    if (!m_timeLine)
        return;
    disconnect(m_timeLine, &QTimeLine::finished, this, &VFaderEventFilter::close);
    m_timeLine->stop();
    m_timeLine->setDirection(QTimeLine::Forward);
    setWindowOpacity(0.0);
    m_timeLine->start();
}

void VFaderEventFilter::startCloseAnimation()
{
    if (!m_timeLine)
        return;
    m_timeLine->setDirection(QTimeLine::Backward);
    connect(
        m_timeLine, &QTimeLine::finished, this, &VFaderEventFilter::close, Qt::UniqueConnection);
    if (m_timeLine->state() != QTimeLine::Running)
        m_timeLine->start();
}
