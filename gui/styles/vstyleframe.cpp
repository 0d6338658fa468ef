#include "vstyleframe.h"

#include "vcomponentcommunication.h"

#include "vdebug.h"
#include "vfont.h"
#include "vmandatorconfig.h"
#include "vpalette.h"
#include "vstyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>
#include <QWindow>

namespace vorlyn {

namespace {

// Windows whose system menu has a greyed close item set this property (the platform knows no
// such menu; the window keeps its close button, drawn disabled, and a click on it does nothing).
const char *const VStyleFrame_closeDisabledProperty = "vstyleframe_closedisabled";
// The contents margins a styled window had before the frame added its own.
const char *const VStyleFrame_marginsProperty = "vstyleframe_margins";

bool VStyleFrame_inHalfOpen(QPoint p, int left, int right, int top, int bottom)
{
    return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
}

const char *const VStyleFrame_tintedNames[] = { ":/frame_top_left.png", ":/frame_top_mid.png",
    ":/frame_top_right.png", ":/frame_right_mid.png", ":/frame_left_mid.png" };
const char *const VStyleFrame_bottomNames[] = { ":/frame_down_right.png", ":/frame_down_mid.png",
    ":/frame_down_left.png", ":/frame_down_right_large.png", ":/frame_down_mid_large.png",
    ":/frame_down_left_large.png" };
// Active and inactive resource of each plain picture.
const char *const VStyleFrame_plainNames[][2] = {
    { ":/frame_mid_active.png", ":/frame_mid_inactive.png" },
    { ":/frame_left_active.png", ":/frame_left_inactive.png" },
    { ":/frame_right_active.png", ":/frame_right_inactive.png" },
    { ":/frame_single_active.png", ":/frame_single_inactive.png" },
    { ":/frame_right_active_close.png", ":/frame_right_inactive_close.png" },
    { ":/frame_single_active_close.png", ":/frame_single_inactive_close.png" },
    { ":/frame_min_active.png", ":/frame_min_inactive.png" },
    { ":/frame_max_active.png", ":/frame_max_inactive.png" },
    { ":/frame_downsize_active.png", ":/frame_downsize_inactive.png" },
    { ":/frame_close_active.png", ":/frame_close_inactive.png" },
    { ":/frame_logo_aktiv.png", ":/frame_logo_inaktiv.png" },
};

} // namespace

VStyleFrame &VStyleFrame::instance()
{
    static VStyleFrame *frame = new VStyleFrame;
    return *frame;
}

VStyleFrame::VStyleFrame()
    : QObject(nullptr)
{
    // The content colours follow the user's colour: the bus announces its change.
    connect(VComponentCommunication::instance(), &VComponentCommunication::atUsersChoiceColorChanged,
        this, &VStyleFrame::onUsersChoiceColorChanged);
}

VStyleFrame::~VStyleFrame() = default;

void VStyleFrame::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        colorizeAllBitmaps(
            VPalette::color(VPalette::FrameActive), VPalette::color(VPalette::FrameInactive));
        loadPlainPictures();
        if (QCoreApplication *application = QCoreApplication::instance())
            application->installEventFilter(this);
        return;
    }
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    const QList<QWidget *> styled = m_styledWindows.values();
    for (QWidget *window : styled)
        styleWindow(window, false);
    m_createdWindows.clear();
    for (int state = 0; state < 2; ++state) {
        for (int i = BackMid; i < PictureCount; ++i)
            m_pictures[state][i] = QPixmap();
    }
    m_glowWhite = QPixmap();
    m_glowRed = QPixmap();
}

void VStyleFrame::punchOutGrayscalePicture(QPixmap &picture, int upper, int lower)
{
    if (picture.isNull())
        return;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(line[x]);
            if (lower < red && red < upper)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
        }
    }
    picture = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void VStyleFrame::colorizeAllBitmaps(QColor active, QColor inactive)
{
    const auto mode = QPainter::CompositionMode(
        VMandatorConfig::instance()->dimension(QStringLiteral("frame_compositionmodewidth"), 20));
    for (int state = 0; state < 2; ++state) {
        const QColor color = state == 0 ? inactive : active;
        for (int i = 0; i <= LeftMid; ++i) {
            QPixmap picture(QString::fromLatin1(VStyleFrame_tintedNames[i]));
            VStyle::colorizeGrayscalePicture(picture, color, mode);
            m_pictures[state][i] = picture;
        }
        for (int i = DownRight; i <= DownLeftLarge; ++i) {
            QPixmap picture(QString::fromLatin1(VStyleFrame_bottomNames[i - DownRight]));
            VStyle::replaceColorInPixmap(picture, QColor(255, 0, 255), Qt::transparent);
            m_pictures[state][i] = picture;
        }
    }
    const QPixmap *a = m_pictures[1];
    m_captionHeight = a[TopMid].height();
    m_leftBorderWidth = a[LeftMid].width();
    m_bottomBorderHeight = a[DownMid].height();
    m_rightBorderWidth = a[RightMid].width();
    m_topLeftWidth = a[TopLeft].width();
    m_topRightWidth = a[TopRight].width();
    m_bottomLeftWidth = a[DownLeft].width();
    m_bottomRightWidth = a[DownRight].width();
}

