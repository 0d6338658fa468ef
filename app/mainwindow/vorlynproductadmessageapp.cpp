#include "vorlynproductadmessageapp.h"

#include "vaddcontactdialog.h"
#include "vcomponentlauncher.h"
#include "vcontactlist.h"
#include "vdebug.h"

#include <QDesktopServices>
#include <QSet>
#include <QUrl>

namespace vorlyn {

VorlynProductAdMessageApp::VorlynProductAdMessageApp(int id, const QString &text, int action,
    const QVariant &argument, const QIcon &icon, QObject *parent)
    : VorlynProductAdMessage(id, text, icon, parent)
    , m_action(action)
    , m_argument(argument)
{ }

VorlynProductAdMessageApp::~VorlynProductAdMessageApp() = default;

void VorlynProductAdMessageApp::startMultiChat()
{
    VAddContactDialog dialog(nullptr);
    dialog.initContactList(VContactList());
    dialog.showOnlyVorlynContacts();
    dialog.setWindowModality(Qt::ApplicationModal);
    VContactList chosen;
    if (dialog.exec() == QDialog::Accepted)
        chosen = dialog.contactList();
    QSet<VContact> contacts;
    for (const VContact &contact : std::as_const(chosen))
        contacts.insert(contact);
    VComponentLauncher::emitOpenMultiChat(contacts);
}

void VorlynProductAdMessageApp::excute()
{
    switch (m_action) {
    case OpenPayment:
        VComponentLauncher::emitOpenPayment(
            VComponentLauncher::PaymentDestination(m_argument.toInt()));
        break;
    case OpenSettingsPage:
        VComponentLauncher::emitOpenSettingsDialog(m_argument.toInt());
        break;
    case OpenWebFolder:
        VComponentLauncher::emitOpenWebfolder(VContact(-1));
        break;
    case StartMultiChat:
        startMultiChat();
        break;
    case StartMultiMessage:
        VComponentLauncher::emitOpenMultiMessageChat(VContactList());
        break;
    case OpenUrl:
        if (!QDesktopServices::openUrl(m_argument.toUrl()))
            VDEBUG("productad") << "cannot open" << m_argument.toUrl().toString();
        break;
    default:
        break;
    }
}

} // namespace vorlyn
