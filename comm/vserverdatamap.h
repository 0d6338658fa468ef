#ifndef VORLYN_VSERVERDATAMAP_H
#define VORLYN_VSERVERDATAMAP_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace vorlyn {

/*
 * A small dictionary of named byte-string values that travels as one block of text lines, each
 * "key=value" with tokens that are double-quoted unless they consist of ASCII letters and digits
 * only. Keys are unique and kept in byte order. The block carries no encoding mark: writer and
 * reader of one block choose UTF-8 or the local 8-bit code page alike.
 *
 * A plain value, used by one thread at a time.
 */
class VCOMM_EXPORT VServerDataMap
{
public:
    using Map = std::map<std::string, std::string>;

    VServerDataMap();
    explicit VServerDataMap(const std::string &block);
    explicit VServerDataMap(const QByteArray &block);
    VServerDataMap(const VServerDataMap &other);
    VServerDataMap &operator=(const VServerDataMap &other);
    virtual ~VServerDataMap();

    bool isValid() const { return m_valid; }
    Map &operator()() { return m_entries; }
    const Map &operator()() const { return m_entries; }

    // Key and value are cut at their first zero character; an existing value is replaced.
    void insert(const QString &key, const QString &value, bool utf8);
    QString value(const QString &key, const QString &defaultValue, bool utf8) const;

    std::string AsBinary(bool force) const;
    QByteArray toByteArray(bool force) const;
    // Fails, leaving the map empty and not valid, where an entry lacks its "=".
    bool AssignFromBinary(const std::string &block);
    void AssignToMap(Map &target) const;

protected:
    static void skipWhiteSpaces(const char *&cursor, const char *end);
    static std::string getToken(const char *&cursor, const char *end);
    static std::string maybeQuote(const std::string &text, bool force);

private:
    bool m_valid = true;
    Map m_entries;
};

} // namespace vorlyn

#endif
