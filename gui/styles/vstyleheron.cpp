#include "vstyleheron.h"

#include "vfont.h"
#include "vlineedit.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsexyback.h"
#include "vskin.h"
#include "vstyle.h"
#include "vstyleframe.h"
#include "vtoolbar.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTimerEvent>
#include <QToolBox>
#include <QToolButton>
#include <QWizard>

namespace vorlyn {

/*
 * A hidden widget whose only job is to tell its style when the application palette changed,
 * so that the coloured pictures are made again.
 */
class VStyleHeronEventHandlerWidget : public QWidget
{
public:
    explicit VStyleHeronEventHandlerWidget(VStyleHeron *style)
        : QWidget(nullptr)
        , m_style(style)
    {
        setFixedSize(0, 0);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~VStyleHeronEventHandlerWidget() override = default;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && m_style)
            m_style->initPictures();
        return QWidget::event(event);
    }

private:
    QPointer<VStyleHeron> m_style;
};

namespace {

int VStyleHeron_frameDownHeight = -1;

enum { VStyleHeron_Normal, VStyleHeron_Hover, VStyleHeron_Pressed, VStyleHeron_Disabled };

bool VStyleHeron_isProgramTab(const QStyleOption *option)
{
    return option && option->type == QStyleOption::SO_Tab && option->version >= 100;
}

} // namespace

