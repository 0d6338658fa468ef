#include "vtestresultset.h"

namespace vorlyn {

namespace {

void putLittleEndian(QByteArray &bytes, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

int widthFor(qsizetype length)
{
    if (length <= 0xFF)
        return 1;
    if (length <= 0xFFFF)
        return 2;
    if (length <= 0xFFFFFF)
        return 3;
    return 4;
}

} // namespace

VTestResultSet::VTestResultSet(const QList<QByteArray> &textColumns)
{
    for (const QByteArray &name : textColumns)
        addColumn(name);
}

void VTestResultSet::addColumn(const QByteArray &name, bool text)
{
    m_columns.append(Column { name, text });
    for (auto &row : m_rows)
        row.append(QByteArray());
}

void VTestResultSet::addRow(const QList<QByteArray> &cells)
{
    QList<QByteArray> row = cells.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QByteArray());
    m_rows.append(row);
}

void VTestResultSet::setCellLengthWidth(int width)
{
    m_width = width;
}

void VTestResultSet::setClaimedRowCount(int rows)
{
    m_claimedRows = rows;
}

QByteArray VTestResultSet::toBytes() const
{
    const qsizetype claimed = m_claimedRows >= 0 ? m_claimedRows : m_rows.size();
    if (m_columns.size() > 0xFFFF || claimed > 0xFFFF)
        return QByteArray();
    qsizetype longest = 0;
    for (const auto &row : m_rows) {
        for (const QByteArray &cell : row)
            longest = qMax(longest, cell.size());
    }
    const int width = m_width >= 1 && m_width <= 4 ? m_width : widthFor(longest);
    if (width < 4 && longest >= (qsizetype(1) << (8 * width)))
        return QByteArray();

    QByteArray bytes;
    putLittleEndian(bytes, quint64(m_columns.size()), 2);
    putLittleEndian(bytes, quint64(claimed), 2);
    bytes.append(char(width));
    for (const Column &column : m_columns) {
        if (column.name.contains('\0'))
            return QByteArray();
        bytes.append(column.name);
        bytes.append('\0');
        putLittleEndian(bytes, column.text ? 1 : 0, 2);
    }
    for (const auto &row : m_rows) {
        for (const QByteArray &cell : row) {
            putLittleEndian(bytes, quint64(cell.size()), width);
            bytes.append(cell);
        }
    }
    return bytes;
}

} // namespace vorlyn
