#ifndef TSTPLUGININTERFACE_H
#define TSTPLUGININTERFACE_H

#include <QObject>
#include <QString>

// The interface of the small plug-ins that the plug-in loader's tests load.
class TstPluginInterface
{
public:
    virtual ~TstPluginInterface() = default;
    virtual QString greeting() const = 0;
};

#define TstPluginInterface_iid "com.vorlynnetworks.tests.TstPluginInterface/1.0"
Q_DECLARE_INTERFACE(TstPluginInterface, TstPluginInterface_iid)

#endif