VStyleHeron::VStyleHeron(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
    , m_baseStyle(baseStyle)
{
    m_animationClock.start();
    m_noStyledScrollBar = VorlynUtilities::hasStartParameter(QStringLiteral("--nostyledscrollbar"));
    QPixmapCache::setCacheLimit(4096);
    VSkin::init();
    if (isUglyFramedWindowManager())
        VStyleFrame::instance().setActive(true);
    m_eventHandler = new VStyleHeronEventHandlerWidget(this);
    initPictures();
}

VStyleHeron::~VStyleHeron()
{
    delete m_eventHandler;
    if (isUglyFramedWindowManager())
        VStyleFrame::instance().setActive(false);
    QPixmapCache::setCacheLimit(1024);
}

bool VStyleHeron::isUglyFramedWindowManager()
{
    static const bool answer = VorlynUtilities::hasStartParameter(QStringLiteral("--styledframe"))
        || !VorlynUtilities::hasStartParameter(QStringLiteral("--nostyledframe"));
    return answer;
}

void VStyleHeron::buildPictures(const QPixmap *back, const QPixmap *overlay, QColor color,
    QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *disabled)
{
    if (!color.isValid())
        color = VPalette::color(VPalette::UsersChoice);
    QPixmap *outputs[] = { normal, hover, pressed, disabled };
    for (int i = 0; i < 4; ++i) {
        QPixmap *output = outputs[i];
        if (!output)
            continue;
        if (!back || back->isNull()) {
            const QSize size = back && !back->isNull() ? back->size() : QSize(1, 1);
            *output = QPixmap(size);
            output->fill(Qt::transparent);
        } else {
            *output = back->copy();
            if (output != disabled) {
                VStyle::colorizeGrayscalePicture(
                    *output, color, QPainter::CompositionMode_HardLight);
                if (output == hover)
                    VStyle::blendColorInPixmap(*output, Qt::white, 0.4);
            }
        }
        if (overlay && !overlay->isNull())
            VStyle::insertPictureIntoPicture(*overlay, *output, QPoint(0, 0));
    }
}

void VStyleHeron::initPictures()
{
    const QColor color = VPalette::color(VPalette::ScrollBar);

    const QPixmap buttonBack(QStringLiteral(":/scrollbar_button_back.png"));
    const QPixmap buttonOverlay(QStringLiteral(":/scrollbar_button.png"));
    buildPictures(&buttonBack, &buttonOverlay, color, &m_scrollButton[0], &m_scrollButton[1],
        &m_scrollButton[2], &m_scrollButton[3]);

    const QPixmap grooveBack(QStringLiteral(":/scrollbar_back.png"));
    buildPictures(
        &grooveBack, nullptr, color, &m_scrollGroove[0], nullptr, nullptr, &m_scrollGroove[1]);

    const QPixmap capBack(QStringLiteral(":/scrollbar_slider_cap_back.png"));
    const QPixmap capOverlay(QStringLiteral(":/scrollbar_slider_cap.png"));
    buildPictures(&capBack, &capOverlay, color, &m_sliderTopCap[0], &m_sliderTopCap[1],
        &m_sliderTopCap[2], &m_sliderTopCap[3]);

    const QPixmap midBack(QStringLiteral(":/scrollbar_slider_mid_back.png"));
    const QPixmap midOverlay(QStringLiteral(":/scrollbar_slider_mid.png"));
    buildPictures(&midBack, &midOverlay, color, &m_sliderMiddle[0], &m_sliderMiddle[1],
        &m_sliderMiddle[2], &m_sliderMiddle[3]);

    for (int i = 0; i < 4; ++i)
        m_sliderBottomCap[i] = VStyle::mirrorPicture(m_sliderTopCap[i], Qt::Vertical);
    m_sliderGrip = QPixmap(QStringLiteral(":/scrollbar_grip.png"));

    if (m_fixedPicturesMade)
        return;
    m_fixedPicturesMade = true;
    m_tabClose = QPixmap(QStringLiteral(":/tabclose-10x10.png"));
    m_tabCloseHover = m_tabClose.copy();
    VStyle::changePixmapContrast(m_tabCloseHover, 50);
    m_tabClosePressed = m_tabClose.copy();
    VStyle::changePixmapContrast(m_tabClosePressed, -50);
    m_tabCloseDisabled = VStyle::createDisabledPicture(m_tabClose);

    const QPixmap border(QStringLiteral(":/groupbox_border.png"));
    const QPixmap corner(QStringLiteral(":/groupbox_corner.png"));
    m_groupBox[0] = border;
    m_groupBox[1] = VStyle::rotatePicture(border, 90.0);
    m_groupBox[2] = VStyle::mirrorPicture(border, Qt::Vertical);
    m_groupBox[3] = VStyle::mirrorPicture(m_groupBox[1], Qt::Horizontal);
    m_groupBox[4] = corner;
    m_groupBox[5] = VStyle::mirrorPicture(corner, Qt::Horizontal);
    m_groupBox[6] = VStyle::mirrorPicture(corner, Qt::Vertical);
    m_groupBox[7] = VStyle::mirrorPicture(m_groupBox[5], Qt::Vertical);
    m_groupBox[8] = QPixmap(QStringLiteral(":/groupbox_body.png"));
}

void VStyleHeron::polish(QPalette &palette)
{
    m_baseStyle->polish(palette);
}

void VStyleHeron::polish(QApplication *application)
{
    m_baseStyle->polish(application);
}

void VStyleHeron::unpolish(QApplication *application)
{
    if (application)
        application->removeEventFilter(this);
    m_baseStyle->unpolish(application);
}

void VStyleHeron::polish(QWidget *widget)
{
    if (!widget) {
        m_baseStyle->polish(widget);
        return;
    }
    if (auto *wizard = qobject_cast<QWizard *>(widget)) {
        if (wizard->wizardStyle() == QWizard::MacStyle
            && !wizard->pixmap(QWizard::BackgroundPixmap).isNull()) {
            wizard->setPixmap(QWizard::WatermarkPixmap, wizard->pixmap(QWizard::BackgroundPixmap));
            wizard->setPixmap(QWizard::BackgroundPixmap, QPixmap());
        }
        wizard->setWizardStyle(QWizard::ModernStyle);
    }
    if (!widget->parent())
        widget->setAttribute(Qt::WA_AlwaysShowToolTips);
    if (widget->inherits("QToolBoxButton")) {
        widget->setFixedHeight(29);
        widget->setBackgroundRole(QPalette::Button);
    }
    if (auto *toolBox = qobject_cast<QToolBox *>(widget)) {
        if (toolBox->backgroundRole() == QPalette::Button) {
            toolBox->setBackgroundRole(QPalette::Window);
            toolBox->update();
        }
    }
    if (qobject_cast<QProgressBar *>(widget))
        widget->installEventFilter(this);
    if (qobject_cast<QPushButton *>(widget))
        widget->setAttribute(Qt::WA_Hover);
    if (auto *toolButton = qobject_cast<QToolButton *>(widget)) {
        if (toolButton->popupMode() == QToolButton::MenuButtonPopup)
            toolButton->setPopupMode(QToolButton::DelayedPopup);
    }
    if (auto *menu = qobject_cast<QMenu *>(widget))
        VFont::adapt(menu, VFont::PopupMenu);
    if (auto *lineEdit = qobject_cast<VLineEdit *>(widget)) {
        if (VStyle::specialStyling(lineEdit) == 1004) {
            QPixmap room(16, 16);
            room.fill(Qt::transparent);
            lineEdit->setRightIcon(room);
        }
    }
    if (!VStyle::hasStyledFrame())
        injectFrameReplacement(widget, false);
    m_baseStyle->polish(widget);
}

void VStyleHeron::unpolish(QWidget *widget)
{
    if (auto *bar = qobject_cast<QProgressBar *>(widget)) {
        bar->removeEventFilter(this);
        m_animatedBars.removeAll(bar);
    }
    if (!VStyle::hasStyledFrame())
        injectFrameReplacement(widget, true);
    m_baseStyle->unpolish(widget);
}

void VStyleHeron::injectFrameReplacement(QWidget *widget, bool undo)
{
    auto *back = qobject_cast<VSexyBack *>(widget);
    if (!back)
        return;
    if (QWidget *parent = back->parentWidget()) {
        if (!parent->isWindow()) {
            const bool container
                = qobject_cast<QStackedWidget *>(parent) || qobject_cast<QSplitter *>(parent);
            if (!container || !parent->parentWidget() || !parent->parentWidget()->isWindow())
                return;
        }
        if (QLayout *layout = parent->layout()) {
            if (layout->count() == 0)
                return;
            if (layout->itemAt(layout->count() - 1)->widget() != back)
                return;
        }
    }
    QLayout *layout = back->layout();
    if (!layout)
        return;
    if (VStyleHeron_frameDownHeight < 0)
        VStyleHeron_frameDownHeight = QPixmap(QStringLiteral(":/frame_down_mid.png")).height();
    const int height = VStyleHeron_frameDownHeight;
    int left, top, right, bottom;
    layout->getContentsMargins(&left, &top, &right, &bottom);
    if (bottom == 0 && layout->count() > 0) {
        QWidget *last = layout->itemAt(layout->count() - 1)->widget();
        if (last && !qobject_cast<QLabel *>(last))
            return;
    }
    layout->setContentsMargins(left, top, right, undo ? bottom - height : bottom + height);
}

bool VStyleHeron::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::Destroy:
        case QEvent::Hide:
            m_animatedBars.removeAll(watched);
            if (m_animatedBars.isEmpty() && m_animationTimerId) {
                killTimer(m_animationTimerId);
                m_animationTimerId = 0;
            }
            break;
        case QEvent::Show:
        case QEvent::StyleChange:
            if (auto *bar = qobject_cast<QProgressBar *>(watched)) {
                m_animatedBars.append(bar);
                if (m_animatedBars.size() == 1)
                    m_animationTimerId = startTimer(50);
            }
            break;
        default:
            break;
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void VStyleHeron::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_animationTimerId) {
        m_animationStep = int(m_animationClock.elapsed() / 50);
        for (QObject *object : std::as_const(m_animatedBars)) {
            auto *bar = qobject_cast<QProgressBar *>(object);
            if (bar && bar->minimum() == 0 && bar->maximum() == 0)
                bar->update();
        }
    }
    event->ignore();
}

