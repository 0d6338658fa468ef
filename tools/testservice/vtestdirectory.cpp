#include "vtestdirectory.h"

#include "vtestprotocol.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <type_traits>

namespace vorlyn {

namespace {

using namespace testservice;

template <typename T> void vtestDirectoryAppend(QByteArray *out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out->append(bytes, sizeof(T));
}

// Text values are held as UTF-8 bytes or as a QString.
QString vtestDirectoryText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString()
                                                : QString::fromUtf8(value.toByteArray());
}

// Reads a request's arguments in wire order, each checked against the field and type its
// layout names. Once a read fails the reader stays failed.
class VTestRequestReader
{
public:
    explicit VTestRequestReader(const VTestMessage &request)
        : m_args(request.args)
    { }

    std::optional<quint32> read(quint16 field, quint8 type)
    {
        if (m_failed || m_pos >= m_args.size() || m_args.at(m_pos).field != field
            || m_args.at(m_pos).type != type) {
            m_failed = true;
            return std::nullopt;
        }
        return m_args.at(m_pos++).value.toUInt();
    }

    // The next argument as it is, when it has this field and type.
    std::optional<VTestArg> readArg(quint16 field, quint8 type)
    {
        if (!nextIs(field, type)) {
            m_failed = true;
            return std::nullopt;
        }
        return m_args.at(m_pos++);
    }

    // The next argument whatever its field and type.
    std::optional<VTestArg> readAny()
    {
        if (m_failed || m_pos >= m_args.size()) {
            m_failed = true;
            return std::nullopt;
        }
        return m_args.at(m_pos++);
    }

    // Whether the next argument has this field and type; the reader does not move.
    bool nextIs(quint16 field, quint8 type) const
    {
        return !m_failed && m_pos < m_args.size() && m_args.at(m_pos).field == field
            && m_args.at(m_pos).type == type;
    }

    // A text argument as UTF-8, or nothing; an absent optional text reads as nothing too.
    std::optional<QString> readText(quint16 field)
    {
        const std::optional<VTestArg> arg = readArg(field, DT_TEXT);
        if (!arg)
            return std::nullopt;
        return vtestDirectoryText(arg->value);
    }

    // A count followed by that many user ids.
    std::optional<QList<quint32>> readIds(quint16 countField)
    {
        const std::optional<quint32> count = read(countField, DT_UINT16);
        if (!count)
            return std::nullopt;
        QList<quint32> ids;
        for (quint32 i = 0; i < *count; ++i) {
            const std::optional<quint32> id = read(DF_USERID, DT_UINT32);
            if (!id)
                return std::nullopt;
            ids.append(*id);
        }
        return ids;
    }

    // A field count followed by that many field ids.
    std::optional<QList<quint16>> readFields()
    {
        const std::optional<quint32> count = read(DF_USERDATAFIELDCOUNT, DT_UINT16);
        if (!count)
            return std::nullopt;
        QList<quint16> fields;
        for (quint32 i = 0; i < *count; ++i) {
            const std::optional<quint32> field = read(DF_USERDATAFIELD, DT_UINT16);
            if (!field)
                return std::nullopt;
            fields.append(quint16(*field));
        }
        return fields;
    }

