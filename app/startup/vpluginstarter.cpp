#include "vpluginstarter.h"

#include "vapplicationplugininterface.h"
#include "vapplicationpluginloader.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vprotocoldef.h"

#include <QMetaEnum>
#include <QPointer>
#include <QTimerEvent>

namespace vorlyn {

namespace {

QPointer<VPluginStarter> s_pluginStarter;

} // namespace

VPluginStarter *VPluginStarter::instance(QObject *parent)
{
    if (!s_pluginStarter)
        new VPluginStarter(parent);
    return s_pluginStarter;
}

bool VPluginStarter::exists()
{
    return !s_pluginStarter.isNull();
}

void VPluginStarter::destroy()
{
    delete s_pluginStarter.data();
}

VPluginStarter::VPluginStarter(QObject *parent)
    : QObject(parent)
    , m_startOrder { VProtocolDef::APPL_WEBWIDGET, VProtocolDef::APPL_DISCUSSION,
        VProtocolDef::APPL_RSS, VProtocolDef::APPL_IMCOMM, VProtocolDef::APPL_NEWUPDATE }
    , m_startTimes { { VProtocolDef::APPL_WEBWIDGET, 8000 },
        { VProtocolDef::APPL_DISCUSSION, 90000 }, { VProtocolDef::APPL_RSS, 150000 },
        { VProtocolDef::APPL_IMCOMM, 240000 }, { VProtocolDef::APPL_NEWUPDATE, 300000 } }
    , m_loadedIdsSource(&VPluginStarter::loadedPluginIds)
{
    s_pluginStarter = this;
}

VPluginStarter::~VPluginStarter()
{
    if (s_pluginStarter == this)
        s_pluginStarter = nullptr;
    if (m_timerId != -1)
        killTimer(m_timerId);
}

QString VPluginStarter::vApplicationName(quint16 id)
{
    const QMetaEnum applications = QMetaEnum::fromType<VProtocolDef::Application>();
    const char *key = applications.valueToKey(id);
    return key ? QString::fromLatin1(key) : QString::number(id);
}

void VPluginStarter::setLoadedIdsSource(std::function<QList<quint16>()> source)
{
    m_loadedIdsSource = source ? std::move(source) : &VPluginStarter::loadedPluginIds;
}

QList<quint16> VPluginStarter::loadedPluginIds()
{
    QList<quint16> ids;
    const QList<VApplicationPluginInterface *> plugins
        = VApplicationPluginLoader::instance()->plugins(LoadOrder);
    for (VApplicationPluginInterface *plugin : plugins) {
        if (plugin)
            ids.append(plugin->id());
    }
    return ids;
}

void VPluginStarter::start()
{
    if (m_timerId != -1)
        return;
    VDEBUG("VPluginStarter") << "Started!";
    connect(VComponentCommunication::instance(), &VComponentCommunication::pluginStarted, this,
        &VPluginStarter::pluginStarted, Qt::QueuedConnection);

    m_loadedIds = m_loadedIdsSource();
    m_startedIds.clear();
    m_current = -1;
    m_stopped = false;
    m_timerId = startTimer(m_tickInterval);
    m_clock.start();
}

void VPluginStarter::stop()
{
    if (m_timerId == -1)
        return;
    VDEBUG("VPluginStarter") << "Stopped!";
    disconnect(VComponentCommunication::instance(), nullptr, this, nullptr);
    killTimer(m_timerId);
    m_timerId = -1;
    m_current = -1;
    m_stopped = true;
}

void VPluginStarter::timerEvent(QTimerEvent *event)
{
    if (m_stopped || event->timerId() != m_timerId)
        return;
    // Every id whose latest start has passed moves the sequence on by one; startNext() may stop
    // the starter on the way, which ends the walk.
    for (int i = qMax(m_current, 0); i < m_startOrder.size() && !m_stopped; ++i) {
        const quint16 id = m_startOrder.at(i);
        if (m_startedIds.contains(id))
            continue;
        if (m_clock.elapsed() > m_startTimes.value(id))
            startNext();
    }
}

void VPluginStarter::startNext()
{
    ++m_current;
    if (m_current >= m_startOrder.size()) {
        VDEBUG("VPluginStarter") << "Got nothing to start more, im done!";
        stop();
        return;
    }
    const quint16 id = m_startOrder.at(m_current);
    VDEBUG("VPluginStarter") << "Send start signal to plugin " << vApplicationName(id);
    if (m_loadedIds.contains(id)) {
        m_startedIds.append(id);
        VComponentCommunication::emitStartPlugin(id);
    } else {
        VDEBUG("VPluginStarter") << "Plugin is not loaded so skip it!";
        startNext();
    }
}

void VPluginStarter::pluginStarted(quint16 id)
{
    VDEBUG("VPluginStarter") << "Got started signal from " << vApplicationName(id);
    if (m_startedIds.contains(id)) {
        // Only the answer of the latest plug-in moves on; an earlier one that answers late
        // changes nothing.
        const qsizetype index = m_startOrder.indexOf(id);
        if (index >= 0 && index >= m_current)
            startNext();
        return;
    }
    VDEBUG("VPluginStarter") << qPrintable(QStringLiteral("Plugin ") + vApplicationName(id)
        + QStringLiteral(" started by user or by himself!"));
    m_startedIds.append(id);
}

} // namespace vorlyn
