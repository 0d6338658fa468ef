#include "vsingleapplication.h"

#include "vsingleinstance.h"

namespace vorlyn {

VSingleApplication::VSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_id(id)
    , m_instance(new VSingleInstance(id, this))
{
    connect(
        m_instance, &VSingleInstance::messageReceived, this, &VSingleApplication::messageReceived);
}

VSingleApplication::~VSingleApplication() = default;

bool VSingleApplication::isRunning() const
{
    return m_instance->isRunning();
}

bool VSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_instance->sendMessage(message, timeout);
}

} // namespace vorlyn
