#ifndef VORLYN_VAPPLICATIONPLUGININTERFACE_H
#define VORLYN_VAPPLICATIONPLUGININTERFACE_H

#include "vpanelwidget.h"
#include "vsettingswidget.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vorlyn {

/*
 * What every application plug-in implements. The plug-in's root object is a QObject that also
 * derives from this class; the program reaches it only through VApplicationPluginLoader.
 *
 * The plug-in owns every widget it hands out. The lists hold guarded pointers, so a widget the
 * plug-in destroyed reads as null. All calls come from the GUI thread.
 *
 * The order of the virtual operations is part of the contract with plug-ins built separately:
 * add nothing in between.
 */
class VApplicationPluginInterface
{
public:
    // Deleting through the interface destroys the whole root object.
    virtual ~VApplicationPluginInterface() = default;

    // Closes the plug-in's windows and drops its connections; called exactly once, before the
    // object is destroyed.
    virtual void unload() = 0;
    // The plug-in's application id (a VProtocolDef::Application value).
    virtual quint16 id() = 0;
    virtual QString name() = 0;
    // May be a null pixmap.
    virtual QPixmap icon() = 0;
    // Read once, while the plug-in is loaded.
    virtual QList<QPointer<VPanelWidget>> panelWidgets() = 0;
    virtual QList<QPointer<VSettingsWidget>> settingsWidgets() = 0;
    // Pages for the main window's side panel.
    virtual QList<QPointer<QWidget>> rippleWidgets() = 0;
    // Widgets for the main view's tab bar; most plug-ins have none.
    virtual QList<QPointer<QWidget>> tabWidgets() { return QList<QPointer<QWidget>>(); }
};

} // namespace vorlyn

#define VApplicationPluginInterface_iid "com.vorlynnetworks.gui.VApplicationPluginInterface/1.0"

Q_DECLARE_INTERFACE(vorlyn::VApplicationPluginInterface, VApplicationPluginInterface_iid)

#endif
