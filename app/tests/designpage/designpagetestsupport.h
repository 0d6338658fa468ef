#ifndef VORLYN_DESIGNPAGETESTSUPPORT_H
#define VORLYN_DESIGNPAGETESTSUPPORT_H

// Shared by the design page tests: the heron skin packs beside the private copy of the test
// program, a signed-in user with fresh header settings, and picture files to choose.

#include "vcontact.h"
#include "vdir.h"
#include "vsettings.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettings.h"
#include "vskinuserinfopanelsettingsback.h"
#include "vstyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>

namespace designpagetest {

inline bool installSkins()
{
    const QString link = QCoreApplication::applicationDirPath() + QStringLiteral("/skins");
    if (!QFileInfo::exists(link) && !QFile::link(QStringLiteral(VORLYN_SKINS_DIR), link))
        return false;
    return vorlyn::VStyle::init(QStringLiteral("heron"));
}

// Signs a user in and gives it header settings with the built-in pictures only.
inline void freshHeaderSettings()
{
    vorlyn::VContact::setCurrentUser(vorlyn::VContact(3), QStringLiteral("123456"));
    {
        vorlyn::VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
        settings.remove(QStringLiteral("uip"));
    }
    QDir(vorlyn::VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), false))
        .removeRecursively();
    vorlyn::VSkinUserInfoPanel::settings().load();
}

// A picture file of one colour; empty path when it could not be written.
inline QString writePicture(const QString &path, QColor color, QSize size = QSize(60, 30),
    const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, format) ? path : QString();
}

inline vorlyn::VSkinUserInfoPanelSettingsBack *addOwnBack(const QString &source)
{
    auto *back = new vorlyn::VSkinUserInfoPanelSettingsBack(
        source, QSizeF(1.0, 1.0), QPoint(0, 0), false, true, QColor(), QColor());
    vorlyn::VSkinUserInfoPanel::settings().addBack(back);
    return back;
}

// Mouse events straight to a widget, without the window system in between.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos,
    Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::NoButton)
{
    const QPointF local(pos);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

inline void moveTo(QWidget *widget, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void release(QWidget *widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

} // namespace designpagetest

#endif
