#ifndef VORLYN_VCONFIGITEMINT_H
#define VORLYN_VCONFIGITEMINT_H

#include "vconfigitem.h"

namespace vorlyn {

// A 32-bit signed integer item (type 22, four data bytes).
class VCORE_EXPORT VConfigItemInt : public VConfigItem
{
public:
    enum { Type = 22 };

    explicit VConfigItemInt(const QString &name, qint32 value = 0);
    ~VConfigItemInt() override;

    void save(QDataStream &stream) override;
    qint32 type() const override { return Type; }
    qint32 dataSize() const override { return 4; }
    QVariant value() const override { return QVariant(m_value); }
    void setValue(const QVariant &value) override { m_value = value.toInt(); }

private:
    qint32 m_value;
};

} // namespace vorlyn

#endif
