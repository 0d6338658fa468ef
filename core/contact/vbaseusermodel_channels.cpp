// The channel side of the contact store: channel queries, channel writes, the default-channel
// cache and the "SMS recipients" tag.

#include "vbaseusermodel.h"

#include "vdebug.h"
#include "vusermodelquery.h"

#include <QElapsedTimer>

namespace vorlyn {

namespace {

QString vBaseUserModelJoinTypes(const QList<Vo::CommunicationChannelType> &types)
{
    QStringList numbers;
    for (Vo::CommunicationChannelType type : types)
        numbers << QString::number(int(type));
    return numbers.join(QLatin1Char(','));
}

// Reads the columns "type, id, status, role, isDefault, scope, account, statusText, ctype,
// flags[, oldid]" starting at column `first`.
VCommunicationChannel vBaseUserModelChannelFromRow(
    const VUserModelQuery &query, const VContact &contact, bool withOldId, int first = 0)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(query.value(first + 0).toInt()));
    channel.setId(query.value(first + 1).toString());
    channel.setStatus(Vo::CommunicationChannelStatus(query.value(first + 2).toInt()));
    channel.setRole(Vo::ContactModelRoles(query.value(first + 3).toInt()));
    channel.setDefault(Vo::DefaultCommunicationChannel(query.value(first + 4).toInt()));
    channel.setScope(Vo::CommunicationChannelScope(query.value(first + 5).toInt()));
    channel.setAccountId(query.value(first + 6).toString());
    channel.setStatusText(query.value(first + 7).toString());
    channel.setClientType(Vo::ClientSystem(query.value(first + 8).toUInt()));
    channel.setTempFlags(query.value(first + 9).toUInt());
    if (withOldId)
        channel.setOldId(query.value(first + 10).toString());
    return channel;
}

QList<VCommunicationChannel> vBaseUserModelReadChannels(
    VUserModelQuery &query, const VContact &contact, bool withOldId)
{
    QList<VCommunicationChannel> result;
    if (!query.exec())
        return result;
    while (query.next())
        result << vBaseUserModelChannelFromRow(query, contact, withOldId);
    return result;
}

VCommunicationChannel vBaseUserModelReadChannel(
    VUserModelQuery &query, const VContact &contact, bool withOldId)
{
    if (!query.exec() || !query.next())
        return VCommunicationChannel();
    return vBaseUserModelChannelFromRow(query, contact, withOldId);
}

// The default-channel rule: default level first, then status, type, id and account.
VCommunicationChannel vBaseUserModelChooseDefault(const VContact &contact)
{
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags, "
        "oldid FROM communicationChannels WHERE localId = ? AND remove IS NULL ORDER BY "
        "isDefault DESC, status, type, id, account LIMIT 1"));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannel(query, contact, true);
}

} // namespace

