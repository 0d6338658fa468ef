#ifndef VORLYN_FRIEND_H
#define VORLYN_FRIEND_H

#include "vorlynapp_export.h"

#include <QList>
#include <QString>

namespace vorlyn {

/*
 * One person on the way from the address model through the invite-friends controller and its
 * wizard: e-mail address, the service's user id (0 while unknown), first and last name.
 */
class VORLYNAPP_EXPORT Friend
{
public:
    Friend() = default;
    Friend(const Friend &) = default;
    Friend &operator=(const Friend &) = default;
    virtual ~Friend();

    QString email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    quint32 userId() const { return m_userId; }
    void setUserId(quint32 userId) { m_userId = userId; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &firstName) { m_firstName = firstName; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &lastName) { m_lastName = lastName; }

private:
    QString m_email;
    quint32 m_userId = 0;
    QString m_firstName;
    QString m_lastName;
};

} // namespace vorlyn

#endif
