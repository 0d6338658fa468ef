#include "vtestseed.h"

#include "vtestprotocol.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace vorlyn {

namespace {

using namespace testservice;

// Walks the JSON with the path of the value at hand, so that an error names its place.
class VTestSeedReader
{
public:
    QString error;

    bool fail(const QString &path, const QString &text)
    {
        if (error.isEmpty())
            error = (path.isEmpty() ? QString() : path + QStringLiteral(": ")) + text;
        return false;
    }

    bool checkKeys(const QString &path, const QJsonObject &object, const QStringList &known)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(path, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        return true;
    }

    bool asObject(const QString &path, const QJsonValue &value, QJsonObject *out)
    {
        if (!value.isObject())
            return fail(path, QStringLiteral("not an object"));
        *out = value.toObject();
        return true;
    }

    // An absent key leaves an empty array.
    bool array(const QString &path, const QJsonValue &value, QJsonArray *out)
    {
        if (value.isUndefined()) {
            *out = QJsonArray();
            return true;
        }
        if (!value.isArray())
            return fail(path, QStringLiteral("not an array"));
        *out = value.toArray();
        return true;
    }

    bool number(const QString &path, const QJsonValue &value, quint64 max, quint64 *out)
    {
        const double d = value.toDouble(-1);
        if (!value.isDouble() || d < 0 || d > double(max) || std::floor(d) != d)
            return fail(path, QStringLiteral("not a whole number from 0 to %1").arg(max));
        *out = quint64(d);
        return true;
    }

    // An absent key keeps the default.
    template <typename T>
    bool optionalNumber(const QString &path, const QJsonObject &object, const QString &key, T *out)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        quint64 n = 0;
        if (!number(path + QLatin1Char('.') + key, value, std::numeric_limits<T>::max(), &n))
            return false;
        *out = T(n);
        return true;
    }

    template <typename T>
    bool requiredNumber(const QString &path, const QJsonObject &object, const QString &key, T *out)
    {
        if (!object.contains(key))
            return fail(path, QStringLiteral("\"%1\" is missing").arg(key));
        return optionalNumber(path, object, key, out);
    }

