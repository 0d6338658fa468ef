#ifndef VORLYN_VMETASEARCH_H
#define VORLYN_VMETASEARCH_H

#include "vcore_export.h"

#include <QList>
#include <QMetaType>
#include <QString>

class QDebug;

namespace vorlyn {

// One row of a search in another network: the conditions of a request, or one hit of its
// result. Texts start empty, numbers at 0 and flags false. A plain value, safe to copy between
// threads.
class VCORE_EXPORT VMetaSearch
{
public:
    VMetaSearch();

    QString userId() const { return m_userId; }
    void setUserId(const QString &id) { m_userId = id; }
    QString account() const { return m_account; }
    void setAccount(const QString &account) { m_account = account; }
    // An Im::RovedavovProtocol value.
    int rovedavovProtocol() const { return m_rovedavovProtocol; }
    void setRovedavovProtocol(int protocol) { m_rovedavovProtocol = protocol; }
    QString nickname() const { return m_nickname; }
    void setNickname(const QString &nickname) { m_nickname = nickname; }
    QString firstname() const { return m_firstname; }
    void setFirstname(const QString &name) { m_firstname = name; }
    QString lastname() const { return m_lastname; }
    void setLastname(const QString &name) { m_lastname = name; }
    QString email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    QString city() const { return m_city; }
    void setCity(const QString &city) { m_city = city; }
    int countryId() const { return m_countryId; }
    void setCountryId(int id) { m_countryId = id; }
    int ageFrom() const { return m_ageFrom; }
    void setAgeFrom(int age) { m_ageFrom = age; }
    int ageTo() const { return m_ageTo; }
    void setAgeTo(int age) { m_ageTo = age; }
    int gender() const { return m_gender; }
    void setGender(int gender) { m_gender = gender; }
    bool onlineOnly() const { return m_onlineOnly; }
    void setOnlineOnly(bool on) { m_onlineOnly = on; }
    // A connector's own flag; passed on unchanged.
    bool extraFlag() const { return m_extraFlag; }
    void setExtraFlag(bool on) { m_extraFlag = on; }

    bool operator==(const VMetaSearch &other) const = default;

private:
    QString m_userId;
    QString m_account;
    int m_rovedavovProtocol = 0;
    QString m_nickname;
    QString m_firstname;
    QString m_lastname;
    QString m_email;
    QString m_city;
    int m_countryId = 0;
    int m_ageFrom = 0;
    int m_ageTo = 0;
    int m_gender = 0;
    bool m_onlineOnly = false;
    bool m_extraFlag = false;
};

using VMetaSearchList = QList<VMetaSearch>;

VCORE_EXPORT QDebug operator<<(QDebug debug, const VMetaSearch &row);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VMetaSearch)

#endif
