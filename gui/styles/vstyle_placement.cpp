#include "vstyle.h"

#include <QApplication>
#include <QPainter>

namespace vorlyn {

namespace {

// Draws the whole picture scaled into an inclusive integer rectangle; nothing when it is empty.
void VStylePlacement_drawScaled(QPainter &painter, const QRect &target, const QPixmap &pixmap)
{
    if (target.isValid() && !pixmap.isNull())
        painter.drawPixmap(QRectF(target), pixmap, QRectF());
}

// Draws the source part of the picture scaled into the target; nothing when either is empty.
void VStylePlacement_drawPart(
    QPainter &painter, const QRect &target, const QPixmap &pixmap, const QRect &source)
{
    if (target.isValid() && source.isValid())
        painter.drawPixmap(QRectF(target), pixmap, QRectF(source));
}

} // namespace

void VStyle::drawFragmentedArea3V(
    QPainter &painter, QRect rect, QPixmap top, QPixmap middle, QPixmap bottom)
{
    const int height = rect.height();
    float f = 1.0f;
    if (top.height() + bottom.height() >= height && top.height() + bottom.height() > 0)
        f = float(height) / float(top.height() + bottom.height());
    const int topRows = int(float(top.height()) * f);
    const int bottomRows = int(float(bottom.height()) * f);
    const int middleRows
        = int(float(height) - float(top.height()) * f - float(bottom.height()) * f);

    const int e1 = rect.top() + topRows - 1;
    VStylePlacement_drawScaled(
        painter, QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), e1)), top);
    const int e2 = e1 + middleRows;
    VStylePlacement_drawScaled(
        painter, QRect(QPoint(rect.left(), e1 + 1), QPoint(rect.right(), e2)), middle);
    VStylePlacement_drawScaled(
        painter, QRect(QPoint(rect.left(), e2 + 1), QPoint(rect.right(), e2 + bottomRows)), bottom);
}

void VStyle::drawFragmentedArea3H(
    QPainter &painter, QRect rect, QPixmap left, QPixmap middle, QPixmap right)
{
    const int width = rect.width();
    float f = 1.0f;
    if (left.width() + right.width() >= width && left.width() + right.width() > 0)
        f = float(width) / float(left.width() + right.width());
    const int leftColumns = int(float(left.width()) * f);
    const int rightColumns = int(float(right.width()) * f);
    const int middleColumns
        = int(float(width) - float(left.width()) * f - float(right.width()) * f);

    const int e1 = rect.left() + leftColumns - 1;
    VStylePlacement_drawScaled(
        painter, QRect(QPoint(rect.left(), rect.top()), QPoint(e1, rect.bottom())), left);
    const int e2 = e1 + middleColumns;
    VStylePlacement_drawScaled(
        painter, QRect(QPoint(e1 + 1, rect.top()), QPoint(e2, rect.bottom())), middle);
    VStylePlacement_drawScaled(painter,
        QRect(QPoint(e2 + 1, rect.top()), QPoint(e2 + rightColumns, rect.bottom())), right);
}

void VStyle::drawFragmentedArea9(QPainter &painter, QRect rect, QPixmap topLeft, QPixmap top,
    QPixmap topRight, QPixmap left, QPixmap center, QPixmap right, QPixmap bottomLeft,
    QPixmap bottom, QPixmap bottomRight)
{
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right() + 1;
    const int b = rect.bottom() + 1;
    const int topHeight = qMax(qMax(topLeft.height(), top.height()), topRight.height());
    const int bottomHeight = qMax(qMax(bottomLeft.height(), bottom.height()), bottomRight.height());
    const int leftWidth = qMax(qMax(topLeft.width(), left.width()), bottomLeft.width());
    const int rightWidth = qMax(qMax(topRight.width(), right.width()), bottomRight.width());
    const int y1 = t + topHeight;
    const int y2 = b - bottomHeight;
    const int x1 = l + leftWidth;
    const int x2 = r - rightWidth;

    const auto cell = [](int left, int top, int rightExclusive, int bottomExclusive) {
        return QRect(QPoint(left, top), QPoint(rightExclusive - 1, bottomExclusive - 1));
    };
    VStylePlacement_drawScaled(painter, cell(l, t, x1, y1), topLeft);
    VStylePlacement_drawScaled(painter, cell(x1, t, x2, y1), top);
    VStylePlacement_drawScaled(painter, cell(x2, t, r, y1), topRight);
    VStylePlacement_drawScaled(painter, cell(l, y1, x1, y2), left);
    VStylePlacement_drawScaled(painter, cell(x1, y1, x2, y2), center);
    VStylePlacement_drawScaled(painter, cell(x2, y1, r, y2), right);
    VStylePlacement_drawScaled(painter, cell(l, y2, x1, b), bottomLeft);
    VStylePlacement_drawScaled(painter, cell(x1, y2, x2, b), bottom);
    VStylePlacement_drawScaled(painter, cell(x2, y2, r, b), bottomRight);
}

