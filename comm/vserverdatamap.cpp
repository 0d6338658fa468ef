#include "vserverdatamap.h"

namespace vorlyn {

namespace {

bool serverDataMapIsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool serverDataMapIsSpace(char c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20 || uchar(c) == 0xAD;
}

std::string serverDataMapEncode(const QString &text, bool utf8)
{
    const qsizetype zero = text.indexOf(QChar(0));
    const QString cut = zero < 0 ? text : text.left(zero);
    const QByteArray bytes = utf8 ? cut.toUtf8() : cut.toLocal8Bit();
    return bytes.toStdString();
}

} // namespace

VServerDataMap::VServerDataMap() = default;

VServerDataMap::VServerDataMap(const std::string &block)
{
    AssignFromBinary(block);
}

VServerDataMap::VServerDataMap(const QByteArray &block)
{
    AssignFromBinary(block.toStdString());
}

VServerDataMap::VServerDataMap(const VServerDataMap &other) = default;

VServerDataMap &VServerDataMap::operator=(const VServerDataMap &other) = default;

VServerDataMap::~VServerDataMap() = default;

void VServerDataMap::insert(const QString &key, const QString &value, bool utf8)
{
    m_entries[serverDataMapEncode(key, utf8)] = serverDataMapEncode(value, utf8);
}

QString VServerDataMap::value(const QString &key, const QString &defaultValue, bool utf8) const
{
    if (!m_valid || m_entries.empty())
        return defaultValue;
    const auto it = m_entries.find(serverDataMapEncode(key, utf8));
    if (it == m_entries.end())
        return defaultValue;
    const std::string &stored = it->second;
    const std::string cut = stored.substr(0, stored.find('\0'));
    const QByteArray bytes = QByteArray::fromStdString(cut);
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLocal8Bit(bytes);
}

std::string VServerDataMap::AsBinary(bool force) const
{
    std::string block;
    for (const auto &[key, value] : m_entries) {
        block += maybeQuote(key, force);
        block += '=';
        block += maybeQuote(value, force);
        block += '\n';
    }
    return block;
}

QByteArray VServerDataMap::toByteArray(bool force) const
{
    return QByteArray::fromStdString(AsBinary(force));
}

bool VServerDataMap::AssignFromBinary(const std::string &block)
{
    m_entries.clear();
    const char *cursor = block.data();
    const char *end = cursor + block.size();
    std::string key;
    int step = 0;
    while (cursor != end) {
        switch (step) {
        case 0:
        case 2:
            skipWhiteSpaces(cursor, end);
            break;
        case 1:
            key = getToken(cursor, end);
            break;
        case 3:
            if (*cursor != '=') {
                m_entries.clear();
                m_valid = false;
                return false;
            }
            ++cursor;
            break;
        case 4:
            // Once its "=" is read, an entry is kept, also with an empty value at the end of
            // the block ("A=" and a line feed).
            skipWhiteSpaces(cursor, end);
            m_entries[key] = getToken(cursor, end);
            break;
        }
        step = (step + 1) % 5;
    }
    m_valid = true;
    return true;
}

void VServerDataMap::AssignToMap(Map &target) const
{
    if (&target != &m_entries)
        target = m_entries;
}

void VServerDataMap::skipWhiteSpaces(const char *&cursor, const char *end)
{
    while (cursor != end && serverDataMapIsSpace(*cursor))
        ++cursor;
}

std::string VServerDataMap::getToken(const char *&cursor, const char *end)
{
    std::string token;
    if (cursor == end)
        return token;
    if (*cursor == '"') {
        ++cursor;
        bool escaped = false;
        while (cursor != end) {
            const char c = *cursor++;
            if (escaped) {
                token += c;
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                break;
            } else {
                token += c;
            }
        }
        return token;
    }
    while (cursor != end && serverDataMapIsAlnum(*cursor))
        token += *cursor++;
    return token;
}

std::string VServerDataMap::maybeQuote(const std::string &text, bool force)
{
    // An empty token is quoted too: written bare, the reader would skip the line feed after
    // "A=" and take the next entry's key as the value.
    if (!force && !text.empty()) {
        bool plain = true;
        for (char c : text) {
            if (!serverDataMapIsAlnum(c)) {
                plain = false;
                break;
            }
        }
        if (plain)
            return text;
    }
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace vorlyn
