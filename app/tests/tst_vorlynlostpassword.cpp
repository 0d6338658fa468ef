#include "commtestsupport.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vorlynlostpassword.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

Q_DECLARE_METATYPE(QList<vorlyn::VTestArg>)

namespace {

const QString resetSent = QStringLiteral(
    "In Short time you will get an e-mail with a link, so you can reset your password.");
const QString failed = QStringLiteral("Failed to request e-mail please try again later");

} // namespace

// The lost-password dialog against the local test service: the dialog stands at the login
// server, as the main controller leaves it, and sends its requests over the real connection.
class tst_VorlynLostpassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sendWaitsForTheLoginServer();
    void sendsResetMail_data();
    void sendsResetMail();
    void unknownAddressIsNamedInTheMessage();
    void endsOnFailurePage_data();
    void endsOnFailurePage();
    void textThatIsNoIdNorAddressSendsNothing_data();
    void textThatIsNoIdNorAddressSendsNothing();
    void goBackClosesAndDeletesTheDialog();
    void heightIsFixed();

private:
    bool connectToLoginServer();
    // A dialog at the login server, shown, with the text typed in.
    QPointer<VorlynLostpassword> openDialog(const QString &text);
    // True once a request sent after everything the dialog sent has come back: what the
    // dialog sent has reached the service by then.
    bool flushRequests();

    std::unique_ptr<VTestService> m_service;
};

void tst_VorlynLostpassword::initTestCase()
{
    VFont::init();
}

void tst_VorlynLostpassword::init()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account anna;
    anna.userId = 100001;
    anna.email = QStringLiteral("anna@example.org");
    anna.password = "secret";
    m_service->addAccount(anna);
    useShortIntervals(*m_service);
}

void tst_VorlynLostpassword::cleanup()
{
    QVERIFY(destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

bool tst_VorlynLostpassword::connectToLoginServer()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return success.wait(15000) && comm.isConnectedToLoginServer();
}

QPointer<VorlynLostpassword> tst_VorlynLostpassword::openDialog(const QString &text)
{
    if (!connectToLoginServer())
        return nullptr;
    QPointer<VorlynLostpassword> dialog = new VorlynLostpassword;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog) || !dialog->pbGetPW->isEnabled()) {
        delete dialog;
        return nullptr;
    }
    dialog->leId_EMail->setText(text);
    return dialog;
}

bool tst_VorlynLostpassword::flushRequests()
{
    CommTestReceiver receiver;
    VCommMain::instance().sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr,
        &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    return QTest::qWaitFor(
        [&receiver] { return receiver.succeeded.size() + receiver.failed.size() == 1; }, 10000);
}

void tst_VorlynLostpassword::sendWaitsForTheLoginServer()
{
    auto *dialog = new VorlynLostpassword;
    QPointer<VorlynLostpassword> guard(dialog);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->swPages->currentIndex(), 0);
    QVERIFY(!dialog->pbGetPW->isEnabled());
    QVERIFY(connectToLoginServer());
    QVERIFY(dialog->pbGetPW->isEnabled());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDRESETPASSWORDMAIL), 0);
    delete guard;
}

void tst_VorlynLostpassword::sendsResetMail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lookUps");
    QTest::newRow("VorlynId") << QStringLiteral("100001") << 0;
    QTest::newRow("VorlynId with spaces around") << QStringLiteral(" 100001 ") << 0;
    QTest::newRow("e-mail address") << QStringLiteral("anna@example.org") << 1;
    QTest::newRow("e-mail address in other case") << QStringLiteral("Anna@Example.org") << 1;
}

