#ifndef VORLYN_VTESTUSERDATA_H
#define VORLYN_VTESTUSERDATA_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>

#include <optional>

namespace vorlyn {

// What the service keeps per account for the dial-in and call-forwarding settings, and the
// dial-in reference view:
// - user-data fields stored with the save request (application 7, command 1: a count, then that
//   many fields of any type) and answered to the read request (7/2: a count and the asked field
//   ids) with the count of the known asked fields and those fields, in the asked order;
// - the call-forwarding block stored with 7/59 and answered to 7/60 with the same arguments in
//   the same order (nothing before the first store);
// - the reference-data view "DIALINS" (application 21, command 2 with field 277 "DIALINS"), once
//   rows are given: a table with the columns COUNTRYCODE and NUMBER as one binary argument.
// User-data requests of another shape keep the service's plain answer. A plain value of the
// service's thread.
class VTestUserData
{
public:
    struct Answer
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
    };

    // Rows of (COUNTRYCODE, NUMBER) as the view delivers them; without a call the view is not
    // answered here.
    void setDialIns(const QList<QPair<QByteArray, QByteArray>> &rows);
    void setField(quint32 userId, const VTestArg &value);
    std::optional<VTestArg> field(quint32 userId, quint16 field) const;
    void setRedirects(quint32 userId, const QList<VTestArg> &args);
    QList<VTestArg> redirects(quint32 userId) const;
    void clear();

    // The answer to the request of that user, or nothing when the request is not one of these.
    // A user-data request is only taken when takeUserData is true (the directory answers the
    // accounts it knows).
    std::optional<Answer> apply(quint32 userId, const VTestMessage &request, bool takeUserData);

    // The view's binary table: column and row counts (16 bits little-endian), a 4-byte cell
    // length width, the column names each with a zero byte and the text flag 1, then the cells.
    static QByteArray encodeTable(
        const QList<QByteArray> &columns, const QList<QList<QByteArray>> &rows);

private:
    std::optional<QList<QPair<QByteArray, QByteArray>>> m_dialIns;
    QHash<quint32, QHash<quint16, VTestArg>> m_fields;
    QHash<quint32, QList<VTestArg>> m_redirects;
};

} // namespace vorlyn

#endif
