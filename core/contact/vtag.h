#ifndef VORLYN_VTAG_H
#define VORLYN_VTAG_H

#include "vo.h"

#include <QMetaType>
#include <QString>

namespace vorlyn {

// One tag: its text, how many of the contacts looked at carry it, how many tag rows those
// contacts have in all, and its options (hidden, system tag, deleted at logout).
class VCORE_EXPORT VTag
{
public:
    VTag() = default;
    explicit VTag(const QString &text)
        : m_text(text)
    { }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    int maxCount() const { return m_maxCount; }
    void setMaxCount(int count) { m_maxCount = count; }
    Vo::TagOptions options() const { return m_options; }
    void setOptions(Vo::TagOptions options) { m_options = options; }

    bool isVisible() const { return !m_options.testFlag(Vo::InvisibleTag); }
    void setVisible(bool visible) { m_options.setFlag(Vo::InvisibleTag, !visible); }
    bool isSystemTag() const { return m_options.testFlag(Vo::SystemTag); }
    void setSystemTag(bool on) { m_options.setFlag(Vo::SystemTag, on); }
    bool isDeleteAfterLogout() const { return m_options.testFlag(Vo::DeleteAfterLogoutTag); }
    void setDeleteAfterLogout(bool on) { m_options.setFlag(Vo::DeleteAfterLogoutTag, on); }

    friend bool operator==(const VTag &a, const VTag &b) { return a.m_text == b.m_text; }
    friend bool operator!=(const VTag &a, const VTag &b) { return a.m_text != b.m_text; }

private:
    QString m_text;
    int m_count = 0;
    int m_maxCount = 0;
    Vo::TagOptions m_options;
};

inline size_t qHash(const VTag &tag, size_t seed = 0) noexcept
{
    return qHash(tag.text(), seed);
}

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VTag)

#endif
