#include "vtestextendedprofiles.h"

#include "vtestprotocol.h"
#include "vtestresultset.h"

#include <algorithm>

namespace vorlyn {

using namespace testservice;

namespace {

constexpr quint16 ApplicationExtendedProfiles = 61;
constexpr quint16 ApplicationSuggestionCache = 65;

enum : quint16 {
    LoadOwnCommand = 1,
    SaveCommand = 2,
    FindCommand = 3,
    ListOwnCommand = 4,
    ProfileDataCommand = 5,
    NewestCommand = 7,
    SuggestionsCommand = 1,
    TagsCommand = 2,
};

enum : quint16 {
    FieldProfileType = 841,
    FieldActive = 842,
    FieldPicture = 843,
    FieldKey = 844,
    FieldText = 845,
    FieldNumber = 846,
    FieldProfileId = 847,
    FieldListItem = 849,
    FieldOnline = 851,
    FieldLastLogin = 852,
    FieldCondition = 855,
    FieldConditionText = 856,
    FieldRowCount = 857,
    FieldFirstRow = 858,
    FieldLanguage = 860,
};

constexpr quint32 FieldBirthday = 10001;
constexpr quint32 MatchWeight = 65536;

VTestArg arg(quint8 type, quint16 field, const QVariant &value)
{
    return VTestArg { type, field, value };
}

QString textOf(const VTestArg &value)
{
    return value.type == DT_BINARY || value.type == DT_ASCII
        ? QString::fromUtf8(value.value.toByteArray())
        : value.value.toString();
}

std::optional<quint32> uintField(const VTestMessage &request, quint16 field)
{
    const VTestArg *found = request.find(field);
    if (!found)
        return std::nullopt;
    return quint32(found->value.toULongLong());
}

// False when the request names another user than the one logged in.
bool namesTheUser(quint32 userId, const VTestMessage &request)
{
    const auto named = uintField(request, DF_USERID);
    return named && *named == userId;
}

VTestExtendedProfiles::Answer invalid()
{
    return VTestExtendedProfiles::Answer { REQERR_INVALIDMESSAGE, {} };
}

VTestExtendedProfiles::Answer table(const VTestResultSet &set)
{
    return VTestExtendedProfiles::Answer { REQERR_NONE, { arg(DT_BINARY, 0, set.toBytes()) } };
}

// Every text the profile holds: its texts, its list items and its numbers in decimal.
QStringList allTexts(const VTestExtendedProfiles::Profile &profile)
{
    QStringList texts = profile.texts.values();
    for (const QStringList &items : profile.listItems)
        texts += items;
    return texts;
}

bool fieldContains(
    const VTestExtendedProfiles::Profile &profile, quint32 field, const QString &text)
{
    QStringList texts;
    if (profile.texts.contains(field))
        texts.append(profile.texts.value(field));
    texts += profile.listItems.value(field);
    if (profile.numbers.contains(field))
        texts.append(QString::number(profile.numbers.value(field)));
    return std::any_of(texts.cbegin(), texts.cend(),
        [&text](const QString &value) { return value.contains(text, Qt::CaseInsensitive); });
}

} // namespace

qint64 VTestExtendedProfiles::addProfile(Profile profile)
{
    if (profile.id == 0)
        profile.id = m_nextId++;
    else
        m_nextId = qMax(m_nextId, profile.id + 1);
    profile.creationOrder = m_nextCreationOrder++;
    m_profiles.append(profile);
    return profile.id;
}

bool VTestExtendedProfiles::removeProfile(qint64 id)
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    m_profiles.removeAt(index);
    return true;
}

bool VTestExtendedProfiles::updateProfile(const Profile &profile)
{
    const int index = indexOf(profile.id);
    if (index < 0)
        return false;
    const int order = m_profiles.at(index).creationOrder;
    m_profiles[index] = profile;
    m_profiles[index].creationOrder = order;
    return true;
}

std::optional<VTestExtendedProfiles::Profile> VTestExtendedProfiles::profile(qint64 id) const
{
    const int index = indexOf(id);
    return index < 0 ? std::nullopt : std::optional<Profile>(m_profiles.at(index));
}

std::optional<VTestExtendedProfiles::Profile> VTestExtendedProfiles::ownProfile(
    quint32 owner, quint32 type) const
{
    const int index = ownIndex(owner, type);
    return index < 0 ? std::nullopt : std::optional<Profile>(m_profiles.at(index));
}

QList<VTestExtendedProfiles::Profile> VTestExtendedProfiles::profiles() const
{
    return m_profiles;
}

void VTestExtendedProfiles::setSuggestions(
    quint32 type, const QList<QPair<quint32, QStringList>> &groups)
{
    m_suggestions.insert(type, groups);
}

