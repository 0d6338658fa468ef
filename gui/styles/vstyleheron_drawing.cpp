// Drawing of the application style: primitives, complex controls and control elements.
#include "vstyleheron.h"

#include "vfont.h"
#include "vpalette.h"
#include "vskin.h"
#include "vstatusbar.h"
#include "vstyle.h"
#include "vstyleframe.h"
#include "vtoolbar.h"
#include "vtreeview.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QTextOption>
#include <QToolButton>
#include <qdrawutil.h>

namespace vorlyn {

namespace {

const QPixmap &VStyleHeronDrawing_picture(const char *name)
{
    static QHash<QString, QPixmap> pictures;
    const QString key = QString::fromLatin1(name);
    auto it = pictures.find(key);
    if (it == pictures.end())
        it = pictures.insert(key, QPixmap(key));
    return it.value();
}

const VToolBar *VStyleHeronDrawing_toolBarOfButton(const QWidget *widget)
{
    if (!widget || !widget->parentWidget())
        return nullptr;
    return qobject_cast<const VToolBar *>(widget->parentWidget()->parentWidget());
}

bool VStyleHeronDrawing_inEntrails(const QWidget *widget)
{
    return widget && widget->parentWidget()
        && widget->parentWidget()->inherits("vorlyn::VToolBarEntrails");
}

void VStyleHeronDrawing_makeNine(QPixmap *pieces, const QPixmap &border, const QPixmap &corner)
{
    // top, left, bottom, right, top-left, top-right, bottom-left, bottom-right
    pieces[0] = border;
    pieces[1] = VStyle::rotatePicture(border, 90.0);
    pieces[2] = VStyle::mirrorPicture(border, Qt::Vertical);
    pieces[3] = VStyle::mirrorPicture(pieces[1], Qt::Horizontal);
    pieces[4] = corner;
    pieces[5] = VStyle::mirrorPicture(corner, Qt::Horizontal);
    pieces[6] = VStyle::mirrorPicture(corner, Qt::Vertical);
    pieces[7] = VStyle::mirrorPicture(pieces[5], Qt::Vertical);
}

bool VStyleHeronDrawing_isSouth(const QStyleOption *option)
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    return tab && (tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth);
}

bool VStyleHeronDrawing_isProgramTab(const QStyleOption *option)
{
    return option && option->type == QStyleOption::SO_Tab && option->version >= 100;
}

} // namespace