    bool text(const QString &path, const QJsonObject &object, const QString &key, QString *out)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        if (!value.isString())
            return fail(path + QLatin1Char('.') + key, QStringLiteral("not a string"));
        *out = value.toString();
        return true;
    }

    bool boolean(const QString &path, const QJsonObject &object, const QString &key, bool *out)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return true;
        if (!value.isBool())
            return fail(path + QLatin1Char('.') + key, QStringLiteral("not true or false"));
        *out = value.toBool();
        return true;
    }

    // A string as UTF-8, or { "base64": "..." }.
    bool bytes(const QString &path, const QJsonValue &value, QByteArray *out)
    {
        if (value.isString()) {
            *out = value.toString().toUtf8();
            return true;
        }
        QJsonObject object;
        if (!value.isObject() || !(object = value.toObject()).contains(QStringLiteral("base64"))
            || object.size() != 1 || !object.value(QStringLiteral("base64")).isString())
            return fail(path, QStringLiteral("not a string or { \"base64\": \"...\" }"));
        const auto decoded = QByteArray::fromBase64Encoding(
            object.value(QStringLiteral("base64")).toString().toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(path + QStringLiteral(".base64"), QStringLiteral("not base64"));
        *out = *decoded;
        return true;
    }

    bool ids(const QString &path, const QJsonValue &value, QList<quint32> *out)
    {
        QJsonArray items;
        if (!array(path, value, &items))
            return false;
        out->clear();
        for (qsizetype i = 0; i < items.size(); ++i) {
            quint64 id = 0;
            if (!number(QStringLiteral("%1[%2]").arg(path).arg(i), items.at(i), 0xFFFFFFFFu, &id))
                return false;
            out->append(quint32(id));
        }
        return true;
    }

    bool field(const QString &path, const QJsonValue &value, VTestArg *out)
    {
        QJsonObject object;
        if (!asObject(path, value, &object)
            || !checkKeys(path, object,
                { QStringLiteral("field"), QStringLiteral("type"), QStringLiteral("value") })
            || !requiredNumber(path, object, QStringLiteral("field"), &out->field))
            return false;
        out->type = VTestDirectory::fieldType(out->field);
        if (!optionalNumber(path, object, QStringLiteral("type"), &out->type))
            return false;
        if (!object.contains(QStringLiteral("value")))
            return fail(path, QStringLiteral("\"value\" is missing"));
        const QString valuePath = path + QStringLiteral(".value");
        const QJsonValue v = object.value(QStringLiteral("value"));
        quint64 n = 0;
        switch (out->type) {
        case DT_UINT8:
        case DT_UINT16:
        case DT_UINT32: {
            const quint64 max = out->type == DT_UINT8 ? 0xFF
                : out->type == DT_UINT16              ? 0xFFFF
                                                      : 0xFFFFFFFFu;
            if (!number(valuePath, v, max, &n))
                return false;
            out->value = uint(n);
            return true;
        }
        case DT_DOUBLE:
            if (!v.isDouble())
                return fail(valuePath, QStringLiteral("not a number"));
            out->value = v.toDouble();
            return true;
        case DT_BINARY: {
            QByteArray data;
            if (!bytes(valuePath, v, &data))
                return false;
            out->value = data;
            return true;
        }
        case 0:
            return fail(
                path, QStringLiteral("field %1 has no fixed type: give \"type\"").arg(out->field));
        default:
            return fail(path + QStringLiteral(".type"),
                QStringLiteral("type %1 is not one of 2, 4, 6, 17 and 32").arg(out->type));
        }
    }

    bool fields(const QString &path, const QJsonValue &value, QList<VTestArg> *out)
    {
        QJsonArray items;
        if (!array(path, value, &items))
            return false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            VTestArg arg;
            if (!field(QStringLiteral("%1[%2]").arg(path).arg(i), items.at(i), &arg))
                return false;
            out->append(arg);
        }
        return true;
    }

    bool account(const QString &path, const QJsonValue &value, VTestService::Account *out)
    {
        QJsonObject object;
        QString password;
        QString credential = QStringLiteral("text");
        if (!asObject(path, value, &object)
            || !checkKeys(path, object,
                { QStringLiteral("userId"), QStringLiteral("email"), QStringLiteral("password"),
                    QStringLiteral("credential"), QStringLiteral("activated"),
                    QStringLiteral("country") })
            || !requiredNumber(path, object, QStringLiteral("userId"), &out->userId)
            || !text(path, object, QStringLiteral("email"), &out->email)
            || !text(path, object, QStringLiteral("password"), &password)
            || !text(path, object, QStringLiteral("credential"), &credential)
            || !boolean(path, object, QStringLiteral("activated"), &out->activated)
            || !text(path, object, QStringLiteral("country"), &out->country))
            return false;
        if (out->userId == 0)
            return fail(path + QStringLiteral(".userId"), QStringLiteral("0 is no user id"));
        if (credential == QLatin1String("md5"))
            out->password = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
        else if (credential == QLatin1String("text"))
            out->password = password.toUtf8();
        else
            return fail(
                path + QStringLiteral(".credential"), QStringLiteral("not \"text\" or \"md5\""));
        return true;
    }

    bool user(const QString &path, const QJsonValue &value, VTestDirectory *directory)
    {
        QJsonObject object;
        VTestDirectory::User user;
        if (!asObject(path, value, &object)
            || !checkKeys(path, object,
                { QStringLiteral("id"), QStringLiteral("revision"), QStringLiteral("status"),
                    QStringLiteral("clientType"), QStringLiteral("clientVersion"),
                    QStringLiteral("temporaryFlag"), QStringLiteral("temporaryDataCount"),
                    QStringLiteral("fields"), QStringLiteral("languages"),
                    QStringLiteral("picture"), QStringLiteral("pictureHash") })
            || !requiredNumber(path, object, QStringLiteral("id"), &user.id)
            || !optionalNumber(path, object, QStringLiteral("revision"), &user.revision)
            || !optionalNumber(path, object, QStringLiteral("status"), &user.status)
            || !optionalNumber(path, object, QStringLiteral("clientType"), &user.clientType)
            || !optionalNumber(path, object, QStringLiteral("clientVersion"), &user.clientVersion))
            return false;
        if (user.id == 0)
            return fail(path + QStringLiteral(".id"), QStringLiteral("0 is no user id"));
        if (object.contains(QStringLiteral("temporaryFlag"))) {
            quint32 flag = 0;
            if (!optionalNumber(path, object, QStringLiteral("temporaryFlag"), &flag))
                return false;
            user.temporaryFlag = flag;
        }
        if (object.contains(QStringLiteral("temporaryDataCount"))) {
            quint16 count = 0;
            if (!optionalNumber(path, object, QStringLiteral("temporaryDataCount"), &count))
                return false;
            user.temporaryDataCount = count;
        }
        QList<VTestArg> values;
        if (!fields(
                path + QStringLiteral(".fields"), object.value(QStringLiteral("fields")), &values))
            return false;
        for (const VTestArg &arg : std::as_const(values))
            user.fields.insert(arg.field, arg);
        if (object.contains(QStringLiteral("languages"))) {
            QList<quint32> languages;
            if (!ids(path + QStringLiteral(".languages"), object.value(QStringLiteral("languages")),
                    &languages))
                return false;
            QList<quint16> languageIds;
            for (qsizetype i = 0; i < languages.size(); ++i) {
                if (languages.at(i) > 0xFFFF) {
                    return fail(QStringLiteral("%1.languages[%2]").arg(path).arg(i),
                        QStringLiteral("not a whole number from 0 to 65535"));
                }
                languageIds.append(quint16(languages.at(i)));
            }
            user.fields.insert(DF_LANGUAGES,
                VTestArg { DT_BINARY, DF_LANGUAGES, VTestDirectory::languageList(languageIds) });
        }
        QByteArray picture;
        QByteArray hash;
        if (object.contains(QStringLiteral("picture"))
            && !bytes(path + QStringLiteral(".picture"), object.value(QStringLiteral("picture")),
                &picture))
            return false;
        if (object.contains(QStringLiteral("pictureHash"))
            && !bytes(path + QStringLiteral(".pictureHash"),
                object.value(QStringLiteral("pictureHash")), &hash))
            return false;
        directory->addUser(user);
        directory->setPicture(user.id, picture, hash);
        return true;
    }

    bool record(const QString &path, const QJsonValue &value, VTestDirectory::OtherUserData *out)
    {
        QJsonObject object;
        if (!asObject(path, value, &object)
            || !checkKeys(path, object,
                { QStringLiteral("type"), QStringLiteral("id"), QStringLiteral("revision"),
                    QStringLiteral("fields"), QStringLiteral("tags") })
            || !requiredNumber(path, object, QStringLiteral("type"), &out->storageType)
            || !requiredNumber(path, object, QStringLiteral("id"), &out->id)
            || !optionalNumber(path, object, QStringLiteral("revision"), &out->revision)
            || !fields(path + QStringLiteral(".fields"), object.value(QStringLiteral("fields")),
                &out->fields))
            return false;
        if (out->storageType != VTestDirectory::VorlynUsers
            && out->storageType != VTestDirectory::PersonalUsers)
            return fail(path + QStringLiteral(".type"), QStringLiteral("not 1 or 2"));
        if (!object.contains(QStringLiteral("tags")))
            return true;
        QJsonArray items;
        if (!array(path + QStringLiteral(".tags"), object.value(QStringLiteral("tags")), &items))
            return false;
        QList<QPair<QString, quint8>> tags;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString tagPath = QStringLiteral("%1.tags[%2]").arg(path).arg(i);
            QJsonObject tag;
            QString name;
            quint8 options = 0;
            if (!asObject(tagPath, items.at(i), &tag)
                || !checkKeys(tagPath, tag, { QStringLiteral("name"), QStringLiteral("options") })
                || !text(tagPath, tag, QStringLiteral("name"), &name)
                || !optionalNumber(tagPath, tag, QStringLiteral("options"), &options))
                return false;
            tags.append(qMakePair(name, options));
        }
        out->fields.append(VTestArg { DT_BINARY, DF_TAGS, VTestDirectory::tagList(tags) });
        return true;
    }

    bool owner(const QString &path, const QJsonValue &value, VTestDirectory *directory)
    {
        static const QList<QPair<QString, VTestDirectory::ListKind>> lists {
            { QStringLiteral("known"), VTestDirectory::KnownUsers },
            { QStringLiteral("authWaiting"), VTestDirectory::AuthWaiting },
            { QStringLiteral("authRequested"), VTestDirectory::AuthRequested },
            { QStringLiteral("block"), VTestDirectory::BlockList },
            { QStringLiteral("visible"), VTestDirectory::VisibleList },
            { QStringLiteral("invisible"), VTestDirectory::InvisibleList },
            { QStringLiteral("hidden"), VTestDirectory::HiddenList },
            { QStringLiteral("autoAccept"), VTestDirectory::AutoAcceptList },
        };
        QStringList keys { QStringLiteral("id"), QStringLiteral("otherUserData") };
        for (const auto &list : lists)
            keys.append(list.first);
        QJsonObject object;
        quint32 id = 0;
        if (!asObject(path, value, &object) || !checkKeys(path, object, keys)
            || !requiredNumber(path, object, QStringLiteral("id"), &id))
            return false;
        if (id == 0)
            return fail(path + QStringLiteral(".id"), QStringLiteral("0 is no user id"));
        for (const auto &list : lists) {
            if (!object.contains(list.first))
                continue;
            QList<quint32> userIds;
            if (!ids(path + QLatin1Char('.') + list.first, object.value(list.first), &userIds))
                return false;
            directory->setList(id, list.second, userIds);
        }
        QJsonArray records;
        if (!array(path + QStringLiteral(".otherUserData"),
                object.value(QStringLiteral("otherUserData")), &records))
            return false;
        for (qsizetype i = 0; i < records.size(); ++i) {
            VTestDirectory::OtherUserData data;
            if (!record(
                    QStringLiteral("%1.otherUserData[%2]").arg(path).arg(i), records.at(i), &data))
                return false;
            directory->addOtherUserData(id, data);
        }
        // An owner without lists or records is still an owner the directory answers.
        if (!directory->knowsOwner(id))
            directory->setList(id, VTestDirectory::KnownUsers, {});
        return true;
    }

    bool reply(const QString &path, const QJsonValue &value, VTestSeed::ScriptedReply *out)
    {
        QJsonObject object;
        if (!asObject(path, value, &object)
            || !checkKeys(path, object,
                { QStringLiteral("application"), QStringLiteral("command"), QStringLiteral("error"),
                    QStringLiteral("silent"), QStringLiteral("times") })
            || !requiredNumber(path, object, QStringLiteral("application"), &out->applicationId)
            || !requiredNumber(path, object, QStringLiteral("command"), &out->command)
            || !optionalNumber(path, object, QStringLiteral("error"), &out->reply.errorCode)
            || !boolean(path, object, QStringLiteral("silent"), &out->reply.silent))
            return false;
        if (out->reply.errorCode == 0 && !out->reply.silent)
            return fail(path, QStringLiteral("neither a non-zero \"error\" nor \"silent\""));
        if (object.contains(QStringLiteral("times"))) {
            quint32 times = 0;
            if (!optionalNumber(path, object, QStringLiteral("times"), &times))
                return false;
            if (times == 0 || times > quint32(std::numeric_limits<int>::max()))
                return fail(path + QStringLiteral(".times"), QStringLiteral("not a count above 0"));
            out->times = int(times);
        }
        return true;
    }

    template <typename Read> bool each(const QJsonObject &top, const QString &key, const Read &read)
    {
        QJsonArray items;
        if (!array(key, top.value(key), &items))
            return false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!read(QStringLiteral("%1[%2]").arg(key).arg(i), items.at(i)))
                return false;
        }
        return true;
    }
};

} // namespace

