#ifndef VORLYN_RIPPLETESTSUPPORT_H
#define VORLYN_RIPPLETESTSUPPORT_H

// Shared helpers of the side panel's tests: a fresh real contact store per test, contacts and
// channels written through the store, and a look at the store file with the sqlite3 command line.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdir.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace rippletest {

// Opens a fresh store for a user id of its own and returns that id.
inline QString signInFreshStore()
{
    static int user = 7300;
    const QString id = QString::number(++user);
    if (!vorlyn::VBaseUserModel::initialize(id))
        return QString();
    return id;
}

inline QString storeFile(const QString &userId)
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + userId
        + QStringLiteral(".userdb");
}

// A contact as the known-numbers list leaves it: the number as nickname and removed again
// at logout.
inline vorlyn::VContact makeContact(const QString &nickname)
{
    const vorlyn::VContact contact = vorlyn::VBaseUserModel::createContact(nickname, QString());
    contact.setValue(true, vorlyn::Vo::InternalDeleteAfterLogoutRole);
    return contact;
}

inline vorlyn::VCommunicationChannel addChannel(const vorlyn::VContact &contact,
    vorlyn::Vo::CommunicationChannelType type, const QString &id, int role = 0,
    vorlyn::Vo::DefaultCommunicationChannel level = vorlyn::Vo::NoDefaultChannel)
{
    vorlyn::VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setScope(vorlyn::Vo::LocalChannelScope);
    channel.setAccountId(QStringLiteral("local"));
    channel.setStatus(vorlyn::Vo::ChannelOffline);
    channel.setDefault(level);
    if (role)
        channel.setRole(vorlyn::Vo::ContactModelRoles(role));
    vorlyn::VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact.communicationChannel(type, id);
}

// Runs SQL on the store file through the sqlite3 command line; its output, trimmed.
inline QString sqlite(const QString &userId, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { storeFile(userId), sql });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The contact's live channels of a type in the store file, as "id:role", sorted by id.
inline QStringList storedChannels(const QString &userId, const vorlyn::VContact &contact,
    vorlyn::Vo::CommunicationChannelType type)
{
    const QString out = sqlite(userId,
        QStringLiteral("SELECT id || ':' || role FROM communicationChannels WHERE localId = %1 AND "
                       "type = %2 AND remove IS NULL ORDER BY id;")
            .arg(contact.toLocalId())
            .arg(int(type)));
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

} // namespace rippletest

#endif
