#ifndef VORLYN_VTOOLBAR_H
#define VORLYN_VTOOLBAR_H

#include "gui_export.h"

#include <QToolBar>

namespace vorlyn {

/*
 * The horizontal tool bar that heads the program's windows. Its tool buttons live in inner
 * tool bars (VToolBarEntrails); the looks of those buttons (hover, shadow, gap, separator width)
 * are kept here and applied by the application style. GUI thread only.
 */
class GUI_EXPORT VToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool drawBackground READ drawBackground WRITE setDrawBackground)

public:
    enum VToolBarHoverLook { GradientHoverLook = 1, GlowHoverLook = 2, ShadowHoverLook = 3 };
    enum VToolBarShadowLook { NoShadowLook = 0, IconShadowLook = 1 };
    enum VToolBarSeparatorLook {
        NoSeparatorLook = 0,
        GreyLineSeparatorLook = 1,
        DoubleLineSeparatorLook = 2
    };

    explicit VToolBar(QWidget *parent = nullptr);
    ~VToolBar() override;

    bool drawBackground() const { return m_drawBackground; }
    void setDrawBackground(bool on);

    VToolBarHoverLook hoverLook() const { return m_hoverLook; }
    void setHoverLook(VToolBarHoverLook look);
    VToolBarShadowLook shadowLook() const { return m_shadowLook; }
    void setShadowLook(VToolBarShadowLook look);
    VToolBarSeparatorLook separatorLook() const { return m_separatorLook; }
    void setSeparatorLook(VToolBarSeparatorLook look);

    int toolButtonGap() const { return m_toolButtonGap; }
    void setToolButtonGap(int gap);
    int separatorWidth() const { return m_separatorWidth; }
    void setSeparatorWidth(int width);

private:
    bool m_drawBackground = true;
    VToolBarHoverLook m_hoverLook = GlowHoverLook;
    VToolBarShadowLook m_shadowLook = IconShadowLook;
    VToolBarSeparatorLook m_separatorLook = NoSeparatorLook;
    int m_toolButtonGap = 12;
    int m_separatorWidth = 10;
};

} // namespace vorlyn

#endif