    // True when every argument was read and none failed.
    bool complete() const { return !m_failed && m_pos == m_args.size(); }

private:
    QList<VTestArg> m_args;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

VTestDirectory::Answer vtestDirectoryError(quint32 code)
{
    return VTestDirectory::Answer { code, {} };
}

VTestArg vtestDirectoryCount(quint16 field, qsizetype count)
{
    return VTestArg { DT_UINT16, field, uint(count) };
}

VTestArg vtestDirectoryUserId(quint32 id)
{
    return VTestArg { DT_UINT32, DF_USERID, uint(id) };
}

// The list kind and count field of the five list downloads and the two authorization lists.
std::optional<QPair<VTestDirectory::ListKind, quint16>> vtestDirectoryListOf(quint16 command)
{
    switch (command) {
    case CMD_CL_UD_GETBLOCKLIST:
        return qMakePair(VTestDirectory::BlockList, quint16(DF_BLOCKCOUNT));
    case CMD_CL_UD_GETVISIBLELIST:
        return qMakePair(VTestDirectory::VisibleList, quint16(DF_USERCOUNT));
    case CMD_CL_UD_GETINVISIBLELIST:
        return qMakePair(VTestDirectory::InvisibleList, quint16(DF_USERCOUNT));
    case CMD_CL_UD_GETFADEOUTLIST:
        return qMakePair(VTestDirectory::HiddenList, quint16(DF_USERCOUNT));
    case CMD_CL_UD_GETFTAUTOACCEPTLIST:
        return qMakePair(VTestDirectory::AutoAcceptList, quint16(DF_USERCOUNT));
    case CMD_CL_UD_GETAUTHWAITINGLIST:
        return qMakePair(VTestDirectory::AuthWaiting, quint16(DF_USERCOUNT));
    case CMD_CL_UD_GETAUTHREQUESTEDLIST:
        return qMakePair(VTestDirectory::AuthRequested, quint16(DF_USERCOUNT));
    default:
        return std::nullopt;
    }
}

// The list that a list push replaces.
std::optional<VTestDirectory::ListKind> vtestDirectoryListSetBy(quint16 command)
{
    switch (command) {
    case CMD_CL_UD_SETVISIBLELIST:
        return VTestDirectory::VisibleList;
    case CMD_CL_UD_SETINVISIBLELIST:
        return VTestDirectory::InvisibleList;
    case CMD_CL_UD_SETFTAUTOACCEPTLIST:
        return VTestDirectory::AutoAcceptList;
    case CMD_CL_UD_SETFADEOUTLIST:
        return VTestDirectory::HiddenList;
    default:
        return std::nullopt;
    }
}

// Search comparators as the client numbers them.
enum VTestSearchComparator : quint8 {
    SearchEqual = 1,
    SearchAtLeast = 2,
    SearchLessThan = 3,
    SearchBetween = 4,
    SearchLike = 6,
};

// A pattern comparison: "*" stands for any run of characters, letter case does not count.
bool vtestDirectoryLike(const QString &text, const QString &pattern)
{
    QString expression;
    const QStringList parts = pattern.split(QLatin1Char('*'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            expression += QStringLiteral(".*");
        expression += QRegularExpression::escape(parts.at(i));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

// One condition of a search by conditions.
struct VTestSearchCondition
{
    quint16 field = 0;
    quint8 comparator = 0;
    QList<QVariant> values;
};

bool vtestDirectoryIsTextField(quint16 field)
{
    return field == DF_USERNAME || field == DF_FIRSTNAME || field == DF_LASTNAME
        || field == DF_EMAIL || field == DF_CITY;
}

bool vtestDirectoryIsNumberField(quint16 field)
{
    return field == DF_AGE || field == DF_GENDER || field == DF_IMAGEEXISTS
        || field == DF_COUNTRYID;
}

template <typename T> bool vtestDirectoryCompare(const T &value, const VTestSearchCondition &c)
{
    auto operand = [&c](int i) {
        if constexpr (std::is_same_v<T, QString>)
            return vtestDirectoryText(c.values.at(i));
        else
            return c.values.at(i).toLongLong();
    };
    switch (c.comparator) {
    case SearchEqual:
        if constexpr (std::is_same_v<T, QString>)
            return value.compare(operand(0), Qt::CaseInsensitive) == 0;
        else
            return value == operand(0);
    case SearchAtLeast:
        return !(value < operand(0));
    case SearchLessThan:
        return value < operand(0);
    case SearchBetween:
        return !(value < operand(0)) && !(operand(1) < value);
    case SearchLike:
        if constexpr (std::is_same_v<T, QString>)
            return vtestDirectoryLike(value, operand(0));
        else
            return vtestDirectoryLike(QString::number(value), vtestDirectoryText(c.values.at(0)));
    default:
        return false;
    }
}

} // namespace

void VTestDirectory::addUser(const User &user)
{
    m_users.insert(user.id, user);
}

bool VTestDirectory::removeUser(quint32 id)
{
    return m_users.remove(id) > 0;
}

bool VTestDirectory::hasUser(quint32 id) const
{
    return m_users.contains(id);
}

std::optional<VTestDirectory::User> VTestDirectory::user(quint32 id) const
{
    const auto it = m_users.constFind(id);
    if (it == m_users.cend())
        return std::nullopt;
    return *it;
}

QList<quint32> VTestDirectory::userIds() const
{
    return m_users.keys();
}

bool VTestDirectory::setField(quint32 userId, quint8 type, quint16 field, const QVariant &value)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end())
        return false;
    it->fields.insert(field, VTestArg { type, field, value });
    return true;
}

bool VTestDirectory::setRevision(quint32 userId, quint32 revision)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end())
        return false;
    it->revision = revision;
    return true;
}

bool VTestDirectory::setStatus(quint32 userId, quint8 status)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end())
        return false;
    it->status = status;
    return true;
}

bool VTestDirectory::setLanguages(quint32 userId, const QList<quint16> &languageIds)
{
    return setField(userId, DT_BINARY, DF_LANGUAGES, languageList(languageIds));
}

