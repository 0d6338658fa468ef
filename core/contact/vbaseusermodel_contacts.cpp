// Contacts of the store: creation and removal, lookups by value, private values and storage
// ids, the blinking marks, the dynamic and sorted contact lists and the local search.

#include "vbaseusermodel.h"

#include "vdebug.h"
#include "vusermodelquery.h"

namespace vorlyn {

namespace {

VContactList vBaseUserModelReadContacts(VUserModelQuery &query)
{
    VContactList result;
    if (!query.exec())
        return result;
    while (query.next())
        result << VContact(query.value(0).toInt());
    return result;
}

QString vBaseUserModelJoinNumbers(const QList<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(','));
}

QList<int> vBaseUserModelLocalIds(const VContactList &contacts)
{
    QList<int> ids;
    for (const VContact &contact : contacts)
        ids << contact.toLocalId();
    return ids;
}

QString vBaseUserModelPlaceholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QStringList vBaseUserModelLower(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts)
        result << text.toLower();
    return result;
}

} // namespace

// --- Lookups ---------------------------------------------------------------------------------

VContact VBaseUserModel::contactOf(int role, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral(
        "SELECT localId FROM contactValues WHERE valueName =  ? AND value = ? LIMIT 1"));
    query.bindValue(0, role);
    query.bindValue(1, value);
    if (query.exec() && query.next())
        return VContact(query.value(0).toInt());
    return VContact(-1);
}

VContact VBaseUserModel::contactOf(const QList<int> &roles, const QVariant &value)
{
    if (roles.isEmpty())
        return VContact(-1);
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE valueName IN "
                                         "(%1)  AND value = ?  LIMIT 1")
                              .arg(vBaseUserModelJoinNumbers(roles)));
    query.bindValue(0, value);
    if (query.exec() && query.next())
        return VContact(query.value(0).toInt());
    return VContact(-1);
}

VContactList VBaseUserModel::contactListOf(int role, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId FROM contactValues WHERE valueName =  ? AND value = ?"));
    query.bindValue(0, role);
    query.bindValue(1, value);
    return vBaseUserModelReadContacts(query);
}

VContactList VBaseUserModel::contactListWhichHasRole(int role)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE valueName =  ?"));
    query.bindValue(0, role);
    return vBaseUserModelReadContacts(query);
}

bool VBaseUserModel::hasLocalId(int localId)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE localId = ?"));
    query.bindValue(0, localId);
    return query.exec() && query.next();
}

bool VBaseUserModel::hasPrivateValues()
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE scope = 1"));
    return query.exec() && query.next();
}

VBaseUserModel::ValueMap VBaseUserModel::privateValues(const VContactList &contacts)
{
    ValueMap result;
    if (contacts.isEmpty())
        return result;
    {
        QMutexLocker locker(&m_mutex);
        QStringList ids = contacts.toStringList();
        VUserModelQuery query(QStringLiteral("SELECT localId, valueName, value FROM contactValues "
                                             "WHERE scope = 1 AND localId IN ( ")
            + ids.join(QLatin1String(", ")) + QStringLiteral(" )"));
        if (query.exec()) {
            while (query.next())
                result.insert(qMakePair(VContact(query.value(0).toInt()),
                                  Vo::ContactModelRoles(query.value(1).toInt())),
                    query.value(2));
        }
    }
    VDEBUG("basemodel") << "private values of" << contacts.size() << "contacts:" << result.size();
    return result;
}

VBaseUserModel::ValueMap VBaseUserModel::privateValues(const VContact &contact)
{
    if (!contact.isValid())
        return ValueMap();
    return privateValues(VContactList { contact });
}

int VBaseUserModel::nextFreePrivateDataStorageId()
{
    QMutexLocker locker(&m_mutex);
    int candidate = m_storageIdCounter;
    VUserModelQuery query(QStringLiteral("SELECT value FROM contactValues WHERE valueName = ")
        + QString::number(int(Vo::InternalPrivateDataStorageId))
        + QStringLiteral(" ORDER BY CAST( value AS INTEGER) DESC LIMIT 1"));
    if (query.exec() && query.next())
        candidate = qMax(candidate, query.value(0).toInt());
    m_storageIdCounter = candidate + 1;
    return candidate + 1;
}

