#ifndef VORLYN_CONTROLLERTESTSUPPORT_H
#define VORLYN_CONTROLLERTESTSUPPORT_H

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vorlynmain.h"
#include "vtestservice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

namespace controllertest {

// Ends what a test of the main controller left behind: logs out when connected, deletes the
// controller with everything it posted for deletion, closes the user's store and waits until the
// service no longer counts the user as logged in. False when the connection or the service did
// not come to rest in time.
inline bool signOutAndRelease(vorlyn::VTestService &service, QPointer<vorlyn::VorlynMain> &main)
{
    vorlyn::VCommMain &comm = vorlyn::VCommMain::instance();
    if (comm.isOnline() || comm.isConnectedToLoginServer())
        comm.logout();
    const bool disconnected = QTest::qWaitFor(
        [&comm] { return !comm.isOnline() && !comm.isConnectedToLoginServer(); }, 10000);
    delete main.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vorlyn::VBaseUserModel::cleanup();
    return QTest::qWaitFor([&service] { return !service.isLoggedIn(); }, 30000) && disconnected;
}

} // namespace controllertest

#endif
