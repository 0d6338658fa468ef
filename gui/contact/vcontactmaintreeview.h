#ifndef VORLYN_VCONTACTMAINTREEVIEW_H
#define VORLYN_VCONTACTMAINTREEVIEW_H

#include "gui_export.h"
#include "vo.h"

#include <QSet>
#include <QTreeView>

class tst_VContactMainTreeView;

namespace vorlyn {

/*
 * The main contact tree: every visible tag of the contacts in the user's contact list is a
 * top-level branch, its contacts are the children. Contact rows are painted like the rows of
 * the flat list; tag rows show their translated name with a counter of online and all contacts.
 * The view creates its live model when the store is initialised (or at once when a user is
 * logged in), deletes it when the store is cleaned up, and remembers which branches were open
 * in the per-user settings "vorlyn" (group "view", key "treeview_expandedtabs"). GUI thread only.
 */
class GUI_EXPORT VContactMainTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit VContactMainTreeView(QWidget *parent = nullptr);
    ~VContactMainTreeView() override;

    bool isContactMenuEnabled() const { return m_contactMenuEnabled; }
    void setContactMenuEnabled(bool enabled);
    void relayout();
    Vo::ShowContactByStatusOption showContactByStatus() const;

    // The delay of the second attempt to reopen the saved branches after a new model, in
    // milliseconds (1000; tests shorten or lengthen it).
    static void setBranchRestoreRetryInterval(int milliseconds);
    static int branchRestoreRetryInterval();

public Q_SLOTS:
    void setShowContactByStatus(Vo::ShowContactByStatusOption option);
    void loadSettings();
    void saveSettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawBranches(
        QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

protected Q_SLOTS:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void newModel();
    void deleteModel();
    void saveOpenBranches();
    void onTagAdded();

private Q_SLOTS:
    void onCustomContextMenuRequested(const QPoint &pos);
    void onDeferredWheelEvent();

private:
    friend class ::tst_VContactMainTreeView;

    // Opens every visible row whose text waits in m_expandedTags; the debug text names the pass.
    void openWaitingBranches(const char *pass);

    bool m_contactMenuEnabled = false;
    QSet<QString> m_expandedTags;
};

} // namespace vorlyn

#endif
