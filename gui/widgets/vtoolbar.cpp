#include "vtoolbar.h"

namespace vorlyn {

VToolBar::VToolBar(QWidget *parent)
    : QToolBar(parent)
{ }

VToolBar::~VToolBar() = default;

void VToolBar::setDrawBackground(bool on)
{
    if (m_drawBackground == on)
        return;
    m_drawBackground = on;
    update();
}

void VToolBar::setHoverLook(VToolBarHoverLook look)
{
    m_hoverLook = look;
    update();
}

void VToolBar::setShadowLook(VToolBarShadowLook look)
{
    m_shadowLook = look;
    update();
}

void VToolBar::setSeparatorLook(VToolBarSeparatorLook look)
{
    m_separatorLook = look;
}

void VToolBar::setToolButtonGap(int gap)
{
    m_toolButtonGap = gap;
    updateGeometry();
}

void VToolBar::setSeparatorWidth(int width)
{
    m_separatorWidth = width;
    updateGeometry();
}

} // namespace vorlyn
