#include "vscreenshooterfullscreencutter.h"

#include "vcomponentcommunication.h"
#include "vdir.h"
#include "vfont.h"
#include "voperatingsystem.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int cutterHandleSize = 5;
constexpr int cutterHandleReach = 2;
constexpr int cutterEdgeZone = 10;
constexpr int cutterMinimumExtent = 3;
constexpr int cutterHintDelay = 2000;
const QColor cutterShade = QColor(0xff606060);

} // namespace

VScreenShooter_FullscreenCutter::VScreenShooter_FullscreenCutter(
    QPixmap screenImage, int screenNumber, bool desktopSharing)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_screenImage(screenImage)
    , m_desktopSharing(desktopSharing)
    , m_screenNumber(screenNumber)
{
    vorlyn::VOperatingSystem::hideWindowFromTaskBar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screenNumber >= 0 && screenNumber < screens.size())
        setGeometry(screens.at(screenNumber)->geometry());
    else if (QScreen *primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::ActiveWindowFocusReason);

    if (desktopSharing) {
        m_actionPicture = QPixmap(QStringLiteral(":/desktop_sharing_button_standart-32x32.png"));
        m_actionPictureHovered
            = QPixmap(QStringLiteral(":/desktop_sharing_button_hover-32x32.png"));
        m_actionPicturePressed
            = QPixmap(QStringLiteral(":/desktop_sharing_button_pressed-32x32.png"));
        m_hintText = tr("Please select the area on the screen that you want to share by pressing "
                        "the left mouse button and dragging your mouse.",
            "hint if user doesn't select anything, for desktop sharing");
    } else {
        m_actionPicture = QPixmap(QStringLiteral(":/snapshot-snap-32.png"));
        m_actionPictureHovered = QPixmap(QStringLiteral(":/snapshot-snap-hover-32.png"));
        m_actionPicturePressed = QPixmap(QStringLiteral(":/snapshot-snap-pressed-32.png"));
        m_hintText = tr("Please select the area on the screen that you want as an image by "
                        "pressing the left mouse button and dragging your mouse.",
            "hint if user doesn't select anything");
    }
    m_closePicture = QPixmap(QStringLiteral(":/snapshot-close-32.png"));
    m_closePictureHovered = QPixmap(QStringLiteral(":/snapshot-close-hover-32.png"));
    m_closePicturePressed = QPixmap(QStringLiteral(":/snapshot-close-pressed-32.png"));

    QTimer::singleShot(
        cutterHintDelay, this, &VScreenShooter_FullscreenCutter::slotOnUserIsAnIdiot);
}

VScreenShooter_FullscreenCutter::~VScreenShooter_FullscreenCutter()
{
    if (!m_resultDelivered)
        emit atFailed();
}

QRect VScreenShooter_FullscreenCutter::normalizedCorners(const QRect &selection)
{
    // The corners are inclusive pixels: swapping them keeps both edges where the user put
    // them, where QRect::normalized() would move each inwards by one.
    return QRect(QPoint(qMin(selection.left(), selection.right()),
                     qMin(selection.top(), selection.bottom())),
        QPoint(
            qMax(selection.left(), selection.right()), qMax(selection.top(), selection.bottom())));
}

bool VScreenShooter_FullscreenCutter::isValidSelection(const QRect &selection)
{
    return qAbs(selection.right() - selection.left()) >= cutterMinimumExtent
        && qAbs(selection.bottom() - selection.top()) >= cutterMinimumExtent;
}

void VScreenShooter_FullscreenCutter::slotOnUserIsAnIdiot()
{
    if (m_hasSelection)
        return;
    m_hintVisible = true;
    update();
}

QRect VScreenShooter_FullscreenCutter::handleRect(int handle) const
{
    const QRect s = normalizedCorners(m_selection);
    const int x1 = s.left(), y1 = s.top(), x2 = s.right(), y2 = s.bottom();
    const int mx = x1 - 1 + (x2 - x1 + 1) / 2;
    const int my = y1 - 1 + (y2 - y1 + 1) / 2;
    const QPoint corners[] = {
        { x1 - 1, y1 - 1 }, // top-left
        { mx, y1 - 1 }, // top-middle
        { x2 - 2, y1 - 1 }, // top-right
        { x2 - 2, my }, // middle-right
        { x2 - 2, y2 - 2 }, // bottom-right
        { mx, y2 - 2 }, // bottom-middle
        { x1 - 1, y2 - 2 }, // bottom-left
        { x1 - 1, my }, // middle-left
    };
    return QRect(corners[handle], QSize(cutterHandleSize, cutterHandleSize));
}

