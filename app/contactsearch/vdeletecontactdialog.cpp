#include "vdeletecontactdialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"

namespace vorlyn {

VDeleteContactDialog::VDeleteContactDialog(const VContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    setupUi(this);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    authdialogs::centreOnScreen(this);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);

    m_messageEdit->setFont(VFont::font(VFont::VFontType(VFont::Bodytext)));
    connect(m_deleteButton, &QPushButton::clicked, this,
        &VDeleteContactDialog::slotOnDeleteButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this,
        &VDeleteContactDialog::slotOnCancelButtonClicked);
    if (m_contact.isValid())
        m_avatarWidget1->setContact(m_contact);

    retranslateUi(this);
    refreshState();
}

VDeleteContactDialog::~VDeleteContactDialog() = default;

void VDeleteContactDialog::refreshState()
{
    QString legend;
    if (m_contact.isValid()) {
        legend = QCoreApplication::translate("vorlyn::VDeleteContactDialog",
            "Are you sure, that you really want to delete \"%1\"?",
            "text in dialog if user wanna delete contact")
                     .arg(m_contact.nickname());
    }
    authdialogs::setTextIfChanged(m_legendLabel, legend);
    // Only users of the service's own network receive a statement.
    const bool statement = m_contact.defaultCommunicationChannel(Vo::VorlynRovedavov).isValid();
    m_MessageOfSenderLabel->setVisible(statement);
    m_messageEdit->setVisible(statement);
}

void VDeleteContactDialog::refreshLayout() { }

void VDeleteContactDialog::refreshDialog()
{
    retranslateUi(this);
    refreshState();
}

void VDeleteContactDialog::slotOnDeleteButtonClicked()
{
    const QString text = m_messageEdit->isHidden() ? QString() : m_messageEdit->toPlainText();
    if (m_contact.isValid()) {
        VContact contact = m_contact;
        contact.removeContact(text);
    }
    close();
}

void VDeleteContactDialog::slotOnCancelButtonClicked()
{
    close();
}

void VDeleteContactDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    authdialogs::centreOnScreen(this);
}

} // namespace vorlyn
