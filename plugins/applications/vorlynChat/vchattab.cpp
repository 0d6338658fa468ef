#include "vchattab.h"

#include "vbaseusermodel.h"
#include "vchat.h"
#include "vcolorpicker.h"
#include "vcontactlistmodel.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vextendedprofileinformation.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmultichatdelegate.h"
#include "vmultichatlistview.h"
#include "vo.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vtextbrowser.h"
#include "vtoolbar.h"
#include "vtooltip.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace vorlyn {

VChatTab::VChatTab(VChat *chat)
    : QWidget(chat)
    , m_chat(chat)
    , m_nextReceivedStamp(QDateTime::currentDateTime())
    , m_nextOwnStamp(m_nextReceivedStamp)
    , m_typingId(QUuid::createUuid())
{
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);

    m_memberModel = new VContactListModel(this);
    m_memberSelection = new QItemSelectionModel(m_memberModel, this);

    auto *chatBack = new VSexyBack(column);
    chatBack->setType(VStyle::VPE_ChatBack);
    auto *chatBackLayout = new QHBoxLayout(chatBack);
    chatBackLayout->setContentsMargins(0, 0, 0, 0);
    chatBackLayout->setSpacing(0);

    m_outputView = new VTextBrowser(chatBack);
    m_outputView->setObjectName(QStringLiteral("inputHistory"));
    m_outputView->viewport()->setAutoFillBackground(false);
    m_outputView->setMinimumSize(0, 72);
    m_outputView->setOpenExternalLinks(true);
    m_outputView->setFocusPolicy(Qt::ClickFocus);
    m_outputView->setUndoRedoEnabled(false);
    m_outputView->setFrameShape(QFrame::NoFrame);
    m_outputView->setLineWrapMode(QTextEdit::WidgetWidth);
    m_outputView->setSaveableImages(true);
    connect(
        m_outputView, &VTextBrowser::sendChangeLastMessage, this, &VChatTab::slotChangeLastMessage);
    chatBackLayout->addWidget(m_outputView);

    m_memberPanel = new VSexyBack(this);
    m_memberPanel->setType(VStyle::VPE_ListViewBack);
    auto *panelLayout = new QVBoxLayout(m_memberPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_memberPanel->setFixedWidth(200);
    m_memberPanel->hide();

    m_memberList = new VMultiChatListView(m_memberPanel);
    m_memberList->viewport()->setAutoFillBackground(false);
    m_memberList->setMinimumSize(200, 72);
    m_memberList->setMaximumWidth(200);
    m_memberList->setFocusPolicy(Qt::NoFocus);
    m_memberList->setModel(m_memberModel);
    m_memberList->setSelectionModel(m_memberSelection);
    auto *delegate = new VMultiChatDelegate(m_memberList, m_typingId);
    connect(delegate, &VMultiChatDelegate::sendUpdate, m_memberList->viewport(),
        qOverload<>(&QWidget::update));
    m_memberList->setItemDelegate(delegate);
    m_memberList->setFrameShape(QFrame::NoFrame);
    panelLayout->addWidget(m_memberList);

    m_verticalLine = new QFrame(this);
    m_verticalLine->setFixedWidth(1);
    m_verticalLine->setFrameShape(QFrame::VLine);
    m_verticalLine->setMidLineWidth(1);
    m_verticalLine->hide();

    m_inputWidget = new VInputTextWidget(column);
    m_inputWidget->setFixedHeight(100);
    m_inputWidget->textEdit()->setUseDefaultFont(true);
    connect(m_inputWidget, &VInputTextWidget::sendMessage, this, &VChatTab::slotMessage);
    connect(m_inputWidget, &VInputTextWidget::sendTyping, this, &VChatTab::typing);
    connect(m_inputWidget->textEdit(), &VInputTextEdit::sendChangeLastMessage, this,
        &VChatTab::slotChangeLastMessage);

    auto *spacer = new QWidget(m_inputWidget->toolBar());
    spacer->setFixedWidth(18);
    m_spacerAction = m_inputWidget->toolBar()->addWidget(spacer, VToolBar::RightPart);

    const QString movePicture = QStringLiteral(":/open_chat_tab-16x16.png");
    m_moveAction = new QAction(QIcon(movePicture), QString(), this);
    m_moveAction->setToolTip(
        VToolTip::compose(tr("Move this chat to the first chat"), movePicture));
    connect(m_moveAction, &QAction::triggered, this, &VChatTab::sendMoveTabToFirstChat);

    columnLayout->addWidget(chatBack, 1);
    columnLayout->addWidget(m_inputWidget);
    layout->addWidget(column);
    layout->addWidget(m_verticalLine);
    layout->addWidget(m_memberPanel);

    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(bus, &VComponentCommunication::conferenceIntitialized, this,
        &VChatTab::conferenceIsIntitialized);
    connect(bus, &VComponentCommunication::intitializeConferenceFailed, this,
        &VChatTab::intitializeConferenceIsFailed);
    connect(bus, &VComponentCommunication::conferenceInvitation, this,
        &VChatTab::conferenceIsInvitation);
    connect(bus, &VComponentCommunication::conferenceDone, this, &VChatTab::conferenceIsDone);
    connect(bus, &VComponentCommunication::joinConference, this, &VChatTab::joinInConference);

    readSettings();
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        m_outputView->setPlain(settings.value(QStringLiteral("plain"), false).toBool());
    }

    m_inputWidget->setInsertPlainText(m_insertPlain);
    m_inputWidget->setSendMessageWithEnter(true);
    m_inputWidget->setCanDropSmileyInToolBar(true);
    m_inputWidget->textEdit()->setDefaultChatFont();

    buildMessageTemplates();

    m_shakeTimer.setSingleShot(true);
    connect(VBaseUserModel::instance(),
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this, [this](const VContactList &contacts, const QSet<int> &roles) {
            slotBlinking(contacts, roles);
        });
}

