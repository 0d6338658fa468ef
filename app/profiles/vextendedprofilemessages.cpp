#include "vextendedprofilemessages.h"

#include "vbaseusermodel.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vlanguage.h"
#include "vprotocolmessage.h"
#include "vserverdataresultset.h"

#include <QSet>

namespace vorlyn {

namespace {

using Def = VProtocolDef;
using Messages = VExtendedProfileMessages;

quint32 signedInUserId()
{
    return VBaseUserModel::currentUserVorlynId().toUInt();
}

quint32 languageId()
{
    return VLanguage::current().id();
}

VProtocolMessage *newMessage(quint16 application, quint16 command)
{
    auto *message = new VProtocolMessage;
    message->setCommand(application, command);
    return message;
}

void addUInt32(VProtocolMessage *message, int field, quint32 value)
{
    message->addArg(vprotocol::ProtocolArg(Def::DT_UINT32, quint16(field), QVariant(value)));
}

void addText(VProtocolMessage *message, int field, const QString &text)
{
    // Sent as its UTF-8 bytes: a QString value would travel in the local 8-bit encoding.
    message->addArg(vprotocol::ProtocolArg(Def::DT_TEXT, quint16(field), QVariant(text.toUtf8())));
}

bool isIntegerType(int type)
{
    switch (type) {
    case Def::DT_INT8:
    case Def::DT_UINT8:
    case Def::DT_INT16:
    case Def::DT_UINT16:
    case Def::DT_INT32:
    case Def::DT_UINT32:
    case Def::DT_INT64:
    case Def::DT_UINT64:
        return true;
    default:
        return false;
    }
}

bool isTextType(int type)
{
    return type == Def::DT_TEXT || type == Def::DT_ASCII;
}

// A value as the profile forms take it: texts as UTF-8 strings, numbers as qlonglong.
QVariant plainValue(const vprotocol::ProtocolArg &arg)
{
    if (isIntegerType(arg.type()))
        return QVariant(arg.variant().toLongLong());
    return QVariant(arg.utf8String());
}

QVariant numberOrNothing(const vprotocol::ProtocolArg &arg)
{
    return isIntegerType(arg.type()) ? QVariant(arg.variant().toLongLong()) : QVariant();
}

// The column's cells of a reply table, or false when there is no table or no such column.
bool readColumn(VProtocolMessage *reply, const QString &column, QStringList *cells)
{
    cells->clear();
    if (!reply)
        return false;
    reply->beginArgs();
    VServerDataResultSet table;
    if (!table.load(reply)) {
        VDEBUG("profiles") << "The reply holds no result table";
        return false;
    }
    if (table.getColIdx(column.toLatin1()) < 0) {
        VDEBUG("profiles") << "The reply table has no column" << column;
        return false;
    }
    for (table.first(); table.neof(); table.next())
        cells->append(table.value(column, false));
    return true;
}

} // namespace

VProtocolMessage *VExtendedProfileMessages::listOwnProfilesRequest()
{
    VProtocolMessage *message = newMessage(ExtendedProfiles, ListOwnProfilesCommand);
    addUInt32(message, UserIdField, signedInUserId());
    return message;
}

VProtocolMessage *VExtendedProfileMessages::loadOwnProfileRequest(
    vprotocol_extendedprofile::ProfileType type)
{
    VProtocolMessage *message = newMessage(ExtendedProfiles, LoadOwnProfileCommand);
    addUInt32(message, UserIdField, signedInUserId());
    addUInt32(message, FlagsField, 1);
    addUInt32(message, ProfileTypeField, quint32(type));
    return message;
}

VProtocolMessage *VExtendedProfileMessages::saveRequest(const SaveData &data)
{
    const int changes = data.changes & AllChanged;
    if (changes == 0)
        return nullptr;
    VProtocolMessage *message = newMessage(ExtendedProfiles, SaveProfileCommand);
    addUInt32(message, FlagsField, quint32(changes));
    addUInt32(message, UserIdField, signedInUserId());
    addUInt32(message, LanguageField, languageId());
    addUInt32(message, ProfileTypeField, quint32(data.profileType));
    if ((changes & PictureChanged) && !data.picture.isNull())
        message->addArg(vprotocol::ProtocolArg(Def::DT_BINARY, PictureField, data.picture));
    if (changes & ActiveChanged)
        message->addArg(
            vprotocol::ProtocolArg(Def::DT_UINT8, ActiveField, QVariant(data.active ? 1 : 0)));
    if (changes & TextsChanged) {
        for (const TextValue &value : data.texts) {
            addUInt32(message, KeyField, quint32(value.fieldId));
            if (!value.list) {
                addText(message, TextField, value.text);
                continue;
            }
            const QStringList items = splitListText(value.text);
            addText(message, TextField, joinList(items));
            for (const QString &item : items)
                addText(message, ListItemField, item);
        }
    }
    if (changes & IntegersChanged) {
        for (const IntegerValue &value : data.integers) {
            addUInt32(message, KeyField, quint32(value.fieldId));
            addUInt32(message, NumberField, value.value);
        }
    }
    return message;
}

VProtocolMessage *VExtendedProfileMessages::activeNoticeRequest(
    vprotocol_extendedprofile::ProfileType type)
{
    SaveData data;
    data.profileType = type;
    data.changes = ActiveChanged;
    data.active = true;
    return saveRequest(data);
}

VProtocolMessage *VExtendedProfileMessages::loadProfileRequest(qint64 profileId, bool smallPicture)
{
    VProtocolMessage *message = newMessage(ExtendedProfiles, LoadProfileCommand);
    message->addArg(vprotocol::ProtocolArg(Def::DT_INT64, ProfileIdField, QVariant(profileId)));
    addUInt32(message, FlagsField, smallPicture ? 3 : 1);
    return message;
}

VProtocolMessage *VExtendedProfileMessages::findRequest(
    const FindCriteria &criteria, int firstRow, int rowCount)
{
    VProtocolMessage *message = newMessage(ExtendedProfiles, FindProfilesCommand);
    addUInt32(message, FlagsField,
        (criteria.onlineOnly ? 1u : 0u) | (criteria.withPictureOnly ? 2u : 0u));
    addUInt32(message, ProfileTypeField, quint32(criteria.profileType));
    addUInt32(message, LanguageField, languageId());
    addUInt32(message, RowCountField, quint32(qMax(0, rowCount)));
    addUInt32(message, FirstRowField, quint32(qMax(0, firstRow)));
    for (const QString &keyword : criteria.keywords) {
        addUInt32(message, ConditionField, KeywordCondition);
        addText(message, ListItemField, keyword);
    }
    // Fields whose text the server compares as a whole; the others hold list texts.
    static const QSet<quint32> wholeTextFields { 100, 101, 102, 104, 110, 113, 114, 404, 10001 };
    for (auto it = criteria.textCriteria.cbegin(); it != criteria.textCriteria.cend(); ++it) {
        const bool whole = wholeTextFields.contains(it.key());
        addUInt32(message, ConditionField, whole ? TextCondition : ListTextCondition);
        addUInt32(message, KeyField, it.key());
        addText(message, whole ? ConditionTextField : ListItemField, it.value());
    }
    for (auto it = criteria.choiceCriteria.cbegin(); it != criteria.choiceCriteria.cend(); ++it) {
        addUInt32(message, ConditionField, ChoiceCondition);
        addUInt32(message, KeyField, it.key());
        addUInt32(message, NumberField, it.value());
    }
    const bool hasMin = criteria.minAge >= 0;
    const bool hasMax = criteria.maxAge >= 0;
    const quint32 birthday = VExtendedProfileDefinition::BirthdayField;
    if (hasMin && hasMax) {
        addUInt32(message, ConditionField, AgeRangeCondition);
        addUInt32(message, KeyField, birthday);
        addUInt32(
            message, NumberField, quint32(julianDayYearsAgo(criteria.today, criteria.maxAge) - 1));
        addUInt32(
            message, NumberField, quint32(julianDayYearsAgo(criteria.today, criteria.minAge) + 1));
    } else if (hasMin) {
        addUInt32(message, ConditionField, MinimumAgeCondition);
        addUInt32(message, KeyField, birthday);
        addUInt32(
            message, NumberField, quint32(julianDayYearsAgo(criteria.today, criteria.minAge)));
    } else if (hasMax) {
        addUInt32(message, ConditionField, MaximumAgeCondition);
        addUInt32(message, KeyField, birthday);
        addUInt32(
            message, NumberField, quint32(julianDayYearsAgo(criteria.today, criteria.maxAge)));
    }
    return message;
}

VProtocolMessage *VExtendedProfileMessages::newestProfilesRequest(
    vprotocol_extendedprofile::ProfileType type)
{
    VProtocolMessage *message = newMessage(ExtendedProfiles, NewestProfilesCommand);
    addUInt32(message, ProfileTypeField, quint32(type));
    return message;
}

VProtocolMessage *VExtendedProfileMessages::suggestionsRequest(
    vprotocol_extendedprofile::ProfileType type)
{
    VProtocolMessage *message = newMessage(SuggestionCache, SuggestionsCommand);
    addUInt32(message, ProfileTypeField, quint32(type));
    addUInt32(message, LanguageField, languageId());
    return message;
}

VProtocolMessage *VExtendedProfileMessages::tagsRequest(vprotocol_extendedprofile::ProfileType type)
{
    VProtocolMessage *message = newMessage(SuggestionCache, TagsCommand);
    addUInt32(message, ProfileTypeField, quint32(type));
    addUInt32(message, LanguageField, languageId());
    return message;
}

bool VExtendedProfileMessages::readOwnProfileTypes(VProtocolMessage *reply, QList<quint64> *types)
{
    QStringList cells;
    const bool ok = readColumn(reply, QStringLiteral("PROFILE_TYPE"), &cells);
    if (types) {
        types->clear();
        for (const QString &cell : cells)
            types->append(cell.toULongLong(nullptr, 10));
    }
    return ok;
}

bool VExtendedProfileMessages::readOwnProfile(VProtocolMessage *reply, OwnProfile *profile)
{
    OwnProfile read;
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    // Arguments 1, 2 and 4 carry nothing the form shows; argument 3 is the active flag.
    if (args.size() >= 3)
        read.active = args.at(2).variant().toLongLong() != 0;
    const bool complete = args.size() >= 4;
    if (!complete)
        VDEBUG("profiles") << "The own-profile reply ends after" << args.size() << "arguments";
    for (qsizetype i = 4; i < args.size(); ++i) {
        const vprotocol::ProtocolArg &arg = args.at(i);
        if (arg.field() == PictureField) {
            read.hasPicture = true;
            read.picture = arg.variant().toByteArray();
        } else if (arg.field() == KeyField) {
            if (i + 1 >= args.size())
                break; // a field id without its value
            read.values.append(
                FieldValue { quint32(arg.variant().toULongLong()), plainValue(args.at(i + 1)) });
            ++i;
        }
    }
    if (profile)
        *profile = read;
    return complete;
}

bool VExtendedProfileMessages::readPartnerProfile(VProtocolMessage *reply, PartnerProfile *profile)
{
    PartnerProfile scratch;
    PartnerProfile &read = profile ? *profile : scratch;
    read = PartnerProfile();
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    qsizetype i = 0;
    if (i >= args.size())
        return false;
    read.profileId = args.at(i++).variant().toLongLong();
    if (i >= args.size())
        return false;
    ++i; // passed over
    if (i >= args.size())
        return false;
    read.online = args.at(i++).variant().toLongLong() != 0;
    if (i >= args.size())
        return false;
    read.lastLogin
        = QDateTime::fromString(QString::fromLatin1(args.at(i++).variant().toByteArray()),
            QStringLiteral("yyyy-MM-dd hh:mm"));
    if (i >= args.size()) {
        VDEBUG("profiles") << "The profile reply ends after the last login";
        return false;
    }

    // The picture is optional: an argument that is no image is the first field id.
    const QByteArray bytes = args.at(i).variant().toByteArray();
    QImage image;
    if (!bytes.isEmpty() && image.loadFromData(bytes)) {
        read.pictureBytes = bytes;
        read.picture = image;
        ++i;
    } else {
        read.pictureBytes.clear();
        read.picture = QImage();
    }

    while (i < args.size()) {
        const quint32 fieldId = quint32(args.at(i++).variant().toULongLong());
        // Picture and active flag have places of their own: no value follows their ids.
        if (fieldId == VExtendedProfileDefinition::PictureField
            || fieldId == VExtendedProfileDefinition::ActiveField)
            continue;
        if (i >= args.size()) {
            VDEBUG("profiles") << "The profile reply ends after field id" << fieldId;
            return false;
        }
        const vprotocol::ProtocolArg &value = args.at(i++);
        switch (fieldId) {
        case VExtendedProfileDefinition::GenderField:
            read.fields.append(FieldValue { fieldId, QVariant(value.variant().toLongLong()) });
            break;
        case VExtendedProfileDefinition::CountryField:
        case VExtendedProfileDefinition::SingleRelationshipField:
        case VExtendedProfileDefinition::ChatCommunityRelationshipField:
        case VExtendedProfileDefinition::BirthdayField:
            read.fields.append(FieldValue { fieldId, numberOrNothing(value) });
            break;
        default:
            read.fields.append(FieldValue { fieldId, QVariant(value.utf8String()) });
            break;
        }
    }
    return true;
}

bool VExtendedProfileMessages::readFoundProfiles(VProtocolMessage *reply, QList<FoundProfile> *rows)
{
    if (rows)
        rows->clear();
    if (!reply)
        return false;
    reply->beginArgs();
    VServerDataResultSet table;
    if (!table.load(reply)) {
        VDEBUG("profiles") << "The find reply holds no result table";
        return false;
    }
    if (table.getColIdx("PID") < 0 || table.getColIdx("SUM") < 0) {
        VDEBUG("profiles") << "The find reply's table lacks PID or SUM";
        return false;
    }
    for (table.first(); table.neof(); table.next()) {
        FoundProfile row;
        row.profileId = table.value(QStringLiteral("PID"), false).toLongLong(nullptr, 10);
        row.match = table.value(QStringLiteral("SUM"), false).toUInt(nullptr, 10);
        if (rows)
            rows->append(row);
    }
    return true;
}

bool VExtendedProfileMessages::readNewestProfiles(
    VProtocolMessage *reply, QList<qint64> *profileIds)
{
    QStringList cells;
    const bool ok = readColumn(reply, QStringLiteral("PID"), &cells);
    if (profileIds) {
        profileIds->clear();
        for (const QString &cell : cells)
            profileIds->append(cell.toLongLong(nullptr, 10));
    }
    return ok;
}

QList<VExtendedProfileMessages::SuggestionGroup> VExtendedProfileMessages::readSuggestions(
    VProtocolMessage *reply)
{
    QList<SuggestionGroup> groups;
    if (!reply)
        return groups;
    bool inGroup = false;
    for (const vprotocol::ProtocolArg &arg : reply->args()) {
        if (arg.type() == Def::DT_UINT32) {
            groups.append(SuggestionGroup { quint32(arg.variant().toUInt()), {} });
            inGroup = true;
        } else if (inGroup) {
            groups.last().texts.append(arg.utf8String());
        }
    }
    return groups;
}

QList<VExtendedProfileMessages::Tag> VExtendedProfileMessages::readTags(VProtocolMessage *reply)
{
    QList<Tag> tags;
    if (!reply)
        return tags;
    const QList<vprotocol::ProtocolArg> args = reply->args();
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        const vprotocol::ProtocolArg &count = args.at(i + 1);
        bool ok = true;
        const qint64 value = isTextType(count.type()) ? count.utf8String().toLongLong(&ok)
                                                      : count.variant().toLongLong();
        tags.append(Tag { args.at(i).utf8String(), ok ? value : 0 });
    }
    return tags;
}

QStringList VExtendedProfileMessages::normalizeList(const QStringList &parts)
{
    QStringList items;
    QSet<QString> seen;
    for (const QString &part : parts) {
        const QString item = part.trimmed();
        // An item of blanks only is no item: it would travel as an empty entry and leave a
        // doubled separator in the shown text.
        if (item.isEmpty() || seen.contains(item))
            continue;
        seen.insert(item);
        items.append(item);
    }
    return items;
}

QStringList VExtendedProfileMessages::splitListText(const QString &text)
{
    return normalizeList(text.split(QLatin1Char(','), Qt::SkipEmptyParts, Qt::CaseSensitive));
}

QString VExtendedProfileMessages::joinList(const QStringList &items)
{
    return items.join(QStringLiteral(", "));
}

QString VExtendedProfileMessages::normalizeListText(const QString &text)
{
    return joinList(splitListText(text));
}

qint64 VExtendedProfileMessages::julianDayYearsAgo(const QDate &today, int years)
{
    return today.addYears(-years).toJulianDay();
}

} // namespace vorlyn