bool VBaseUserModel::checkStorageId(int storageId, const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    {
        VUserModelQuery query(QStringLiteral("SELECT value FROM contactValues WHERE valueName = ")
            + QString::number(int(Vo::InternalPrivateDataStorageId))
            + QStringLiteral(" AND localId = ") + QString::number(contact.toLocalId()));
        if (query.exec() && query.next())
            return query.value(0).toInt() == storageId;
    }
    VUserModelQuery query(QStringLiteral("SELECT value FROM contactValues WHERE valueName = ")
        + QString::number(int(Vo::InternalPrivateDataStorageId)) + QStringLiteral(" AND value = ")
        + QString::number(storageId));
    if (!query.exec())
        return false;
    return !query.next();
}

void VBaseUserModel::initializeBlinkingContactSet()
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(
        QStringLiteral("SELECT localId FROM contactValues WHERE valueName =  ? and value = ?"));
    query.bindValue(0, int(Vo::InternalNewChatRole));
    query.bindValue(1, 1);
    if (query.exec()) {
        while (query.next())
            m_blinkingContactSet.insert(VContact(query.value(0).toInt()));
    }
}

void VBaseUserModel::cleanupBlinkingContactSet()
{
    QMutexLocker locker(&m_mutex);
    const int roles[]
        = { Vo::InternalNewFileRole, Vo::InternalIsTypingRole, Vo::InternalNewChatRole };
    for (int role : roles) {
        VUserModelQuery query(QStringLiteral("DELETE FROM  contactValues WHERE valueName = ?"));
        query.bindValue(0, role);
        query.exec();
    }
}

// --- Lists -----------------------------------------------------------------------------------

QString VBaseUserModel::containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')
            || c == QLatin1Char('*'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('*') + escaped + QLatin1Char('*');
}

VContactList VBaseUserModel::generateDynamicList(const QString &filterPattern,
    const QStringList &dynamicTagList, const QStringList &persistentTagList,
    const QStringList &exlusionTagList, const VContactList &exclusionList,
    Vo::ContactListSorting sortingMode, Vo::ShowContactByStatusOption showContactByStatus)
{
    QMutexLocker locker(&m_mutex);
    QStringList conditions;
    QVariantList values;

    // User text is bound, and its LIKE wildcards are escaped: typing "%" finds a "%".
    if (!filterPattern.isEmpty()) {
        const QString pattern = containsPattern(filterPattern);
        conditions << QStringLiteral(
            "(valueName IN (?, ?, ?) AND value LIKE ? ESCAPE '\\' OR EXISTS (SELECT localId "
            "FROM tags WHERE localId = cv.localId AND lowerTag = ?) OR EXISTS (SELECT localId "
            "FROM communicationChannels WHERE localId = cv.localId AND  id LIKE ? ESCAPE '\\' "
            "AND remove IS NULL))");
        values << QStringLiteral("34") << QStringLiteral("35") << QStringLiteral("36") << pattern
               << nativeTag(filterPattern).toLower() << pattern;
    } else {
        conditions << QStringLiteral("valueName = ?");
        values << QStringLiteral("34");
    }
    if (!exclusionList.isEmpty())
        conditions << QStringLiteral("localId NOT IN (%1)")
                          .arg(vBaseUserModelJoinNumbers(vBaseUserModelLocalIds(exclusionList)));
    auto tagCondition = [&](const QStringList &tags, bool negated) {
        conditions << QStringLiteral("%1EXISTS (SELECT localId FROM tags WHERE localId = "
                                     "cv.localId AND lowerTag IN (%2))")
                          .arg(negated ? QStringLiteral("NOT ") : QString(),
                              vBaseUserModelPlaceholders(tags.size()));
        for (const QString &tag : vBaseUserModelLower(tags))
            values << tag;
    };
    if (!dynamicTagList.isEmpty())
        tagCondition(dynamicTagList, false);
    if (!persistentTagList.isEmpty())
        tagCondition(persistentTagList, false);
    if (!exlusionTagList.isEmpty())
        tagCondition(exlusionTagList, true);
    if (showContactByStatus == Vo::ShowOnlyOnlineContacts)
        conditions << QStringLiteral("EXISTS (SELECT localId FROM communicationChannels WHERE "
                                     "localId = cv.localId   AND remove IS NULL AND isDefault > 0 "
                                     "AND status NOT IN (%2, %3, %4) )")
                          .arg(int(Vo::ChannelStatusUnknown))
                          .arg(int(Vo::ChannelWaitingForAuthorization))
                          .arg(int(Vo::ChannelOffline));

    const QString nickname = QStringLiteral("(SELECT value FROM contactValues WHERE localId == "
                                            "cv.localId AND valueName = %1 ORDER BY scope DESC) "
                                            "COLLATE NOCASE")
                                 .arg(int(Vo::NicknameRole));
    QString sort;
    switch (sortingMode) {
    case Vo::SortByChannelType:
        sort = QStringLiteral(" (SELECT type FROM communicationChannels WHERE localId = cv.localId "
                              " AND remove IS NULL ORDER BY isDefault DESC, type LIMIT 1), ")
            + nickname;
        break;
    case Vo::SortByStatus:
        sort = QStringLiteral("(SELECT COALESCE( (SELECT status FROM communicationChannels WHERE "
                              "localId = cv.localId  AND remove IS NULL ORDER BY isDefault DESC, "
                              "status LIMIT 1),9999 )), ")
            + nickname;
        break;
    default:
        sort = QLatin1Char(' ') + nickname;
        break;
    }

    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues cv WHERE  %1 AND "
                                         "EXISTS (SELECT localId FROM tags WHERE localId = "
                                         "cv.localId  AND lowerTag = 'all')  GROUP BY localId "
                                         "ORDER BY %2")
                              .arg(conditions.join(QLatin1String(" AND ")), sort));
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return vBaseUserModelReadContacts(query);
}

