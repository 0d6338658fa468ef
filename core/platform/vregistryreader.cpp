#include "vregistryreader.h"

#include <atomic>

namespace vorlyn {

namespace {
const VRegistryReader s_vRegistryReaderDefault;
std::atomic<const VRegistryReader *> s_vRegistryReaderCurrent { nullptr };
} // namespace

VRegistryReader::~VRegistryReader() = default;

bool VRegistryReader::hasKey(RootKey, const QString &) const
{
    return false;
}

bool VRegistryReader::queryValue(
    RootKey, const QString &, const QString &, ValueType *, QByteArray *) const
{
    return false;
}

const VRegistryReader &VRegistryReader::current()
{
    const VRegistryReader *reader = s_vRegistryReaderCurrent.load();
    return reader ? *reader : s_vRegistryReaderDefault;
}

void VRegistryReader::setCurrent(const VRegistryReader *reader)
{
    s_vRegistryReaderCurrent.store(reader);
}

QString VMemoryRegistry::keyName(RootKey root, const QString &keyPath)
{
    return QString::number(int(root)) + QLatin1Char('\\') + keyPath.toLower();
}

void VMemoryRegistry::addKey(RootKey root, const QString &keyPath)
{
    m_keys[keyName(root, keyPath)];
}

void VMemoryRegistry::setValue(RootKey root, const QString &keyPath, const QString &valueName,
    ValueType type, const QByteArray &data)
{
    m_keys[keyName(root, keyPath)].insert(valueName.toLower(), Value { type, data });
}

void VMemoryRegistry::setString(
    RootKey root, const QString &keyPath, const QString &valueName, const QString &text)
{
    QByteArray data;
    for (const QChar c : text) {
        data.append(char(c.unicode() & 0xff));
        data.append(char(c.unicode() >> 8));
    }
    data.append(2, '\0');
    setValue(root, keyPath, valueName, TypeString, data);
}

bool VMemoryRegistry::hasKey(RootKey root, const QString &keyPath) const
{
    return m_keys.contains(keyName(root, keyPath));
}

bool VMemoryRegistry::queryValue(RootKey root, const QString &keyPath, const QString &valueName,
    ValueType *type, QByteArray *data) const
{
    const auto key = m_keys.constFind(keyName(root, keyPath));
    if (key == m_keys.constEnd())
        return false;
    const auto value = key->constFind(valueName.toLower());
    if (value == key->constEnd())
        return false;
    if (type)
        *type = value->type;
    if (data)
        *data = value->data;
    return true;
}

} // namespace vorlyn
