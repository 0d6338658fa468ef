#include "vdesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace vorlyn {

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
