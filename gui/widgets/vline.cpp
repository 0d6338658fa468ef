#include "vline.h"

#include <QLine>
#include <QPainter>

namespace vorlyn {

VLine::VLine(QPen pen, Qt::Alignment startAlignment, QPoint startOffset, Qt::Alignment endAlignment,
    QPoint endOffset)
    : QObject(nullptr)
    , m_pen(pen)
    , m_startAlignment(startAlignment)
    , m_startOffset(startOffset)
    , m_endAlignment(endAlignment)
    , m_endOffset(endOffset)
{ }

VLine::VLine(const VLine &other)
    : QObject(nullptr)
    , m_pen(other.m_pen)
    , m_startAlignment(other.m_startAlignment)
    , m_startOffset(other.m_startOffset)
    , m_endAlignment(other.m_endAlignment)
    , m_endOffset(other.m_endOffset)
{ }

VLine &VLine::operator=(const VLine &other)
{
    m_pen = other.m_pen;
    m_startAlignment = other.m_startAlignment;
    m_startOffset = other.m_startOffset;
    m_endAlignment = other.m_endAlignment;
    m_endOffset = other.m_endOffset;
    return *this;
}

VLine::~VLine() = default;

void VLine::draw(QPainter *painter, QRect r) const
{
    if (!painter)
        return;
    const int centreX = (r.left() + r.right()) / 2;
    const int centreY = (r.top() + r.bottom()) / 2;

    int startX = r.left();
    if (m_startAlignment & Qt::AlignRight)
        startX = r.right();
    else if (m_startAlignment & Qt::AlignHCenter)
        startX = centreX;
    int startY = r.top();
    if (m_startAlignment & Qt::AlignBottom)
        startY = r.bottom();
    else if (m_startAlignment & Qt::AlignVCenter)
        startY = centreY;

    int endX = r.right();
    if (m_endAlignment & Qt::AlignRight)
        endX = r.right();
    else if (m_endAlignment & Qt::AlignHCenter)
        endX = centreX;
    else if (m_endAlignment & Qt::AlignLeft)
        endX = r.left();
    int endY = r.bottom();
    if (m_endAlignment & Qt::AlignBottom)
        endY = r.bottom();
    else if (m_endAlignment & Qt::AlignVCenter)
        endY = centreY;
    else if (m_endAlignment & Qt::AlignTop)
        endY = r.top();

    const QPen oldPen = painter->pen();
    painter->setPen(m_pen);
    const QLine line(QPoint(startX, startY) + m_startOffset, QPoint(endX, endY) + m_endOffset);
    painter->drawLines(&line, 1);
    painter->setPen(oldPen);
}

} // namespace vorlyn