VContactList VBaseUserModel::generateSortedList(
    int role, Qt::SortOrder order, const VContactList &contacts)
{
    if (contacts.isEmpty())
        return VContactList();
    QMutexLocker locker(&m_mutex);
    const QString ids = vBaseUserModelJoinNumbers(vBaseUserModelLocalIds(contacts));
    const QString sql = order == Qt::AscendingOrder
        ? QStringLiteral("SELECT localId FROM contactValues cv  WHERE localId IN (%1) AND "
                         "valueName = ?1 AND EXISTS (SELECT localId FROM tags WHERE localId = "
                         "cv.localId  AND lowerTag = 'all') GROUP BY localId ORDER BY value "
                         "COLLATE NOCASE ")
        : QStringLiteral("SELECT localId FROM contactValues cv  WHERE localId IN (%1) AND "
                         "valueName = ?1  AND EXISTS (SELECT localId FROM tags WHERE localId "
                         "= cv.localId  AND lowerTag = 'all') GROUP BY localId ORDER BY value  "
                         "COLLATE NOCASE DESC");
    VUserModelQuery query(sql.arg(ids));
    query.bindValue(0, role);
    VContactList result = vBaseUserModelReadContacts(query);
    QSet<VContact> seen(result.begin(), result.end());
    for (const VContact &contact : contacts) {
        if (!seen.contains(contact)) {
            seen.insert(contact);
            result << contact;
        }
    }
    return result;
}

QString VBaseUserModel::searchClause(Vo::SearchOptions options)
{
    QStringList clauses;
    if (options.testFlag(Vo::PictureOnlySearch))
        clauses << QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName "
                                  "= %1)")
                       .arg(int(Vo::PictureRole));
    if (options.testFlag(Vo::OnlineOnlySearch))
        clauses << QStringLiteral("localId IN (SELECT localId FROM communicationChannels WHERE "
                                  "status NOT IN (%1, %2, %3, %4))")
                       .arg(int(Vo::ChannelBusy))
                       .arg(int(Vo::ChannelOffline))
                       .arg(int(Vo::ChannelWaitingForAuthorization))
                       .arg(int(Vo::ChannelStatusUnknown));
    return clauses.join(QLatin1String(" AND "));
}

// --- Search requests -------------------------------------------------------------------------

QString VBaseUserModel::convertToString(
    const QVariant &value, const QString &prefix, const QString &suffix)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::QString: {
        QString content = prefix + value.toString() + suffix;
        content.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + content + QLatin1Char('\'');
    }
    default:
        return QString();
    }
}

