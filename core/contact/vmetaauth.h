#ifndef VORLYN_VMETAAUTH_H
#define VORLYN_VMETAAUTH_H

#include "vcore_export.h"

#include <QMetaType>
#include <QString>

namespace vorlyn {

// An authorization request or answer exchanged with a buddy of another network: the message
// the user or the buddy wrote, and whether the authorization is granted (a request and a
// positive answer carry true, a negative answer false). A plain value, safe to copy between
// threads.
class VCORE_EXPORT VMetaAuth
{
public:
    explicit VMetaAuth(const QString &text = QString(), bool accepted = false);

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    bool accepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

    bool operator==(const VMetaAuth &other) const = default;

private:
    QString m_text;
    bool m_accepted = false;
};

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VMetaAuth)

#endif
