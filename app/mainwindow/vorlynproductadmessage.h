#ifndef VORLYN_VORLYNPRODUCTADMESSAGE_H
#define VORLYN_VORLYNPRODUCTADMESSAGE_H

#include "vorlynapp_export.h"

#include <QIcon>
#include <QObject>
#include <QString>

namespace vorlyn {

/*
 * One of the program's advertisements for its own features: an id (also the product id of the
 * bus's advertise request), a line of rich text and a 24 x 24 icon. Clicking the message in the
 * advertisement strip, or a bus request for its product, runs excute(). GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynProductAdMessage : public QObject
{
    Q_OBJECT

public:
    VorlynProductAdMessage(int id, const QString &text, const QIcon &icon, QObject *parent);
    ~VorlynProductAdMessage() override;

    int id() const { return m_id; }
    QString text() const { return m_text; }
    QIcon icon() const { return m_icon; }

public Q_SLOTS:
    // The name is part of the meta-object interface: others invoke it by signature.
    virtual void excute() = 0;

private:
    int m_id;
    QString m_text;
    QIcon m_icon;
};

} // namespace vorlyn

#endif
