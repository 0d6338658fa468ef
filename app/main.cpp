#include "vorlynstartup.h"
#include "vwebbrowser.h"

int main(int argc, char **argv)
{
    // The web views' "vorlyn" links and shared OpenGL contexts: set before the application
    // object exists. No web view is made before a page is shown.
    vorlyn::VWebBrowser::prepareApplication();
    return vorlyn::VorlynStartup::run(argc, argv);
}