bool VTestSeed::parse(const QByteArray &json, VTestSeed *seed, QString *error)
{
    auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return failed(QStringLiteral("not JSON at byte %1: %2")
                          .arg(parseError.offset)
                          .arg(parseError.errorString()));
    }
    if (!document.isObject())
        return failed(QStringLiteral("the seed is not a JSON object"));
    const QJsonObject top = document.object();

    VTestSeedReader reader;
    VTestSeed result;
    const bool ok = reader.checkKeys(QString(), top,
                        { QStringLiteral("accounts"), QStringLiteral("users"),
                            QStringLiteral("owners"), QStringLiteral("replies") })
        && reader.each(top, QStringLiteral("accounts"),
            [&](const QString &path, const QJsonValue &value) {
                VTestService::Account account;
                if (!reader.account(path, value, &account))
                    return false;
                result.accounts.append(account);
                return true;
            })
        && reader.each(top, QStringLiteral("users"),
            [&](const QString &path, const QJsonValue &value) {
                return reader.user(path, value, &result.directory);
            })
        && reader.each(top, QStringLiteral("owners"),
            [&](const QString &path, const QJsonValue &value) {
                return reader.owner(path, value, &result.directory);
            })
        && reader.each(
            top, QStringLiteral("replies"), [&](const QString &path, const QJsonValue &value) {
                ScriptedReply reply;
                if (!reader.reply(path, value, &reply))
                    return false;
                result.replies.append(reply);
                return true;
            });
    if (!ok)
        return failed(reader.error);
    if (seed)
        *seed = result;
    return true;
}

