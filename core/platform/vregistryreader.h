#ifndef VORLYN_VREGISTRYREADER_H
#define VORLYN_VREGISTRYREADER_H

#include "vcore_export.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * Read access to a Windows-style registry of keys and typed values. Linux has no registry: the
 * reader installed by default knows no key at all, so every lookup falls back to the caller's
 * default. VMemoryRegistry holds an in-memory tree for tests and for callers that want to feed
 * values of their own. The current reader is process-wide; set it before other threads read.
 */
class VCORE_EXPORT VRegistryReader
{
public:
    enum RootKey { ClassesRoot, CurrentUser, LocalMachine, Users };
    enum ValueType {
        TypeNone = 0,
        TypeString = 1,
        TypeExpandString = 2,
        TypeBinary = 3,
        TypeDword = 4
    };

    virtual ~VRegistryReader();

    // Whether the key exists (key paths use backslashes; letter case is ignored).
    virtual bool hasKey(RootKey root, const QString &keyPath) const;
    // The raw data and type of one value of an existing key; false when the value is missing.
    // An empty value name names the key's default value.
    virtual bool queryValue(RootKey root, const QString &keyPath, const QString &valueName,
        ValueType *type, QByteArray *data) const;
    // The names of the key's direct subkeys, in the letter case they were created with; empty for
    // a missing key or one without subkeys.
    virtual QStringList subKeyNames(RootKey root, const QString &keyPath) const;

    // The text of string value data (UTF-16 as the registry stores it) up to the first NUL; an
    // odd last byte counts as a character with a zero high byte.
    static QString stringFromData(const QByteArray &data);

    // The reader in use; never null.
    static const VRegistryReader &current();
    // Installs a reader (owned by the caller, must outlive its use); nullptr restores the default.
    static void setCurrent(const VRegistryReader *reader);
};

/*
 * An in-memory registry. Creating a key (directly or by setting one of its values) creates its
 * parent keys too, as in the real registry. Not locked: fill it before it is read.
 */
class VCORE_EXPORT VMemoryRegistry : public VRegistryReader
{
public:
    void addKey(RootKey root, const QString &keyPath);
    void setValue(RootKey root, const QString &keyPath, const QString &valueName, ValueType type,
        const QByteArray &data);
    // Stores the text as UTF-16 with a closing NUL character, as the registry does.
    void setString(
        RootKey root, const QString &keyPath, const QString &valueName, const QString &text);

    bool hasKey(RootKey root, const QString &keyPath) const override;
    bool queryValue(RootKey root, const QString &keyPath, const QString &valueName, ValueType *type,
        QByteArray *data) const override;
    QStringList subKeyNames(RootKey root, const QString &keyPath) const override;

private:
    struct Value
    {
        ValueType type;
        QByteArray data;
    };
    static QString keyName(RootKey root, const QString &keyPath);

    QHash<QString, QHash<QString, Value>>
        m_keys; // lower-cased key name -> lower-cased value name -> value
    QMap<QString, QString> m_keyNames; // lower-cased key name -> its last segment as written
};

} // namespace vorlyn

#endif
