// The tag side of the contact store: tag queries, system tags, tag writes and the flags kept
// as tags.

#include "vbaseusermodel.h"

#include "vdebug.h"
#include "vstorehandoff.h"
#include "vusermodelquery.h"

#include <QElapsedTimer>

namespace vorlyn {

namespace {

// The tag signals, marked as passed on to receivers in other threads (vstorehandoff.h).
void vBaseUserModelEmitTagAdded(
    const VContactList &contacts, const QString &tag, VBaseUserModel::SenderId sender)
{
    storeSignalPassedOn();
    emit VBaseUserModel::instance()->tagAdded(contacts, tag, sender);
}

void vBaseUserModelEmitTagRemoved(
    const VContactList &contacts, const QString &tag, VBaseUserModel::SenderId sender)
{
    storeSignalPassedOn();
    emit VBaseUserModel::instance()->tagRemoved(contacts, tag, sender);
}

// "?,?,?" for n values.
QString vBaseUserModelTagPlaceholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QString vBaseUserModelJoinIds(const VContactList &contacts)
{
    return contacts.toStringList().join(QLatin1Char(','));
}

VTagList vBaseUserModelReadTags(VUserModelQuery &query)
{
    VTagList result;
    if (!query.exec())
        return result;
    while (query.next()) {
        VTag tag;
        tag.setText(query.value(0).toString());
        tag.setCount(query.value(1).toInt());
        tag.setMaxCount(query.value(2).toInt());
        tag.setVisible(query.value(3).toInt() != 0);
        tag.setDeleteAfterLogout(query.value(4).toInt() != 0);
        tag.setSystemTag(query.value(5).toInt() != 0);
        result << tag;
    }
    return result;
}

} // namespace

QStringList VBaseUserModel::quoteStringList(const QStringList &texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (QString text : texts)
        result << QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''"))
                + QLatin1Char('\'');
    return result;
}

// --- Queries ---------------------------------------------------------------------------------

bool VBaseUserModel::hasTag(const VContact &contact, const QString &tag)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId FROM tags WHERE localId = ?  AND lowerTag = ?"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, tag.toLower());
    return query.exec() && query.next();
}

bool VBaseUserModel::hasAllTag(const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId FROM tags WHERE  localId = ? AND  lowerTag = 'all' "));
    query.bindValue(0, contact.toLocalId());
    return query.exec() && query.next();
}

QStringList VBaseUserModel::tagList(const VContact &contact, Vo::TagOptions options)
{
    const int flag = options.testFlag(Vo::InvisibleTag) ? 0 : 1;
    QStringList conditions;
    if (!options.testFlag(Vo::InvisibleTag))
        conditions << QStringLiteral("visibility = %1").arg(1);
    if (options.testFlag(Vo::DeleteAfterLogoutTag))
        conditions << QStringLiteral("deleteAfterLogout = %1").arg(flag);
    if (options.testFlag(Vo::SystemTag))
        conditions << QStringLiteral("systemTag = %1").arg(flag);
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT tag FROM tags WHERE localId = ?  %1")
                              .arg(conditions.isEmpty() ? QString()
                                                        : QLatin1String(" AND ")
                                          + conditions.join(QLatin1String(" AND "))));
    query.bindValue(0, contact.toLocalId());
    QStringList result;
    if (query.exec()) {
        while (query.next())
            result << query.value(0).toString();
    }
    return result;
}

