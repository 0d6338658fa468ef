#ifndef VORLYN_VPLUGINSTARTER_H
#define VORLYN_VPLUGINSTARTER_H

#include "vorlynapp_export.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>

#include <functional>

namespace vorlyn {

/*
 * Starts the application plug-ins that must not all start at once after a sign-in: the web
 * widget builder, the discussions, the feed reader, the IM accounts and the updater, one after
 * the other. Each plug-in reports its start on the component bus, which lets the next one start
 * at once; a latest start time per plug-in keeps the sequence going when an answer never comes.
 * Plug-ins that are not loaded are passed over.
 *
 * A process-wide object of the GUI thread; the answers from the bus arrive queued, so a plug-in
 * that answers from inside its start handler does not re-enter the starter.
 */
class VORLYNAPP_EXPORT VPluginStarter : public QObject
{
    Q_OBJECT

public:
    static VPluginStarter *instance(QObject *parent = nullptr);
    static bool exists();
    static void destroy();
    ~VPluginStarter() override;

    // The key of the id in the protocol's application enumeration, or the id as a number.
    static QString vApplicationName(quint16 id);

    bool isRunning() const { return m_timerId != -1; }

    // For tests: the tick of the timer, the latest start times (milliseconds after start(),
    // by id) and where the ids of the loaded plug-ins come from. Take effect at the next start().
    void setTickInterval(int milliseconds) { m_tickInterval = milliseconds; }
    void setStartTimes(const QMap<quint16, int> &times) { m_startTimes = times; }
    void setLoadedIdsSource(std::function<QList<quint16>()> source);

public Q_SLOTS:
    void start();
    void stop();

protected Q_SLOTS:
    void startNext();
    void pluginStarted(quint16 id);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    explicit VPluginStarter(QObject *parent);

    static QList<quint16> loadedPluginIds();

    int m_timerId = -1;
    bool m_stopped = false;
    QList<quint16> m_startOrder;
    QMap<quint16, int> m_startTimes;
    QList<quint16> m_loadedIds;
    QList<quint16> m_startedIds;
    int m_current = -1;
    QElapsedTimer m_clock;

    int m_tickInterval = 1000;
    std::function<QList<quint16>()> m_loadedIdsSource;
};

} // namespace vorlyn

#endif