QRect VScreenShooter_FullscreenCutter::buttonBar() const
{
    const QRect s = normalizedCorners(m_selection);
    const QSize action = m_actionPicture.size();
    const int closeWidth = m_closePicture.width();
    QRect bar(
        QPoint(s.right() - action.width() - closeWidth - 10, s.bottom() - action.height() - 5),
        QPoint(s.right() - 6, s.bottom() - 6));
    const QRect area = contentsRect();
    // Keep the bar on the screen: first no edge beyond the left or top, then none beyond the
    // right or bottom.
    if (bar.left() < area.left())
        bar.moveLeft(area.left());
    if (bar.top() < area.top())
        bar.moveTop(area.top());
    if (bar.right() > area.right())
        bar.moveRight(area.right());
    if (bar.bottom() > area.bottom())
        bar.moveBottom(area.bottom());
    return bar;
}

QRect VScreenShooter_FullscreenCutter::actionRect() const
{
    return QRect(buttonBar().topLeft(), m_actionPicture.size());
}

QRect VScreenShooter_FullscreenCutter::closeRect() const
{
    const QRect bar = buttonBar();
    QRect close(QPoint(0, bar.top()), m_closePicture.size());
    close.moveRight(bar.right() - 1);
    return close;
}

QRect VScreenShooter_FullscreenCutter::hintRect() const
{
    return QRect(contentsRect().topLeft() + QPoint(20, 20), QSize(500, 500));
}

VScreenShooter_FullscreenCutter::HitArea VScreenShooter_FullscreenCutter::hitTest(
    const QPoint &point) const
{
    if (!m_hasSelection)
        return HitOutside;
    if (m_dragMode == NoDrag) {
        if (actionRect().contains(point))
            return HitAction;
        if (closeRect().contains(point))
            return HitClose;
    }
    const QRect s = normalizedCorners(m_selection);
    const QRect grown
        = s.adjusted(-cutterEdgeZone, -cutterEdgeZone, cutterEdgeZone, cutterEdgeZone);
    const QRect shrunk
        = s.adjusted(cutterEdgeZone, cutterEdgeZone, -cutterEdgeZone, -cutterEdgeZone);
    if (grown.contains(point) && !shrunk.contains(point)) {
        for (int handle = 0; handle < 8; ++handle) {
            if (handleRect(handle)
                    .adjusted(-cutterHandleReach, -cutterHandleReach, cutterHandleReach,
                        cutterHandleReach)
                    .contains(point))
                return HitArea(HitTopLeft + handle);
        }
    }
    return s.contains(point) ? HitInside : HitOutside;
}

void VScreenShooter_FullscreenCutter::decideValidity()
{
    m_hasSelection = isValidSelection(m_selection);
    if (m_hasSelection) {
        m_selectionMade = true;
        m_hintVisible = false;
    }
}

void VScreenShooter_FullscreenCutter::applyPoint(const QPoint &p)
{
    const QRect before = normalizedCorners(m_selection);
    switch (m_dragMode) {
    case NewSelection:
    case FirstHandleDrag + 4: // bottom-right
        m_selection.setBottomRight(p);
        break;
    case MoveSelection:
        m_selection = m_selectionAtPress.translated(p.x() - m_moveOriginX, p.y() - m_moveOriginY);
        break;
    case FirstHandleDrag: // top-left
        m_selection.setTopLeft(p);
        break;
    case FirstHandleDrag + 1: // top-middle
        m_selection.setTop(p.y());
        break;
    case FirstHandleDrag + 2: // top-right
        m_selection.setRight(p.x());
        m_selection.setTop(p.y());
        break;
    case FirstHandleDrag + 3: // middle-right
        m_selection.setRight(p.x());
        break;
    case FirstHandleDrag + 5: // bottom-middle
        m_selection.setBottom(p.y());
        break;
    case FirstHandleDrag + 6: // bottom-left
        m_selection.setLeft(p.x());
        m_selection.setBottom(p.y());
        break;
    case FirstHandleDrag + 7: // middle-left
        m_selection.setLeft(p.x());
        break;
    default:
        return;
    }
    decideValidity();
    const int m = cutterEdgeZone;
    update(before.adjusted(-m, -m, m, m));
    update(normalizedCorners(m_selection).adjusted(-m, -m, m, m));
}

