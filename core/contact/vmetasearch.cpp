#include "vmetasearch.h"

#include <QDebug>

namespace vorlyn {

VMetaSearch::VMetaSearch() = default;

QDebug operator<<(QDebug debug, const VMetaSearch &row)
{
    // Names and addresses are personal data: the debug log gets the ids only.
    const QDebugStateSaver saver(debug);
    debug.nospace() << "VMetaSearch(" << row.rovedavovProtocol() << ", " << row.userId() << ")";
    return debug;
}

} // namespace vorlyn