void VStyleHeron::drawItemPixmap(
    QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const
{
    if (m_currentToolButton) {
        if (const VToolBar *toolBar = VStyleHeronDrawing_toolBarOfButton(m_currentToolButton)) {
            const QRect aligned = QStyle::alignedRect(QApplication::layoutDirection(),
                Qt::AlignCenter, pixmap.size() / pixmap.devicePixelRatio(), rect);
            const QRect t = aligned.intersected(rect);
            const QPoint s(t.left() - aligned.left(), t.top() - aligned.top());
            const bool hovered = m_currentToolButtonOption
                && (m_currentToolButtonOption->state & State_MouseOver)
                && (m_currentToolButtonOption->state & State_Enabled);
            if (hovered && toolBar->hoverLook() == VToolBar::GlowHoverLook)
                VStyle::drawPictureGloriole(*painter,
                    QRectF(t.left() - 2, t.top() - 2, t.width() + 4, t.height() + 4), pixmap,
                    QRectF(s.x(), s.y(), t.width(), t.height()),
                    VPalette::lighter(VPalette::color(VPalette::UsersChoice), 150));
            if (hovered && toolBar->hoverLook() == VToolBar::ShadowHoverLook)
                VStyle::drawPictureShadow(*painter, QRectF(t.left() + 2, t.top() + 2, -1, -1),
                    pixmap, QRectF(s.x(), s.y(), t.width(), t.height()));
            if (toolBar->shadowLook() == VToolBar::IconShadowLook)
                VStyle::drawPictureShadow(*painter, QRectF(t.left() + 2, t.top() + 2, -1, -1),
                    pixmap, QRectF(s.x(), s.y(), t.width(), t.height()));
        }
    }
    m_baseStyle->drawItemPixmap(painter, rect, alignment, pixmap);
}

void VStyleHeron::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element >= PrimitiveElement(VStyle::VPE_TreeViewBack)
        && element <= PrimitiveElement(VStyle::VPE_HdVideoPromotionPanelBack)) {
        const QRect clipRect = option ? option->rect : QRect();
        const QRect rect
            = (widget && option && (option->state & State_Mini)) ? widget->rect() : clipRect;
        if (VSkin::draw(VStyle::VStylePrimitiveElement(element), painter, rect, clipRect, widget))
            return;
        m_baseStyle->drawPrimitive(element, option, painter, widget);
        return;
    }

    const int kind = VStyle::specialStyling(widget);
    switch (element) {
    case PE_Frame:
    case PE_PanelLineEdit: {
        if (kind >= 1001 && kind <= 1004)
            drawFieldLook(option, painter, widget, kind);
        else
            m_baseStyle->drawPrimitive(element, option, painter, widget);
        if (VStyle::isAttentionOnWidget(widget)) {
            const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            qDrawPlainRect(painter, option->rect, VPalette::color(VPalette::Warning),
                frame ? frame->lineWidth : 2, nullptr);
        }
        return;
    }
    case PE_FrameGroupBox: {
        QPixmap *set = const_cast<QPixmap *>(m_groupBox);
        if (kind == 1017) {
            if (m_groupBoxOrange[0].isNull()) {
                VStyleHeronDrawing_makeNine(m_groupBoxOrange,
                    QPixmap(QStringLiteral(":/groupbox_border_orange.png")),
                    QPixmap(QStringLiteral(":/groupbox_corner_orange.png")));
                m_groupBoxOrange[8] = QPixmap(QStringLiteral(":/groupbox_body_orange.png"));
            }
            set = m_groupBoxOrange;
        }
        VStyle::drawFragmentedArea9(*painter, option->rect, set[4], set[0], set[5], set[1], set[8],
            set[3], set[6], set[2], set[7]);
        if (auto *box = qobject_cast<const QGroupBox *>(widget)) {
            if (box->title().startsWith(QLatin1Char(':'))) {
                const QPixmap title(box->title());
                if (!title.isNull() && box->height() < title.height())
                    const_cast<QGroupBox *>(box)->setMinimumHeight(title.height());
            }
        }
        return;
    }
    case PE_FrameMenu:
        painter->save();
        painter->setPen(VPalette::darker(VPalette::color(VPalette::UsersChoice), 150));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_FrameStatusBarItem:
        return;
    case PE_FrameTabWidget:
        drawTabPaneFrame(option, painter);
        return;
    case PE_FrameTabBarBase: {
        const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
        if (!base) {
            QCommonStyle::drawPrimitive(PE_IndicatorTabTear, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        painter->save();
        painter->setClipRegion(QRegion(r).subtracted(QRegion(base->selectedTabRect)));
        painter->setPen(VPalette::color(VPalette::TabBarBase));
        switch (base->shape) {
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularSouth:
            painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            break;
        case QTabBar::RoundedWest:
        case QTabBar::TriangularWest:
            painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
            break;
        case QTabBar::RoundedEast:
        case QTabBar::TriangularEast:
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
            break;
        case QTabBar::RoundedNorth:
        case QTabBar::TriangularNorth:
            painter->drawLine(r.left(), r.top(), r.right(), r.top());
            break;
        default:
            break;
        }
        painter->restore();
        return;
    }
    case PE_IndicatorTabTear:
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_PanelButtonTool:
        drawToolBarButtonPanel(option, painter, widget);
        return;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp:
    case PE_IndicatorHeaderArrow:
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_IndicatorBranch:
        if (option->state & State_Children)
            drawItemPixmap(painter, option->rect, Qt::AlignCenter,
                (option->state & State_Open)
                    ? VStyleHeronDrawing_picture(":/treeview_indicator_opened.png")
                    : VStyleHeronDrawing_picture(":/treeview_indicator_closed.png"));
        return;
    case PE_IndicatorToolBarSeparator: {
        int look = 0;
        if (widget) {
            if (auto *toolBar = qobject_cast<const VToolBar *>(widget->parentWidget()))
                look = toolBar->separatorLook();
        }
        const QRect r = option->rect;
        const int x = r.left() + (r.right() - r.left() + 1) / 2;
        if (look == 1) {
            painter->save();
            painter->setPen(Qt::gray);
            painter->drawLine(x, r.top(), x, r.bottom());
            painter->restore();
        } else if (look == 2) {
            painter->save();
            painter->setPen(Qt::black);
            painter->drawLine(x - 1, r.top(), x - 1, r.bottom());
            painter->setPen(Qt::white);
            painter->drawLine(x, r.top(), x, r.bottom());
            painter->restore();
        }
        return;
    }
    case PE_PanelTipLabel: {
        QStyleOption copy(*option);
        copy.rect = option->rect.adjusted(1, 1, -1, -1);
        drawPrimitive(PrimitiveElement(VStyle::VPE_ToolTipBack), &copy, painter, widget);
        painter->save();
        painter->setPen(VPalette::color(VPalette::ToolTipFrame));
        painter->setBrush(Qt::NoBrush);
        const QRect frame = widget ? widget->rect() : option->rect;
        painter->drawRoundedRect(frame.adjusted(0, 0, -1, -1), 8.0, 8.0, Qt::AbsoluteSize);
        painter->restore();
        return;
    }
    case PE_PanelItemViewRow:
        if (auto *view = qobject_cast<const VTreeView *>(widget)) {
            if (!view->showSelectedBackground())
                return;
        }
        m_baseStyle->drawPrimitive(element, option, painter, widget);
        return;
    case PE_PanelStatusBar:
        drawStatusBarPanel(option, painter, widget);
        return;
    default:
        m_baseStyle->drawPrimitive(element, option, painter, widget);
        return;
    }
}

void VStyleHeron::drawFieldLook(
    const QStyleOption *option, QPainter *painter, const QWidget *widget, int kind) const
{
    QColor fill = Qt::white;
    QColor border = Qt::gray;
    if (kind == 1004) {
        const QColor users = VPalette::color(VPalette::UsersChoice);
        fill = VPalette::blendColor(users, 0.5, Qt::white, false);
        border = VPalette::blendColor(users, 0.5, Qt::gray, false);
    }
    const QRect r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    painter->fillRect(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 1, y2 - 1)), fill);
    const QPen pen = painter->pen();
    painter->setPen(border);
    painter->drawLine(x1 + 2, y1, x2 - 2, y1);
    painter->drawLine(x1 + 2, y2, x2 - 2, y2);
    painter->drawLine(x1, y1 + 2, x1, y2 - 2);
    painter->drawLine(x2, y1 + 2, x2, y2 - 2);
    painter->drawPoint(x1 + 1, y1 + 1);
    painter->drawPoint(x2 - 1, y1 + 1);
    painter->drawPoint(x1 + 1, y2 - 1);
    painter->drawPoint(x2 - 1, y2 - 1);
    painter->setPen(pen);
    if (kind == 1004) {
        QStyleOptionComboBox combo;
        combo.direction = option->direction;
        combo.fontMetrics = option->fontMetrics;
        combo.palette = option->palette;
        combo.rect = option->rect;
        combo.state = option->state;
        const QRect arrow = subControlRect(CC_ComboBox, &combo, SC_ComboBoxArrow, widget);
        QStyleOption copy(*option);
        copy.rect = QRect(
            QPoint(arrow.right() - 12, arrow.top() + 1), QPoint(arrow.right() - 3, arrow.bottom()));
        drawPrimitive(PE_IndicatorArrowDown, &copy, painter, widget);
    }
}

void VStyleHeron::drawTabPaneFrame(const QStyleOption *option, QPainter *painter) const
{
    const QPen pen = painter->pen();
    QStyleOption copy(*option);
    copy.rect = option->rect.adjusted(1, 1, -1, -1);
    drawPrimitive(PrimitiveElement(VStyle::VPE_TabViewBack), &copy, painter, nullptr);
    const QRect r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const QColor mid = option->palette.mid().color();
    painter->setPen(mid);
    painter->drawLine(x1, y1, x2, y1);
    painter->drawLine(x1, y1, x1, y2 - 3);
    painter->drawLine(x2, y1, x2, y2 - 3);
    painter->drawLine(x1 + 3, y2, x2 - 3, y2);
    painter->drawLine(x1, y2 - 3, x1 + 3, y2);
    painter->drawLine(x2 - 3, y2, x2, y2 - 3);
    painter->setPen(VPalette::blendColor(mid, 0.5, VPalette::color(VPalette::WindowLight), false));
    painter->drawLine(x1, y2 - 2, x1 + 2, y2);
    painter->drawLine(x2 - 2, y2, x2, y2 - 2);
    painter->setPen(pen);
}

