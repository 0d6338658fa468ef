#include "vauthorizationsendrequestdialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"
#include "vcontactsignalmapper.h"

namespace vorlyn {

namespace {
constexpr QSize DialogSize(472, 270);
} // namespace

VAuthorizationSendRequestDialog::VAuthorizationSendRequestDialog(
    const VContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    construct();
}

VAuthorizationSendRequestDialog::VAuthorizationSendRequestDialog(
    const VCommunicationChannel &channel, QWidget *parent)
    : QDialog(parent)
    , m_contact(channel.contact())
{
    construct();
}

VAuthorizationSendRequestDialog::~VAuthorizationSendRequestDialog() = default;

void VAuthorizationSendRequestDialog::construct()
{
    setupUi(this);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    authdialogs::centreOnScreen(this);
    m_messageEdit->setFont(VFont::font(VFont::VFontType(VFont::Bodytext)));

    connect(m_sendButton, &QPushButton::clicked, this,
        &VAuthorizationSendRequestDialog::slotOnSendButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);

    m_mapper = new VContactSignalMapper(this);
    m_mapper->setContact(m_contact);
    connect(m_mapper, &VContactSignalMapper::communicationChannelChanged, this,
        &VAuthorizationSendRequestDialog::readCorrectCommunicationChannelFromCurrentContact);

    m_avatarWidget1->setContact(m_contact);
    m_avatarWidget2->setContact(m_contact);

    refreshDialog();
    readCorrectCommunicationChannelFromCurrentContact();
}

void VAuthorizationSendRequestDialog::readCorrectCommunicationChannelFromCurrentContact()
{
    const VCommunicationChannel own = m_contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    if (own.isValid()) {
        m_channel = own;
    } else {
        const QList<VCommunicationChannel> channels = m_contact.communicationChannelList();
        if (!channels.isEmpty())
            m_channel = channels.first();
    }
    m_sendButton->setEnabled(m_channel.isValid());
}

void VAuthorizationSendRequestDialog::slotOnSendButtonClicked()
{
    if (m_sent)
        return;
    const QList<VCommunicationChannel> ownChannels
        = VContact::currentUser().communicationChannelList(m_channel.type());
    const QString ownAccount = ownChannels.isEmpty() ? QString() : ownChannels.first().id();

    if (m_channel.isValid() && m_channel.accountId() != ownAccount) {
        // The request goes out from the user's own account on that network. The new channel is
        // stored first; the old one goes only once the new one is there, so a failed write
        // never leaves the contact without its channel.
        const Vo::CommunicationChannelType type = m_channel.type();
        const QString id = m_channel.id();
        const QString oldAccount = m_channel.accountId();
        if (m_contact.addCommunicationChannel(type, id, ownAccount)) {
            m_contact.removeCommunicationChannel(type, id, oldAccount);
            const VCommunicationChannel moved = m_contact.communicationChannel(type, id);
            const VCommunicationChannel preferred = m_contact.defaultCommunicationChannel(type);
            m_channel = preferred.isValid() && preferred.id() == id ? preferred : moved;
        }
    }

    m_contact.showInContactList(true);
    m_contact.removeValue(Vo::InternalDeleteAfterLogoutRole);
    VComponentCommunication::emitRequestAuthorization(m_channel, m_messageEdit->toPlainText());

    m_sent = true;
    m_stackedWidget->setCurrentIndex(1);
}

void VAuthorizationSendRequestDialog::refreshState()
{
    const int page = m_sent ? 1 : 0;
    if (m_stackedWidget->currentIndex() != page)
        m_stackedWidget->setCurrentIndex(page);
}

void VAuthorizationSendRequestDialog::refreshLayout()
{
    setFixedSize(DialogSize);
}

void VAuthorizationSendRequestDialog::refreshDialog()
{
    retranslateUi(this);
    setFixedSize(DialogSize);
    refreshState();
}

void VAuthorizationSendRequestDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setFixedSize(DialogSize);
    authdialogs::centreOnScreen(this);
}

} // namespace vorlyn
