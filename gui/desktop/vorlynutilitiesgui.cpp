#include "vorlynutilitiesgui.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace vorlyn {

namespace {

/*
 * Moves the window of the widget it watches while the left mouse button drags on the widget.
 * One instance serves every widget; the drag in progress belongs to one widget at a time.
 */
class VorlynUtilitiesGuiDragFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_widget = widget;
                m_offset = mouse->globalPosition().toPoint()
                    - widget->window()->frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_widget == widget && (mouse->buttons() & Qt::LeftButton)) {
                widget->window()->move(mouse->globalPosition().toPoint() - m_offset);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (m_widget == widget)
                m_widget.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QPoint m_offset;
};

VorlynUtilitiesGuiDragFilter *VorlynUtilitiesGui_dragFilter()
{
    static auto *filter = new VorlynUtilitiesGuiDragFilter; // shared for the whole process
    return filter;
}

} // namespace

void VorlynUtilitiesGui::enableDragWidgetWithMouse(QWidget *widget, bool enable)
{
    if (!widget)
        return;
    if (enable)
        widget->installEventFilter(VorlynUtilitiesGui_dragFilter());
    else
        widget->removeEventFilter(VorlynUtilitiesGui_dragFilter());
}

void VorlynUtilitiesGui::redrawEverything()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A styled frame is drawn by the window itself here, so updating the widget redraws it too.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (!widget->isHidden())
            widget->update();
    }
}

} // namespace vorlyn
