#include "vheaderview.h"

#include "vorlynutilities.h"

#include <QCursor>
#include <QPainter>

namespace vorlyn {

VHeaderView::VHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

VHeaderView::~VHeaderView() = default;

void VHeaderView::setBackgroundStyle(VStyle::VStylePrimitiveElement element)
{
    m_backgroundStyle = element;
    viewport()->update();
}

void VHeaderView::addLine(const vorlyn::VLine &line)
{
    m_lines.append(line);
    viewport()->update();
}

void VHeaderView::clearLines()
{
    m_lines.clear();
    viewport()->update();
}

QSize VHeaderView::sizeHint() const
{
    return QHeaderView::sizeHint().expandedTo(minimumSize()).boundedTo(maximumSize());
}

void VHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (VStyle::isStyleFitForVorlyn()) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect;
        option.state = QStyle::State_None;
        if (isEnabled())
            option.state |= QStyle::State_Enabled;
        if (isActiveWindow())
            option.state |= QStyle::State_Active;
        if (viewport()->underMouse() && rect.contains(viewport()->mapFromGlobal(QCursor::pos())))
            option.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PrimitiveElement(m_backgroundStyle), &option, painter, this);
    }
    for (const vorlyn::VLine &line : m_lines)
        line.draw(painter, rect);
    if (!model())
        return;
    Qt::Alignment alignment = defaultAlignment();
    const QVariant alignmentData
        = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    if (alignmentData.isValid())
        alignment = Qt::Alignment(alignmentData.toInt());
    QString title = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (textElideMode() != Qt::ElideNone)
        title = fontMetrics().elidedText(title, textElideMode(), rect.width() - 4);
    VorlynUtilities::drawHtmlText(painter, title, rect, alignment, palette());
}

} // namespace vorlyn
