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

QStringList VRegistryReader::subKeyNames(RootKey, const QString &) const
{
    return QStringList();
}

QString VRegistryReader::stringFromData(const QByteArray &data)
{
    QString value;
    for (qsizetype i = 0; i < data.size(); i += 2) {
        const ushort low = uchar(data.at(i));
        const ushort high = i + 1 < data.size() ? uchar(data.at(i + 1)) : 0;
        const QChar c(ushort(low | (high << 8)));
        if (c.isNull())
            break;
        value += c;
    }
    return value;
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
    // Separators are normalised so that "a\\b" and "a\\\\b\\" name the same key.
    return QString::number(int(root)) + QLatin1Char('\\')
        + keyPath.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

void VMemoryRegistry::addKey(RootKey root, const QString &keyPath)
{
    const QStringList segments = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path;
    m_keys[keyName(root, path)];
    for (const QString &segment : segments) {
        path += (path.isEmpty() ? QString() : QStringLiteral("\\")) + segment;
        const QString name = keyName(root, path);
        m_keys[name];
        if (!m_keyNames.contains(name))
            m_keyNames.insert(name, segment);
    }
}

void VMemoryRegistry::setValue(RootKey root, const QString &keyPath, const QString &valueName,
    ValueType type, const QByteArray &data)
{
    addKey(root, keyPath);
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

QStringList VMemoryRegistry::subKeyNames(RootKey root, const QString &keyPath) const
{
    const QString parent = keyName(root, keyPath);
    if (!m_keys.contains(parent))
        return QStringList();
    const QString prefix = parent.endsWith(QLatin1Char('\\')) ? parent : parent + QLatin1Char('\\');
    QStringList names;
    for (auto it = m_keyNames.lowerBound(prefix); it != m_keyNames.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            break;
        if (!it.key().mid(prefix.size()).contains(QLatin1Char('\\')))
            names.append(it.value());
    }
    return names;
}

} // namespace vorlyn
