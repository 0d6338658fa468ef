#ifndef VORLYN_VWIDGETCONTAINER_H
#define VORLYN_VWIDGETCONTAINER_H

#include "vcomm_export.h"
#include "vprotocolmessage.h"
#include "vwidgetinfo.h"

#include <QMap>
#include <QObject>

#include <map>
#include <memory>

namespace vorlyn {

class Request;

/*
 * The registry of the user's web widgets: receives the server's widget pushes (application 64),
 * keeps one VWidgetInfo per widget with its visitor sessions, answers every push exactly once
 * and passes chat messages, closed sessions and call signals on as Qt signals; sends the
 * client's own session signals back (sendSignal). One instance, made by the first instance()
 * call in the GUI thread; the pushes reach its slots there. Record pointers handed out stay
 * owned here and die when the user's status becomes 0.
 */
class VCOMM_EXPORT VWidgetContainer : public QObject
{
    Q_OBJECT

public:
    static VWidgetContainer *instance();
    ~VWidgetContainer() override;

    VWidgetInfo *widgetInfo(const QString &widgetId) const;
    VWidgetInfo *widgetInfo(const QString &widgetId, const QString &sessionId) const;
    void sendSignal(VWidgetInfo *info, uint code);

Q_SIGNALS:
    void widgetInitialized(VWidgetInfo *info);
    void widgetUserLoggedIn(VWidgetInfo *info);
    void widgetSessionClosed(VWidgetInfo *info);
    void widgetChatMessage(VWidgetInfo *info, const QString &message);
    void widgetSignalMessage(VWidgetInfo *info, uint code);
    void widgetChanged(VWidgetInfo *info);
    void widgetVideochatRing(VWidgetInfo *info);
    void widgetVideochatHangUp(VWidgetInfo *info);
    void widgetVideochatCancel(VWidgetInfo *info);
    void widgetVideochatTimeout(VWidgetInfo *info);

private Q_SLOTS:
    void initialized(Request *request);
    void userLoggedIn(Request *request);
    void sessionClosed(Request *request);
    void chatMessage(Request *request);
    void signalMessage(Request *request);
    void slotCurrentUserStatusChanged(VProtocolMessage::UserStatus status);

private:
    VWidgetContainer();
    void clearWidgetInfos();

    std::map<QString, std::unique_ptr<VWidgetInfo>> m_widgets;
};

} // namespace vorlyn

#endif