QString VBaseUserModel::searchClause(const VContactSearchRequest &request)
{
    // The values are bound (see searchClauseValues()), never pasted into the statement.
    QString clause;
    switch (request.comparator) {
    case EqualComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value = ?) ");
        break;
    case GreaterOrEqualComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value >= ?) ");
        break;
    case LessComparator:
    case LessThanComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value < ?) ");
        break;
    case GreaterThanComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value > ?) ");
        break;
    case BetweenComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND  value BETWEEN ? AND ?)");
        break;
    case BeginsWithComparator:
    case ContainsComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value LIKE ? ESCAPE '\\') ");
        break;
    case LikeComparator:
        clause = QStringLiteral("localId IN (SELECT localId FROM contactValues WHERE valueName = "
                                "%1 AND value LIKE ?) ");
        break;
    default:
        return QString();
    }
    return clause.arg(int(request.role));
}

QVariantList VBaseUserModel::searchClauseValues(const VContactSearchRequest &request)
{
    // A value that is neither a number nor a text binds as NULL, which matches nothing.
    auto plain = [](const QVariant &value) -> QVariant {
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QString:
            return value;
        default:
            return QVariant();
        }
    };
    auto pattern = [&plain](const QVariant &value, bool leading) -> QVariant {
        if (value.metaType().id() != QMetaType::QString)
            return plain(value);
        const QString contains = containsPattern(value.toString());
        return leading ? contains : contains.mid(1); // "text*" or "*text*"
    };
    switch (request.comparator) {
    case EqualComparator:
    case GreaterOrEqualComparator:
    case LessComparator:
    case LessThanComparator:
    case GreaterThanComparator:
    case LikeComparator:
        return { plain(request.value) };
    case BetweenComparator:
        return { plain(request.value), plain(request.secondValue) };
    case BeginsWithComparator:
        return { pattern(request.value, false) };
    case ContainsComparator:
        return { pattern(request.value, true) };
    default:
        return {};
    }
}

void VBaseUserModel::localSearch(
    const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &searchId)
{
    QStringList clauses;
    QVariantList values;
    for (const VContactSearchRequest &request : requests) {
        const QString clause = searchClause(request);
        // A condition without a clause cannot hold: the search then finds nothing.
        clauses << (clause.isNull() ? QStringLiteral("0") : clause);
        values << searchClauseValues(request);
    }
    const QString optionClause = searchClause(options);
    if (!optionClause.isEmpty())
        clauses << optionClause;
    if (clauses.isEmpty())
        clauses << QStringLiteral("1");

    VContactList found;
    {
        QMutexLocker locker(&m_mutex);
        VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE %1 AND "
                                             "localId != %2")
                                  .arg(clauses.join(QLatin1String(" AND ")))
                                  .arg(m_currentUser.toLocalId()));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        found = vBaseUserModelReadContacts(query);
    }
    emit instance()->found(found, searchId);
    emit instance()->searchGlobal(requests, options, searchId);
}

void VBaseUserModel::emitGlobalSearch(
    const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &searchId)
{
    emit instance()->searchGlobal(requests, options, searchId);
}

void VBaseUserModel::searchVorlynId(quint32 vorlynId)
{
    emit instance()->signalSearchVorlynId(vorlynId);
}

QList<VContact> VBaseUserModel::searchInCommunicationChannelId(const QString &text)
{
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT DISTINCT localId FROM communicationChannels WHERE "
                                         "remove IS NULL AND id LIKE ? ESCAPE '\\'"));
    query.bindValue(0, containsPattern(text));
    return vBaseUserModelReadContacts(query);
}

VContactList VBaseUserModel::contactListOfNewIncomingEvent(const QList<int> &roles)
{
    if (roles.isEmpty())
        return VContactList();
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT localId FROM contactValues WHERE valueName IN "
                                         "(%1) ORDER BY value LIMIT 1")
                              .arg(vBaseUserModelJoinNumbers(roles)));
    return vBaseUserModelReadContacts(query);
}

// --- Creation and removal --------------------------------------------------------------------

VContact VBaseUserModel::takeNewLocalId()
{
    QMutexLocker locker(&m_mutex);
    if (m_localIdCounter == -1) {
        VUserModelQuery query(QStringLiteral("SELECT MAX(localId) FROM contactValues"));
        int highest = 0;
        if (query.exec() && query.next())
            highest = query.value(0).toInt();
        m_localIdCounter = highest + 1;
    }
    return VContact(m_localIdCounter);
}

