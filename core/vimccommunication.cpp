#include "vimccommunication.h"

#include <QMutex>

#include <atomic>

namespace vorlyn {

namespace {
std::atomic<VImcCommunication *> s_vImcCommunicationInstance { nullptr };
QMutex s_vImcCommunicationMutex;
} // namespace

VImcCommunication *VImcCommunication::instance()
{
    VImcCommunication *relay = s_vImcCommunicationInstance.load(std::memory_order_acquire);
    if (relay)
        return relay;
    QMutexLocker locker(&s_vImcCommunicationMutex);
    relay = s_vImcCommunicationInstance.load(std::memory_order_relaxed);
    if (!relay) {
        qRegisterMetaType<VCommunicationChannel>("VCommunicationChannel");
        relay = new VImcCommunication;
        s_vImcCommunicationInstance.store(relay, std::memory_order_release);
    }
    return relay;
}

void VImcCommunication::slotChatTyping(
    VCommunicationChannel from, VCommunicationChannel to, bool typing)
{
    Q_EMIT signalChatTyping(from, to, typing);
}

void VImcCommunication::slotChatMessage(
    VCommunicationChannel from, VCommunicationChannel to, QString text, QString html)
{
    Q_EMIT signalChatMessage(from, to, text, html);
}

void VImcCommunication::slotImcTyping(
    VCommunicationChannel from, VCommunicationChannel to, bool typing)
{
    Q_EMIT signalImcTyping(from, to, typing);
}

void VImcCommunication::slotImcMessage(
    VCommunicationChannel from, VCommunicationChannel to, QString text, QString html)
{
    Q_EMIT signalImcMessage(from, to, text, html);
}

} // namespace vorlyn