void VStyleHeron::drawToolBarButtonPanel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!VStyleHeronDrawing_inEntrails(widget)) {
        m_baseStyle->drawPrimitive(PE_PanelButtonTool, option, painter, widget);
        return;
    }
    const VToolBar *toolBar = VStyleHeronDrawing_toolBarOfButton(widget);
    auto *button = qobject_cast<const QToolButton *>(widget);
    if (!toolBar || !button) {
        m_baseStyle->drawPrimitive(PE_PanelButtonTool, option, painter, widget);
        return;
    }
    if (button->inherits("QToolBarExtension"))
        return;
    const QAction *action = button->defaultAction();
    const bool hasMenu = (action && action->menu()) || button->actions().size() > (action ? 1 : 0);
    if (!hasMenu || !(option->state & State_Sunken) || !toolBar->drawBackground())
        return;
    if (m_toolButtonBack.isNull()) {
        m_toolButtonBack = QPixmap(QStringLiteral(":/toolbar_button_back.png"));
        VStyleHeronDrawing_makeNine(m_toolButtonFrame,
            QPixmap(QStringLiteral(":/toolbar_button_frame_border.png")),
            QPixmap(QStringLiteral(":/toolbar_button_frame_corner.png")));
    }
    const QRect r = option->rect;
    const QRect inner(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 1));
    painter->fillRect(inner, VPalette::color(VPalette::SunkenMenuToolButton));
    if (!m_toolButtonBack.isNull())
        painter->drawPixmap(inner, m_toolButtonBack);
    const QPixmap *f = m_toolButtonFrame;
    VStyle::drawFragmentedArea9(
        *painter, r, f[4], f[0], f[5], f[1], QPixmap(), f[3], f[6], f[2], f[7]);
}

void VStyleHeron::drawStatusBarPanel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    drawPrimitive(PrimitiveElement(VStyle::VPE_StatusBarBack), option, painter, widget);
    QStyleOption copy(*option);
    copy.rect = option->rect.adjusted(0, 1, 0, 0);
    drawPrimitive(PrimitiveElement(VStyle::VPE_StatusBarShadow), &copy, painter, widget);
    auto *bar = qobject_cast<const VStatusBar *>(widget);
    if (!bar || !bar->logoEnabled())
        return;
    const QPixmap &logo = VStyleHeronDrawing_picture(":/statusbar_logo-70x20.png");
    const QRect r = option->rect;
    const int left = r.left() + 9;
    const int top = r.top() + 9;
    const int right = r.right() - 9;
    const int bottom = VStyleFrame::instance().isActive()
        ? r.bottom() + VStyleFrame::instance().lowerFrameShift() - 9
        : r.bottom() - 9;
    const int w = logo.width();
    const int h = logo.height();
    const Qt::Alignment alignment = bar->logoAlignment();
    int x = left;
    if (alignment & Qt::AlignHCenter)
        x = left + (right - left - w + 1) / 2;
    if (alignment & Qt::AlignRight)
        x = right - w;
    int y = top;
    if (alignment & Qt::AlignVCenter)
        y = top + (bottom - top - h + 1) / 2;
    if (alignment & Qt::AlignBottom)
        y = bottom - h;
    if (!logo.isNull())
        painter->drawPixmap(QPointF(x, y), logo);
}

void VStyleHeron::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
    QPainter *painter, const QWidget *widget) const
{
    switch (control) {
    case CC_ComboBox:
        if (VStyle::specialStyling(widget) == 1002) {
            drawPrimitive(PE_Frame, option, painter, widget);
            const QRect r = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
            QStyleOption copy(*option);
            copy.rect
                = QRect(QPoint(r.right() - 13, r.top() + 2), QPoint(r.right() - 4, r.bottom()));
            drawPrimitive(PE_IndicatorArrowDown, &copy, painter, widget);
            return;
        }
        m_baseStyle->drawComplexControl(control, option, painter, widget);
        if (VStyle::isAttentionOnWidget(widget))
            qDrawPlainRect(painter, option->rect, VPalette::color(VPalette::Warning),
                m_baseStyle->pixelMetric(PM_ComboBoxFrameWidth, option, widget), nullptr);
        return;
    case CC_ScrollBar:
        if (m_noStyledScrollBar)
            m_baseStyle->drawComplexControl(control, option, painter, widget);
        else
            QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    case CC_ToolButton:
        if (VStyleHeronDrawing_inEntrails(widget) && VStyleHeronDrawing_toolBarOfButton(widget)
            && qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            drawToolBarButton(option, painter, widget);
            return;
        }
        m_baseStyle->drawComplexControl(control, option, painter, widget);
        return;
    case CC_GroupBox:
        if (!drawPictureTitleGroupBox(option, painter, widget))
            QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    default:
        m_baseStyle->drawComplexControl(control, option, painter, widget);
        return;
    }
}

void VStyleHeron::drawToolBarButton(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *given = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const VToolBar *toolBar = VStyleHeronDrawing_toolBarOfButton(widget);
    if ((option->state & State_MouseOver) && (option->state & State_Enabled)
        && toolBar->hoverLook() == VToolBar::GradientHoverLook) {
        const QColor c = VPalette::color(VPalette::ToolButton);
        auto gradientFill = [&](QRect r) {
            QLinearGradient gradient(r.left(), r.top(), r.left(), r.bottom());
            QColor top = c;
            top.setAlpha(30);
            QColor bottom = c;
            bottom.setAlpha(230);
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            painter->fillRect(r, QBrush(gradient));
        };
        gradientFill(
            subControlRect(CC_ToolButton, option, SC_ToolButton, widget).adjusted(1, 0, -1, 0));
        gradientFill(
            subControlRect(CC_ToolButton, option, SC_ToolButtonMenu, widget).adjusted(0, 0, 2, 0));
    }
    QStyleOptionToolButton copy(*given);
    copy.features &= ~QStyleOptionToolButton::HasMenu;
    copy.subControls &= ~SC_ToolButtonMenu;
    copy.activeSubControls &= ~SC_ToolButtonMenu;
    if (toolBar->drawBackground()) {
        QColor background;
        QColor preferred;
        if ((given->features & QStyleOptionToolButton::HasMenu) && (given->state & State_Sunken)) {
            background = VPalette::color(VPalette::SunkenMenuToolButton);
        } else {
            background = VPalette::color(VPalette::ToolBarDark);
            preferred = copy.palette.color(QPalette::BrightText);
        }
        const QColor text = VPalette::ascertainBestTextColorForBackground(background, preferred);
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text,
                 QPalette::ButtonText, QPalette::HighlightedText })
            copy.palette.setColor(QPalette::All, role, text);
    }
    if ((copy.state & State_Sunken) && (copy.subControls & SC_ToolButton)
        && copy.activeSubControls == SC_None)
        copy.activeSubControls = SC_ToolButton;
    QCommonStyle::drawComplexControl(CC_ToolButton, &copy, painter, widget);
    if (given->features & QStyleOptionToolButton::HasMenu) {
        const QRect r = given->rect;
        const bool narrow = given->toolButtonStyle == Qt::ToolButtonIconOnly
            || given->toolButtonStyle == Qt::ToolButtonTextOnly;
        QStyleOption arrow(copy);
        arrow.rect = QRect(QPoint(r.right() - (narrow ? 13 : 17), r.top() + 2),
            QPoint(r.right() - (narrow ? 4 : 8), r.bottom()));
        drawPrimitive((given->state & State_Sunken) ? PE_IndicatorArrowUp : PE_IndicatorArrowDown,
            &arrow, painter, widget);
    }
}