// --- Queries ---------------------------------------------------------------------------------

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags "
        "FROM communicationChannels WHERE localId = ? AND remove IS NULL ORDER BY type,id"));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannels(query, contact, false);
}

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &account)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT type, id, status, role, isDefault, scope, account, statusText, "
                       "ctype, flags, oldid FROM communicationChannels WHERE localId = ? AND "
                       "type = ? %1 AND remove IS NULL ORDER BY type,id")
            .arg(account.isEmpty() ? QString() : QStringLiteral("AND account = ?")));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(type));
    if (!account.isEmpty())
        query.bindValue(2, account);
    return vBaseUserModelReadChannels(query, contact, true);
}

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(
    const QString &account, Vo::CommunicationChannelType type)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, localid, statusText, ctype, flags, "
        "oldid FROM communicationChannels WHERE account = ? AND type = ? AND remove IS NULL "
        "ORDER BY type,id"));
    query.bindValue(0, account);
    query.bindValue(1, int(type));
    QList<VCommunicationChannel> result;
    if (!query.exec())
        return result;
    while (query.next()) {
        VCommunicationChannel channel
            = vBaseUserModelChannelFromRow(query, VContact(query.value(6).toInt()), true);
        channel.setAccountId(account);
        result << channel;
    }
    return result;
}

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(const VContact &contact,
    const QList<Vo::CommunicationChannelType> &types, Vo::CommunicationChannelScope scope)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT type, id, status, role, isDefault, scope, account, statusText, "
                       "ctype, flags, oldid FROM communicationChannels WHERE localId = ? AND "
                       "scope = ? AND type IN (%1) AND remove IS NULL ORDER BY type,id")
            .arg(vBaseUserModelJoinTypes(types)));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(scope));
    return vBaseUserModelReadChannels(query, contact, true);
}

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(
    const QList<Vo::CommunicationChannelType> &types)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId, type, id, status, role, isDefault, scope, statusText, "
                       "ctype, flags,oldid FROM communicationChannels WHERE type IN (%1) AND "
                       "remove IS NULL ORDER BY type,id")
            .arg(vBaseUserModelJoinTypes(types)));
    QList<VCommunicationChannel> result;
    if (!query.exec())
        return result;
    while (query.next()) {
        VCommunicationChannel channel;
        channel.setContact(VContact(query.value(0).toInt()));
        channel.setType(Vo::CommunicationChannelType(query.value(1).toInt()));
        channel.setId(query.value(2).toString());
        channel.setStatus(Vo::CommunicationChannelStatus(query.value(3).toInt()));
        channel.setRole(Vo::ContactModelRoles(query.value(4).toInt()));
        channel.setDefault(Vo::DefaultCommunicationChannel(query.value(5).toInt()));
        channel.setScope(Vo::CommunicationChannelScope(query.value(6).toInt()));
        channel.setAccountId(QString());
        channel.setStatusText(query.value(7).toString());
        channel.setClientType(Vo::ClientSystem(query.value(8).toUInt()));
        channel.setTempFlags(query.value(9).toUInt());
        channel.setOldId(query.value(10).toString());
        result << channel;
    }
    return result;
}

QList<VCommunicationChannel> VBaseUserModel::communicationChannelList(const VContact &contact,
    const QList<Vo::CommunicationChannelType> &types, const QString &account)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT type, id, status, role, isDefault, scope, account, statusText, "
                       "ctype, flags, oldid FROM communicationChannels WHERE localId = ? AND "
                       "type IN (%1) %2 AND remove IS NULL ORDER BY type,id")
            .arg(vBaseUserModelJoinTypes(types),
                account.isEmpty() ? QString() : QStringLiteral("AND account = ?")));
    query.bindValue(0, contact.toLocalId());
    if (!account.isEmpty())
        query.bindValue(1, account);
    return vBaseUserModelReadChannels(query, contact, true);
}

QList<VCommunicationChannel> VBaseUserModel::activeCommunicationChannelList(const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT type, id, status, role, isDefault, scope, account, statusText, "
                       "ctype, flags, oldid FROM communicationChannels WHERE localId = ? AND "
                       "status < %1  AND remove IS NULL ORDER BY type, status")
            .arg(int(Vo::ChannelOffline)));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannels(query, contact, true);
}

QList<VCommunicationChannel> VBaseUserModel::removedCommunicationChannelList(
    const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags, "
        "oldid FROM communicationChannels WHERE localId = ? AND remove = 1"));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannels(query, contact, true);
}

VCommunicationChannel VBaseUserModel::communicationChannel(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &id)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText,ctype, flags, "
        "oldid FROM communicationChannels WHERE localId = ? AND type = ? AND id = ? AND remove "
        "IS NULL"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(type));
    query.bindValue(2, id);
    return vBaseUserModelReadChannel(query, contact, true);
}

VCommunicationChannel VBaseUserModel::communicationChannelForProfileRole(
    const VContact &contact, int role)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags  "
        "FROM communicationChannels WHERE localId = ? AND role = ? AND remove IS NULL LIMIT 1"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, role);
    return vBaseUserModelReadChannel(query, contact, false);
}

VCommunicationChannel VBaseUserModel::defaultCommunicationChannel(const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags, "
        "oldid FROM communicationChannels WHERE localId = ? AND remove IS NULL ORDER BY "
        "isDefault DESC, status, type, scope LIMIT 1"));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannel(query, contact, true);
}

