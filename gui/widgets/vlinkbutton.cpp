#include "vlinkbutton.h"

namespace vorlyn {

VLinkButton::VLinkButton(QWidget *parent)
    : VButton(parent)
{
    setDrawTextAsLink(true);
    setUnderlineAtHover(true);
    setLeftMargin(2);
}

VLinkButton::VLinkButton(const QString &text, QWidget *parent)
    : VLinkButton(parent)
{
    setText(text);
}

} // namespace vorlyn
