#ifndef VORLYN_VAPPLICATIONPLUGINLOADER_H
#define VORLYN_VAPPLICATIONPLUGINLOADER_H

#include "gui_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vorlyn {

class VApplicationPluginInterface;
class VPanelWidget;
class VPluginLoader;
class VSettingsWidget;

// The order in which VApplicationPluginLoader::plugins() lists the plug-ins.
enum pluginOrder {
    LoadOrder = 0,
    IdOrder = 1,
    NameOrder = 2,
};

/*
 * Loads the application plug-ins: the signed Qt plug-in libraries of the allowed names in
 * VDir::applicationsPluginPath() that the server's module black list does not name. It keeps
 * the root objects in load order, collects the panels, settings pages, side-panel pages and tab
 * widgets they hand out, and unloads them again at sign-out.
 *
 * The library loaders are kept after a plain unload, so that the next sign-in re-creates fresh
 * root objects without reading the folder again. A plug-in object is always destroyed before
 * its library is unloaded.
 *
 * A process-wide object of the GUI thread; nothing here is locked. While loading, queued events
 * run between the plug-ins (the login view keeps painting); a load or an unload asked for during
 * that time does not run inside the load: a second load is dropped, unloads run when the load
 * is done.
 */
class GUI_EXPORT VApplicationPluginLoader : public QObject
{
    Q_OBJECT

public:
    static VApplicationPluginLoader *instance();
    ~VApplicationPluginLoader() override;

    void loadPlugins(bool reload);
    void unLoadPlugins(bool unloadLibraries);
    void unLoadPlugin(quint16 id, bool unloadLibrary);

    bool isLoaded() const { return m_loaded; }
    bool isPluginLoaded(quint16 id) const;
    VApplicationPluginInterface *plugin(quint16 id);
    QList<VApplicationPluginInterface *> plugins(pluginOrder order);

    QList<QPointer<VSettingsWidget>> settingsWidgets();
    QList<QPointer<VPanelWidget>> panelWidgets();
    QList<QPointer<QWidget>> rippleWidgets();
    QList<QPointer<QWidget>> tabWidgets();

public Q_SLOTS:
    // Destroys the plug-in objects whose destruction was put off by unLoadPlugin().
    void deletePlugins();

Q_SIGNALS:
    void pluginLoaded(quint16 id);
    void unloadingPlugin(quint16 id);
    void pluginUnloaded(quint16 id);

private:
    VApplicationPluginLoader();

    void recreateFromLoaders(const QStringList &blacklist);
    void scanFolder(const QStringList &blacklist);
    void addPlugin(VApplicationPluginInterface *plugin, VPluginLoader *loader, bool listFirst);
    void unloadLoaderLibrary(VPluginLoader *loader);
    void startDeleteTimer();
    void destroyDeferredPlugins();

    int m_count = 0;
    bool m_loaded = false;
    QList<QPointer<VPluginLoader>> m_loaders;
    QList<VApplicationPluginInterface *> m_plugins;
    QList<VApplicationPluginInterface *> m_pluginsToDelete;
    QList<QPointer<VSettingsWidget>> m_settingsWidgets;
    QList<QPointer<VPanelWidget>> m_panelWidgets;
    QList<QPointer<QWidget>> m_rippleWidgets;
    QList<QPointer<QWidget>> m_tabWidgets;

    // Which loader made which plug-in object, so that finding a plug-in's loader never asks a
    // loader for its root object (which would create a new one).
    QHash<VApplicationPluginInterface *, QPointer<VPluginLoader>> m_loaderOfPlugin;
    // True while loadPlugins() runs; unloads asked for meanwhile wait in m_afterLoading.
    bool m_loading = false;
    QList<std::function<void()>> m_afterLoading;
};

} // namespace vorlyn

#endif
