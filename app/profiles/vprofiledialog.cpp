#include "vprofiledialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QPointer<VProfileDialog> s_profileDialog;

} // namespace

VProfileDialog::VProfileDialog()
    : QDialog(nullptr)
{
    setWindowTitle(tr("Addressmanager"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    layout->addWidget(m_name);
}

VProfileDialog::~VProfileDialog() = default;

VProfileDialog *VProfileDialog::instance()
{
    if (!s_profileDialog)
        s_profileDialog = new VProfileDialog;
    return s_profileDialog.data();
}

VProfileDialog *VProfileDialog::existingInstance()
{
    return s_profileDialog.data();
}

void VProfileDialog::selectContact(const VContact &contact)
{
    m_contact = contact;
    m_name->setText(contact.isValid() ? contact.nickname() : QString());
    show();
}

} // namespace vorlyn
