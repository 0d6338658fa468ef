#include "vsmallwidgets.h"

#include "vsharedtext.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace vorlyn {

VComboBox::VComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

VComboBox::~VComboBox() = default;

void VComboBox::keyPressEvent(QKeyEvent *event)
{
    QComboBox::keyPressEvent(event);
    Q_EMIT keyPress(event);
}

} // namespace vorlyn

// ---------------------------------------------------------------------------------------------
// VGroupBox

VGroupBox::VGroupBox(QWidget *parent)
    : QGroupBox(parent)
    , m_header(new QWidget(this))
{
    auto *layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    // The close link: a rich-text label whose link reports the click.
    auto *link = new QLabel(m_header);
    link->setTextFormat(Qt::RichText);
    link->setText(
        QStringLiteral("<a href=\"close\">%1</a>")
            .arg(QString(vorlyn::VSharedText::close() + QStringLiteral(" x")).toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, &VGroupBox::clicked);
    layout->addWidget(link);
    alignHeader();
}

VGroupBox::~VGroupBox() = default;

void VGroupBox::alignHeader()
{
    QSize size = m_header->sizeHint()
                     .expandedTo(m_header->minimumSize())
                     .boundedTo(m_header->maximumSize());
    if (size.height() == 0)
        size.setHeight(24);
    m_header->setGeometry(QRect(QPoint(rect().right() - size.width() - 5, 5), size));
}

void VGroupBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    alignHeader();
}

// ---------------------------------------------------------------------------------------------
// VFlowLayout

VFlowLayout::VFlowLayout(QWidget *parent, int margin, int spacing)
    : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

VFlowLayout::VFlowLayout(int spacing)
{
    setSpacing(spacing);
}

VFlowLayout::~VFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void VFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *VFlowLayout::itemAt(int index) const
{
    return m_items.value(index, nullptr);
}

QLayoutItem *VFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int VFlowLayout::count() const
{
    return int(m_items.size());
}

Qt::Orientations VFlowLayout::expandingDirections() const
{
    return {};
}

bool VFlowLayout::hasHeightForWidth() const
{
    return true;
}

int VFlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void VFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize VFlowLayout::minimumSize() const
{
    QSize size(-1, -1);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const int margin = contentsMargins().left();
    return size + QSize(2 * margin, 2 * margin);
}

QSize VFlowLayout::sizeHint() const
{
    return minimumSize();
}

int VFlowLayout::getYOffset(const QRect &rect) const
{
    if (!m_verticalCentered || m_items.isEmpty())
        return m_yOffset;
    // Estimates the filled height. Positions count from the rectangle's own corner, so that a
    // rectangle inside margins is centred like one at the origin.
    int x = rect.left();
    int y = rect.top() + spacing();
    int lineHeight = 0;
    for (const QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        x += spacing() + hint.width();
        if (x > rect.right()) {
            y += (lineHeight == 0 ? hint.height() : lineHeight) + spacing();
            x = rect.left();
            lineHeight = 0;
        } else {
            lineHeight = qMax(lineHeight, hint.height());
        }
    }
    if (lineHeight == 0)
        lineHeight = m_items.last()->sizeHint().height();
    m_yOffset = (rect.height() - lineHeight - (y - rect.top())) / 2;
    return m_yOffset;
}

int VFlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const int offset = getYOffset(rect);
    int x = rect.left();
    int y = rect.top() + qMax(offset, 0);
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spacing();
        if (nextX - spacing() > rect.right() && lineHeight > 0) {
            x = rect.left();
            y = y + lineHeight + spacing();
            nextX = x + hint.width() + spacing();
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.top();
}

// ---------------------------------------------------------------------------------------------
// VScrollArea

VScrollArea::VScrollArea(QWidget *parent)
    : QScrollArea(parent)
{ }

VScrollArea::~VScrollArea() = default;

void VScrollArea::setViewportMargins(int left, int top, int right, int bottom)
{
    QAbstractScrollArea::setViewportMargins(left, top, right, bottom);
}

// ---------------------------------------------------------------------------------------------
// VGraphicsSimpleHyperlinkItem

VGraphicsSimpleHyperlinkItem::VGraphicsSimpleHyperlinkItem(
    QGraphicsItem *parent, QGraphicsScene *scene)
    : QObject(nullptr)
    , QGraphicsSimpleTextItem(parent)
{
    if (scene && !parent)
        scene->addItem(this);
    setCursor(Qt::PointingHandCursor);
    setAcceptHoverEvents(true);
    refreshFont();
}

VGraphicsSimpleHyperlinkItem::~VGraphicsSimpleHyperlinkItem() = default;

void VGraphicsSimpleHyperlinkItem::refreshFont()
{
    QFont current = font();
    const bool underline = m_enabled && m_hovered;
    if (current.underline() == underline)
        return;
    current.setUnderline(underline);
    setFont(current);
}

void VGraphicsSimpleHyperlinkItem::setIsEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    m_hovered = false;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    refreshFont();
}

void VGraphicsSimpleHyperlinkItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_enabled)
        m_hovered = true;
    refreshFont();
    QGraphicsSimpleTextItem::hoverEnterEvent(event);
}

void VGraphicsSimpleHyperlinkItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_enabled)
        m_hovered = true;
    refreshFont();
    QGraphicsSimpleTextItem::hoverMoveEvent(event);
}

void VGraphicsSimpleHyperlinkItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_hovered = false;
    refreshFont();
    QGraphicsSimpleTextItem::hoverLeaveEvent(event);
}

void VGraphicsSimpleHyperlinkItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepted as it comes, so that the release comes here too.
    Q_UNUSED(event);
}

void VGraphicsSimpleHyperlinkItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_enabled && contains(event->pos()))
        Q_EMIT signalOnLinkActivated(*this);
}