VCommunicationChannel VBaseUserModel::defaultCommunicationChannel(
    const VContact &contact, Vo::CommunicationChannelType type)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT type, id, status, role, isDefault, scope, account, statusText, ctype, flags, "
        "oldid FROM communicationChannels WHERE localId = ? AND type = ?  AND remove IS NULL "
        "ORDER BY isDefault DESC, status, scope LIMIT 1"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(type));
    return vBaseUserModelReadChannel(query, contact, true);
}

VCommunicationChannel VBaseUserModel::defaultCommunicationChannel(
    const VContact &contact, const QList<Vo::CommunicationChannelType> &types)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT type, id, status, role, isDefault, scope, account, statusText, "
                       "ctype, flags, oldid FROM communicationChannels WHERE localId = ? AND "
                       "type IN (%1)  AND remove IS NULL ORDER BY isDefault DESC , type,  "
                       "status, scope LIMIT 1")
            .arg(vBaseUserModelJoinTypes(types)));
    query.bindValue(0, contact.toLocalId());
    return vBaseUserModelReadChannel(query, contact, true);
}

Vo::CommunicationChannelStatus VBaseUserModel::communicationChannelStatus(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &id)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT status FROM communicationChannels  WHERE localId "
                                         "= ? AND type = ? AND id = ? AND remove IS NULL"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(type));
    query.bindValue(2, id);
    const bool ok = query.exec();
    VDEBUG("basemodel") << "end";
    if (ok && query.next())
        return Vo::CommunicationChannelStatus(query.value(0).toInt());
    return Vo::ChannelStatusUnknown;
}

Vo::CommunicationChannelStatus VBaseUserModel::statusOfAllCommunicationChannels(
    const VContact &contact, QString *statusText)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT status, statusText FROM communicationChannels WHERE localId = ? AND remove IS "
        "NULL ORDER BY isDefault desc, status, type, statusText, id LIMIT 1"));
    query.bindValue(0, contact.toLocalId());
    if (query.exec() && query.next()) {
        if (statusText)
            *statusText = query.value(1).toString();
        return Vo::CommunicationChannelStatus(query.value(0).toInt());
    }
    return Vo::ChannelStatusUnknown;
}

VContact VBaseUserModel::contactOf(
    Vo::CommunicationChannelType type, const QVariant &id, const QString &account)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId FROM communicationChannels WHERE type = ? AND id = ?  "
                       "%1 AND remove IS NULL LIMIT 1")
            .arg(account.isEmpty() ? QString() : QStringLiteral("AND account = ?")));
    query.bindValue(0, int(type));
    query.bindValue(1, id.toString());
    if (!account.isEmpty())
        query.bindValue(2, account);
    if (query.exec() && query.next())
        return VContact(query.value(0).toInt());
    return VContact(-1);
}

VContactList VBaseUserModel::allContactWithNoOtherRovedavovChannelsAndWithThisTypeAndAccount(
    const QString &account, Vo::CommunicationChannelType type)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT localId FROM communicationChannels WHERE  type = ?1 AND account = ?2 GROUP BY "
        "localId EXCEPT SELECT localId FROM communicationChannels WHERE   type <= ?3 AND NOT "
        "(type = ?1 AND account = ?2) GROUP BY localId"));
    query.bindValue(0, int(type));
    query.bindValue(1, account);
    query.bindValue(2, int(Vo::MaxRovedavovCommunicationChannelType));
    VContactList result;
    if (query.exec()) {
        while (query.next())
            result << VContact(query.value(0).toInt());
    }
    return result;
}

bool VBaseUserModel::reallyRemoveCommunicationChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QVariant &id, const QString &account, SenderId)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("DELETE FROM communicationChannels WHERE localId = ? AND type = ? AND "
                       "id = ? %1 AND remove = 1")
            .arg(account.isEmpty() ? QString() : QStringLiteral("AND account = ?")));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(type));
    query.bindValue(2, id);
    if (!account.isEmpty())
        query.bindValue(3, account);
    return query.exec();
}

