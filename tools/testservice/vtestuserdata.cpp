#include "vtestuserdata.h"

#include "vtestprotocol.h"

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

} // namespace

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
        return Answer { REQERR_NONE,
            { VTestArg {
                DT_BINARY, FieldTable, encodeTable({ "COUNTRYCODE", "NUMBER" }, rows) } } };
    }
    if (request.applicationId != APPL_USERDATA)
        return std::nullopt;

    switch (request.command) {
    case CMD_CL_UD_SAVEUSERDATA: {
        if (!takeUserData)
            return std::nullopt;
        // A request not of this shape keeps the service's plain answer.
        const QList<VTestArg> &args = request.args;
        if (args.isEmpty() || args.first().field != DF_USERDATAFIELDCOUNT
            || args.first().type != DT_UINT16 || args.first().value.toInt() != args.size() - 1)
            return std::nullopt;
        for (int i = 1; i < args.size(); ++i)
            setField(userId, args.at(i));
        return Answer {};
    }
    case CMD_CL_UD_GETUSERDATA: {
        if (!takeUserData)
            return std::nullopt;
        const QList<VTestArg> &args = request.args;
        if (args.isEmpty() || args.first().field != DF_USERDATAFIELDCOUNT
            || args.first().type != DT_UINT16 || args.first().value.toInt() != args.size() - 1)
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
        return Answer { REQERR_NONE, redirects(userId) };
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
