#ifndef VORLYN_VPIEMENUWIDGET_H
#define VORLYN_VPIEMENUWIDGET_H

#include "gui_export.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class tst_VPieMenu;

namespace vorlyn {

/*
 * The pop-up window of a pie menu: placement around a centre, the opening and closing
 * animations, painting from one canvas, hit testing on the hover pictures' masks and the mouse.
 * At most one is open in the whole program. GUI thread only.
 */
class GUI_EXPORT VPieMenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VPieMenuWidget(QWidget *parent = nullptr);
    ~VPieMenuWidget() override;

    void addSlice(QPixmap icon, QString toolTip, bool visible, QPoint offset);
    void popup(QWidget *widget, QRect rect);

    static VPieMenuWidget *instance() { return s_instance; }

Q_SIGNALS:
    void signalOnSliceClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotOnAnimationTimerTicked();
    void slotOnMouseTimerTicked();

private:
    friend class ::tst_VPieMenu;

    struct Slice
    {
        QPixmap icon;
        QPixmap pressed;
        QPixmap shadow;
        QPixmap hover;
        QImage hitMask;
        QPoint hoverOffset;
        QPoint iconOffset;
        QString toolTip;
        bool visible = true;
        QPoint ownOffset;
    };

    static QPoint calcPosition(QWidget *widget, QRect rect);
    static int stepsPerFrame(int slices, unsigned int speed);
    static int durationPerFrame(int slices, unsigned int speed);
    void recalcSlice(Slice &slice, int position);
    void refresh();
    void drawInPicture();
    int sliceAtPos(QPoint global) const;
    void startAnimation(bool opening);
    bool isVisibleSlice(int index) const;
    void setHoveredAndPressed(int hovered, int pressed);

    QPointer<QWidget> m_target;
    QRect m_rect = QRect(0, 0, -1, -1);
    bool m_quickSelectActive = false;
    bool m_quickSelectArmed = false;
    QPoint m_center;
    bool m_opening = false;
    bool m_closing = false;
    int m_step = 0;
    QPixmap m_canvas;
    int m_hoveredSlice = -1;
    int m_pressedSlice = -1;
    QList<Slice> m_slices;

    static QPointer<VPieMenuWidget> s_instance;
};

} // namespace vorlyn

#endif