bool VStyleHeron::drawPictureTitleGroupBox(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || !box->text.startsWith(QLatin1Char(':')))
        return false;
    const QPixmap picture(box->text);
    if (picture.isNull())
        return false;
    const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*box);
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        frame.rect = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setClipRect(option->rect);
        drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        painter->restore();
    }
    painter->drawPixmap(QRectF(label), picture, QRectF());
    return true;
}

// Control elements.

void VStyleHeron::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    const int kind = VStyle::specialStyling(widget);
    switch (element) {
    case CE_TabBarTab:
        if (VStyleHeronDrawing_isProgramTab(option)) {
            VStyleOptionTab copy(*static_cast<const VStyleOptionTab *>(option));
            copy.rect = tabBarArea(option);
            QCommonStyle::drawControl(element, &copy, painter, widget);
        } else if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            QStyleOptionTab copy(*tab);
            copy.rect = tabBarArea(option);
            QCommonStyle::drawControl(element, &copy, painter, widget);
        } else {
            QCommonStyle::drawControl(element, option, painter, widget);
        }
        return;
    case CE_TabBarTabShape:
        if (qstyleoption_cast<const QStyleOptionTab *>(option))
            drawTabShape(option, painter, widget);
        return;
    case CE_TabBarTabLabel:
        if (qstyleoption_cast<const QStyleOptionTab *>(option))
            drawTabLabel(option, painter, widget);
        return;
    case CE_ProgressBar:
        if (kind == 1011 && qstyleoption_cast<const QStyleOptionProgressBar *>(option))
            drawPictureProgressBar(option, painter, widget);
        else
            QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_ProgressBarGroove:
        if (qstyleoption_cast<const QStyleOptionProgressBar *>(option))
            drawProgressGroove(option, painter);
        return;
    case CE_ProgressBarContents:
        if (qstyleoption_cast<const QStyleOptionProgressBar *>(option))
            drawProgressChunk(option, painter);
        else
            QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_ProgressBarLabel:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            if (bar->minimum != 0 || bar->maximum != 0)
                drawProgressLabel(option, painter, widget);
        }
        return;
    case CE_MenuItem:
        if (qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            drawMenuItem(option, painter, widget);
        return;
    case CE_MenuEmptyArea: {
        QStyleOption copy(*option);
        copy.rect = option->rect.adjusted(0, 0, -1, -1);
        drawPrimitive(PrimitiveElement(VStyle::VPE_PopupMenuBack), &copy, painter, widget);
        return;
    }
    case CE_MenuBarItem: {
        drawPrimitive(PrimitiveElement(VStyle::VPE_MainMenuBack), option, painter, widget);
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            QStyleOptionMenuItem copy(*item);
            if (widget)
                copy.palette.setColor(QPalette::All, QPalette::ButtonText,
                    VPalette::color(widget->window()->isActiveWindow()
                            ? VPalette::MainMenuTextActive
                            : VPalette::MainMenuTextInactive));
            if ((option->state & State_Selected) && (option->state & State_Enabled)) {
                QColor users = VPalette::color(VPalette::UsersChoice);
                users.setAlpha(128);
                painter->fillRect(option->rect, users);
            }
            QCommonStyle::drawControl(element, &copy, painter, widget);
        }
        return;
    }
    case CE_MenuBarEmptyArea: {
        drawPrimitive(PrimitiveElement(VStyle::VPE_MainMenuBack), option, painter, widget);
        const QPen pen = painter->pen();
        painter->setPen(option->palette.color(QPalette::Shadow));
        painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
        painter->setPen(pen);
        return;
    }
    case CE_ToolButtonLabel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            m_currentToolButton = widget;
            m_currentToolButtonOption = option;
            QStyleOptionToolButton copy(*button);
            if (button->toolButtonStyle == Qt::ToolButtonTextOnly
                || (button->toolButtonStyle == Qt::ToolButtonIconOnly
                    && (button->features & QStyleOptionToolButton::HasMenu)))
                copy.rect.adjust(-5, 0, -5, 0);
            QCommonStyle::drawControl(element, &copy, painter, widget);
            m_currentToolButton = nullptr;
            m_currentToolButtonOption = nullptr;
            return;
        }
        m_baseStyle->drawControl(element, option, painter, widget);
        return;
    case CE_Header:
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
    case CE_ToolBoxTab:
    case CE_ToolBoxTabLabel:
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        drawHeaderSection(option, painter);
        return;
    case CE_HeaderLabel:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            QStyleOptionHeader copy(*header);
            copy.palette.setColor(
                QPalette::All, QPalette::ButtonText, VFont::color(VFont::ControlsHeaderView));
            QCommonStyle::drawControl(element, &copy, painter, widget);
        }
        return;
    case CE_SizeGrip:
        if (!VStyleFrame::instance().isActive())
            m_baseStyle->drawControl(element, option, painter, widget);
        return;
    case CE_Splitter:
        drawSplitter(option, painter, widget);
        return;
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
        if (m_noStyledScrollBar)
            m_baseStyle->drawControl(element, option, painter, widget);
        else
            drawScrollBarPart(element, option, painter);
        return;
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
    case CE_ScrollBarSlider:
        drawScrollBarPart(element, option, painter);
        return;
    case CE_ComboBoxLabel:
        if (kind == 1002)
            QCommonStyle::drawControl(element, option, painter, widget);
        else
            m_baseStyle->drawControl(element, option, painter, widget);
        return;
    case CE_ToolBar:
        drawPrimitive(PrimitiveElement(VStyle::VPE_ToolBarBack), option, painter, widget);
        return;
    case CE_ToolBoxTabShape:
        drawToolBoxTab(option, painter, widget);
        return;
    default:
        m_baseStyle->drawControl(element, option, painter, widget);
        return;
    }
}