bool VTestDirectory::setPicture(quint32 userId, const QByteArray &picture, const QByteArray &hash)
{
    const auto it = m_users.find(userId);
    if (it == m_users.end())
        return false;
    it->picture = picture;
    it->pictureHash = !hash.isEmpty() || picture.isEmpty()
        ? hash
        : QCryptographicHash::hash(picture, QCryptographicHash::Md5);
    return true;
}

void VTestDirectory::setList(quint32 ownerId, ListKind kind, const QList<quint32> &userIds)
{
    m_owners[ownerId].lists.insert(kind, userIds);
}

QList<quint32> VTestDirectory::list(quint32 ownerId, ListKind kind) const
{
    return m_owners.value(ownerId).lists.value(kind);
}

void VTestDirectory::addOtherUserData(quint32 ownerId, const OtherUserData &record)
{
    QList<OtherUserData> &records = m_owners[ownerId].otherUserData;
    for (OtherUserData &existing : records) {
        if (existing.storageType == record.storageType && existing.id == record.id) {
            existing = record;
            return;
        }
    }
    records.append(record);
}

bool VTestDirectory::removeOtherUserData(quint32 ownerId, quint16 storageType, quint32 id)
{
    const auto owner = m_owners.find(ownerId);
    if (owner == m_owners.end())
        return false;
    return owner->otherUserData.removeIf([storageType, id](const OtherUserData &record) {
        return record.storageType == storageType && record.id == id;
    }) > 0;
}

QList<VTestDirectory::OtherUserData> VTestDirectory::otherUserData(quint32 ownerId) const
{
    return m_owners.value(ownerId).otherUserData;
}

bool VTestDirectory::knowsOwner(quint32 ownerId) const
{
    return ownerId != 0 && (m_users.contains(ownerId) || m_owners.contains(ownerId));
}

bool VTestDirectory::isEmpty() const
{
    return m_users.isEmpty() && m_owners.isEmpty();
}

void VTestDirectory::clear()
{
    m_users.clear();
    m_owners.clear();
    m_texts.clear();
}

std::optional<QString> VTestDirectory::lastText(quint32 toUserId, quint32 fromUserId) const
{
    const auto it = m_texts.constFind(qMakePair(toUserId, fromUserId));
    if (it == m_texts.cend())
        return std::nullopt;
    return *it;
}

void VTestDirectory::merge(const VTestDirectory &other)
{
    for (const User &user : other.m_users)
        addUser(user);
    for (auto owner = other.m_owners.cbegin(); owner != other.m_owners.cend(); ++owner) {
        Owner &mine = m_owners[owner.key()];
        for (auto list = owner->lists.cbegin(); list != owner->lists.cend(); ++list)
            mine.lists.insert(list.key(), list.value());
        for (const OtherUserData &record : owner->otherUserData)
            addOtherUserData(owner.key(), record);
    }
    for (auto text = other.m_texts.cbegin(); text != other.m_texts.cend(); ++text)
        m_texts.insert(text.key(), text.value());
}

bool VTestDirectory::handles(quint16 applicationId, quint16 command)
{
    if (applicationId == APPL_GENERAL)
        return command == CMD_CL_MS_GETKNOWNUSERS;
    if (applicationId != APPL_USERDATA)
        return false;
    switch (command) {
    case CMD_CL_UD_GETUSERDATA:
    case CMD_CL_UD_GETGENERALUSERINFOS:
    case CMD_CL_UD_GETIMAGEHASHES:
    case CMD_CL_UD_GETIMAGE:
    case CMD_CL_UD_GETUSERINFOS:
    case CMD_CL_UD_GETPRIVATEUSERDATA:
    case CMD_CL_UD_GETOTHERUSERDATA:
    case CMD_CL_UD_GETNEWOTHERUSERDATAIDS:
    case CMD_CL_UD_GETUSERSSTATUS:
    case CMD_CL_UD_SEARCHFIELD:
        return true;
    default:
        return vtestDirectoryListOf(command).has_value() || changesState(applicationId, command);
    }
}

bool VTestDirectory::changesState(quint16 applicationId, quint16 command)
{
    if (applicationId != APPL_USERDATA)
        return false;
    switch (command) {
    case CMD_CL_UD_SAVEUSERDATA:
    case CMD_CL_UD_SENDAUTHREQUEST:
    case CMD_CL_UD_SENDAUTHALLOW:
    case CMD_CL_UD_SENDAUTHREJECT:
    case CMD_CL_UD_BLOCKUSER:
    case CMD_CL_UD_UNBLOCKUSER:
    case CMD_CL_UD_DELETEUSER:
    case CMD_CL_UD_SETOWNIMAGE:
    case CMD_CL_UD_SAVEOTHERUSERDATA:
    case CMD_CL_UD_DELETEOTHERUSERDATA:
    case CMD_CL_UD_REMOVESENTAUTHREQUEST:
        return true;
    default:
        return vtestDirectoryListSetBy(command).has_value();
    }
}

