#include "request.h"
#include "requesthandler.h"
#include "vprotocolmessage.h"

#include <QPointer>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace vorlyn;

namespace {

// Reaches the completion calls that the server connection makes.
class ServerSideRequest : public Request
{
public:
    using Request::callOnFailed;
    using Request::callOnHold;
    using Request::callOnSuccess;
    using Request::Request;
    using Request::setModuleRequest;
    using Request::setRequestFlag;
    using Request::setRequestMessage;
    using Request::setResponseMessage;
};

class ServerSideHandler : public RequestHandler
{
public:
    using RequestHandler::callOnInvoke;
    using RequestHandler::RequestHandler;
};

// Counts deletions, to see who frees a message.
class CountedMessage : public VProtocolMessage
{
public:
    explicit CountedMessage(int *deleted)
        : m_deleted(deleted)
    { }
    ~CountedMessage() override { ++*m_deleted; }

private:
    int *m_deleted;
};

} // namespace

class Receiver : public QObject
{
    Q_OBJECT

public:
    int successes = 0;
    int failures = 0;
    int holds = 0;
    int invokes = 0;
    Request *last = nullptr;
    VProtocolMessage *lastResponse = nullptr;
    QThread *thread = nullptr;

public Q_SLOTS:
    void doOnSuccess(Request *request, VProtocolMessage *, VProtocolMessage *response)
    {
        ++successes;
        last = request;
        lastResponse = response;
        thread = QThread::currentThread();
    }
    void doOnFailed(Request *request)
    {
        ++failures;
        last = request;
    }
    void doOnHold(Request *request)
    {
        ++holds;
        last = request;
    }
    void doOnInvoke(Request *request)
    {
        ++invokes;
        last = request;
        thread = QThread::currentThread();
    }
};

class tst_Request : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void constructorStoresValues();
    void completionReachesConnectedSlots();
    void onlyFailureSlotConnected();
    void failureCarriesServerErrorCode();
    void holdSignal();
    void freeMessagesDeletesBothOrOne();
    void deletingLeavesMessagesAlive();
    void queuedCompletionInReceiverThread();
    void handlerInvokesSlot();
    void setOnInvokeKeepsEarlierConnection();
    void missingSlotFailsLikeAConnection();
    void dumpShowsIdsAndMessages();
};

void tst_Request::init()
{
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
}

void tst_Request::constructorStoresValues()
{
    int userData = 0;
    ServerSideRequest request(
        42, 1, &userData, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(request.requestId(), 42u);
    QCOMPARE(request.requestKind(), 1u);
    QCOMPARE(request.requestFlag(), 0u);
    QCOMPARE(request.userData(), static_cast<void *>(&userData));
    QVERIFY(!request.isModuleRequest());
    QVERIFY(!request.requestMessage());
    QVERIFY(!request.responseMessage());
    QVERIFY(!request.parent());
    request.setModuleRequest(true);
    QVERIFY(request.isModuleRequest());
}

void tst_Request::completionReachesConnectedSlots()
{
    Receiver receiver;
    ServerSideRequest request(2, 0, nullptr, &receiver,
        SLOT(doOnSuccess(Request *, VProtocolMessage *, VProtocolMessage *)), &receiver,
        SLOT(doOnFailed(Request *)), &receiver, SLOT(doOnHold(Request *)), Qt::AutoConnection);
    auto *response
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_UD_CL_USERDATA);
    request.setRequestMessage(
        new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETUSERDATA));
    request.setResponseMessage(response);
    request.callOnSuccess();
    QCOMPARE(receiver.successes, 1);
    QCOMPARE(receiver.failures, 0);
    QCOMPARE(receiver.last, &request);
    QCOMPARE(receiver.lastResponse, response);
    request.freeMessages();
}

void tst_Request::onlyFailureSlotConnected()
{
    Receiver receiver;
    ServerSideRequest request(
        2, 0, nullptr, nullptr, nullptr, &receiver, SLOT(doOnFailed(Request *)), nullptr, nullptr);
    request.callOnSuccess();
    request.callOnHold();
    QCOMPARE(receiver.successes + receiver.failures + receiver.holds, 0);
    QCOMPARE(request.requestFlag(), 0u);
    request.callOnFailed();
    QCOMPARE(receiver.failures, 1);
}

