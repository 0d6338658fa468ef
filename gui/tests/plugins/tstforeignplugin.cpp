// A Qt plug-in whose root object is no application plug-in.
#include "tstapppluginevents.h"

#include <QObject>

class TstForeignPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vorlyn.tests.ForeignPlugin/1.0")

public:
    TstForeignPlugin() { tstAppPluginRecord(QStringLiteral("created:foreign")); }
    ~TstForeignPlugin() override { tstAppPluginRecord(QStringLiteral("destroyed:foreign")); }
};

#include "tstforeignplugin.moc"
