#ifndef VORLYN_VDATETIME_H
#define VORLYN_VDATETIME_H

#include "vcore_export.h"

#include <QDateTime>

namespace vorlyn {

/*
 * Converts Windows (OLE Automation) date numbers, as the servers send them, to and from
 * QDateTime: days since 30 December 1899, midnight, the fraction being the time of day. Whole
 * seconds only. Stateless; any thread may call it.
 */
class VCORE_EXPORT VDateTime
{
public:
    VDateTime() = delete;

    // Local time. A number that is not finite or lies outside the calendar's range gives an
    // invalid QDateTime.
    static QDateTime fromWinTime(double days);
    static double toWinTime(const QDateTime &dateTime);
};

} // namespace vorlyn

#endif
