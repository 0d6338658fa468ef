#include "vconfigsection.h"

#include "vconfigitem.h"
#include "vconfigitemint.h"
#include "vconfigitemstr.h"
#include "vdebug.h"

#include <QDataStream>
#include <QIODevice>

namespace vorlyn {

namespace {

// The smallest item record: name length, type and data size.
constexpr qint64 VConfigSectionMinItemSize = 12;

qint64 vconfigSectionRemaining(QDataStream &stream)
{
    return stream.device() ? stream.device()->bytesAvailable() : 0;
}

// A length read from the file is only believed when that many bytes are still there, so a
// damaged or hostile file cannot make us allocate more than its own size.
bool vconfigSectionReadLatin1(QDataStream &stream, qint32 length, QString *text)
{
    if (length < 0 || length > vconfigSectionRemaining(stream))
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    if (stream.readRawData(bytes.data(), length) != length)
        return false;
    *text = QString::fromLatin1(bytes);
    return stream.status() == QDataStream::Ok;
}

} // namespace

VConfigSection::VConfigSection(const QString &name)
    : m_name(name)
{ }

VConfigSection::~VConfigSection()
{
    qDeleteAll(m_items);
}

void VConfigSection::addItem(VConfigItem *item)
{
    if (!item)
        return;
    VConfigItem *&slot = m_items[item->name()];
    if (slot != item)
        delete slot;
    slot = item;
}

VConfigItem *VConfigSection::removeItem(VConfigItem *item)
{
    if (!item)
        return nullptr;
    return m_items.take(item->name());
}

VConfigItem *VConfigSection::item(const QString &name) const
{
    return m_items.value(name, nullptr);
}

VConfigItem *VConfigSection::item(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return std::next(m_items.cbegin(), index).value();
}

bool VConfigSection::itemExists(const QString &name) const
{
    return m_items.contains(name);
}

int VConfigSection::count() const
{
    return int(m_items.size());
}

bool VConfigSection::load(QDataStream &stream)
{
    quint32 itemCount = 0;
    qint32 nameLength = 0;
    stream >> itemCount >> nameLength;
    if (stream.status() != QDataStream::Ok
        || !vconfigSectionReadLatin1(stream, nameLength, &m_name))
        return false;
    if (itemCount > vconfigSectionRemaining(stream) / VConfigSectionMinItemSize) {
        VDEBUG("core") << "Configuration section claims too many items:" << itemCount;
        return false;
    }

    for (quint32 i = 0; i < itemCount; ++i) {
        qint32 itemNameLength = 0;
        qint32 type = 0;
        qint32 dataSize = 0;
        stream >> itemNameLength >> type >> dataSize;
        QString itemName;
        if (stream.status() != QDataStream::Ok
            || !vconfigSectionReadLatin1(stream, itemNameLength, &itemName))
            return false;

        if (type == VConfigItemStr::Type) {
            QString value;
            if (!vconfigSectionReadLatin1(stream, dataSize, &value))
                return false;
            addItem(new VConfigItemStr(itemName, value));
        } else if (type == VConfigItemInt::Type) {
            // The data size of an integer item is not used: it always holds four bytes.
            qint32 value = 0;
            stream >> value;
            if (stream.status() != QDataStream::Ok)
                return false;
            addItem(new VConfigItemInt(itemName, value));
        } else {
            // A kind of item this version does not know: skip its value, keep the rest.
            if (dataSize < 0 || dataSize > vconfigSectionRemaining(stream)
                || stream.skipRawData(dataSize) != dataSize)
                return false;
            VDEBUG("core") << "Skipping configuration item of unknown type" << type;
        }
    }
    return stream.status() == QDataStream::Ok;
}

void VConfigSection::save(QDataStream &stream)
{
    const QByteArray name = m_name.toLatin1();
    stream << quint32(m_items.size()) << qint32(name.size());
    stream.writeRawData(name.constData(), int(name.size()));
    for (VConfigItem *item : std::as_const(m_items))
        item->save(stream);
}

} // namespace vorlyn
