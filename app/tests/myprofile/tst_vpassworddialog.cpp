#include "commtestsupport.h"
#include "modaltestutil.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vpassworddialog.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

const QString OldPassword = QStringLiteral("oldSecret");

const QString WrongCurrent = QStringLiteral("The current password is wrong.");
const QString NotSame
    = QStringLiteral("In new password and confirm password must be the same password.");
const QString TooShort = QStringLiteral("The password must have minimum 5 characters.");
const QString NotChanged
    = QStringLiteral("The password could not be changed. Your current password stays valid.");

// The MD5 digest of the text's UTF-8 bytes, from the openssl command line.
QByteArray opensslMd5(const QString &text)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary") });
    if (!openssl.waitForStarted(10000))
        return QByteArray();
    openssl.write(text.toUtf8());
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0)
        return QByteArray();
    return openssl.readAllStandardOutput();
}

} // namespace

// The password dialog against the local test service: a real login, the saved login account of
// the signed-in user, the change request on the wire and the service's answer.
class tst_VPasswordDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void digestIsMd5OfUtf8Bytes_data();
    void digestIsMd5OfUtf8Bytes();
    void refusesBadEntries_data();
    void refusesBadEntries();
    void withoutSavedAccountOkDoesNothing();
    void confirmedChangeStoresDigestAndCloses_data();
    void confirmedChangeStoresDigestAndCloses();
    void refusedChangeKeepsDigestAndStaysOpen();
    void offlineChangeKeepsDigestAndStaysOpen();
    void languageChangeRetitles();

private:
    bool signIn(const QByteArray &digest);
    bool signOut();
    // Fills the three entries and clicks Ok; answers the warning that follows (if any) and
    // returns its text.
    QString submit(VPasswordDialog &dialog, const QString &current, const QString &newPassword,
        const QString &confirm, bool expectWarning);

    std::unique_ptr<VTestService> m_service;
    QByteArray m_digest;
    // Each test signs in as a user of its own, so that a changed password stays with its test.
    quint32 m_userId = 100070;
};

void tst_VPasswordDialog::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    useShortIntervals(*m_service);
}

void tst_VPasswordDialog::init()
{
    // Every test starts signed in with the old password, whatever the one before changed.
    m_digest = VPasswordDialog::passwordDigest(OldPassword);
    ++m_userId;
    if (VCommMain::instancePtr() && VCommMain::instance().isOnline())
        QVERIFY(signOut());
    VTestService::Account account;
    account.userId = m_userId;
    account.password = m_digest;
    m_service->addAccount(account);
    QVERIFY(signIn(m_digest));
    VLoginUserDataModel::instance()->addUser(m_userId).setPW(m_digest);
    m_service->clearReceived();
}

void tst_VPasswordDialog::cleanup()
{
    VLoginUserDataModel::instance()->removeUser(m_userId);
}

void tst_VPasswordDialog::cleanupTestCase()
{
    if (VCommMain::instancePtr()) {
        signOut();
        QVERIFY(destroyFacade());
    }
    m_service.reset();
}

bool tst_VPasswordDialog::signIn(const QByteArray &digest)
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QSignalSpy failed(&comm, &VCommMain::onLoginFailed);
    if (!comm.login(QString::number(m_userId), digest, VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    return QTest::qWaitFor([&] { return comm.isOnline() || !failed.isEmpty(); }, 15000)
        && comm.isOnline();
}

bool tst_VPasswordDialog::signOut()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm->isOnline())
        return true;
    QSignalSpy loggedOut(comm, &VCommMain::onLogout);
    return comm->logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

QString tst_VPasswordDialog::submit(VPasswordDialog &dialog, const QString &current,
    const QString &newPassword, const QString &confirm, bool expectWarning)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_CurrentPW"))->setText(current);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_newPW"))->setText(newPassword);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_confirmPW"))->setText(confirm);
    auto shown = std::make_shared<QString>();
    auto answered = std::make_shared<bool>(false);
    if (expectWarning) {
        whenModalShows<VMessageBox>([shown, answered](VMessageBox *box) {
            *shown = box->text();
            *answered = true;
            box->done(QMessageBox::Ok);
        });
    }
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    if (expectWarning)
        QTest::qWaitFor([answered] { return *answered; }, 10000);
    return *shown;
}

void tst_VPasswordDialog::digestIsMd5OfUtf8Bytes_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << QStringLiteral("secret");
    QTest::newRow("empty") << QString();
    QTest::newRow("beyond ascii") << QStringLiteral("Grüße€");
}

void tst_VPasswordDialog::digestIsMd5OfUtf8Bytes()
{
    QFETCH(QString, password);
    const QByteArray expected = opensslMd5(password);
    QCOMPARE(expected.size(), 16);
    QCOMPARE(VPasswordDialog::passwordDigest(password), expected);
}