void tst_Request::failureCarriesServerErrorCode()
{
    Receiver receiver;
    ServerSideRequest request(
        7, 0, nullptr, nullptr, nullptr, &receiver, SLOT(doOnFailed(Request *)), nullptr, nullptr);
    auto *answer = new VProtocolMessage;
    answer->commandptr()->setErrorCode(VProtocolDef::REQERR_USERBLOCKED);
    answer->commandptr()->setResponseId(7);
    request.setResponseMessage(answer);
    request.setRequestFlag(answer->command().errorCode());
    request.callOnFailed();
    QCOMPARE(request.requestFlag(), quint32(VProtocolDef::REQERR_USERBLOCKED));
    QCOMPARE(receiver.failures, 1);
    request.freeMessages();
}

void tst_Request::holdSignal()
{
    Receiver receiver;
    ServerSideRequest request(
        3, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &receiver, SLOT(doOnHold(Request *)));
    request.callOnHold();
    QCOMPARE(receiver.holds, 1);
    QCOMPARE(receiver.last, &request);
}

void tst_Request::freeMessagesDeletesBothOrOne()
{
    int deleted = 0;
    ServerSideRequest request(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    request.setRequestMessage(new CountedMessage(&deleted));
    request.freeMessages();
    QCOMPARE(deleted, 1);
    QVERIFY(!request.requestMessage());
    request.setRequestMessage(new CountedMessage(&deleted));
    request.setResponseMessage(new CountedMessage(&deleted));
    request.freeMessages();
    QCOMPARE(deleted, 3);
    request.freeMessages();
    QCOMPARE(deleted, 3);
}

void tst_Request::deletingLeavesMessagesAlive()
{
    int deleted = 0;
    auto *message = new CountedMessage(&deleted);
    auto *request = new ServerSideRequest(
        1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    request->setRequestMessage(message);
    delete request;
    QCOMPARE(deleted, 0);
    delete message;
    QCOMPARE(deleted, 1);
}

void tst_Request::queuedCompletionInReceiverThread()
{
    Receiver receiver; // lives in this thread
    ServerSideRequest request(9, 0, nullptr, &receiver,
        SLOT(doOnSuccess(Request *, VProtocolMessage *, VProtocolMessage *)), nullptr, nullptr,
        nullptr, nullptr);
    // Completed in another thread, as the message thread does.
    std::thread completing([&request] { request.callOnSuccess(); });
    completing.join();
    QCOMPARE(receiver.successes, 0);
    QTRY_COMPARE(receiver.successes, 1);
    QCOMPARE(receiver.thread, QThread::currentThread());
    QCOMPARE(receiver.last, &request);
}

void tst_Request::handlerInvokesSlot()
{
    Receiver receiver;
    int userData = 0;
    ServerSideHandler handler(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MESSAGE, &userData,
        &receiver, SLOT(doOnInvoke(Request *)));
    QCOMPARE(handler.appID(), quint16(VProtocolDef::APPL_CHAT));
    QCOMPARE(handler.commandID(), quint16(VProtocolDef::CMD_CH_CL_MESSAGE));
    QCOMPARE(handler.userData(), static_cast<void *>(&userData));
    ServerSideRequest push(1234, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    handler.callOnInvoke(&push);
    QCOMPARE(receiver.invokes, 1);
    QCOMPARE(receiver.last, &push);
}

void tst_Request::setOnInvokeKeepsEarlierConnection()
{
    Receiver first;
    Receiver second;
    int data = 0;
    ServerSideHandler handler(1, 2, nullptr, &first, SLOT(doOnInvoke(Request *)));
    QVERIFY(handler.setOnInvoke(&second, SLOT(doOnInvoke(Request *)), &data));
    QCOMPARE(handler.userData(), static_cast<void *>(&data));
    handler.callOnInvoke(nullptr);
    QCOMPARE(first.invokes, 1);
    QCOMPARE(second.invokes, 1);
}

void tst_Request::missingSlotFailsLikeAConnection()
{
    Receiver receiver;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such slot"));
    ServerSideHandler handler(1, 2, nullptr, &receiver, SLOT(doesNotExist(Request *)));
    handler.callOnInvoke(nullptr);
    QCOMPARE(receiver.invokes, 0);
}

void tst_Request::dumpShowsIdsAndMessages()
{
    ServerSideRequest request(5, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto *message = new VProtocolMessage(VProtocolDef::APPL_LOGIN, 2);
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_PASSWORD, QStringLiteral("hunter2"));
    request.setRequestMessage(message);
    request.setResponseMessage(new VProtocolMessage(VProtocolDef::APPL_LOGIN, 0x8002));
    QString text;
    QDebug(&text) << request;
    QVERIFY2(
        text.startsWith(QStringLiteral("Request(\nid: 5, kind: 0, flag: 0\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(", \n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(")\n)\n\n")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("hunter2")), qPrintable(text));
    request.freeMessages();
}

QTEST_GUILESS_MAIN(tst_Request)
#include "tst_request.moc"
