#ifndef VORLYN_COMMTESTSUPPORT_H
#define VORLYN_COMMTESTSUPPORT_H

#include "commshortintervals.h"
#include "request.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vtestservice.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace vorlyn::commtest {

// Short intervals for a local service: nothing in a test waits for long.
inline void useShortIntervals(const VTestService &service)
{
    useShortIntervals(service.loginPort());
}

// Deletes the facade the way the application does and waits until it is gone.
// Logs the user in at the local service as online and waits until both the connection and the
// service see the login.
inline bool loginOnlineAndWait(VTestService &service, quint32 userId, const QByteArray &password)
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QString::number(userId), password, VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || success.count() == 1)
        && QTest::qWaitFor([&service] { return service.isLoggedIn(); }, 10000);
}

inline bool destroyFacade()
{
    QPointer<VCommMain> facade = VCommMain::instancePtr();
    facade->quitComm();
    return QTest::qWaitFor([&facade] { return facade.isNull(); }, 20000);
}

// Ends a test's session with the local service: the facade goes as in the application, the
// service must have seen no broken frame, then the service and the intervals go.
inline void finishServiceSession(std::unique_ptr<VTestService> &service)
{
    if (VCommMain::instancePtr())
        QVERIFY(destroyFacade());
    if (service) {
        QVERIFY2(service->protocolErrors().isEmpty(),
            qPrintable(service->protocolErrors().join(QLatin1Char('\n'))));
    }
    service.reset();
    VCommParameters::reset();
}

// Receives pushes, answers and completions in the test's thread; changed() follows each one, so
// that a wait can run an event loop instead of polling.
class CommTestReceiver : public QObject
{
    Q_OBJECT

public:
    enum Answer { Succeed, Fail, Keep };

    Answer answer = Succeed;
    quint32 failCode = 0;
    QList<Request *> pushes;
    QList<QPointer<Request>> pushGuards;
    QList<QVariantList> pushArgs;
    QList<quint32> succeeded;
    QList<quint32> failed;
    QList<quint32> failedCodes;
    QList<quint32> held;
    QList<QByteArray> responses;

Q_SIGNALS:
    void changed();

public Q_SLOTS:
    void onPush(Request *request)
    {
        pushes.append(request);
        pushGuards.append(request);
        QVariantList values;
        if (request->requestMessage()) {
            for (const vprotocol::ProtocolArg &arg : request->requestMessage()->args())
                values.append(arg.variant());
        }
        pushArgs.append(values);
        if (answer == Succeed)
            VCommMain::instance().requestSucceeded(request);
        else if (answer == Fail)
            VCommMain::instance().requestFailed(request, failCode);
        Q_EMIT changed();
    }
    void onSuccess(Request *request)
    {
        succeeded.append(request->requestId());
        if (request->responseMessage() && !request->responseMessage()->args().isEmpty())
            responses.append(request->responseMessage()->args().first().variant().toByteArray());
        VCommMain::instance().freeRequest(request);
        Q_EMIT changed();
    }
    void onFailed(Request *request)
    {
        failed.append(request->requestId());
        failedCodes.append(
            request->responseMessage() ? request->responseMessage()->command().errorCode() : 0);
        VCommMain::instance().freeRequest(request);
        Q_EMIT changed();
    }
    void onHold(Request *request)
    {
        held.append(request->requestId());
        Q_EMIT changed();
    }
};

} // namespace vorlyn::commtest

#endif
