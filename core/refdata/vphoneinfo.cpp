#include "vphoneinfo.h"

namespace vorlyn {

VPhoneInfo::VPhoneInfo() = default;

VPhoneInfo::VPhoneInfo(const QString &number)
    : m_parsedNumber(number)
{ }

} // namespace vorlyn