VChatTab::~VChatTab() = default;

VInputTextWidget *VChatTab::inputWidget() const
{
    return m_inputWidget;
}

void VChatTab::readSettings()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    m_playSounds = settings.value(QStringLiteral("soundother"), true).toBool();
    m_smileySounds = settings.value(QStringLiteral("soundsmiley"), true).toBool();
    m_insertPlain = settings.value(QStringLiteral("insertplain"), false).toBool();
}

void VChatTab::settingsChanged()
{
    readSettings();
    if (m_inputWidget && m_chatKind != 1 && m_chatKind != 5)
        m_inputWidget->setInsertPlainText(m_insertPlain);
}

void VChatTab::setContact(const VContact &contact)
{
    if (!contact.isValid())
        return;
    if (m_contact.isValid()) {
        if (VContactSignalMapper *old = m_mappers.take(m_contact))
            old->deleteLater();
    }
    m_contact = contact;
    followContact(contact);
}

void VChatTab::followContact(const VContact &contact)
{
    auto *mapper = new VContactSignalMapper(this);
    m_mappers.insert(contact, mapper);
    connect(mapper, &VContactSignalMapper::statusChanged, this, &VChatTab::slotStatusChanged);
    connect(mapper, &VContactSignalMapper::nicknameChanged, this, &VChatTab::slotStatusChanged);
    mapper->setContact(contact);
}

