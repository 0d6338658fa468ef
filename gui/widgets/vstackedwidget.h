#ifndef VORLYN_VSTACKEDWIDGET_H
#define VORLYN_VSTACKEDWIDGET_H

#include "gui_export.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QStackedWidget>

class tst_VStackedWidget;

/*
 * A stack of pages that changes pages with a short sliding animation: the old page slides out
 * while the new one slides in, horizontally or vertically, in the direction of the new page's
 * index. The switch is synchronous: setCurrentIndex returns when the new page is current,
 * after painting the animation on the GUI thread. GUI thread only.
 */
class GUI_EXPORT VStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    enum VStackedWidgetSwitchAnimationStyle {
        NoSwitchAnimation = 0,
        HorizontalSwitchAnimation = 1,
        VerticalSwitchAnimation = 2,
        // Horizontal slides in one direction whatever the order of the pages: the new page
        // comes in from the left, or from the right.
        HorizontalFromLeftSwitchAnimation = 3,
        HorizontalFromRightSwitchAnimation = 4
    };

    explicit VStackedWidget(QWidget *parent = nullptr);
    ~VStackedWidget() override;

    VStackedWidgetSwitchAnimationStyle switchAnimationStyle() const { return m_style; }
    void setSwitchAnimationStyle(VStackedWidgetSwitchAnimationStyle style) { m_style = style; }
    unsigned int switchAnimationDuration() const { return m_duration; }
    void setSwitchAnimationDuration(unsigned int msec) { m_duration = msec; }

public Q_SLOTS:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::tst_VStackedWidget;

    bool renderPage(QWidget *page, QPixmap &picture, bool showForRendering);
    // Where the old and the new page picture are drawn at progress p (0 to 1).
    static void picturePositions(
        int movement, QRect rect, double progress, QPoint *oldPos, QPoint *newPos);

    VStackedWidgetSwitchAnimationStyle m_style = HorizontalSwitchAnimation;
    unsigned int m_duration = 250;
    bool m_animating = false;
    QElapsedTimer m_clock;
    QPixmap m_oldPicture;
    QPixmap m_newPicture;
    int m_movement = 0;
};

#endif
