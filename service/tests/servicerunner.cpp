// Starts the maintenance steps the way the program does at start, in a process of its own: the
// steps' registry and the check for the application data folder exist once per process.
//   servicerunner            init() and one pass
//   servicerunner --again    the same, then removes "servicemodule.ini" and makes a second pass

#include "vdir.h"
#include "vservice.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vorlyn::VService::init();
    vorlyn::VService::processFirstStep();
    if (app.arguments().contains(QStringLiteral("--again"))) {
        // Whatever the second pass wrote would bring the file back.
        const QString settings
            = vorlyn::VDir::settingsDataPath(false) + QStringLiteral("/servicemodule.ini");
        if (!QFile::remove(settings))
            return 3;
        vorlyn::VService::processFirstStep();
    }
    return 0;
}
