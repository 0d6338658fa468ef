#ifndef VORLYN_TRAYTESTSUPPORT_H
#define VORLYN_TRAYTESTSUPPORT_H

#include "vorlyntray.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace traytest {

// The pictures the tray icon can show, by resource name.
inline QStringList trayPictureNames()
{
    return { QStringLiteral("tray_offline-16x16.png"), QStringLiteral("tray_online-16x16.png"),
        QStringLiteral("tray_away-16x16.png"), QStringLiteral("tray_dnd-16x16.png"),
        QStringLiteral("new_save-16"), QStringLiteral("new_mail-16") };
}

// The picture the tray shows now, by its resource name; "other" for none of them.
inline QString trayPicture()
{
    const QImage shown = vorlyn::VorlynTray::instance()->icon().pixmap(16, 16).toImage();
    for (const QString &name : trayPictureNames()) {
        if (QIcon(QLatin1String(":/") + name).pixmap(16, 16).toImage() == shown)
            return name;
    }
    return QStringLiteral("other");
}

// QtTest's logger is not made for messages from other threads while it moves from one test
// function to the next (the connection's and the synchronizer's threads write debug lines at any
// time): those go straight to the error output, the test thread's own to QtTest as before.
inline QtMessageHandler &previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void threadSafeMessageHandler(
    QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        previousMessageHandler()(type, context, message);
        return;
    }
    static QMutex lock;
    QMutexLocker locker(&lock);
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

inline void installThreadSafeMessageHandler()
{
    previousMessageHandler() = qInstallMessageHandler(threadSafeMessageHandler);
}

inline void restoreMessageHandler()
{
    qInstallMessageHandler(previousMessageHandler());
}

} // namespace traytest

#endif
