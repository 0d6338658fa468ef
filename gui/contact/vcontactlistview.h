#ifndef VORLYN_VCONTACTLISTVIEW_H
#define VORLYN_VCONTACTLISTVIEW_H

#include "gui_export.h"
#include "vcontactlist.h"

#include <QListView>

namespace vorlyn {

/*
 * The list view under every flat list of contacts: extended row selection, drag and drop, the
 * selected contacts as a contact list, an optional contact context menu, and hit tests that
 * treat the blank part of a row beside its item as empty space. The contact models carry the
 * contact's local id as the internal id of their indexes. GUI thread only.
 */
class GUI_EXPORT VContactListView : public QListView
{
    Q_OBJECT

public:
    explicit VContactListView(QWidget *parent = nullptr);
    ~VContactListView() override;

    bool isContactMenuEnabled() const { return m_contactMenuEnabled; }
    void setContactMenuEnabled(bool enabled);
    void relayout();
    VContactList getSelectedContacts() const;

    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    void sendContactDropped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void onCustomContextMenuRequested(const QPoint &pos);

private:
    // The item's own rectangle in viewport coordinates.
    QRect itemRect(const QModelIndex &index) const;

    bool m_contactMenuEnabled = false;
};

} // namespace vorlyn

#endif
