#ifndef VORLYN_VCRASHHANDLER_H
#define VORLYN_VCRASHHANDLER_H

#include "vorlynapp_export.h"

#include <QByteArray>
#include <QString>

namespace vorlyn {

/*
 * Catches the program's crashes (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and an uncaught
 * exception), writes a text report (signal, backtrace, build tag) into the dump folder and runs
 * the crash reporter "crashSender" of the program folder with the dump folder, the dump id, the
 * build tag and the signed-in user id, then lets the process die of the signal.
 *
 * A crash may happen on any thread and in any state of the heap, so the handler runs on its
 * own signal stack and uses only async-signal-safe calls: everything it needs (paths, the
 * reporter's argument list, the dump id) is prepared by install(); the user id is an atomic
 * that the login sets and the logout clears. Core files are off unless a full memory dump is
 * asked for, since they would hold the whole process memory.
 */
class VORLYNAPP_EXPORT VCrashHandler
{
public:
    VCrashHandler() = delete;

    // Prepares the report and the reporter's arguments and installs the handlers. The dump
    // folder is created (0700) when missing. False when it can not be prepared.
    static bool install(const QString &dumpFolder, const QString &programFolder,
        const QByteArray &buildTag, bool fullMemoryDump);
    // Restores the handlers that were there before install().
    static void uninstall();
    static bool isInstalled();

    static void setCurrentUserId(quint32 userId);
    static quint32 currentUserId();

    // The prepared names: the report file and the reporter's path.
    static QString dumpId();
    static QString reportPath();
    static QString crashSenderPath();

    // Runs after the report has been tried: when it was written, starts the crash reporter
    // with the dump folder, the dump id, the build tag and the user id and waits for it.
    // Async-signal-safe.
    static bool minidumpCallback(const char *dumpFolder, const char *dumpId, bool succeeded);
};

} // namespace vorlyn

#endif