VTestDirectory::User &VTestDirectory::ownUser(quint32 ownerId)
{
    auto it = m_users.find(ownerId);
    if (it == m_users.end()) {
        User user;
        user.id = ownerId;
        it = m_users.insert(ownerId, user);
    }
    return *it;
}

void VTestDirectory::addToList(quint32 ownerId, ListKind kind, quint32 userId)
{
    QList<quint32> &ids = m_owners[ownerId].lists[kind];
    if (!ids.contains(userId))
        ids.append(userId);
}

void VTestDirectory::removeFromList(quint32 ownerId, ListKind kind, quint32 userId)
{
    const auto owner = m_owners.find(ownerId);
    if (owner == m_owners.end())
        return;
    const auto list = owner->lists.find(kind);
    if (list != owner->lists.end())
        list->removeAll(userId);
}

std::optional<VTestDirectory::Answer> VTestDirectory::apply(
    quint32 ownerId, const VTestMessage &request)
{
    if (!handles(request.applicationId, request.command))
        return std::nullopt;
    if (!changesState(request.applicationId, request.command))
        return answer(ownerId, request);

    VTestRequestReader reader(request);
    const Answer invalid = vtestDirectoryError(REQERR_INVALIDMESSAGE);
    const Answer done;

    if (const auto kind = vtestDirectoryListSetBy(request.command)) {
        const std::optional<QList<quint32>> ids = reader.readIds(DF_USERCOUNT);
        if (!ids || !reader.complete())
            return invalid;
        setList(ownerId, *kind, *ids);
        return done;
    }

    switch (request.command) {
    case CMD_CL_UD_SAVEUSERDATA: {
        const std::optional<quint32> count = reader.read(DF_USERDATAFIELDCOUNT, DT_UINT16);
        if (!count)
            return invalid;
        QList<VTestArg> values;
        for (quint32 i = 0; i < *count; ++i) {
            const std::optional<VTestArg> value = reader.readAny();
            if (!value)
                return invalid;
            // A field the client reads with a fixed type must come with that type.
            const quint8 type = fieldType(value->field);
            if (type != 0 && type != value->type)
                return invalid;
            values.append(*value);
        }
        if (!reader.complete())
            return invalid;
        User &user = ownUser(ownerId);
        for (const VTestArg &value : std::as_const(values)) {
            if (value.field != DF_USERID && value.field != DF_PROFILEID)
                user.fields.insert(value.field, value);
        }
        ++user.revision;
        return done;
    }
    case CMD_CL_UD_SETOWNIMAGE: {
        const std::optional<VTestArg> picture = reader.readArg(DF_IMAGEDATA, DT_BINARY);
        if (!picture || !reader.complete())
            return invalid;
        ownUser(ownerId);
        setPicture(ownerId, picture->value.toByteArray());
        return done;
    }
    case CMD_CL_UD_SENDAUTHREQUEST: {
        const std::optional<quint32> to = reader.read(DF_TOUSERID, DT_UINT32);
        const std::optional<QString> text = reader.readText(DF_AUTHINFOTEXT);
        if (!to || !text || !reader.complete())
            return invalid;
        if (!m_users.contains(*to))
            return vtestDirectoryError(REQERR_UNKNOWNUSER);
        addToList(ownerId, AuthWaiting, *to);
        addToList(*to, AuthRequested, ownerId);
        m_texts.insert(qMakePair(*to, ownerId), *text);
        return done;
    }
    case CMD_CL_UD_SENDAUTHALLOW:
    case CMD_CL_UD_SENDAUTHREJECT:
    case CMD_CL_UD_BLOCKUSER:
    case CMD_CL_UD_UNBLOCKUSER:
    case CMD_CL_UD_DELETEUSER:
    case CMD_CL_UD_REMOVESENTAUTHREQUEST: {
        const std::optional<quint32> other = reader.read(DF_USERID, DT_UINT32);
        std::optional<QString> text;
        const bool takesText = request.command == CMD_CL_UD_SENDAUTHREJECT
            || request.command == CMD_CL_UD_DELETEUSER;
        if (takesText && reader.nextIs(DF_MESSAGE, DT_TEXT))
            text = reader.readText(DF_MESSAGE);
        if (!other || !reader.complete())
            return invalid;
        if (!m_users.contains(*other))
            return vtestDirectoryError(REQERR_UNKNOWNUSER);
        switch (request.command) {
        case CMD_CL_UD_SENDAUTHALLOW:
        case CMD_CL_UD_SENDAUTHREJECT:
            // The other user asked the owner.
            removeFromList(ownerId, AuthRequested, *other);
            removeFromList(*other, AuthWaiting, ownerId);
            m_texts.remove(qMakePair(ownerId, *other));
            if (request.command == CMD_CL_UD_SENDAUTHALLOW) {
                addToList(ownerId, KnownUsers, *other);
                addToList(*other, KnownUsers, ownerId);
            } else {
                m_texts.insert(qMakePair(*other, ownerId), text.value_or(QString()));
            }
            break;
        case CMD_CL_UD_BLOCKUSER:
            addToList(ownerId, BlockList, *other);
            break;
        case CMD_CL_UD_UNBLOCKUSER:
            removeFromList(ownerId, BlockList, *other);
            break;
        case CMD_CL_UD_DELETEUSER:
            removeFromList(ownerId, KnownUsers, *other);
            m_texts.insert(qMakePair(*other, ownerId), text.value_or(QString()));
            break;
        default:
            // The owner takes back his own request.
            removeFromList(ownerId, AuthWaiting, *other);
            removeFromList(*other, AuthRequested, ownerId);
            m_texts.remove(qMakePair(*other, ownerId));
            break;
        }
        return done;
    }
    case CMD_CL_UD_SAVEOTHERUSERDATA: {
        const std::optional<quint32> type = reader.read(DF_OTHERUSERDATAFIELD, DT_UINT16);
        const std::optional<quint32> id = reader.read(DF_OTHERUSERID, DT_UINT32);
        const std::optional<quint32> count = reader.read(DF_FIELDCOUNT, DT_UINT16);
        if (!type || !id || !count || (*type != VorlynUsers && *type != PersonalUsers))
            return invalid;
        OtherUserData record;
        record.storageType = quint16(*type);
        record.id = *id;
        for (quint32 i = 0; i < *count; ++i) {
            const std::optional<VTestArg> value = reader.readAny();
            if (!value)
                return invalid;
            record.fields.append(*value);
        }
        if (!reader.complete())
            return invalid;
        quint32 highest = 0;
        for (const OtherUserData &existing : std::as_const(m_owners[ownerId].otherUserData))
            highest = qMax(highest, existing.revision);
        record.revision = highest + 1;
        addOtherUserData(ownerId, record);
        return done;
    }
    case CMD_CL_UD_DELETEOTHERUSERDATA: {
        const std::optional<quint32> type = reader.read(DF_OTHERUSERDATAFIELD, DT_UINT16);
        const std::optional<quint32> id = reader.read(DF_OTHERUSERID, DT_UINT32);
        if (!type || !id || !reader.complete())
            return invalid;
        if (!removeOtherUserData(ownerId, quint16(*type), *id))
            return vtestDirectoryError(REQERR_UNKNOWNUSER);
        return done;
    }
    default:
        return std::nullopt;
    }
}

