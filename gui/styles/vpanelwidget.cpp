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

QPixmap VPanelWidget::buttonPixmap(const QSize &size)
{
    const QPixmap picture = buttonPixmap();
    if (picture.isNull() || !size.isValid() || picture.size() == size)
        return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool VPanelWidget::showBackToContactlistHeader() const
{
    return true;
}

} // namespace vorlyn
