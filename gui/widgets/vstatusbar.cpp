#include "vstatusbar.h"

namespace vorlyn {

VStatusBar::VStatusBar(QWidget *parent)
    : QStatusBar(parent)
{ }

VStatusBar::~VStatusBar() = default;

void VStatusBar::setLogoEnabled(bool on)
{
    m_logoEnabled = on;
    update();
}

void VStatusBar::setLogoAlignment(Qt::Alignment alignment)
{
    m_logoAlignment = alignment;
    update();
}

} // namespace vorlyn
