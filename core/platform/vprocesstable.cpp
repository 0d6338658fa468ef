#include "vprocesstable.h"

#include "vdebug.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlyn {

QList<VProcessTable::Entry> VProcessTable::ownUserProcesses()
{
    QList<Entry> entries;
    const uid_t me = ::geteuid();
    const QStringList names
        = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        const QByteArray folder = "/proc/" + name.toLatin1();
        struct stat info
        {
        };
        if (::stat(folder.constData(), &info) != 0 || info.st_uid != me)
            continue;
        char target[4096];
        const ssize_t length
            = ::readlink(QByteArray(folder + "/exe").constData(), target, sizeof(target) - 1);
        Entry entry;
        entry.pid = pid;
        if (length > 0)
            entry.executablePath = QFile::decodeName(QByteArray(target, int(length)));
        entries.append(entry);
    }
    return entries;
}

bool VProcessTable::hasEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (comm) S ...": the state follows the last closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size()
        && (line.at(close + 2) == 'Z' || line.at(close + 2) == 'X');
}

bool VProcessTable::terminate(qint64 pid, int graceMilliseconds)
{
    if (pid <= 0)
        return false;
    const auto waitForEnd = [pid, graceMilliseconds]() {
        QElapsedTimer timer;
        timer.start();
        while (!hasEnded(pid)) {
            if (timer.elapsed() > graceMilliseconds)
                return false;
            QThread::msleep(10);
        }
        return true;
    };
    if (::kill(pid_t(pid), SIGTERM) != 0) {
        VDEBUG("core") << "Cannot terminate process" << pid << ::strerror(errno);
        return false;
    }
    if (waitForEnd())
        return true;
    VDEBUG("core") << "Process" << pid << "ignored SIGTERM, killing it";
    if (::kill(pid_t(pid), SIGKILL) != 0)
        return hasEnded(pid);
    return waitForEnd();
}

} // namespace vorlyn
