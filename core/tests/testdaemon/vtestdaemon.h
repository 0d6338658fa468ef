#ifndef VORLYN_VTESTDAEMON_H
#define VORLYN_VTESTDAEMON_H

#include <QProcess>

namespace vorlyn {

/*
 * A server program that a test starts for itself: a private D-Bus daemon, a keyring, a proxy, a
 * STUN server. It never outlives the test, however the test ends:
 * - it runs in a process group of its own, and stop() (the destructor too) ends the whole group,
 *   the daemon and whatever it started: SIGTERM, then SIGKILL after a grace time;
 * - the kernel kills it when the test process dies (the parent-death signal), so a crash, an
 *   abort or a sanitizer's halt cannot leave it behind holding ctest's output pipe open;
 * - run-isolated.sh kills what is left of its group when the test is over: while the daemon
 *   runs, a file named after its group in the folder $VORLYN_TEST_DAEMONS holds the start time
 *   of the daemon (field 22 of /proc/<pid>/stat).
 * Process numbers come round again: a group is signalled only while its number still belongs
 * to the daemon (its process with that start time, or no process of that number at all).
 * Start it from the thread that lives as long as the test (the parent-death signal follows the
 * thread that started the process), usually the main thread. Everything else is QProcess.
 */
class VTestDaemon : public QProcess
{
public:
    explicit VTestDaemon(QObject *parent = nullptr);
    ~VTestDaemon() override;

    // Ends the daemon's process group: SIGTERM, then SIGKILL to whatever still runs after
    // graceMsecs; returns once the daemon has ended. Does nothing when it never started.
    void stop(int graceMsecs = 5000);

    // The daemon's process group (its process id) while it is in use, otherwise 0.
    qint64 processGroup() const { return m_group; }

    // The start time of a process as /proc gives it, empty when there is no such process.
    static QByteArray startTime(qint64 pid);

private:
    void enlist();
    void delist();
    void signalGroup(int signal) const;

    qint64 m_group = 0;
    QByteArray m_startTime;
    QString m_listEntry;
};

} // namespace vorlyn

#endif
