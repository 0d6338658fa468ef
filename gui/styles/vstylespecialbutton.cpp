#include "vstylespecialbutton.h"

#include "vfont.h"
#include "vorlynutilities.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWidget>

namespace vorlyn {

QMap<int, VStyleSpecialButton *> VStyleSpecialButton::s_buttonStyles;

namespace {

QRect VStyleSpecialButton_adjusted(const QRect &rect, const int (&margins)[4])
{
    return rect.adjusted(margins[0], margins[1], margins[2], margins[3]);
}

void VStyleSpecialButton_setMargins(int (&margins)[4], int left, int top, int right, int bottom)
{
    margins[0] = left;
    margins[1] = top;
    margins[2] = right;
    margins[3] = bottom;
}

void VStyleSpecialButton_load(QVector<QPixmap *> &set, const QStringList &names)
{
    for (const QString &name : names)
        set.append(new QPixmap(name));
}

void VStyleSpecialButton_loadMirrored(
    QVector<QPixmap *> &set, const QString &side, const QString &middle)
{
    set.append(new QPixmap(side));
    set.append(new QPixmap(middle));
    set.append(new QPixmap(VStyle::mirrorPicture(*set.first(), Qt::Horizontal)));
}

QStringList VStyleSpecialButton_nineSet(const QString &prefix)
{
    QStringList names;
    for (const char *piece : { "topleft", "top", "topright", "left", "center", "right",
             "bottomleft", "bottom", "bottomright" })
        names.append(QStringLiteral(":/%1_%2.png").arg(prefix, QLatin1String(piece)));
    return names;
}

bool VStyleSpecialButton_isButtonKind(int kind)
{
    static const int kinds[] = { 1005, 1006, 1007, 1008, 1009, 1012, 1013, 1014, 1015, 1016, 1020,
        1021, 1023, 1026, 1027, 1029, 1030 };
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

} // namespace

VStyleSpecialButton::VStyleSpecialButton()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{ }

VStyleSpecialButton::~VStyleSpecialButton()
{
    qDeleteAll(m_normalPictures);
    qDeleteAll(m_hoverPictures);
    qDeleteAll(m_checkedPictures);
    qDeleteAll(m_checkedHoverPictures);
    delete m_labelPicture;
    delete m_labelHoverPicture;
}

VStyleSpecialButton *VStyleSpecialButton::forKind(int kind)
{
    if (!VStyleSpecialButton_isButtonKind(kind))
        return nullptr;
    if (VStyleSpecialButton *style = s_buttonStyles.value(kind))
        return style;
    auto *style = new VStyleSpecialButton;
    style->configure(kind);
    s_buttonStyles.insert(kind, style);
    return style;
}

void VStyleSpecialButton::configure(int kind)
{
    const QColor dark(38, 38, 38);
    switch (kind) {
    case 1005:
        VStyleSpecialButton_load(m_normalPictures,
            { QStringLiteral(":/ripple_schalter_left_normal-12x40.png"),
                QStringLiteral(":/ripple_schalter_middle_normal-12x40.png"),
                QStringLiteral(":/ripple_schalter_right_normal-12x40.png") });
        VStyleSpecialButton_load(m_hoverPictures,
            { QStringLiteral(":/ripple_schalter_left_hover-12x40.png"),
                QStringLiteral(":/ripple_schalter_middle_hover-12x40.png"),
                QStringLiteral(":/ripple_schalter_right_hover-12x40.png") });
        m_focusColor = dark;
        m_textLeftAligned = true;
        m_extraHeight = 2;
        m_fixedHeight = m_normalPictures.at(1)->height();
        VStyleSpecialButton_setMargins(m_focusMargins, 4, 2, -4, -6);
        VStyleSpecialButton_setMargins(m_labelMargins, 6, -3, -6, -3);
        break;
    case 1006:
        VStyleSpecialButton_load(
            m_hoverPictures, { QStringLiteral(":/ripple_button_hover-1x29.png") });
        VStyleSpecialButton_setMargins(m_panelMargins, 2, 0, -2, 0);
        m_focusColor = dark;
        m_textLeftAligned = true;
        m_fixedHeight = m_hoverPictures.first()->height();
        VStyleSpecialButton_setMargins(m_focusMargins, 2, 0, -2, 0);
        VStyleSpecialButton_setMargins(m_labelMargins, 6, 0, -6, 0);
        break;
    case 1007:
        VStyleSpecialButton_loadMirrored(m_normalPictures,
            QStringLiteral(":/contactlist_actions_button_side.png"),
            QStringLiteral(":/contactlist_actions_button_body.png"));
        m_dimWhenDisabled = true;
        m_focusColor = Qt::white;
        m_underlineOnHover = true;
        m_textColor = Qt::white;
        m_extraHeight = 1;
        m_minimumWidth = 79;
        m_fixedHeight = m_normalPictures.at(1)->height();
        break;
    case 1008:
    case 1009: {
        const bool left = kind == 1008;
        VStyleSpecialButton_load(m_normalPictures,
            { QStringLiteral(":/fs_button_dark_left.png"),
                QStringLiteral(":/fs_button_dark_middle.png"),
                QStringLiteral(":/fs_button_dark_right.png") });
        m_labelPicture = new QPixmap(
            left ? QStringLiteral(":/fs_arrow_left.png") : QStringLiteral(":/fs_arrow_right.png"));
        m_labelHoverPicture = new QPixmap(left ? QStringLiteral(":/fs_arrow_hover_left.png")
                                               : QStringLiteral(":/fs_arrow_hover_right.png"));
        m_focusColor = Qt::white;
        if (left)
            VStyleSpecialButton_setMargins(m_labelMargins, 0, 1, 0, 1);
        else
            VStyleSpecialButton_setMargins(m_labelMargins, 1, 1, 1, 1);
        m_extraWidth = 8;
        m_extraHeight = 1;
        m_fixedHeight = m_normalPictures.at(1)->height();
        m_fixedWidth = m_labelPicture->width();
        VStyleSpecialButton_setMargins(m_focusMargins, -1, -1, 1, 1);
        break;
    }
    case 1012:
        VStyleSpecialButton_load(m_normalPictures,
            { QStringLiteral(":/style_special_bluebutton_left.png"),
                QStringLiteral(":/style_special_bluebutton_middle.png"),
                QStringLiteral(":/style_special_bluebutton_right.png") });
        m_focusColor = Qt::white;
        m_textLeftAligned = true;
        m_extraHeight = 2;
        m_extraWidth = 18;
        m_fixedHeight = m_normalPictures.at(1)->height();
        VStyleSpecialButton_setMargins(m_focusMargins, 7, 0, -7, -4);
        VStyleSpecialButton_setMargins(m_labelMargins, 3, -3, -3, -3);
        break;
    case 1013:
        VStyleSpecialButton_loadMirrored(m_normalPictures,
            QStringLiteral(":/style_special_bluebuttonv2_left.png"),
            QStringLiteral(":/style_special_bluebuttonv2_middle.png"));
        m_autoHoverPictures = true;
        m_focusColor = Qt::white;
        m_richText = true;
        m_textLeftAligned = true;
        m_extraWidth = 18;
        m_fixedHeight = m_normalPictures.at(1)->height();
        VStyleSpecialButton_setMargins(m_focusMargins, 5, 6, -5, -6);
        VStyleSpecialButton_setMargins(m_labelMargins, 6, -1, -6, -1);
        break;
    case 1014:
        break;
    case 1015:
    case 1016:
        if (kind == 1015)
            VStyleSpecialButton_loadMirrored(m_normalPictures,
                QStringLiteral(":/style_special_silverbutton_left.png"),
                QStringLiteral(":/style_special_silverbutton_middle.png"));
        else
            VStyleSpecialButton_loadMirrored(m_normalPictures,
                QStringLiteral(":/style_special_silverbuttonv2_left.png"),
                QStringLiteral(":/style_special_silverbuttonv2_middle.png"));
        m_autoHoverPictures = true;
        m_focusColor = dark;
        m_extraWidth = 2;
        m_fixedHeight = m_normalPictures.at(1)->height();
        break;
    case 1020:
        VStyleSpecialButton_load(
            m_normalPictures, VStyleSpecialButton_nineSet(QStringLiteral("button_store_gray")));
        VStyleSpecialButton_load(
            m_checkedPictures, VStyleSpecialButton_nineSet(QStringLiteral("button_store_blue")));
        m_autoHoverPictures = true;
        m_focusColor = Qt::white;
        m_checkedTextColor = Qt::white;
        break;
    case 1021:
        VStyleSpecialButton_load(
            m_normalPictures, VStyleSpecialButton_nineSet(QStringLiteral("button_store_green")));
        m_autoHoverPictures = true;
        m_focusColor = Qt::white;
        m_textColor = Qt::white;
        break;
    case 1023:
        VStyleSpecialButton_load(m_normalPictures,
            VStyleSpecialButton_nineSet(QStringLiteral("infobutton_store_lightblue")));
        m_autoHoverPictures = true;
        m_richText = true;
        m_underlineOnHover = true;
        m_textColor = QColor(0, 102, 153);
        m_focusColor = m_textColor;
        break;
    case 1026:
        VStyleSpecialButton_load(m_normalPictures,
            VStyleSpecialButton_nineSet(QStringLiteral("pricebutton_store_gray")));
        m_autoHoverPictures = true;
        break;
    case 1027:
        VStyleSpecialButton_load(m_normalPictures,
            VStyleSpecialButton_nineSet(QStringLiteral("buybutton_store_orange")));
        m_autoHoverPictures = true;
        m_textColor = QColor(153, 0, 0);
        m_focusColor = m_textColor;
        break;
    case 1029: {
        QPixmap picture(QStringLiteral(":/pluginpanel_button_back.png"));
        VStyle::colorizeGrayscalePicture(
            picture, QColor(62, 128, 187), QPainter::CompositionMode_HardLight);
        VStyle::insertPictureIntoPicture(
            QPixmap(QStringLiteral(":/pluginpanel_button_reflex.png")), picture, QPoint(0, 0));
        const int w = picture.width();
        const int h = picture.height();
        const int rows[3][2] = { { 0, 2 }, { 2, h - 4 }, { h - 2, 2 } };
        const int columns[3][2] = { { 0, 4 }, { 2, w - 12 }, { w - 8, 8 } };
        for (const auto &row : rows) {
            for (const auto &column : columns)
                m_normalPictures.append(
                    new QPixmap(picture.copy(column[0], row[0], column[1], row[1])));
        }
        m_fixedHeight = h;
        VStyleSpecialButton_setMargins(m_labelMargins, 0, 0, 0, -1);
        m_textColor = Qt::white;
        m_focusColor = m_textColor;
        break;
    }
    case 1030:
        m_textColor = VFont::color(VFont::Link);
        m_underlineOnHover = true;
        m_hasCursor = true;
        m_cursorShape = Qt::PointingHandCursor;
        break;
    default:
        break;
    }
}

void VStyleSpecialButton::polish(QWidget *widget)
{
    if (widget) {
        if (!m_hoverPictures.isEmpty() || !m_checkedHoverPictures.isEmpty() || m_autoHoverPictures
            || m_underlineOnHover || (m_labelHoverPicture && !m_labelHoverPicture->isNull()))
            widget->setAttribute(Qt::WA_Hover);
        if (m_hasCursor)
            widget->setCursor(QCursor(Qt::CursorShape(m_cursorShape)));
    }
    QProxyStyle::polish(widget);
}

int VStyleSpecialButton::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    case PM_MenuButtonIndicator:
        return 16;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize VStyleSpecialButton::sizeFromContents(ContentsType type, const QStyleOption *option,
    const QSize &contentsSize, const QWidget *widget) const
{
    if (type != CT_PushButton)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);

