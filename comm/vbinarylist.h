#ifndef VORLYN_VBINARYLIST_H
#define VORLYN_VBINARYLIST_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QVariant>

namespace vorlyn {

class VProtocolMessage;

/*
 * A table (columns of a field id and a data type, rows that map field ids to values) packed
 * into one byte block, which travels as a single DT_BINARY argument. The packed form has no
 * row separator and no row count: a reader ends a row at a field id the row already holds or
 * when the row holds a value for every column. Not thread-safe; one thread at a time.
 */
class VCOMM_EXPORT VBinaryList
{
public:
    enum VBListResult {
        BLR_OK = 0,
        BLR_EMPTYLIST = 1,
        BLR_UNKNOWNCOLUMN = 2,
        BLR_NOVALUE = 3,
        BLR_NOFIELD = 4,
    };

    VBinaryList();
    VBinaryList(const VBinaryList &other);
    VBinaryList &operator=(const VBinaryList &other) = delete;
    virtual ~VBinaryList();

    bool addColumn(uchar type, quint16 field);
    // The field's values stay in the rows and are then packed without value bytes.
    bool removeColumn(quint16 field);
    const QMap<quint16, uchar> *columns() const { return &m_columns; }

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void first();
    void next();
    bool atEnd() const;
    void append();
    void insert();
    void remove();

    // The field operations address the current row. Without one (past the last row) nothing
    // is changed: setField and removeField give BLR_NOFIELD, getField BLR_NOVALUE.
    bool setField(quint16 field, const QVariant &value, VBListResult *result = nullptr);
    QVariant getField(quint16 field, VBListResult *result = nullptr) const;
    bool isNull(quint16 field, VBListResult *result = nullptr) const;
    bool removeField(quint16 field, VBListResult *result = nullptr);

    bool toByteArray(QByteArray *out, VBListResult *result = nullptr) const;
    QByteArray toByteArray() const;
    bool toProtocol(quint16 field, VProtocolMessage *message, VBListResult *result = nullptr) const;

    // A new list from the packed bytes; the caller owns it. Reading never goes past the bytes:
    // a cut-off or inconsistent block gives the columns and complete rows read so far.
    static VBinaryList *fromByteArray(const QByteArray *bytes);
    // The list packed in the argument at that position of the message (not a field id); null
    // when there is none or it is not of type 32.
    static VBinaryList *fromProtocol(VProtocolMessage *message, int index);

private:
    uchar type(quint16 field) const;
    void addDataset(QMap<quint16, QVariant> *row);
    bool hasCurrentRow() const { return m_currentRow >= 0 && m_currentRow < m_rows.size(); }

    QMap<quint16, uchar> m_columns;
    QList<QMap<quint16, QVariant> *> m_rows;
    int m_currentRow = 0;
    int m_sourceLength = 0;
};

} // namespace vorlyn

#endif
