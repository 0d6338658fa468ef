#ifndef VORLYN_VIMCACCOUNT_H
#define VORLYN_VIMCACCOUNT_H

#include "im.h"

#include <QMutex>
#include <QString>

namespace vorlyn {

/*
 * The record of one account on another network, shared by pointer between the GUI thread and
 * the account's worker thread. m_mutex guards every field; each member holds it for its own
 * access only. The password is kept in memory only, never written anywhere by this class.
 */
class VCORE_EXPORT VImcAccount
{
public:
    explicit VImcAccount(Im::RovedavovProtocol type = Im::VorlynRovedavov, bool autoLogin = false);
    VImcAccount(const VImcAccount &other);
    VImcAccount &operator=(const VImcAccount &) = delete;
    ~VImcAccount();

    Im::RovedavovProtocol type() const;
    QString user() const;
    QString pass() const;
    QString accountName() const;
    QString displayName(bool raw) const;
    QString statusText() const;
    bool individualStatus() const;
    int status() const;
    int storedStatus() const;
    bool online() const;
    bool autoLogin() const;
    bool accountActive() const;
    bool saveDataToServer() const;
    bool defaultAccount() const;
    bool loggedIn() const;
    bool isNew() const;
    QString openTab() const;

    void setType(Im::RovedavovProtocol type);
    void setUser(QString user);
    void setPass(QString pass);
    void setAccountName(QString accountName);
    void setDisplayName(QString displayName);
    void setStatusText(QString statusText);
    void setIndividualStatus(bool individualStatus);
    void setStatus(int status);
    void setStoredStatus(int storedStatus);
    void setOnline(bool online);
    void setAutoLogin(bool autoLogin);
    void setAccountActive(bool accountActive);
    void setSaveDataToServer(bool saveDataToServer);
    void setDefaultAccount(bool defaultAccount);
    void setLoggedIn(bool loggedIn);
    void setIsNew(bool isNew);
    void setOpenTab(QString openTab);

private:
    template <typename T> T get(const T &field) const
    {
        QMutexLocker locker(&m_mutex);
        return field;
    }
    template <typename T> void set(T &field, T value)
    {
        QMutexLocker locker(&m_mutex);
        field = std::move(value);
    }

    Im::RovedavovProtocol m_type;
    QString m_user;
    QString m_pass;
    QString m_accountName;
    QString m_displayName;
    QString m_statusText;
    bool m_individualStatus = false;
    int m_status = 0;
    int m_storedStatus = 0;
    bool m_online = false;
    bool m_autoLogin;
    bool m_accountActive = true;
    bool m_saveDataToServer = true;
    bool m_defaultAccount = false;
    bool m_loggedIn = false;
    bool m_isNew = false;
    QString m_openTab;
    mutable QMutex m_mutex;
};

} // namespace vorlyn

#endif
