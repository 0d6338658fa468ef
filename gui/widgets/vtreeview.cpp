#include "vtreeview.h"

#include "vstyle.h"

#include <QFontMetrics>

namespace vorlyn {

VTreeView::VTreeView(QWidget *parent)
    : QTreeView(parent)
    , m_itemHeight(fontMetrics().height() + 8)
    , m_styleType(VStyle::VPE_TreeViewBack)
{ }

VTreeView::~VTreeView() = default;

void VTreeView::setShowSelectedBold(bool on)
{
    if (m_showSelectedBold == on)
        return;
    m_showSelectedBold = on;
    viewport()->update();
}

void VTreeView::setShowSelectedBackground(bool on)
{
    if (m_showSelectedBackground == on)
        return;
    m_showSelectedBackground = on;
    viewport()->update();
}

void VTreeView::setItemHeight(int height)
{
    if (m_itemHeight == height)
        return;
    m_itemHeight = height;
    m_itemHeightFixed = true;
    if (viewport()) {
        doItemsLayout();
        viewport()->update();
    }
}

void VTreeView::setStyleType(int element)
{
    m_styleType = element;
    update();
}

} // namespace vorlyn