void tst_VPasswordDialog::refusesBadEntries_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("warning");
    QTest::newRow("wrong current, empty new")
        << QStringLiteral("oldsecret") << QString() << QString() << WrongCurrent;
    QTest::newRow("empty current")
        << QString() << QStringLiteral("abcdef") << QStringLiteral("abcdef") << WrongCurrent;
    QTest::newRow("repetition differs")
        << OldPassword << QStringLiteral("abcdef") << QStringLiteral("abcdeg") << NotSame;
    QTest::newRow("short and different is the repetition")
        << OldPassword << QStringLiteral("abc") << QStringLiteral("abd") << NotSame;
    QTest::newRow("four characters")
        << OldPassword << QStringLiteral("abcd") << QStringLiteral("abcd") << TooShort;
    QTest::newRow("repetition differs in case")
        << OldPassword << QStringLiteral("Abcdef") << QStringLiteral("abcdef") << NotSame;
}

void tst_VPasswordDialog::refusesBadEntries()
{
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, warning);
    VPasswordDialog dialog;
    dialog.show();
    const QString shown = submit(dialog, current, newPassword, confirm, true);
    QVERIFY2(shown.contains(warning), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Change password")));
    // Nothing sent, nothing stored, the entries kept, the dialog open.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_newPW"))->text(), newPassword);
    QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(), m_digest);
    QTest::qWait(50);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 1), 0);
}

void tst_VPasswordDialog::withoutSavedAccountOkDoesNothing()
{
    VLoginUserDataModel::instance()->removeUser(m_userId);
    VPasswordDialog dialog;
    dialog.show();
    submit(dialog, OldPassword, QStringLiteral("abcdef"), QStringLiteral("abcdef"), false);
    QTest::qWait(100);
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 1), 0);
}

void tst_VPasswordDialog::confirmedChangeStoresDigestAndCloses_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::newRow("five characters") << QStringLiteral("abcde");
    // Five characters, more bytes: the length counts characters.
    QTest::newRow("beyond ascii") << QStringLiteral("äöüß€");
}

void tst_VPasswordDialog::confirmedChangeStoresDigestAndCloses()
{
    QFETCH(QString, newPassword);
    VPasswordDialog dialog;
    int result = -1;
    QTimer::singleShot(0, this, [&] {
        submit(dialog, OldPassword, newPassword, newPassword, false);
        // The digest stays the old one until the service has answered.
        if (dialog.isWaitingForAnswer())
            QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(), m_digest);
    });
    QTimer::singleShot(15000, &dialog, [&] { dialog.reject(); });
    result = dialog.exec();
    QCOMPARE(result, int(QDialog::Accepted));

    const QList<VTestMessage> sent = m_service->received(ts::APPL_USERDATA, 1);
    QCOMPARE(sent.size(), 1);
    const QList<VTestArg> expected {
        VTestArg { ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, QVariant(quint16(1)) },
        VTestArg { ts::DT_TEXT, ts::DF_PASSWORD, QVariant(newPassword.toUtf8()) },
    };
    QCOMPARE(sent.first().args.size(), 2);
    QCOMPARE(sent.first().args.at(0).type, expected.at(0).type);
    QCOMPARE(sent.first().args.at(0).field, expected.at(0).field);
    QCOMPARE(sent.first().args.at(0).value.toUInt(), 1u);
    QCOMPARE(sent.first().args.at(1).type, expected.at(1).type);
    QCOMPARE(sent.first().args.at(1).field, expected.at(1).field);
    QCOMPARE(sent.first().args.at(1).value.toByteArray(), newPassword.toUtf8());

    const QByteArray digest = opensslMd5(newPassword);
    QCOMPARE(digest.size(), 16);
    QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(), digest);

    // End to end: the service now wants the new password, and a new login with it succeeds.
    QVERIFY(signOut());
    QVERIFY(signIn(digest));
}

void tst_VPasswordDialog::refusedChangeKeepsDigestAndStaysOpen()
{
    m_service->failNext(ts::APPL_USERDATA, 1, 5);
    VPasswordDialog dialog;
    dialog.show();
    const QString shown = submit(
        dialog, OldPassword, QStringLiteral("newSecret"), QStringLiteral("newSecret"), true);
    QVERIFY2(shown.contains(NotChanged), qPrintable(shown));
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 1), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isWaitingForAnswer());
    QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(), m_digest);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled());

    // A second try goes through.
    submit(dialog, OldPassword, QStringLiteral("newSecret"), QStringLiteral("newSecret"), false);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(),
        opensslMd5(QStringLiteral("newSecret")));
}

void tst_VPasswordDialog::offlineChangeKeepsDigestAndStaysOpen()
{
    QVERIFY(signOut());
    VPasswordDialog dialog;
    dialog.show();
    const QString shown = submit(
        dialog, OldPassword, QStringLiteral("newSecret"), QStringLiteral("newSecret"), true);
    QVERIFY2(shown.contains(NotChanged), qPrintable(shown));
    QVERIFY(dialog.isVisible());
    QCOMPARE(VLoginUserDataModel::instance()->findUser(m_userId).password(), m_digest);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 1), 0);
}

void tst_VPasswordDialog::languageChangeRetitles()
{
    VPasswordDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Password"));
    QCOMPARE(dialog.size(), QSize(450, 270));
    dialog.setWindowTitle(QStringLiteral("other"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Password"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_headline"))->text(),
        QStringLiteral("<b>Change Password</b>"));
}

QTEST_MAIN(tst_VPasswordDialog)
#include "tst_vpassworddialog.moc"