void VStyleHeron::drawTabShape(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    const bool south = VStyleHeronDrawing_isSouth(option);
    const bool selected = option->state & State_Selected;
    const bool first = tab->position == QStyleOptionTab::Beginning
        || tab->position == QStyleOptionTab::OnlyOneTab;
    const bool last
        = tab->position == QStyleOptionTab::End || tab->position == QStyleOptionTab::OnlyOneTab;
    const bool rtl = option->direction == Qt::RightToLeft;
    const int o = pixelMetric(PM_TabBarBaseOverlap, option, widget);

    QRect m = option->rect;
    if (south)
        m.adjust(rtl ? 4 : 0, o, rtl ? 0 : -4, 0);
    else
        m.adjust(rtl ? 4 : 0, 0, rtl ? 0 : -4, -o);
    QRect b = south ? m.adjusted(1, 0, -1, -1) : m.adjusted(1, 1, -1, 0);
    if (selected)
        b.adjust(0, south ? -1 : 0, 0, south ? 0 : 1);

    QStyleOptionTab back(*tab);
    back.rect = b;
    drawPrimitive(
        PrimitiveElement(selected ? VStyle::VPE_TabBarBackSelected : VStyle::VPE_TabBarBack), &back,
        painter, widget);

    const QPen pen = painter->pen();
    const int x1 = m.left(), y1 = m.top(), x2 = m.right(), y2 = m.bottom();
    const QColor mid = option->palette.mid().color();
    painter->setPen(mid);
    if (!south) {
        painter->drawLine(x1, y1 + 3, x1, y2);
        painter->drawLine(x2, y1 + 3, x2, y2);
        painter->drawLine(x1 + 3, y1, x2 - 3, y1);
        painter->drawLine(x1, y1 + 3, x1 + 3, y1);
        painter->drawLine(x2 - 3, y1, x2, y1 + 3);
    } else {
        painter->drawLine(x1, y2 - 3, x1, y1);
        painter->drawLine(x2, y2 - 3, x2, y1);
        painter->drawLine(x1 + 3, y2, x2 - 3, y2);
        painter->drawLine(x1, y2 - 3, x1 + 3, y2);
        painter->drawLine(x2 - 3, y2, x2, y2 - 3);
    }
    const QColor windowLight = VPalette::color(VPalette::WindowLight);
    painter->setPen(VPalette::blendColor(mid, 0.5, windowLight, false));
    if (!south) {
        painter->drawLine(x1, y1 + 2, x1 + 2, y1);
        painter->drawLine(x2 - 2, y1, x2, y1 + 2);
    } else {
        painter->drawLine(x1, y2 - 2, x1 + 2, y2);
        painter->drawLine(x2 - 2, y2, x2, y2 - 2);
    }
    if (selected) {
        painter->setPen(windowLight);
        const int y = south ? y1 - 1 : y2 + 1;
        if (!rtl) {
            painter->drawPoint(x2, y);
            if (!first)
                painter->drawPoint(x1, y);
        } else {
            painter->drawPoint(x1, y);
            if (!last)
                painter->drawPoint(x2, y);
        }
    }

    if (VStyleHeronDrawing_isProgramTab(option)) {
        const auto *programTab = static_cast<const VStyleOptionTab *>(option);
        if (programTab->closeButtonShown && programTab->closeButtonRect.isValid()) {
            QRect r = programTab->closeButtonRect;
            const QStyle::State state = programTab->closeButtonState;
            const QPixmap *picture = &m_tabClose;
            if (state & State_MouseOver)
                picture = &m_tabCloseHover;
            if (state & State_Sunken) {
                picture = &m_tabClosePressed;
                r.translate(0, 1);
            }
            if (!(state & State_Enabled))
                picture = &m_tabCloseDisabled;
            if (!picture->isNull())
                painter->drawPixmap(r, *picture);
        }
        if (programTab->isDropPosition) {
            const QRect r = option->rect;
            const int x = programTab->isDropBehindLast ? r.right() : r.left();
            int from = x - 5;
            if (from < 0)
                from = -2;
            const QRect area(from, r.top(), 5, r.height());
            const int c = area.center().x();
            painter->setPen(Qt::red);
            painter->drawLine(c, r.top(), c, r.bottom());
            painter->drawLine(c + 1, r.top(), c + 1, r.bottom());
            const int e = south ? r.bottom() : r.top();
            const int step = south ? -1 : 1;
            for (int i = 0; i < 4; ++i)
                painter->drawLine(c - 4 + i, e + step * i, c + 5 - i, e + step * i);
        }
    }
    painter->setPen(pen);
}

void VStyleHeron::drawTabLabel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    QStyleOptionTab copy(*tab);
    QRect r = option->rect;
    if (VStyleHeronDrawing_isProgramTab(option)
        && (static_cast<const VStyleOptionTab *>(option)->closeButtonState & State_Active))
        r.setRight(r.right() - (m_tabClose.width() + 4));
    r.adjust(0, 1, -4, 0);
    r.adjust(-10, -10, 10, 10);
    copy.rect = r;
    const QColor text = tab->palette.color(QPalette::WindowText);
    if (!(option->state & State_Selected) && text.red() == text.green()
        && text.green() == text.blue() && text.green() != 255) {
        const QColor grey(153, 153, 153);
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::HighlightedText,
                 QPalette::Text, QPalette::BrightText, QPalette::ButtonText })
            copy.palette.setColor(role, grey);
    }
    QCommonStyle::drawControl(CE_TabBarTabLabel, &copy, painter, widget);
}

