#include "vbacktocallpanel.h"

#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vvoipcommunicationinterface.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTimer>
#include <QTimerEvent>

namespace vorlyn {

VBackToCallPanel::VBackToCallPanel(QWidget *parent)
    : VSexyBack(parent)
{
    setType(VStyle::VPE_BackToCallPanelBack);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(2);

    m_iconLabel = new VLabel(this);
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/voip-16x16.png")));
    m_iconLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_iconLabel);

    auto *link = new VLinkButton(tr("Back to conversation"), this);
    VFont::adapt(link, VFont::Link_hover);
    connect(link, &VLinkButton::clicked, this, &VBackToCallPanel::gotoCallWindow);
    layout->addWidget(link);
    layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));

    setMinimumHeight(sizeHint().height() + 4);
    watchCallInterface();
}

VBackToCallPanel::~VBackToCallPanel() = default;

void VBackToCallPanel::watchCallInterface()
{
    if (VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance(nullptr)) {
        connect(call, &VVoipCommunicationInterface::callDone, this, &VBackToCallPanel::hide,
            Qt::UniqueConnection);
    }
}

void VBackToCallPanel::updateVisibility(bool forceHide)
{
    bool visible = !forceHide;
    if (visible) {
        VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance(nullptr);
        if (!call || (!call->hasActiveCall() && !call->isBusyWithCall() && !call->isCallActive()))
            visible = false;
        else if (call->isVideoCallRunning())
            visible = false;
    }
    setVisible(visible);
    if (visible) {
        if (m_timer == -1)
            m_timer = startTimer(m_checkInterval);
    } else {
        stopChecking();
    }
}

void VBackToCallPanel::stopChecking()
{
    if (m_timer != -1)
        killTimer(m_timer);
    m_timer = -1;
}

void VBackToCallPanel::gotoCallWindow()
{
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
    hide();
    stopChecking();
}

void VBackToCallPanel::setCallPanel(QWidget *callPanel)
{
    m_callPanel = callPanel;
}

void VBackToCallPanel::updateBackToCallPanelVisibility()
{
    if (m_callPanel)
        updateVisibility(m_callPanel->isVisible());
}

void VBackToCallPanel::onCurrentWidgetChanged(int)
{
    updateBackToCallPanelVisibility();
}

void VBackToCallPanel::onCallStarted()
{
    watchCallInterface();
    QTimer::singleShot(m_callStartDelay, this, &VBackToCallPanel::updateBackToCallPanelVisibility);
    VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance(nullptr);
    if (call && call->currentCallType() == VVoipCommunicationInterface::ctVoip
        && m_backToCallTimer == -1)
        m_backToCallTimer = startTimer(m_checkInterval);
}

void VBackToCallPanel::onCallStopped()
{
    if (m_backToCallTimer != -1)
        killTimer(m_backToCallTimer);
    m_backToCallTimer = -1;
    updateBackToCallPanelVisibility();
}

void VBackToCallPanel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer) {
        if (!isVisible())
            return;
        VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance(nullptr);
        if (!call || !call->hasActiveCall() || call->isVideoCallRunning()) {
            hide();
            stopChecking();
        }
    } else if (event->timerId() == m_backToCallTimer) {
        if (m_callPanel && !m_callPanel->isVisible())
            updateVisibility(false);
    } else {
        VSexyBack::timerEvent(event);
    }
}

} // namespace vorlyn