void VStyleFrame::loadPlainPictures()
{
    for (int state = 0; state < 2; ++state) {
        for (int i = BackMid; i < PictureCount; ++i)
            m_pictures[state][i]
                = QPixmap(QString::fromLatin1(VStyleFrame_plainNames[i - BackMid][state ? 0 : 1]));
    }
    m_glowWhite = QPixmap(QStringLiteral(":/frame_mouseover_white.png"));
    m_glowRed = QPixmap(QStringLiteral(":/frame_mouseover_red.png"));
}

QMargins VStyleFrame::frameMargins() const
{
    return QMargins(m_leftBorderWidth, m_captionHeight, m_rightBorderWidth, m_bottomBorderHeight);
}

bool VStyleFrame::isUglyWindow(const QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    const Qt::WindowFlags flags = widget->windowFlags();
    if (flags & (Qt::X11BypassWindowManagerHint | Qt::BypassWindowManagerHint))
        return false;
    if (flags & Qt::FramelessWindowHint)
        return widget->property(VStyleFrame_marginsProperty).isValid();
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint))
        return false;
    return true;
}

bool VStyleFrame::isStyledWindow(const QWidget *window) const
{
    return m_styledWindows.contains(const_cast<QWidget *>(window));
}

bool VStyleFrame::isCloseDisabled(const QWidget *window) const
{
    return window->property(VStyleFrame_closeDisabledProperty).toBool();
}

void VStyleFrame::styleWindow(QWidget *window, bool on)
{
    if (on == m_styledWindows.contains(window))
        return;
    if (on) {
        m_styledWindows.insert(window);
        const QMargins old = window->contentsMargins();
        window->setProperty(VStyleFrame_marginsProperty, QVariant::fromValue(old));
        window->overrideWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
        if (QWindow *handle = window->windowHandle())
            handle->setFlags(window->windowFlags());
        window->setContentsMargins(old + frameMargins());
        window->setAttribute(Qt::WA_Hover);
        updateShape(window);
    } else {
        m_styledWindows.remove(window);
        const QMargins old = window->property(VStyleFrame_marginsProperty).value<QMargins>();
        window->setProperty(VStyleFrame_marginsProperty, QVariant());
        window->setContentsMargins(old);
        window->overrideWindowFlags(window->windowFlags() & ~Qt::FramelessWindowHint);
        if (QWindow *handle = window->windowHandle())
            handle->setFlags(window->windowFlags());
        window->clearMask();
        m_lowerInteriorCache.remove(window);
        m_preparedWindows.remove(window);
    }
    window->update();
}

void VStyleFrame::updateShape(QWidget *window)
{
    if (window->isMaximized() || window->isFullScreen())
        window->clearMask();
    else
        window->setMask(windowShape(window->size()));
}

QRegion VStyleFrame::windowShape(QSize size)
{
    // A rectangle with rounded corners whose ellipses are 13 wide and 12 high, as a region made
    // for a rectangle one pixel larger than the window.
    const int w = size.width() + 1;
    const int h = size.height() + 1;
    const int ew = 13;
    const int eh = 12;
    QRegion region(0, 0, size.width(), size.height());
    const QRegion ellipse(0, 0, ew, eh, QRegion::Ellipse);
    auto cut = [&](int x, int y, int cx, int cy) {
        // Removes the corner square outside the ellipse placed at (cx, cy).
        const QRegion square(x, y, ew / 2, eh / 2);
        region -= square.subtracted(ellipse.translated(cx, cy));
    };
    cut(0, 0, 0, 0);
    cut(w - 1 - ew / 2, 0, w - 1 - ew, 0);
    cut(0, h - 1 - eh / 2, 0, h - 1 - eh);
    cut(w - 1 - ew / 2, h - 1 - eh / 2, w - 1 - ew, h - 1 - eh);
    return region;
}

