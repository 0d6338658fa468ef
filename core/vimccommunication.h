#ifndef VORLYN_VIMCCOMMUNICATION_H
#define VORLYN_VIMCCOMMUNICATION_H

#include "vcommunicationchannel.h"
#include "vcore_export.h"

#include <QObject>

namespace vorlyn {

/*
 * Relay of chat messages and typing notices between the chat plug-in and the IM accounts
 * plug-in, which do not link each other: each slot re-emits its arguments. Made on first use
 * under a lock; receivers in other threads get queued calls.
 */
class VCORE_EXPORT VImcCommunication : public QObject
{
    Q_OBJECT

public:
    static VImcCommunication *instance();

public Q_SLOTS:
    void slotChatTyping(VCommunicationChannel from, VCommunicationChannel to, bool typing = true);
    void slotChatMessage(
        VCommunicationChannel from, VCommunicationChannel to, QString text, QString html);
    void slotImcTyping(VCommunicationChannel from, VCommunicationChannel to, bool typing = true);
    void slotImcMessage(
        VCommunicationChannel from, VCommunicationChannel to, QString text, QString html);

Q_SIGNALS:
    void signalChatTyping(VCommunicationChannel from, VCommunicationChannel to, bool typing = true);
    void signalChatMessage(
        VCommunicationChannel from, VCommunicationChannel to, QString text, QString html);
    void signalImcTyping(VCommunicationChannel from, VCommunicationChannel to, bool typing = true);
    void signalImcMessage(
        VCommunicationChannel from, VCommunicationChannel to, QString text, QString html);

private:
    VImcCommunication() = default;
};

} // namespace vorlyn

#endif