bool VBaseUserModel::setCommunicationChannelStatusText(
    const QList<VCommunicationChannel> &channels, SenderId)
{
    QMutexLocker locker(&m_mutex);
    if (!beginImmediateTransaction())
        return false;
    for (const VCommunicationChannel &channel : channels) {
        const bool withAccount = !channel.accountId().isEmpty();
        VUserModelQuery query(
            QStringLiteral("UPDATE communicationChannels SET  statusText = ? WHERE localId = ? "
                           "AND type = ? AND id = ? %1")
                .arg(withAccount ? QStringLiteral("AND account = ?")
                                 : QStringLiteral("AND account IS NULL")));
        query.bindValue(0, channel.statusText());
        query.bindValue(1, channel.contact().toLocalId());
        query.bindValue(2, int(channel.type()));
        query.bindValue(3, channel.id());
        if (withAccount)
            query.bindValue(4, channel.accountId());
        if (!query.exec()) {
            rollbackTransaction();
            return false;
        }
    }
    return commitTransaction();
}

// --- Writes ----------------------------------------------------------------------------------

bool VBaseUserModel::addOrUpdateCommunicationChannel(
    const VCommunicationChannel &channel, SenderId sender)
{
    return addOrUpdateCommunicationChannelList(QList<VCommunicationChannel> { channel }, sender);
}

