#include "vdndeventhandler.h"

#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vdebug.h"
#include "voutlookdndhandler.h"
#include "vplaintextdndhandler.h"
#include "vthunderbirddndhandler.h"

#include <QDropEvent>
#include <QMutexLocker>

namespace vorlyn {

QAtomicPointer<VDndEventHandler> VDndEventHandler::m_Instance;
QMutex VDndEventHandler::m_Mutex;

VDndEventHandler::DropHandler::~DropHandler()
{
    // Only an existing instance can hold the handler; do not create one on the way out.
    if (VDndEventHandler *handler = m_Instance.loadAcquire())
        handler->unregisterDropHandler(this);
}

VDndEventHandler::VDndEventHandler()
{
    // The order decides which handler wins a drag that several could read.
    addDndHandler(new VOutlookDndHandler);
    addDndHandler(new VThunderbirdDndHandler);
    addDndHandler(new VPlaintextDndHandler);
}

VDndEventHandler::~VDndEventHandler()
{
    qDeleteAll(m_handlers);
}

VDndEventHandler *VDndEventHandler::instance()
{
    if (VDndEventHandler *handler = m_Instance.loadAcquire())
        return handler;
    QMutexLocker locker(&m_Mutex);
    if (!m_Instance.loadRelaxed())
        m_Instance.storeRelease(new VDndEventHandler);
    return m_Instance.loadRelaxed();
}

bool VDndEventHandler::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        if (handleDragEnterEvent(static_cast<QDragEnterEvent *>(event)))
            return true;
        break;
    case QEvent::DragMove:
        // Only the run-time handlers answer moves; the built-in ones leave them to the widget,
        // which keeps the answer given at the drag's enter.
        if (m_active && handleDragMoveEvent(static_cast<QDragMoveEvent *>(event)))
            return true;
        break;
    case QEvent::DragLeave:
        if (handleDragLeaveEvent(static_cast<QDragLeaveEvent *>(event)))
            return true;
        break;
    case QEvent::Drop:
        if (handleDropEvent(static_cast<QDropEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool VDndEventHandler::checkDataContents(const QMimeData *data)
{
    if (!m_current)
        return false;
    m_current->setMimeData(data);
    return m_current->readContents();
}

void VDndEventHandler::addDndHandler(VAbstractDndHandler *handler)
{
    if (handler && !m_handlers.contains(handler))
        m_handlers.append(handler);
}

int VDndEventHandler::count() const
{
    return m_current ? m_current->count() : 0;
}

VAbstractDndHandler::DragDropType VDndEventHandler::type() const
{
    return m_current ? m_current->type() : VAbstractDndHandler::UnknownDragDrop;
}

bool VDndEventHandler::isEmpty() const
{
    return m_current ? m_current->isEmpty() : true;
}

void VDndEventHandler::clear()
{
    if (m_current)
        m_current->clear();
}

QStringList VDndEventHandler::names() const
{
    return m_current ? m_current->names() : QStringList();
}

QStringList VDndEventHandler::emails() const
{
    return m_current ? m_current->emails() : QStringList();
}

void VDndEventHandler::registerDropHandler(DropHandler *handler)
{
    if (handler && !m_dropHandlers.contains(handler))
        m_dropHandlers.append(handler);
}

void VDndEventHandler::unregisterDropHandler(DropHandler *handler)
{
    m_dropHandlers.removeAll(handler);
    if (m_active == handler)
        m_active = nullptr;
}

bool VDndEventHandler::handleDragEnterEvent(QDragEnterEvent *event)
{
    m_current = nullptr;
    m_active = nullptr;
    if (!event)
        return false;
    const QMimeData *data = event->mimeData();
    for (VAbstractDndHandler *handler : std::as_const(m_handlers)) {
        handler->setMimeData(data);
        if (!handler->canHandle()) {
            handler->clear();
            continue;
        }
        if (!handler->readContents()) {
            // The handler knows this drag but cannot read it: nobody else may take it.
            VDEBUG("gui") << "A recognised drag could not be read, type" << int(handler->type());
            handler->clear();
            return false;
        }
        m_current = handler;
        event->acceptProposedAction();
        return true;
    }
    for (DropHandler *handler : std::as_const(m_dropHandlers)) {
        if (handler->canHandle(data)) {
            m_active = handler;
            event->acceptProposedAction();
            return true;
        }
    }
    return false;
}

bool VDndEventHandler::handleDragMoveEvent(QDragMoveEvent *event)
{
    if (!m_active || !event)
        return false;
    event->acceptProposedAction();
    return true;
}

bool VDndEventHandler::handleDragLeaveEvent(QDragLeaveEvent *)
{
    if (m_current) {
        m_current->clear();
        m_current = nullptr;
        return true;
    }
    DropHandler *active = m_active;
    m_active = nullptr;
    if (!active)
        return false;
    active->dragLeft();
    return true;
}

bool VDndEventHandler::handleDropEvent(QDropEvent *event)
{
    if (!event)
        return false;
    if (m_current) {
        if (!m_current->isValid())
            return false;
        event->acceptProposedAction();
        const VContactList contacts = m_current->contacts();
        const QString sourceTag = m_current->sourceTag();
        const Vo::TagOptions hiddenSystem = Vo::TagInvisible | Vo::TagSystem;
        for (const VContact &contact : contacts) {
            // A refused tag (the user's own contact) leaves the others to be written.
            if (!sourceTag.isEmpty())
                contact.addTag(sourceTag, {});
            contact.addTag(QStringLiteral("contactlist"), hiddenSystem);
            contact.addTag(QStringLiteral("all"), hiddenSystem);
            contact.addTag(QStringLiteral("ripple"), hiddenSystem);
        }
        if (contacts.size() == 1)
            VComponentCommunication::emitRippleOpenActionMenu(contacts.first());
        return true;
    }
    DropHandler *active = m_active;
    m_active = nullptr;
    if (!active)
        return false;
    if (!active->handleDrop(event->mimeData())) {
        VDEBUG("gui") << "The drop handler refused the dropped data";
        return false;
    }
    event->acceptProposedAction();
    return true;
}

} // namespace vorlyn