void VChatTab::setChatType(int kind)
{
    VInputTextEdit *edit = m_inputWidget ? m_inputWidget->textEdit() : nullptr;
    if (kind == 0 && edit)
        edit->saveAndReadFontInfos(m_contact);
    if (kind == m_chatKind)
        return;
    m_chatKind = kind;
    if (m_chat)
        m_chat->updateChatTab(this);
    if (!m_inputWidget)
        return;
    const bool current = m_chat && m_chat->isCurrentChatTab(this);
    switch (kind) {
    case 0:
        m_inputWidget->actionFont()->setEnabled(true);
        m_inputWidget->colorPicker()->setEnabled(true);
        m_inputWidget->actionColor()->setEnabled(true);
        m_inputWidget->smileyPicker()->enableFavorites(true);
        m_inputWidget->setInsertPlainText(m_insertPlain);
        edit->setSpecialSmileys(true);
        m_inputWidget->setCanDropSmileyInToolBar(true);
        if (current)
            m_chat->setToolbarMode(0);
        m_mayChangeLastMessage = true;
        break;
    case 1:
        m_inputWidget->actionFont()->setEnabled(false);
        m_inputWidget->colorPicker()->setEnabled(false);
        m_inputWidget->actionColor()->setEnabled(false);
        m_inputWidget->smileyPicker()->enableFavorites(false);
        edit->setSpecialSmileys(false);
        if (current)
            m_chat->setToolbarMode(1);
        finishKindSwitch(true);
        break;
    case 2:
    case 3:
        setAcceptDrops(false);
        m_inputWidget->smileyPicker()->enableFavorites(false);
        if (current)
            m_chat->setToolbarMode(2);
        finishKindSwitch(m_insertPlain);
        break;
    case 4:
        if (current)
            m_chat->setToolbarMode(4);
        m_memberPanel->show();
        m_verticalLine->show();
        m_inputWidget->setInsertPlainText(m_insertPlain);
        edit->setSpecialSmileys(true);
        m_inputWidget->setCanDropSmileyInToolBar(true);
        edit->saveAndReadFontInfos(VContact(-1));
        if (m_chat)
            m_chat->updateChatTabData(this);
        m_mayChangeLastMessage = false;
        m_outputView->setCorrectionEnabled(false);
        edit->setCanChangeLastMessage(false);
        if (m_chat)
            m_chat->updateSendActions();
        if (!m_voiceButtonAction)
            buildVoiceToolBar();
        break;
    case 5:
        setAcceptDrops(false);
        m_inputWidget->actionFont()->setEnabled(false);
        m_inputWidget->actionColor()->setEnabled(false);
        m_inputWidget->colorPicker()->setEnabled(false);
        m_inputWidget->actionSmiley()->setEnabled(false);
        m_inputWidget->smileyPicker()->setEnabled(false);
        edit->saveAndReadFontInfos(VContact(-1));
        m_inputWidget->setInsertPlainText(true);
        edit->setSpecialSmileys(false);
        if (current) {
            m_chat->setToolbarMode(3);
            m_chat->setWindowTitle(title());
        }
        m_inputWidget->setCanDropSmileyInToolBar(false);
        m_mayChangeLastMessage = false;
        m_outputView->setCorrectionEnabled(false);
        edit->setCanChangeLastMessage(false);
        break;
    default:
        break;
    }
}

void VChatTab::finishKindSwitch(bool insertPlain)
{
    m_inputWidget->setInsertPlainText(insertPlain);
    m_inputWidget->setCanDropSmileyInToolBar(true);
    m_inputWidget->textEdit()->saveAndReadFontInfos(VContact(-1));
    m_mayChangeLastMessage = false;
    m_outputView->setCorrectionEnabled(false);
    m_inputWidget->textEdit()->setCanChangeLastMessage(false);
}

void VChatTab::setChatTypeByChannel(int channelType)
{
    if (channelType == Vo::VorlynRovedavov)
        setChatType(0);
    else if (channelType == Vo::VorlynWebRovedavov)
        setChatType(5);
    else if (channelType >= Vo::MinImCommRovedavov && channelType <= Vo::MaxImCommRovedavov)
        setChatType(1);
}

VCommunicationChannel VChatTab::defaultRovedavovChannel() const
{
    return m_contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
}

