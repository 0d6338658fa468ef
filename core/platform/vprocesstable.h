#ifndef VORLYN_VPROCESSTABLE_H
#define VORLYN_VPROCESSTABLE_H

#include "vcore_export.h"

#include <QList>
#include <QString>

namespace vorlyn {

/*
 * The processes of the current user, read from /proc: process id and the path of the running
 * executable. Processes of other users are never listed, so nothing that matches a name can reach
 * them. Stateless; any thread may call it.
 */
class VCORE_EXPORT VProcessTable
{
public:
    struct Entry
    {
        qint64 pid = 0;
        QString executablePath; // as the kernel reports it; empty when unreadable
    };

    VProcessTable() = delete;

    static QList<Entry> ownUserProcesses();
    // Ends one process of the current user: SIGTERM, then SIGKILL when it has not ended within
    // the grace time. True when the process is gone (or only a zombie awaiting its parent).
    static bool terminate(qint64 pid, int graceMilliseconds = 2000);
    static bool hasEnded(qint64 pid);
};

} // namespace vorlyn

#endif
