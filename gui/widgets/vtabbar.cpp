#include "vtabbar.h"

namespace vorlyn {

VTabBar::VTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setExpanding(false);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

VTabBar::~VTabBar() = default;

void VTabBar::setTabCloseable(int index, bool on)
{
    m_closeable.insert(index, on);
    update(tabRect(index));
}

void VTabBar::setTabHighlighted(int index, bool on)
{
    m_highlighted.insert(index, on);
    update(tabRect(index));
}

} // namespace vorlyn
