#include "vdatetime.h"

#include "vdebug.h"

#include <cmath>

namespace vorlyn {

namespace {

QDate vdatetimeEpoch()
{
    return QDate::fromString(QStringLiteral("30121899"), QStringLiteral("ddMMyyyy"));
}

// QDate holds about ±2^61 days; anything beyond a few million years is no date a server means.
constexpr double VDateTimeMaxDays = 1e12;

// The fraction times 86400 carries the rounding error of the double: 13:45:00 stored by
// toWinTime() comes back as 49499.99999999... seconds. Whole seconds are still cut towards
// zero, but only after allowing for that error (far below a millisecond for any real date).
constexpr double VDateTimeSecondTolerance = 0.001;

} // namespace

QDateTime VDateTime::fromWinTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > VDateTimeMaxDays) {
        VDEBUG("core") << "Not a date number:" << days;
        return QDateTime();
    }
    const double whole = std::trunc(days);
    const double fraction = days - whole;

    const QDate date = vdatetimeEpoch().addDays(static_cast<qint64>(whole));
    // Only the time of day counts: a negative fraction is counted back from midnight, but the
    // date stays the one of the whole part.
    const double seconds = fraction * 86400.0;
    const double cut = std::trunc(seconds + std::copysign(VDateTimeSecondTolerance, seconds));
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(cut));
    return QDateTime(date, time);
}

double VDateTime::toWinTime(const QDateTime &dateTime)
{
    const qint64 days = vdatetimeEpoch().daysTo(dateTime.date());
    const int seconds = QTime(0, 0).secsTo(dateTime.time());
    return static_cast<double>(days) + seconds / 86400.0;
}

} // namespace vorlyn
