#include "vlistviewmodelitems.h"

#include "vfont.h"
#include "vlistviewmodelcontrols.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

using vorlyn::VFont;

namespace {

QFont vlistViewModelItemsBodyFont()
{
    return VFont::font(VFont::Bodytext);
}

QColor vlistViewModelItemsBodyColor()
{
    return VFont::color(VFont::Bodytext);
}

// The single-line size of a text, widened by extra and at least 28 high.
QSize vlistViewModelItemsTextSize(const QFont &font, const QString &text, int extra)
{
    QSize size = QFontMetrics(font).size(Qt::TextSingleLine, text);
    size.rwidth() += extra;
    size.setHeight(qMax(size.height(), 28));
    return size;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// VListViewModelAbstractTextItem

VListViewModelAbstractTextItem::VListViewModelAbstractTextItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelItem(model, parent)
{ }

VListViewModelAbstractTextItem::~VListViewModelAbstractTextItem() = default;

QVariant VListViewModelAbstractTextItem::data(int role)
{
    return role == Qt::DisplayRole ? QVariant(text()) : QVariant();
}

QString VListViewModelAbstractTextItem::text() const
{
    return QString();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelTextItem

VListViewModelTextItem::VListViewModelTextItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelTextItem(QString(), model, parent)
{ }

VListViewModelTextItem::VListViewModelTextItem(
    const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelTextItem(text, vlistViewModelItemsBodyFont(), model, parent)
{ }

VListViewModelTextItem::VListViewModelTextItem(const QString &text, const QFont &font,
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelTextItem(text, font, vlistViewModelItemsBodyColor(), model, parent)
{ }

VListViewModelTextItem::VListViewModelTextItem(const QString &text, const QFont &font,
    const QColor &color, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelTextItem(text, font, color, Qt::AlignLeft | Qt::AlignVCenter, model, parent)
{ }

VListViewModelTextItem::VListViewModelTextItem(const QString &text, const QFont &font,
    const QColor &color, int textFlags, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelAbstractTextItem(model, parent)
    , m_text(text)
    , m_font(font)
    , m_color(color)
    , m_textFlags(textFlags)
{ }

VListViewModelTextItem::~VListViewModelTextItem() = default;

void VListViewModelTextItem::setText(const QString &text)
{
    m_text = text;
    changed();
}

void VListViewModelTextItem::setFont(const QFont &font)
{
    m_font = font;
    changed();
}

void VListViewModelTextItem::setColor(const QColor &color)
{
    m_color = color;
    changed();
}

void VListViewModelTextItem::setTextFlags(int flags)
{
    m_textFlags = flags;
    changed();
}

void VListViewModelTextItem::setBold(bool on)
{
    m_font.setWeight(on ? QFont::Bold : QFont::Normal);
    changed();
}

void VListViewModelTextItem::setItalic(bool on)
{
    m_font.setItalic(on);
    changed();
}

void VListViewModelTextItem::setUnderline(bool on)
{
    m_font.setUnderline(on);
    changed();
}

void VListViewModelTextItem::setStrikeOut(bool on)
{
    m_font.setStrikeOut(on);
    changed();
}

QRect VListViewModelTextItem::contentRect(const QStyleOptionViewItem &option) const
{
    QRect rect = option.rect;
    if (column() == 0)
        rect.setLeft(rect.left() + 4);
    return rect;
}

QRect VListViewModelTextItem::drawElidedText(QPainter *painter, const QStyleOptionViewItem &option,
    QRect rect, int flags, const QString &text)
{
    const QString elided
        = QFontMetrics(painter->font()).elidedText(text, option.textElideMode, rect.width());
    QRect bounding;
    painter->drawText(rect, flags, elided, &bounding);
    // A tooltip once taken this way stays when the rectangle grows again.
    if (m_toolTip.isEmpty() && elided != text)
        m_toolTip = text;
    return bounding;
}

void VListViewModelTextItem::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    if (!m_text.isEmpty()) {
        painter->setPen(m_color);
        painter->setFont(m_font);
        drawElidedText(painter, option, contentRect(option), m_textFlags, m_text);
    }
    painter->restore();
}

QSize VListViewModelTextItem::sizeHint(const QStyleOptionViewItem &)
{
    if (m_text.isEmpty())
        return QSize(24, 24);
    return vlistViewModelItemsTextSize(m_font, m_text, 8);
}

bool VListViewModelTextItem::doEvent(QEvent *, const QStyleOptionViewItem &)
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// VListViewModelLabelItem

VListViewModelLabelItem::VListViewModelLabelItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLabelItem(QString(), model, parent)
{ }

VListViewModelLabelItem::VListViewModelLabelItem(
    const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLabelItem(text, vlistViewModelItemsBodyFont(), model, parent)
{ }

VListViewModelLabelItem::VListViewModelLabelItem(const QString &text, const QFont &font,
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLabelItem(text, font, vlistViewModelItemsBodyColor(), model, parent)
{ }

VListViewModelLabelItem::VListViewModelLabelItem(const QString &text, const QFont &font,
    const QColor &color, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLabelItem(text, font, color, color, model, parent)
{ }

VListViewModelLabelItem::VListViewModelLabelItem(const QString &text, const QFont &font,
    const QColor &color, const QColor &hoverColor, VAbstractListViewModel *model,
    VListViewModelItem *parent)
    : VListViewModelLabelItem(
        text, font, color, hoverColor, Qt::AlignLeft | Qt::AlignVCenter, model, parent)
{ }

VListViewModelLabelItem::VListViewModelLabelItem(const QString &text, const QFont &font,
    const QColor &color, const QColor &hoverColor, int textFlags, VAbstractListViewModel *model,
    VListViewModelItem *parent)
    : QObject(nullptr)
    , VListViewModelTextItem(text, font, color, textFlags, model, parent)
    , m_hoverColor(hoverColor)
{ }

VListViewModelLabelItem::~VListViewModelLabelItem() = default;

bool VListViewModelLabelItem::canHover()
{
    return m_hoverColor != m_color || m_isLink;
}

bool VListViewModelLabelItem::inside(int x, int y) const
{
    return m_textRect.isValid() && m_textRect.contains(QPoint(x, y), true);
}

void VListViewModelLabelItem::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    QRect rect = contentRect(option);
    if (!m_pixmap.isNull()) {
        painter->drawPixmap(
            rect.left(), rect.top() + (rect.height() - m_pixmap.height()) / 2, m_pixmap);
        rect.setLeft(rect.left() + m_pixmap.width() + 4);
    }
    painter->setRenderHint(QPainter::Antialiasing, !m_isLink);
    painter->setBrush(Qt::NoBrush);
    if (!m_text.isEmpty()) {
        painter->setPen(m_hovered || m_down ? m_hoverColor : m_color);
        m_font.setUnderline(m_isLink && m_hovered);
        painter->setFont(m_font);
        if (option.widget) {
            auto *widget = const_cast<QWidget *>(option.widget);
            widget->setCursor(m_isLink && m_hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        m_textRect = drawElidedText(painter, option, rect, m_textFlags, m_text);
    }
    painter->restore();
}

void VListViewModelLabelItem::mouseEnter(int x, int y)
{
    if (canHover() && inside(x, y)) {
        m_hovered = true;
        changed();
    }
}

void VListViewModelLabelItem::mouseMove(int x, int y)
{
    if (inside(x, y)) {
        if (!m_hovered && !m_down) {
            m_hovered = true;
            changed();
        }
    } else if (m_textRect.isValid() && m_hovered && !m_down) {
        m_hovered = false;
        changed();
    }
}

void VListViewModelLabelItem::mouseDown(int x, int y)
{
    if (!inside(x, y) || m_down)
        return;
    m_hovered = false;
    m_down = true;
    if (canHover())
        changed();
}

void VListViewModelLabelItem::mouseUp(int x, int y)
{
    if (!m_down)
        return;
    m_hovered = inside(x, y);
    m_down = false;
    if (canHover())
        changed();
    Q_EMIT clicked();
}

void VListViewModelLabelItem::mouseLeave()
{
    if (!m_hovered && !m_down)
        return;
    m_hovered = false;
    m_down = false;
    if (canHover())
        changed();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelLCheckBoxItem

VListViewModelLCheckBoxItem::VListViewModelLCheckBoxItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLCheckBoxItem(QString(), model, parent)
{ }

VListViewModelLCheckBoxItem::VListViewModelLCheckBoxItem(
    const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLCheckBoxItem(text, vlistViewModelItemsBodyFont(), model, parent)
{ }

VListViewModelLCheckBoxItem::VListViewModelLCheckBoxItem(const QString &text, const QFont &font,
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLCheckBoxItem(text, font, vlistViewModelItemsBodyColor(), model, parent)
{ }

VListViewModelLCheckBoxItem::VListViewModelLCheckBoxItem(const QString &text, const QFont &font,
    const QColor &color, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelLCheckBoxItem(text, font, color, color, model, parent)
{ }

VListViewModelLCheckBoxItem::VListViewModelLCheckBoxItem(const QString &text, const QFont &font,
    const QColor &color, const QColor &hoverColor, VAbstractListViewModel *model,
    VListViewModelItem *parent)
    : QObject(nullptr)
    , VListViewModelItem(model, parent)
    , m_text(text)
    , m_font(font)
    , m_color(color)
    , m_hoverColor(hoverColor)
{ }

VListViewModelLCheckBoxItem::~VListViewModelLCheckBoxItem() = default;

void VListViewModelLCheckBoxItem::setText(const QString &text)
{
    m_text = text;
    changed();
}

void VListViewModelLCheckBoxItem::setFont(const QFont &font)
{
    m_font = font;
    changed();
}

void VListViewModelLCheckBoxItem::setColor(const QColor &color)
{
    m_color = color;
    changed();
}

void VListViewModelLCheckBoxItem::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
    changed();
}

void VListViewModelLCheckBoxItem::setChecked(bool on)
{
    m_checked = on;
    changed();
}

void VListViewModelLCheckBoxItem::setBold(bool on)
{
    m_font.setWeight(on ? QFont::Bold : QFont::Normal);
    changed();
}

void VListViewModelLCheckBoxItem::setItalic(bool on)
{
    m_font.setItalic(on);
    changed();
}

void VListViewModelLCheckBoxItem::setUnderline(bool on)
{
    m_font.setUnderline(on);
    changed();
}

void VListViewModelLCheckBoxItem::setStrikeOut(bool on)
{
    m_font.setStrikeOut(on);
    changed();
}

QVariant VListViewModelLCheckBoxItem::data(int role)
{
    return role == Qt::DisplayRole ? QVariant(m_checked) : QVariant();
}

void VListViewModelLCheckBoxItem::initStyleOption(
    const QStyleOptionViewItem &option, QStyleOptionButton *button) const
{
    if (!button)
        return;
    button->state = QStyle::State_AutoRaise | QStyle::State_Enabled;
    if (m_down)
        button->state |= QStyle::State_Sunken;
    else
        button->state |= m_checked ? QStyle::State_On : QStyle::State_Off;
    if (m_hovered)
        button->state |= QStyle::State_MouseOver;
    button->text = m_text;
    button->rect = option.rect;
    button->fontMetrics = QFontMetrics(m_font);
    button->direction = option.direction;
}

void VListViewModelLCheckBoxItem::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QStyleOptionButton button;
    initStyleOption(option, &button);
    painter->setPen(m_hovered ? m_hoverColor : m_color);
    painter->setFont(m_font);
    const QWidget *widget = dynamic_cast<QWidget *>(painter->device());
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &button, painter, widget);

    // The hit rectangles, sized as a check box sizes itself.
    const QSize textSize
        = style->itemTextRect(painter->fontMetrics(), QRect(), Qt::TextShowMnemonic, false, m_text)
              .size();
    const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &button, textSize, widget);
    int left = option.rect.left();
    if (column() == 0)
        left += 4;
    const int top = option.rect.top() + (option.rect.height() - size.height()) / 2;
    m_area = QRect(left, top, size.width(), size.height());
    m_boxRect = QRect(QPoint(left, top),
        QPoint(left + style->pixelMetric(QStyle::PM_IndicatorWidth, &button, widget),
            m_area.bottom()));
    painter->restore();
}

QSize VListViewModelLCheckBoxItem::sizeHint(const QStyleOptionViewItem &)
{
    if (m_text.isEmpty())
        return QSize(28, 28);
    return vlistViewModelItemsTextSize(m_font, m_text, 22);
}

bool VListViewModelLCheckBoxItem::doEvent(QEvent *, const QStyleOptionViewItem &)
{
    return false;
}

bool VListViewModelLCheckBoxItem::inside(int x, int y) const
{
    return m_area.isValid() && m_area.contains(QPoint(x, y), true);
}

void VListViewModelLCheckBoxItem::mouseEnter(int x, int y)
{
    if (inside(x, y) && !m_hovered) {
        m_hovered = true;
        changed();
    }
}

void VListViewModelLCheckBoxItem::mouseMove(int x, int y)
{
    if (inside(x, y)) {
        if (!m_hovered) {
            m_hovered = true;
            changed();
        }
    } else if (m_hovered) {
        m_hovered = false;
        changed();
    }
}

void VListViewModelLCheckBoxItem::mouseDown(int x, int y)
{
    if (!inside(x, y) || m_down)
        return;
    if (m_checkInBoxOnly && !m_boxRect.contains(QPoint(x, y), true))
        return;
    m_hovered = false;
    m_down = true;
    changed();
}

void VListViewModelLCheckBoxItem::mouseUp(int, int)
{
    if (!m_down)
        return;
    m_checked = !m_checked;
    m_down = false;
    changed();
    Q_EMIT clicked();
}

void VListViewModelLCheckBoxItem::mouseLeave()
{
    if (!m_hovered && !m_down)
        return;
    m_hovered = false;
    m_down = false;
    changed();
}

// ---------------------------------------------------------------------------------------------
// VListViewModelPixmapItem

VListViewModelPixmapItem::VListViewModelPixmapItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelItem(model, parent)
{ }

VListViewModelPixmapItem::VListViewModelPixmapItem(
    const QPixmap &pixmap, VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelItem(model, parent)
    , m_pixmap(pixmap)
{ }

VListViewModelPixmapItem::~VListViewModelPixmapItem() = default;

void VListViewModelPixmapItem::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    changed();
}

QVariant VListViewModelPixmapItem::data(int role)
{
    // Item views expect text under the display role: the picture is the decoration.
    return role == Qt::DecorationRole ? QVariant(m_pixmap) : QVariant();
}

void VListViewModelPixmapItem::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (m_pixmap.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect &r = option.rect;
    int x = r.left() + (r.width() - m_pixmap.width()) / 2;
    int y = r.top() + (r.height() - m_pixmap.height()) / 2;
    if (x < 0)
        x = 2;
    if (y < 0)
        y = 2;
    painter->drawPixmap(x, y, m_pixmap);
    painter->restore();
}

QSize VListViewModelPixmapItem::sizeHint(const QStyleOptionViewItem &)
{
    if (m_pixmap.isNull())
        return QSize(24, 24);
    return QSize(m_pixmap.width() + 2, qMax(m_pixmap.height() + 2, 28));
}

bool VListViewModelPixmapItem::doEvent(QEvent *, const QStyleOptionViewItem &)
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// VListViewModelControlItem

VListViewModelControlItem::VListViewModelControlItem(
    VAbstractListViewModel *model, VListViewModelItem *parent)
    : VListViewModelTextItem(model, parent)
{ }

VListViewModelControlItem::~VListViewModelControlItem() = default;

QString VListViewModelControlItem::statusTip() const
{
    if (m_activeControl && !m_activeControl->statusTip().isEmpty())
        return m_activeControl->statusTip();
    return VListViewModelTextItem::statusTip();
}

QString VListViewModelControlItem::toolTip() const
{
    if (m_activeControl && !m_activeControl->toolTip().isEmpty())
        return m_activeControl->toolTip();
    return VListViewModelTextItem::toolTip();
}

Qt::ItemFlags VListViewModelControlItem::itemFlags()
{
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QVariant VListViewModelControlItem::data(int)
{
    return QVariant();
}

void VListViewModelControlItem::appendControl(VListViewModelControl *control)
{
    m_controls.append(control);
    changed();
}

void VListViewModelControlItem::insertControl(int position, VListViewModelControl *control)
{
    m_controls.insert(qBound(0, position, int(m_controls.size())), control);
    changed();
}

void VListViewModelControlItem::removeControl(VListViewModelControl *control)
{
    if (m_activeControl == control)
        m_activeControl = nullptr;
    m_controls.removeOne(control);
    changed();
}

void VListViewModelControlItem::clearControls()
{
    m_activeControl = nullptr;
    m_controls.clear();
    changed();
}

void VListViewModelControlItem::showControls(const QList<VListViewModelControl *> &controls)
{
    for (VListViewModelControl *control : controls) {
        if (control)
            control->setIsVisible(true);
    }
    changed();
}

void VListViewModelControlItem::hideControls(const QList<VListViewModelControl *> &controls)
{
    for (VListViewModelControl *control : controls) {
        if (control)
            control->setIsVisible(false);
    }
    changed();
}

void VListViewModelControlItem::enableControls(const QList<VListViewModelControl *> &controls)
{
    for (VListViewModelControl *control : controls) {
        if (control)
            control->setIsEnable(true);
    }
    changed();
}

void VListViewModelControlItem::disableControls(const QList<VListViewModelControl *> &controls)
{
    for (VListViewModelControl *control : controls) {
        if (control)
            control->setIsEnable(false);
    }
    changed();
}

VListViewModelControl *VListViewModelControlItem::findControl(QPoint point) const
{
    // The rectangles of the last paint, whatever the control's visibility since.
    for (VListViewModelControl *control : m_controls) {
        if (control && control->m_rect.isValid() && control->m_rect.contains(point, true))
            return control;
    }
    return nullptr;
}

VListViewModelControl *VListViewModelControlItem::findControl(int x, int y) const
{
    return findControl(QPoint(x, y));
}

QSize VListViewModelControlItem::sizeHint(const QStyleOptionViewItem &option)
{
    if (m_controls.isEmpty())
        return VListViewModelTextItem::sizeHint(option);
    int width = 2;
    int height = 28;
    for (VListViewModelControl *control : std::as_const(m_controls)) {
        if (!control || !control->m_visible)
            continue;
        const QSize size = control->sizeHint(option);
        width += size.width() + 4;
        height = qMax(height, size.height() + 2);
    }
    return QSize(width, height);
}

void VListViewModelControlItem::paint(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (m_controls.isEmpty()) {
        VListViewModelTextItem::paint(painter, option);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    const QRect &cell = option.rect;
    const int available = cell.width();
    const QSize total = sizeHint(option);
    const bool fits = total.width() < available;
    int x = cell.left() + 2;
    if (fits && (m_textFlags & Qt::AlignHCenter))
        x = cell.left() + (available - total.width()) / 2;
    for (VListViewModelControl *control : std::as_const(m_controls)) {
        if (!control || !control->m_visible)
            continue;
        const QSize size = control->sizeHint(option);
        if (!fits && (x - cell.left()) + size.width() + 6 > available)
            break;
        control->m_rect = QRect(QPoint(x, cell.top() + (cell.height() - size.height()) / 2), size);
        QStyleOptionViewItem controlOption(option);
        controlOption.rect = control->m_rect;
        control->paint(painter, controlOption);
        x = control->m_rect.right() + 1 + 4;
    }
    painter->restore();
}

void VListViewModelControlItem::activate(VListViewModelControl *control)
{
    m_activeControl = control;
}

void VListViewModelControlItem::deactivate()
{
    if (!m_activeControl)
        return;
    m_activeControl->mouseLeave();
    m_activeControl = nullptr;
    changed();
}

void VListViewModelControlItem::mouseMove(int x, int y)
{
    VListViewModelControl *control = findControl(x, y);
    if (!control) {
        deactivate();
        return;
    }
    // Every move over a control counts, so that moving between press and release cancels.
    if (m_activeControl)
        m_activeControl->mouseLeave();
    control->mouseEnter();
    activate(control);
    changed();
}

void VListViewModelControlItem::mouseDown(int x, int y)
{
    VListViewModelControl *control = findControl(x, y);
    if (!control) {
        deactivate();
        return;
    }
    if (m_activeControl)
        m_activeControl->mouseLeave();
    control->mouseDown();
    activate(control);
    changed();
}

void VListViewModelControlItem::mouseUp(int x, int y)
{
    VListViewModelControl *control = findControl(x, y);
    if (control && control == m_activeControl) {
        control->mouseUp();
        changed();
        return;
    }
    deactivate();
}

void VListViewModelControlItem::mouseLeave()
{
    if (m_activeControl)
        m_activeControl->mouseLeave();
    m_activeControl = nullptr;
    changed();
}
