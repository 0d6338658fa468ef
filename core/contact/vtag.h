#ifndef VORLYN_VTAG_H
#define VORLYN_VTAG_H

#include "vo.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

class QDebug;

namespace vorlyn {

// One tag: its text, how many of the contacts looked at carry it, how many tag rows those
// contacts have in all, and its options (hidden, system tag, deleted at logout). Tags compare
// by text without regard to letter case.
class VCORE_EXPORT VTag
{
public:
    VTag() = default;
    // A system tag's text (in any letter case) gets the system option.
    explicit VTag(const QString &text, Vo::TagOptions options = {});

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    int maxCount() const { return m_maxCount; }
    void setMaxCount(int count) { m_maxCount = count; }
    Vo::TagOptions option() const { return m_options; }
    void setOption(Vo::TagOptions options) { m_options = options; }

    bool isVisible() const { return !m_options.testFlag(Vo::TagInvisible); }
    void setVisible(bool visible) { m_options.setFlag(Vo::TagInvisible, !visible); }
    bool isSystemTag() const { return m_options.testFlag(Vo::TagSystem); }
    void setSystemTag(bool on) { m_options.setFlag(Vo::TagSystem, on); }
    bool deleteAfterLogout() const { return m_options.testFlag(Vo::TagDeleteAfterLogout); }
    void setDeleteAfterLogout(bool on) { m_options.setFlag(Vo::TagDeleteAfterLogout, on); }

    bool isValid() const { return !m_text.isEmpty(); }
    QString translatedText() const;

    static QStringList systemTags();
    static bool isSystemTag(const QString &text);
    static bool isCanonicalTag(const QString &text) { return !text.isEmpty(); }
    static QString translate(const QString &text);
    static QString retranslate(const QString &text);

    friend bool operator==(const VTag &a, const VTag &b)
    {
        return a.m_text.toLower() == b.m_text.toLower();
    }
    friend bool operator!=(const VTag &a, const VTag &b) { return !(a == b); }

private:
    QString m_text;
    int m_count = 0;
    int m_maxCount = 0;
    Vo::TagOptions m_options;
};

inline size_t qHash(const VTag &tag, size_t seed = 0) noexcept
{
    return qHash(tag.text().toLower(), seed);
}

VCORE_EXPORT QDebug operator<<(QDebug debug, const VTag &tag);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VTag)

#endif