int VStyleHeron::layoutSpacingImplementation(QSizePolicy::ControlType control1,
    QSizePolicy::ControlType control2, Qt::Orientation orientation, const QStyleOption *option,
    const QWidget *widget) const
{
    return m_baseStyle->layoutSpacing(control1, control2, orientation, option, widget);
}

int VStyleHeron::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
    Qt::Orientation orientation, const QStyleOption *option, const QWidget *widget) const
{
    return layoutSpacingImplementation(control1, control2, orientation, option, widget);
}

int VStyleHeron::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    if (hint == VStyle::SH_ProgramStyle)
        return 1;
    if (hint == VStyle::SH_StyledFrame)
        return VStyleFrame::instance().isActive() ? 1 : 0;
    if (hint == VStyle::SH_ExtendFrameIntoClientArea) {
        if (!widget || !option || !VStyleFrame::instance().isActive())
            return 0;
        VStyleFrame::instance().extendIntoClientArea(const_cast<QWidget *>(widget), option->rect);
        return 1;
    }
    switch (hint) {
    case SH_TabBar_SelectMouseType:
    case SH_TabBar_Alignment:
    case SH_GroupBox_TextLabelVerticalAlignment:
    case SH_TabBar_ElideMode:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    case SH_ToolBox_SelectedPageTitleBold:
    case SH_ItemView_ActivateItemOnSingleClick:
        return 1;
    case SH_TabBar_PreferNoArrows:
    case SH_ToolButton_PopupDelay:
        return 0;
    case SH_ToolTip_Mask:
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
            if (widget) {
                QBitmap bitmap(widget->size());
                bitmap.fill(Qt::color0);
                QPainter painter(&bitmap);
                painter.setPen(Qt::color1);
                painter.setBrush(Qt::color1);
                painter.drawRoundedRect(
                    widget->rect().adjusted(0, 0, -1, -1), 8.0, 8.0, Qt::AbsoluteSize);
                painter.end();
                mask->region = QRegion(bitmap);
            }
        }
        return 1;
    default:
        return m_baseStyle->styleHint(hint, option, widget, returnData);
    }
}

