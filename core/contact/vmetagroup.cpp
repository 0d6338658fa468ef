#include "vmetagroup.h"

namespace vorlyn {

VMetaGroup::VMetaGroup(QUuid parent)
    : m_internalUid(QUuid::createUuid())
{
    if (!parent.isNull())
        m_parent = parent;
}

} // namespace vorlyn
