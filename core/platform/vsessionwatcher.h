#ifndef VORLYN_VSESSIONWATCHER_H
#define VORLYN_VSESSIONWATCHER_H

#include <QObject>

namespace vorlyn {

/*
 * Listens to the login manager (logind on the system bus) for sleep and shut-down and to the
 * session manager's commit request for log-off, and passes them on as plain signals. Lives in
 * the GUI thread. Without a system bus it stays silent.
 */
class VSessionWatcher : public QObject
{
    Q_OBJECT

public:
    explicit VSessionWatcher(QObject *parent = nullptr);

Q_SIGNALS:
    // true before the machine sleeps, false after it woke up
    void sleepAnnounced(bool start);
    void logoutAnnounced();

private Q_SLOTS:
    void slotPrepareForSleep(bool start);
    void slotPrepareForShutdown(bool start);
};

} // namespace vorlyn

#endif
