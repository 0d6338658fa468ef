// Requests, answers and delete notices pushed by the service reach the signed-in main controller
// through the real contact synchronizer: one answer dialog per channel, and the dialogs' buttons
// go back to the service. A real store and a real sign-in at the local test service.

#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "vauthorizationreceiveresponsedialog.h"
#include "vauthorizationsendresponsedialog.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vdeletecontactnotedialog.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vsynchronizerprotocolmessage.h"
#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace {

constexpr quint32 UserId = 100001;
constexpr quint32 Asker = 100002;  // not yet a contact
constexpr quint32 Friend = 100003; // a contact of the user
constexpr quint32 Leaver = 100004; // a contact of the user who removes the user
const QString Password = QStringLiteral("secret-auth");

template <typename T> QList<T *> visibleWindows()
{
    QList<T *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<T *>(top); window && window->isVisible())
            found << window;
    }
    return found;
}

VTestMessage push(quint16 command, quint16 userField, quint32 user, quint16 textField,
    const QString &text)
{
    VTestMessage message(ts::APPL_USERDATA, command);
    message.args.append(VTestArg { ts::DT_UINT32, userField, user });
    if (!text.isNull())
        message.args.append(VTestArg { ts::DT_TEXT, textField, text.toUtf8() });
    return message;
}

} // namespace

class tst_VAuthorizationController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pushedRequestOpensOneDialogPerChannel();
    void pushedRejectionAndDeleteNoticeSendNoDeletion();

private:
    bool signIn();
    bool pushAndWait(const VTestMessage &message);

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
};

void tst_VAuthorizationController::initTestCase()
{
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = UserId;
    account.password = VorlynLoginView::credentialDigest(Password);
    m_service->addAccount(account);
    commtest::useShortIntervals(*m_service);
}

void tst_VAuthorizationController::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VAuthorizationController::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
    QDir(VDir::userdbDataPath(true)).removeRecursively();
    for (quint32 id : { Asker, Friend, Leaver }) {
        VTestDirectory::User user;
        user.id = id;
        user.revision = 1;
        user.status = 1;
        m_service->directory().addUser(user);
    }
    m_service->directory().setList(UserId, VTestDirectory::KnownUsers, { Friend, Leaver });
}

void tst_VAuthorizationController::cleanup()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top))
            top->close();
    }
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
    m_service->directory().clear();
}

bool tst_VAuthorizationController::signIn()
{
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(UserId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
    // The login view's request, as its signal delivers it.
    if (!QMetaObject::invokeMethod(m_main, "slotLogin", Qt::DirectConnection,
            Q_ARG(QString, QString::number(UserId)),
            Q_ARG(QByteArray, VorlynLoginView::credentialDigest(Password)),
            Q_ARG(QString, Password),
            Q_ARG(vorlyn::VProtocolMessage::UserStatus, VProtocolMessage::US_ONLINE),
            Q_ARG(QNetworkProxy, QNetworkProxy(QNetworkProxy::NoProxy)), Q_ARG(bool, false),
            Q_ARG(bool, false)))
        return false;
    if (!QTest::qWaitFor([] { return VCommMain::instance().isOnline(); }, 30000))
        return false;
    // The contact list of the service has reached the store.
    return QTest::qWaitFor(
        [] {
            return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(Friend), QString())
                .isValid();
        },
        30000);
}

bool tst_VAuthorizationController::pushAndWait(const VTestMessage &message)
{
    const quint32 id = m_service->sendPush(message);
    return id != 0
        && QTest::qWaitFor([this, id] { return m_service->answerTo(id).has_value(); }, 10000);
}

void tst_VAuthorizationController::pushedRequestOpensOneDialogPerChannel()
{
    QVERIFY(signIn());
    m_service->clearReceived();
    const VTestMessage request = push(Msg::CMD_UD_CL_AUTHREQUEST, VProtocolDef::DF_FROMUSERID,
        Asker, VProtocolDef::DF_AUTHINFOTEXT, QStringLiteral("Hallo <b>du</b>"));
    QVERIFY(pushAndWait(request));
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindows<VAuthorizationSendResponseDialog>().size(), 1, 30000);
    // The same request again: the open dialog stays the only one.
    QVERIFY(pushAndWait(request));
    QTest::qWait(200);
    QCOMPARE(visibleWindows<VAuthorizationSendResponseDialog>().size(), 1);
    VAuthorizationSendResponseDialog *dialog = visibleWindows<VAuthorizationSendResponseDialog>().first();
    QCOMPARE(dialog->channel().id(), QString::number(Asker));
    QCOMPARE(dialog->m_messageEdit->text(), QStringLiteral("\"Hallo <b>du</b>\""));

    // "Accept" goes to the service.
    QPointer<VAuthorizationSendResponseDialog> guard = dialog;
    QTest::mouseClick(dialog->m_acceptButton, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(
        m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SENDAUTHALLOW).size(), 1, 30000);
    const VTestMessage allowed
        = m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_SENDAUTHALLOW).first();
    const VTestArg *user = allowed.find(VProtocolDef::DF_USERID);
    QVERIFY(user);
    QCOMPARE(user->value.toUInt(), Asker);

    // Closed, the channel is free: the next request opens a dialog again.
    QVERIFY(pushAndWait(request));
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindows<VAuthorizationSendResponseDialog>().size(), 1, 30000);
}

void tst_VAuthorizationController::pushedRejectionAndDeleteNoticeSendNoDeletion()
{
    QVERIFY(signIn());
    m_service->clearReceived();
    QVERIFY(pushAndWait(push(Msg::CMD_UD_CL_AUTHREJECTED, VProtocolDef::DF_FROMUSERID, Friend,
        VProtocolDef::DF_MESSAGE, QStringLiteral("Kenne dich nicht"))));
    QTRY_COMPARE_WITH_TIMEOUT(
        visibleWindows<VAuthorizationReceiveResponseDialog>().size(), 1, 30000);
    VAuthorizationReceiveResponseDialog *answer
        = visibleWindows<VAuthorizationReceiveResponseDialog>().first();
    QCOMPARE(answer->page(), 1);
    QCOMPARE(answer->m_messageEdit2->text(), QStringLiteral("\"Kenne dich nicht\""));
    QTest::mouseClick(answer->m_closeButton, Qt::LeftButton);

    QVERIFY(pushAndWait(push(Msg::CMD_UD_CL_DELETEDBYUSER, VProtocolDef::DF_USERID, Leaver,
        VProtocolDef::DF_MESSAGE, QStringLiteral("Tschüss"))));
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindows<VDeleteContactNoteDialog>().size(), 1, 30000);
    VDeleteContactNoteDialog *note = visibleWindows<VDeleteContactNoteDialog>().first();
    QCOMPARE(note->m_messageEdit->text(), QStringLiteral("\"Tschüss\""));
    QTest::mouseClick(note->m_closeButton, Qt::LeftButton);

    // Neither removal went to the server as a deletion.
    QTest::qWait(500);
    QVERIFY(m_service->received(ts::APPL_USERDATA, Msg::CMD_CL_UD_DELETEUSER).isEmpty());
    QVERIFY(m_service->directory().list(UserId, VTestDirectory::KnownUsers).contains(Friend));
    const VContact leaver
        = VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(Leaver), QString());
    QVERIFY(!VBaseUserModel::hasTag(leaver, QStringLiteral("all")));
}

QTEST_MAIN(tst_VAuthorizationController)
#include "tst_vauthorizationcontroller.moc"