bool VTestSeed::readFile(const QString &path, VTestSeed *seed, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return parse(file.readAll(), seed, error);
}

void VTestSeed::addGeneratedContacts(
    VTestDirectory &directory, quint32 ownerId, int count, quint32 firstId)
{
    static const char *const firstNames[] = { "Anna", "Bernd", "Carla", "David", "Elif", "Felix",
        "Gina", "Hugo", "Ines", "Jonas", "Katja", "Lars", "Mila", "Nils", "Olga", "Paul" };
    static const char *const lastNames[] = { "Arndt", "Becker", "Conrad", "Dietz", "Ebert",
        "Franke", "Graf", "Hahn", "Ilgen", "Jung", "Kraus", "Lang", "Maier", "Neumann" };
    static const quint8 states[] = { 0, 1, 1, 2, 3, 5, 0, 1 };
    QList<quint32> known = directory.list(ownerId, VTestDirectory::KnownUsers);
    for (int i = 0; i < count; ++i) {
        VTestDirectory::User user;
        user.id = firstId + quint32(i);
        user.revision = 1;
        user.status = states[i % std::size(states)];
        user.clientType = user.status ? 1 : 0;
        const QString first = QString::fromLatin1(firstNames[i % std::size(firstNames)]);
        const QString last = QString::fromLatin1(lastNames[(i / 3) % std::size(lastNames)]);
        auto setText = [&user](quint16 field, const QString &value) {
            user.fields.insert(field, VTestArg { testservice::DT_TEXT, field, value.toUtf8() });
        };
        setText(testservice::DF_USERNAME, QStringLiteral("%1%2").arg(first.toLower()).arg(i + 1));
        setText(testservice::DF_FIRSTNAME, first);
        setText(testservice::DF_LASTNAME, last);
        user.fields.insert(testservice::DF_GENDER,
            VTestArg { testservice::DT_UINT8, testservice::DF_GENDER, quint8(1 + i % 2) });
        user.fields.insert(testservice::DF_AGE,
            VTestArg { testservice::DT_UINT8, testservice::DF_AGE, quint8(18 + i % 60) });
        directory.addUser(user);
        known.append(user.id);
    }
    directory.setList(ownerId, VTestDirectory::KnownUsers, known);
}

void VTestSeed::applyTo(VTestService &service) const
{
    for (const VTestService::Account &account : accounts)
        service.addAccount(account);
    service.directory().merge(directory);
    for (const ScriptedReply &reply : replies)
        service.setReply(reply.applicationId, reply.command, reply.reply, reply.times);
}

} // namespace vorlyn
