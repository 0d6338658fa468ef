#ifndef VORLYN_VAPPLICATIONSTARTER_H
#define VORLYN_VAPPLICATIONSTARTER_H

#include "vorlynapp_export.h"

#include <QStringList>
#include <QThread>

namespace vorlyn {

/*
 * Runs an outside program in a thread of its own and waits there until it ends, so that the GUI
 * thread never blocks on it. The program is started directly with its argument list, never
 * through a shell. The object deletes itself once the program has ended; the caller only creates
 * it and calls start().
 */
class VORLYNAPP_EXPORT VApplicationStarter : public QThread
{
public:
    VApplicationStarter(const QString &program, const QStringList &arguments, QObject *parent);
    ~VApplicationStarter() override;

protected:
    void run() override;

private:
    QString m_program;
    QStringList m_arguments;
};

} // namespace vorlyn

#endif
