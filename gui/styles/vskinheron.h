#ifndef VORLYN_VSKINHERON_H
#define VORLYN_VSKINHERON_H

#include "gui_export.h"
#include "vskinbase.h"

namespace vorlyn {

/*
 * The built-in skin: a fixed recipe of palette colours, gradients, lines and pictures for every
 * skin element. The registry asks it last, so it paints whatever the other skins decline.
 * Pictures are loaded (and recoloured) on first use and kept for the process. GUI thread only.
 */
class GUI_EXPORT VSkinHeron : public VSkinBase
{
    Q_OBJECT

public:
    VSkinHeron();
    ~VSkinHeron() override;

    bool draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect, QRect clipRect,
        const QWidget *widget) override;

private:
    void drawContactListBands(QPainter *painter, QRect rect, QRect clipRect, const QWidget *widget);
    void drawTranquilContactListBands(
        QPainter *painter, QRect rect, QRect clipRect, const QWidget *widget);
    void drawUserInfoPanel(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect);
    void drawToolBar(QPainter *painter, QRect rect, QRect clipRect);
    void drawPromotionPanel(int set, QColor color, QPainter *painter, QRect rect);
};

} // namespace vorlyn

#endif
