#include "vpanelwidget.h"

namespace vorlyn {

VPanelWidget::VPanelWidget(QWidget *parent)
    : QWidget(parent)
{ }

VPanelWidget::~VPanelWidget() = default;

int VPanelWidget::index() const
{
    return 0xFFFF;
}

int VPanelWidget::panelId()
{
    return -1;
}

bool VPanelWidget::showBackToContactlistHeader() const
{
    return true;
}

} // namespace vorlyn