void VTestExtendedProfiles::setTags(quint32 type, const QList<QPair<QString, qint64>> &tags)
{
    m_tags.insert(type, tags);
}

void VTestExtendedProfiles::setProfileDataFailure(qint64 profileId, quint32 errorCode)
{
    if (errorCode == 0)
        m_profileDataFailures.remove(profileId);
    else
        m_profileDataFailures.insert(profileId, errorCode);
}

QList<VTestExtendedProfiles::FindRequest> VTestExtendedProfiles::findRequests() const
{
    return m_findRequests;
}

QList<VTestExtendedProfiles::ProfileDataRequest> VTestExtendedProfiles::profileDataRequests() const
{
    return m_profileDataRequests;
}

int VTestExtendedProfiles::profileDataRequestCount(qint64 profileId, int flags) const
{
    return int(std::count_if(m_profileDataRequests.cbegin(), m_profileDataRequests.cend(),
        [&](const ProfileDataRequest &request) {
            return request.profileId == profileId && (flags < 0 || int(request.flags) == flags);
        }));
}

QList<VTestMessage> VTestExtendedProfiles::saves() const
{
    return m_saves;
}

void VTestExtendedProfiles::clearRequests()
{
    m_findRequests.clear();
    m_profileDataRequests.clear();
    m_saves.clear();
}

void VTestExtendedProfiles::clear()
{
    m_profiles.clear();
    m_suggestions.clear();
    m_tags.clear();
    m_profileDataFailures.clear();
    clearRequests();
}

