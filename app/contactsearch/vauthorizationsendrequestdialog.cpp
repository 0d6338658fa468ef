#include "vauthorizationsendrequestdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorlyn {

VAuthorizationSendRequestDialog::VAuthorizationSendRequestDialog(
    const VContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Request authorization"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        tr("Ask %1 for the authorization to see the status.").arg(contact.nickname()), this);
    // The nickname is the contact's own text.
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    m_message = new QLineEdit(this);
    layout->addWidget(m_message);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

VAuthorizationSendRequestDialog::~VAuthorizationSendRequestDialog() = default;

QString VAuthorizationSendRequestDialog::message() const
{
    return m_message->text();
}

} // namespace vorlyn
