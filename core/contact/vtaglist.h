#ifndef VORLYN_VTAGLIST_H
#define VORLYN_VTAGLIST_H

#include "vtag.h"

#include <QList>
#include <QVariant>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

namespace vorlyn {

// An ordered list of tags, as the store's tag statistics give them.
class VCORE_EXPORT VTagList : public QList<VTag>
{
public:
    VTagList() = default;
    VTagList(std::initializer_list<VTag> tags)
        : QList<VTag>(tags)
    { }
    VTagList(const QList<VTag> &tags) // NOLINT: a plain list converts
        : QList<VTag>(tags)
    { }

    QStringList toStringList() const;
    QStringList toTranslatedStringList() const;

    operator QVariant() const; // NOLINT: travels in item-model data as "vorlyn::VTagList"
};

// "VTagList( " then each tag as above followed by two spaces, then ")"
VCORE_EXPORT QDebug operator<<(QDebug debug, const VTagList &tags);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VTagList)

#endif