VTestDirectory::Answer VTestDirectory::search(const VTestMessage &request) const
{
    VTestRequestReader reader(request);
    const Answer invalid = vtestDirectoryError(REQERR_INVALIDMESSAGE);
    const std::optional<quint32> count = reader.read(DF_USERDATAFIELDCOUNT, DT_UINT16);
    if (!count)
        return invalid;
    // A condition the client cannot put into words is counted but sends no arguments, so the
    // count may stand above the conditions that follow.
    QList<VTestSearchCondition> conditions;
    while (reader.nextIs(DF_USERDATAFIELD, DT_UINT16)) {
        VTestSearchCondition condition;
        condition.field = quint16(*reader.read(DF_USERDATAFIELD, DT_UINT16));
        const std::optional<quint32> comparator = reader.read(DF_SEARCHTYPE, DT_UINT8);
        if (!comparator)
            return invalid;
        condition.comparator = quint8(*comparator);
        const quint8 valueType = condition.field == DF_COUNTRYID ? quint8(DT_UINT16)
            : vtestDirectoryIsTextField(condition.field)         ? quint8(DT_TEXT)
                                                                 : quint8(DT_UINT8);
        if (!vtestDirectoryIsTextField(condition.field)
            && !vtestDirectoryIsNumberField(condition.field))
            return invalid;
        const int valueCount = condition.comparator == SearchBetween ? 2 : 1;
        for (int i = 0; i < valueCount; ++i) {
            const std::optional<VTestArg> value = reader.readArg(DF_SEARCHVALUE, valueType);
            if (!value)
                return invalid;
            condition.values.append(value->value);
        }
        switch (condition.comparator) {
        case SearchEqual:
        case SearchAtLeast:
        case SearchLessThan:
        case SearchBetween:
        case SearchLike:
            break;
        default:
            return invalid;
        }
        conditions.append(condition);
    }
    bool onlineOnly = false;
    if (reader.nextIs(DF_FLAGS, DT_UINT8))
        onlineOnly = (*reader.read(DF_FLAGS, DT_UINT8) & 1) != 0;
    if (!reader.complete() || quint32(conditions.size()) > *count)
        return invalid;

    Answer result;
    int hits = 0;
    QList<VTestArg> records;
    for (const User &user : m_users) {
        if (onlineOnly && user.status == 0)
            continue;
        const bool matches = std::all_of(
            conditions.cbegin(), conditions.cend(), [&user](const VTestSearchCondition &condition) {
                if (condition.field == DF_IMAGEEXISTS) {
                    return vtestDirectoryCompare<qlonglong>(
                        user.pictureHash.isEmpty() ? 0 : 1, condition);
                }
                const auto it = user.fields.constFind(condition.field);
                if (vtestDirectoryIsTextField(condition.field)) {
                    return vtestDirectoryCompare<QString>(
                        it == user.fields.cend() ? QString() : vtestDirectoryText(it->value),
                        condition);
                }
                return vtestDirectoryCompare<qlonglong>(
                    it == user.fields.cend() ? 0 : it->value.toLongLong(), condition);
            });
        if (!matches)
            continue;
        records += basicRecord(user.id);
        ++hits;
    }
    result.args.append(vtestDirectoryCount(DF_USERCOUNT, hits));
    result.args += records;
    return result;
}