VStyleFrame::Geometry VStyleFrame::geometryOf(const QWidget *window) const
{
    Geometry g;
    g.windowSize = window->size();
    g.maximized = window->isMaximized();
    g.frameExtent = 0;
    const bool minimized = window->isMinimized();
    g.horizontallyResizable = minimized || window->minimumWidth() != window->maximumWidth();
    g.verticallyResizable = minimized || window->minimumHeight() != window->maximumHeight();
    const Qt::WindowFlags flags = window->windowFlags();
    const bool custom = flags & Qt::CustomizeWindowHint;
    const bool dialog = window->windowType() == Qt::Dialog;
    g.hasCloseButton = custom ? bool(flags & Qt::WindowCloseButtonHint) : true;
    const bool maximizeBox = custom || (flags & Qt::WindowMaximizeButtonHint)
        ? bool(flags & Qt::WindowMaximizeButtonHint)
        : !dialog;
    const bool minimizeBox = custom || (flags & Qt::WindowMinimizeButtonHint)
        ? bool(flags & Qt::WindowMinimizeButtonHint)
        : !dialog;
    g.hasMaximizeButton = maximizeBox && g.horizontallyResizable && g.verticallyResizable;
    g.hasMinimizeButton = minimizeBox;
    g.hasLogo = custom ? bool(flags & Qt::WindowSystemMenuHint) : true;
    const int state = window->isActiveWindow() ? 1 : 0;
    const QPixmap *p = m_pictures[state];
    const bool others = g.hasMaximizeButton || g.hasMinimizeButton;
    g.closeBack = (others ? p[BackRightClose] : p[BackSingleClose]).size();
    if (g.hasCloseButton && g.hasMinimizeButton)
        g.maximizeBack = p[BackMid].size();
    else if (g.hasCloseButton)
        g.maximizeBack = p[BackLeft].size();
    else if (g.hasMinimizeButton)
        g.maximizeBack = p[BackRight].size();
    else
        g.maximizeBack = p[BackSingle].size();
    g.minimizeBack
        = (!g.hasMaximizeButton && !g.hasCloseButton ? p[BackSingle] : p[BackLeft]).size();
    g.logo = p[Logo].size();
    g.captionHeight = m_captionHeight;
    g.leftBorderWidth = m_leftBorderWidth;
    g.rightBorderWidth = m_rightBorderWidth;
    g.bottomBorderHeight = m_bottomBorderHeight;
    g.topLeftWidth = m_topLeftWidth;
    g.topRightWidth = m_topRightWidth;
    return g;
}

QRect VStyleFrame::frameRect(const Geometry &g)
{
    const int width = g.windowSize.width();
    const int height = g.windowSize.height();
    if (g.maximized) {
        const int cx = g.frameExtent;
        return QRect(QPoint(cx - 3, cx - 3), QPoint(width - cx + 3, height - cx));
    }
    return QRect(QPoint(0, 0), QPoint(width, height));
}

QRect VStyleFrame::clientRect(const Geometry &g)
{
    // Edges as coordinates (right and bottom exclusive), returned as a QRect of that size.
    int left = 0, top = 0, right = g.windowSize.width(), bottom = g.windowSize.height();
    if (g.maximized) {
        const int cx = g.frameExtent;
        top += g.captionHeight + cx - 3;
        left += cx;
        right -= cx;
        bottom -= cx;
    } else {
        top += g.captionHeight;
        left += g.leftBorderWidth;
        right -= g.rightBorderWidth;
        bottom -= g.bottomBorderHeight;
    }
    return QRect(left, top, right - left, bottom - top);
}

// Caption buttons lie right to left: close, maximise, minimise.
QRect VStyleFrame::closeButtonRect(const Geometry &g)
{
    if (!g.hasCloseButton)
        return QRect();
    const QRect w = frameRect(g);
    const int top = w.top() + (g.maximized ? 3 : 0);
    const int x = w.right() - g.topRightWidth - g.closeBack.width();
    return QRect(QPoint(x, top), g.closeBack);
}

QRect VStyleFrame::maximizeButtonRect(const Geometry &g)
{
    if (!g.hasMaximizeButton)
        return QRect();
    const QRect w = frameRect(g);
    const int top = w.top() + (g.maximized ? 3 : 0);
    int x = w.right() - g.topRightWidth;
    if (g.hasCloseButton)
        x -= g.closeBack.width();
    return QRect(QPoint(x - g.maximizeBack.width(), top), g.maximizeBack);
}

