#ifndef VORLYN_VSTATUSVIEWITEM_H
#define VORLYN_VSTATUSVIEWITEM_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace vorlyn {

/*
 * One row of the status list: a separator line, one of the user's own statuses or a recent
 * status text. Items have no parent; the status view owns them and the list model only points
 * at them, so a destroyed item leaves a row that shows nothing. GUI thread only.
 */
class VORLYNAPP_EXPORT VStatusViewItem : public QObject
{
public:
    enum Kind { LineKind = 0, StatusKind = 1, TextKind = 2 };

    VStatusViewItem();
    ~VStatusViewItem() override;

    virtual int type() const = 0;
    virtual QString text() const;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
};

// The separator between the statuses and the texts.
class VORLYNAPP_EXPORT VStatusViewLineItem : public VStatusViewItem
{
public:
    VStatusViewLineItem();
    ~VStatusViewLineItem() override;

    int type() const override;
};

// One of the user's own statuses, a Vo::CommunicationChannelStatus value.
class VORLYNAPP_EXPORT VStatusViewStatusItem : public VStatusViewItem
{
public:
    explicit VStatusViewStatusItem(int status);
    ~VStatusViewStatusItem() override;

    int type() const override;
    QString text() const override;
    int status() const { return m_status; }

private:
    int m_status;
};

// A status text the user wrote earlier.
class VORLYNAPP_EXPORT VStatusViewTextItem : public VStatusViewItem
{
public:
    explicit VStatusViewTextItem(const QString &text);
    ~VStatusViewTextItem() override;

    int type() const override;
    QString text() const override;

private:
    QString m_text;
};

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VStatusViewItem *)
Q_DECLARE_METATYPE(QPointer<vorlyn::VStatusViewItem>)

#endif
