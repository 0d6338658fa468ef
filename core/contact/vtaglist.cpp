#include "vtaglist.h"

namespace vorlyn {

VTagList::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace vorlyn