VTagList VBaseUserModel::tagListByContactList(const VContactList &contacts, Vo::TagOptions options)
{
    if (contacts.isEmpty())
        return VTagList();
    QStringList conditions;
    if (!options.testFlag(Vo::InvisibleTag))
        conditions << QStringLiteral("visibility = %1").arg(1);
    if (options.testFlag(Vo::DeleteAfterLogoutTag))
        conditions << QStringLiteral("deleteAfterLogout = %1").arg(0);
    if (options.testFlag(Vo::SystemTag))
        conditions << QStringLiteral("systemTag = %1").arg(0);
    const QString ids = vBaseUserModelJoinIds(contacts);
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT tag, COUNT(*), (SELECT COUNT(*) FROM tags WHERE  localId IN "
                       "(%1)), visibility, deleteAfterLogout, systemTag FROM tags WHERE "
                       "localId IN (%1)%2 GROUP BY tag ORDER BY tag COLLATE NOCASE")
            .arg(ids,
                conditions.isEmpty()
                    ? QString()
                    : QLatin1String(" AND ") + conditions.join(QLatin1String(" AND "))));
    return vBaseUserModelReadTags(query);
}

VTagList VBaseUserModel::tagListFromAllContacts(Vo::TagOptions, Vo::TagOptions)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT tag, COUNT(*), (SELECT COUNT(*) FROM tags), visibility, deleteAfterLogout, "
        "systemTag FROM tags WHERE  visibility = ? GROUP BY tag ORDER BY tag COLLATE NOCASE"));
    query.bindValue(0, 1);
    return vBaseUserModelReadTags(query);
}

QStringList VBaseUserModel::systemTagList()
{
    QSet<QString> tags { QStringLiteral("all"), QStringLiteral("contactlist"),
        QStringLiteral("visible on invisible"), QStringLiteral("auto accept file transfers"),
        QStringLiteral("sms"), QStringLiteral("block"), QStringLiteral("stealth"),
        QStringLiteral("addressbook") };
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT tag FROM tags WHERE  systemTag = 1 GROUP BY tag ORDER BY tag COLLATE NOCASE"));
    if (query.exec()) {
        while (query.next())
            tags.insert(query.value(0).toString());
    }
    return tags.values();
}

QSet<QString> VBaseUserModel::visibleTags()
{
    QSet<QString> tags;
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT tag FROM tags WHERE  visibility = 1 GROUP BY tag ORDER BY tag COLLATE NOCASE"));
    if (query.exec()) {
        while (query.next())
            tags.insert(query.value(0).toString());
    }
    return tags;
}

void VBaseUserModel::translateTagList(QStringList &tags)
{
    static const char *const natives[] = { "contactlist", "block", "visible on invisible",
        "auto accepting file transfers", "stealth", "all", "sms", "addressbook" };
    for (const char *native : natives) {
        const QString name = QString::fromLatin1(native);
        const qsizetype index = tags.lastIndexOf(name);
        if (index >= 0)
            tags[index] = translatedTag(name);
    }
}

VContactList VBaseUserModel::contactListByTagList(
    const QStringList &tags, const QStringList &excludedTags)
{
    VContactList result;
    if (tags.isEmpty() && excludedTags.isEmpty())
        return result;
    // The texts are bound, never pasted into the statement.
    QStringList conditions;
    if (!tags.isEmpty())
        conditions
            << QStringLiteral("lowerTag IN (%1)").arg(vBaseUserModelTagPlaceholders(tags.size()));
    if (!excludedTags.isEmpty())
        conditions << QStringLiteral("lowerTag NOT IN (%1)")
                          .arg(vBaseUserModelTagPlaceholders(excludedTags.size()));
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM tags WHERE %1 GROUP BY localId")
                              .arg(conditions.join(QLatin1String(" OR "))));
    int position = 0;
    for (const QString &tag : tags)
        query.bindValue(position++, tag);
    for (const QString &tag : excludedTags)
        query.bindValue(position++, tag);
    if (query.exec()) {
        while (query.next())
            result << VContact(query.value(0).toInt());
    }
    return result;
}

bool VBaseUserModel::removeAllDeleteAfterLogoutTags()
{
    bool ok;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery query(QStringLiteral("DELETE FROM tags WHERE deleteAfterLogout = 1"));
        ok = query.exec();
    }
    VDEBUG("basemodel") << "e";
    return ok;
}

// --- Writes ----------------------------------------------------------------------------------

