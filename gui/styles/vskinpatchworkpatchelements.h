#ifndef VORLYN_VSKINPATCHWORKPATCHELEMENTS_H
#define VORLYN_VSKINPATCHWORKPATCHELEMENTS_H

#include "gui_export.h"

#include <QColor>
#include <QGradient>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <memory>

class QDomElement;
class QPainter;

class tst_VSkinPatchwork;

namespace vorlyn {

class VSkinPatchwork;

/*
 * The drawing elements of a skin decoration: lines, filled rectangles, pictures and gradients.
 * Each reads its attributes from one child element of the decoration and paints itself
 * relative to the rectangle of the skin element. GUI thread only.
 */
class GUI_EXPORT VSkinPatchworkPatchElementBase : public QObject
{
    Q_OBJECT

protected:
    friend class VSkinPatchwork;
    friend class ::tst_VSkinPatchwork;

    VSkinPatchworkPatchElementBase();
    virtual bool load(QDomElement &element, VSkinPatchwork *patchwork) = 0;
    virtual void draw(QPainter *painter, QRect rect, QRect clipRect) = 0;

    static QPoint pointOfAlignment(QRect rect, Qt::Alignment alignment);
    // Colour of a line, rectangle or stop: "role" or "colorrole", and "value" or "color".
    static void readColor(const QDomElement &element, int &role, QColor &color);
    static QColor effectiveColor(int role, const QColor &color);
};

class GUI_EXPORT VSkinPatchworkPatchElementLine : public VSkinPatchworkPatchElementBase
{
    Q_OBJECT

public:
    VSkinPatchworkPatchElementLine(Qt::PenStyle style, int width, Qt::Alignment alignmentStart,
        QPoint offsetStart, Qt::Alignment alignmentEnd, QPoint offsetEnd, QColor color,
        int colorRole);

    Qt::PenStyle style() const { return m_style; }
    int width() const { return m_width; }
    Qt::Alignment alignmentStart() const { return m_alignmentStart; }
    QPoint offsetStart() const { return m_offsetStart; }
    Qt::Alignment alignmentEnd() const { return m_alignmentEnd; }
    QPoint offsetEnd() const { return m_offsetEnd; }
    QColor color() const { return m_color; }
    int colorRole() const { return m_colorRole; }

protected:
    bool load(QDomElement &element, VSkinPatchwork *patchwork) override;
    void draw(QPainter *painter, QRect rect, QRect clipRect) override;

private:
    friend class VSkinPatchwork;
    VSkinPatchworkPatchElementLine();

    Qt::PenStyle m_style = Qt::SolidLine;
    int m_width = 0;
    Qt::Alignment m_alignmentStart = Qt::AlignLeft | Qt::AlignTop;
    QPoint m_offsetStart;
    Qt::Alignment m_alignmentEnd = Qt::AlignRight | Qt::AlignBottom;
    QPoint m_offsetEnd;
    QColor m_color;
    int m_colorRole = -1;
};

class GUI_EXPORT VSkinPatchworkPatchElementRect : public VSkinPatchworkPatchElementBase
{
    Q_OBJECT

public:
    VSkinPatchworkPatchElementRect(Qt::Alignment alignmentStart, QPoint offsetStart,
        Qt::Alignment alignmentEnd, QPoint offsetEnd, QColor color, int colorRole);

    Qt::Alignment alignmentStart() const { return m_alignmentStart; }
    QPoint offsetStart() const { return m_offsetStart; }
    Qt::Alignment alignmentEnd() const { return m_alignmentEnd; }
    QPoint offsetEnd() const { return m_offsetEnd; }
    QColor color() const { return m_color; }
    int colorRole() const { return m_colorRole; }

protected:
    bool load(QDomElement &element, VSkinPatchwork *patchwork) override;
    void draw(QPainter *painter, QRect rect, QRect clipRect) override;

private:
    friend class VSkinPatchwork;
    VSkinPatchworkPatchElementRect();

