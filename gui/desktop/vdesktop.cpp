#include "vdesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vorlyn {

namespace {

// The X connection of the application, null on other platforms.
xcb_connection_t *VDesktop_connection()
{
    auto *app = qGuiApp;
    if (!app)
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t VDesktop_root(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t VDesktop_atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A CARDINAL property of a window, -1 when it is absent.
int VDesktop_cardinal(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    const xcb_atom_t atom = VDesktop_atom(connection, name);
    if (atom == XCB_ATOM_NONE)
        return -1;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    int value = -1;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        const quint32 raw = *static_cast<const quint32 *>(xcb_get_property_value(reply));
        // 0xFFFFFFFF: on all desktops.
        value = raw > quint32(INT_MAX) ? -1 : int(raw);
    }
    free(reply);
    return value;
}

// The X window of a widget's top-level window, none before it was created.
xcb_window_t VDesktop_window(QWidget *widget)
{
    if (!widget)
        return XCB_WINDOW_NONE;
    QWidget *top = widget->window();
    if (!top->testAttribute(Qt::WA_WState_Created))
        return XCB_WINDOW_NONE;
    return xcb_window_t(top->winId());
}

} // namespace

int VDesktop::currentDesktop(QWidget *widget)
{
    xcb_connection_t *connection = VDesktop_connection();
    const xcb_window_t window = VDesktop_window(widget);
    if (!connection || window == XCB_WINDOW_NONE)
        return -1;
    return VDesktop_cardinal(connection, window, "_NET_WM_DESKTOP");
}

int VDesktop::currentActiveDesktop()
{
    xcb_connection_t *connection = VDesktop_connection();
    if (!connection)
        return -1;
    return VDesktop_cardinal(connection, VDesktop_root(connection), "_NET_CURRENT_DESKTOP");
}

void VDesktop::setDesktop(QWidget *widget, int desktop)
{
    xcb_connection_t *connection = VDesktop_connection();
    const xcb_window_t window = VDesktop_window(widget);
    if (!connection || window == XCB_WINDOW_NONE || desktop < 0)
        return;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = VDesktop_atom(connection, "_NET_WM_DESKTOP");
    event.data.data32[0] = quint32(desktop);
    event.data.data32[1] = 1; // a request of an application
    xcb_send_event(connection, 0, VDesktop_root(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

void VDesktop::setCentered(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = nullptr;
    if (QWidget *parent = widget->parentWidget())
        screen = parent->screen();
    else
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect rect(QPoint(0, 0), widget->size());
    rect.moveCenter(screen->geometry().center());
    widget->move(rect.topLeft());
}

void VDesktop::setForeground(QWidget *widget)
{
    if (!widget)
        return;
    if (widget->isMinimized())
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    if (!widget->isVisible())
        widget->show();
    widget->raise();
    widget->activateWindow();
}

void VDesktop::setBackgroundColor(QWidget *widget, QColor color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(color, Qt::SolidPattern));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
    widget->repaint();
}

} // namespace vorlyn
