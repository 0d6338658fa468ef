#ifndef VORLYN_VTOOLBARPEANUTBUTTONS_H
#define VORLYN_VTOOLBARPEANUTBUTTONS_H

#include "gui_export.h"

#include <QPointer>
#include <QWidget>

class QAction;
class tst_VToolBar;

namespace vorlyn {

/*
 * The row of joined, pill-shaped buttons at the left edge of a tool bar (Back, Forward, Refresh
 * and any other action placed there), drawn from three segment pictures. Only visible actions
 * with an icon take a segment. GUI thread only.
 */
class GUI_EXPORT VToolBarPeanutButtons : public QWidget
{
    Q_OBJECT

public:
    explicit VToolBarPeanutButtons(QWidget *parent = nullptr);
    ~VToolBarPeanutButtons() override;

    QSize sizeHint() const override;
    // The action whose icon lies under the point, or null.
    QAction *actionAt(QPoint pos) const;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    friend class ::tst_VToolBar;

    struct Segment
    {
        QAction *action = nullptr;
        QPixmap picture;
        int x = 0;
        int offset = 0;
    };
    QList<Segment> segments() const;
    int separatorExtent() const;
    QRect iconRect(const Segment &segment, bool pressed) const;

    int m_separatorExtent = 10;
    QPointer<QAction> m_hovered;
    bool m_pressed = false;
};

} // namespace vorlyn

#endif
