// The voice chat of a multichat: the voice tool bar of the tab, its states and what the tab asks
// of the call plug-in through the component bus.
#include "vchattab.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"
#include "vsettings.h"
#include "vtoolbar.h"
#include "vtooltip.h"
#include "vvoipcommunicationinterface.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace vorlyn {

namespace {

const char *const chatTab_voiceStart = QT_TRANSLATE_NOOP("vorlyn::VChatTab", "Start voice chat");
const char *const chatTab_voiceEnter = QT_TRANSLATE_NOOP("vorlyn::VChatTab", "Enter voice chat");
const char *const chatTab_voiceExit = QT_TRANSLATE_NOOP("vorlyn::VChatTab", "Exit voice chat");

bool chatTab_callActive()
{
    VVoipCommunicationInterface *calls = VVoipCommunicationInterface::instance();
    return calls && calls->isCallActive();
}

void chatTab_hangUp()
{
    if (VVoipCommunicationInterface *calls = VVoipCommunicationInterface::instance())
        calls->hangUpCall();
}

} // namespace

void VChatTab::buildVoiceToolBar()
{
    if (!m_inputWidget)
        return;
    VToolBar *toolBar = m_inputWidget->toolBar();
    auto *divider = new QLabel(toolBar);
    divider->setPixmap(QPixmap(QStringLiteral(":/trenner-1x24.png")));
    toolBar->addWidget(divider, VToolBar::LeftPart);
    auto *gap = new QLabel(toolBar);
    gap->setFixedWidth(20);
    toolBar->addWidget(gap, VToolBar::LeftPart);
    m_voicePicture = new QLabel(toolBar);
    m_voicePictureAction = toolBar->addWidget(m_voicePicture, VToolBar::LeftPart);
    showVoicePicture(false);
    toolBar->addSeparator(VToolBar::LeftPart);
    m_voiceButton = new QPushButton(tr(chatTab_voiceStart), toolBar);
    m_voiceButton->setFixedHeight(20);
    connect(m_voiceButton, &QPushButton::clicked, this, &VChatTab::voipChatClicked);
    m_voiceButtonAction = toolBar->addWidget(m_voiceButton, VToolBar::LeftPart);
}

void VChatTab::showVoicePicture(bool active)
{
    if (m_voicePicture) {
        m_voicePicture->setPixmap(
            QPixmap(active ? QStringLiteral(":/voicechat_active-28x25.png")
                           : QStringLiteral(":/voicechat_inactive-28x25.png")));
    }
}

void VChatTab::voipChatClicked()
{
    if (!m_voiceButton)
        return;
    const QString text = m_voiceButton->text();
    if (text == tr(chatTab_voiceExit))
        VComponentCommunication::emitLeaveConference(m_conferenceId);
    else if (text == tr(chatTab_voiceEnter))
        conferenceGoIn();
    else if (text == tr(chatTab_voiceStart))
        startVoipChat();
}

void VChatTab::startVoipChat()
{
    m_startVoiceWhenCreated = false;
    if (!m_conferenceId.isEmpty()) {
        conferenceGoIn();
        return;
    }
    m_voiceRequested = true;
    QList<VContact> members = memberList();
    members.append(VContact::currentUser());
    const QList<VComponentCommunication::AdditionalParam> parameters {
        { 5, QVariant::fromValue(uint(m_multiChatId)) },
        { 2, QVariant::fromValue(quint16(m_applicationServerId)) },
    };
    VComponentCommunication::emitNewConference(members, 1, parameters);
}

void VChatTab::stopVoipChat()
{
    VComponentCommunication::emitLeaveConference(m_conferenceId);
}

void VChatTab::conferenceGoIn()
{
    if (chatTab_callActive())
        chatTab_hangUp();
    VComponentCommunication::emitJoinConference(m_conferenceId);
}

void VChatTab::conferenceIsIntitialized(const QString &id)
{
    if (!m_voiceRequested)
        return;
    m_conferenceId = id;
    if (chatTab_callActive())
        chatTab_hangUp();
    VComponentCommunication::emitJoinConference(id);
}

void VChatTab::intitializeConferenceIsFailed()
{
    if (!m_voiceRequested)
        return;
    VMessageBox::warning(this, tr("Voice chat was not initialized"), tr("Please try it again"),
        QMessageBox::Ok, QMessageBox::Ok);
    m_voiceRequested = false;
}

