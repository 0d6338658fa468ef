#include "vtestdaemon.h"

#include <QFile>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace vorlyn {

VTestDaemon::VTestDaemon(QObject *parent)
    : QProcess(parent)
{
    const pid_t test = ::getpid();
    // In the child, between fork and exec: async-signal-safe calls only.
    setChildProcessModifier([test] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have died before the signal was armed: then nobody would send it.
        if (::getppid() != test)
            ::_exit(127);
    });
    connect(this, &QProcess::started, this, [this] { enlist(); });
}

VTestDaemon::~VTestDaemon()
{
    stop();
}

QByteArray VTestDaemon::startTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    // "pid (name) state ppid ...": the name may hold anything, the fields follow its last ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19); // field 22 of the whole line
}

void VTestDaemon::stop(int graceMsecs)
{
    if (state() == QProcess::Starting)
        waitForStarted();
    if (m_group <= 0)
        return;
    if (state() == QProcess::Running) {
        signalGroup(SIGTERM);
        if (!waitForFinished(graceMsecs)) {
            signalGroup(SIGKILL);
            waitForFinished(-1);
        }
    }
    // What the daemon started may still run in its group after the daemon itself has gone.
    signalGroup(SIGKILL);
    delist();
    m_group = 0;
}

void VTestDaemon::signalGroup(int signal) const
{
    const QByteArray now = startTime(m_group);
    if (now.isEmpty() || now == m_startTime)
        ::kill(-pid_t(m_group), signal);
}

void VTestDaemon::enlist()
{
    m_startTime = startTime(processId());
    // Without its start time the number could not be told from a later process's one.
    m_group = m_startTime.isEmpty() ? 0 : processId();
    const QString folder = qEnvironmentVariable("VORLYN_TEST_DAEMONS");
    if (m_group <= 0 || folder.isEmpty())
        return;
    QFile entry(folder + QLatin1Char('/') + QString::number(m_group));
    if (entry.open(QIODevice::WriteOnly) && entry.write(m_startTime) == m_startTime.size())
        m_listEntry = entry.fileName();
    else
        qWarning("VTestDaemon: cannot list the daemon's group in %s", qPrintable(folder));
}

void VTestDaemon::delist()
{
    if (!m_listEntry.isEmpty())
        QFile::remove(m_listEntry);
    m_listEntry.clear();
}

} // namespace vorlyn