    Qt::Alignment m_alignmentStart = Qt::AlignLeft | Qt::AlignTop;
    QPoint m_offsetStart;
    Qt::Alignment m_alignmentEnd = Qt::AlignRight | Qt::AlignBottom;
    QPoint m_offsetEnd;
    QColor m_color;
    int m_colorRole = -1;
};

class GUI_EXPORT VSkinPatchworkPatchElementPicture : public VSkinPatchworkPatchElementBase
{
    Q_OBJECT

public:
    enum VSkinPatchworkPatchElementPictureCoverStyle {
        None = 0,
        Stretch = 1,
        Tile = 2,
        Spread = 3
    };

    VSkinPatchworkPatchElementPicture(const QString &source, Qt::Alignment alignment, QPoint offset,
        Qt::Alignment alignment2, QPoint offset2,
        VSkinPatchworkPatchElementPictureCoverStyle coverStyle, bool colored);

    QString source() const { return m_source; }
    Qt::Alignment alignment() const { return m_alignment; }
    QPoint offset() const { return m_offset; }
    Qt::Alignment alignment2() const { return m_alignment2; }
    QPoint offset2() const { return m_offset2; }
    VSkinPatchworkPatchElementPictureCoverStyle coverStyle() const { return m_coverStyle; }
    bool isColored() const { return m_colored; }

protected:
    bool load(QDomElement &element, VSkinPatchwork *patchwork) override;
    void draw(QPainter *painter, QRect rect, QRect clipRect) override;

private:
    friend class VSkinPatchwork;
    VSkinPatchworkPatchElementPicture();
    QRect calcArea(QRect rect) const;

    QString m_source;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QPoint m_offset;
    Qt::Alignment m_alignment2;
    QPoint m_offset2;
    VSkinPatchworkPatchElementPictureCoverStyle m_coverStyle = None;
    bool m_colored = false;
    std::unique_ptr<QPixmap> m_cache;
    QColor m_cacheColor;
};

class GUI_EXPORT VSkinPatchworkPatchElementGradientStop : public QObject
{
    Q_OBJECT

public:
    VSkinPatchworkPatchElementGradientStop(double position, QColor color, int colorRole);

    double position() const { return m_position; }
    QColor color() const { return m_color; }
    int colorRole() const { return m_colorRole; }

private:
    double m_position;
    QColor m_color;
    int m_colorRole;
};

class GUI_EXPORT VSkinPatchworkPatchElementGradient : public VSkinPatchworkPatchElementBase
{
    Q_OBJECT

public:
    // Takes ownership of the stops.
    VSkinPatchworkPatchElementGradient(QGradient::Type type, QGradient::Spread spread, int radius,
        Qt::Alignment alignmentStart, QPoint offsetStart, Qt::Alignment alignmentEnd,
        QPoint offsetEnd, const QList<VSkinPatchworkPatchElementGradientStop *> &stops);
    ~VSkinPatchworkPatchElementGradient() override;

    QGradient::Type type() const { return m_type; }
    QGradient::Spread spread() const { return m_spread; }
    int radius() const { return m_radius; }
    Qt::Alignment alignmentStart() const { return m_alignmentStart; }
    QPoint offsetStart() const { return m_offsetStart; }
    Qt::Alignment alignmentEnd() const { return m_alignmentEnd; }
    QPoint offsetEnd() const { return m_offsetEnd; }
    QList<VSkinPatchworkPatchElementGradientStop *> stops() const { return m_stops; }

protected:
    bool load(QDomElement &element, VSkinPatchwork *patchwork) override;
    void draw(QPainter *painter, QRect rect, QRect clipRect) override;

private:
    friend class VSkinPatchwork;
    VSkinPatchworkPatchElementGradient();

    QGradient::Type m_type = QGradient::LinearGradient;
    QGradient::Spread m_spread = QGradient::PadSpread;
    int m_radius = 0;
    Qt::Alignment m_alignmentStart = Qt::AlignLeft | Qt::AlignTop;
    QPoint m_offsetStart;
    Qt::Alignment m_alignmentEnd = Qt::AlignRight | Qt::AlignBottom;
    QPoint m_offsetEnd;
    QList<VSkinPatchworkPatchElementGradientStop *> m_stops;
};

} // namespace vorlyn

#endif
