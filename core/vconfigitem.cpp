#include "vconfigitem.h"

#include <QDataStream>

namespace vorlyn {

VConfigItem::VConfigItem(const QString &name)
    : m_name(name)
{ }

VConfigItem::~VConfigItem() = default;

void VConfigItem::save(QDataStream &stream)
{
    const QByteArray name = m_name.toLatin1();
    stream << qint32(name.size()) << type() << dataSize();
    stream.writeRawData(name.constData(), int(name.size()));
}

} // namespace vorlyn
