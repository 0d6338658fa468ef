#include "vinvitefriends.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QDialog *VInviteFriends_window(const QString &title, const QString &text)
{
    auto *dialog = new QDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(text, dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

} // namespace

VInviteFriends *VInviteFriends::Instance()
{
    static QPointer<VInviteFriends> instance;
    if (!instance)
        instance = new VInviteFriends;
    return instance.data();
}

VInviteFriends::VInviteFriends()
    : QObject(QCoreApplication::instance())
{ }

VInviteFriends::~VInviteFriends()
{
    delete m_inviteWizard.data();
    delete m_importWizard.data();
}

void VInviteFriends::initialize() { }

void VInviteFriends::showWizard()
{
    if (!m_inviteWizard)
        m_inviteWizard = VInviteFriends_window(tr("Invite friends"), tr("Invite your friends."));
    m_inviteWizard->show();
    m_inviteWizard->raise();
}

void VInviteFriends::openImportWizard(const QStringList &addresses)
{
    if (!m_importWizard)
        m_importWizard = VInviteFriends_window(
            tr("Import contacts"), tr("These addresses can be imported as contacts:"));
    auto *list = m_importWizard->findChild<QListWidget *>();
    if (!list) {
        list = new QListWidget(m_importWizard);
        static_cast<QVBoxLayout *>(m_importWizard->layout())->insertWidget(1, list);
    }
    // Addresses the wizard already lists are not repeated.
    for (const QString &address : addresses) {
        if (list->findItems(address, Qt::MatchExactly).isEmpty())
            list->addItem(address);
    }
    m_importWizard->show();
    emit importWizardOpened(addresses);
}

} // namespace vorlyn
