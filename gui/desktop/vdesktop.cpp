#include "vdesktop.h"

#include "voperatingsystem.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace vorlyn {

namespace {

// The flags that make a window frameless and keep it over all others.
constexpr Qt::WindowFlags s_fullscreenFlags
    = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

int VDesktop_screenNumber(QScreen *screen)
{
    const qsizetype number = QGuiApplication::screens().indexOf(screen);
    return number < 0 ? 0 : int(number);
}

QScreen *VDesktop_screenUnderMouse()
{
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// The screen a window is placed on: the one of its parent or, without a parent, the one under
// the mouse pointer.
QScreen *VDesktop_placementScreen(QWidget *window)
{
    if (QWidget *parent = window->parentWidget())
        return parent->screen();
    return VDesktop_screenUnderMouse();
}

// The screens form one coordinate space when every screen is a sibling of the primary one.
bool VDesktop_isVirtualDesktop(const QList<QScreen *> &screens)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return false;
    const QList<QScreen *> siblings = primary->virtualSiblings();
    for (QScreen *screen : screens) {
        if (!siblings.contains(screen))
            return false;
    }
    return true;
}

void VDesktop_setGeometry(QWidget *window, const QRect &geometry)
{
    if (window->geometry() != geometry)
        window->setGeometry(geometry);
}

} // namespace

void VDesktop::flashWindow(QWidget *window, bool on)
{
    Q_UNUSED(on)
    if (!window)
        return;
    // Until the user activates the window, as the task bar's flashing does.
    QApplication::alert(window, 0);
}

void VDesktop::setDesktop(QWidget *window, int screen)
{
    Q_UNUSED(window)
    Q_UNUSED(screen)
}

int VDesktop::currentActiveDesktop()
{
    if (!qGuiApp || QGuiApplication::screens().isEmpty())
        return 0;
    return VDesktop_screenNumber(QGuiApplication::screenAt(QCursor::pos()));
}

int VDesktop::currentDesktop(QWidget *window)
{
    if (!window)
        return 0;
    return VDesktop_screenNumber(window->screen());
}

void VDesktop::setBackgroundColor(QWidget *widget, const QColor &color)
{
    if (!widget || !color.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(color, Qt::SolidPattern));
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    widget->repaint();
}

void VDesktop::setCentered(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = VDesktop_placementScreen(window);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->size();
    // Integer division truncates toward zero, also for a window larger than the screen.
    const int x = area.left() + (area.width() - size.width()) / 2;
    const int y = area.top() + (area.height() - size.height()) / 2;
    VDesktop_setGeometry(window, QRect(QPoint(x, y), size));
}

void VDesktop::setForeground(QWidget *window)
{
    if (!window)
        return;
    window->activateWindow();
    window->raise();
    const Qt::WindowStates state = window->windowState();
    if (state.testFlag(Qt::WindowMinimized) && state.testFlag(Qt::WindowMaximized))
        window->showMaximized();
    else if (state.testFlag(Qt::WindowMinimized))
        window->showNormal();
    else
        window->show();
}

void VDesktop::showFullscreen(QWidget *window, bool oneScreen)
{
    if (!window)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || (!oneScreen && !VDesktop_isVirtualDesktop(screens)))
        oneScreen = true;

    // Changing the flags hides the window; flags that are there already leave it alone.
    const Qt::WindowFlags flags = window->windowFlags() | s_fullscreenFlags;
    if (flags != window->windowFlags())
        window->setWindowFlags(flags);
    VOperatingSystem::hideWindowFromTaskBar(window);

    QRect target;
    if (oneScreen) {
        if (QScreen *screen = VDesktop_placementScreen(window))
            target = screen->geometry();
    } else {
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
        for (QScreen *screen : screens) {
            const QRect geometry = screen->geometry();
            left = qMin(left, geometry.left());
            top = qMin(top, geometry.top());
            right = qMax(right, geometry.right());
            bottom = qMax(bottom, geometry.bottom());
        }
        target = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    if (target.isValid())
        VDesktop_setGeometry(window, target);

    if (!window->isVisible()) {
        if (oneScreen)
            window->showFullScreen();
        else
            window->show();
    }
    window->activateWindow();
    window->raise();
}

} // namespace vorlyn