int VStyleHeron::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_TreeViewItemHeight || metric == PM_ListViewItemHeight) {
        const QFontMetrics metrics = option ? option->fontMetrics
            : widget                        ? widget->fontMetrics()
                                            : QFontMetrics(QApplication::font());
        return metrics.height() + 8;
    }
    if (metric == PM_StatusBarFrameShift)
        return VStyleFrame::instance().isActive() ? VStyleFrame::instance().lowerFrameShift() : 0;

    switch (metric) {
    case PM_ComboBoxFrameWidth:
        if (VStyle::specialStyling(widget) == 1002)
            return QCommonStyle::pixelMetric(metric, option, widget);
        return m_baseStyle->pixelMetric(metric, option, widget);
    case PM_TabBarIconSize:
        return QCommonStyle::pixelMetric(metric, option, widget);
    case PM_ScrollBarExtent:
        if (m_noStyledScrollBar)
            return m_baseStyle->pixelMetric(metric, option, widget);
        return m_scrollGroove[0].width();
    case PM_ScrollBarSliderMin:
        if (m_noStyledScrollBar)
            return m_baseStyle->pixelMetric(metric, option, widget);
        return m_sliderBottomCap[0].height() + m_sliderMiddle[0].height()
            + m_sliderTopCap[0].height();
    case PM_TabBarTabHSpace: {
        const auto *tab = static_cast<const VStyleOptionTab *>(option);
        if (VStyleHeron_isProgramTab(option) && tab->closeButtonShown)
            return 45;
        return 31;
    }
    case PM_TabBarTabVSpace:
        return 12;
    case PM_TabBarBaseOverlap:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuPanelWidth:
        return 1;
    case PM_ProgressBarChunkWidth:
        return 3;
    case PM_SplitterWidth:
        return 2;
    case PM_TabBarScrollButtonWidth:
        return 20;
    case PM_ToolBarSeparatorExtent:
        if (auto *toolBar = qobject_cast<const VToolBar *>(widget))
            return toolBar->separatorWidth();
        if (widget) {
            if (auto *toolBar = qobject_cast<const VToolBar *>(widget->parentWidget()))
                return toolBar->separatorWidth();
        }
        return 10;
    case PM_ToolBarExtensionExtent:
        return 16;
    case PM_ToolBarIconSize:
        return 29;
    case PM_ToolTipLabelFrameWidth:
        return 9;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
        if (widget && widget->inherits("QToolBox"))
            return 0;
        return m_baseStyle->pixelMetric(metric, option, widget);
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
        return 0;
    default:
        return m_baseStyle->pixelMetric(metric, option, widget);
    }
}

namespace {

// The picture that a group box title names (text starting with ":"), else a null picture.
QPixmap VStyleHeron_titlePicture(const QStyleOption *option, Qt::Alignment *alignment)
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box || !box->text.startsWith(QLatin1Char(':')))
        return QPixmap();
    QPixmap picture(box->text);
    if (alignment) {
        Qt::Alignment a = box->textAlignment;
        if (!(a & Qt::AlignHorizontal_Mask))
            a |= Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignTop;
        *alignment = a;
    }
    return picture;
}

} // namespace