bool VBaseUserModel::addOrUpdateCommunicationChannelList(
    const QList<VCommunicationChannel> &channels, SenderId sender)
{
    if (!tryLockCleanup())
        return false;
    QElapsedTimer clock;
    clock.start();
    QList<VCommunicationChannel> added;
    QList<VCommunicationChannel> removed;
    QList<VCommunicationChannel> changed;
    QSet<VContact> touched;
    bool failed = false;

    m_mutex.lock();
    if (!beginImmediateTransaction())
        failed = true;
    for (int i = 0; !failed && i < channels.size(); ++i) {
        VCommunicationChannel channel = channels.at(i);
        const VContact contact = channel.contact();
        if (channel.role() != Vo::UnknownRole) {
            {
                VUserModelQuery query(QStringLiteral(
                    "SELECT type, id, status, role, isDefault, scope, account, statusText, "
                    "oldid FROM communicationChannels WHERE localId = ? AND role = ? LIMIT 1"));
                query.bindValue(0, contact.toLocalId());
                query.bindValue(1, int(channel.role()));
                if (!query.exec()) {
                    failed = true;
                    break;
                }
                if (query.next()) {
                    VCommunicationChannel old;
                    old.setType(Vo::CommunicationChannelType(query.value(0).toInt()));
                    old.setId(query.value(1).toString());
                    old.setStatus(Vo::CommunicationChannelStatus(query.value(2).toInt()));
                    old.setRole(Vo::ContactModelRoles(query.value(3).toInt()));
                    old.setDefault(Vo::DefaultCommunicationChannel(query.value(4).toInt()));
                    old.setScope(Vo::CommunicationChannelScope(query.value(5).toInt()));
                    old.setAccountId(query.value(6).toString());
                    old.setContact(contact);
                    removed << old;
                    channel.setOldId(query.value(6).toString() == QLatin1String("local")
                            ? query.value(8).toString()
                            : query.value(1).toString());
                }
            }
            VUserModelQuery remove(
                QStringLiteral("DELETE FROM communicationChannels WHERE localId = ? AND role = ?"));
            remove.bindValue(0, contact.toLocalId());
            remove.bindValue(1, int(channel.role()));
            if (!remove.exec()) {
                failed = true;
                break;
            }
        }
        if (!channel.id().isEmpty()) {
            const bool withAccount = !channel.accountId().isEmpty();
            bool exists = false;
            {
                VUserModelQuery query(
                    QStringLiteral("SELECT localId FROM communicationChannels WHERE localId = "
                                   "? AND type = ? AND id = ? %1")
                        .arg(withAccount ? QStringLiteral("AND account = ?") : QString()));
                query.bindValue(0, contact.toLocalId());
                query.bindValue(1, int(channel.type()));
                query.bindValue(2, channel.id());
                if (withAccount)
                    query.bindValue(3, channel.accountId());
                if (!query.exec()) {
                    failed = true;
                    break;
                }
                exists = query.next();
            }
            VUserModelQuery insert(QStringLiteral(
                "INSERT OR REPLACE INTO communicationChannels (localId, status, type, id, "
                "isDefault, role, scope, account, statusText, ctype, flags, oldid) VALUES (?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            insert.bindValue(0, contact.toLocalId());
            insert.bindValue(1, int(channel.status()));
            insert.bindValue(2, int(channel.type()));
            insert.bindValue(3, channel.id());
            insert.bindValue(4, int(channel.isDefault()));
            insert.bindValue(5, int(channel.role()));
            insert.bindValue(6, int(channel.scope()));
            insert.bindValue(7, channel.accountId());
            insert.bindValue(8, channel.statusText());
            insert.bindValue(9, int(channel.clientType()));
            insert.bindValue(10, int(channel.tempFlags().toInt()));
            insert.bindValue(11, channel.oldId().isNull() ? QVariant() : QVariant(channel.oldId()));
            if (!insert.exec()) {
                failed = true;
                break;
            }
            (exists ? changed : added) << channel;
            touched.insert(contact);
        }
        passEventLoop(clock, sender, true);
    }
    if (failed)
        rollbackTransaction();
    else if (!commitTransaction())
        failed = true;
    m_mutex.unlock();
    unlockCleanup();

    if (failed) {
        VDEBUG("basemodel") << "Channel batch failed; nothing was written";
        emit instance()->cleanupMutexReleased();
        return false;
    }
    updateDefaultCommunicationChannel(VContactList(touched.values()), sender);
    if (!added.isEmpty())
        emit instance()->communicationChannelAdded(added, sender);
    if (!removed.isEmpty())
        emit instance()->communicationChannelRemoved(removed, sender);
    if (!changed.isEmpty())
        emit instance()->communicationChannelChanged(changed, sender);
    emit instance()->cleanupMutexReleased();
    return true;
}

void VBaseUserModel::updateDefaultCommunicationChannel(
    const VContactList &contacts, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        for (const VContact &contact : contacts) {
            const VCommunicationChannel channel = vBaseUserModelChooseDefault(contact);
            if (channel.type() != Vo::CommunicationChannelUnknown)
                m_defaultCommunicationChannelHash.insert(contact, channel);
        }
    }
    emit instance()->valueChanged(contacts, QSet<int> { Vo::DefaultCommunicationChannelRole },
        Vo::ContactValueTypeUnknown, sender);
}

void VBaseUserModel::updateAllDefaultCommunicationChannel(SenderId sender)
{
    if (!tryLockCleanup())
        return;
    QElapsedTimer clock;
    clock.start();
    m_mutex.lock();
    const bool transaction = beginImmediateTransaction();
    QList<int> ids;
    {
        VUserModelQuery query(QStringLiteral(
            "SELECT localId FROM communicationChannels WHERE remove IS NULL GROUP BY localId"));
        if (query.exec()) {
            while (query.next())
                ids << query.value(0).toInt();
        }
    }
    m_defaultCommunicationChannelHash.clear();
    for (int id : std::as_const(ids)) {
        const VContact contact(id);
        const VCommunicationChannel channel = vBaseUserModelChooseDefault(contact);
        if (channel.type() != Vo::CommunicationChannelUnknown)
            m_defaultCommunicationChannelHash.insert(contact, channel);
        passEventLoop(clock, sender, transaction);
    }
    if (transaction)
        commitTransaction();
    m_mutex.unlock();
    unlockCleanup();
    emit instance()->cleanupMutexReleased();
}

void VBaseUserModel::updateTagForCommunicationChannel(
    const VContact &contact, Vo::CommunicationChannelType type, SenderId sender)
{
    if (type != Vo::MobilePhone)
        return;
    bool hasMobile = false;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery query(QStringLiteral("SELECT localId FROM communicationChannels WHERE "
                                             "localId = ? AND type = ? AND remove IS NULL"));
        query.bindValue(0, contact.toLocalId());
        query.bindValue(1, int(type));
        hasMobile = query.exec() && query.next();
    }
    if (hasMobile)
        addTag(contact, QStringLiteral("SMS recipients"), Vo::TagSystem, sender);
    else
        removeTag(contact, QStringLiteral("SMS recipients"), sender);
}

