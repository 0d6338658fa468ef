#ifndef VORLYN_VICONBUTTON_H
#define VORLYN_VICONBUTTON_H

#include "vbutton.h"

namespace vorlyn {

/*
 * A button that shows only its icon, centred, without the grey glow at hover. Text set through
 * this class is ignored.
 */
class GUI_EXPORT VIconButton : public VButton
{
    Q_OBJECT

public:
    explicit VIconButton(QWidget *parent = nullptr);
    VIconButton(const QIcon &icon, QWidget *parent);

    // Hides the base's setText: an icon button keeps no text.
    void setText(const QString &) { }
};

} // namespace vorlyn

#endif
