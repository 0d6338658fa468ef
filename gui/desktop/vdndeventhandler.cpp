#include "vdndeventhandler.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VDndEventHandler> &VDndEventHandler_instance()
{
    static QPointer<VDndEventHandler> instance;
    return instance;
}

} // namespace

VDndEventHandler::DropHandler::~DropHandler()
{
    // Only an existing instance can hold the handler; do not create one on the way out.
    if (VDndEventHandler *handler = VDndEventHandler_instance())
        handler->unregisterDropHandler(this);
}

VDndEventHandler::VDndEventHandler(QObject *parent)
    : QObject(parent)
{ }

VDndEventHandler::~VDndEventHandler() = default;

VDndEventHandler *VDndEventHandler::instance()
{
    QPointer<VDndEventHandler> &instance = VDndEventHandler_instance();
    // Owned by the application, so that it goes with it.
    if (!instance)
        instance = new VDndEventHandler(QCoreApplication::instance());
    return instance;
}

void VDndEventHandler::registerDropHandler(DropHandler *handler)
{
    if (handler && !m_handlers.contains(handler))
        m_handlers.append(handler);
}

void VDndEventHandler::unregisterDropHandler(DropHandler *handler)
{
    m_handlers.removeAll(handler);
    if (m_active == handler)
        m_active = nullptr;
}

bool VDndEventHandler::handleDragEnterEvent(QDragEnterEvent *event)
{
    m_active = nullptr;
    if (!event)
        return false;
    for (DropHandler *handler : std::as_const(m_handlers)) {
        if (handler->canHandle(event->mimeData())) {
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
    DropHandler *active = m_active;
    m_active = nullptr;
    if (!active)
        return false;
    active->dragLeft();
    return true;
}

bool VDndEventHandler::handleDropEvent(QDropEvent *event)
{
    DropHandler *active = m_active;
    m_active = nullptr;
    if (!active || !event)
        return false;
    if (!active->handleDrop(event->mimeData())) {
        VDEBUG("gui") << "The drop handler refused the dropped data";
        return false;
    }
    event->acceptProposedAction();
    return true;
}

bool VDndEventHandler::eventFilter(QObject *watched, QEvent *event)
{
    // Scroll areas leave drag events on themselves unhandled (their viewport gets the real
    // ones); those are answered here. Anything a handler does not take passes on.
    switch (event->type()) {
    case QEvent::DragEnter:
        return handleDragEnterEvent(static_cast<QDragEnterEvent *>(event));
    case QEvent::DragMove:
        return handleDragMoveEvent(static_cast<QDragMoveEvent *>(event));
    case QEvent::DragLeave:
        return handleDragLeaveEvent(static_cast<QDragLeaveEvent *>(event));
    case QEvent::Drop:
        return handleDropEvent(static_cast<QDropEvent *>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace vorlyn
