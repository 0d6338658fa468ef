#ifndef VORLYN_VDEBUGLAUNCHER_H
#define VORLYN_VDEBUGLAUNCHER_H

#include "vcore_export.h"

#include <QObject>
#include <QPointer>

namespace vorlyn {

/*
 * The actions of the main window's debug menu, which connects to its slots by name. Made by
 * instance() on the GUI thread, as a child of the application object.
 */
class VCORE_EXPORT VDebugLauncher : public QObject
{
    Q_OBJECT

public:
    static VDebugLauncher *instance();

public Q_SLOTS:
    // Writes every contact of the signed-in user's store, with its channels and its visible and
    // hidden tags, as debug lines of the module "VDebugLauncher".
    void dumpAllContacts();
    // Ends the process at once through a fault of its own, so that the crash handler writes its
    // report exactly as for a real crash.
    void crashApplication();

private:
    explicit VDebugLauncher(QObject *parent);

    static QPointer<VDebugLauncher> mInstance;
};

} // namespace vorlyn

#endif