namespace {

// The common geometry of the progress bar drawings.
struct VStyleHeronDrawing_Progress
{
    bool busy = false;
    bool vertical = false;
    bool reversed = false;
    QRect rect; // working rectangle (swapped for vertical bars)
    int avail = 0;
    int filled = 0;
};

VStyleHeronDrawing_Progress VStyleHeronDrawing_progress(
    const QStyleOptionProgressBar *bar, QPainter *painter)
{
    VStyleHeronDrawing_Progress p;
    p.busy = bar->minimum == 0 && bar->maximum == 0;
    p.vertical = !(bar->state & QStyle::State_Horizontal);
    p.rect = bar->rect;
    if (p.vertical) {
        p.rect = QRect(bar->rect.topLeft(), QSize(bar->rect.height(), bar->rect.width()));
        painter->translate(bar->rect.width() - 1, 0);
        painter->rotate(90.0);
    }
    p.reversed = p.vertical || bar->direction == Qt::RightToLeft;
    if (bar->invertedAppearance)
        p.reversed = !p.reversed;
    const int value = qMax(bar->progress, bar->minimum);
    p.avail = p.rect.width() - 4;
    p.filled = qMax(int(std::floor((value - bar->minimum)
                        / qMax(double(bar->maximum) - double(bar->minimum), 1.0) * p.avail)),
        4);
    return p;
}

} // namespace

void VStyleHeron::drawPictureProgressBar(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    const bool busy = bar->minimum == 0 && bar->maximum == 0;
    if (bar->progress == -1 && !busy)
        return;
    painter->save();
    const VStyleHeronDrawing_Progress p = VStyleHeronDrawing_progress(bar, painter);
    if (p.busy || p.reversed) {
        painter->restore();
        QCommonStyle::drawControl(CE_ProgressBar, option, painter, widget);
        return;
    }
    const QRect r = p.rect;
    const int w = r.width();
    const int h = r.height();
    const bool big = h > 26;
    const QPixmap leftCap(big ? QStringLiteral(":/progressbar_big_left-8x32.png")
                              : QStringLiteral(":/progressbar_left-8x20.png"));
    const QPixmap grey(big ? QStringLiteral(":/progressbar_big_middle_grey-1x32.png")
                           : QStringLiteral(":/progressbar_middle_grey-1x20.png"));
    const QPixmap green(big ? QStringLiteral(":/progressbar_big_middle_green-1x32.png")
                            : QStringLiteral(":/progressbar_middle_green-1x20.png"));
    const QPixmap rightCap(big ? QStringLiteral(":/progressbar_big_right-8x32.png")
                               : QStringLiteral(":/progressbar_right-8x20.png"));
    const QPixmap finish(big ? QStringLiteral(":/progressbar_big_right_finish-8x32.png")
                             : QStringLiteral(":/progressbar_right_finish-8x20.png"));
    int x = r.left();
    const int lw = qMin(leftCap.width(), w);
    if (!leftCap.isNull())
        painter->drawPixmap(QRect(x, r.top(), lw, h), leftCap, QRect(0, 0, lw, leftCap.height()));
    x += lw;
    const QPixmap &right = p.filled == p.avail ? finish : rightCap;
    const int wr = qMin(right.width(), r.right() - x + 1);
    if (!right.isNull() && wr > 0)
        painter->drawPixmap(QRect(r.right() - wr + 1, r.top(), wr, h), right,
            QRect(right.width() - wr, 0, wr, right.height()));
    const int e = r.right() - wr;
    const int m = e - x + 1;
    const int g = qMin(p.filled - 4, m);
    if (g > 0 && !green.isNull())
        painter->drawPixmap(QRect(x, r.top(), g, h), green);
    if (m - qMax(g, 0) > 0 && !grey.isNull())
        painter->drawPixmap(QRect(x + qMax(g, 0), r.top(), m - qMax(g, 0), h), grey);
    painter->restore();

    if (bar->textVisible) {
        QStyleOptionProgressBar copy(*bar);
        copy.rect
            = subElementRect(SE_ProgressBarLabel, &copy, widget).adjusted(h / 2, 0, -(h / 2), 0);
        drawControl(CE_ProgressBarLabel, &copy, painter, widget);
    }
}

void VStyleHeron::drawProgressGroove(const QStyleOption *option, QPainter *painter) const
{
    const QRect r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const QColor dark = option->palette.color(QPalette::Window).darker(178);
    const QColor light = option->palette.color(QPalette::Button).lighter(104);
    const QPen pen = painter->pen();
    painter->setPen(dark);
    painter->drawLine(x1 + 2, y1, x2 - 2, y1);
    painter->drawLine(x1 + 2, y2, x2 - 2, y2);
    painter->drawLine(x1, y1 + 2, x1, y2 - 2);
    painter->drawLine(x2, y1 + 2, x2, y2 - 2);
    painter->drawPoint(x1 + 1, y1 + 1);
    painter->drawPoint(x2 - 1, y1 + 1);
    painter->drawPoint(x1 + 1, y2 - 1);
    painter->drawPoint(x2 - 1, y2 - 1);
    painter->setPen(light.darker(105));
    painter->drawLine(x1 + 2, y1 + 1, x2 - 2, y1 + 1);
    painter->drawLine(x1 + 1, y1 + 2, x1 + 1, y2 - 2);
    const QColor base = option->palette.color(QPalette::Base);
    painter->fillRect(QRect(QPoint(x1 + 2, y1 + 2), QPoint(x2 - 2, y2 - 1)), base);
    painter->setPen(base);
    painter->drawLine(x2 - 1, y1 + 2, x2 - 1, y2 - 2);
    painter->setPen(pen);
}

void VStyleHeron::drawProgressChunk(const QStyleOption *option, QPainter *painter) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    const bool busy = bar->minimum == 0 && bar->maximum == 0;
    if (bar->progress == -1 && !busy)
        return;
    painter->save();
    const VStyleHeronDrawing_Progress p = VStyleHeronDrawing_progress(bar, painter);
    const QRect r = p.rect;
    QRect chunk;
    if (!p.busy) {
        if (!p.reversed)
            chunk = QRect(r.left() + 2, r.top() + 2, p.filled, r.height() - 4);
        else
            chunk = QRect(QPoint(r.right() - p.filled - 1, r.top() + 2),
                QPoint(r.right() - 2, r.bottom() - 2));
    } else {
        // A bar too narrow for the swing (no room for a chunk) draws none.
        const int length = (2 * p.avail) / 3;
        if (length > 0) {
            const int s = (length * m_animationStep) / 20;
            int offset = s % length;
            if (s % (2 * length) >= length)
                offset = length - (s % length);
            chunk = QRect(r.left() + offset + 2, r.top() + 2, length / 2, r.height() - 4);
        }
    }
    if (chunk.isValid()) {
        const QColor c = VPalette::color(VPalette::UsersChoice);
        QLinearGradient gradient(chunk.left(), chunk.top(), chunk.left(), chunk.bottom());
        gradient.setColorAt(0, VPalette::lighter(c, 175));
        gradient.setColorAt(0.49, c);
        gradient.setColorAt(0.51, VPalette::darker(c, 125));
        gradient.setColorAt(1, c);
        painter->fillRect(chunk, QBrush(gradient));
    }
    painter->restore();
}