    QSize size = contentsSize;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (m_richText && button && Qt::mightBeRichText(button->text)) {
        size -= button->fontMetrics.size(Qt::TextSingleLine, button->text);
        const QFont font = widget ? widget->font() : QApplication::font();
        size += VorlynUtilities::sizeOfHtmlText(
            button->text, font, Qt::AlignLeft | Qt::AlignTop, -1);
    }
    const QSize s = QProxyStyle::sizeFromContents(CT_PushButton, option, size, widget);

    int width = m_fixedWidth > 0 ? m_fixedWidth : s.width() + m_labelMargins[0] - m_labelMargins[2];
    width = qMax(width + m_extraWidth, m_minimumWidth);
    int height
        = m_fixedHeight > 0 ? m_fixedHeight : s.height() + m_labelMargins[1] - m_labelMargins[3];
    height = qMax(height + m_extraHeight, m_minimumHeight);
    return QSize(width, height);
}

QVector<QPixmap *> &VStyleSpecialButton::picturesForState(QStyle::State state) const
{
    const bool checked = (state & State_On) && !m_checkedPictures.isEmpty();
    QVector<QPixmap *> &shown = checked ? m_checkedPictures : m_normalPictures;
    if ((state & State_Enabled) && (state & State_MouseOver)) {
        QVector<QPixmap *> &hover = checked ? m_checkedHoverPictures : m_hoverPictures;
        if (hover.isEmpty() && m_autoHoverPictures && !shown.isEmpty()) {
            for (const QPixmap *picture : std::as_const(shown)) {
                auto *copy = new QPixmap(*picture);
                copy->detach();
                VStyle::blendColorInPixmap(*copy, Qt::white, 0.3);
                hover.append(copy);
            }
        }
        if (!hover.isEmpty())
            return hover;
    }
    return shown;
}

void VStyleSpecialButton::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameDefaultButton:
        return;
    case PE_PanelButtonCommand:
        drawPanel(option, painter, widget);
        return;
    case PE_FrameFocusRect:
        drawFocusRect(option, painter, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void VStyleSpecialButton::drawPanel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const QVector<QPixmap *> &set = picturesForState(option->state);
    if (set.isEmpty())
        return;
    const bool dim = !(option->state & State_Enabled) && m_dimWhenDisabled;
    if (dim) {
        painter->save();
        painter->setOpacity(0.45);
    }
    const QRect rect = VStyleSpecialButton_adjusted(option->rect, m_panelMargins);
    switch (set.size()) {
    case 1:
        painter->drawPixmap(rect, *set.at(0));
        break;
    case 3:
        VStyle::drawFragmentedArea3H(*painter, rect, *set.at(0), *set.at(1), *set.at(2));
        break;
    case 9:
        VStyle::drawFragmentedArea9(*painter, rect, *set.at(0), *set.at(1), *set.at(2), *set.at(3),
            *set.at(4), *set.at(5), *set.at(6), *set.at(7), *set.at(8));
        break;
    default:
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
        break;
    }
    if (dim)
        painter->restore();
}

void VStyleSpecialButton::drawFocusRect(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    if (!focus) {
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, option, painter, widget);
        return;
    }
    if (!(option->state & State_KeyboardFocusChange))
        return;
    const QRect rect = VStyleSpecialButton_adjusted(option->rect, m_focusMargins);
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    QColor color = m_focusColor;
    if (!color.isValid()) {
        QColor background = focus->backgroundColor;
        if (!background.isValid())
            background = painter->background().color();
        color = QColor(255 - background.red(), 255 - background.green(), 255 - background.blue());
    }
    painter->setBrush(QBrush(color, Qt::Dense4Pattern));
    painter->setBrushOrigin(rect.topLeft());
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width(), 1));
    painter->drawRect(QRect(rect.left(), rect.bottom(), rect.width(), 1));
    painter->drawRect(QRect(rect.left(), rect.top(), 1, rect.height()));
    painter->drawRect(QRect(rect.right(), rect.top(), 1, rect.height()));
    painter->restore();
}

