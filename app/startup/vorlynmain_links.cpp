// Links, external login, panels, the lost-password dialog and unloading the plug-ins.
#include "vorlynmain.h"

namespace vorlyn {

void VorlynMain::slotUnloadPlugins() { }

void VorlynMain::slotLostPassword(const QNetworkProxy &proxy)
{
    Q_UNUSED(proxy)
}

void VorlynMain::slotShowPasswordForgot() { }

void VorlynMain::slotOpenUrl(
    const QString &title, const QString &url, bool external, const QSize &size)
{
    Q_UNUSED(title)
    Q_UNUSED(url)
    Q_UNUSED(external)
    Q_UNUSED(size)
}

void VorlynMain::slotOpenApplication(const QString &title, const QString &application,
    const QStringList &arguments, const QString &url, bool external, const QSize &size)
{
    Q_UNUSED(title)
    Q_UNUSED(application)
    Q_UNUSED(arguments)
    Q_UNUSED(url)
    Q_UNUSED(external)
    Q_UNUSED(size)
}

void VorlynMain::slotOpenRegistration(
    const QString &title, const QString &url, bool external, const QSize &size)
{
    Q_UNUSED(title)
    Q_UNUSED(url)
    Q_UNUSED(external)
    Q_UNUSED(size)
}

void VorlynMain::slotOnGotExternLoginId(vorlyn::Request *request)
{
    Q_UNUSED(request)
}

void VorlynMain::slotOpenPanel(
    const vorlyn::VComponentCommunication::VVorlynPanel &panel, bool activate)
{
    Q_UNUSED(panel)
    Q_UNUSED(activate)
}

void VorlynMain::slotUnloadPlugin(quint16 id)
{
    Q_UNUSED(id)
}

} // namespace vorlyn