std::optional<VTestArg> VTestDirectory::profileField(const User &user, quint16 field) const
{
    if (field == DF_PROFILEID)
        return VTestArg { DT_UINT32, DF_PROFILEID, uint(user.revision) };
    const auto it = user.fields.constFind(field);
    if (it == user.fields.cend())
        return std::nullopt;
    return *it;
}

QList<VTestArg> VTestDirectory::basicRecord(quint32 userId) const
{
    const User user = m_users.value(userId);
    auto text = [&user](quint16 field) {
        const auto it = user.fields.constFind(field);
        return it == user.fields.cend() ? QVariant(QByteArray()) : it->value;
    };
    auto number = [&user](quint16 field) {
        const auto it = user.fields.constFind(field);
        return it == user.fields.cend() ? 0u : it->value.toUInt();
    };
    // The seventh argument, which the client reads over, tells whether a picture exists.
    return QList<VTestArg> { vtestDirectoryUserId(userId),
        VTestArg { DT_TEXT, DF_USERNAME, text(DF_USERNAME) },
        VTestArg { DT_TEXT, DF_FIRSTNAME, text(DF_FIRSTNAME) },
        VTestArg { DT_TEXT, DF_LASTNAME, text(DF_LASTNAME) },
        VTestArg { DT_UINT8, DF_GENDER, number(DF_GENDER) },
        VTestArg { DT_UINT8, DF_AGE, number(DF_AGE) },
        VTestArg { DT_UINT8, DF_IMAGEEXISTS, uint(user.pictureHash.isEmpty() ? 0 : 1) } };
}