QSize VStyleHeron::sizeFromContents(ContentsType type, const QStyleOption *option,
    const QSize &contentsSize, const QWidget *widget) const
{
    if (type == CT_StatusBar)
        return QSize(contentsSize.width(), 57);
    switch (type) {
    case CT_ToolButton: {
        const VToolBar *toolBar = widget && widget->parentWidget()
            ? qobject_cast<const VToolBar *>(widget->parentWidget()->parentWidget())
            : nullptr;
        if (!toolBar)
            return m_baseStyle->sizeFromContents(type, option, contentsSize, widget);
        QSize size;
        if (toolBar->hoverLook() == VToolBar::GradientHoverLook)
            size = QSize(
                contentsSize.width() + toolBar->toolButtonGap() - 4, contentsSize.height() + 13);
        else
            size = QSize(contentsSize.width() + qMax(toolBar->toolButtonGap() - 3, 4), 32);
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (button && (button->features & QStyleOptionToolButton::HasMenu))
            size.rwidth() += 7;
        return size;
    }
    case CT_ComboBox:
        if (VStyle::specialStyling(widget) == 1002)
            return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        return m_baseStyle->sizeFromContents(type, option, contentsSize, widget);
    case CT_Splitter:
        return QSize(2, 2);
    case CT_ProgressBar:
    case CT_TabBarTab:
    case CT_TabWidget:
        return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
    case CT_MenuItem:
        return m_baseStyle->sizeFromContents(type, option, contentsSize, widget) + QSize(36, -2);
    case CT_MenuBarItem:
        return m_baseStyle->sizeFromContents(type, option, contentsSize, widget) + QSize(-2, 2);
    case CT_ScrollBar:
        if (m_noStyledScrollBar)
            return m_baseStyle->sizeFromContents(type, option, contentsSize, widget);
        return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
    case CT_SizeGrip:
        if (VStyleFrame::instance().isActive())
            return QSize(4, 4);
        return m_baseStyle->sizeFromContents(type, option, contentsSize, widget);
    case CT_HeaderSection: {
        QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        size.setHeight(qMax(size.height(), 28));
        return size;
    }
    case CT_GroupBox: {
        QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
        Qt::Alignment alignment;
        const QPixmap picture = VStyleHeron_titlePicture(option, &alignment);
        if (picture.isNull())
            return size;
        const int pw = picture.width();
        const int ph = picture.height();
        if (alignment & (Qt::AlignLeft | Qt::AlignRight)) {
            size.rwidth() += pw;
            size.rheight() += 2 * (ph / 6);
        } else if (alignment & (Qt::AlignTop | Qt::AlignBottom)) {
            size.rheight() += ph;
        }
        size.setWidth(qMax(size.width(), pw));
        size.setHeight(qMax(size.height(), ph));
        return size;
    }
    default:
        return m_baseStyle->sizeFromContents(type, option, contentsSize, widget);
    }
}