QRect VStyleFrame::minimizeButtonRect(const Geometry &g)
{
    if (!g.hasMinimizeButton)
        return QRect();
    const QRect w = frameRect(g);
    const int top = w.top() + (g.maximized ? 3 : 0);
    int x = w.right() - g.topRightWidth;
    if (g.hasCloseButton)
        x -= g.closeBack.width();
    if (g.hasMaximizeButton)
        x -= g.maximizeBack.width();
    return QRect(QPoint(x - g.minimizeBack.width(), top), g.minimizeBack);
}

VStyleFrame::HitArea VStyleFrame::determineHitArea(const Geometry &g, QPoint p)
{
    const QRect w = frameRect(g);
    // frameRect's right and bottom hold the exclusive edges (the window's width and height).
    const int wl = w.left(), wt = w.top(), wr = w.right(), wb = w.bottom();

    if (clientRect(g).contains(p))
        return HitClient;
    if (closeButtonRect(g).contains(p))
        return HitCloseButton;
    if (maximizeButtonRect(g).contains(p))
        return HitMaximizeButton;
    if (minimizeButtonRect(g).contains(p))
        return HitMinimizeButton;

    if (g.hasLogo) {
        const int lw = qMin(g.logo.width(), 32);
        int buttons = 0;
        if (g.hasCloseButton)
            buttons += g.closeBack.width();
        if (g.hasMaximizeButton)
            buttons += g.maximizeBack.width();
        if (g.hasMinimizeButton)
            buttons += g.minimizeBack.width();
        if (g.topLeftWidth + lw < wr - g.topRightWidth - buttons) {
            const int x = wl + g.topLeftWidth;
            const int y = wt + (g.captionHeight - g.logo.height()) / 2;
            if (VStyleFrame_inHalfOpen(p, x, x + lw, y, y + g.logo.height()))
                return HitSystemMenu;
        }
    }

    const bool both = g.horizontallyResizable && g.verticallyResizable;
    const int ch = g.captionHeight;
    const int bh = g.bottomBorderHeight;
    const int lb = g.leftBorderWidth;
    const int rb = g.rightBorderWidth;
    if (VStyleFrame_inHalfOpen(p, wl, wl + ch, wt, wt + bh)
        || VStyleFrame_inHalfOpen(p, wl, wl + lb, wt, wt + ch))
        return both ? HitTopLeft : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wr - ch, wr, wt, wt + bh)
        || VStyleFrame_inHalfOpen(p, wr - rb, wr, wt, wt + ch))
        return both ? HitTopRight : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wl, wl + lb, wb - ch, wb)
        || VStyleFrame_inHalfOpen(p, wl, wl + ch, wb - bh, wb))
        return both ? HitBottomLeft : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wr - rb, wr, wb - ch, wb)
        || VStyleFrame_inHalfOpen(p, wr - ch, wr, wb - bh, wb))
        return both ? HitBottomRight : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wl + lb, wr - rb, wt, wt + 5))
        return g.verticallyResizable ? HitTop : HitCaption;
    if (VStyleFrame_inHalfOpen(p, wl + lb, wr - rb, wb - bh, wb))
        return g.verticallyResizable ? HitBottom : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wl, wl + lb, wt + ch, wb - bh))
        return g.horizontallyResizable ? HitLeft : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wr - rb, wr, wt + ch, wb - bh))
        return g.horizontallyResizable ? HitRight : HitBorder;
    if (VStyleFrame_inHalfOpen(p, wl, wr, wt, wt + ch))
        return HitCaption;
    return HitNowhere;
}