std::optional<VTestDirectory::Answer> VTestDirectory::answer(
    quint32 ownerId, const VTestMessage &request) const
{
    if (!handles(request.applicationId, request.command)
        || changesState(request.applicationId, request.command))
        return std::nullopt;
    VTestRequestReader reader(request);
    const Owner owner = m_owners.value(ownerId);
    const Answer invalid = vtestDirectoryError(REQERR_INVALIDMESSAGE);
    Answer result;
    QList<VTestArg> &args = result.args;

    if (request.applicationId == APPL_GENERAL) {
        // Known users: the flag is read and not interpreted.
        if (!reader.read(DF_KNOWNUSERFLAG, DT_UINT16) || !reader.complete())
            return invalid;
        const QList<quint32> known = owner.lists.value(KnownUsers);
        args.append(vtestDirectoryCount(DF_KNOWNUSERCOUNT, known.size()));
        for (const quint32 id : known) {
            // A listed user the directory does not hold is offline and unknown.
            const User user = m_users.value(id);
            args.append(VTestArg { DT_UINT32, DF_KNOWNUSERID, uint(id) });
            args.append(VTestArg { DT_UINT8, DF_USERSTATUS, uint(user.status) });
            args.append(VTestArg { DT_UINT16, DF_CLIENTTYPE, uint(user.clientType) });
            args.append(VTestArg { DT_UINT32, DF_CLIENTVERSION, uint(user.clientVersion) });
            if (user.temporaryFlag)
                args.append(VTestArg { DT_UINT32, DF_TEMPORARYFLAG, uint(*user.temporaryFlag) });
            if (user.temporaryDataCount) {
                args.append(
                    VTestArg { DT_UINT16, DF_TEMPORARYDATACOUNT, uint(*user.temporaryDataCount) });
            }
        }
        return result;
    }

    if (const auto list = vtestDirectoryListOf(request.command)) {
        if (!reader.complete())
            return invalid;
        const QList<quint32> ids = owner.lists.value(list->first);
        args.append(vtestDirectoryCount(list->second, ids.size()));
        for (const quint32 id : ids)
            args.append(vtestDirectoryUserId(id));
        return result;
    }

    switch (request.command) {
    case CMD_CL_UD_SEARCHFIELD:
        return search(request);
    case CMD_CL_UD_GETUSERDATA:
    case CMD_CL_UD_GETPRIVATEUSERDATA: {
        std::optional<quint32> userId = ownerId;
        if (request.command == CMD_CL_UD_GETPRIVATEUSERDATA)
            userId = reader.read(DF_USERID, DT_UINT32);
        const std::optional<QList<quint16>> fields = reader.readFields();
        if (!userId || !fields || !reader.complete())
            return invalid;
        const auto user = m_users.constFind(*userId);
        if (user == m_users.cend()) {
            // The owner's own profile is empty until the test gives him one.
            if (*userId == ownerId)
                return Answer { REQERR_NONE, { vtestDirectoryCount(DF_USERDATAFIELDCOUNT, 0) } };
            return vtestDirectoryError(REQERR_UNKNOWNUSER);
        }
        QList<VTestArg> values;
        for (const quint16 field : *fields) {
            if (const std::optional<VTestArg> value = profileField(*user, field))
                values.append(*value);
        }
        args.append(vtestDirectoryCount(DF_USERDATAFIELDCOUNT, values.size()));
        args += values;
        return result;
    }
    case CMD_CL_UD_GETUSERINFOS: {
        const std::optional<QList<quint32>> ids = reader.readIds(DF_USERCOUNT);
        const std::optional<QList<quint16>> fields = reader.readFields();
        if (!ids || !fields || !reader.complete())
            return invalid;
        QList<VTestArg> records;
        int count = 0;
        for (const quint32 id : *ids) {
            const auto user = m_users.constFind(id);
            if (user == m_users.cend())
                continue;
            QList<VTestArg> values;
            for (const quint16 field : *fields) {
                if (const std::optional<VTestArg> value = profileField(*user, field))
                    values.append(*value);
            }
            records.append(vtestDirectoryUserId(id));
            records.append(vtestDirectoryCount(DF_USERDATAFIELDCOUNT, values.size()));
            records += values;
            ++count;
        }
        args.append(vtestDirectoryCount(DF_USERCOUNT, count));
        args += records;
        return result;
    }
    case CMD_CL_UD_GETGENERALUSERINFOS:
    case CMD_CL_UD_GETIMAGEHASHES:
    case CMD_CL_UD_GETUSERSSTATUS: {
        const std::optional<QList<quint32>> ids = reader.readIds(DF_USERCOUNT);
        if (!ids || !reader.complete())
            return invalid;
        QList<VTestArg> records;
        int count = 0;
        for (const quint32 id : *ids) {
            const auto user = m_users.constFind(id);
            if (user == m_users.cend())
                continue;
            if (request.command == CMD_CL_UD_GETGENERALUSERINFOS) {
                records += basicRecord(id);
            } else if (request.command == CMD_CL_UD_GETUSERSSTATUS) {
                records.append(vtestDirectoryUserId(id));
                records.append(VTestArg { DT_UINT8, DF_USERSTATUS, uint(user->status) });
            } else {
                // Users without a picture have no hash and are left out.
                if (user->pictureHash.isEmpty())
                    continue;
                records.append(vtestDirectoryUserId(id));
                records.append(VTestArg { DT_BINARY, DF_HASHVALUE, user->pictureHash });
            }
            ++count;
        }
        args.append(vtestDirectoryCount(DF_USERCOUNT, count));
        args += records;
        return result;
    }
    case CMD_CL_UD_GETIMAGE: {
        const std::optional<quint32> id = reader.read(DF_USERID, DT_UINT32);
        if (!id || !reader.complete())
            return invalid;
        const auto user = m_users.constFind(*id);
        if (user == m_users.cend())
            return vtestDirectoryError(REQERR_UNKNOWNUSER);
        args.append(VTestArg { DT_BINARY, DF_IMAGEDATA, user->picture });
        return result;
    }
    case CMD_CL_UD_GETNEWOTHERUSERDATAIDS: {
        const std::optional<quint32> type = reader.read(DF_OTHERUSERDATAFIELD, DT_UINT16);
        const std::optional<quint32> revision = reader.read(DF_OTHERUSERSPROFILEID, DT_UINT32);
        if (!type || !revision || !reader.complete())
            return invalid;
        QList<VTestArg> ids;
        for (const OtherUserData &record : owner.otherUserData) {
            if (record.storageType == *type && record.revision > *revision)
                ids.append(VTestArg { DT_UINT32, DF_OTHERUSERID, uint(record.id) });
        }
        args.append(vtestDirectoryCount(DF_OTHERUSERCOUNT, ids.size()));
        args += ids;
        return result;
    }
    case CMD_CL_UD_GETOTHERUSERDATA: {
        const std::optional<quint32> type = reader.read(DF_OTHERUSERDATAFIELD, DT_UINT16);
        const std::optional<quint32> id = reader.read(DF_OTHERUSERID, DT_UINT32);
        if (!type || !id || !reader.complete())
            return invalid;
        for (const OtherUserData &record : owner.otherUserData) {
            if (record.storageType == *type && record.id == *id) {
                args.append(vtestDirectoryCount(DF_FIELDCOUNT, record.fields.size()));
                args += record.fields;
                return result;
            }
        }
        return vtestDirectoryError(REQERR_UNKNOWNUSER);
    }
    default:
        return std::nullopt;
    }
}