// The tag trimmed, in the letter case of a shown tag that some contact already carries.
QString VBaseUserModel::adoptTagCase(const QString &tag)
{
    QString result = tag.trimmed();
    const VTagList existing = tagListFromAllContacts();
    for (const VTag &known : existing) {
        if (known.text().compare(result, Qt::CaseInsensitive) == 0)
            result = known.text();
    }
    return result;
}

bool VBaseUserModel::insertTagRow(
    const VContact &contact, const QString &tag, Vo::TagOptions options)
{
    VUserModelQuery query(QStringLiteral(
        "INSERT OR IGNORE INTO tags (localId, visibility, deleteAfterLogout, systemTag, tag, "
        "lowerTag) VALUES (?, ?, ?, ?, ?, ?)"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, options.testFlag(Vo::InvisibleTag) ? 0 : 1);
    query.bindValue(2, options.testFlag(Vo::DeleteAfterLogoutTag) ? 1 : 0);
    query.bindValue(3, options.testFlag(Vo::SystemTag) ? 1 : 0);
    query.bindValue(4, tag);
    query.bindValue(5, tag.toLower());
    return query.exec();
}

bool VBaseUserModel::addTag(
    const VContact &contact, const QString &tag, Vo::TagOptions options, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!insertTagRow(contact, adoptTagCase(tag), options))
            return false;
    }
    vBaseUserModelEmitTagAdded(VContactList { contact }, tag, sender);
    return true;
}

bool VBaseUserModel::addTagByContactList(
    const VContactList &contacts, const QString &tag, Vo::TagOptions options, SenderId sender)
{
    if (contacts.isEmpty())
        return true;
    if (!tryLockCleanup())
        return false;
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    m_mutex.lock();
    const QString text = adoptTagCase(tag);
    if (!beginImmediateTransaction())
        failed = true;
    for (int i = 0; !failed && i < contacts.size(); ++i) {
        if (contacts.at(i).toLocalId() == 0)
            continue;
        if (!insertTagRow(contacts.at(i), text, options)) {
            failed = true;
            break;
        }
        passEventLoop(clock, sender, true);
    }
    if (failed)
        rollbackTransaction();
    else if (!commitTransaction())
        failed = true;
    m_mutex.unlock();
    unlockCleanup();
    emit instance()->cleanupMutexReleased();
    if (failed) {
        VDEBUG("basemodel") << "Tag batch failed; nothing was written";
        return false;
    }
    vBaseUserModelEmitTagAdded(contacts, tag, sender);
    return true;
}

static bool vBaseUserModelDeleteTag(const VContact &contact, const QString &tag)
{
    VUserModelQuery query(QStringLiteral("DELETE FROM tags WHERE localId = ? AND lowerTag = ?"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, tag.trimmed().toLower());
    return query.exec();
}

bool VBaseUserModel::removeTag(const VContact &contact, const QString &tag, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!vBaseUserModelDeleteTag(contact, tag))
            return false;
    }
    vBaseUserModelEmitTagRemoved(VContactList { contact }, tag, sender);
    return true;
}

bool VBaseUserModel::removeTagByContactList(
    const VContactList &contacts, const QString &tag, SenderId sender)
{
    if (contacts.isEmpty())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        for (const VContact &contact : contacts) {
            if (!vBaseUserModelDeleteTag(contact, tag))
                return false;
        }
    }
    vBaseUserModelEmitTagRemoved(contacts, tag, sender);
    return true;
}

