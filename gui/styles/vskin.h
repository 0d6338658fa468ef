#ifndef VORLYN_VSKIN_H
#define VORLYN_VSKIN_H

#include "gui_export.h"
#include "vstyle.h"

#include <QObject>
#include <QRect>
#include <QVector>

class QPainter;
class QWidget;

namespace vorlyn {

class VSkinBase;

/*
 * The skin registry: the installed skins in asking order. The application style hands every
 * skin element to draw(), which asks the skins until one paints. Owns its skins. Static
 * members only; GUI thread only.
 */
class GUI_EXPORT VSkin : public QObject
{
    Q_OBJECT

public:
    static void init();
    static bool draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
        QRect clipRect, const QWidget *widget);
    static QVector<VSkinBase *> installedSkins();

private:
    VSkin();
};

} // namespace vorlyn

#endif
