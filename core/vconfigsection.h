#ifndef VORLYN_VCONFIGSECTION_H
#define VORLYN_VCONFIGSECTION_H

#include "vcore_export.h"

#include <QMap>
#include <QString>

class QDataStream;

namespace vorlyn {

class VConfigItem;

/*
 * A named section of a configuration file. It owns its items, kept in ascending order of their
 * names, and frees them when it is destroyed. No locking: one thread at a time.
 */
class VCORE_EXPORT VConfigSection
{
public:
    explicit VConfigSection(const QString &name = QString());
    virtual ~VConfigSection();

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Takes ownership; an item of the same name is replaced and freed.
    void addItem(VConfigItem *item);
    // Takes the item named like the given one out of the section; the caller owns what is
    // returned (null when there is no such item).
    VConfigItem *removeItem(VConfigItem *item);
    VConfigItem *item(const QString &name) const;
    VConfigItem *item(int index) const;
    bool itemExists(const QString &name) const;
    int count() const;

    // Reads the rest of the section record (item count, name, items). False when the record is
    // cut short or not plausible; the section may then hold part of its items.
    bool load(QDataStream &stream);
    void save(QDataStream &stream);

private:
    Q_DISABLE_COPY(VConfigSection)

    QString m_name;
    QMap<QString, VConfigItem *> m_items;
};

} // namespace vorlyn

#endif