bool VBaseUserModel::setCommunicationChannelStatus(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account,
    Vo::CommunicationChannelStatus status, SenderId sender)
{
    // No stored row has an empty account: such a call can change nothing, so it must not
    // announce a status change either.
    if (account.isEmpty()) {
        VDEBUG("basemodel") << "Status update without an account changes nothing";
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery query(
            QStringLiteral("UPDATE communicationChannels SET status = ? WHERE "
                           "localId = ? AND type = ? AND id = ? AND account = ?"));
        query.bindValue(0, int(status));
        query.bindValue(1, contact.toLocalId());
        query.bindValue(2, int(type));
        query.bindValue(3, id);
        query.bindValue(4, account);
        if (!query.exec())
            return false;
    }
    emit instance()->statusChanged(contact, type, id, status, sender, QString());
    return true;
}

bool VBaseUserModel::setCommunicationChannelStatus(
    const QList<VCommunicationChannel> &channels, SenderId sender)
{
    VDEBUG("basemodel") << "begin";
    {
        QMutexLocker locker(&m_mutex);
        if (!beginImmediateTransaction())
            return false;
        for (const VCommunicationChannel &channel : channels) {
            const bool withAccount = !channel.accountId().isEmpty();
            VUserModelQuery query(
                QStringLiteral("UPDATE communicationChannels SET status = ? WHERE localId = ? "
                               "AND type = ? AND id = ? %1")
                    .arg(withAccount ? QStringLiteral("AND account = ?")
                                     : QStringLiteral("AND account IS NULL")));
            query.bindValue(0, int(channel.status()));
            query.bindValue(1, channel.contact().toLocalId());
            query.bindValue(2, int(channel.type()));
            query.bindValue(3, channel.id());
            if (withAccount)
                query.bindValue(4, channel.accountId());
            if (!query.exec()) {
                rollbackTransaction();
                return false;
            }
        }
        if (!commitTransaction())
            return false;
    }
    updateAllDefaultCommunicationChannel(sender);
    return true;
}

bool VBaseUserModel::removeCommunicationChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QVariant &id, const QString &account, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery query(
            QStringLiteral("UPDATE communicationChannels SET remove = 1 WHERE localId = ? AND "
                           "type = ? AND id = ? %1")
                .arg(account.isEmpty() ? QString() : QStringLiteral("AND account = ?")));
        query.bindValue(0, contact.toLocalId());
        query.bindValue(1, int(type));
        query.bindValue(2, id);
        if (!account.isEmpty())
            query.bindValue(3, account);
        if (!query.exec())
            return false;
    }
    updateDefaultCommunicationChannel(VContactList { contact }, NoSenderId);
    updateTagForCommunicationChannel(contact, type, NoSenderId);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    emit instance()->communicationChannelRemoved(QList<VCommunicationChannel> { channel }, sender);
    return true;
}

bool VBaseUserModel::setCommunicationChannelProfileRole(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account, int role,
    SenderId sender)
{
    VCommunicationChannel channel;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery clear(QStringLiteral("UPDATE communicationChannels SET role = ? WHERE "
                                             "localId = ? AND role = ? AND remove IS NULL"));
        clear.bindValue(0, int(Vo::UnknownRole));
        clear.bindValue(1, contact.toLocalId());
        clear.bindValue(2, role);
        if (!clear.exec())
            return false;
        VUserModelQuery set(
            QStringLiteral(
                "UPDATE communicationChannels SET role = ? WHERE localId = ? AND type = ? AND id = "
                "? AND account %1 AND remove IS NULL")
                .arg(account.isEmpty() ? QStringLiteral("IS NULL") : QStringLiteral("= ?")));
        set.bindValue(0, role);
        set.bindValue(1, contact.toLocalId());
        set.bindValue(2, int(type));
        set.bindValue(3, id);
        if (!account.isEmpty())
            set.bindValue(4, account);
        if (!set.exec())
            return false;
        channel = communicationChannel(contact, type, id);
    }
    emit instance()->communicationChannelChanged(QList<VCommunicationChannel> { channel }, sender);
    return true;
}

bool VBaseUserModel::setCommunicationChannelScope(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account,
    Vo::CommunicationChannelScope scope, SenderId sender)
{
    VCommunicationChannel channel;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery set(
            QStringLiteral(
                "UPDATE communicationChannels SET scope = ? WHERE localId = ? AND type = ? AND id "
                "= ? AND account %1 AND remove IS NULL")
                .arg(account.isEmpty() ? QStringLiteral("IS NULL") : QStringLiteral("= ?")));
        set.bindValue(0, int(scope));
        set.bindValue(1, contact.toLocalId());
        set.bindValue(2, int(type));
        set.bindValue(3, id);
        if (!account.isEmpty())
            set.bindValue(4, account);
        if (!set.exec())
            return false;
        channel = communicationChannel(contact, type, id);
    }
    emit instance()->communicationChannelChanged(QList<VCommunicationChannel> { channel }, sender);
    return true;
}