void VStyleHeron::drawProgressLabel(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    painter->save();
    QRect textRect = option->rect.adjusted(2, 2, -2, -2);
    if (VStyle::specialStyling(widget) == 1011) {
        VFont::adapt(painter, VFont::ControlsRippleProgressBar);
        if (textRect.height() > 26) {
            QFont font = painter->font();
            font.setPointSizeF(font.pointSizeF() + 1.0);
            painter->setFont(font);
        }
    } else {
        VFont::adapt(painter, VFont::ControlsProgressBar);
    }
    const QColor text = VFont::color(VFont::ControlsProgressBar);
    const QColor onBar
        = VPalette::luminosityContrastRatio(text, VPalette::color(VPalette::UsersChoice)) < 4.0
        ? QColor(Qt::black)
        : QColor(Qt::white);
    painter->setPen(text);
    const bool vertical = !(bar->state & State_Horizontal);
    const bool bottomToTop = bar->bottomToTop;
    if (vertical) {
        textRect = QRect(textRect.topLeft(), QSize(textRect.height(), textRect.width()));
        QTransform transform;
        if (bottomToTop) {
            transform.translate(0, textRect.width());
            transform.rotate(-90);
        } else {
            transform.translate(textRect.height(), 0);
            transform.rotate(90);
        }
        painter->setTransform(transform);
    }
    const int width = textRect.width();
    const bool inverted = bar->invertedAppearance;
    const bool flip = vertical ? (inverted == bottomToTop)
                               : ((bar->direction == Qt::RightToLeft && !inverted)
                                   || (bar->direction == Qt::LeftToRight && inverted));
    QRect filled;
    if (bar->maximum == bar->minimum) {
        painter->setPen(flip ? onBar : text);
    } else {
        const int pos = int(
            double(bar->progress - bar->minimum) / double(bar->maximum - bar->minimum) * width);
        if (flip) {
            const int i = width - pos;
            if (i >= 0 && i <= width) {
                painter->setPen(onBar);
                filled = QRect(textRect.left(), textRect.top(), i, textRect.height());
            } else if (i > width) {
                painter->setPen(text);
            } else {
                painter->setPen(onBar);
            }
        } else {
            if (pos >= 0 && pos <= width)
                filled = QRect(textRect.left(), textRect.top(), pos, textRect.height());
            else if (pos > width)
                painter->setPen(onBar);
        }
    }
    const QTextOption textOption(bar->textAlignment);
    painter->drawText(QRectF(textRect), bar->text, textOption);
    if (filled.isValid()) {
        painter->setPen(flip ? text : onBar);
        painter->setClipRect(filled, Qt::IntersectClip);
        painter->drawText(QRectF(textRect), bar->text, textOption);
    }
    painter->restore();
}

void VStyleHeron::drawMenuItem(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    drawPrimitive(PrimitiveElement(VStyle::VPE_PopupMenuBack), option, painter, widget);
    const bool selected = option->state & State_Selected;
    const bool enabled = option->state & State_Enabled;
    if (selected)
        drawPrimitive(PrimitiveElement(VStyle::VPE_PopupMenuBackSelected), option, painter, widget);
    const bool checked = item->menuHasCheckableItems ? item->checked : false;
    const int checkcol = qMax(item->maxIconWidth, 20);
    const QRect r = option->rect;
    const int x1 = r.left(), y1 = r.top(), w = r.width(), h = r.height();

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const QPen pen = painter->pen();
        painter->setPen(QColor(227, 227, 227));
        painter->drawLine(x1 + 2, y1 + h / 2, x1 + w - 2, y1 + h / 2);
        painter->setPen(pen);
        return;
    }
    if (!item->icon.isNull()) {
        const int size = pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = !enabled ? QIcon::Disabled
            : selected                    ? QIcon::Active
                                          : QIcon::Normal;
        const QPixmap pixmap
            = item->icon.pixmap(QSize(size, size), mode, checked ? QIcon::On : QIcon::Off);
        const QRect column = visualRect(option->direction, r, QRect(x1 + 18, y1, checkcol, h));
        QRect pictureRect(QPoint(0, 0), pixmap.size() / pixmap.devicePixelRatio());
        pictureRect.moveCenter(column.center());
        if (checked) {
            const QPen pen = painter->pen();
            painter->setPen(option->palette.color(QPalette::Text));
            painter->drawRect(pictureRect.adjusted(-1, -2, 1, 1));
            painter->setPen(pen);
        }
        painter->drawPixmap(pictureRect.topLeft(), pixmap);
    } else if (checked) {
        QStyleOptionMenuItem copy(*item);
        copy.state = enabled ? State_Enabled : State_None;
        if (selected)
            copy.state |= State_On;
        copy.rect = visualRect(option->direction, r,
            QRect(QPoint(x1 + 20, y1 + 2), QPoint(x1 + 15 + checkcol, y1 + h - 3)));
        m_baseStyle->drawPrimitive(PE_IndicatorMenuCheckMark, &copy, painter, widget);
    }
    const QColor textColor = !enabled ? VPalette::color(VPalette::DisabledText)
        : selected                    ? VPalette::color(VPalette::PopupMenuTextSelected)
                                      : VPalette::color(VPalette::PopupMenuText);
    const QRect textRect = visualRect(option->direction, r,
        QRect(x1 + checkcol + 23, y1, w - (checkcol + 5) - item->reservedShortcutWidth - 11, h));
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip
        | Qt::TextSingleLine;
    if (!styleHint(SH_UnderlineShortcut, option, widget))
        flags |= Qt::TextHideMnemonic;
    if (!item->text.isEmpty()) {
        painter->save();
        const int tab = item->text.indexOf(QLatin1Char('\t'));
        auto drawText = [&](QRect rect, const QString &text) {
            if (!enabled && !selected) {
                painter->setPen(option->palette.color(QPalette::Light));
                painter->drawText(rect.translated(1, 1), flags, text);
            }
            painter->setPen(textColor);
            painter->drawText(rect, flags, text);
        };
        if (tab >= 0) {
            const QRect shortcutRect = visualRect(option->direction, r,
                QRect(QPoint(textRect.right() - 18, textRect.top()),
                    QPoint(r.right() - 18, r.bottom())));
            drawText(shortcutRect, item->text.mid(tab + 1));
        }
        QFont font = item->font;
        if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setBold(true);
        painter->setFont(font);
        drawText(textRect, tab >= 0 ? item->text.left(tab) : item->text);
        painter->restore();
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int dim = (h - 2) / 2;
        QStyleOptionMenuItem copy(*item);
        copy.rect = visualRect(
            option->direction, r, QRect(x1 + w - 8 - dim, y1 + h / 2 - dim / 2, dim, dim));
        copy.state = enabled ? State_Enabled : State_None;
        if (selected)
            copy.palette.setColor(QPalette::All, QPalette::ButtonText,
                option->palette.color(QPalette::HighlightedText));
        drawPrimitive(
            option->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight,
            &copy, painter, widget);
    }
}

