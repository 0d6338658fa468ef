#ifndef VORLYN_VSINGLEAPPLICATION_H
#define VORLYN_VSINGLEAPPLICATION_H

#include "vorlynapp_export.h"

#include <QApplication>

namespace vorlyn {

class VSingleInstance;

/*
 * The program's application object, started once per key: a second start with the same key
 * finds the first one running and hands it a message instead of opening its own windows (see
 * VSingleInstance for where the lock and the socket live).
 */
class VORLYNAPP_EXPORT VSingleApplication : public QApplication
{
    Q_OBJECT

public:
    VSingleApplication(const QString &id, int &argc, char **argv);
    ~VSingleApplication() override;

    QString id() const { return m_id; }
    // True when another process with the same id runs.
    bool isRunning() const;
    bool sendMessage(const QString &message, int timeout = 5000);

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    QString m_id;
    VSingleInstance *m_instance = nullptr;
};

} // namespace vorlyn

#endif
