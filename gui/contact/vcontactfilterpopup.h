#ifndef VORLYN_VCONTACTFILTERPOPUP_H
#define VORLYN_VCONTACTFILTERPOPUP_H

#include "gui_export.h"
#include "vcontact.h"
#include "vcontactlistview.h"

#include <QPointer>
#include <QTimer>

class VContactFilterPopupDelegate;
class tst_VContactFilterPopup;

namespace vorlyn {

class VContactFilterPopupModel;

/*
 * The list that drops down under a contact search field (the owner) while the user types:
 * the contacts that match the term, drawn like menu entries. The keyboard focus stays in the
 * owner; the popup hands typed keys to it and keeps the arrow keys, Return and Escape for
 * itself. A picked contact is announced with contactSelected(). The rows come from the
 * process-wide filter model, refilled by a timer (200 ms) while the term changes. GUI thread
 * only.
 */
class GUI_EXPORT VContactFilterPopup : public VContactListView
{
    Q_OBJECT

public:
    explicit VContactFilterPopup(QWidget *parent = nullptr);
    ~VContactFilterPopup() override;

    VContact selectedContact() const;
    QSize sizeHint() const override;

    // The refill timer's interval in milliseconds (200 unless changed).
    int refillInterval() const { return m_refillTimer.interval(); }
    void setRefillInterval(int milliseconds);

Q_SIGNALS:
    void contactSelected(const VContact &contact);

public Q_SLOTS:
    void setFilterTerm(const QString &term);
    void popup(QWidget *owner, QPoint pos);
    void popup(QWidget *owner);
    void setExcludeContacts(const VContactList &contacts);
    void showOnlyVorlynContacts();

protected Q_SLOTS:
    void itemActivated(const QModelIndex &index);
    void startFilter();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class ::tst_VContactFilterPopup;

    bool handleKeyPress(QKeyEvent *event);

    QTimer m_refillTimer;
    QString m_filterTerm;
    QPointer<QWidget> m_previousParent;
    QPointer<QWidget> m_owner;
    VContact m_activatedContact;
    VContactFilterPopupModel *m_model = nullptr;
    VContactFilterPopupDelegate *m_delegate = nullptr;
};

} // namespace vorlyn

#endif