void VBaseUserModel::setUserTags(const VContact &contact, const QStringList &tags, SenderId sender)
{
    const QStringList current = tagList(contact, {});
    const QStringList system = systemTagList();
    auto containsNoCase = [](const QStringList &list, const QString &text) {
        return list.contains(text, Qt::CaseInsensitive);
    };

    // Tags are one tag whatever their letter case (the table's key is the lower-case text):
    // a tag that only changes its case is renamed, never removed.
    QStringList toAdd;
    QStringList toRename;
    for (const QString &tag : tags) {
        if (containsNoCase(system, tag))
            continue;
        if (current.contains(tag))
            continue;
        if (containsNoCase(current, tag))
            toRename << tag;
        else if (!toAdd.contains(tag, Qt::CaseInsensitive))
            toAdd << tag;
    }
    QStringList toRemove;
    for (const QString &tag : current) {
        if (!containsNoCase(tags, tag) && !containsNoCase(system, tag))
            toRemove << tag;
    }
    if (toAdd.isEmpty() && toRename.isEmpty() && toRemove.isEmpty())
        return;

    {
        QMutexLocker locker(&m_mutex);
        if (!beginImmediateTransaction())
            return;
        bool ok = true;
        for (const QString &tag : std::as_const(toAdd))
            ok = ok && insertTagRow(contact, tag, {});
        for (const QString &tag : std::as_const(toRename)) {
            VUserModelQuery rename(
                QStringLiteral("UPDATE tags SET tag = ? WHERE localId = ? AND lowerTag = ?"));
            rename.bindValue(0, tag);
            rename.bindValue(1, contact.toLocalId());
            rename.bindValue(2, tag.toLower());
            ok = ok && rename.exec();
        }
        for (const QString &tag : std::as_const(toRemove))
            ok = ok && vBaseUserModelDeleteTag(contact, tag);
        if (!ok) {
            rollbackTransaction();
            VDEBUG("basemodel") << "Cannot set the user tags";
            return;
        }
        if (!commitTransaction())
            return;
    }
    for (const QString &tag : std::as_const(toAdd))
        vBaseUserModelEmitTagAdded(VContactList { contact }, tag, sender);
    for (const QString &tag : std::as_const(toRename))
        vBaseUserModelEmitTagAdded(VContactList { contact }, tag, sender);
    for (const QString &tag : std::as_const(toRemove))
        vBaseUserModelEmitTagRemoved(VContactList { contact }, tag, sender);
}

static bool vBaseUserModelFlagTag(const VContactList &contacts, bool on, const QString &tag,
    Vo::TagOptions options, VBaseUserModel::SenderId sender)
{
    return on ? VBaseUserModel::addTagByContactList(contacts, tag, options, sender)
              : VBaseUserModel::removeTagByContactList(contacts, tag, sender);
}

bool VBaseUserModel::setBlock(const VContactList &contacts, bool on, SenderId sender)
{
    addTagByContactList(contacts, QStringLiteral("all"), Vo::TagSystem, sender);
    if (on)
        return addTagByContactList(
            contacts, QStringLiteral("block"), Vo::TagInvisible | Vo::TagSystem, sender);
    return removeTagByContactList(contacts, QStringLiteral("block"), NoSenderId);
}

bool VBaseUserModel::setStealth(const VContactList &contacts, bool on, SenderId sender)
{
    return vBaseUserModelFlagTag(
        contacts, on, QStringLiteral("stealth"), Vo::TagInvisible | Vo::TagSystem, sender);
}

bool VBaseUserModel::setSms(const VContactList &contacts, bool on, SenderId sender)
{
    return vBaseUserModelFlagTag(contacts, on, QStringLiteral("sms"), Vo::TagSystem, sender);
}

bool VBaseUserModel::showInContactList(const VContactList &contacts, bool on, SenderId sender)
{
    return vBaseUserModelFlagTag(
        contacts, on, QStringLiteral("contactlist"), Vo::TagInvisible | Vo::TagSystem, sender);
}

bool VBaseUserModel::setVisibleOnInvisible(const VContactList &contacts, bool on, SenderId sender)
{
    return vBaseUserModelFlagTag(contacts, on, QStringLiteral("visible on invisible"),
        Vo::TagInvisible | Vo::TagSystem, sender);
}

bool VBaseUserModel::setAutoAcceptForFileTransfer(
    const VContactList &contacts, bool on, SenderId sender)
{
    return vBaseUserModelFlagTag(contacts, on, QStringLiteral("auto accepting file transfers"),
        Vo::TagInvisible | Vo::TagSystem, sender);
}

} // namespace vorlyn