// The frame watches every object of the application, among them widgets of libraries built
// without run-time type information (the web view's render widgets): the undefined-behaviour
// checker cannot prove their type and would stop the program, so the type check stays off here.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
bool VStyleFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);

    switch (event->type()) {
    case QEvent::Polish:
        // A window seen for the first time while the frame is on gets the frame when it would
        // otherwise get a system caption bar.
        if (widget->isWindow() && !m_createdWindows.contains(widget)) {
            m_createdWindows.insert(widget);
            connect(widget, &QObject::destroyed, this, [this, widget]() {
                m_createdWindows.remove(widget);
                m_styledWindows.remove(widget);
                m_lowerInteriorCache.remove(widget);
                m_preparedWindows.remove(widget);
                m_clientAreaExtensions.remove(widget);
            });
            if (isUglyWindow(widget))
                styleWindow(widget, true);
        }
        break;
    case QEvent::Paint:
        if (m_painting)
            break;
        if (m_styledWindows.contains(widget) || m_clientAreaExtensions.contains(widget)) {
            m_painting = true;
            {
                QPainter painter(widget);
                drawInClientArea(widget, painter);
            }
            static_cast<QObject *>(widget)->event(event);
            if (m_styledWindows.contains(widget)) {
                QPainter painter(widget);
                draw(widget, painter);
            }
            m_painting = false;
            return true;
        }
        break;
    case QEvent::Resize:
        if (m_styledWindows.contains(widget)) {
            updateShape(widget);
            m_lowerInteriorCache.remove(widget);
        }
        break;
    case QEvent::WindowStateChange:
        if (m_styledWindows.contains(widget)) {
            updateShape(widget);
            widget->update();
        }
        break;
    case QEvent::ApplicationPaletteChange:
        if (m_styledWindows.contains(widget))
            m_lowerInteriorCache.remove(widget);
        break;
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
    case QEvent::EnabledChange:
        if (m_styledWindows.contains(widget))
            widget->update(); // the whole frame repaints
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Leave:
        if (m_styledWindows.contains(widget))
            return handleMouse(widget, event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool VStyleFrame::handleMouse(QWidget *window, QEvent *event)
{
    const Geometry g = geometryOf(window);
    const bool closeDisabled = isCloseDisabled(window);
    auto changeHover = [&](HitArea hit) {
        const bool changed = m_hoverMinimize != (hit == HitMinimizeButton)
            || m_hoverMaximize != (hit == HitMaximizeButton)
            || m_hoverClose != (hit == HitCloseButton);
        m_hoverMinimize = hit == HitMinimizeButton;
        m_hoverMaximize = hit == HitMaximizeButton;
        m_hoverClose = hit == HitCloseButton;
        if (m_hoverMinimize || m_hoverMaximize || m_hoverClose)
            m_trackedWindow = window;
        if (changed)
            window->update(QRect(0, 0, window->width(), m_captionHeight + 3));
    };

    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::MouseMove: {
        const QPoint pos = event->type() == QEvent::HoverMove
            ? static_cast<QHoverEvent *>(event)->position().toPoint()
            : static_cast<QMouseEvent *>(event)->position().toPoint();
        changeHover(determineHitArea(g, pos));
        return false;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        if (m_trackedWindow == window && (m_hoverMinimize || m_hoverMaximize || m_hoverClose))
            changeHover(HitNowhere);
        return false;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const HitArea hit = determineHitArea(g, mouse->position().toPoint());
        if (hit == HitClient || hit == HitNowhere)
            return false;
        m_pressedMinimize = hit == HitMinimizeButton;
        m_pressedMaximize = hit == HitMaximizeButton;
        m_pressedClose = hit == HitCloseButton;
        if (m_pressedMinimize || m_pressedMaximize || m_pressedClose) {
            m_trackedWindow = window;
            window->update(QRect(0, 0, window->width(), m_captionHeight + 3));
            return true;
        }
        QWindow *handle = window->windowHandle();
        if (!handle)
            return true;
        Qt::Edges edges;
        switch (hit) {
        case HitLeft:
            edges = Qt::LeftEdge;
            break;
        case HitRight:
            edges = Qt::RightEdge;
            break;
        case HitTop:
            edges = Qt::TopEdge;
            break;
        case HitBottom:
            edges = Qt::BottomEdge;
            break;
        case HitTopLeft:
            edges = Qt::TopEdge | Qt::LeftEdge;
            break;
        case HitTopRight:
            edges = Qt::TopEdge | Qt::RightEdge;
            break;
        case HitBottomLeft:
            edges = Qt::BottomEdge | Qt::LeftEdge;
            break;
        case HitBottomRight:
            edges = Qt::BottomEdge | Qt::RightEdge;
            break;
        default:
            break;
        }
        bool started = false;
        if (edges)
            started = handle->startSystemResize(edges);
        else if (hit == HitCaption || hit == HitSystemMenu)
            started = handle->startSystemMove();
        if (!started && (edges || hit == HitCaption))
            VDEBUG("skin") << "the window manager did not take the move or resize";
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!(m_pressedMinimize || m_pressedMaximize || m_pressedClose))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool same = m_trackedWindow == window;
        const HitArea hit = determineHitArea(g, mouse->position().toPoint());
        if (same) {
            if (m_pressedMinimize && hit == HitMinimizeButton)
                window->showMinimized();
            else if (m_pressedMaximize && hit == HitMaximizeButton)
                window->isMaximized() ? window->showNormal() : window->showMaximized();
            else if (m_pressedClose && hit == HitCloseButton && !closeDisabled)
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
        m_pressedMinimize = m_pressedMaximize = m_pressedClose = false;
        m_hoverMinimize = hit == HitMinimizeButton;
        m_hoverMaximize = false;
        m_hoverClose = hit == HitCloseButton;
        if (same) {
            window->update(QRect(0, 0, window->width(), m_captionHeight + 3));
            return true;
        }
        m_trackedWindow = nullptr;
        return false;
    }
    default:
        return false;
    }
}

void VStyleFrame::draw(QWidget *window, QPainter &painter)
{
    const QColor frameColor = VPalette::color(VPalette::FrameActive);
    if (m_firstPaint || frameColor != m_lastFrameColor) {
        m_firstPaint = false;
        m_lastFrameColor = frameColor;
        colorizeAllBitmaps(frameColor, VPalette::color(VPalette::FrameInactive));
    }
    const bool closeDisabled = isCloseDisabled(window);
    const bool active = window->isActiveWindow();
    const QPixmap *p = m_pictures[active ? 1 : 0];
    const Geometry g = geometryOf(window);
    const QRect w = frameRect(g);
    const QRect c = clientRect(g);
    const int wl = w.left(), wt = w.top(), wr = w.right(), wb = w.bottom();
    const int e = m_clientAreaExtensions.value(window).bottom() > 0
        ? m_clientAreaExtensions.value(window).bottom()
        : 0;

    if (!m_mainWindow && qobject_cast<QMainWindow *>(window)
        && qstrcmp(window->metaObject()->className(), "vorlyn::VorlynMain") == 0)
        m_mainWindow = window;

    painter.save();
    QRegion frameRegion = QRegion(window->rect()).subtracted(QRegion(c));
    if (g.maximized)
        frameRegion &= QRegion(window->rect());
    painter.setClipRegion(frameRegion);

    drawLowerFrameInterior(window, painter, g);

    const int width = wr - wl;
    // Title bar.
    painter.drawPixmap(
        QRect(wl + m_topLeftWidth, wt, width - m_topLeftWidth - m_topRightWidth, m_captionHeight),
        p[TopMid]);
    // Side borders.
    const int sideHeight = (wb - wt) - m_captionHeight - m_bottomBorderHeight - e;
    if (sideHeight > 0) {
        painter.drawPixmap(
            QRect(wl, wt + m_captionHeight, m_leftBorderWidth, sideHeight), p[LeftMid]);
        painter.drawPixmap(
            QRect(wr - m_rightBorderWidth, wt + m_captionHeight, m_rightBorderWidth, sideHeight),
            p[RightMid]);
    }
    // Bottom.
    const int bottomWidth = width - m_bottomLeftWidth - m_bottomRightWidth;
    if (e > 0) {
        const int y = wb - m_bottomBorderHeight - e;
        const int h = m_bottomBorderHeight + e;
        painter.drawPixmap(QRect(wl + m_bottomLeftWidth, y, bottomWidth, h), p[DownMidLarge]);
        painter.drawPixmap(QRect(wl, y, m_bottomLeftWidth, h), p[DownLeftLarge]);
        painter.drawPixmap(
            QRect(wr - m_bottomRightWidth, y, m_bottomRightWidth, h), p[DownRightLarge]);
    } else {
        const int y = wb - m_bottomBorderHeight;
        painter.drawPixmap(
            QRect(wl + m_bottomLeftWidth, y, bottomWidth, m_bottomBorderHeight), p[DownMid]);
        painter.drawPixmap(QPoint(wl, y), p[DownLeft]);
        painter.drawPixmap(QPoint(wr - m_bottomRightWidth, y), p[DownRight]);
    }
    // Top corners.
    painter.drawPixmap(QPoint(wl, wt), p[TopLeft]);
    painter.drawPixmap(QPoint(wr - m_topRightWidth, wt), p[TopRight]);

    // Caption buttons, drawn at the caption's top (the hit areas of a maximised window start
    // three pixels lower).
    const bool tracked = m_trackedWindow == window;
    auto drawButton = [&](QRect r, const QPixmap &back, const QPixmap &glyph, const QPixmap &glow,
                          bool hovered, bool pressed) {
        if (r.isNull())
            return;
        const int x = r.left();
        const int y = wt + (pressed ? 1 : 0);
        if (hovered && !glow.isNull())
            painter.drawPixmap(QPoint(x + (back.width() - glow.width()) / 2,
                                   y + (back.height() - glow.height()) / 2),
                glow);
        painter.drawPixmap(QPoint(x, y), back);
        painter.drawPixmap(QPoint(x + (back.width() - glyph.width()) / 2,
                               y + (back.height() - glyph.height()) / 2),
            glyph);
    };
    const bool others = g.hasMaximizeButton || g.hasMinimizeButton;
    drawButton(closeButtonRect(g), others ? p[BackRightClose] : p[BackSingleClose],
        m_pictures[active && !closeDisabled ? 1 : 0][GlyphClose], m_glowRed,
        tracked && m_hoverClose && !closeDisabled, tracked && m_pressedClose && !closeDisabled);
    const QPixmap &maximizeBack = g.hasCloseButton && g.hasMinimizeButton ? p[BackMid]
        : g.hasCloseButton                                                ? p[BackLeft]
        : g.hasMinimizeButton                                             ? p[BackRight]
                                                                          : p[BackSingle];
    drawButton(maximizeButtonRect(g), maximizeBack,
        g.maximized ? p[GlyphRestore] : p[GlyphMaximize], m_glowWhite, tracked && m_hoverMaximize,
        tracked && m_pressedMaximize);
    drawButton(minimizeButtonRect(g),
        !g.hasMaximizeButton && !g.hasCloseButton ? p[BackSingle] : p[BackLeft], p[GlyphMinimize],
        m_glowWhite, tracked && m_hoverMinimize, tracked && m_pressedMinimize);

    int buttonsLeft = wr - m_topRightWidth;
    for (const QRect &r : { closeButtonRect(g), maximizeButtonRect(g), minimizeButtonRect(g) }) {
        if (!r.isNull())
            buttonsLeft = qMin(buttonsLeft, r.left());
    }

    // Logo.
    int titleStart = wl + m_topLeftWidth;
    bool wideLogo = false;
    const QPixmap &logo = p[Logo];
    if (g.hasLogo && m_topLeftWidth + logo.width() < buttonsLeft - wl) {
        int y = (m_captionHeight - logo.height()) / 2;
        if ((logo.height() % 2) != (m_captionHeight % 2))
            y += 1;
        if (g.maximized)
            y += 1;
        painter.drawPixmap(QPoint(wl + m_topLeftWidth, wt + y), logo);
        titleStart += logo.width();
        wideLogo = logo.width() > 32;
    }

    // Title.
    const QString title = window->windowTitle();
    if (!title.isEmpty() && !(wideLogo && window == m_mainWindow)) {
        const bool rtl = window->layoutDirection() == Qt::RightToLeft;
        QRect textRect(QPoint(titleStart + (rtl ? 7 : 5), wt + (g.maximized ? 1 : 0)),
            QPoint(
                buttonsLeft - (rtl ? 4 : 6) - 1, wt + m_captionHeight - 1 + (g.maximized ? 1 : 0)));
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        if (wideLogo)
            flags |= Qt::AlignHCenter;
        else
            flags |= rtl ? Qt::AlignRight : Qt::AlignLeft;
        const QColor color = active
            ? VPalette::ascertainBestTextColorForBackground(
                VPalette::color(VPalette::FrameActive), VPalette::color(VPalette::FrameTextActive))
            : VPalette::ascertainBestTextColorForBackground(
                VPalette::color(VPalette::FrameInactive),
                VPalette::color(VPalette::FrameTextInactive));
        painter.setFont(VFont::font(VFont::Frame));
        painter.setPen(color);
        const QString shown
            = painter.fontMetrics().elidedText(title, Qt::ElideRight, qMax(textRect.width(), 0));
        painter.drawText(textRect, flags, shown);
    }
    painter.restore();
}

void VStyleFrame::drawLowerFrameInterior(QWidget *window, QPainter &painter, const Geometry &g)
{
    const QRect c = clientRect(g);
    const QRect w = frameRect(g);
    const int cw = c.width();
    if (cw <= 0 || c.height() <= 0)
        return;
    auto it = m_lowerInteriorCache.find(window);
    if (it != m_lowerInteriorCache.end() && it->width() != cw) {
        m_lowerInteriorCache.erase(it);
        it = m_lowerInteriorCache.end();
    }
    if (it == m_lowerInteriorCache.end()) {
        // The content's last row is rendered after this paint (rendering the window from within
        // its own paint would recurse); the bottom border then repaints with it.
        QPointer<QWidget> guarded(window);
        QMetaObject::invokeMethod(
            this,
            [this, guarded, c]() {
                if (!guarded || m_lowerInteriorCache.contains(guarded)
                    || !m_styledWindows.contains(guarded))
                    return;
                QPixmap interior(c.width(), 1);
                interior.fill(Qt::transparent);
                const int y = c.bottom() - (guarded == m_mainWindow ? 1 : 0);
                {
                    QPainter target(&interior);
                    m_painting = true;
                    guarded->render(&target, QPoint(0, 0), QRegion(c.left(), y, c.width(), 1),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
                    m_painting = false;
                }
                m_lowerInteriorCache.insert(guarded, interior);
                guarded->update(QRect(0,
                    guarded->height() - m_bottomBorderHeight
                        - qMax(m_clientAreaExtensions.value(guarded).bottom(), 0) - 1,
                    guarded->width(), guarded->height()));
            },
            Qt::QueuedConnection);
        return;
    }
    if (!m_preparedWindows.contains(window)) {
        m_preparedWindows.insert(window);
        prepareForLowerFrameInteriorBecomesInvalid(window);
    }
    const int e = qMax(m_clientAreaExtensions.value(window).bottom(), 0);
    const int y = w.bottom() - m_bottomBorderHeight - e;
    painter.drawPixmap(QRect(c.left(), y, cw, m_bottomBorderHeight + e), it.value());
}

void VStyleFrame::prepareForLowerFrameInteriorBecomesInvalid(QWidget *window)
{
    for (QObject *child : window->children()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(child)) {
            disconnect(stack, &QStackedWidget::currentChanged, this,
                &VStyleFrame::onSomeWindowPossiblyLowerFrameInteriorInvalid);
            connect(stack, &QStackedWidget::currentChanged, this,
                &VStyleFrame::onSomeWindowPossiblyLowerFrameInteriorInvalid, Qt::QueuedConnection);
        } else if (auto *splitter = qobject_cast<QSplitter *>(child)) {
            disconnect(splitter, &QSplitter::splitterMoved, this,
                &VStyleFrame::onSomeWindowPossiblyLowerFrameInteriorInvalid);
            connect(splitter, &QSplitter::splitterMoved, this,
                &VStyleFrame::onSomeWindowPossiblyLowerFrameInteriorInvalid, Qt::QueuedConnection);
        }
    }
}

void VStyleFrame::onSomeWindowPossiblyLowerFrameInteriorInvalid()
{
    auto *widget = qobject_cast<QWidget *>(sender());
    if (!widget)
        return;
    QWidget *window = widget->window();
    m_lowerInteriorCache.remove(window);
    window->update(QRect(
        0, window->height() - m_bottomBorderHeight - 1, window->width(), m_bottomBorderHeight + 1));
}

void VStyleFrame::onUsersChoiceColorChanged()
{
    m_lowerInteriorCache.clear();
}

void VStyleFrame::extendIntoClientArea(QWidget *window, QRect extension)
{
    if (!window)
        return;
    auto it = m_clientAreaExtensions.find(window);
    const bool allZero = extension.left() == 0 && extension.top() == 0 && extension.right() == 0
        && extension.bottom() == 0;
    if (allZero) {
        if (it == m_clientAreaExtensions.end())
            return;
        m_clientAreaExtensions.erase(it);
    } else {
        if (it != m_clientAreaExtensions.end() && it.value() == extension)
            return;
        m_clientAreaExtensions.insert(window, extension);
    }
    window->update();
}

void VStyleFrame::drawInClientArea(QWidget *window, QPainter &painter)
{
    const int e = m_clientAreaExtensions.value(window).bottom();
    if (e <= 0 || !m_styledWindows.contains(window))
        return;
    const QRect c = clientRect(geometryOf(window));
    const QRect band(QPoint(c.left(), c.top() + c.height() - e),
        QPoint(c.right(), c.top() + c.height() + m_bottomBorderHeight - 1));
    painter.drawPixmap(band, m_pictures[window->isActiveWindow() ? 1 : 0][DownMidLarge]);
}

} // namespace vorlyn
