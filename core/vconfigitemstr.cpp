#include "vconfigitemstr.h"

#include <QDataStream>

namespace vorlyn {

VConfigItemStr::VConfigItemStr(const QString &name, const QString &value)
    : VConfigItem(name)
    , m_value(value)
{ }

VConfigItemStr::~VConfigItemStr() = default;

qint32 VConfigItemStr::dataSize() const
{
    return qint32(m_value.toLatin1().size());
}

void VConfigItemStr::save(QDataStream &stream)
{
    VConfigItem::save(stream);
    const QByteArray bytes = m_value.toLatin1();
    stream.writeRawData(bytes.constData(), int(bytes.size()));
}

} // namespace vorlyn
