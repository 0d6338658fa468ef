#include "vlineedit.h"

namespace vorlyn {

VLineEdit::VLineEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

VLineEdit::~VLineEdit() = default;

void VLineEdit::setRightIcon(const QPixmap &icon)
{
    m_rightIcon = icon;
    update();
}

} // namespace vorlyn
