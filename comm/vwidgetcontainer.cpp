#include "vwidgetcontainer.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"

#include <QMutex>

namespace vorlyn {

namespace {

// Wire values that the protocol dictionary does not name.
constexpr quint16 kWidgetFieldId = 861;
constexpr quint16 kWidgetFieldSessionId = 862;
constexpr quint16 kWidgetFieldSignalCode = 935;
constexpr quint16 kWidgetCmdInitialized = 0x8010;
constexpr quint16 kWidgetCmdChatMessage = 0x8011;
constexpr quint16 kWidgetCmdUserLoggedIn = 0x8012;
constexpr quint16 kWidgetCmdSessionClosed = 0x8013;
constexpr quint16 kWidgetCmdSignal = 0x8014;
constexpr quint16 kWidgetCmdConfirm = 4;
constexpr quint16 kWidgetCmdSendSignal = 12;

QBasicMutex s_widgetContainerMutex;
VWidgetContainer *s_widgetContainer = nullptr;

QList<vprotocol::ProtocolArg> widgetArgs(Request *request)
{
    return request->requestMessage() ? request->requestMessage()->args()
                                     : QList<vprotocol::ProtocolArg>();
}

QString widgetText(const QList<vprotocol::ProtocolArg> &args, int index)
{
    return index < args.size() ? args.at(index).variant().toString() : QString();
}

QString widgetUtf8(const QList<vprotocol::ProtocolArg> &args, int index)
{
    return index < args.size() ? args.at(index).utf8String() : QString();
}

} // namespace

VWidgetContainer *VWidgetContainer::instance()
{
    if (!s_widgetContainer) {
        QMutexLocker locker(&s_widgetContainerMutex);
        if (!s_widgetContainer)
            s_widgetContainer = new VWidgetContainer();
    }
    return s_widgetContainer;
}

VWidgetContainer::VWidgetContainer()
{
    VCommMain &comm = VCommMain::Instance();
    const quint16 app = VProtocolDef::APPL_WEBWIDGET;
    comm.setRequestHandler(app, kWidgetCmdInitialized, this, SLOT(initialized(Request *)));
    comm.setRequestHandler(app, kWidgetCmdUserLoggedIn, this, SLOT(userLoggedIn(Request *)));
    comm.setRequestHandler(app, kWidgetCmdSessionClosed, this, SLOT(sessionClosed(Request *)));
    comm.setRequestHandler(app, kWidgetCmdChatMessage, this, SLOT(chatMessage(Request *)));
    comm.setRequestHandler(app, kWidgetCmdSignal, this, SLOT(signalMessage(Request *)));
    connect(&comm, &VCommMain::onCurrentUserStatusChanged, this,
        &VWidgetContainer::slotCurrentUserStatusChanged);
}

VWidgetContainer::~VWidgetContainer()
{
    QMutexLocker locker(&s_widgetContainerMutex);
    m_widgets.clear();
    if (s_widgetContainer == this)
        s_widgetContainer = nullptr;
}

VWidgetInfo *VWidgetContainer::widgetInfo(const QString &widgetId) const
{
    const auto it = m_widgets.find(widgetId);
    return it == m_widgets.end() ? nullptr : it->second.get();
}

VWidgetInfo *VWidgetContainer::widgetInfo(const QString &widgetId, const QString &sessionId) const
{
    VWidgetInfo *info = widgetInfo(widgetId);
    return info && info->setCurrentSession(sessionId) ? info : nullptr;
}

void VWidgetContainer::initialized(Request *request)
{
    const QList<vprotocol::ProtocolArg> args = widgetArgs(request);
    const QString widgetId = widgetText(args, 0);
    const QString session = widgetText(args, 1);
    const QString name = widgetUtf8(args, 2);
    const QString title = widgetUtf8(args, 3);
    const quint16 serverId = request->requestMessage()
        ? request->requestMessage()->command().applicationServerId()
        : 0;
    VDEBUG("Widget") << "VWidgetContainer::initialized() 1 " << session;
    VCommMain::Instance().requestSucceeded(request);

    auto &slot = m_widgets[widgetId];
    if (!slot)
        slot = std::make_unique<VWidgetInfo>(widgetId);
    VWidgetInfo *info = slot.get();
    if (info->update(session, name, title, serverId))
        Q_EMIT widgetChanged(info);
    Q_EMIT widgetInitialized(info);
    VDEBUG("Widget") << "VWidgetContainer::initialized() 2 " << session;

    // The record may have gone meanwhile (a receiver may reset the user's status).
    info = widgetInfo(widgetId);
    auto *confirm = new VProtocolMessage();
    confirm->setCommand(
        vprotocol::ProtocolCommand(VProtocolDef::APPL_WEBWIDGET, kWidgetCmdConfirm));
    confirm->commandptr()->setApplicationServerId(info ? info->currentServerId() : 0);
    confirm->addArg(
        vprotocol::ProtocolArg(VProtocolDef::DT_TEXT, kWidgetFieldId, widgetId.toUtf8()));
    confirm->addArg(
        vprotocol::ProtocolArg(VProtocolDef::DT_TEXT, kWidgetFieldSessionId, session.toUtf8()));
    VCommMain::Instance().sendMessage(confirm);
}

void VWidgetContainer::userLoggedIn(Request *request)
{
    const QList<vprotocol::ProtocolArg> args = widgetArgs(request);
    const QString session = widgetText(args, 1);
    VDEBUG("Widget") << "VWidgetContainer::userLoggedIn() 1";
    VWidgetInfo *info = widgetInfo(widgetText(args, 0));
    if (!info) {
        VDEBUG("Widget") << "VWidgetContainer::userLoggedIn() 2 " << session;
        VCommMain::Instance().requestFailed(request, 1);
        return;
    }
    if (!info->updateUser(session, widgetUtf8(args, 2), widgetUtf8(args, 3))) {
        VDEBUG("Widget") << "VWidgetContainer::userLoggedIn() 3 " << session;
        VCommMain::Instance().requestFailed(request, 2);
        return;
    }
    VCommMain::Instance().requestSucceeded(request);
    Q_EMIT widgetUserLoggedIn(info);
}

void VWidgetContainer::sessionClosed(Request *request)
{
    const QList<vprotocol::ProtocolArg> args = widgetArgs(request);
    const QString session = widgetText(args, 1);
    VWidgetInfo *info = widgetInfo(widgetText(args, 0));
    if (!info) {
        VCommMain::Instance().requestFailed(request, 3);
        VDEBUG("Widget") << "VWidgetContainer::sessionClosed() 1 " << session;
        return;
    }
    if (!info->setCurrentSession(session)) {
        VCommMain::Instance().requestFailed(request, 4);
        VDEBUG("Widget") << "VWidgetContainer::sessionClosed() 2 " << session;
        return;
    }
    info->closeSession(session);
    VCommMain::Instance().requestSucceeded(request);
    VDEBUG("Widget") << "VWidgetContainer::sessionClosed() 4 " << session;
    Q_EMIT widgetSessionClosed(info);
}

void VWidgetContainer::chatMessage(Request *request)
{
    const QList<vprotocol::ProtocolArg> args = widgetArgs(request);
    const QString session = widgetText(args, 1);
    const QString message = widgetUtf8(args, 2).toHtmlEscaped();
    VDEBUG("Widget") << "VWidgetContainer::chatMessage() 1 " << session;
    VWidgetInfo *info = widgetInfo(widgetText(args, 0));
    if (!info) {
        VCommMain::Instance().requestFailed(request, 5);
        VDEBUG("Widget") << "VWidgetContainer::chatMessage() 2 " << session;
        return;
    }
    if (!info->setCurrentSession(session)) {
        VCommMain::Instance().requestFailed(request, 6);
        VDEBUG("Widget") << "VWidgetContainer::chatMessage() 3 " << session;
        return;
    }
    VCommMain::Instance().requestSucceeded(request);
    Q_EMIT widgetChatMessage(info, message);
}

void VWidgetContainer::signalMessage(Request *request)
{
    const QList<vprotocol::ProtocolArg> args = widgetArgs(request);
    const QString session = widgetText(args, 1);
    const uint code = args.size() > 2 ? args.at(2).variant().toUInt() : 0;
    VWidgetInfo *info = widgetInfo(widgetText(args, 0));
    if (!info) {
        VCommMain::Instance().requestFailed(request, 7);
        VDEBUG("Widget") << "VWidgetContainer::signalMessage() 1 " << session;
        return;
    }
    if (!info->setCurrentSession(session)) {
        VCommMain::Instance().requestFailed(request, 8);
        VDEBUG("Widget") << "VWidgetContainer::signalMessage() 2 " << session;
        return;
    }
    switch (code) {
    case 1:
        if (args.size() >= 5)
            info->setCurrentUrl(widgetText(args, 4));
        Q_EMIT widgetVideochatRing(info);
        break;
    case 2:
        Q_EMIT widgetVideochatCancel(info);
        break;
    case 3:
        Q_EMIT widgetVideochatTimeout(info);
        break;
    case 5:
        Q_EMIT widgetVideochatHangUp(info);
        break;
    default:
        Q_EMIT widgetSignalMessage(info, code);
        break;
    }
    VCommMain::Instance().requestSucceeded(request);
}

void VWidgetContainer::sendSignal(VWidgetInfo *info, uint code)
{
    if (!info)
        return;
    auto *message = new VProtocolMessage();
    message->setCommand(
        vprotocol::ProtocolCommand(VProtocolDef::APPL_WEBWIDGET, kWidgetCmdSendSignal));
    message->commandptr()->setApplicationServerId(info->currentServerId());
    message->addArg(
        vprotocol::ProtocolArg(VProtocolDef::DT_TEXT, kWidgetFieldId, info->id().toUtf8()));
    message->addArg(vprotocol::ProtocolArg(
        VProtocolDef::DT_TEXT, kWidgetFieldSessionId, info->currentSession().toUtf8()));
    message->addArg(vprotocol::ProtocolArg(VProtocolDef::DT_UINT32, kWidgetFieldSignalCode, code));
    message->addArg(
        vprotocol::ProtocolArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_ADDITIONALFIELDCOUNT, 0));
    VCommMain::Instance().sendMessage(message);
}

void VWidgetContainer::slotCurrentUserStatusChanged(VProtocolMessage::UserStatus status)
{
    if (status == 0)
        clearWidgetInfos();
}

void VWidgetContainer::clearWidgetInfos()
{
    m_widgets.clear();
}

} // namespace vorlyn
