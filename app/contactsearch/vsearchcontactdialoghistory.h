#ifndef VORLYN_VSEARCHCONTACTDIALOGHISTORY_H
#define VORLYN_VSEARCHCONTACTDIALOGHISTORY_H

#include "vorlynapp_export.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>

class QWidget;

namespace vorlyn {

/*
 * The visited pages of the contact search dialog, with the state each page had when it was
 * left. The history does not own the pages; it saves, restores and releases their states
 * (VSearchContactDialogPageBase), and releases every valid state it still holds when it is
 * destroyed, so it must go before the pages. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogHistory : public QObject
{
    Q_OBJECT

public:
    explicit VSearchContactDialogHistory(QObject *parent = nullptr);
    ~VSearchContactDialogHistory() override;

    // Drops the entries after the current one, saves the current page's state and appends the
    // page as the current entry. A null page changes nothing.
    void addPage(QWidget *page);
    // The page to show after stepping back or forward (restored from its valid state), or null
    // at the ends.
    QWidget *back();
    QWidget *forward();

    int index() const { return m_index; }
    int count() const { return m_entries.size(); }
    QWidget *page(int i) const;
    QVariant state(int i) const;

private:
    void saveCurrent();
    static void release(const QPair<QWidget *, QVariant> &entry);
    static void restore(const QPair<QWidget *, QVariant> &entry);

    QList<QPair<QWidget *, QVariant>> m_entries;
    int m_index = -1;
};

} // namespace vorlyn

#endif
