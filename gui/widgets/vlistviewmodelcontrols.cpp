#include "vlistviewmodelcontrols.h"

#include "vfont.h"
#include "vlistviewmodelitems.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

using vorlyn::VFont;

// ---------------------------------------------------------------------------------------------
// VListViewModelControl

VListViewModelControl::VListViewModelControl(VListViewModelControlItem *cell)
    : m_controlItem(cell)
{ }

VListViewModelControl::~VListViewModelControl() = default;

void VListViewModelControl::mouseEnter() { }

void VListViewModelControl::mouseDown() { }

void VListViewModelControl::mouseUp() { }

void VListViewModelControl::mouseLeave() { }

void VListViewModelControl::ownerChanged()
{
    if (m_controlItem)
        m_controlItem->changed();
}

void VListViewModelControl::ownerChangedWhileVisible()
{
    if (m_visible)
        ownerChanged();
}

void VListViewModelControl::setIsVisible(bool on)
{
    m_visible = on;
    ownerChanged();
}

void VListViewModelControl::setIsEnable(bool on)
{
    m_enabled = on;
    ownerChanged();
}

void VListViewModelControl::drawElidedText(QPainter *painter, QRect rect, const QFont &font,
    const QString &text, Qt::TextElideMode mode, bool takeToolTip)
{
    const QString elided = QFontMetrics(font).elidedText(text, mode, rect.width());
    painter->drawText(rect, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter, elided);
    if (takeToolTip && m_toolTip.isEmpty() && elided != text)
        m_toolTip = text;
}

// ---------------------------------------------------------------------------------------------
// VListViewModelButton

VListViewModelButton::VListViewModelButton(VListViewModelControlItem *cell)
    : QObject(nullptr)
    , VListViewModelControl(cell)
    , m_font(VFont::font(VFont::Bodytext))
    , m_textColor(VFont::color(VFont::Bodytext))
{ }

VListViewModelButton::~VListViewModelButton() = default;

void VListViewModelButton::setText(const QString &text)
{
    m_text = text;
    ownerChanged();
}

void VListViewModelButton::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    ownerChanged();
}

void VListViewModelButton::setFont(const QFont &font)
{
    m_font = font;
    ownerChangedWhileVisible();
}

void VListViewModelButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    ownerChangedWhileVisible();
}

void VListViewModelButton::mouseEnter()
{
    m_hovered = m_enabled;
}

void VListViewModelButton::mouseDown()
{
    m_hovered = false;
    m_down = m_enabled;
}

void VListViewModelButton::mouseUp()
{
    if (m_down)
        Q_EMIT clicked(m_controlItem, this);
    m_down = false;
}

void VListViewModelButton::mouseLeave()
{
    m_hovered = false;
    m_down = false;
}

QSize VListViewModelButton::sizeHint(const QStyleOptionViewItem &option)
{
    QSize size = option.fontMetrics.size(Qt::TextSingleLine, m_text);
    if (m_pixmap.isNull() || m_text.isEmpty())
        size.setWidth(22);
    else
        size.setWidth(size.width() + 2 * m_pixmap.width());
    size.setHeight(qMax(size.height(), 22));
    return size;
}

QStyle::State VListViewModelButton::buttonState() const
{
    QStyle::State state = QStyle::State_AutoRaise;
    if (m_enabled)
        state |= QStyle::State_Enabled;
    if (m_hovered)
        state |= QStyle::State_MouseOver | QStyle::State_Raised;
    else if (m_down)
        state |= QStyle::State_MouseOver | QStyle::State_Sunken;
    return state;
}

void VListViewModelButton::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QStyleOptionToolButton button;
    button.icon = QIcon(m_pixmap);
    button.iconSize = m_pixmap.size();
    button.text = m_text;
    button.font = m_font;
    button.rect = option.rect;
    button.features = QStyleOptionToolButton::None;
    button.arrowType = Qt::NoArrow;
    button.subControls = QStyle::SC_ToolButton;
    const bool both = !m_pixmap.isNull() && !m_text.isEmpty();
    if (both)
        button.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    else if (!m_pixmap.isNull())
        button.toolButtonStyle = Qt::ToolButtonIconOnly;
    else
        button.toolButtonStyle = Qt::ToolButtonTextOnly;
    button.state = buttonState();
    button.fontMetrics = QFontMetrics(m_font);
    button.direction = option.direction;
    painter->setPen(m_textColor);
    QApplication::style()->drawComplexControl(
        QStyle::CC_ToolButton, &button, painter, option.widget);
    if (both) {
        // The button draws its text itself beside the picture.
        QRect textRect = option.rect;
        textRect.setLeft(textRect.left() + m_pixmap.width() + 4);
        if (m_down)
            textRect.translate(1, 1);
        painter->setFont(m_font);
        painter->setPen(m_textColor);
        drawElidedText(painter, textRect, m_font, m_text, option.textElideMode, false);
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelCheckBox

VListViewModelCheckBox::VListViewModelCheckBox(VListViewModelControlItem *cell)
    : VListViewModelButton(cell)
{ }

VListViewModelCheckBox::~VListViewModelCheckBox() = default;

void VListViewModelCheckBox::mouseUp()
{
    if (m_down) {
        m_checked = !m_checked;
        Q_EMIT checked(m_controlItem, this);
        // A receiver of checked() may have released the box already.
        if (m_down)
            Q_EMIT clicked(m_controlItem, this);
    }
    m_down = false;
}

QSize VListViewModelCheckBox::sizeHint(const QStyleOptionViewItem &option)
{
    QSize size = option.fontMetrics.size(Qt::TextSingleLine, m_text);
    size.setHeight(qMax(size.height(), 22));
    return size;
}

void VListViewModelCheckBox::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QStyleOptionButton button;
    button.text = m_text;
    button.rect = option.rect;
    button.features = QStyleOptionButton::None;
    button.state = buttonState() | (m_checked ? QStyle::State_On : QStyle::State_Off);
    button.fontMetrics = QFontMetrics(m_font);
    button.direction = option.direction;
    painter->setPen(m_textColor);
    painter->setFont(m_font);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter, option.widget);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelLabel

VListViewModelLabel::VListViewModelLabel(VListViewModelControlItem *cell)
    : QObject(nullptr)
    , VListViewModelControl(cell)
    , m_font(VFont::font(VFont::Bodytext))
    , m_color(VFont::color(VFont::Bodytext))
    , m_hoverColor(VFont::color(VFont::Bodytext))
{ }

VListViewModelLabel::~VListViewModelLabel() = default;

void VListViewModelLabel::setText(const QString &text)
{
    m_text = text;
    ownerChangedWhileVisible();
}

void VListViewModelLabel::setFont(const QFont &font)
{
    m_font = font;
    ownerChangedWhileVisible();
}

void VListViewModelLabel::setColor(const QColor &color)
{
    m_color = color;
    ownerChangedWhileVisible();
}

bool VListViewModelLabel::canHover()
{
    return m_color != m_hoverColor;
}

void VListViewModelLabel::mouseEnter()
{
    m_hovered = m_enabled;
}

void VListViewModelLabel::mouseDown()
{
    m_hovered = false;
    m_down = m_enabled;
}

void VListViewModelLabel::mouseUp()
{
    if (m_down)
        Q_EMIT clicked(m_controlItem, this);
    m_down = false;
}

void VListViewModelLabel::mouseLeave()
{
    m_hovered = false;
    m_down = false;
}

QSize VListViewModelLabel::sizeHint(const QStyleOptionViewItem &)
{
    return QFontMetrics(m_font).size(Qt::TextSingleLine, m_text);
}

void VListViewModelLabel::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (m_text.isEmpty())
        return;
    painter->save();
    painter->setPen(m_hovered || m_down ? m_hoverColor : m_color);
    QFont font = m_font;
    font.setUnderline((m_hovered && canHover()) || m_down);
    painter->setFont(font);
    drawElidedText(painter, option.rect, font, m_text, option.textElideMode, true);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelProgressBar

VListViewModelProgressBar::VListViewModelProgressBar(VListViewModelControlItem *cell)
    : VListViewModelControl(cell)
{ }

VListViewModelProgressBar::~VListViewModelProgressBar() = default;

void VListViewModelProgressBar::setMaximum(int value)
{
    m_maximum = value;
    ownerChangedWhileVisible();
}

void VListViewModelProgressBar::setMinimum(int value)
{
    m_minimum = value;
    ownerChangedWhileVisible();
}

void VListViewModelProgressBar::setValue(int value)
{
    m_value = value;
    ownerChangedWhileVisible();
}

QSize VListViewModelProgressBar::sizeHint(const QStyleOptionViewItem &)
{
    return QSize(100, 4);
}

void VListViewModelProgressBar::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    const QRect &rect = option.rect;
    painter->fillRect(rect, QColor(243, 243, 243));
    const qint64 span = qint64(m_maximum) - m_minimum;
    if (m_value < m_minimum || m_value > m_maximum || span <= 0)
        return;
    const int right
        = rect.left() + int(double(qint64(m_value) - m_minimum) / double(span) * rect.width()) - 1;
    if (right < rect.left())
        return;
    QLinearGradient gradient(QPointF(rect.left(), 0), QPointF(right, 0));
    gradient.setColorAt(0, QColor(91, 165, 255));
    gradient.setColorAt(1, QColor(0, 115, 255));
    painter->fillRect(
        QRect(QPoint(rect.left(), rect.top()), QPoint(right, rect.bottom())), QBrush(gradient));
}

// The signals carry the cell: its type must be complete where the meta-object is made.
#include "moc_vlistviewmodelcontrols.cpp"
