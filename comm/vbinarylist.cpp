#include "vbinarylist.h"

#include "vprotocolmessage.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace vorlyn {

namespace {

template <typename T> void binaryListAppend(QByteArray &bytes, T value)
{
    uchar buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    bytes.append(reinterpret_cast<const char *>(buffer), sizeof(T));
}

void binaryListAppendValue(QByteArray &bytes, uchar type, const QVariant &value)
{
    switch (type) {
    case VProtocolDef::DT_INT8:
    case VProtocolDef::DT_UINT8:
        bytes.append(char(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT16:
    case VProtocolDef::DT_UINT16:
        binaryListAppend<quint16>(bytes, quint16(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT32:
    case VProtocolDef::DT_UINT32:
        binaryListAppend<quint32>(bytes, quint32(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT64:
        binaryListAppend<qint64>(bytes, value.toLongLong());
        break;
    case VProtocolDef::DT_UINT64:
        binaryListAppend<quint64>(bytes, value.toULongLong());
        break;
    case VProtocolDef::DT_FLOAT: {
        const float f = float(value.toDouble());
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        binaryListAppend<quint32>(bytes, bits);
        break;
    }
    case VProtocolDef::DT_DOUBLE: {
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        binaryListAppend<quint64>(bytes, bits);
        break;
    }
    case VProtocolDef::DT_BINARY: {
        const QByteArray block = value.metaType().id() == QMetaType::QString
            ? value.toString().toLatin1()
            : value.toByteArray();
        binaryListAppend<qint32>(bytes, qint32(block.size()));
        bytes.append(block);
        break;
    }
    default:
        break;
    }
}

// Reads one value of the type at p with `left` bytes available. Returns the number of bytes
// taken, or -1 when the value does not fit.
qsizetype binaryListReadValue(const uchar *p, qsizetype left, uchar type, QVariant *value)
{
    auto need = [left](qsizetype n) { return left >= n; };
    switch (type) {
    case VProtocolDef::DT_INT8:
        if (!need(1))
            return -1;
        *value = int(qint8(p[0]));
        return 1;
    case VProtocolDef::DT_UINT8:
        if (!need(1))
            return -1;
        *value = int(p[0]);
        return 1;
    case VProtocolDef::DT_INT16:
        if (!need(2))
            return -1;
        *value = int(qFromLittleEndian<qint16>(p));
        return 2;
    case VProtocolDef::DT_UINT16:
        if (!need(2))
            return -1;
        *value = int(qFromLittleEndian<quint16>(p));
        return 2;
    case VProtocolDef::DT_INT32:
        if (!need(4))
            return -1;
        *value = int(qFromLittleEndian<qint32>(p));
        return 4;
    case VProtocolDef::DT_UINT32:
        if (!need(4))
            return -1;
        *value = uint(qFromLittleEndian<quint32>(p));
        return 4;
    case VProtocolDef::DT_INT64:
        if (!need(8))
            return -1;
        *value = qFromLittleEndian<qint64>(p);
        return 8;
    case VProtocolDef::DT_UINT64:
        if (!need(8))
            return -1;
        *value = qFromLittleEndian<quint64>(p);
        return 8;
    case VProtocolDef::DT_FLOAT: {
        if (!need(4))
            return -1;
        const quint32 bits = qFromLittleEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        *value = double(f);
        return 4;
    }
    case VProtocolDef::DT_DOUBLE: {
        if (!need(8))
            return -1;
        const quint64 bits = qFromLittleEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        *value = d;
        return 8;
    }
    case VProtocolDef::DT_BINARY: {
        if (!need(4))
            return -1;
        const qint32 n = qFromLittleEndian<qint32>(p);
        if (n < 0 || n > left - 4)
            return -1;
        *value = QString::fromLatin1(reinterpret_cast<const char *>(p + 4), n);
        return 4 + n;
    }
    default:
        *value = QVariant();
        return 0;
    }
}

} // namespace

VBinaryList::VBinaryList() = default;

VBinaryList::VBinaryList(const VBinaryList &other)
    : m_columns(other.m_columns)
    , m_currentRow(other.m_currentRow)
    , m_sourceLength(other.m_sourceLength)
{
    m_rows.reserve(other.m_rows.size());
    for (const auto *row : other.m_rows)
        m_rows.append(new QMap<quint16, QVariant>(*row));
}

VBinaryList::~VBinaryList()
{
    qDeleteAll(m_rows);
}

bool VBinaryList::addColumn(uchar type, quint16 field)
{
    if (m_columns.contains(field))
        return false;
    m_columns.insert(field, type);
    return true;
}

bool VBinaryList::removeColumn(quint16 field)
{
    return m_columns.remove(field) > 0;
}

void VBinaryList::first()
{
    m_currentRow = 0;
}

void VBinaryList::next()
{
    if (m_currentRow < m_rows.size())
        ++m_currentRow;
}

bool VBinaryList::atEnd() const
{
    return m_currentRow == m_rows.size();
}

void VBinaryList::append()
{
    m_rows.append(new QMap<quint16, QVariant>);
    m_currentRow = int(m_rows.size()) - 1;
}

void VBinaryList::insert()
{
    const int at = qBound(0, m_currentRow, int(m_rows.size()));
    m_rows.insert(at, new QMap<quint16, QVariant>);
    m_currentRow = at;
}

void VBinaryList::remove()
{
    if (!hasCurrentRow())
        return;
    delete m_rows.takeAt(m_currentRow);
}

bool VBinaryList::setField(quint16 field, const QVariant &value, VBListResult *result)
{
    if (!m_columns.contains(field)) {
        if (result)
            *result = BLR_UNKNOWNCOLUMN;
        return false;
    }
    if (!hasCurrentRow()) {
        if (result)
            *result = BLR_NOFIELD;
        return false;
    }
    if (result)
        *result = BLR_OK;
    m_rows.at(m_currentRow)->insert(field, value);
    return true;
}

QVariant VBinaryList::getField(quint16 field, VBListResult *result) const
{
    if (!m_columns.contains(field)) {
        if (result)
            *result = BLR_UNKNOWNCOLUMN;
        return QVariant();
    }
    if (!hasCurrentRow() || !m_rows.at(m_currentRow)->contains(field)) {
        if (result)
            *result = BLR_NOVALUE;
        return QVariant();
    }
    if (result)
        *result = BLR_OK;
    return m_rows.at(m_currentRow)->value(field);
}

bool VBinaryList::isNull(quint16 field, VBListResult *result) const
{
    if (!m_columns.contains(field)) {
        if (result)
            *result = BLR_UNKNOWNCOLUMN;
        return false;
    }
    return !hasCurrentRow() || !m_rows.at(m_currentRow)->contains(field);
}

bool VBinaryList::removeField(quint16 field, VBListResult *result)
{
    if (!m_columns.contains(field)) {
        if (result)
            *result = BLR_UNKNOWNCOLUMN;
        return false;
    }
    if (!hasCurrentRow() || m_rows.at(m_currentRow)->remove(field) == 0) {
        if (result)
            *result = BLR_NOFIELD;
        return false;
    }
    if (result)
        *result = BLR_OK;
    return true;
}

uchar VBinaryList::type(quint16 field) const
{
    return m_columns.value(field, 0);
}

void VBinaryList::addDataset(QMap<quint16, QVariant> *row)
{
    m_rows.append(row);
}

bool VBinaryList::toByteArray(QByteArray *out, VBListResult *result) const
{
    if (m_rows.isEmpty()) {
        if (result)
            *result = BLR_EMPTYLIST;
        return true;
    }
    QByteArray bytes;
    binaryListAppend<qint32>(bytes, qint32(m_columns.size()));
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        binaryListAppend<quint16>(bytes, it.key());
        bytes.append(char(it.value()));
    }
    for (const auto *row : m_rows) {
        for (auto it = row->cbegin(); it != row->cend(); ++it) {
            binaryListAppend<quint16>(bytes, it.key());
            binaryListAppendValue(bytes, type(it.key()), it.value());
        }
    }
    if (out)
        *out = bytes;
    if (result)
        *result = BLR_OK;
    return true;
}

QByteArray VBinaryList::toByteArray() const
{
    QByteArray bytes;
    toByteArray(&bytes);
    return bytes;
}

bool VBinaryList::toProtocol(quint16 field, VProtocolMessage *message, VBListResult *result) const
{
    QByteArray bytes;
    toByteArray(&bytes, result);
    if (message)
        message->addArg(VProtocolDef::DT_BINARY, field, bytes);
    return true;
}

VBinaryList *VBinaryList::fromByteArray(const QByteArray *bytes)
{
    auto list = std::make_unique<VBinaryList>();
    if (!bytes)
        return list.release();
    const uchar *const begin = reinterpret_cast<const uchar *>(bytes->constData());
    const qsizetype size = bytes->size();
    list->m_sourceLength = int(qMin<qsizetype>(size, std::numeric_limits<int>::max()));
    qsizetype pos = 0;
    if (size < 4)
        return list.release();
    const qint32 columnCount = qFromLittleEndian<qint32>(begin);
    pos = 4;
    for (qint32 i = 0; i < columnCount; ++i) {
        if (size - pos < 3)
            return list.release(); // the block ends inside the columns: no rows
        const quint16 field = qFromLittleEndian<quint16>(begin + pos);
        const uchar type = begin[pos + 2];
        pos += 3;
        list->addColumn(type, field);
    }
    const qsizetype columns = list->m_columns.size();
    while (pos < size) {
        auto row = std::make_unique<QMap<quint16, QVariant>>();
        bool stop = false;
        while (true) {
            if (size - pos < 3) {
                stop = true;
                break;
            }
            const quint16 field = qFromLittleEndian<quint16>(begin + pos);
            if (row->contains(field))
                break; // starts the next row
            QVariant value;
            const qsizetype taken
                = binaryListReadValue(begin + pos + 2, size - pos - 2, list->type(field), &value);
            if (taken < 0) {
                stop = true;
                break;
            }
            pos += 2 + taken;
            row->insert(field, value);
            if (row->size() == columns)
                break;
        }
        if (!row->isEmpty() || !stop)
            list->addDataset(row.release());
        if (stop)
            break;
    }
    list->m_currentRow = 0;
    return list.release();
}

VBinaryList *VBinaryList::fromProtocol(VProtocolMessage *message, int index)
{
    if (!message)
        return nullptr;
    const QList<vprotocol::ProtocolArg> args = message->args();
    if (index < 0 || index >= args.size() || args.at(index).type() != VProtocolDef::DT_BINARY)
        return nullptr;
    const QByteArray bytes = args.at(index).variant().toByteArray();
    return fromByteArray(&bytes);
}

} // namespace vorlyn
