#include "vdeletecontactdialog.h"

#include "vbaseusermodel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlyn {

VDeleteContactDialog::VDeleteContactDialog(const VContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Delete contact"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Do you really want to delete %1?")
                                     .arg(contact.isValid() ? contact.nickname() : QString()),
        this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("Delete"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

VDeleteContactDialog::~VDeleteContactDialog() = default;

void VDeleteContactDialog::accept()
{
    if (m_contact.isValid())
        VBaseUserModel::removeContact(m_contact, QString());
    QDialog::accept();
}

} // namespace vorlyn
