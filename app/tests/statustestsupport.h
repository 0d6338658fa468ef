#ifndef VORLYN_STATUSTESTSUPPORT_H
#define VORLYN_STATUSTESTSUPPORT_H

// Shared by the tests of the status list, the status view and the user info panel: the skin
// packs beside the (private copy of the) test program, as in an installation, so that the
// status icons and the close mark are real pictures.

#include "vcommmain.h"
#include "vstyle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

namespace statustest {

// With the program's style (heron), or with the platform style, whose status icons are drawn
// by the contact store's channels: the heron skin packs carry no status pictures yet.
inline bool installSkins(bool heron = true)
{
    const QString link = QCoreApplication::applicationDirPath() + QStringLiteral("/skins");
    if (!QFileInfo::exists(link) && !QFile::link(QStringLiteral(VORLYN_SKINS_DIR), link))
        return false;
    return !heron || vorlyn::VStyle::init(QStringLiteral("heron"));
}

// Pictures compared by their pixels.
inline QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Logs in at the local test service (its login port set with the short intervals) and waits
// until the connection is online.
inline bool login(const QString &userId, const QByteArray &password)
{
    vorlyn::VCommMain &comm = vorlyn::VCommMain::instance();
    QSignalSpy success(&comm, &vorlyn::VCommMain::onLoginSuccess);
    if (!comm.login(userId, password, vorlyn::VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || success.count() == 1) && comm.isOnline();
}

} // namespace statustest

#endif
