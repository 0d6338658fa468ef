// A small plug-in for the plug-in loader's tests; each build of it greets with its own word.
#include "tstplugininterface.h"

class TstPlugin : public QObject, public TstPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TstPluginInterface_iid)
    Q_INTERFACES(TstPluginInterface)

public:
    QString greeting() const override { return QStringLiteral(TSTPLUGIN_GREETING); }
};

#include "tstplugin.moc"
