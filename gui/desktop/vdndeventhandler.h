#ifndef VORLYN_VDNDEVENTHANDLER_H
#define VORLYN_VDNDEVENTHANDLER_H

#include "gui_export.h"
#include "vabstractdndhandler.h"

#include <QAtomicPointer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace vorlyn {

/*
 * The process-wide drop handler of the contact views and the main view: data dragged in from
 * other programs (Outlook items, Thunderbird addresses, a plain text with an address) is
 * offered to the drop handlers in their order, the first that recognises and reads it takes
 * the drag, and a drop turns it into contacts of the store with the tags "contactlist", "all"
 * and "ripple" (and one naming the source program). A drop of one contact asks the main view
 * to open that contact's action menu. Widgets install the instance as their event filter; the
 * contact list view calls the three drag steps from its own handlers instead.
 *
 * Other components may add kinds of their own at run time as DropHandler objects; those are
 * asked only when none of the built-in handlers recognised a drag, and a drop ends their drag.
 *
 * GUI thread only; m_Mutex guards only the creation of the single instance.
 */
class GUI_EXPORT VDndEventHandler : public QObject
{
    Q_OBJECT

public:
    /*
     * A kind of dropped data that a component registers at run time. A handler belongs to
     * whoever registered it; destroying it unregisters it.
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

    // The single instance, made on first use; it lives until the process ends.
    static VDndEventHandler *instance();
    ~VDndEventHandler() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Hands the data to the current handler and reads it; false when no handler is current.
    bool checkDataContents(const QMimeData *data);
    // Appends a handler after the built-in ones; the event handler owns it from now on.
    void addDndHandler(VAbstractDndHandler *handler);

    // What the current handler read: the drag in progress, or the last drop until the next
    // drag begins.
    int count() const;
    VAbstractDndHandler::DragDropType type() const;
    bool isEmpty() const;
    void clear();
    QStringList names() const;
    QStringList emails() const;

    // Adds the handler at the end of the run-time list (once); the earliest is asked first.
    void registerDropHandler(DropHandler *handler);
    void unregisterDropHandler(DropHandler *handler);
    QList<DropHandler *> dropHandlers() const { return m_dropHandlers; }

    // The drag steps for views that handle drags themselves. Each answers whether the event
    // was taken.
    bool handleDragEnterEvent(QDragEnterEvent *event);
    bool handleDragMoveEvent(QDragMoveEvent *event);
    bool handleDragLeaveEvent(QDragLeaveEvent *event);
    bool handleDropEvent(QDropEvent *event);

private:
    VDndEventHandler();

    QList<VAbstractDndHandler *> m_handlers;
    VAbstractDndHandler *m_current = nullptr;
    static QAtomicPointer<VDndEventHandler> m_Instance;
    static QMutex m_Mutex;

    QList<DropHandler *> m_dropHandlers;
    DropHandler *m_active = nullptr;
};

} // namespace vorlyn

#endif
