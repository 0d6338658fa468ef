#ifndef VORLYN_VSHAKEWIDGET_H
#define VORLYN_VSHAKEWIDGET_H

#include "gui_export.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace vorlyn {

/*
 * Shakes a widget (a chat window) by moving it to random places around its position for a short
 * time and then puts it back. A child of the widget it shakes. GUI thread only.
 */
class GUI_EXPORT VShakeWidget : public QObject
{
    Q_OBJECT

public:
    explicit VShakeWidget(QWidget *widget = nullptr);
    ~VShakeWidget() override;

    int shakeDuration() const { return m_shakeDuration; }
    void setShakeDuration(int msec) { m_shakeDuration = msec; }
    int shakeTimes() const { return m_shakeTimes; }
    void setShakeTimes(int times) { m_shakeTimes = times; }

    void shakeWidget();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_shakeDuration = 5;
    int m_timerId = 0;
    int m_shakeTimes = 100;
    int m_moveCounter = 0;
    QPointer<QWidget> m_widget;
    int m_homeX = 0;
    int m_homeY = 0;
    int m_minimumWidth = -1;
    int m_minimumHeight = -1;
    int m_maximumWidth = -1;
    int m_maximumHeight = -1;
};

} // namespace vorlyn

#endif