QByteArray VTestDirectory::binaryList(
    const QList<QPair<quint16, quint8>> &columns, const QList<QMap<quint16, QVariant>> &rows)
{
    QByteArray out;
    if (rows.isEmpty())
        return out;
    // Columns and the values of a row go in ascending field id.
    QMap<quint16, quint8> types;
    for (const auto &column : columns)
        types.insert(column.first, column.second);
    vtestDirectoryAppend<qint32>(&out, qint32(types.size()));
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        vtestDirectoryAppend<quint16>(&out, it.key());
        vtestDirectoryAppend<quint8>(&out, it.value());
    }
    for (const QMap<quint16, QVariant> &row : rows) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            vtestDirectoryAppend<quint16>(&out, it.key());
            const QVariant &value = it.value();
            switch (types.value(it.key())) {
            case DT_INT8:
            case DT_UINT8:
                vtestDirectoryAppend<quint8>(&out, quint8(value.toLongLong()));
                break;
            case DT_INT16:
            case DT_UINT16:
                vtestDirectoryAppend<quint16>(&out, quint16(value.toLongLong()));
                break;
            case DT_INT32:
            case DT_UINT32:
                vtestDirectoryAppend<quint32>(&out, quint32(value.toLongLong()));
                break;
            case DT_INT64:
            case DT_UINT64:
                vtestDirectoryAppend<quint64>(&out, value.toULongLong());
                break;
            case DT_FLOAT:
                vtestDirectoryAppend<float>(&out, float(value.toDouble()));
                break;
            case DT_DOUBLE:
                vtestDirectoryAppend<double>(&out, value.toDouble());
                break;
            case DT_BINARY: {
                const QByteArray bytes = value.typeId() == QMetaType::QString
                    ? value.toString().toUtf8()
                    : value.toByteArray();
                vtestDirectoryAppend<qint32>(&out, qint32(bytes.size()));
                out.append(bytes);
                break;
            }
            default:
                // No value bytes: the field id alone.
                break;
            }
        }
    }
    return out;
}

QByteArray VTestDirectory::tagList(const QList<QPair<QString, quint8>> &tags)
{
    QList<QMap<quint16, QVariant>> rows;
    for (const auto &tag : tags)
        rows.append(QMap<quint16, QVariant> { { 1, tag.first }, { 2, uint(tag.second) } });
    return binaryList({ { 1, DT_TEXT }, { 2, DT_UINT8 } }, rows);
}

QByteArray VTestDirectory::languageList(const QList<quint16> &languageIds)
{
    QList<QMap<quint16, QVariant>> rows;
    for (const quint16 id : languageIds)
        rows.append(QMap<quint16, QVariant> { { DF_LANGUAGEID, uint(id) } });
    return binaryList({ { DF_LANGUAGEID, DT_UINT16 } }, rows);
}

quint8 VTestDirectory::fieldType(quint16 field)
{
    switch (field) {
    case 1: // user id
    case 271: // profile revision
    case 828: // other-user-data id
    case 1105: // messenger type of an address entry
        return DT_UINT32;
    case 21: // status
    case 57: // gender
    case 58: // age
    case 1110:
    case 1018: // redirect flags
    case 1019:
    case 1020:
    case 1021:
        return DT_UINT8;
    case 64: // country
    case 73: // company country
        return DT_UINT16;
    case 59: // birthday, a Windows date
        return DT_DOUBLE;
    case 2:
    case 32:
    case 33:
    case 55:
    case 56:
    case 159:
    case 307:
    case 343:
    case 344:
    case 345:
    case 827:
    case 831:
    case 1106:
        return DT_TEXT;
    default:
        if ((field >= 60 && field <= 77) || field == 98 || (field >= 813 && field <= 824))
            return DT_TEXT;
        return 0;
    }
}

} // namespace vorlyn
