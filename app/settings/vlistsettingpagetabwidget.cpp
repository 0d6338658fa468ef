#include "vlistsettingpagetabwidget.h"

#include <QTabBar>

namespace vorlyn {

VListSettingPageTabWidget::VListSettingPageTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    tabBar()->setUsesScrollButtons(false);
    tabBar()->setElideMode(Qt::ElideRight);
}

VListSettingPageTabWidget::~VListSettingPageTabWidget() = default;

} // namespace vorlyn
