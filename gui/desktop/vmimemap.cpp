#include "vmimemap.h"

namespace vorlyn {

namespace {

struct VMimeMapPair
{
    const char *key;
    const char *mimeType;
};

// The built-in table, key after key and, for one key, in ascending byte order of the type.
constexpr VMimeMapPair VMimeMap_BuiltInPairs[] = {
#include "desktop/vmimemaptable.inc"
};

bool vmimeMapIsStandard(const QString &mimeType)
{
    return !mimeType.contains(QLatin1String("x-")) && !mimeType.contains(QLatin1String("mac-"));
}

} // namespace

VMimeMap::VMimeMap() = default;
VMimeMap::VMimeMap(const VMimeMap &other) = default;
VMimeMap &VMimeMap::operator=(const VMimeMap &other) = default;
VMimeMap::~VMimeMap() = default;

void VMimeMap::insert(const QString &key, const QString &mimeType)
{
    // QMultiMap puts a further value of a key before the ones already there.
    m_map.insert(key, mimeType);
}

VMimeMap VMimeMap::knownMimeTypes()
{
    // A function-local static: built once, also when several threads ask first at once.
    static const VMimeMap table = [] {
        VMimeMap map;
        for (const VMimeMapPair &pair : VMimeMap_BuiltInPairs)
            map.insert(QString::fromUtf8(pair.key), QString::fromUtf8(pair.mimeType));
        return map;
    }();
    return table;
}

QStringList VMimeMap::getMimeTypes(const QString &key) const
{
    return m_map.values(key);
}

QString VMimeMap::getMimeType(const QString &key, preferMimeType prefer) const
{
    const QStringList types = m_map.values(key);
    if (types.isEmpty())
        return QString();
    if (types.size() == 1)
        return types.first();
    if (prefer == PreferFirst)
        return types.first();
    if (prefer == PreferStandard) {
        for (const QString &type : types) {
            if (vmimeMapIsStandard(type))
                return type;
        }
    }
    return types.last();
}

} // namespace vorlyn