void VStyle::drawSpreadedPixmap(QPainter &painter, QPixmap pixmap, QPoint position, QRect area,
    QRect clip, bool drawCorners, int border)
{
    if (pixmap.isNull())
        return;
    if (!clip.isValid())
        clip = area;
    clip = clip & area;
    if (clip.isEmpty())
        return;

    const QRect p(position, pixmap.size());
    const int w = pixmap.width();
    const int h = pixmap.height();
    const int n = border;

    const QRect centre = p & clip;
    if (!centre.isEmpty()) {
        painter.drawPixmap(centre.topLeft(), pixmap,
            QRect(
                centre.left() - p.left(), centre.top() - p.top(), centre.width(), centre.height()));
    }
    if (n <= 0)
        return; // without border rows and columns there is nothing to spread

    const QRect topStrip(QPoint(p.left(), clip.top()), QPoint(p.right(), p.top() + n));
    if (topStrip.isValid()) {
        const QRect target = topStrip & clip;
        VStylePlacement_drawPart(
            painter, target, pixmap, QRect(target.left() - p.left(), 0, target.width(), n));
    }
    const QRect bottomStrip(QPoint(p.left(), p.bottom() - n), QPoint(p.right(), clip.bottom()));
    if (bottomStrip.isValid()) {
        const QRect target = bottomStrip & clip;
        VStylePlacement_drawPart(
            painter, target, pixmap, QRect(target.left() - p.left(), h - n, target.width(), n));
    }
    const QRect leftStrip(QPoint(clip.left(), p.top()), QPoint(p.left() + n, p.bottom()));
    if (leftStrip.isValid()) {
        const QRect target = leftStrip & clip;
        VStylePlacement_drawPart(
            painter, target, pixmap, QRect(0, target.top() - p.top(), n, target.height()));
    }
    const QRect rightStrip(QPoint(p.right() - n, p.top()), QPoint(clip.right(), p.bottom()));
    if (rightStrip.isValid()) {
        const QRect target = rightStrip & clip;
        VStylePlacement_drawPart(
            painter, target, pixmap, QRect(w - n, target.top() - p.top(), n, target.height()));
    }

    if (!drawCorners)
        return;
    VStylePlacement_drawPart(painter,
        QRect(QPoint(area.left(), area.top()), QPoint(p.left() + n, p.top() + n)), pixmap,
        QRect(0, 0, n, n));
    VStylePlacement_drawPart(painter,
        QRect(QPoint(p.right() - n, area.top()), QPoint(area.right(), p.top() + n)), pixmap,
        QRect(w - n, 0, n, n));
    VStylePlacement_drawPart(painter,
        QRect(QPoint(p.right() - n, p.bottom() - n), QPoint(area.right(), area.bottom())), pixmap,
        QRect(w - n, h - n, n, n));
    VStylePlacement_drawPart(painter,
        QRect(QPoint(area.left(), p.bottom() - n), QPoint(p.left() + n, area.bottom())), pixmap,
        QRect(0, h - n, n, n));
}

void VStyle::drawPixmapClipped(QPainter &painter, QPixmap pixmap, QPoint position, QRect clip)
{
    if (pixmap.isNull())
        return;
    if (!clip.isValid()) {
        painter.drawPixmap(position, pixmap);
        return;
    }
    const QRect visible = QRect(position, pixmap.size()) & clip;
    if (visible.isEmpty())
        return;
    painter.drawPixmap(
        visible.topLeft(), pixmap, QRect(visible.topLeft() - position, visible.size()));
}

void VStyle::drawAlignedPixmap(QPainter *painter, QRect rect, int alignment, const QPixmap &pixmap)
{
    if (!painter || pixmap.isNull())
        return;
    const QRect aligned = QStyle::alignedRect(
        QApplication::layoutDirection(), Qt::Alignment(alignment), pixmap.size(), rect);
    const QRect visible = aligned & rect;
    if (visible.isEmpty())
        return;
    painter->drawPixmap(
        visible.topLeft(), pixmap, QRect(visible.topLeft() - aligned.topLeft(), visible.size()));
}

void VStyle::insertPictureIntoPicture(QPixmap picture, QPixmap &target, QPoint position)
{
    if (picture.isNull() || target.isNull())
        return;
    if (!QRect(position, picture.size()).intersects(target.rect()))
        return;
    QPainter painter(&target);
    painter.drawPixmap(position, picture);
}

} // namespace vorlyn
