#ifndef VORLYN_VCONFIGITEM_H
#define VORLYN_VCONFIGITEM_H

#include "vcore_export.h"

#include <QString>
#include <QVariant>

class QDataStream;

namespace vorlyn {

/*
 * One named value of a configuration section. The record on disk is the name length, the type,
 * the data size, the name bytes (Latin-1) and the value; save() writes the common part, each kind
 * of item appends its value.
 */
class VCORE_EXPORT VConfigItem
{
public:
    explicit VConfigItem(const QString &name);
    virtual ~VConfigItem();

    virtual void save(QDataStream &stream);
    virtual qint32 type() const = 0;
    virtual qint32 dataSize() const = 0;
    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant &value) = 0;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

private:
    Q_DISABLE_COPY(VConfigItem)

    QString m_name;
};

} // namespace vorlyn

#endif