void VScreenShooter_FullscreenCutter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_visible)
        return;
    const QPoint p = event->position().toPoint();
    m_hadSelectionAtPress = m_hasSelection;
    m_selectionAtPress = m_selection;
    const HitArea hit = hitTest(p);
    switch (hit) {
    case HitInside:
        m_dragMode = MoveSelection;
        m_moveOriginX = p.x();
        m_moveOriginY = p.y();
        break;
    case HitOutside:
        m_dragMode = NewSelection;
        m_hasSelection = false;
        m_selection = QRect(p, p);
        break;
    case HitAction:
        m_dragMode = ActionPressed;
        break;
    case HitClose:
        m_dragMode = ClosePressed;
        break;
    default:
        m_dragMode = FirstHandleDrag + (hit - HitTopLeft);
        break;
    }
    update();
}

void VScreenShooter_FullscreenCutter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_visible)
        return;
    const QPoint p = event->position().toPoint();
    if (m_dragMode == NoDrag || m_dragMode == ActionPressed || m_dragMode == ClosePressed) {
        if (m_dragMode != ClosePressed) {
            const bool hovered = m_hasSelection && actionRect().contains(p);
            if (hovered != m_actionHovered) {
                m_actionHovered = hovered;
                update(actionRect());
            }
        }
        if (m_dragMode != ActionPressed) {
            const bool hovered = m_hasSelection && closeRect().contains(p);
            if (hovered != m_closeHovered) {
                m_closeHovered = hovered;
                update(closeRect());
            }
        }
        if (m_dragMode == NoDrag) {
            Qt::CursorShape shape = Qt::CrossCursor;
            switch (hitTest(p)) {
            case HitInside:
                shape = Qt::SizeAllCursor;
                break;
            case HitAction:
            case HitClose:
                shape = Qt::PointingHandCursor;
                break;
            case HitTopLeft:
            case HitBottomRight:
                shape = Qt::SizeFDiagCursor;
                break;
            case HitTopMiddle:
            case HitBottomMiddle:
                shape = Qt::SizeVerCursor;
                break;
            case HitTopRight:
            case HitBottomLeft:
                shape = Qt::SizeBDiagCursor;
                break;
            case HitMiddleRight:
            case HitMiddleLeft:
                shape = Qt::SizeHorCursor;
                break;
            case HitOutside:
                break;
            }
            if (cursor().shape() != shape)
                setCursor(shape);
        }
        return;
    }
    applyPoint(p);
}

void VScreenShooter_FullscreenCutter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_visible || m_dragMode == NoDrag)
        return;
    const QPoint p = event->position().toPoint();
    if (m_dragMode == ActionPressed || m_dragMode == ClosePressed) {
        const bool action = m_dragMode == ActionPressed;
        m_selection = m_selectionAtPress;
        m_hasSelection = m_hadSelectionAtPress;
        const bool onButton = (action ? actionRect() : closeRect()).contains(p);
        m_dragMode = NoDrag;
        update();
        if (onButton) {
            if (action)
                accept();
            else
                close();
        }
        return;
    }
    applyPoint(p);
    m_dragMode = NoDrag;
    m_selection = normalizedCorners(m_selection);
    decideValidity();
    update();
}

void VScreenShooter_FullscreenCutter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_visible)
        return;
    const QPoint p = event->position().toPoint();
    if (m_hadSelectionAtPress && normalizedCorners(m_selectionAtPress).contains(p)) {
        m_selection = normalizedCorners(m_selectionAtPress);
        m_hasSelection = true;
        m_dragMode = NoDrag;
        accept();
    } else {
        close();
    }
}

void VScreenShooter_FullscreenCutter::keyPressEvent(QKeyEvent *event)
{
    if (!m_visible)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void VScreenShooter_FullscreenCutter::keyReleaseEvent(QKeyEvent *event)
{
    if (m_visible)
        QWidget::keyReleaseEvent(event);
}

void VScreenShooter_FullscreenCutter::focusInEvent(QFocusEvent *event)
{
    if (m_visible)
        QWidget::focusInEvent(event);
}

void VScreenShooter_FullscreenCutter::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (m_visible)
        close();
}

