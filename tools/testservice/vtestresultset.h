#ifndef VORLYN_VTESTRESULTSET_H
#define VORLYN_VTESTRESULTSET_H

#include <QByteArray>
#include <QList>

namespace vorlyn {

/*
 * The server's result-set table as the test service writes it: one binary argument holding
 * the column count and the row count (16 bits each, little-endian), the width W of every cell
 * length (1 to 4 bytes, the least that holds the longest cell unless set), the column
 * descriptors (name, a zero byte, a 16-bit little-endian flag: 1 text, 0 binary) and then the
 * cells row by row, each a W-byte little-endian length and the content.
 *
 * Written here from that layout, so that the client's reader is checked against bytes it did
 * not write itself. A plain value.
 */
class VTestResultSet
{
public:
    struct Column
    {
        QByteArray name;
        bool text = true;
    };

    VTestResultSet() = default;
    explicit VTestResultSet(const QList<QByteArray> &textColumns);

    void addColumn(const QByteArray &name, bool text = true);
    // A row with one cell per column; missing cells are empty, extra cells are dropped.
    void addRow(const QList<QByteArray> &cells);

    QList<Column> columns() const { return m_columns; }
    QList<QList<QByteArray>> rows() const { return m_rows; }

    // The width of the cell lengths: 0 (default) picks the least width that holds the longest
    // cell; 1 to 4 force it.
    void setCellLengthWidth(int width);
    // Claims another row count in the stream than there are rows (for lying tables); -1 is the
    // real count.
    void setClaimedRowCount(int rows);

    // The stream; empty when the table cannot be written (more than 65535 columns or rows, a
    // cell longer than the forced width holds, a column name with a zero byte).
    QByteArray toBytes() const;

private:
    QList<Column> m_columns;
    QList<QList<QByteArray>> m_rows;
    int m_width = 0;
    int m_claimedRows = -1;
};

} // namespace vorlyn

#endif
