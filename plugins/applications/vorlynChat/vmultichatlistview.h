#ifndef VORLYN_VMULTICHATLISTVIEW_H
#define VORLYN_VMULTICHATLISTVIEW_H

#include "vcontactlistview.h"

/*
 * The member list at the side of a multichat: one selected member at a time, the row under the
 * mouse followed even without a pressed button (its delegate draws the hover and the buttons),
 * and a click below the rows selects the first member. GUI thread only.
 */
class VMultiChatListView : public vorlyn::VContactListView
{
    Q_OBJECT

public:
    explicit VMultiChatListView(QWidget *parent = nullptr);
    ~VMultiChatListView() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

protected Q_SLOTS:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

#endif
