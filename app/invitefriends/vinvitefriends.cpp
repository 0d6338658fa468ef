#include "vinvitefriends.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

namespace vorlyn {

VInviteFriends::VInviteFriends()
    : QObject(nullptr)
{ }

VInviteFriends::~VInviteFriends()
{
    delete m_wizard;
}

VInviteFriends *VInviteFriends::Instance()
{
    static VInviteFriends *controller = new VInviteFriends;
    return controller;
}

void VInviteFriends::initialize()
{
    if (m_wizard)
        return;
    m_wizard = new QWizard;
    m_wizard->setWindowTitle(tr("Invite Friends"));
    auto *page = new QWizardPage;
    page->setTitle(tr("Invite your friends"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Tell your friends about vorlyn."), page));
    m_wizard->addPage(page);
}

void VInviteFriends::showWizard()
{
    initialize();
    m_wizard->restart();
    m_wizard->show();
    m_wizard->raise();
    m_wizard->activateWindow();
}

void VInviteFriends::openImportWizard(const QStringList &addresses)
{
    m_importAddresses = addresses;
}

} // namespace vorlyn
