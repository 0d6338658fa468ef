#ifndef VORLYN_VSKINUSERINFOPANEL_H
#define VORLYN_VSKINUSERINFOPANEL_H

#include "gui_export.h"
#include "vskinbase.h"

#include <QPixmap>
#include <QPoint>
#include <QSizeF>

namespace vorlyn {

class VSkinUserInfoPanelSettings;

/*
 * The skin of the user info panel: paints the panel's elements with the background the user
 * selected, and declines (so the next skin paints) while none is selected. Asked first by the
 * skin registry. Also offers the picture helpers of the settings page. GUI thread only.
 */
class GUI_EXPORT VSkinUserInfoPanel : public VSkinBase
{
    Q_OBJECT

public:
    VSkinUserInfoPanel();
    ~VSkinUserInfoPanel() override;

    bool draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect, QRect clipRect,
        const QWidget *widget) override;

    static VSkinUserInfoPanelSettings &settings();

    static void drawScaledAndTiledPixmap(QPainter *painter, QRect rect, const QPixmap &pixmap,
        QPoint offset, QSizeF scaling, bool smooth, QPixmap *cache);
    static QPixmap createClippingOfScaledAndTiledPixmap(QSize size, const QPixmap &pixmap,
        QPoint offset, QSizeF scaling, bool fitWidth, bool fitHeight, bool smooth);
};

} // namespace vorlyn

#endif
