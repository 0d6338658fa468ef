#ifndef VORLYN_VSKINBASE_H
#define VORLYN_VSKINBASE_H

#include "gui_export.h"
#include "vstyle.h"

#include <QObject>
#include <QRect>

class QPainter;
class QWidget;

namespace vorlyn {

/*
 * A skin: paints skin elements. The skin registry asks its skins in order until one paints.
 * GUI thread only.
 */
class GUI_EXPORT VSkinBase : public QObject
{
    Q_OBJECT

public:
    ~VSkinBase() override;

    // Paints the element laid out in rect, the part clipRect of it now; true when it painted.
    virtual bool draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
        QRect clipRect, const QWidget *widget)
        = 0;

protected:
    VSkinBase();
};

} // namespace vorlyn

#endif