void VScreenShooter_FullscreenCutter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_visible = true;
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void VScreenShooter_FullscreenCutter::hideEvent(QHideEvent *event)
{
    m_visible = false;
    QWidget::hideEvent(event);
}

void VScreenShooter_FullscreenCutter::accept()
{
    if (m_hasSelection) {
        const QRect selection = normalizedCorners(m_selection);
        if (m_desktopSharing) {
            m_resultDelivered = true;
            const QRect desktop = selection.translated(geometry().topLeft());
            emit atSucceeded(desktop, qint32(m_screenNumber));
        } else if (!m_screenImage.isNull()) {
            vorlyn::VComponentCommunication::emitPlaySound(vorlyn::VDir::soundsPath(false)
                + QStringLiteral("/standard/vorlyn_screenshot.wav"));
            m_resultDelivered = true;
            // The picture may hold more device pixels than the widget has pixels.
            const qreal ratio = m_screenImage.devicePixelRatio();
            const QRect pixels((QPointF(selection.topLeft()) * ratio).toPoint(),
                (QSizeF(selection.size()) * ratio).toSize());
            QPixmap part = m_screenImage.copy(pixels);
            part.setDevicePixelRatio(1.0);
            emit atSucceeded(part);
        }
    }
    close();
}

void VScreenShooter_FullscreenCutter::paintEvent(QPaintEvent *event)
{
    if (m_screenImage.isNull())
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.setClipRegion(event->region());
    const qreal ratio = m_screenImage.devicePixelRatio();
    painter.drawPixmap(exposed, m_screenImage,
        QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));

    const QRect area = contentsRect();
    painter.setPen(Qt::NoPen);
    if (m_hasSelection) {
        const QRect s = normalizedCorners(m_selection);
        painter.setOpacity(0.5);
        const QRect bands[] = {
            QRect(QPoint(area.left(), area.top()), QPoint(area.right(), s.top())),
            QRect(QPoint(area.left(), s.bottom()), QPoint(area.right(), area.bottom())),
            QRect(QPoint(area.left(), s.top() + 1), QPoint(s.left(), s.bottom() - 1)),
            QRect(QPoint(s.right(), s.top() + 1), QPoint(area.right(), s.bottom() - 1)),
        };
        for (const QRect &band : bands) {
            if (band.isValid() && band.intersects(exposed))
                painter.fillRect(band, cutterShade);
        }
        painter.setOpacity(1.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawRect(
            QRect(QPoint(s.left() + 1, s.top() + 1), QPoint(s.right() - 1, s.bottom() - 1))
                .adjusted(0, 0, -1, -1));
        painter.setPen(Qt::NoPen);
        for (int handle = 0; handle < 8; ++handle)
            painter.fillRect(handleRect(handle), Qt::black);
    } else {
        painter.setOpacity(0.5);
        painter.fillRect(area, cutterShade);
        painter.setOpacity(1.0);
    }

    if (m_hasSelection
        && (m_dragMode == NoDrag || m_dragMode == ActionPressed || m_dragMode == ClosePressed)) {
        const QPixmap &action = !m_actionHovered ? m_actionPicture
            : m_dragMode == ActionPressed        ? m_actionPicturePressed
                                                 : m_actionPictureHovered;
        const QPixmap &close = !m_closeHovered ? m_closePicture
            : m_dragMode == ClosePressed       ? m_closePicturePressed
                                               : m_closePictureHovered;
        painter.drawPixmap(actionRect().topLeft(), action);
        painter.drawPixmap(closeRect().topLeft(), close);
    }

    if (m_hintVisible && hintRect().intersects(exposed)) {
        const int flags = Qt::TextWordWrap | Qt::AlignTop | Qt::AlignHCenter;
        const auto enlarged = [](QFont font) {
            if (font.pixelSize() > 0)
                font.setPixelSize(int(font.pixelSize() * 1.5));
            else
                font.setPointSize(int(font.pointSizeF() * 1.5));
            return font;
        };
        const QRect box = hintRect();
        vorlyn::VFont::adapt(painter, vorlyn::VFont::Huge | vorlyn::VFont::Black);
        painter.setFont(enlarged(painter.font()));
        painter.drawText(box.adjusted(2, 2, 0, 0), flags, m_hintText);
        vorlyn::VFont::adapt(painter, vorlyn::VFont::Huge | vorlyn::VFont::White);
        painter.setFont(enlarged(painter.font()));
        painter.drawText(box, flags, m_hintText);
    }
}
