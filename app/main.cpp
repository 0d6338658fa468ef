#include "vorlynstartup.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The web engine shares its OpenGL contexts with the widgets: set before the application
    // object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // WEB ENGINE: the web set-up of the desktop integration (registering the "vorlyn" URL
    // scheme, which must happen before the application object exists) is called here once it
    // is in the tree.
    return vorlyn::VorlynStartup::run(argc, argv);
}