std::optional<VTestExtendedProfiles::Answer> VTestExtendedProfiles::apply(
    quint32 userId, const VTestMessage &request)
{
    if (request.applicationId == ApplicationExtendedProfiles) {
        switch (request.command) {
        case ListOwnCommand:
            return listOwn(userId, request);
        case LoadOwnCommand:
            return loadOwn(userId, request);
        case SaveCommand:
            return save(userId, request);
        case ProfileDataCommand:
            return profileData(request);
        case FindCommand:
            return find(request);
        case NewestCommand:
            return newest(request);
        default:
            return std::nullopt;
        }
    }
    if (request.applicationId == ApplicationSuggestionCache) {
        switch (request.command) {
        case SuggestionsCommand:
            return suggestions(request);
        case TagsCommand:
            return tags(request);
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::listOwn(
    quint32 userId, const VTestMessage &request) const
{
    if (!namesTheUser(userId, request))
        return invalid();
    VTestResultSet set({ "PROFILE_TYPE" });
    for (const Profile &profile : m_profiles) {
        if (profile.owner == userId)
            set.addRow({ QByteArray::number(profile.type) });
    }
    return table(set);
}

std::optional<VTestExtendedProfiles::Answer> VTestExtendedProfiles::loadOwn(
    quint32 userId, const VTestMessage &request) const
{
    const auto type = uintField(request, FieldProfileType);
    const int index = type ? ownIndex(userId, *type) : -1;
    if (index < 0)
        return std::nullopt;
    if (!namesTheUser(userId, request))
        return invalid();
    const Profile &profile = m_profiles.at(index);
    QList<VTestArg> args { arg(DT_UINT32, DF_USERID, uint(profile.owner)),
        arg(DT_UINT32, FieldProfileType, uint(profile.type)),
        arg(DT_UINT8, FieldActive, profile.active ? 1 : 0),
        arg(DT_INT64, FieldProfileId, qlonglong(profile.id)) };
    if (!profile.picture.isEmpty())
        args.append(arg(DT_BINARY, FieldPicture, profile.picture));
    QMap<quint32, VTestArg> values;
    for (auto it = profile.texts.cbegin(); it != profile.texts.cend(); ++it)
        values.insert(it.key(), arg(DT_BINARY, FieldText, it.value().toUtf8()));
    for (auto it = profile.numbers.cbegin(); it != profile.numbers.cend(); ++it)
        values.insert(it.key(), arg(DT_UINT32, FieldNumber, uint(it.value())));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        args.append(arg(DT_UINT32, FieldKey, uint(it.key())));
        args.append(it.value());
    }
    return Answer { REQERR_NONE, args };
}

std::optional<VTestExtendedProfiles::Answer> VTestExtendedProfiles::save(
    quint32 userId, const VTestMessage &request)
{
    const auto mask = uintField(request, DF_FLAGS);
    const auto type = uintField(request, FieldProfileType);
    // Without mask and type it names no profile: left to the service's plain answer.
    if (!mask || !type)
        return std::nullopt;
    if (!namesTheUser(userId, request))
        return invalid();
    m_saves.append(request);

    int index = ownIndex(userId, *type);
    if (index < 0) {
        Profile created;
        created.owner = userId;
        created.type = *type;
        created.active = false;
        addProfile(created);
        index = int(m_profiles.size()) - 1;
    }
    Profile &profile = m_profiles[index];
    if ((*mask & 1) && !request.find(FieldPicture))
        profile.picture.clear();

    quint32 key = 0;
    for (const VTestArg &value : request.args) {
        switch (value.field) {
        case FieldPicture:
            if (*mask & 1)
                profile.picture = value.value.toByteArray();
            break;
        case FieldActive:
            if (*mask & 2)
                profile.active = value.value.toInt() != 0;
            break;
        case FieldKey:
            key = quint32(value.value.toULongLong());
            break;
        case FieldText:
            if (*mask & 4) {
                profile.texts.insert(key, textOf(value));
                profile.listItems.remove(key);
            }
            break;
        case FieldListItem:
            if (*mask & 4)
                profile.listItems[key].append(textOf(value));
            break;
        case FieldNumber:
            if (*mask & 8)
                profile.numbers.insert(key, value.value.toLongLong());
            break;
        default:
            break;
        }
    }
    return Answer { REQERR_NONE, {} };
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::profileData(const VTestMessage &request)
{
    const VTestArg *id = request.find(FieldProfileId);
    if (!id)
        return invalid();
    const qint64 profileId = id->value.toLongLong();
    m_profileDataRequests.append(
        ProfileDataRequest { profileId, uintField(request, DF_FLAGS).value_or(0) });
    if (const quint32 failure = m_profileDataFailures.value(profileId))
        return Answer { failure, {} };
    const int index = indexOf(profileId);
    if (index < 0)
        return Answer { REQERR_COMMANDFAILED, {} };
    const Profile &profile = m_profiles.at(index);
    QList<VTestArg> args { arg(DT_INT64, FieldProfileId, qlonglong(profile.id)),
        arg(DT_UINT32, FieldProfileType, uint(profile.type)),
        arg(DT_UINT8, FieldOnline, profile.online ? 1 : 0),
        arg(DT_ASCII, FieldLastLogin,
            profile.lastLogin.isValid()
                ? profile.lastLogin.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toLatin1()
                : QByteArray()) };
    if (!profile.picture.isEmpty())
        args.append(arg(DT_BINARY, FieldPicture, profile.picture));
    QMap<quint32, VTestArg> values;
    for (auto it = profile.texts.cbegin(); it != profile.texts.cend(); ++it)
        values.insert(it.key(), arg(DT_BINARY, FieldText, it.value().toUtf8()));
    for (auto it = profile.numbers.cbegin(); it != profile.numbers.cend(); ++it) {
        const bool wide
            = it.key() == 114 || it.key() == 404 || it.key() == 503 || it.key() == FieldBirthday;
        values.insert(it.key(),
            wide ? arg(DT_INT64, FieldNumber, qlonglong(it.value()))
                 : arg(DT_UINT32, FieldNumber, uint(it.value())));
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        args.append(arg(DT_UINT32, FieldKey, uint(it.key())));
        args.append(it.value());
    }
    return Answer { REQERR_NONE, args };
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::find(const VTestMessage &request)
{
    FindRequest asked;
    const auto flags = uintField(request, DF_FLAGS);
    const auto type = uintField(request, FieldProfileType);
    const auto count = uintField(request, FieldRowCount);
    const auto first = uintField(request, FieldFirstRow);
    if (!flags || !type || !count || !first)
        return invalid();
    asked.flags = *flags;
    asked.type = *type;
    asked.language = uintField(request, FieldLanguage).value_or(0);
    asked.rowCount = *count;
    asked.firstRow = *first;

    // The conditions: a code (855) and the arguments it takes.
    const QList<VTestArg> &args = request.args;
    const auto at = [&args](qsizetype i, quint16 field) -> const VTestArg * {
        return i < args.size() && args.at(i).field == field ? &args.at(i) : nullptr;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i).field != FieldCondition)
            continue;
        const quint32 code = quint32(args.at(i).value.toULongLong());
        switch (code) {
        case 9: {
            const VTestArg *keyword = at(i + 1, FieldListItem);
            if (!keyword)
                return invalid();
            asked.keywords.append(textOf(*keyword));
            i += 1;
            break;
        }
        case 14:
        case 5: {
            const VTestArg *key = at(i + 1, FieldKey);
            const VTestArg *text = at(i + 2, code == 14 ? FieldConditionText : FieldListItem);
            if (!key || !text)
                return invalid();
            asked.textCriteria.insert(quint32(key->value.toULongLong()), textOf(*text));
            i += 2;
            break;
        }
        case 19: {
            const VTestArg *key = at(i + 1, FieldKey);
            const VTestArg *choice = at(i + 2, FieldNumber);
            if (!key || !choice)
                return invalid();
            asked.choiceCriteria.insert(
                quint32(key->value.toULongLong()), quint32(choice->value.toULongLong()));
            i += 2;
            break;
        }
        case 43:
        case 31:
        case 27: {
            const VTestArg *key = at(i + 1, FieldKey);
            const int days = code == 43 ? 2 : 1;
            if (!key || key->value.toULongLong() != FieldBirthday || asked.ageCondition != 0)
                return invalid();
            for (int d = 0; d < days; ++d) {
                const VTestArg *day = at(i + 2 + d, FieldNumber);
                if (!day)
                    return invalid();
                asked.ageDays.append(day->value.toLongLong());
            }
            asked.ageCondition = code;
            i += 1 + days;
            break;
        }
        default:
            return invalid();
        }
    }

    struct Hit
    {
        qint64 id;
        quint32 sum;
        int order;
    };
    QList<Hit> hits;
    for (const Profile &profile : m_profiles) {
        if (profile.type != asked.type || !profile.active)
            continue;
        if ((asked.flags & 1) && !profile.online)
            continue;
        if ((asked.flags & 2) && profile.picture.isEmpty())
            continue;
        quint32 sum = 0;
        const QStringList texts = allTexts(profile);
        for (const QString &keyword : std::as_const(asked.keywords)) {
            if (std::any_of(texts.cbegin(), texts.cend(), [&keyword](const QString &text) {
                    return text.contains(keyword, Qt::CaseInsensitive);
                }))
                sum += 1;
        }
        for (auto it = asked.textCriteria.cbegin(); it != asked.textCriteria.cend(); ++it) {
            if (fieldContains(profile, it.key(), it.value()))
                sum += 1;
        }
        for (auto it = asked.choiceCriteria.cbegin(); it != asked.choiceCriteria.cend(); ++it) {
            if (profile.numbers.contains(it.key()) && profile.numbers.value(it.key()) == it.value())
                sum += MatchWeight;
        }
        const qint64 birthday = profile.numbers.value(FieldBirthday, 0);
        if (asked.ageCondition != 0 && birthday > 0) {
            bool matched = false;
            if (asked.ageCondition == 43)
                matched = birthday > asked.ageDays.at(0) && birthday < asked.ageDays.at(1);
            else if (asked.ageCondition == 31)
                matched = birthday <= asked.ageDays.at(0);
            else
                matched = birthday >= asked.ageDays.at(0);
            if (matched)
                sum += MatchWeight;
        }
        hits.append(Hit { profile.id, sum, profile.creationOrder });
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        return a.sum != b.sum ? a.sum > b.sum : a.order < b.order;
    });

    VTestResultSet set({ "PID", "SUM" });
    for (qsizetype i = asked.firstRow;
         i < hits.size() && i < qsizetype(asked.firstRow) + asked.rowCount; ++i) {
        set.addRow({ QByteArray::number(hits.at(i).id), QByteArray::number(hits.at(i).sum) });
        asked.answered.append(hits.at(i).id);
    }
    m_findRequests.append(asked);
    return table(set);
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::newest(const VTestMessage &request) const
{
    const auto type = uintField(request, FieldProfileType);
    if (!type)
        return invalid();
    QList<Profile> found;
    for (const Profile &profile : m_profiles) {
        if (profile.type == *type && profile.active)
            found.append(profile);
    }
    std::sort(found.begin(), found.end(),
        [](const Profile &a, const Profile &b) { return a.creationOrder > b.creationOrder; });
    VTestResultSet set({ "PID" });
    for (const Profile &profile : found)
        set.addRow({ QByteArray::number(profile.id) });
    return table(set);
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::suggestions(const VTestMessage &request) const
{
    const auto type = uintField(request, FieldProfileType);
    if (!type)
        return invalid();
    QList<VTestArg> args;
    for (const auto &group : m_suggestions.value(*type)) {
        args.append(arg(DT_UINT32, FieldKey, uint(group.first)));
        for (const QString &text : group.second)
            args.append(arg(DT_BINARY, FieldText, text.toUtf8()));
    }
    return Answer { REQERR_NONE, args };
}

VTestExtendedProfiles::Answer VTestExtendedProfiles::tags(const VTestMessage &request) const
{
    const auto type = uintField(request, FieldProfileType);
    if (!type)
        return invalid();
    QList<VTestArg> args;
    for (const auto &tag : m_tags.value(*type)) {
        args.append(arg(DT_BINARY, FieldText, tag.first.toUtf8()));
        args.append(arg(DT_INT32, FieldNumber, int(tag.second)));
    }
    return Answer { REQERR_NONE, args };
}

int VTestExtendedProfiles::indexOf(qint64 id) const
{
    for (int i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles.at(i).id == id)
            return i;
    }
    return -1;
}

int VTestExtendedProfiles::ownIndex(quint32 owner, quint32 type) const
{
    for (int i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles.at(i).owner == owner && m_profiles.at(i).type == type)
            return i;
    }
    return -1;
}

} // namespace vorlyn
