#include "vskinpatchworkpatch.h"

#include "vskinpatchworkpatchelements.h"

namespace vorlyn {

VSkinPatchworkPatch::VSkinPatchworkPatch(const QList<VSkinPatchworkPatchElementBase *> &elements,
    QColor backgroundColor, int backgroundColorRole)
    : m_backgroundColor(backgroundColor)
    , m_backgroundColorRole(backgroundColorRole)
    , m_elements(elements)
{ }

VSkinPatchworkPatch::~VSkinPatchworkPatch()
{
    qDeleteAll(m_elements);
}

bool VSkinPatchworkPatch::isValid() const
{
    return !m_elements.isEmpty() || m_backgroundColorRole != -1 || m_backgroundColor.isValid();
}

} // namespace vorlyn
