#ifndef VORLYN_VSTATUSLISTVIEW_H
#define VORLYN_VSTATUSLISTVIEW_H

#include "vorlynapp_export.h"
#include "vstatusviewitem.h"

#include <QListView>
#include <QPointer>

namespace vorlyn {

class VStatusListViewDelegate;

/*
 * The drop-down list of the status view: statuses, a separator and recent status texts, sized
 * to its rows and as wide as the status view. The highlight follows the mouse; a text row is
 * removed by its close mark or the Delete key, which the list only reports. GUI thread only.
 */
class VORLYNAPP_EXPORT VStatusListView : public QListView
{
    Q_OBJECT

public:
    explicit VStatusListView(QWidget *parent = nullptr);
    ~VStatusListView() override;

    QSize sizeHint() const override;

Q_SIGNALS:
    void removeItem(VStatusViewItem *item);
    void itemSelected(VStatusViewItem *item);

public Q_SLOTS:
    void onItemActivated(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    VStatusViewItem *itemAtIndex(const QModelIndex &index) const;
    // The text item whose close mark lies under the position, or null.
    VStatusViewItem *closeMarkItemAt(const QPoint &position) const;

    QPointer<VStatusListViewDelegate> m_delegate;
    bool m_closeMarkPressed = false;
};

} // namespace vorlyn

#endif