static bool vBaseUserModelInsertLocalId(const VContact &contact)
{
    VUserModelQuery query(QStringLiteral(
        "INSERT INTO contactValues (localId, valueName, scope, value) VALUES (?, ?, 0, ?)"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, int(Vo::LocalIdRole));
    query.bindValue(2, contact.toLocalId());
    return query.exec();
}

VContact VBaseUserModel::createContact(const QString &nickname, const QString &tag, SenderId sender)
{
    VDEBUG("basemodel") << "Create new contact!";
    VContact contact;
    {
        QMutexLocker locker(&m_mutex);
        contact = takeNewLocalId();
        m_localIdCounter += 2;
        if (!vBaseUserModelInsertLocalId(contact)) {
            VDEBUG("basemodel") << "Cannot create contact" << contact.toLocalId();
            return VContact(-1);
        }
    }
    if (!tag.isEmpty())
        addTag(contact, tag, Vo::TagInvisible | Vo::TagSystem, NoSenderId);
    if (!nickname.isEmpty())
        setGlobalValue(contact, nickname, Vo::NicknameRole, Synchronizer);
    emit instance()->contactCreated(VContactList { contact }, sender);
    VDEBUG("basemodel") << "Created contact" << contact.toLocalId();
    return contact;
}

VContact VBaseUserModel::createCurrentUserContact()
{
    VContact contact;
    {
        QMutexLocker locker(&m_mutex);
        contact = takeNewLocalId();
        m_localIdCounter += 2;
        if (!vBaseUserModelInsertLocalId(contact))
            return VContact(-1);
    }
    addTag(contact, QStringLiteral("all"), Vo::TagInvisible | Vo::TagSystem, NoSenderId);
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("INSERT OR REPLACE INTO contactValues (localId, "
                                         "valueName, scope, value) VALUES (?, ?, ?, ?)"));
    const int roles[] = { Vo::VorlynIdRole, Vo::NicknameRole };
    for (int role : roles) {
        query.bindValue(0, contact.toLocalId());
        query.bindValue(1, role);
        query.bindValue(2, 0);
        query.bindValue(3, m_currentUserVorlynId);
        if (!query.exec())
            return VContact(-1);
    }
    return contact;
}

VContactList VBaseUserModel::createContactList(int count, const QString &tag, SenderId sender)
{
    VContactList list;
    if (count <= 0)
        return list;
    {
        QMutexLocker locker(&m_mutex);
        if (!beginImmediateTransaction())
            return VContactList();
        const int first = takeNewLocalId().toLocalId();
        for (int i = 0; i < count; ++i) {
            const VContact contact(first + i);
            if (!vBaseUserModelInsertLocalId(contact)) {
                rollbackTransaction();
                VDEBUG("basemodel") << "Cannot create contacts";
                return VContactList();
            }
            list << contact;
        }
        if (!commitTransaction())
            return VContactList();
        m_localIdCounter = first + count;
    }
    if (!tag.isEmpty())
        addTagByContactList(list, tag, Vo::TagInvisible | Vo::TagSystem, NoSenderId);
    emit instance()->contactCreated(list, sender);
    return list;
}

void VBaseUserModel::removeContact(const VContact &contact, const QString &text, SenderId sender)
{
    emit instance()->contactAboutToBeRemoved(contact, sender);
    removeTag(contact, QStringLiteral("all"), NoSenderId);
    setValue(contact, true, Vo::InternalDeleteAfterLogoutRole, NoSenderId);
    emit instance()->contactRemoved(contact, text, sender);
}

void VBaseUserModel::removeAllDeleteAfterLogoutContacts()
{
    VDEBUG("basemodel") << "begin";
    const VContactList contacts = contactListWhichHasRole(Vo::InternalDeleteAfterLogoutRole);
    if (contacts.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    if (!beginImmediateTransaction())
        return;
    const char *tables[] = { "contactValues", "tags", "communicationChannels" };
    for (const VContact &contact : contacts) {
        for (const char *table : tables) {
            VUserModelQuery query(
                QStringLiteral("DELETE FROM %1 WHERE localId = ?").arg(QLatin1String(table)));
            query.bindValue(0, contact.toLocalId());
            if (!query.exec()) {
                rollbackTransaction();
                return;
            }
        }
    }
    commitTransaction();
}

} // namespace vorlyn
