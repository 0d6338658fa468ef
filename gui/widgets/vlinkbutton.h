#ifndef VORLYN_VLINKBUTTON_H
#define VORLYN_VLINKBUTTON_H

#include "vbutton.h"

namespace vorlyn {

/*
 * A button whose text is drawn as a hyperlink: link colour, underlined at hover, 2 pixels of
 * left margin.
 */
class GUI_EXPORT VLinkButton : public VButton
{
    Q_OBJECT

public:
    explicit VLinkButton(QWidget *parent = nullptr);
    VLinkButton(const QString &text, QWidget *parent);
};

} // namespace vorlyn

#endif
