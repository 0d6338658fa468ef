#ifndef VORLYN_VDNDEVENTHANDLER_H
#define VORLYN_VDNDEVENTHANDLER_H

#include "gui_export.h"

#include <QList>
#include <QObject>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace vorlyn {

/*
 * The process-wide drop handler of contact views: data dragged in from other programs (mail
 * clients, address books, files) is offered to the registered drop handlers in turn, and the
 * first that takes it turns the dropped data into contacts. It serves both as the views' event
 * filter and through the three calls the views make from their own drag handlers. While no
 * handler is registered every call answers false and the events pass on untouched.
 * GUI thread only.
 */
class GUI_EXPORT VDndEventHandler : public QObject
{
    Q_OBJECT

public:
    /*
     * One kind of dropped data. A handler belongs to whoever registered it; destroying it
     * unregisters it.
     */
    class GUI_EXPORT DropHandler
    {
    public:
        DropHandler() = default;
        DropHandler(const DropHandler &) = delete;
        DropHandler &operator=(const DropHandler &) = delete;
        virtual ~DropHandler();

        // Whether this handler can turn the dragged data into contacts.
        virtual bool canHandle(const QMimeData *data) const = 0;
        // The drag this handler took left the widget without a drop.
        virtual void dragLeft() { }
        // Turns the dropped data into contacts; false when the handler refuses the drop.
        virtual bool handleDrop(const QMimeData *data) = 0;
    };

    static VDndEventHandler *instance();
    ~VDndEventHandler() override;

    // Adds the handler at the end of the list (once); the earliest registered is asked first.
    void registerDropHandler(DropHandler *handler);
    void unregisterDropHandler(DropHandler *handler);
    QList<DropHandler *> dropHandlers() const { return m_handlers; }

    bool handleDragEnterEvent(QDragEnterEvent *event);
    bool handleDragMoveEvent(QDragMoveEvent *event);
    bool handleDragLeaveEvent(QDragLeaveEvent *event);
    bool handleDropEvent(QDropEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VDndEventHandler(QObject *parent);

    QList<DropHandler *> m_handlers;
    DropHandler *m_active = nullptr;
};

} // namespace vorlyn

#endif