void tst_VorlynLostpassword::sendsResetMail()
{
    QFETCH(QString, text);
    QFETCH(int, lookUps);
    QPointer<VorlynLostpassword> dialog = openDialog(text);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->pbGetPW, Qt::LeftButton);
    QVERIFY(!dialog->swPages->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(dialog->swPages->currentIndex(), 1, 10000);
    QVERIFY(dialog->swPages->isEnabled());
    QCOMPARE(dialog->lbText->text(), resetSent);

    const QList<VTestMessage> found
        = m_service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS);
    QCOMPARE(found.size(), lookUps);
    if (lookUps) {
        // Count, address, first and last name, in this order; the address as it was typed.
        const QList<VTestArg> args = found.first().args;
        QCOMPARE(args.size(), 4);
        QCOMPARE(args.at(0), (VTestArg { ts::DT_UINT32, ts::DF_USERCOUNT, 1u }));
        QCOMPARE(args.at(1).type, quint8(ts::DT_BINARY));
        QCOMPARE(args.at(1).field, quint16(ts::DF_EMAIL));
        QCOMPARE(args.at(1).value.toByteArray(), text.toLatin1());
        QCOMPARE(args.at(2).field, quint16(ts::DF_FIRSTNAME));
        QVERIFY(args.at(2).value.toByteArray().isEmpty());
        QCOMPARE(args.at(3).field, quint16(ts::DF_LASTNAME));
        QVERIFY(args.at(3).value.toByteArray().isEmpty());
    }

    const QList<VTestMessage> mails
        = m_service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDRESETPASSWORDMAIL);
    QCOMPARE(mails.size(), 1);
    const QList<VTestArg> args = mails.first().args;
    QCOMPARE(args.size(), 5);
    QCOMPARE(args.at(0).type, quint8(ts::DT_UINT32));
    QCOMPARE(args.at(0).field, quint16(ts::DF_USERID));
    QCOMPARE(args.at(1).type, quint8(ts::DT_UINT16));
    QCOMPARE(args.at(1).field, quint16(ts::DF_LANGUAGEID));
    QCOMPARE(args.at(2).field, quint16(ts::DF_MANDATORID));
    QCOMPARE(args.at(3).field, quint16(ts::DF_MAILSUBJECT));
    QCOMPARE(args.at(4).field, quint16(ts::DF_MAILTEXT));

    QCOMPARE(m_service->resetMails().size(), 1);
    const VTestService::ResetMail mail = m_service->resetMails().first();
    QCOMPARE(mail.userId, 100001u);
    QCOMPARE(mail.languageId, VLanguage::current().serverId());
    QVERIFY(mail.mandator.isEmpty());
    QCOMPARE(mail.subject, QStringLiteral("vorlyn reset passwort"));
    QCOMPARE(mail.text,
        QStringLiteral("Hello %a,\nclick the following link to set your new password:\n\n"));
    delete dialog;
}

void tst_VorlynLostpassword::unknownAddressIsNamedInTheMessage()
{
    QPointer<VorlynLostpassword> dialog = openDialog(QStringLiteral("nobody@example.org"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->pbGetPW, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->swPages->currentIndex(), 1, 10000);
    QVERIFY(dialog->swPages->isEnabled());
    QCOMPARE(dialog->lbText->text(),
        QStringLiteral(
            "there was no suitable users of this nobody@example.org e-mail address found"));
    QVERIFY(flushRequests());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDRESETPASSWORDMAIL), 0);
    delete dialog;
}

