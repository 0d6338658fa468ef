#include "vskinuserinfopanel.h"

#include "vskinuserinfopanelsettings.h"
#include "vskinuserinfopanelsettingsback.h"

#include <QPainter>

namespace vorlyn {

VSkinUserInfoPanel::VSkinUserInfoPanel() = default;

VSkinUserInfoPanel::~VSkinUserInfoPanel() = default;

VSkinUserInfoPanelSettings &VSkinUserInfoPanel::settings()
{
    // Lives until the process ends, as the skins that paint with it do.
    static auto *s_settings = new VSkinUserInfoPanelSettings;
    return *s_settings;
}

bool VSkinUserInfoPanel::draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
    QRect clipRect, const QWidget *)
{
    const bool withTabs
        = element == VStyle::VPE_UserInfoPanelBackT || element == VStyle::VPE_UserInfoPanelBackIT;
    if (!withTabs && element != VStyle::VPE_UserInfoPanelBack
        && element != VStyle::VPE_UserInfoPanelBackI)
        return false;
    VSkinUserInfoPanelSettingsBack *back = settings().selectedBack();
    if (!back || !painter)
        return false;

    QRect panel = rect;
    if (withTabs)
        panel.setBottom(panel.bottom() - 37);
    back->draw(painter, panel, clipRect & panel, false);
    if (withTabs) {
        painter->save();
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(rect.left() + 7, rect.bottom() - 6, rect.right() - 7, rect.bottom() - 6);
        painter->restore();
    }
    return true;
}

void VSkinUserInfoPanel::drawScaledAndTiledPixmap(QPainter *painter, QRect rect,
    const QPixmap &pixmap, QPoint offset, QSizeF scaling, bool smooth, QPixmap *cache)
{
    if (pixmap.isNull() || !painter)
        return;
    const float sx = float(scaling.width());
    const float sy = float(scaling.height());
    if (smooth) {
        const QSize target(int(pixmap.width() * sx), int(pixmap.height() * sy));
        QPixmap temporary;
        QPixmap &scaled = cache ? *cache : temporary;
        if (scaled.isNull() || scaled.size() != target) {
            if (!target.isEmpty())
                scaled = pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            else
                scaled = QPixmap();
        }
        if (!scaled.isNull()) {
            painter->save();
            painter->setBrush(QBrush(scaled));
            painter->setPen(Qt::NoPen);
            painter->setBrushOrigin(rect.left() - offset.x(), rect.top() - offset.y());
            painter->drawRect(rect);
            painter->restore();
            return;
        }
    }
    if (sx == 0.0f || sy == 0.0f)
        return;
    painter->save();
    painter->scale(sx, sy);
    painter->setBrush(QBrush(pixmap));
    painter->setPen(Qt::NoPen);
    painter->setBrushOrigin(
        QPointF((rect.left() - offset.x()) / sx, (rect.top() - offset.y()) / sy));
    painter->drawRect(
        QRectF(rect.left() / sx, rect.top() / sy, rect.width() / sx, rect.height() / sy));
    painter->restore();
}

QPixmap VSkinUserInfoPanel::createClippingOfScaledAndTiledPixmap(QSize size, const QPixmap &pixmap,
    QPoint offset, QSizeF scaling, bool fitWidth, bool fitHeight, bool smooth)
{
    if (pixmap.isNull()) {
        QPixmap empty(size.width() < 0 || size.height() < 0 ? QSize(1, 1) : size);
        empty.fill(Qt::transparent);
        return empty;
    }
    int w = size.width();
    int h = size.height();
    if (fitWidth)
        w = int(pixmap.width() * scaling.width());
    if (fitHeight)
        h = int(pixmap.height() * scaling.height());
    QPixmap result(qMax(w, 1), qMax(h, 1));
    result.fill(Qt::transparent);
    QPainter painter(&result);
    drawScaledAndTiledPixmap(&painter, QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), pixmap, offset,
        scaling, smooth, nullptr);
    painter.end();
    return result;
}

} // namespace vorlyn
