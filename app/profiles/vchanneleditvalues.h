#ifndef VORLYN_VCHANNELEDITVALUES_H
#define VORLYN_VCHANNELEDITVALUES_H

#include "vorlynapp_export.h"

#include <QMetaObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace vorlyn {

/*
 * The values behind an edit for one channel of a contact: the published value, the private
 * value as last stored and the private value as now edited. The edit shows the private value
 * over the published one; what the user types becomes the private value unless it is empty (the
 * published value comes back) or equal to the published value. While a private value is set the
 * edit carries the style's attention mark and a tool tip that names the published value.
 * Owned by the edit it serves (a member of it); GUI thread only.
 */
class VORLYNAPP_EXPORT VChannelEditValues
{
public:
    // Turns a typed text (neither empty nor the published value) into the private value kept.
    using Normalizer = std::function<QString(const QString &typed)>;

    // Follows the edit's text from now on; without a normalizer the text is kept as typed.
    explicit VChannelEditValues(QLineEdit *edit, Normalizer normalize = {});
    ~VChannelEditValues();
    VChannelEditValues(const VChannelEditValues &) = delete;
    VChannelEditValues &operator=(const VChannelEditValues &) = delete;

    QString global() const { return m_global; }
    QString newPrivate() const { return m_newPrivate; }
    QString oldPrivate() const { return m_oldPrivate; }
    void acceptNewPrivate();
    void setGlobal(const QString &text);
    void setNewPrivate(const QString &text);

    // Forgets all three values and empties the edit.
    void reset();
    bool attention() const { return m_attention; }
    // Takes effect at the next change.
    void setAttention(bool on) { m_attention = on; }

private:
    void follow();
    void setPrivateText(const QString &text);
    void updateAttention();
    void showText(const QString &text);

    QLineEdit *m_edit;
    Normalizer m_normalize;
    QString m_global;
    QString m_oldPrivate;
    QString m_newPrivate;
    bool m_attention = true;
    QMetaObject::Connection m_textConnection;
};

} // namespace vorlyn

#endif
