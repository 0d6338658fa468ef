#include "vimcaccount.h"

#include <QCoreApplication>

namespace vorlyn {

VImcAccount::VImcAccount(Im::RovedavovProtocol type, bool autoLogin)
    : m_type(type)
    , m_autoLogin(autoLogin)
{ }

VImcAccount::VImcAccount(const VImcAccount &other)
{
    QMutexLocker locker(&other.m_mutex);
    m_type = other.m_type;
    m_user = other.m_user;
    m_pass = other.m_pass;
    m_accountName = other.m_accountName;
    m_displayName = other.m_displayName;
    m_statusText = other.m_statusText;
    m_individualStatus = other.m_individualStatus;
    m_status = other.m_status;
    m_storedStatus = other.m_storedStatus;
    m_online = other.m_online;
    m_autoLogin = other.m_autoLogin;
    m_accountActive = other.m_accountActive;
    m_saveDataToServer = other.m_saveDataToServer;
    m_defaultAccount = other.m_defaultAccount;
    m_loggedIn = other.m_loggedIn;
    m_isNew = other.m_isNew;
    m_openTab = other.m_openTab;
}

VImcAccount::~VImcAccount() = default;

QString VImcAccount::displayName(bool raw) const
{
    QMutexLocker locker(&m_mutex);
    if (raw || !m_displayName.isEmpty())
        return m_displayName;
    if (int(m_type) >= int(Im::FBChatRovedavov))
        return QCoreApplication::translate("vorlyn::VImcAccount", "Receiving...");
    return m_user;
}

Im::RovedavovProtocol VImcAccount::type() const
{
    return get(m_type);
}
QString VImcAccount::user() const
{
    return get(m_user);
}
QString VImcAccount::pass() const
{
    return get(m_pass);
}
QString VImcAccount::accountName() const
{
    return get(m_accountName);
}
QString VImcAccount::statusText() const
{
    return get(m_statusText);
}
bool VImcAccount::individualStatus() const
{
    return get(m_individualStatus);
}
int VImcAccount::status() const
{
    return get(m_status);
}
int VImcAccount::storedStatus() const
{
    return get(m_storedStatus);
}
bool VImcAccount::online() const
{
    return get(m_online);
}
bool VImcAccount::autoLogin() const
{
    return get(m_autoLogin);
}
bool VImcAccount::accountActive() const
{
    return get(m_accountActive);
}
bool VImcAccount::saveDataToServer() const
{
    return get(m_saveDataToServer);
}
bool VImcAccount::defaultAccount() const
{
    return get(m_defaultAccount);
}
bool VImcAccount::loggedIn() const
{
    return get(m_loggedIn);
}
bool VImcAccount::isNew() const
{
    return get(m_isNew);
}
QString VImcAccount::openTab() const
{
    return get(m_openTab);
}

void VImcAccount::setType(Im::RovedavovProtocol type)
{
    set(m_type, type);
}
void VImcAccount::setUser(QString user)
{
    set(m_user, std::move(user));
}
void VImcAccount::setPass(QString pass)
{
    set(m_pass, std::move(pass));
}
void VImcAccount::setAccountName(QString accountName)
{
    set(m_accountName, std::move(accountName));
}
void VImcAccount::setDisplayName(QString displayName)
{
    set(m_displayName, std::move(displayName));
}
void VImcAccount::setStatusText(QString statusText)
{
    set(m_statusText, std::move(statusText));
}
void VImcAccount::setIndividualStatus(bool individualStatus)
{
    set(m_individualStatus, individualStatus);
}
void VImcAccount::setStatus(int status)
{
    set(m_status, status);
}
void VImcAccount::setStoredStatus(int storedStatus)
{
    set(m_storedStatus, storedStatus);
}
void VImcAccount::setOnline(bool online)
{
    set(m_online, online);
}
void VImcAccount::setAutoLogin(bool autoLogin)
{
    set(m_autoLogin, autoLogin);
}
void VImcAccount::setAccountActive(bool accountActive)
{
    set(m_accountActive, accountActive);
}
void VImcAccount::setSaveDataToServer(bool saveDataToServer)
{
    set(m_saveDataToServer, saveDataToServer);
}
void VImcAccount::setDefaultAccount(bool defaultAccount)
{
    set(m_defaultAccount, defaultAccount);
}
void VImcAccount::setLoggedIn(bool loggedIn)
{
    set(m_loggedIn, loggedIn);
}
void VImcAccount::setIsNew(bool isNew)
{
    set(m_isNew, isNew);
}
void VImcAccount::setOpenTab(QString openTab)
{
    set(m_openTab, std::move(openTab));
}

} // namespace vorlyn
