#include "vtestuserdata.h"

#include "vtestprotocol.h"

#include <QCryptographicHash>

namespace vorlyn {

namespace {

using namespace testservice;

constexpr quint16 CmdGetBasicData = 2;
constexpr quint16 ApplBaseData = 21;
constexpr quint16 FieldViewName = 277;
constexpr quint16 FieldTable = 100;
constexpr quint16 CmdSetPhoneRedirects = 59;
constexpr quint16 CmdGetPhoneRedirects = 60;

void appendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

bool vtestUserDataCountMatches(const QList<VTestArg> &args)
{
    return !args.isEmpty() && args.first().field == DF_USERDATAFIELDCOUNT
        && args.first().type == DT_UINT16 && args.first().value.toInt() == args.size() - 1;
}

bool vtestUserDataIsInteger(quint8 type)
{
    return type == DT_UINT8 || type == DT_UINT16 || type == DT_UINT32 || type == DT_INT8
        || type == DT_INT16 || type == DT_INT32 || type == DT_INT64 || type == DT_UINT64;
}

VTestUserData::Answer vtestUserDataAnswer(quint32 errorCode, const QList<VTestArg> &args = {})
{
    VTestUserData::Answer answer;
    answer.errorCode = errorCode;
    answer.args = args;
    return answer;
}

} // namespace

bool VTestUserData::isPublicPageField(quint16 field)
{
    switch (field) {
    case FieldWebName:
    case FieldPageActive:
    case FieldProfileVisible:
    case FieldGalleriesVisible:
    case FieldFriendsVisibility:
    case FieldBirthdayVisible:
        return true;
    default:
        return false;
    }
}

void VTestUserData::setWebName(quint32 userId, const QString &name)
{
    if (name.isEmpty()) {
        const auto user = m_fields.find(userId);
        if (user != m_fields.end())
            user->remove(FieldWebName);
        return;
    }
    setField(userId, VTestArg { DT_TEXT, FieldWebName, name.toUtf8() });
}

QString VTestUserData::webName(quint32 userId) const
{
    const std::optional<VTestArg> name = field(userId, FieldWebName);
    return name ? QString::fromUtf8(name->value.toByteArray()) : QString();
}

quint32 VTestUserData::webNameOwner(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    for (auto user = m_fields.cbegin(); user != m_fields.cend(); ++user) {
        const auto it = user->constFind(FieldWebName);
        if (it != user->cend()
            && QString::fromUtf8(it->value.toByteArray()).compare(name, Qt::CaseInsensitive) == 0)
            return user.key();
    }
    return 0;
}

std::optional<VTestUserData::Answer> VTestUserData::accountApply(quint32 userId,
    const VTestMessage &request, const std::function<quint32(const QString &)> &emailOwner)
{
    if (request.applicationId != APPL_USERDATA)
        return std::nullopt;
    const QList<VTestArg> &args = request.args;
    const Answer invalid = vtestUserDataAnswer(REQERR_INVALIDMESSAGE);

    switch (request.command) {
    case CMD_CL_UD_SAVEUSERDATA: {
        if (!vtestUserDataCountMatches(args))
            return std::nullopt;
        for (int i = 1; i < args.size(); ++i) {
            if (args.at(i).field != DF_PASSWORD && !isPublicPageField(args.at(i).field))
                return std::nullopt;
        }
        Answer answer;
        QList<VTestArg> kept;
        for (int i = 1; i < args.size(); ++i) {
            const VTestArg &value = args.at(i);
            if (value.field == DF_PASSWORD) {
                if (value.type != DT_TEXT)
                    return invalid;
                answer.passwordDigest
                    = QCryptographicHash::hash(value.value.toByteArray(), QCryptographicHash::Md5);
            } else if (value.field == FieldWebName ? value.type != DT_TEXT
                                                   : !vtestUserDataIsInteger(value.type)) {
                return invalid;
            } else {
                kept.append(value);
            }
        }
        for (const VTestArg &value : std::as_const(kept))
            setField(userId, value);
        return answer;
    }
    case CMD_CL_UD_GETUSERDATA: {
        if (!vtestUserDataCountMatches(args) || args.size() < 2)
            return std::nullopt;
        for (int i = 1; i < args.size(); ++i) {
            if (args.at(i).field != DF_USERDATAFIELD
                || !isPublicPageField(quint16(args.at(i).value.toUInt())))
                return std::nullopt;
        }
        Answer answer;
        answer.args.append(VTestArg { DT_UINT16, DF_USERDATAFIELDCOUNT, uint(args.size() - 1) });
        for (int i = 1; i < args.size(); ++i) {
            const quint16 asked = quint16(args.at(i).value.toUInt());
            if (const std::optional<VTestArg> value = field(userId, asked))
                answer.args.append(*value);
            else if (asked == FieldWebName)
                answer.args.append(VTestArg { DT_TEXT, asked, QByteArray() });
            else
                answer.args.append(VTestArg { DT_UINT8, asked, 0u });
        }
        return answer;
    }
    case CmdChangeLoginEmail: {
        const VTestArg *email = request.find(DF_EMAIL);
        if (!email || (email->type != DT_TEXT && email->type != DT_ASCII))
            return invalid;
        const QString address = QString::fromUtf8(email->value.toByteArray()).trimmed();
        if (address.isEmpty() || !address.contains(QLatin1Char('@')))
            return invalid;
        const quint32 owner = emailOwner ? emailOwner(address) : 0;
        if (owner != 0 && owner != userId)
            return vtestUserDataAnswer(ErrorEmailInUse);
        Answer answer;
        answer.loginEmail = address;
        return answer;
    }
    default:
        return std::nullopt;
    }
}

void VTestUserData::setDialIns(const QList<QPair<QByteArray, QByteArray>> &rows)
{
    m_dialIns = rows;
}

void VTestUserData::setField(quint32 userId, const VTestArg &value)
{
    m_fields[userId].insert(value.field, value);
}

std::optional<VTestArg> VTestUserData::field(quint32 userId, quint16 field) const
{
    const auto user = m_fields.constFind(userId);
    if (user == m_fields.cend())
        return std::nullopt;
    const auto it = user->constFind(field);
    if (it == user->cend())
        return std::nullopt;
    return *it;
}

void VTestUserData::setRedirects(quint32 userId, const QList<VTestArg> &args)
{
    m_redirects.insert(userId, args);
}

QList<VTestArg> VTestUserData::redirects(quint32 userId) const
{
    return m_redirects.value(userId);
}

void VTestUserData::clear()
{
    m_dialIns.reset();
    m_fields.clear();
    m_redirects.clear();
}

std::optional<VTestUserData::Answer> VTestUserData::apply(
    quint32 userId, const VTestMessage &request, bool takeUserData)
{
    if (request.applicationId == ApplBaseData && request.command == CmdGetBasicData) {
        const VTestArg *view = request.find(FieldViewName);
        if (!m_dialIns || !view || view->value.toByteArray() != "DIALINS")
            return std::nullopt;
        QList<QList<QByteArray>> rows;
        for (const auto &row : std::as_const(*m_dialIns))
            rows.append({ row.first, row.second });
        return vtestUserDataAnswer(REQERR_NONE,
            { VTestArg { DT_BINARY, FieldTable, encodeTable({ "COUNTRYCODE", "NUMBER" }, rows) } });
    }
    if (request.applicationId != APPL_USERDATA)
        return std::nullopt;

    switch (request.command) {
    case CMD_CL_UD_SAVEUSERDATA: {
        if (!takeUserData)
            return std::nullopt;
        // A request not of this shape keeps the service's plain answer.
        const QList<VTestArg> &args = request.args;
        if (!vtestUserDataCountMatches(args))
            return std::nullopt;
        for (int i = 1; i < args.size(); ++i)
            setField(userId, args.at(i));
        return Answer {};
    }
    case CMD_CL_UD_GETUSERDATA: {
        if (!takeUserData)
            return std::nullopt;
        const QList<VTestArg> &args = request.args;
        if (!vtestUserDataCountMatches(args))
            return std::nullopt;
        for (int i = 1; i < args.size(); ++i) {
            if (args.at(i).field != DF_USERDATAFIELD)
                return std::nullopt;
        }
        QList<VTestArg> values;
        for (int i = 1; i < args.size(); ++i) {
            if (const auto value = field(userId, quint16(args.at(i).value.toUInt())))
                values.append(*value);
        }
        Answer answer;
        answer.args.append(VTestArg { DT_UINT16, DF_USERDATAFIELDCOUNT, uint(values.size()) });
        answer.args += values;
        return answer;
    }
    case CmdSetPhoneRedirects:
        setRedirects(userId, request.args);
        return Answer {};
    case CmdGetPhoneRedirects:
        return vtestUserDataAnswer(REQERR_NONE, redirects(userId));
    default:
        return std::nullopt;
    }
}

QByteArray VTestUserData::encodeTable(
    const QList<QByteArray> &columns, const QList<QList<QByteArray>> &rows)
{
    QByteArray out;
    appendLittleEndian(out, quint32(columns.size()), 2);
    appendLittleEndian(out, quint32(rows.size()), 2);
    out.append(char(4));
    for (const QByteArray &name : columns) {
        out.append(name);
        out.append('\0');
        appendLittleEndian(out, 1, 2);
    }
    for (const QList<QByteArray> &row : rows) {
        for (int col = 0; col < columns.size(); ++col) {
            const QByteArray cell = row.value(col);
            appendLittleEndian(out, quint32(cell.size()), 4);
            out.append(cell);
        }
    }
    return out;
}

} // namespace vorlyn
