#include "viconbutton.h"

namespace vorlyn {

VIconButton::VIconButton(QWidget *parent)
    : VButton(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setShadeIconAtHover(false);
}

VIconButton::VIconButton(const QIcon &icon, QWidget *parent)
    : VIconButton(parent)
{
    setIcon(icon);
}

} // namespace vorlyn
