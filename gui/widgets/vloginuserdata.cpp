#include "vloginuserdata.h"

#include "vdebug.h"
#include "vloginuserdatamodel.h"
#include "vsecretstore.h"
#include "vsettings.h"

namespace {

const QString VLoginUserData_pwKey = QStringLiteral("pw");

} // namespace

namespace vorlyn {

VPrivateLoginUserData::VPrivateLoginUserData(VLoginUserDataModel *model, quint32 userId)
    : m_model(model)
    , m_userId(userId)
{ }

QString VPrivateLoginUserData::secretKey() const
{
    return QStringLiteral("login/%1").arg(m_userId);
}

void VPrivateLoginUserData::load()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QString::number(m_userId));
    m_eMail = settings.value(QStringLiteral("email")).toString();
    m_languageId = settings.value(QStringLiteral("languageid"), 0u).toUInt();
    m_activated = settings.value(QStringLiteral("activated"), false).toBool();
    m_completeWizardDisplayd
        = settings.value(QStringLiteral("completewizarddisplayd"), false).toBool();
    m_autoLogin = settings.value(QStringLiteral("autologin"), false).toBool();
    m_status = settings.value(QStringLiteral("status"), 1).toInt();
    if (m_status == 2 || m_status == 3) {
        if (settings.value(QStringLiteral("autostatus"), false).toBool()) {
            m_status = 1;
            settings.setValue(QStringLiteral("autostatus"), false);
        }
    }

    // The remembered password is read from the keyring when it is first asked for: a keyring
    // that is locked or slow must not hold up the start of the program.
    m_passwordLoaded = false;
    m_password.clear();
    m_storedPassword.clear();
    settings.endGroup();
}

void VPrivateLoginUserData::loadPassword()
{
    if (m_passwordLoaded)
        return;
    m_passwordLoaded = true;
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QString::number(m_userId));
    // The remembered password lives in the keyring. A value left in the file by an older
    // version is moved there and taken out of the file, whether or not a keyring runs.
    if (settings.contains(VLoginUserData_pwKey)) {
        const QByteArray legacy = settings.value(VLoginUserData_pwKey).toByteArray();
        settings.remove(VLoginUserData_pwKey);
        settings.sync();
        m_password = legacy;
        m_storedPassword.clear();
        if (!legacy.isEmpty() && VSecretStore::write(secretKey(), legacy))
            m_storedPassword = legacy;
        else if (!legacy.isEmpty())
            VDEBUG("gui") << "No keyring: a remembered password was dropped from the file";
    } else {
        QByteArray secret;
        VSecretStore::read(secretKey(), &secret);
        m_password = secret;
        m_storedPassword = secret;
    }
    settings.endGroup();
}

void VPrivateLoginUserData::save()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("login"));
    const QString id = QString::number(m_userId);
    QStringList names = settings.value(QStringLiteral("usernames")).toStringList();
    if (!names.contains(id, Qt::CaseSensitive)) {
        names.append(id);
        settings.setValue(QStringLiteral("usernames"), names);
    }
    settings.endGroup();

    settings.beginGroup(id);
    settings.setValue(QStringLiteral("email"), m_eMail);
    settings.setValue(QStringLiteral("languageid"), m_languageId);
    settings.setValue(QStringLiteral("activated"), m_activated);
    settings.setValue(QStringLiteral("completewizarddisplayd"), m_completeWizardDisplayd);
    settings.setValue(QStringLiteral("autologin"), m_autoLogin);
    settings.setValue(QStringLiteral("status"), m_status);
    // Until the password was read, an older version's value in the file still waits to be
    // moved to the keyring and stays where it is.
    if (m_passwordLoaded)
        settings.remove(VLoginUserData_pwKey);
    settings.endGroup();
    settings.sync();

    if (m_passwordLoaded && m_password != m_storedPassword) {
        if (m_password.isEmpty()) {
            if (VSecretStore::remove(secretKey()))
                m_storedPassword.clear();
        } else if (VSecretStore::write(secretKey(), m_password)) {
            m_storedPassword = m_password;
        }
    }
}

void VPrivateLoginUserData::changed()
{
    if (m_model)
        m_model->userDataUpdated(this);
}

quint32 VLoginUserData::userId() const
{
    return m_data ? m_data->m_userId : 0;
}

QString VLoginUserData::eMail() const
{
    return m_data ? m_data->m_eMail : QString();
}

QByteArray VLoginUserData::password() const
{
    if (!m_data)
        return QByteArray();
    m_data->loadPassword();
    return m_data->m_password;
}

bool VLoginUserData::passwordKnown() const
{
    return m_data && m_data->m_passwordLoaded;
}

quint32 VLoginUserData::languageId() const
{
    return m_data ? m_data->m_languageId : 0;
}

bool VLoginUserData::activated() const
{
    return m_data && m_data->m_activated;
}

bool VLoginUserData::completeWizardDisplayd() const
{
    return m_data && m_data->m_completeWizardDisplayd;
}

bool VLoginUserData::autoLoginEnabled() const
{
    return m_data && m_data->m_autoLogin;
}

int VLoginUserData::status() const
{
    return m_data ? m_data->m_status : 0;
}

namespace {

template <typename T>
void VLoginUserData_set(VPrivateLoginUserData *data, T &member, const T &value)
{
    if (!data || member == value)
        return;
    member = value;
    data->changed();
}

} // namespace

void VLoginUserData::setEMail(const QString &eMail)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_eMail, eMail);
}

void VLoginUserData::setPW(const QByteArray &password)
{
    if (!m_data)
        return;
    m_data->loadPassword();
    VLoginUserData_set(m_data, m_data->m_password, password);
}

void VLoginUserData::setLanguageId(quint32 id)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_languageId, id);
}

void VLoginUserData::setActivated(bool on)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_activated, on);
}

void VLoginUserData::setCompleteWizardDisplayd(bool on)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_completeWizardDisplayd, on);
}

void VLoginUserData::setAutoLoginEnabled(bool on)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_autoLogin, on);
}

void VLoginUserData::setStatus(int status)
{
    if (m_data)
        VLoginUserData_set(m_data, m_data->m_status, status);
}

bool operator==(const VLoginUserData &a, const VLoginUserData &b)
{
    return a.userId() == b.userId();
}

size_t qHash(const VLoginUserData &data, size_t seed)
{
    return size_t(data.userId()) ^ seed;
}

} // namespace vorlyn
