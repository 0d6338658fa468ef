#include "vtaglist.h"

#include <QDebug>

namespace vorlyn {

VTagList::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

namespace {

void tagListWriteTag(QDebug &debug, const VTag &tag)
{
    debug << "VTag( text: " << tag.text() << " count: " << tag.count() << " max: " << tag.maxCount()
          << " )";
}

} // namespace

QDebug operator<<(QDebug debug, const VTag &tag)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    tagListWriteTag(debug, tag);
    return debug;
}

QDebug operator<<(QDebug debug, const VTagList &tags)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "VTagList( ";
    for (const VTag &tag : tags) {
        tagListWriteTag(debug, tag);
        debug << "  ";
    }
    debug << ")";
    return debug;
}

} // namespace vorlyn