QRect VStyleHeron::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
    SubControl subControl, const QWidget *widget) const
{
    switch (control) {
    case CC_ComboBox: {
        const int kind = VStyle::specialStyling(widget);
        if (kind == 1002 || kind == 1004)
            return QCommonStyle::subControlRect(control, option, subControl, widget);
        return m_baseStyle->subControlRect(control, option, subControl, widget);
    }
    case CC_ScrollBar:
        if (m_noStyledScrollBar)
            return m_baseStyle->subControlRect(control, option, subControl, widget);
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    case CC_GroupBox: {
        Qt::Alignment alignment;
        const QPixmap picture = VStyleHeron_titlePicture(option, &alignment);
        if (picture.isNull())
            return QCommonStyle::subControlRect(control, option, subControl, widget);
        const int pw = picture.width();
        const int ph = picture.height();
        const QRect r = option->rect;
        int x1 = r.left(), x2 = r.right();
        int y1 = r.top() + ph / 6, y2 = r.bottom() - ph / 6;
        const int ox1 = r.left(), ox2 = r.right(), oy1 = r.top(), oy2 = r.bottom();
        switch (subControl) {
        case SC_GroupBoxLabel:
            if (alignment & Qt::AlignLeft) {
                x1 = ox1;
                x2 = ox1 + pw - 1;
            } else if (alignment & Qt::AlignHCenter) {
                x1 = (ox1 + ox2) / 2 - pw / 2;
                x2 = x1 + pw - 1;
            } else if (alignment & Qt::AlignRight) {
                x1 = ox2 - pw;
                x2 = ox2 - 1;
            }
            if (alignment & Qt::AlignTop) {
                y1 = oy1;
                y2 = oy1 + ph - 1;
            } else if (alignment & Qt::AlignVCenter) {
                y1 = (oy1 + oy2) / 2 - ph / 2;
                y2 = y1 + ph - 1;
            } else if (alignment & Qt::AlignBottom) {
                y1 = oy2 - ph;
                y2 = oy2 - 1;
            }
            break;
        case SC_GroupBoxContents:
            if (alignment & Qt::AlignLeft) {
                x1 = ox1 + pw;
            } else if (alignment & Qt::AlignRight) {
                x2 = ox2 - pw;
            } else if (alignment & Qt::AlignTop) {
                y1 = oy1 + ph;
                y2 = oy2;
            } else {
                y1 = oy1;
                y2 = (alignment & Qt::AlignBottom) ? oy2 - ph : oy2;
            }
            break;
        case SC_GroupBoxFrame:
            if (alignment & Qt::AlignLeft) {
                x1 = ox1 + (2 * pw) / 3;
            } else if (alignment & Qt::AlignRight) {
                x2 = ox2 - (2 * pw) / 3;
            } else if (alignment & Qt::AlignTop) {
                y1 = oy1 + ph / 2;
                y2 = oy2;
            } else {
                y1 = oy1;
                y2 = (alignment & Qt::AlignBottom) ? oy2 - ph / 2 : oy2;
            }
            break;
        default:
            return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        return QRect(QPoint(x1, y1), QPoint(x2, y2));
    }
    default:
        return m_baseStyle->subControlRect(control, option, subControl, widget);
    }
}

QStyle::SubControl VStyleHeron::hitTestComplexControl(ComplexControl control,
    const QStyleOptionComplex *option, const QPoint &pos, const QWidget *widget) const
{
    if (control == CC_ScrollBar && !m_noStyledScrollBar)
        return QCommonStyle::hitTestComplexControl(control, option, pos, widget);
    return m_baseStyle->hitTestComplexControl(control, option, pos, widget);
}

QRect VStyleHeron::tabBarArea(const QStyleOption *option)
{
    QRect rect = option->rect;
    if (option->state & State_Selected) {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (tab && (tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth))
            rect.setBottom(rect.bottom() - 4);
        else
            rect.setTop(rect.top() + 4);
    }
    return rect;
}

QRect VStyleHeron::subElementRect(
    SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_TabCloseButton) {
        if (!VStyleHeron_isProgramTab(option))
            return QRect();
        const auto *tab = static_cast<const VStyleOptionTab *>(option);
        if (!tab->closeButtonShown)
            return QRect();
        const QRect area = tabBarArea(option);
        const int w = m_tabClose.width();
        const int h = m_tabClose.height();
        const bool rtl = option->direction == Qt::RightToLeft;
        switch (tab->shape) {
        case QTabBar::RoundedNorth:
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularNorth:
        case QTabBar::TriangularSouth: {
            const int y = area.top() + (area.height() - h) / 2;
            const int x = rtl ? area.left() + 6 : area.right() - w - 9;
            return QRect(x, y, w, h);
        }
        default: {
            const int x = area.left() + (area.width() - w) / 2;
            const int y = rtl ? area.top() + 6 : area.bottom() - h - 10;
            return QRect(x, y, w, h);
        }
        }
    }
    switch (element) {
    case SE_ComboBoxFocusRect:
    case SE_ComboBoxLayoutItem:
        if (VStyle::specialStyling(widget) == 1002)
            return QCommonStyle::subElementRect(element, option, widget);
        return m_baseStyle->subElementRect(element, option, widget);
    case SE_TabWidgetTabBar:
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents:
    case SE_TabWidgetLeftCorner:
    case SE_TabWidgetRightCorner:
    case SE_TabBarTearIndicator:
    case SE_GroupBoxLayoutItem:
    case SE_TabWidgetLayoutItem:
    case SE_TabBarTabText:
        return QCommonStyle::subElementRect(element, option, widget);
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        return option->rect;
    case SE_ToolBoxTabContents:
        return m_baseStyle->subElementRect(element, option, widget).adjusted(6, 0, -6, 0);
    case SE_HeaderArrow:
        return QCommonStyle::subElementRect(element, option, widget);
    default:
        return m_baseStyle->subElementRect(element, option, widget);
    }
}

