#ifndef VORLYN_VCONFIGITEMSTR_H
#define VORLYN_VCONFIGITEMSTR_H

#include "vconfigitem.h"

namespace vorlyn {

// A text item (type 8): the value is stored as Latin-1 bytes, characters outside Latin-1 are
// replaced as the Latin-1 conversion does.
class VCORE_EXPORT VConfigItemStr : public VConfigItem
{
public:
    enum { Type = 8 };

    explicit VConfigItemStr(const QString &name, const QString &value = QString());
    ~VConfigItemStr() override;

    void save(QDataStream &stream) override;
    qint32 type() const override { return Type; }
    qint32 dataSize() const override;
    QVariant value() const override { return QVariant(m_value); }
    void setValue(const QVariant &value) override { m_value = value.toString(); }

private:
    QString m_value;
};

} // namespace vorlyn

#endif
