#ifndef VORLYN_VSERVERDATARESULTSET_H
#define VORLYN_VSERVERDATARESULTSET_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace vorlyn {

class VProtocolMessage;

/*
 * The table type of the server protocol: named columns of byte-string cells and a row cursor.
 * A reply that carries a table holds it as one binary argument; a receiver loads it and walks
 * the rows (neof / value / next). The table also travels in a quoted text form and prints as a
 * grid for debugging. Cells carry no meaning for this class.
 *
 * Binary stream: column count and row count (16 bits each, little-endian), the width W (1 to 4)
 * of every cell length, the column descriptors (name, 0x00, 16-bit flag: 1 text, 0 binary), then
 * the cells row by row (W-byte length, content).
 *
 * A plain value, used by one thread at a time.
 */
class VCOMM_EXPORT VServerDataResultSet
{
public:
    struct Column
    {
        QByteArray name;
        bool binary = false;
    };
    using Row = QList<QByteArray>;

    VServerDataResultSet();
    VServerDataResultSet(const VServerDataResultSet &other);
    VServerDataResultSet &operator=(const VServerDataResultSet &other);
    virtual ~VServerDataResultSet();

    // Cursor and shape.
    void first() { m_cursor = 0; }
    void next();
    void prior();
    void last() { m_cursor = rowCount() - 1; }
    bool eof() const { return m_cursor >= rowCount(); }
    bool neof() const { return m_cursor < rowCount(); }
    bool bof() const { return m_cursor < 0; }
    bool valid() const { return m_colCount >= 0; }
    int colCount() const { return m_colCount; }
    int rowCount() const { return int(m_rows.size()); }

    // Cells and columns. Positions outside the table read as empty and change nothing.
    QByteArray get(int col) const;
    bool set(int col, const QByteArray &value);
    void __setXY(int col, int row, const QByteArray &value);
    QByteArray getColName(unsigned int col) const;
    bool isColBinary(unsigned int col) const;
    // Letters a-z of the name are looked up as A-Z; the lowest column of that name wins.
    int getColIdx(const QByteArray &name) const;
    QByteArray getByColName(const QByteArray &name) const;
    // The cell up to its first zero byte, as UTF-8 or Latin-1.
    QString value(const QString &name, bool utf8) const;
    const Row &operator[](int row) const { return m_rows.at(row); }

    // Building and changing. Names given here are stored in upper case.
    bool AssignFrom(const QList<QByteArray> &names, int rowCount);
    bool AssignFrom(int colCount, int rowCount, const char *name0, ...);
    void addRow();
    void killRow();
    void limitSetRel(int n);
    // Gives the column found for oldName (as getColIdx finds it) the name newName, upper-cased.
    void renameCol(const QByteArray &oldName, const QByteArray &newName);
    void Clear();

    // Serialisation. AsString gives an empty byte string for a table that the stream cannot
    // hold (more than 65535 columns or rows).
    QByteArray AsString() const;
    bool AssignFromString(const QByteArray &data);
    bool load(VProtocolMessage *message);
    QByteArray syncToString() const;
    bool syncFromString(const QByteArray &text);
    QByteArray dump() const;

private:
    bool intCreateBinStream(QByteArray &buffer) const;
    bool intAssignFromField(const char *data, qsizetype length);

    QList<Column> m_columns;
    QList<Row> m_rows;
    QHash<QByteArray, int> m_index; // name -> lowest column number of that name
    int m_colCount = -1;
    int m_cursor = 0;
};

} // namespace vorlyn

#endif
