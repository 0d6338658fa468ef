#include "vauthorizationreceiveresponsedialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"
#include "vcontactsignalmapper.h"
#include "vcontacttagmodel.h"
#include "vtagseditdialog.h"

#include <QCloseEvent>
#include <QPointer>

namespace vorlyn {

VAuthorizationReceiveResponseDialog::VAuthorizationReceiveResponseDialog(
    const VCommunicationChannel &channel, int answerKind, const QString &statement,
    QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
    , m_answerKind(answerKind)
{
    setupUi(this);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // Escape and reject() end the dialog without a close event: they report it as well.
    connect(this, &QDialog::finished, this, &VAuthorizationReceiveResponseDialog::reportClosed);
    authdialogs::centreOnScreen(this);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);

    const VContact contact = m_channel.contact();
    m_mapper = new VContactSignalMapper(this);
    m_mapper->setContact(contact);
    connect(m_mapper, &VContactSignalMapper::nicknameChanged, this,
        &VAuthorizationReceiveResponseDialog::refreshState);
    m_avatarWidget1->setContact(contact);
    m_avatarWidget2->setContact(contact);
    m_messageEdit2->setText(authdialogs::quotedStatement(statement));

    m_tagView->setFont(VFont::font(VFont::VFontType(VFont::Bodytext)));
    m_tagModel = new VContactTagModel(m_tagView);
    m_tagModel->initWithContact(contact, false);
    m_tagView->setModel(m_tagModel);
    connect(m_accomplishButton, &QPushButton::clicked, this,
        &VAuthorizationReceiveResponseDialog::slotOnAccomplishButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this,
        &VAuthorizationReceiveResponseDialog::slotOnCloseButtonClicked);
    connect(m_editTagsButton, &QPushButton::clicked, this,
        &VAuthorizationReceiveResponseDialog::slotOnTagsEditButtonClicked);
    if (m_answerKind == PositivePage || m_answerKind == NegativePage)
        m_stackedWidget->setCurrentIndex(m_answerKind);

    retranslateUi(this);
    refreshState();
}

VAuthorizationReceiveResponseDialog::~VAuthorizationReceiveResponseDialog() = default;

void VAuthorizationReceiveResponseDialog::refreshState()
{
    const QString nickname = m_channel.contact().nickname();
    authdialogs::setTextIfChanged(m_legendLabelNick, nickname);
    authdialogs::setTextIfChanged(m_legendLabelNick2, nickname);
    authdialogs::setTextIfChanged(m_legendLabel,
        QCoreApplication::translate("vorlyn::VAuthorizationReceiveResponseDialog",
            "will be added to your contact list.", "text in dialog if someone has authorized you"));
    authdialogs::setTextIfChanged(m_legendLabel2,
        QCoreApplication::translate("vorlyn::VAuthorizationReceiveResponseDialog",
            "has rejected your authorization request.",
            "text in dialog if someone rejects to authorize you"));
}

void VAuthorizationReceiveResponseDialog::refreshLayout() { }

void VAuthorizationReceiveResponseDialog::refreshDialog()
{
    retranslateUi(this);
    refreshState();
}

void VAuthorizationReceiveResponseDialog::slotOnAccomplishButtonClicked()
{
    if (m_answerKind == PositivePage) {
        const VContact contact = m_channel.contact();
        contact.showInContactList(true);
        contact.removeValue(Vo::InternalDeleteAfterLogoutRole);
        VComponentCommunication::emitQuestForNewAllowedUserData(contact);
        VComponentCommunication::emitRemoveAuthorizationRequest(m_channel);
    }
    close();
}

void VAuthorizationReceiveResponseDialog::slotOnCloseButtonClicked()
{
    if (m_answerKind == NegativePage) {
        VContact contact = m_channel.contact();
        if (!contact.defaultCommunicationChannel(Vo::VorlynRovedavov).isValid())
            contact.setBlock(true);
        // The other side refused: the removal only follows it, nothing goes to the server.
        contact.removeContact(authdialogs::deleteNoticeMarker());
        VComponentCommunication::emitRemoveAuthorizationRequest(m_channel);
    }
    close();
}

void VAuthorizationReceiveResponseDialog::slotOnTagsEditButtonClicked()
{
    const VContact contact = m_channel.contact();
    const QPointer<VAuthorizationReceiveResponseDialog> self = this;
    auto *dialog = new VTagsEditDialog(contact, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
    // Sign-out may have closed this dialog while the tags dialog ran.
    if (self && m_tagModel)
        m_tagModel->initWithContact(contact, false);
}

void VAuthorizationReceiveResponseDialog::reportClosed()
{
    if (m_closedReported)
        return;
    m_closedReported = true;
    emit authdialogClosed(m_channel);
}

void VAuthorizationReceiveResponseDialog::closeEvent(QCloseEvent *event)
{
    reportClosed();
    QDialog::closeEvent(event);
}

void VAuthorizationReceiveResponseDialog::showEvent(QShowEvent *event)
{
    VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsSystemMessage);
    QDialog::showEvent(event);
    authdialogs::centreOnScreen(this);
}

} // namespace vorlyn
