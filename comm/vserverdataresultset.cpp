#include "vserverdataresultset.h"

#include "vdebug.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"

#include <cstdarg>
#include <cstring>
#include <limits>

namespace vorlyn {

namespace {

constexpr int kResultSetMaxCount = 0xFFFF;

QByteArray resultSetUpper(const QByteArray &name)
{
    QByteArray upper = name;
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

// The index keeps the lowest column number of a name.
void resultSetIndexFirst(QHash<QByteArray, int> &index, const QByteArray &name, int col)
{
    if (!index.contains(name))
        index.insert(name, col);
}

quint32 resultSetReadLength(const uchar *p, int width)
{
    quint32 length = 0;
    for (int i = width - 1; i >= 0; --i)
        length = (length << 8) | p[i];
    return length;
}

QByteArray resultSetQuote(const QByteArray &token)
{
    QByteArray quoted;
    quoted.reserve(token.size() + 2);
    quoted += '\'';
    for (char c : token) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// Optional "-", then "0x"/"0X" or a lone "x"/"X" and hexadecimal digits, or decimal digits; stops
// at the first character that does not fit. Saturates instead of overflowing.
qint64 resultSetParseNumber(const QByteArray &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text.at(i) == '-') {
        negative = true;
        ++i;
    }
    int base = 10;
    if (i + 1 < text.size() && text.at(i) == '0'
        && (text.at(i + 1) == 'x' || text.at(i + 1) == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && (text.at(i) == 'x' || text.at(i) == 'X')) {
        base = 16;
        ++i;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 16;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text.at(i);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        if (value < limit)
            value = value * base + digit;
    }
    return negative ? -value : value;
}

} // namespace

VServerDataResultSet::VServerDataResultSet() = default;

VServerDataResultSet::VServerDataResultSet(const VServerDataResultSet &other) = default;

VServerDataResultSet &VServerDataResultSet::operator=(const VServerDataResultSet &other) = default;

VServerDataResultSet::~VServerDataResultSet()
{
    Clear();
}

void VServerDataResultSet::next()
{
    if (m_cursor < rowCount())
        ++m_cursor;
}

void VServerDataResultSet::prior()
{
    if (m_cursor >= 0)
        --m_cursor;
}

QByteArray VServerDataResultSet::get(int col) const
{
    if (col < 0 || col >= m_colCount || m_cursor < 0 || m_cursor >= rowCount())
        return QByteArray();
    return m_rows.at(m_cursor).at(col);
}

bool VServerDataResultSet::set(int col, const QByteArray &value)
{
    if (col < 0 || col >= m_colCount || m_cursor < 0 || m_cursor >= rowCount())
        return false;
    m_rows[m_cursor][col] = value;
    return true;
}

void VServerDataResultSet::__setXY(int col, int row, const QByteArray &value)
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= rowCount())
        return;
    m_rows[row][col] = value;
}

QByteArray VServerDataResultSet::getColName(unsigned int col) const
{
    return col < unsigned(m_columns.size()) ? m_columns.at(col).name : QByteArray();
}

bool VServerDataResultSet::isColBinary(unsigned int col) const
{
    return col < unsigned(m_columns.size()) && m_columns.at(col).binary;
}

int VServerDataResultSet::getColIdx(const QByteArray &name) const
{
    return m_index.value(resultSetUpper(name), -1);
}

QByteArray VServerDataResultSet::getByColName(const QByteArray &name) const
{
    return get(getColIdx(name));
}

QString VServerDataResultSet::value(const QString &name, bool utf8) const
{
    const QByteArray cell = getByColName(name.toLatin1());
    const qsizetype end = cell.indexOf('\0');
    const QByteArray text = end < 0 ? cell : cell.left(end);
    return utf8 ? QString::fromUtf8(text) : QString::fromLatin1(text);
}

bool VServerDataResultSet::AssignFrom(const QList<QByteArray> &names, int rowCount)
{
    Clear();
    if (rowCount < 0)
        return false;
    for (const QByteArray &name : names) {
        const QByteArray upper = resultSetUpper(name);
        resultSetIndexFirst(m_index, upper, int(m_columns.size()));
        m_columns.append(Column { upper, false });
    }
    m_colCount = int(m_columns.size());
    m_rows.fill(Row(m_colCount), rowCount);
    return true;
}

bool VServerDataResultSet::AssignFrom(int colCount, int rowCount, const char *name0, ...)
{
    Clear();
    if (colCount < 0 || rowCount < 0)
        return false;
    QList<QByteArray> names;
    names.reserve(colCount);
    va_list args;
    va_start(args, name0);
    for (int i = 0; i < colCount; ++i) {
        const char *name = i == 0 ? name0 : va_arg(args, const char *);
        names.append(QByteArray(name ? name : ""));
    }
    va_end(args);
    return AssignFrom(names, rowCount);
}

void VServerDataResultSet::addRow()
{
    m_rows.append(Row(qMax(m_colCount, 0)));
    m_cursor = rowCount() - 1;
}

void VServerDataResultSet::killRow()
{
    if (m_cursor < 0 || m_cursor >= rowCount())
        return;
    m_rows.removeAt(m_cursor);
    --m_cursor;
}

void VServerDataResultSet::limitSetRel(int n)
{
    if (n <= 0)
        return;
    m_rows.resize(qMax(0, rowCount() - n));
}

void VServerDataResultSet::renameCol(const QByteArray &oldName, const QByteArray &newName)
{
    const int col = getColIdx(oldName);
    if (col < 0)
        return;
    m_columns[col].name = resultSetUpper(newName);
    m_index.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        resultSetIndexFirst(m_index, m_columns.at(i).name, i);
}

void VServerDataResultSet::Clear()
{
    m_rows.clear();
    m_index.clear();
    m_columns.clear();
    m_cursor = 0;
    m_colCount = -1;
}

bool VServerDataResultSet::intCreateBinStream(QByteArray &buffer) const
{
    // Sizes in 64 bits: a large table must not wrap the total around.
    quint64 total = 5;
    quint64 cells = 0;
    quint64 longest = 0;
    for (const Column &column : m_columns)
        total += quint64(column.name.size()) + 3;
    for (const Row &row : m_rows) {
        for (const QByteArray &cell : row) {
            total += quint64(cell.size());
            longest = qMax(longest, quint64(cell.size()));
            ++cells;
        }
    }
    if (m_columns.size() > kResultSetMaxCount || m_rows.size() > kResultSetMaxCount
        || longest > 0xFFFFFFFFull) {
        VDEBUG("comm") << "Result set too large for the binary stream:" << m_columns.size()
                       << "columns," << m_rows.size() << "rows";
        return false;
    }
    const int width = longest <= 0xFF ? 1 : longest <= 0xFFFF ? 2 : longest <= 0xFFFFFF ? 3 : 4;
    total += cells * quint64(width);
    if (total > quint64(std::numeric_limits<qsizetype>::max() / 2)) {
        VDEBUG("comm") << "Result set too large for the binary stream:" << total << "bytes";
        return false;
    }

    buffer = QByteArray(qsizetype(total), '\0');
    auto *out = reinterpret_cast<uchar *>(buffer.data());
    const auto columnCount = quint16(m_columns.size());
    const auto rowCountValue = quint16(m_rows.size());
    *out++ = uchar(columnCount & 0xFF);
    *out++ = uchar(columnCount >> 8);
    *out++ = uchar(rowCountValue & 0xFF);
    *out++ = uchar(rowCountValue >> 8);
    *out++ = uchar(width);
    for (const Column &column : m_columns) {
        if (!column.name.isEmpty())
            std::memcpy(out, column.name.constData(), size_t(column.name.size()));
        out += column.name.size();
        *out++ = 0;
        *out++ = column.binary ? 0 : 1;
        *out++ = 0;
    }
    for (const Row &row : m_rows) {
        for (const QByteArray &cell : row) {
            const auto length = quint32(cell.size());
            for (int i = 0; i < width; ++i)
                *out++ = uchar((length >> (8 * i)) & 0xFF);
            if (length)
                std::memcpy(out, cell.constData(), length);
            out += length;
        }
    }
    return true;
}

QByteArray VServerDataResultSet::AsString() const
{
    QByteArray buffer;
    if (!intCreateBinStream(buffer))
        return QByteArray();
    return buffer;
}

bool VServerDataResultSet::intAssignFromField(const char *data, qsizetype length)
{
    if (!data || length < 5)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(data);
    const int columnCount = p[0] | (p[1] << 8);
    const int rowCountValue = p[2] | (p[3] << 8);
    const auto width = qint8(p[4]);
    p += 5;
    qsizetype remaining = length - 5;

    m_colCount = columnCount;
    m_columns.reserve(qMin<qsizetype>(columnCount, remaining / 3));
    for (int col = 0; col < columnCount; ++col) {
        const void *zero = std::memchr(p, 0, size_t(remaining));
        if (!zero)
            return false;
        const qsizetype nameLength = static_cast<const uchar *>(zero) - p;
        if (nameLength + 3 > remaining)
            return false;
        const QByteArray name(reinterpret_cast<const char *>(p), nameLength);
        resultSetIndexFirst(m_index, name, col);
        m_columns.append(Column { name, (p[nameLength + 1] & 1) == 0 });
        p += nameLength + 3;
        remaining -= nameLength + 3;
    }

    const qint64 cells = qint64(rowCountValue) * columnCount;
    if (cells > 0) {
        // Every cell needs its W length bytes: a count that the data cannot hold is refused
        // before anything is allocated for it. A width of 0 would let a few bytes claim billions
        // of empty cells; the writer never uses it.
        if (width < 1 || width > 4 || cells > remaining / width)
            return false;
    }
    m_rows.reserve(rowCountValue);
    for (int row = 0; row < rowCountValue; ++row) {
        Row cellsOfRow;
        cellsOfRow.reserve(columnCount);
        for (int col = 0; col < columnCount; ++col) {
            if (remaining < width)
                return false;
            const quint32 cellLength = resultSetReadLength(p, width);
            if (qint64(cellLength) > qint64(remaining) - width)
                return false;
            cellsOfRow.append(QByteArray(reinterpret_cast<const char *>(p + width), cellLength));
            p += width + qsizetype(cellLength);
            remaining -= width + qsizetype(cellLength);
        }
        m_rows.append(cellsOfRow);
    }
    return true;
}

bool VServerDataResultSet::AssignFromString(const QByteArray &data)
{
    // A reused set starts from nothing, and a failed read leaves nothing half-read behind.
    Clear();
    if (!intAssignFromField(data.constData(), data.size())) {
        Clear();
        return false;
    }
    return true;
}

bool VServerDataResultSet::load(VProtocolMessage *message)
{
    if (!message || !message->hasNextArg(0, 0))
        return false;
    const QVariant value = message->nextArg(0, VProtocolDef::DT_BINARY);
    if (!value.isValid())
        return false;
    return AssignFromString(value.toByteArray());
}

QByteArray VServerDataResultSet::syncToString() const
{
    QByteArrayList tokens;
    tokens.reserve(2 + m_columns.size() + m_rows.size() * m_columns.size());
    tokens.append(resultSetQuote(QByteArray::number(qsizetype(m_columns.size()))));
    tokens.append(resultSetQuote(QByteArray::number(qsizetype(m_rows.size()))));
    for (const Column &column : m_columns)
        tokens.append(resultSetQuote(column.name));
    for (const Row &row : m_rows) {
        for (const QByteArray &cell : row)
            tokens.append(resultSetQuote(cell));
    }
    return tokens.join(';');
}

bool VServerDataResultSet::syncFromString(const QByteArray &text)
{
    Clear();
    QByteArrayList tokens;
    QByteArray token;
    bool inside = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (!inside) {
            if (c == '\'') {
                inside = true;
                token.clear();
            }
            continue;
        }
        if (c == '\'') {
            if (i + 1 < text.size() && text.at(i + 1) == '\'') {
                token += '\'';
                ++i;
            } else {
                tokens.append(token);
                inside = false;
            }
        } else {
            token += c;
        }
    }
    if (tokens.size() < 2)
        return false;
    const qint64 columnCount = resultSetParseNumber(tokens.at(0));
    const qint64 rowCountValue = resultSetParseNumber(tokens.at(1));
    if (columnCount < 0 || rowCountValue < 0)
        return false;
    // Checked before anything is allocated; in 64 bits so the product cannot wrap.
    // A table without columns takes no tokens for its rows; it gets no more rows than the
    // binary stream could carry.
    if (columnCount > tokens.size() - 2
        || (columnCount > 0 && rowCountValue > (tokens.size() - 2 - columnCount) / columnCount)
        || (columnCount == 0 && rowCountValue > kResultSetMaxCount))
        return false;
    m_colCount = int(columnCount);
    qsizetype next = 2;
    for (int col = 0; col < m_colCount; ++col) {
        resultSetIndexFirst(m_index, tokens.at(next), col);
        m_columns.append(Column { tokens.at(next++), false });
    }
    m_rows.reserve(qsizetype(rowCountValue));
    for (qint64 row = 0; row < rowCountValue; ++row) {
        Row cells;
        cells.reserve(m_colCount);
        for (int col = 0; col < m_colCount; ++col)
            cells.append(tokens.at(next++));
        m_rows.append(cells);
    }
    return true;
}

QByteArray VServerDataResultSet::dump() const
{
    QList<qsizetype> widths;
    for (const Column &column : m_columns)
        widths.append(column.name.size());
    for (const Row &row : m_rows) {
        for (int col = 0; col < row.size() && col < widths.size(); ++col)
            widths[col] = qMax(widths.at(col), row.at(col).size());
    }
    const auto padded = [](const QByteArray &text, qsizetype width) -> QByteArray {
        return text + QByteArray(width - text.size(), ' ') + '|';
    };
    QByteArray out = "|";
    for (int col = 0; col < m_columns.size(); ++col)
        out += padded(m_columns.at(col).name, widths.at(col));
    out += "\r\n+";
    for (qsizetype width : std::as_const(widths))
        out += QByteArray(width, '-') + '+';
    out += "\r\n";
    for (const Row &row : m_rows) {
        out += '|';
        for (int col = 0; col < row.size() && col < widths.size(); ++col)
            out += padded(row.at(col), widths.at(col));
        out += "\r\n";
    }
    return out;
}

} // namespace vorlyn
