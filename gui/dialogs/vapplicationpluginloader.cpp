#include "vapplicationpluginloader.h"

#include "vapplicationplugininterface.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vdir.h"
#include "vmandatorconfig.h"
#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "vpanelwidget.h"
#include "vpluginloader.h"
#include "vprotocoldef.h"
#include "vsettingswidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <algorithm>
#include <utility>

// The load failure goes to the warning stream, in the form of the debug lines.
#define VAPPLICATIONPLUGINLOADER_WARNING                                                           \
    qWarning() << "VDEBUG"                                                                         \
               << "core" << ::vorlyn::vdebug::baseName(__FILE__)                                   \
               << ::vorlyn::vdebug::functionName(Q_FUNC_INFO).constData() << __LINE__

namespace vorlyn {

namespace {

QPointer<VApplicationPluginLoader> s_applicationPluginLoader;
// The file names a plug-in may have, filled by the first construction.
QStringList s_applicationPluginAllowList;

// Deferred objects are destroyed this long after an unload, so that a plug-in that asked to be
// unloaded from one of its own slots has left that slot.
constexpr int VApplicationPluginLoaderDeleteDelayMs = 2000;

void vapplicationPluginLoaderFillAllowList()
{
    if (!s_applicationPluginAllowList.isEmpty())
        return;
    static const char *const names[] = { "vorlynChat", "vorlynFt", "vorlynFtc", "vorlynImcomm",
        "vorlynInfoCenter", "vorlynMail", "vorlynMessageCenter", "vorlynPay", "vorlynRss",
        "vorlynPixora", "vorlynSms", "vorlynUpdater", "vorlynWebDrive", "vorlynWebFolder",
        "vorlynWebWidget", "vorlynDesktopSharing", "media", "voip" };
    for (const char *name : names)
        s_applicationPluginAllowList.append(
            VOperatingSystem::nativeLibraryName(QString::fromLatin1(name)));
}

// What the platform puts in front of a library's name ("lib" here, nothing on Windows).
QString vapplicationPluginLoaderLibraryPrefix()
{
    const QString probe = VOperatingSystem::nativeLibraryName(QStringLiteral("x"));
    return probe.left(std::max<qsizetype>(0, probe.indexOf(QLatin1Char('x'))));
}

/*
 * The server names modules as the library's base name without the platform's prefix
 * ("vorlynSms"), while the file here is "libvorlynSms.so"; a file is black-listed when its base
 * name is on the list with or without that prefix. The black list holds base names already.
 */
bool vapplicationPluginLoaderIsBlacklisted(const QString &fileName, const QStringList &blacklist)
{
    if (blacklist.isEmpty())
        return false;
    const QString base = QFileInfo(fileName).baseName();
    if (blacklist.contains(base, Qt::CaseInsensitive))
        return true;
    static const QString prefix = vapplicationPluginLoaderLibraryPrefix();
    return !prefix.isEmpty() && base.size() > prefix.size()
        && base.startsWith(prefix, Qt::CaseInsensitive)
        && blacklist.contains(base.mid(prefix.size()), Qt::CaseInsensitive);
}

} // namespace

VApplicationPluginLoader *VApplicationPluginLoader::instance()
{
    if (!s_applicationPluginLoader)
        new VApplicationPluginLoader;
    return s_applicationPluginLoader;
}

VApplicationPluginLoader::VApplicationPluginLoader()
    : QObject(nullptr)
{
    s_applicationPluginLoader = this;
    vapplicationPluginLoaderFillAllowList();
}

VApplicationPluginLoader::~VApplicationPluginLoader()
{
    if (s_applicationPluginLoader == this)
        s_applicationPluginLoader = nullptr;
    unLoadPlugins(false);
    // The delete timer dies with this object: destroy what it would have destroyed.
    if (!m_pluginsToDelete.isEmpty())
        deletePlugins();
    // The libraries stay loaded; only the loader objects go.
    for (const QPointer<VPluginLoader> &loader : std::as_const(m_loaders))
        delete loader.data();
}

void VApplicationPluginLoader::loadPlugins(bool reload)
{
    if (m_loaded)
        return;
    if (m_loading) {
        VDEBUG("core") << "VApplicationPluginLoader>> Already loading, ignoring the second load";
        return;
    }
    m_loading = true;

    // An object waiting for destruction may still be its library's root object, which the
    // loader would hand out again; it goes before anything is created.
    if (!m_pluginsToDelete.isEmpty())
        deletePlugins();

    QStringList blacklist;
    if (VCommMain *comm = VCommMain::instancePtr()) {
        const QStringList modules = comm->moduleBlacklist();
        for (const QString &module : modules)
            blacklist.append(QFileInfo(module).baseName());
    }

    if (reload && !m_loaders.isEmpty())
        recreateFromLoaders(blacklist);
    else
        scanFolder(blacklist);

    m_loaded = m_count > 0;
    m_loading = false;

    // Unloads asked for while loading (a sign-out from a queued event) run now, in order.
    const QList<std::function<void()>> waiting = std::exchange(m_afterLoading, {});
    for (const std::function<void()> &call : waiting)
        call();
}

void VApplicationPluginLoader::recreateFromLoaders(const QStringList &blacklist)
{
    const QList<QPointer<VPluginLoader>> loaders = m_loaders;
    for (const QPointer<VPluginLoader> &loader : loaders) {
        if (!loader)
            continue;
        const QString file = loader->fileName();
        if (vapplicationPluginLoaderIsBlacklisted(file, blacklist)) {
            VDEBUG("core") << "VApplicationPluginLoader>> Plugin" << file
                           << "is in black list, ignore it!";
            continue;
        }
        VDEBUG("core") << "VApplicationPluginLoader>> Reloading plugin"
                       << QFileInfo(file).fileName();
        QObject *root = loader->instance();
        if (!root) {
            VDEBUG("core") << "VApplicationPluginLoader>> Reloading failed";
            continue;
        }
        auto *plugin = qobject_cast<VApplicationPluginInterface *>(root);
        if (!plugin) {
            loader->unload();
            VDEBUG("core") << "VApplicationPluginLoader>> Reloading failed";
            continue;
        }
        addPlugin(plugin, loader, false);
    }
}

void VApplicationPluginLoader::scanFolder(const QStringList &blacklist)
{
    const QString folder = VDir::applicationsPluginPath();
    const QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const bool noUpdater = VorlynUtilities::hasStartParameter(QStringLiteral("--noupdater"));

    for (const QString &name : names) {
        if (noUpdater && name.contains(QLatin1String("updater"), Qt::CaseInsensitive))
            continue;
        if (vapplicationPluginLoaderIsBlacklisted(name, blacklist)) {
            VDEBUG("core") << "VApplicationPluginLoader>> Plugin" << name
                           << "is in black list, ignore it!";
            continue;
        }
        if (!s_applicationPluginAllowList.contains(name, Qt::CaseInsensitive)) {
            VDEBUG("core") << "VApplicationPluginLoader>> skipping" << name;
            continue;
        }
        if (!QLibrary::isLibrary(name))
            continue;

        VDEBUG("core") << "VApplicationPluginLoader>> try loading" << name;
        // The loader checks the file's signature and loads nothing that fails it.
        auto *loader = new VPluginLoader(folder + QLatin1Char('/') + name);
        const QPointer<QObject> root = loader->instance();
        // Keeps the login view painted while the libraries load.
        QCoreApplication::processEvents(QEventLoop::AllEvents);

        if (!root) {
            VAPPLICATIONPLUGINLOADER_WARNING << "Can not load" << name << ","
                                             << loader->errorString();
            loader->unload();
            loader->deleteLater();
            continue;
        }
        auto *plugin = qobject_cast<VApplicationPluginInterface *>(root.data());
        if (!plugin) {
            loader->unload();
            loader->deleteLater();
            continue;
        }
        addPlugin(plugin, loader, true);
    }
}

void VApplicationPluginLoader::addPlugin(
    VApplicationPluginInterface *plugin, VPluginLoader *loader, bool listFirst)
{
    // Two loaders of one library share its root object; it is listed (and destroyed) once.
    if (m_plugins.contains(plugin)) {
        VDEBUG("core") << "VApplicationPluginLoader>> Plugin" << plugin->name()
                       << "is loaded already";
        if (listFirst) {
            loader->unload();
            loader->deleteLater();
        }
        return;
    }
    const quint16 id = plugin->id();
    m_panelWidgets.append(plugin->panelWidgets());
    m_loaderOfPlugin.insert(plugin, loader);
    if (listFirst) {
        // A fresh loader: the plug-in is listed before anyone hears of it.
        m_plugins.append(plugin);
        m_loaders.append(loader);
        Q_EMIT pluginLoaded(id);
    } else {
        Q_EMIT pluginLoaded(id);
        m_plugins.append(plugin);
    }
    ++m_count;
}

void VApplicationPluginLoader::unLoadPlugins(bool unloadLibraries)
{
    if (m_loading) {
        VDEBUG("core") << "VApplicationPluginLoader>> Unloading all plugins after loading";
        m_afterLoading.append([this, unloadLibraries] { unLoadPlugins(unloadLibraries); });
        return;
    }
    VDEBUG("core") << "Unload all plugins"
                   << (unloadLibraries ? "unload dlls!" : "not unload dlls!");

    m_settingsWidgets.clear();
    m_rippleWidgets.clear();
    m_panelWidgets.clear();
    m_tabWidgets.clear();

    const QList<VApplicationPluginInterface *> plugins = std::exchange(m_plugins, {});
    for (VApplicationPluginInterface *plugin : plugins) {
        --m_count;
        const quint16 id = plugin->id();
        VDEBUG("core") << "VApplicationPluginLoader>> Delete plugin" << plugin->name();
        Q_EMIT unloadingPlugin(id);
        plugin->unload();
        Q_EMIT pluginUnloaded(id);
        m_loaderOfPlugin.remove(plugin);
        delete plugin;
    }

    if (unloadLibraries) {
        // No code of a library may run after it is unloaded: objects whose destruction was put
        // off go first.
        if (!m_pluginsToDelete.isEmpty())
            deletePlugins();
        const QList<QPointer<VPluginLoader>> loaders = std::exchange(m_loaders, {});
        for (const QPointer<VPluginLoader> &loader : loaders)
            unloadLoaderLibrary(loader);
        m_loaderOfPlugin.clear();
    }

    m_count = 0;
    m_loaded = false;

    if (!m_pluginsToDelete.isEmpty()) {
        VDEBUG("core") << "Realy delete plugins later!";
        startDeleteTimer();
    }
    VDEBUG("core") << "Unload plugins done!";
}

void VApplicationPluginLoader::unLoadPlugin(quint16 id, bool unloadLibrary)
{
    if (m_loading) {
        VDEBUG("core") << "VApplicationPluginLoader>> Unloading plugin" << id << "after loading";
        m_afterLoading.append([this, id, unloadLibrary] { unLoadPlugin(id, unloadLibrary); });
        return;
    }
    VDEBUG("core") << "Unload plugin" << id << (unloadLibrary ? "unload dll!" : "not unload dll!");

    VApplicationPluginInterface *found = plugin(id);
    QPointer<VPluginLoader> loader;
    if (found) {
        --m_count;
        if (unloadLibrary)
            loader = m_loaderOfPlugin.value(found);

        m_plugins.removeOne(found);
        const QList<QPointer<VSettingsWidget>> settings = found->settingsWidgets();
        for (const QPointer<VSettingsWidget> &widget : settings)
            m_settingsWidgets.removeOne(widget);
        const QList<QPointer<VPanelWidget>> panels = found->panelWidgets();
        for (const QPointer<VPanelWidget> &widget : panels)
            m_panelWidgets.removeOne(widget);
        const QList<QPointer<QWidget>> ripples = found->rippleWidgets();
        for (const QPointer<QWidget> &widget : ripples)
            m_rippleWidgets.removeOne(widget);
        const QList<QPointer<QWidget>> tabs = found->tabWidgets();
        for (const QPointer<QWidget> &widget : tabs)
            m_tabWidgets.removeOne(widget);

        VDEBUG("core") << "VApplicationPluginLoader>> Delete plugin" << found->name();
        Q_EMIT unloadingPlugin(id);
        found->unload();
        Q_EMIT pluginUnloaded(id);
        m_loaderOfPlugin.remove(found);
        if (unloadLibrary)
            delete found;
        else if (!m_pluginsToDelete.contains(found))
            m_pluginsToDelete.append(found);
    }

    if (loader) {
        m_loaders.removeOne(loader);
        unloadLoaderLibrary(loader);
    }

    if (!m_pluginsToDelete.isEmpty())
        startDeleteTimer();
}

void VApplicationPluginLoader::unloadLoaderLibrary(VPluginLoader *loader)
{
    if (!loader)
        return;
    VDEBUG("core") << "VApplicationPluginLoader>> Unloading dll"
                   << QFileInfo(loader->fileName()).fileName();
    if (loader->unload())
        loader->deleteLater();
}

void VApplicationPluginLoader::startDeleteTimer()
{
    QTimer::singleShot(
        VApplicationPluginLoaderDeleteDelayMs, this, &VApplicationPluginLoader::deletePlugins);
}

void VApplicationPluginLoader::deletePlugins()
{
    VDEBUG("core") << "Realy delete plugins";
    const QList<VApplicationPluginInterface *> plugins = std::exchange(m_pluginsToDelete, {});
    for (VApplicationPluginInterface *plugin : plugins)
        delete plugin;
}

bool VApplicationPluginLoader::isPluginLoaded(quint16 id) const
{
    return std::any_of(m_plugins.cbegin(), m_plugins.cend(),
        [id](VApplicationPluginInterface *plugin) { return plugin->id() == id; });
}

VApplicationPluginInterface *VApplicationPluginLoader::plugin(quint16 id)
{
    for (VApplicationPluginInterface *plugin : std::as_const(m_plugins)) {
        if (plugin->id() == id)
            return plugin;
    }
    return nullptr;
}

QList<VApplicationPluginInterface *> VApplicationPluginLoader::plugins(pluginOrder order)
{
    QList<VApplicationPluginInterface *> list = m_plugins;
    if (order == IdOrder) {
        std::sort(list.begin(), list.end(),
            [](VApplicationPluginInterface *a, VApplicationPluginInterface *b) {
                return a->id() < b->id();
            });
    } else if (order == NameOrder) {
        std::sort(list.begin(), list.end(),
            [](VApplicationPluginInterface *a, VApplicationPluginInterface *b) {
                return a->name() < b->name();
            });
    }
    return list;
}

QList<QPointer<VSettingsWidget>> VApplicationPluginLoader::settingsWidgets()
{
    if (m_settingsWidgets.isEmpty()) {
        for (VApplicationPluginInterface *plugin : std::as_const(m_plugins)) {
            if (m_pluginsToDelete.contains(plugin))
                continue;
            // The mail pages only while the branding offers mail.
            if (plugin->id() == VProtocolDef::APPL_MAIL
                && !VMandatorConfig::instance()->isMailActive())
                continue;
            m_settingsWidgets.append(plugin->settingsWidgets());
        }
    }
    return m_settingsWidgets;
}

QList<QPointer<VPanelWidget>> VApplicationPluginLoader::panelWidgets()
{
    return m_panelWidgets;
}

QList<QPointer<QWidget>> VApplicationPluginLoader::rippleWidgets()
{
    if (m_rippleWidgets.isEmpty()) {
        for (VApplicationPluginInterface *plugin : std::as_const(m_plugins))
            m_rippleWidgets.append(plugin->rippleWidgets());
    }
    return m_rippleWidgets;
}

QList<QPointer<QWidget>> VApplicationPluginLoader::tabWidgets()
{
    if (m_tabWidgets.isEmpty()) {
        for (VApplicationPluginInterface *plugin : std::as_const(m_plugins))
            m_tabWidgets.append(plugin->tabWidgets());
    }
    return m_tabWidgets;
}

} // namespace vorlyn

#undef VAPPLICATIONPLUGINLOADER_WARNING