int VChatTab::rovedavovChannelType(int kind) const
{
    if (kind == 0)
        return Vo::VorlynRovedavov;
    if (kind == 1)
        return defaultRovedavovChannel().type();
    return -1;
}

QVariant VChatTab::tabData() const
{
    if (m_chatKind == 4)
        return QVariant(QStringLiteral("1,") + QString::number(m_multiChatId));
    return QVariant(QStringLiteral("2,") + QString::number(m_contact.toLocalId()));
}

VContactList VChatTab::memberList() const
{
    return m_memberModel->contactList();
}

bool VChatTab::isMember(const VContact &contact) const
{
    return m_chatKind == 4 && memberList().contains(contact);
}

void VChatTab::addMember(const VContact &contact)
{
    if (m_voiceRequested && !m_conferenceId.isEmpty())
        VComponentCommunication::emitInviteToConference(m_conferenceId, VContactList { contact });
    const VContactList before = memberList();
    m_memberModel->addContact(contact);
    // The member waits for its announcement before its mapper first reports: a member whose
    // nickname is known is announced at once.
    if (!m_pendingJoins.contains(contact))
        m_pendingJoins.append(contact);
    setChatType(4);
    if (VContactSignalMapper *old = m_mappers.take(contact))
        old->deleteLater();
    followContact(contact);
    VComponentCommunication::emitMultiChatChanged(before, memberList());
}

void VChatTab::removeMember(const VContact &contact)
{
    const VContactList before = memberList();
    m_memberModel->removeContact(contact);
    if (VContactSignalMapper *mapper = m_mappers.take(contact))
        mapper->deleteLater();
    m_pendingJoins.removeAll(contact);
    appendNotice(tr("%1 has left the Multi Chat.").arg(contact.nickname().toHtmlEscaped()));
    VComponentCommunication::emitMultiChatChanged(before, memberList());
}

void VChatTab::setTyping(const VContact &contact)
{
    const QString id = m_typingId.toString();
    if (contact.value(Vo::InternalIsTypingRole).toString() != id)
        contact.setValue(id, Vo::InternalIsTypingRole);
    QTimer *timer = m_typingTimers.value(contact);
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(3000);
        connect(timer, &QTimer::timeout, this, &VChatTab::stopTyping);
        m_typingTimers.insert(contact, timer);
    }
    timer->stop();
    timer->start();
}

void VChatTab::stopTyping()
{
    auto *timer = qobject_cast<QTimer *>(sender());
    if (!timer)
        return;
    const VContact contact = m_typingTimers.key(timer, VContact(-1));
    if (contact.isValid())
        contact.removeValue(Vo::InternalIsTypingRole);
}

void VChatTab::slotStatusChanged()
{
    auto *mapper = qobject_cast<VContactSignalMapper *>(sender());
    if (!mapper)
        return;
    if (m_chatKind == 4) {
        const VContact member = mapper->contact();
        const QString nickname = member.nickname();
        if (m_pendingJoins.contains(member) && !nickname.isEmpty()
            && nickname != tr("No nickname", "translate like in core")) {
            m_pendingJoins.removeAll(member);
            appendNotice(tr("%1 has joined the Multi Chat.").arg(nickname.toHtmlEscaped()));
        }
    }
    if (!m_chat)
        return;
    m_chat->updateChatTab(this);
    if (m_chat->isCurrentChatTab(this))
        m_chat->setWindowTitle(title());
}

