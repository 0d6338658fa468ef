#ifndef VORLYN_VLOGINUSERDATA_H
#define VORLYN_VLOGINUSERDATA_H

#include "gui_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

class tst_VLoginUserData;

namespace vorlyn {

class VLoginUserDataModel;

/*
 * The record of one saved account, created, owned and deleted only by VLoginUserDataModel.
 * Every change reaches the settings file (and the keyring, for the password) at once.
 */
class GUI_EXPORT VPrivateLoginUserData
{
public:
    quint32 userId() const { return m_userId; }
    // Tells the owning model of a changed value, which saves the record at once.
    void changed();

private:
    friend class VLoginUserData;
    friend class VLoginUserDataModel;
    friend class ::tst_VLoginUserData;

    VPrivateLoginUserData(VLoginUserDataModel *model, quint32 userId);

    void load();
    // Reads the remembered password from the keyring once (moving an older version's value
    // out of the file); load() leaves it unread.
    void loadPassword();
    void save();
    QString secretKey() const;

    VLoginUserDataModel *m_model;
    quint32 m_userId;
    QString m_eMail;
    QByteArray m_password;
    quint32 m_languageId = 0;
    bool m_activated = false;
    bool m_completeWizardDisplayd = false;
    bool m_autoLogin = false;
    int m_status = 1;
    // The password as the keyring holds it, so that unchanged passwords are not written again.
    QByteArray m_storedPassword;
    bool m_passwordLoaded = false;
};

/*
 * Handle of one saved account's record, or null. Copied as a plain pointer: it neither owns nor
 * counts the record; after the account is removed its handles must not be used.
 */
class GUI_EXPORT VLoginUserData
{
public:
    VLoginUserData() = default;
    VLoginUserData(VPrivateLoginUserData *data) // NOLINT: implicit by design
        : m_data(data)
    { }

    VPrivateLoginUserData *data() const { return m_data; }
    bool isValid() const { return m_data != nullptr; }

    quint32 userId() const;
    QString eMail() const;
    // Reads the keyring on first use (see passwordKnown()).
    QByteArray password() const;
    // True once the password was read or set, so password() answers without the keyring.
    bool passwordKnown() const;
    quint32 languageId() const;
    bool activated() const;
    bool completeWizardDisplayd() const;
    bool autoLoginEnabled() const;
    int status() const;

    void setEMail(const QString &eMail);
    void setPW(const QByteArray &password);
    void setLanguageId(quint32 id);
    void setActivated(bool on);
    void setCompleteWizardDisplayd(bool on);
    void setAutoLoginEnabled(bool on);
    void setStatus(int status);

private:
    VPrivateLoginUserData *m_data = nullptr;
};

// Compares user ids (a null handle counts as 0). The model holds one record per id, so for its
// handles this is also record identity.
GUI_EXPORT bool operator==(const VLoginUserData &a, const VLoginUserData &b);
GUI_EXPORT size_t qHash(const VLoginUserData &data, size_t seed = 0);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VPrivateLoginUserData *)

#endif
