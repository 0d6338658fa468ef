#include "vpiemenuwidget.h"

#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "vpiemenu.h"
#include "vstyle.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QPoint VPieMenuWidget_canvasCenter(75, 75);
const QPoint VPieMenuWidget_hoverTopLeft[6]
    = { { 32, -6 }, { 72, 8 }, { 72, 71 }, { 32, 86 }, { -7, 70 }, { -7, 9 } };
const QPoint VPieMenuWidget_iconBase[6]
    = { { -15, -63 }, { 28, -40 }, { 28, 9 }, { -16, 32 }, { -58, 9 }, { -58, -40 } };
// Lower bounds of the quick-select directions (degrees, anticlockwise); each spans 60 degrees.
const int VPieMenuWidget_directionFrom[6] = { 60, 0, 300, 240, 180, 120 };
constexpr int VPieMenuWidget_ringFrames = 18;
constexpr int VPieMenuWidget_pollMs = 20;

} // namespace

namespace vorlyn {

QPointer<VPieMenuWidget> VPieMenuWidget::s_instance;

VPieMenuWidget::VPieMenuWidget(QWidget *)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_canvas(150, 157)
{
    // A tool window stays off the task bar and, unlike a splash window, can take the keyboard
    // focus, whose loss closes the menu.
    VOperatingSystem::enableDropShadow(this, false);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_canvas.fill(Qt::transparent);
}

VPieMenuWidget::~VPieMenuWidget() = default;

void VPieMenuWidget::recalcSlice(Slice &slice, int position)
{
    slice.hover = QPixmap(QStringLiteral(":/pie_%1_hover.png").arg(position + 1));
    slice.hitMask = slice.hover.isNull() ? QImage() : slice.hover.mask().toImage();
    slice.hoverOffset = VPieMenuWidget_hoverTopLeft[position] - VPieMenuWidget_canvasCenter;
    slice.iconOffset = VPieMenuWidget_iconBase[position] + slice.ownOffset;
}

void VPieMenuWidget::addSlice(QPixmap icon, QString toolTip, bool visible, QPoint offset)
{
    Slice slice;
    slice.icon = icon;
    slice.toolTip = toolTip;
    slice.visible = visible;
    slice.ownOffset = offset;
    m_slices.append(slice);
    if (m_slices.size() <= 6) {
        recalcSlice(m_slices.last(), int(m_slices.size()) - 1);
    } else {
        m_slices.removeFirst();
        for (int i = 0; i < m_slices.size(); ++i)
            recalcSlice(m_slices[i], i);
    }
    refresh();
}

QPoint VPieMenuWidget::calcPosition(QWidget *widget, QRect rect)
{
    QRect r;
    if (rect.isValid()) {
        r = widget ? QRect(widget->mapToGlobal(rect.topLeft()), rect.size()) : rect;
    } else if (widget) {
        r = QRect(widget->mapToGlobal(QPoint(0, 0)),
            widget->mapToGlobal(QPoint(widget->width(), widget->height())));
    } else {
        r = QRect(QCursor::pos(), QCursor::pos());
    }
    const QPoint c((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    QRect square(QPoint(c.x() - 74, c.y() - 74), QPoint(c.x() + 75, c.y() + 75));
    const QScreen *screen = QGuiApplication::screenAt(c + QPoint(1, 1));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        if (square.left() < s.left())
            square.moveLeft(s.left());
        if (square.top() < s.top())
            square.moveTop(s.top());
        if (square.right() > s.right())
            square.moveRight(s.right());
        if (square.bottom() > s.bottom())
            square.moveBottom(s.bottom());
    }
    return QPoint((square.left() + square.right()) / 2, (square.top() + square.bottom()) / 2);
}

void VPieMenuWidget::popup(QWidget *widget, QRect rect)
{
    if (s_instance && s_instance != this)
        s_instance->close();
    s_instance = this;
    m_target = widget;
    m_rect = rect;
    m_center = calcPosition(widget, rect);
    setGeometry(QRect(m_center, QSize(1, 1)));
    for (QWidget *w = widget; w; w = w->parentWidget())
        w->installEventFilter(this);
    show();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

int VPieMenuWidget::stepsPerFrame(int slices, unsigned int speed)
{
    const unsigned int frames = unsigned(slices + VPieMenuWidget_ringFrames);
    if (frames == 0)
        return 1;
    const unsigned int t = speed * 1000u / frames;
    if (t >= 20000)
        return 1;
    if (t <= 100)
        return int(frames);
    return std::clamp(int(20000 / t), 1, int(frames));
}

int VPieMenuWidget::durationPerFrame(int slices, unsigned int speed)
{
    const int frames = slices + VPieMenuWidget_ringFrames;
    const int k = frames / stepsPerFrame(slices, speed);
    return k == 0 ? 10 : int(speed / unsigned(k));
}

void VPieMenuWidget::startAnimation(bool opening)
{
    m_opening = opening;
    m_closing = !opening;
    m_step = opening ? 0 : int(m_slices.size()) + VPieMenuWidget_ringFrames;
    QTimer::singleShot(durationPerFrame(int(m_slices.size()), VPieMenu::animationSpeed()), this,
        &VPieMenuWidget::slotOnAnimationTimerTicked);
    refresh();
}

void VPieMenuWidget::slotOnAnimationTimerTicked()
{
    if (!m_opening && !m_closing)
        return;
    const int n = int(m_slices.size());
    const int frames = n + VPieMenuWidget_ringFrames;
    const int steps = stepsPerFrame(n, VPieMenu::animationSpeed());
    m_step += m_opening ? steps : -steps;
    if (m_opening && m_step > frames) {
        m_opening = false;
        m_closing = false;
        m_step = 0;
        refresh();
        return;
    }
    if (m_closing && m_step < 0) {
        m_opening = false;
        m_closing = false;
        close();
        return;
    }
    QTimer::singleShot(durationPerFrame(n, VPieMenu::animationSpeed()), this,
        &VPieMenuWidget::slotOnAnimationTimerTicked);
    refresh();
}

void VPieMenuWidget::refresh()
{
    m_canvas.fill(Qt::transparent);
    drawInPicture();
    const QRect wanted(m_center - VPieMenuWidget_canvasCenter, m_canvas.size());
    if (geometry() != wanted)
        setGeometry(wanted);
    if (isVisible())
        repaint();
}

void VPieMenuWidget::drawInPicture()
{
    QPainter painter(&m_canvas);
    const int n = int(m_slices.size());
    const QPixmap shadow(QStringLiteral(":/piemenu_schatten.png"));
    const auto drawShadow = [&]() {
        if (!shadow.isNull())
            painter.drawPixmap((150 - shadow.width()) / 2, 157 - shadow.height(), shadow);
    };
    const auto iconPlace
        = [](const Slice &slice) { return VPieMenuWidget_canvasCenter + slice.iconOffset; };
    if (m_opening || m_closing) {
        int frame = 1;
        if (m_step >= VPieMenuWidget_ringFrames)
            drawShadow();
        else
            frame = VPieMenuWidget_ringFrames - m_step;
        const QPixmap ring(QStringLiteral(":/piemenu_ani_%1.png").arg(frame));
        if (!ring.isNull())
            painter.drawPixmap((150 - ring.width()) / 2, (150 - ring.height()) / 2, ring);
        const int shown = std::min(std::max(m_step - 17, 0), n);
        for (int i = 0; i < shown; ++i) {
            Slice &slice = m_slices[i];
            if (!slice.visible)
                continue;
            if (slice.shadow.isNull())
                slice.shadow = VStyle::createShadowOfPicture(slice.icon, 25, Qt::black);
            painter.drawPixmap(iconPlace(slice) + QPoint(3, 4), slice.shadow);
            painter.drawPixmap(iconPlace(slice), slice.icon);
        }
        return;
    }
    drawShadow();
    const QPixmap ring(QStringLiteral(":/piemenu_ani_1.png"));
    if (!ring.isNull())
        painter.drawPixmap(0, 0, ring);
    for (int i = 0; i < n; ++i) {
        Slice &slice = m_slices[i];
        if (!slice.visible)
            continue;
        if (i == m_hoveredSlice) {
            painter.drawPixmap(VPieMenuWidget_canvasCenter + slice.hoverOffset, slice.hover);
            painter.drawPixmap(iconPlace(slice), slice.icon);
        } else if (i == m_pressedSlice) {
            if (slice.pressed.isNull())
                slice.pressed = VStyle::createDisabledPicture(slice.icon);
            painter.drawPixmap(iconPlace(slice), slice.pressed);
        } else {
            if (slice.shadow.isNull())
                slice.shadow = VStyle::createShadowOfPicture(slice.icon, 25, Qt::black);
            painter.drawPixmap(iconPlace(slice) + QPoint(3, 4), slice.shadow);
            painter.drawPixmap(iconPlace(slice), slice.icon);
        }
    }
}

int VPieMenuWidget::sliceAtPos(QPoint global) const
{
    if (m_quickSelectActive) {
        const QPoint d = global - m_center;
        if (std::hypot(double(d.x()), double(d.y())) < 20.0)
            return -1;
        const double angle = VorlynUtilities::vectorAngle2d(m_center, global);
        for (int p = 0; p < 6 && p < m_slices.size(); ++p) {
            const int from = VPieMenuWidget_directionFrom[p];
            if (angle >= from && angle < from + 60)
                return p;
        }
        return -1;
    }
    for (int i = 0; i < m_slices.size(); ++i) {
        const Slice &slice = m_slices.at(i);
        const QPoint p = global - m_center - slice.hoverOffset;
        if (slice.hitMask.valid(p) && slice.hitMask.pixel(p) == QColor(Qt::black).rgba())
            return i;
    }
    return -1;
}

bool VPieMenuWidget::isVisibleSlice(int index) const
{
    return index >= 0 && index < m_slices.size() && m_slices.at(index).visible;
}

void VPieMenuWidget::setHoveredAndPressed(int hovered, int pressed)
{
    if (hovered == m_hoveredSlice && pressed == m_pressedSlice)
        return;
    m_hoveredSlice = hovered;
    m_pressedSlice = pressed;
    refresh();
}

void VPieMenuWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_quickSelectActive
        = VPieMenu::quickSelect() && VOperatingSystem::isMouseButtonPressed(Qt::LeftButton);
    m_quickSelectArmed = false;
    QTimer::singleShot(durationPerFrame(int(m_slices.size()), VPieMenu::animationSpeed()), this,
        &VPieMenuWidget::slotOnMouseTimerTicked);
    startAnimation(true);
}

void VPieMenuWidget::slotOnMouseTimerTicked()
{
    if (m_opening || m_closing) {
        QTimer::singleShot(VPieMenuWidget_pollMs, this, &VPieMenuWidget::slotOnMouseTimerTicked);
        return;
    }
    const bool held = VOperatingSystem::isMouseButtonPressed(Qt::LeftButton);
    const QPoint cursor = QCursor::pos();
    int hit = sliceAtPos(cursor);
    if (m_quickSelectActive && !m_quickSelectArmed) {
        const QPoint d = cursor - m_center;
        if (std::hypot(double(d.x()), double(d.y())) > 75.0)
            m_quickSelectArmed = true;
        else
            hit = -1;
    }
    const QString tip = (!held && isVisibleSlice(hit)) ? m_slices.at(hit).toolTip : QString();
    if (held)
        setHoveredAndPressed(-1, hit);
    else
        setHoveredAndPressed(hit, -1);
    if (!m_quickSelectActive || held) {
        if (toolTip() != tip)
            setToolTip(tip);
        QTimer::singleShot(VPieMenuWidget_pollMs, this, &VPieMenuWidget::slotOnMouseTimerTicked);
        return;
    }
    const bool chosen = isVisibleSlice(hit);
    if (chosen)
        startAnimation(false);
    m_quickSelectActive = false;
    m_quickSelectArmed = false;
    if (chosen)
        Q_EMIT signalOnSliceClicked(hit);
}

void VPieMenuWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_quickSelectActive || m_pressedSlice >= 0)
        return;
    setHoveredAndPressed(sliceAtPos(event->globalPosition().toPoint()), m_pressedSlice);
}

void VPieMenuWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_quickSelectActive)
        return;
    setHoveredAndPressed(-1, sliceAtPos(event->globalPosition().toPoint()));
}

void VPieMenuWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_quickSelectActive)
        return;
    const int hit = sliceAtPos(event->globalPosition().toPoint());
    if (hit == m_pressedSlice && isVisibleSlice(hit)) {
        startAnimation(false);
        Q_EMIT signalOnSliceClicked(hit);
        return;
    }
    setHoveredAndPressed(hit, -1);
}

void VPieMenuWidget::enterEvent(QEnterEvent *event)
{
    event->accept();
}

void VPieMenuWidget::leaveEvent(QEvent *event)
{
    event->accept();
    if (m_hoveredSlice != -1)
        setHoveredAndPressed(-1, m_pressedSlice);
}

void VPieMenuWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (!m_closing)
        startAnimation(false);
}

bool VPieMenuWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && m_target) {
        const QPoint center = calcPosition(m_target, m_rect);
        if (center != m_center) {
            m_center = center;
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VPieMenuWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, m_canvas);
}

} // namespace vorlyn
