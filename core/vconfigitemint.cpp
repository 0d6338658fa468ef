#include "vconfigitemint.h"

#include <QDataStream>

namespace vorlyn {

VConfigItemInt::VConfigItemInt(const QString &name, qint32 value)
    : VConfigItem(name)
    , m_value(value)
{ }

VConfigItemInt::~VConfigItemInt() = default;

void VConfigItemInt::save(QDataStream &stream)
{
    VConfigItem::save(stream);
    stream << m_value;
}

} // namespace vorlyn
