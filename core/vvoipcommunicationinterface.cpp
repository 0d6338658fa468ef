#include "vvoipcommunicationinterface.h"

#include <QMutex>
#include <QMutexLocker>

namespace vorlyn {

namespace {

QMutex s_vVoipCommunicationInterfaceMutex;
VVoipCommunicationInterface *s_vVoipCommunicationInterfaceInstance = nullptr;

} // namespace

VVoipCommunicationInterface::VVoipCommunicationInterface(QObject *parent)
    : QObject(parent)
{
    QMutexLocker locker(&s_vVoipCommunicationInterfaceMutex);
    s_vVoipCommunicationInterfaceInstance = this;
}

VVoipCommunicationInterface::~VVoipCommunicationInterface()
{
    // An older object going away must not take a newer one's place.
    QMutexLocker locker(&s_vVoipCommunicationInterfaceMutex);
    if (s_vVoipCommunicationInterfaceInstance == this)
        s_vVoipCommunicationInterfaceInstance = nullptr;
}

VVoipCommunicationInterface *VVoipCommunicationInterface::instance(QObject *)
{
    QMutexLocker locker(&s_vVoipCommunicationInterfaceMutex);
    return s_vVoipCommunicationInterfaceInstance;
}

} // namespace vorlyn