void VChatTab::joinInConference(const QString &id)
{
    if (m_conferenceId.isEmpty() || id != m_conferenceId)
        return;
    showVoicePicture(true);
    if (m_voiceButton) {
        m_voiceButton->setText(tr(chatTab_voiceExit));
        m_voiceButton->setCheckable(true);
        m_voiceButton->setChecked(true);
    }
    if (m_soundAction) {
        m_soundAction->setVisible(true);
    } else if (m_inputWidget) {
        VToolBar *toolBar = m_inputWidget->toolBar();
        toolBar->addSeparator(VToolBar::LeftPart);
        m_soundAction = new QAction(QIcon(QStringLiteral(":/sound-16x16.png")), QString(), this);
        m_soundAction->setToolTip(
            VToolTip::compose(tr("Sound settings"), QStringLiteral(":/sound2-16x16.png")));
        m_soundAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
        connect(m_soundAction, &QAction::triggered, this, &VChatTab::showSoundPicker);
        toolBar->addAction(m_soundAction, VToolBar::LeftPart);
    }
    VMessageBox::information(
        this, tr("Voice conference"), tr("Voice conference is started"), QMessageBox::Ok);
}

void VChatTab::conferenceIsDone(const QString &id)
{
    if (m_conferenceId.isEmpty() || id != m_conferenceId)
        return;
    m_voiceRequested = false;
    if (m_voiceButton) {
        m_voiceButton->setText(tr(chatTab_voiceEnter));
        m_voiceButton->setChecked(false);
        m_voiceButton->setCheckable(false);
    }
    if (m_soundAction)
        m_soundAction->setVisible(false);
    VMessageBox::information(
        this, tr("Voice conference"), tr("Voice conference is closed"), QMessageBox::Ok);
}

void VChatTab::conferenceIsInvitation(const VContact &inviter, const QString &id, int type,
    const QList<VComponentCommunication::AdditionalParam> &parameters)
{
    // An invitation names its multichat by the two parameters a new conference carries; a
    // shorter list names none.
    if (type != 1 || m_chatKind != 4 || !memberList().contains(inviter) || parameters.size() < 2)
        return;
    if (parameters.at(0).second.toUInt() != m_multiChatId
        || parameters.at(1).second.toUInt() != m_applicationServerId)
        return;
    m_conferenceId = id;
    bool withoutRequest = false;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        withoutRequest = settings.value(QStringLiteral("voicewithoutrequest"), false).toBool();
    }
    const QString name = inviter.nickname().toHtmlEscaped();
    QString question;
    if (chatTab_callActive()) {
        question = tr("<b>%1</b> is inviting you to a voice chat. Do you want enter and stop your "
                      "other call?")
                       .arg(name);
    } else if (withoutRequest) {
        conferenceGoIn();
        return;
    } else {
        question = tr("<b>%1</b> is inviting you to a voice chat. Do you want enter?").arg(name);
    }
    const QMessageBox::StandardButton answer = VMessageBox::question(
        QStringLiteral(":/voice_chat.png"), this, tr("Invitation to a voice chat"), question,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        conferenceGoIn();
        return;
    }
    showVoicePicture(true);
    if (m_voiceButton)
        m_voiceButton->setText(tr(chatTab_voiceEnter));
    if (m_voiceButtonAction)
        m_voiceButtonAction->setVisible(true);
}

void VChatTab::showSoundPicker()
{
    VVoipCommunicationInterface *calls = VVoipCommunicationInterface::instance();
    if (!calls || !m_soundAction || !m_inputWidget)
        return;
    VToolBar *toolBar = m_inputWidget->toolBar();
    QWidget *widget = nullptr;
    const QList<QObject *> holders = m_soundAction->associatedObjects();
    for (QObject *holder : holders) {
        if (auto *part = qobject_cast<QToolBar *>(holder))
            widget = part->widgetForAction(m_soundAction);
        if (widget)
            break;
    }
    if (!widget)
        return;
    QPoint point = widget->pos() + QPoint(0, toolBar->height());
    if (QWidget *parent = widget->parentWidget())
        point = parent->mapToGlobal(point);
    calls->popupAudioDeviceControl(this, point);
}

void VChatTab::setStartVoiceChat(bool start)
{
    m_startVoiceWhenCreated = start;
    if (start && m_multiChatId != 0 && m_applicationServerId != 0) {
        m_startVoiceWhenCreated = false;
        startVoipChat();
    }
}

void VChatTab::disableVoiceChat()
{
    showVoicePicture(false);
    if (m_voiceButtonAction)
        m_voiceButtonAction->setEnabled(false);
}

} // namespace vorlyn