// Standard icons and pixmaps.

namespace {

struct VStyleHeron_IconPicture
{
    QString file;
    int size; // 0: the picture's own size
    bool disabled = false;
};

QList<VStyleHeron_IconPicture> VStyleHeron_iconPictures(int n)
{
    static const char *const networks[]
        = { "vorlyn", "aim", "icq", "msn", "yahoo", "jabber", "googletalk", "qq", "facebook" };
    auto status = [](const char *state, const char *network) {
        return QString::fromLatin1(":/status_%1_%2.png")
            .arg(QLatin1String(state), QLatin1String(network));
    };
    if (n == 1)
        return { { ":/add_grey-16x16.png", 0 } };
    if (n == 12 || (n >= 93 && n <= 102))
        return { { ":/status_adress_contact.png", 0 } };
    if (n >= 2 && n <= 92) {
        const int block = n <= 11 ? 0 : (n - 13) / 10 + 1;
        const int first = block == 0 ? 2 : 13 + (block - 1) * 10;
        const int offset = n - first;
        const char *state = offset == 0 ? "online"
            : offset <= 2               ? "away"
            : offset <= 4               ? "donotdisturb"
                                        : "offline";
        return { { status(state, networks[block]), 0 } };
    }
    switch (n) {
    case 103:
    case 113:
    case 114:
    case 115:
        return { { ":/adress_sw-14x14.png", 0 }, { ":/adress_sw-24x24.png", 0 } };
    case 104:
    case 116:
        return { { ":/vorlyn-14x14.png", 0 }, { ":/vorlyn-16x16.png", 0 },
            { ":/vorlyn-24x24.png", 0 } };
    case 105:
        return { { ":/aim-14x14.png", 0 }, { ":/aim-16x16.png", 0 }, { ":/aim-24x24.png", 0 } };
    case 106:
        return { { ":/icq-14x14.png", 0 }, { ":/icq-16x16.png", 0 }, { ":/icq-24x24.png", 0 } };
    case 107:
        return { { ":/msn-14x14.png", 0 }, { ":/msn-16x16.png", 0 }, { ":/msn-24x24.png", 0 } };
    case 108:
        return { { ":/yahoo-14x14.png", 0 }, { ":/yahoo-16x16.png", 0 },
            { ":/yahoo-24x24.png", 0 } };
    case 109:
        return { { ":/jabber_14x14.png", 0 }, { ":/jabber_16x16.png", 0 },
            { ":/jabber-24x24.png", 0 } };
    case 110:
        return { { ":/googletalk-14x14.png", 0 }, { ":/googletalk-16x16.png", 0 },
            { ":/googletalk-24x24.png", 0 } };
    case 111:
        return { { ":/rovedavov_qq-14x14.png", 0 }, { ":/rovedavov_qq-16x16.png", 0 },
            { ":/rovedavov_qq-24x24.png", 0 } };
    case 112:
        return { { ":/facebook-14x14.png", 0 }, { ":/facebook-16x16.png", 0 },
            { ":/facebook-24x24.png", 0 } };
    case 117:
        return { { ":/filetransfer-16x16.png", 0 }, { ":/filetransfer-24x24.png", 0 },
            { ":/filetransfer-32x32.png", 0 } };
    case 118:
        return { { ":/upload-24x24.png", 0 }, { ":/upload-32x32.png", 0 } };
    case 119:
        return { { ":/chat-16x16.png", 16 }, { ":/chat-20x20.png", 20 }, { ":/chat-24x24.png", 24 },
            { ":/chat-32x32.png", 32 } };
    case 120:
        return { { ":/adressbook-16x16.png", 16 }, { ":/adressbook-20x20.png", 20 },
            { ":/adressbook-24x24.png", 24 }, { ":/adressbook-32x32.png", 32 } };
    case 121:
        return { { ":/sms-16x16.png", 16 }, { ":/sms-20x20.png", 20 }, { ":/sms-24x24.png", 24 },
            { ":/sms-32x32.png", 32 } };
    case 122:
        return { { ":/webfolder-16x16.png", 16 }, { ":/webfolder-20x20.png", 20 },
            { ":/webfolder-24x24.png", 24 }, { ":/webfolder-32x32.png", 32 } };
    case 123:
        return { { ":/infocenter-16x16.png", 16 }, { ":/infocenter-20x20.png", 20 },
            { ":/infocenter-24x24.png", 24 }, { ":/infocenter-32x32.png", 32 } };
    case 124:
        return { { ":/screenshot-16x16.png", 16 }, { ":/screenshot-24x24.png", 24 } };
    case 125:
        return { { ":/slideshow-16x16.png", 16 }, { ":/slideshow-32x32.png", 32 } };
    case 126:
        return { { ":/desktop_sharing-16x16.png", 16 }, { ":/desktop_sharing-20x20.png", 20 },
            { ":/desktop_sharing-24x24.png", 24 }, { ":/desktop_sharing-32x32.png", 32 } };
    case 127:
        return { { ":/mail-16x16.png", 16 }, { ":/mail-20x20.png", 20 }, { ":/mail-24x24.png", 24 },
            { ":/mail-32x32.png", 32 } };
    case 128:
        return { { ":/vchat-16x16.png", 16 }, { ":/vchat-20x20.png", 20 },
            { ":/vchat-24x24.png", 24 }, { ":/vchat-32x32.png", 32 }, { ":/vchat-40x40.png", 40 } };
    case 129:
        return { { ":/hd-icon-20x20.png", 20 } };
    case 130:
        return { { ":/multimessage-16x16.png", 16 }, { ":/multimessage-80x80.png", 80 } };
    case 131:
        return { { ":/board-16x16.png", 16 }, { ":/board-20x20.png", 20 },
            { ":/board-32x32.png", 32 }, { ":/board-48x48.png", 48 }, { ":/board-64x64.png", 64 },
            { ":/board-128x128.png", 128 } };
    case 132:
        return { { ":/phone-16x16.png", 0 } };
    case 133:
        return { { ":/handy-16x16.png", 0 } };
    case 134:
        return { { ":/phone_vchat-20x20.png", 20 }, { ":/phone_vchat-32x32.png", 32 } };
    case 135:
        return { { ":/camera-16x16.png", 16 }, { ":/camera_disabled-14x14.png", 14, true } };
    case 136:
        return { { ":/voip-16x16.png", 16 }, { ":/voip-20x20.png", 20 }, { ":/voip-24x24.png", 24 },
            { ":/voip-32x32.png", 32 } };
    default:
        return {};
    }
}

QPixmap &VStyleHeron_invertedExtension(int index)
{
    static QPixmap kept[2];
    return kept[index];
}

} // namespace