void VStyleHeron::drawHeaderSection(const QStyleOption *option, QPainter *painter) const
{
    const QRect r = option->rect;
    QLinearGradient gradient(r.left(), r.top(), r.left(), r.bottom());
    gradient.setColorAt(0, QColor(227, 227, 227));
    gradient.setColorAt(1, QColor(246, 246, 246));
    painter->fillRect(r, QBrush(gradient));
    painter->save();
    painter->setPen(QColor(204, 204, 204));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(r.left() - 1, r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
    painter->setPen(QColor(171, 171, 171));
    painter->drawLine(r.left(), r.top(), r.right(), r.top());
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    painter->setPen(QColor(207, 207, 207));
    painter->drawLine(r.left(), r.top() + 2, r.right(), r.top() + 2);
    painter->restore();
}

void VStyleHeron::drawSplitter(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const QRect r = option->rect;
    const bool horizontal = option->state & State_Horizontal;
    const QPen pen = painter->pen();
    auto lines = [&](QColor first, QColor second) {
        painter->setPen(first);
        if (horizontal)
            painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
        else
            painter->drawLine(r.left(), r.top(), r.right(), r.top());
        painter->setPen(second);
        if (horizontal)
            painter->drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
        else
            painter->drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    };
    const QVariant hidden = widget ? widget->property("isHidden") : QVariant();
    if (hidden.isValid()) {
        const QColor color = hidden.value<QColor>();
        lines(color, color);
    } else {
        const bool hover = (option->state & State_MouseOver) && (option->state & State_Enabled);
        const QColor mid = option->palette.mid().color();
        const QColor midlight = option->palette.midlight().color();
        lines(hover ? mid.darker(130) : mid, midlight.darker(hover ? 116 : 106));
    }
    painter->setPen(pen);
}

void VStyleHeron::drawScrollBarPart(
    ControlElement element, const QStyleOption *option, QPainter *painter) const
{
    const bool horizontal = option->state & State_Horizontal;
    const int state = !(option->state & State_Enabled) ? 3
        : (option->state & State_Sunken)               ? 2
        : (option->state & State_MouseOver)            ? 1
                                                       : 0;
    painter->save();
    const QRect given = option->rect;
    const QPointF c(given.left() + given.width() / 2, given.top() + given.height() / 2);
    auto turn = [&](qreal angle, qreal sx, qreal sy) {
        painter->translate(c);
        painter->rotate(angle);
        painter->scale(sx, sy);
        painter->translate(-c);
    };
    if (element == CE_ScrollBarAddLine || element == CE_ScrollBarSubLine) {
        if (!horizontal && element == CE_ScrollBarAddLine)
            turn(180, -1, 1);
        else if (horizontal && element == CE_ScrollBarSubLine)
            turn(90, -1, -1);
        else if (horizontal)
            turn(-90, 1, -1);
    } else if (horizontal) {
        painter->rotate(90.0);
    }
    bool invertible = false;
    const QTransform inverse = painter->transform().inverted(&invertible);
    const QRect r = invertible ? inverse.mapRect(given) : given;
    // mapRect of an exact quarter turn keeps integer edges.

    switch (element) {
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
        if (!m_scrollButton[state].isNull())
            painter->drawPixmap(r.topLeft(), m_scrollButton[state]);
        break;
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage: {
        const QPixmap &groove = m_scrollGroove[(option->state & State_Enabled) ? 0 : 1];
        if (!groove.isNull())
            painter->drawTiledPixmap(r, groove, QPoint(0, 0));
        break;
    }
    case CE_ScrollBarSlider: {
        const QPixmap &topCap = m_sliderTopCap[state];
        const QPixmap &middle = m_sliderMiddle[state];
        const QPixmap &bottomCap = m_sliderBottomCap[state];
        const QPixmap &groove = m_scrollGroove[(option->state & State_Enabled) ? 0 : 1];
        const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
        const int th = topCap.height();
        const int bh = bottomCap.height();
        if (!groove.isNull()) {
            if (th > 0)
                painter->drawTiledPixmap(
                    QRect(QPoint(x1, y1), QPoint(x2, y1 + th - 1)), groove, QPoint(0, 0));
            if (bh > 0)
                painter->drawTiledPixmap(
                    QRect(QPoint(x1, y2 - bh), QPoint(x2, y2)), groove, QPoint(0, 0));
        }
        if (!topCap.isNull())
            painter->drawPixmap(x1, y1, topCap);
        const int middleHeight = r.height() - th - bh;
        if (!middle.isNull() && middleHeight > 0)
            painter->drawTiledPixmap(QRect(x1, y1 + th, r.width(), middleHeight), middle);
        if (!bottomCap.isNull())
            painter->drawPixmap(x1, y2 - bh + 1, bottomCap);
        if (!m_sliderGrip.isNull())
            painter->drawPixmap(x1, y1 + (r.height() - m_sliderGrip.height()) / 2, m_sliderGrip);
        break;
    }
    default:
        break;
    }
    painter->restore();
}

void VStyleHeron::drawToolBoxTab(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool selected = option->state & State_Selected;
    drawPrimitive(PrimitiveElement(selected ? VStyle::VPE_ToolBoxButtonBackSelected
                                            : VStyle::VPE_ToolBoxButtonBack),
        option, painter, widget);
    const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(option);
    if (tab
        && (tab->position == QStyleOptionToolBox::Beginning
            || tab->position == QStyleOptionToolBox::OnlyOneTab))
        return;
    const QPen pen = painter->pen();
    painter->setPen(Qt::white);
    painter->drawLine(option->rect.topLeft(), option->rect.topRight());
    painter->setPen(pen);
}

} // namespace vorlyn