void tst_VorlynLostpassword::endsOnFailurePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<quint32>("errorCode");
    QTest::addColumn<bool>("scriptArgs");
    QTest::addColumn<QList<VTestArg>>("args");
    QTest::addColumn<int>("resetRequests");

    const quint16 lookUp = ts::CMD_CL_UD_CHECKIFUSERSEXISTS;
    const quint16 reset = ts::CMD_CL_UD_SENDRESETPASSWORDMAIL;
    const QString address = QStringLiteral("anna@example.org");
    QTest::newRow("look-up refused") << address << lookUp << 5u << false << QList<VTestArg>() << 0;
    QTest::newRow("reset mail refused after look-up")
        << address << reset << 8u << false << QList<VTestArg>() << 1;
    QTest::newRow("reset mail for unknown VorlynId")
        << QStringLiteral("4242") << reset << 0u << false << QList<VTestArg>() << 1;
    QTest::newRow("look-up answered without arguments")
        << address << lookUp << 0u << true << QList<VTestArg>() << 0;
    QTest::newRow("look-up with users but only the count")
        << address << lookUp << 0u << true
        << QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERCOUNT, 1u } } << 0;
    QTest::newRow("look-up with users but no user id")
        << address << lookUp << 0u << true
        << QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERCOUNT, 1u },
               { ts::DT_ASCII, ts::DF_EMAIL, address } }
        << 0;
    QTest::newRow("look-up naming user 0")
        << address << lookUp << 0u << true
        << QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERCOUNT, 1u },
               { ts::DT_ASCII, ts::DF_EMAIL, address }, { ts::DT_UINT32, ts::DF_USERID, 0u } }
        << 0;
}

void tst_VorlynLostpassword::endsOnFailurePage()
{
    QFETCH(QString, text);
    QFETCH(quint16, command);
    QFETCH(quint32, errorCode);
    QFETCH(bool, scriptArgs);
    QFETCH(QList<VTestArg>, args);
    QFETCH(int, resetRequests);
    if (errorCode != 0) {
        m_service->failNext(ts::APPL_USERDATA, command, errorCode);
    } else if (scriptArgs) {
        VTestService::Reply reply;
        reply.args = args;
        m_service->setReply(ts::APPL_USERDATA, command, reply, 1);
    }
    QPointer<VorlynLostpassword> dialog = openDialog(text);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->pbGetPW, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->swPages->currentIndex(), 1, 10000);
    QVERIFY(dialog->swPages->isEnabled());
    QCOMPARE(dialog->lbText->text(), failed);
    QVERIFY(flushRequests());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDRESETPASSWORDMAIL),
        resetRequests);
    QVERIFY(m_service->resetMails().isEmpty());
    delete dialog;
}

void tst_VorlynLostpassword::textThatIsNoIdNorAddressSendsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << QStringLiteral("   ");
    QTest::newRow("name") << QStringLiteral("anna");
    QTest::newRow("digits and letters") << QStringLiteral("1000o1");
    QTest::newRow("negative") << QStringLiteral("-100001");
    QTest::newRow("beyond 32 bits") << QStringLiteral("4294967296");
    QTest::newRow("hexadecimal") << QStringLiteral("0x186a1");
}

void tst_VorlynLostpassword::textThatIsNoIdNorAddressSendsNothing()
{
    QFETCH(QString, text);
    QPointer<VorlynLostpassword> dialog = openDialog(text);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->pbGetPW, Qt::LeftButton);
    QCOMPARE(dialog->swPages->currentIndex(), 1);
    QVERIFY(dialog->swPages->isEnabled());
    QCOMPARE(dialog->lbText->text(), failed);
    QVERIFY(flushRequests());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDRESETPASSWORDMAIL), 0);
    delete dialog;
}

void tst_VorlynLostpassword::goBackClosesAndDeletesTheDialog()
{
    QPointer<VorlynLostpassword> dialog = openDialog(QStringLiteral("100001"));
    QVERIFY(dialog);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    QTest::mouseClick(dialog->pbGetPW, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->swPages->currentIndex(), 1, 10000);
    QTest::mouseClick(dialog->pbGoBack, Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QTRY_VERIFY(dialog.isNull());
}

void tst_VorlynLostpassword::heightIsFixed()
{
    VorlynLostpassword dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Forgot Password ?"));
    QCOMPARE(dialog.minimumSize(), QSize(326, 174));
    QCOMPARE(dialog.maximumHeight(), 174);
    QVERIFY(dialog.maximumWidth() > 326);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(500, 400);
    QTRY_COMPARE(dialog.height(), 174);
    QCOMPARE(dialog.width(), 500);
}

QTEST_MAIN(tst_VorlynLostpassword)

#include "tst_vorlynlostpassword.moc"
