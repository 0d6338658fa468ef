#ifndef VORLYN_VCONTACTMAINLISTVIEW_H
#define VORLYN_VCONTACTMAINLISTVIEW_H

#include "gui_export.h"
#include "vcontactlistview.h"
#include "vo.h"

#include <QPersistentModelIndex>
#include <QSet>

class tst_VContactMainListView;

namespace vorlyn {

/*
 * The flat form of the main contact list: every contact of the user's contact list in one
 * sorted column, each row painted by the main list delegate in the layout the user chose. The
 * view creates its live model when the store is initialised (or at once when a user is logged
 * in) and deletes model and delegate when the store is cleaned up.
 *
 * Repaints are gathered: changes of the roles the rows show are collected for a short interval
 * (20 ms) and repainted together, because presence and typing notices arrive in bursts; changes
 * of roles the rows do not show repaint nothing. GUI thread only.
 */
class GUI_EXPORT VContactMainListView : public VContactListView
{
    Q_OBJECT

public:
    explicit VContactMainListView(QWidget *parent = nullptr);
    ~VContactMainListView() override;

    Vo::ShowContactByStatusOption showContactByStatus() const;

    // The gathering interval of the repaints in milliseconds (20; tests shorten or lengthen it).
    static void setDeferredRepaintInterval(int milliseconds);
    static int deferredRepaintInterval();

public Q_SLOTS:
    void loadSettings();
    void setShowContactByStatus(Vo::ShowContactByStatusOption option);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

    void setDeferredIndexRange(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Repaints the gathered range through the list view's own change handling.
    virtual void deferedDataChange();

protected Q_SLOTS:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
        const QList<int> &roles = QList<int>()) override;
    void newModel();
    void deleteModel();

private Q_SLOTS:
    void onDeferredWheelEvent();

private:
    friend class ::tst_VContactMainListView;

    QSet<int> m_deferredRoles;
    QPersistentModelIndex m_deferredTopLeft;
    QPersistentModelIndex m_deferredBottomRight;
    int m_deferredTimerId = 0;
};

} // namespace vorlyn

#endif