void VStyleSpecialButton::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element == CE_PushButton) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button && (option->state & State_Sunken) && (option->state & State_Enabled)) {
            QStyleOptionButton copy(*button);
            copy.rect.translate(0, 1);
            QProxyStyle::drawControl(CE_PushButton, &copy, painter, widget);
            return;
        }
        QProxyStyle::drawControl(CE_PushButton, option, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel) {
        drawLabel(option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void VStyleSpecialButton::drawLabel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const QStyle::State state = option->state;
    const QPixmap *labelPicture = ((state & State_Enabled) && (state & State_MouseOver))
        ? m_labelHoverPicture
        : m_labelPicture;
    if (labelPicture && !labelPicture->isNull()) {
        const QRect rect = VStyleSpecialButton_adjusted(option->rect, m_labelMargins);
        const int x = (rect.left() + rect.right()) / 2 - labelPicture->width() / 2;
        const int y = (rect.top() + rect.bottom()) / 2 - labelPicture->height() / 2;
        painter->drawPixmap(x, y, *labelPicture);
        return;
    }
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button) {
        QProxyStyle::drawControl(CE_PushButtonLabel, option, painter, widget);
        return;
    }
    QStyleOptionButton copy(*button);
    const bool hovered = (state & State_MouseOver) && (state & State_Enabled);
    const bool checked = state & State_On;
    if (copy.features & QStyleOptionButton::HasMenu)
        copy.rect.setLeft(
            copy.rect.left() - proxy()->pixelMetric(PM_MenuButtonIndicator, option, widget));
    copy.rect = VStyleSpecialButton_adjusted(copy.rect, m_labelMargins);

    const bool underline = m_underlineOnHover && hovered;
    if (underline) {
        painter->save();
        QFont font = painter->font();
        font.setUnderline(true);
        painter->setFont(font);
    }
    if (checked && m_checkedTextColor.isValid())
        copy.palette.setBrush(QPalette::ButtonText, m_checkedTextColor);
    else if (m_textColor.isValid())
        copy.palette.setBrush(QPalette::ButtonText, m_textColor);

    if (!m_textLeftAligned && !m_richText) {
        QProxyStyle::drawControl(CE_PushButtonLabel, &copy, painter, widget);
    } else {
        int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, &copy, widget))
            flags |= Qt::TextHideMnemonic;
        QRect textRect = copy.rect;
        if (!copy.icon.isNull()) {
            const QIcon::Mode mode = !(state & State_Enabled) ? QIcon::Disabled
                : (state & State_HasFocus)                    ? QIcon::Active
                                                              : QIcon::Normal;
            const QIcon::State iconState = (state & State_On) ? QIcon::On : QIcon::Off;
            const QPixmap pixmap = copy.icon.pixmap(
                copy.iconSize, painter->device()->devicePixelRatioF(), mode, iconState);
            const QSize pixmapSize = pixmap.deviceIndependentSize().toSize();
            QRect iconRect(textRect.left() + 4,
                textRect.top() + (textRect.height() - pixmapSize.height()) / 2, pixmapSize.width(),
                pixmapSize.height());
            iconRect = visualRect(copy.direction, copy.rect, iconRect);
            if (copy.direction == Qt::RightToLeft)
                textRect.setRight(iconRect.left() - 4);
            else
                textRect.setLeft(iconRect.right() + 5);
            if (state & (State_On | State_Sunken))
                iconRect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                    proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
            painter->drawPixmap(iconRect, pixmap);
        }
        const Qt::Alignment horizontal = m_textLeftAligned ? Qt::AlignLeft : Qt::AlignHCenter;
        if (m_richText && Qt::mightBeRichText(copy.text)) {
            QPalette palette = copy.palette;
            palette.setBrush(QPalette::Text, palette.brush(QPalette::ButtonText).color());
            if (!m_textLeftAligned) {
                textRect.setTop(textRect.top() + 5);
                textRect.setBottom(textRect.bottom() - 21);
            }
            VorlynUtilities::drawHtmlText(
                painter, copy.text, textRect, horizontal | Qt::AlignVCenter, palette);
        } else {
            proxy()->drawItemText(painter, textRect, flags | horizontal, copy.palette, true,
                copy.text, QPalette::ButtonText);
        }
    }
    if (underline)
        painter->restore();
}

} // namespace vorlyn