QIcon VStyleHeron::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    return standardIconImplementation(standardIcon, option, widget);
}

QIcon VStyleHeron::standardIconImplementation(
    StandardPixmap value, const QStyleOption *option, const QWidget *widget) const
{
    const unsigned int n = unsigned(value) - unsigned(SP_CustomBase + 1);
    if (n > 135)
        return QIcon(standardPixmap(value, option, widget));
    const QIcon cached = m_iconCache.value(int(value));
    if (!cached.isNull())
        return cached;
    QIcon icon;
    for (const VStyleHeron_IconPicture &picture : VStyleHeron_iconPictures(int(n) + 1)) {
        const QSize size = picture.size > 0 ? QSize(picture.size, picture.size) : QSize();
        icon.addFile(
            picture.file, size, picture.disabled ? QIcon::Disabled : QIcon::Normal, QIcon::Off);
    }
    m_iconCache.insert(int(value), icon);
    return icon;
}

QPixmap VStyleHeron::standardPixmap(
    StandardPixmap value, const QStyleOption *option, const QWidget *widget) const
{
    if (value == SP_ToolBarHorizontalExtensionButton
        || value == SP_ToolBarVerticalExtensionButton) {
        QPixmap &kept
            = VStyleHeron_invertedExtension(value == SP_ToolBarHorizontalExtensionButton ? 0 : 1);
        if (kept.isNull()) {
            QImage image = m_baseStyle->standardPixmap(value, option, widget)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
            image.invertPixels(QImage::InvertRgb);
            kept = QPixmap::fromImage(image);
        }
        return kept.copy();
    }
    return m_baseStyle->standardPixmap(value, option, widget);
}

QPixmap VStyleHeron::generatedIconPixmap(
    QIcon::Mode iconMode, const QPixmap &pixmap, const QStyleOption *option) const
{
    return m_baseStyle->generatedIconPixmap(iconMode, pixmap, option);
}

} // namespace vorlyn
