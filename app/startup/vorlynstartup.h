#ifndef VORLYN_VORLYNSTARTUP_H
#define VORLYN_VORLYNSTARTUP_H

#include "vorlynapp_export.h"

#include <QString>

namespace vorlyn {

/*
 * The program's start-up, from the command line to the event loop: the Qt version check, the
 * single-instance application object and the hand-over to a running instance, the maintenance
 * steps, the crash handler, the end of a call process left behind, names and library paths,
 * the cryptography check, the debug log, the cross-thread types, the reference data, the style,
 * the URL handler and the main controller. main() only calls run().
 *
 * The steps that can be checked on their own are public here. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynStartup
{
public:
    VorlynStartup() = delete;

    // The whole start-up and the event loop; the process's exit code.
    static int run(int &argc, char **argv);

    // "6.4.2" as 6·65536 + 4·256 + 2; missing parts count as 0.
    static int versionNumber(const QString &version);
    // True when the run-time version is the required one or newer.
    static bool isQtVersionSufficient(const QString &required, const QString &found);
    static QString incompatibleQtText(
        const QString &program, const QString &required, const QString &found);

    // The cryptography library can make an RSA key (OpenSSL, EVP interface).
    static bool isCryptoAvailable();

    // Ends a call process of the program folder that an earlier run left behind, but only when
    // no other process of the main program runs. Both are full paths; processes of other users
    // are never touched. True when a call process was ended.
    static bool terminateLeftoverCallProcess(
        const QString &mainProgram, const QString &callProgram);

    // The types that cross threads in queued signals, each under its name (and the
    // namespace-qualified name where both are used).
    static void registerMetaTypes();
    static QStringList registeredMetaTypeNames();

    // The login server address from "--loginserver": an IP address only. A host name or any
    // other text is logged and gives the empty text (the built-in login server).
    static QString loginServerAddress(const QString &parameter);

    // The single-instance key: "vorlyn" followed by the home folder.
    static QString singleInstanceKey();

    // "<program folder>/plugins": the only library path added. Qt loads its plug-ins from
    // every library path without any check, so no folder the user's files may hold is added.
    static void addLibraryPaths();
};

} // namespace vorlyn

#endif
