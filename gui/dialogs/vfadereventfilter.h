#ifndef VORLYN_VFADEREVENTFILTER_H
#define VORLYN_VFADEREVENTFILTER_H

#include "gui_export.h"

#include <QObject>
#include <QPointer>

class QTimeLine;
class QWidget;

/*
 * Fades a window in when it is shown and out before it closes: the close is refused until the
 * fade-out has run, then the filter leaves the window and closes it for real. A close during
 * the fade-in reverses the fade. Child of the widget it serves; GUI thread only.
 */
class GUI_EXPORT VFaderEventFilter : public QObject
{
    Q_OBJECT

public:
    VFaderEventFilter(int duration, QWidget *widget);
    ~VFaderEventFilter() override;

    // Creates a filter of the duration (milliseconds) for the widget and installs it there.
    static void installEventFilter(QWidget *widget, int duration);

public Q_SLOTS:
    void setWindowOpacity(qreal opacity);
    void close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void startShowAnimation();
    void startCloseAnimation();

private:
    QPointer<QWidget> m_widget;
    QPointer<QTimeLine> m_timeLine;
};

#endif
