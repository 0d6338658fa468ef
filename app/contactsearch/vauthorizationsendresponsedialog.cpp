#include "vauthorizationsendresponsedialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"
#include "vcontactsignalmapper.h"

#include <QCloseEvent>

namespace vorlyn {

VAuthorizationSendResponseDialog::VAuthorizationSendResponseDialog(
    const VCommunicationChannel &channel, const QString &statement, QWidget *parent)
    : QDialog(parent)
    , m_channel(channel)
{
    setupUi(this);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // Escape and reject() end the dialog without a close event: they report it as well.
    connect(this, &QDialog::finished, this, &VAuthorizationSendResponseDialog::reportClosed);
    authdialogs::centreOnScreen(this);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);

    const VContact contact = m_channel.contact();
    m_mapper = new VContactSignalMapper(this);
    m_mapper->setContact(contact);
    connect(m_mapper, &VContactSignalMapper::nicknameChanged, this,
        &VAuthorizationSendResponseDialog::refreshState);
    m_avatarWidget1->setContact(contact);
    m_avatarWidget2->setContact(contact);
    m_messageEdit->setText(authdialogs::quotedStatement(statement));

    m_rejectText = QString();
    m_profileButton->hide();
    m_messageEdit2->setFont(VFont::font(VFont::VFontType(VFont::Bodytext)));
    connect(m_acceptButton, &QPushButton::clicked, this,
        &VAuthorizationSendResponseDialog::slotOnAcceptButtonClicked);
    connect(m_rejectButton, &QPushButton::clicked, this,
        &VAuthorizationSendResponseDialog::slotOnRejectButtonClicked);
    connect(m_sendRejectButton, &QPushButton::clicked, this,
        &VAuthorizationSendResponseDialog::slotOnSendRejectButtonClicked);
    connect(m_profileButton, &QPushButton::clicked, this,
        &VAuthorizationSendResponseDialog::slotOnProfileButtonClicked);
    connect(m_blockButton, &QPushButton::clicked, this,
        &VAuthorizationSendResponseDialog::slotOnBlockButtonClicked);
    m_messangerTypeIcon->setPixmap(
        m_channel.typeIcon().pixmap(QSize(12, 12), QIcon::Normal, QIcon::Off));

    retranslateUi(this);
    refreshState();
    m_ready = true;
}

VAuthorizationSendResponseDialog::~VAuthorizationSendResponseDialog() = default;

void VAuthorizationSendResponseDialog::refreshState()
{
    const VContact contact = m_channel.contact();
    QString legend;
    if (contact.isValid()) {
        // The nickname is the sender's own text: escaped for the rich-text label.
        legend = QCoreApplication::translate("vorlyn::VAuthorizationSendResponseDialog",
            "<h4>%1</h4><br>want to add you to its contact list.",
            "text in dialog if someone wanna authorized by you")
                     .arg(contact.nickname().toHtmlEscaped());
    }
    authdialogs::setTextIfChanged(m_legendLabel, legend);
    m_acceptButton->setFocus();
}

void VAuthorizationSendResponseDialog::refreshLayout() { }

void VAuthorizationSendResponseDialog::refreshDialog()
{
    retranslateUi(this);
    refreshState();
}

void VAuthorizationSendResponseDialog::slotOnAcceptButtonClicked()
{
    const VContact contact = m_channel.contact();
    contact.showInContactList(true);
    contact.removeValue(Vo::InternalDeleteAfterLogoutRole);
    VComponentCommunication::emitAllowAuthorization(m_channel);
    VComponentCommunication::emitQuestForNewAllowedUserData(contact);
    VComponentCommunication::emitRemoveAuthorizationRequest(m_channel);
    close();
}

void VAuthorizationSendResponseDialog::slotOnRejectButtonClicked()
{
    if (m_channel.type() == Vo::VorlynRovedavov) {
        slotOnSendRejectButtonClicked();
        return;
    }
    m_rejectText = QString();
    m_stackedWidget->setCurrentIndex(1);
}

void VAuthorizationSendResponseDialog::slotOnSendRejectButtonClicked()
{
    m_rejectText = m_messageEdit2->toPlainText();
    VContact contact = m_channel.contact();
    // The other side asked, so the removal only mirrors the refusal: no deletion goes out.
    contact.removeContact(authdialogs::deleteNoticeMarker());
    VComponentCommunication::emitRejectAuthorization(m_channel, m_rejectText);
    VComponentCommunication::emitRemoveAuthorizationRequest(m_channel);
    close();
}

void VAuthorizationSendResponseDialog::slotOnBlockButtonClicked()
{
    VContact contact = m_channel.contact();
    contact.showInContactList(false);
    if (m_channel.type() == Vo::VorlynRovedavov) {
        contact.setBlock(true);
    } else {
        contact.addTag(QStringLiteral("block"), Vo::InvisibleTag | Vo::SystemTag);
        contact.removeContact(authdialogs::deleteNoticeMarker());
    }
    VComponentCommunication::emitRejectAuthorization(m_channel, QString());
    VComponentCommunication::emitRemoveAuthorizationRequest(m_channel);
    close();
}

void VAuthorizationSendResponseDialog::slotOnProfileButtonClicked() { }

void VAuthorizationSendResponseDialog::reportClosed()
{
    if (m_closedReported)
        return;
    m_closedReported = true;
    emit authdialogClosed(m_channel);
}

bool VAuthorizationSendResponseDialog::event(QEvent *event)
{
    if (authdialogs::isLookChange(event->type()) && m_ready) {
        retranslateUi(this);
        refreshState();
    }
    return QDialog::event(event);
}

void VAuthorizationSendResponseDialog::closeEvent(QCloseEvent *event)
{
    reportClosed();
    QDialog::closeEvent(event);
}

void VAuthorizationSendResponseDialog::showEvent(QShowEvent *event)
{
    VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsSystemMessage);
    QDialog::showEvent(event);
    authdialogs::centreOnScreen(this);
}

} // namespace vorlyn