QString VChatTab::title() const
{
    QString prefix;
    const int count = m_chat ? m_chat->chatTabCount() : 0;
    if (count > 1) {
        prefix = QString::number(count) + QLatin1Char(' ')
            + tr("Chats", "only numbers greater 1", count) + QLatin1Char(' ');
    }
    switch (m_chatKind) {
    case 2:
    case 3:
        return prefix + QStringLiteral("%1").arg(m_contact.nickname());
    case 4: {
        QStringList names;
        for (const VContact &member : memberList())
            names.append(member.nickname());
        const QString joined = names.join(QStringLiteral(", "));
        if (m_multiChatText.isEmpty())
            return prefix + QStringLiteral("%1").arg(joined);
        return prefix + QStringLiteral("%1 - %2").arg(joined, m_multiChatText);
    }
    case 5:
        return prefix + tr("%1 - widget \"%2\"").arg(m_contact.nickname(), m_contact.privateCity());
    default:
        return prefix
            + QStringLiteral("%1 - %2 ")
                  .arg(m_contact.nickname(),
                      VContact::statusToString(defaultRovedavovChannel().status()));
    }
}

void VChatTab::setProfileChatInfo(const QString &id, int profileType, qint64 profileId)
{
    m_profileChatId = id;
    m_profileType = profileType;
    m_profileId = profileId;
}

void VChatTab::setPrivateSession(bool on)
{
    m_privateSession = on;
    emit logHistory(on);
}

void VChatTab::setTextStylesDisabled(bool disabled)
{
    m_outputView->setPlain(disabled);
}

bool VChatTab::isTextStylesDisabled() const
{
    return m_outputView->isPlain();
}

void VChatTab::clearOutput()
{
    m_outputView->clearMessages();
    m_lastLiveAuthor.clear();
    m_lastHistoryAuthor.clear();
}

void VChatTab::slotBlinking(const VContactList &contacts, const QSet<int> &roles)
{
    if (m_chat && roles.contains(Vo::InternalBlinkRole) && contacts.contains(m_contact))
        m_chat->updateChatTab(this);
}

bool VChatTab::canShake()
{
    if (!m_shakeAllowed)
        return false;
    if (!m_shakeTimer.isActive()) {
        m_shakeTimer.start(m_shakeWindow);
        return true;
    }
    m_shakeAllowed = false;
    m_shakeTimer.stop();
    QTimer::singleShot(m_shakePause, this, &VChatTab::slotShakeTrue);
    return true;
}

void VChatTab::setShakeIntervals(int windowMs, int pauseMs)
{
    m_shakeWindow = windowMs;
    m_shakePause = pauseMs;
}

void VChatTab::slotShakeTrue()
{
    m_shakeAllowed = true;
}

void VChatTab::showMoveToFirstChatAction(bool show)
{
    if (!m_inputWidget || !m_moveAction)
        return;
    if (show) {
        if (!showsMoveToFirstChatAction())
            m_inputWidget->toolBar()->insertAction(m_spacerAction, m_moveAction);
        return;
    }
    // The tool bar keeps its actions in parts of its own: take the action out of each.
    const QList<QObject *> holders = m_moveAction->associatedObjects();
    for (QObject *holder : holders) {
        if (auto *widget = qobject_cast<QWidget *>(holder))
            widget->removeAction(m_moveAction);
    }
}

bool VChatTab::showsMoveToFirstChatAction() const
{
    if (!m_inputWidget || !m_moveAction)
        return false;
    const QList<QObject *> holders = m_moveAction->associatedObjects();
    for (QObject *holder : holders) {
        auto *widget = qobject_cast<QWidget *>(holder);
        if (widget
            && (widget == m_inputWidget->toolBar()
                || m_inputWidget->toolBar()->isAncestorOf(widget)))
            return true;
    }
    return false;
}

QString VChatTab::ownName() const
{
    if (m_chatKind == 3)
        return VExtendedProfileInformation::instance()->singleNickname();
    if (m_chatKind == 2)
        return VExtendedProfileInformation::instance()->twirlNickname();
    return VContact::currentUser().nickname();
}

void VChatTab::slotChangeLastMessage()
{
    m_editingLastMessage = true;
    if (!m_inputWidget)
        return;
    m_inputWidget->textEdit()->clearContent();
    m_inputWidget->textEdit()->insertText(m_lastSentMessage);
    m_inputWidget->setFocusToTextEdit();
}

} // namespace vorlyn
