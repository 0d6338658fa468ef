#ifndef VORLYN_VVOIPCOMMUNICATIONINTERFACE_H
#define VORLYN_VVOIPCOMMUNICATIONINTERFACE_H

#include "vcore_export.h"

#include <QObject>
#include <QPoint>

class QWidget;

namespace vorlyn {

/*
 * The call state as the rest of the program sees it: whether and which call runs, hang-up,
 * speaker and microphone volume and mute. The call plug-in implements it and creates the one
 * instance; until then instance() answers null. The order of the virtual operations is part of
 * the interface between this library and the call plug-in and must not change.
 *
 * Threads: instance() and the destructor synchronise on one static mutex.
 */
class VCORE_EXPORT VVoipCommunicationInterface : public QObject
{
    Q_OBJECT

public:
    enum CallType {
        ctNone = -1,
        ctVoip = 0,
        ctSip = 1,
        ctWidget = 2,
        ctConference = 3,
    };
    Q_ENUM(CallType)

    ~VVoipCommunicationInterface() override;

    // The call plug-in's object, or null; the argument creates nothing.
    static VVoipCommunicationInterface *instance(QObject *parent = nullptr);

    virtual bool isCallActive() = 0;
    virtual bool hasActiveCall() = 0;
    virtual bool isBusyWithCall() = 0;
    virtual CallType currentCallType() = 0;
    virtual bool isVideoCallRunning() = 0;
    virtual bool hangUpCall() = 0;
    virtual int speakerVolume() = 0;
    virtual void setSpeakerVolume(int volume) = 0;
    virtual int microphoneVolume() = 0;
    virtual void setMicrophoneVolume(int volume) = 0;
    virtual bool isSpeakerMuted() = 0;
    virtual void muteSpeaker(bool mute) = 0;
    virtual bool isMicrophoneMuted() = 0;
    virtual void muteMicrophone(bool mute) = 0;
    virtual void spareOperation1(int value) = 0;
    virtual void spareOperation2(int value) = 0;
    virtual void popupAudioDeviceControl(const QPoint &globalPosition) = 0;
    virtual void popupAudioDeviceControl(QWidget *owner, const QPoint &globalPosition) = 0;

Q_SIGNALS:
    void callStaretd();
    void callDone();

protected:
    explicit VVoipCommunicationInterface(QObject *parent = nullptr);
};

} // namespace vorlyn

#endif