bool VBaseUserModel::setDefaultCommunicationChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account, SenderId sender,
    Vo::DefaultCommunicationChannel level)
{
    const QString accountId = account.isEmpty() ? QStringLiteral("default") : account;
    VCommunicationChannel channel;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery clear(QStringLiteral(
            "UPDATE communicationChannels SET isDefault = ? WHERE localId = ? AND type = ? AND "
            "account = ? AND isDefault = ? AND remove IS NULL"));
        clear.bindValue(0, int(Vo::NoDefaultChannel));
        clear.bindValue(1, contact.toLocalId());
        clear.bindValue(2, int(type));
        clear.bindValue(3, accountId);
        clear.bindValue(4, int(level));
        if (!clear.exec())
            return false;
        VUserModelQuery set(QStringLiteral(
            "UPDATE communicationChannels SET isDefault = ? WHERE localId = ? AND type = ? AND "
            "id = ? AND account = ? AND remove IS NULL"));
        set.bindValue(0, int(level));
        set.bindValue(1, contact.toLocalId());
        set.bindValue(2, int(type));
        set.bindValue(3, id);
        set.bindValue(4, accountId);
        if (!set.exec())
            return false;
        channel = communicationChannel(contact, type, id);
    }
    updateDefaultCommunicationChannel(VContactList { contact }, sender);
    emit instance()->communicationChannelChanged(QList<VCommunicationChannel> { channel }, sender);
    return true;
}

void VBaseUserModel::setAllContactsOffline(
    Vo::CommunicationChannelType type, const QString &account, SenderId sender)
{
    VDEBUG("basemodel") << "begin";
    {
        QMutexLocker locker(&m_mutex);
        QString sql = QStringLiteral("UPDATE communicationChannels SET status = %1, ctype = 0, "
                                     "flags = 0 WHERE localId != %2 AND status NOT IN (%3, %4)")
                          .arg(int(Vo::ChannelOffline))
                          .arg(m_currentUser.toLocalId())
                          .arg(int(Vo::ChannelStatusUnknown))
                          .arg(int(Vo::ChannelWaitingForAuthorization));
        if (type != Vo::CommunicationChannelUnknown)
            sql += QStringLiteral(" AND type = %1").arg(int(type));
        if (!account.isEmpty())
            sql += QStringLiteral(" AND account = ?");
        VDEBUG("basemodel") << sql;
        VUserModelQuery query(sql);
        if (!account.isEmpty())
            query.bindValue(0, account);
        if (!query.exec())
            return;
    }
    updateAllDefaultCommunicationChannel(sender);
    emit instance()->valueChanged(
        contactListByTagList(QStringList { QStringLiteral("contactlist") }),
        QSet<int> { Vo::StatusRole, Vo::StatusTextRole }, Vo::ContactGlobalValue, sender);
    VDEBUG("basemodel") << "end";
}

bool VBaseUserModel::setCurrentUserStatusText(const QString &text)
{
    VContact own;
    {
        QMutexLocker locker(&m_mutex);
        own = m_currentUser;
        VUserModelQuery query(QStringLiteral("UPDATE communicationChannels SET statusText = ? "
                                             "WHERE localId = ? AND account IS NOT NULL"));
        query.bindValue(0, text);
        query.bindValue(1, own.toLocalId());
        if (!query.exec())
            return false;
    }
    emit instance()->currentUserStatusTextChanged(text);
    emit instance()->valueChanged(own, Vo::StatusTextRole, Vo::ContactGlobalValue, NoSenderId);
    return true;
}

void VBaseUserModel::setClientSystemList(
    const VContactList &contacts, const QList<Vo::ClientSystem> &)
{
    emit instance()->valueChanged(contacts, QSet<int> { Vo::InternalClientSystemRole },
        Vo::ContactValueTypeUnknown, NoSenderId);
}

} // namespace vorlyn
