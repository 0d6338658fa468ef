#ifndef VORLYN_VLINE_H
#define VORLYN_VLINE_H

#include "gui_export.h"

#include <QObject>
#include <QPen>
#include <QPoint>

class QPainter;

namespace vorlyn {

/*
 * One line to be drawn inside a rectangle, placed by an alignment and an offset at each end.
 * Used as a value: copies take the pen and the geometry and get a fresh object part.
 */
class GUI_EXPORT VLine : public QObject
{
public:
    VLine(QPen pen, Qt::Alignment startAlignment, QPoint startOffset, Qt::Alignment endAlignment,
        QPoint endOffset);
    VLine(const VLine &other);
    VLine &operator=(const VLine &other);
    ~VLine() override;

    QPen pen() const { return m_pen; }
    Qt::Alignment startAlignment() const { return m_startAlignment; }
    QPoint startOffset() const { return m_startOffset; }
    Qt::Alignment endAlignment() const { return m_endAlignment; }
    QPoint endOffset() const { return m_endOffset; }

    void draw(QPainter *painter, QRect rect) const;

private:
    QPen m_pen;
    Qt::Alignment m_startAlignment;
    QPoint m_startOffset;
    Qt::Alignment m_endAlignment;
    QPoint m_endOffset;
};

} // namespace vorlyn

#endif
