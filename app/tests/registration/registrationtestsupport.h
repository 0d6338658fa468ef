#ifndef VORLYN_REGISTRATIONTESTSUPPORT_H
#define VORLYN_REGISTRATIONTESTSUPPORT_H

#include "commtestsupport.h"
#include "modaltestutil.h"
#include "vcommmain.h"
#include "vmessagebox.h"
#include "vregisterwizard.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vorlyn::registrationtest {

// Opens the connection to the login server the way the main controller does before it runs the
// wizard; true once it stands.
inline bool connectToLoginServer()
{
    VCommMain &comm = VCommMain::instance();
    if (comm.isConnectedToLoginServer())
        return true;
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || !success.isEmpty()) && comm.isConnectedToLoginServer();
}

// Runs the wizard with exec(), as the main controller does, and the driver inside its event
// loop. Whatever the driver leaves open is closed afterwards, so that a failed check cannot
// leave exec() waiting; the wizard has then ended with result 0.
inline int execWizard(VRegisterWizard *wizard, const std::function<void()> &driver)
{
    QPointer<VRegisterWizard> guard(wizard);
    QTimer::singleShot(0, wizard, [guard, driver] {
        driver();
        if (guard && guard->isVisible())
            guard->close();
    });
    return wizard->exec();
}

// The text of the next message box, answered with its first button.
struct MessageCatcher
{
    QString title;
    QString text;
    int shown = 0;

    void arm()
    {
        whenModalShows<VMessageBox>([this](VMessageBox *box) {
            title = box->title();
            text = box->text();
            ++shown;
            box->accept();
        });
    }
};

} // namespace vorlyn::registrationtest

#endif
