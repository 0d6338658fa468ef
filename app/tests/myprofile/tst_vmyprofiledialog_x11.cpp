#include "commtestsupport.h"
#include "myprofiletestsupport.h"
#include "vcommmain.h"
#include "vfont.h"
#include "vmessagebox.h"
#include "vmyprofiledialog.h"
#include "vprofileprivate.h"
#include "vtestdaemon.h"
#include "vtestservice.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace myprofiletest;

namespace {

const quint32 X11UserId = 100311;
const QByteArray X11Password("secret");

bool runXdotool(const QString &script)
{
    return QProcess::execute(QStringLiteral("xdotool"), script.split(QLatin1Char(' '))) == 0;
}

} // namespace

// The own-profile dialog's closing keys and focus on a real X server with a window manager:
// Escape closes at once, without asking, even with unsaved changes; Alt+F4 belongs to the
// window manager, which closes the window the way its close button does, so it asks.
class tst_VMyProfileDialogX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensActiveWithTheFocusInside();
    void closingKeysClose_data();
    void closingKeysClose();

private:
    VMyProfileDialog *openDialog();
    // Leaves an unsaved edit on the profile data form.
    bool editTheForm(VMyProfileDialog *dialog);

    VTestDaemon m_windowManager;
    std::unique_ptr<VTestService> m_service;
    QPointer<VMyProfileDialog> m_dialog;
    // Every box is answered with No and counted.
    QTimer m_answerer;
    int m_questions = 0;
};

void tst_VMyProfileDialogX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of the test runner");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager.waitForStarted());
    QTest::qWait(1000); // openbox takes the screen
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = X11UserId;
    account.password = X11Password;
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, X11UserId, X11Password));
    m_answerer.setInterval(5);
    connect(&m_answerer, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++m_questions;
        box->done(QMessageBox::No);
    });
    m_answerer.start();
}

void tst_VMyProfileDialogX11::init()
{
    QVERIFY(signInFreshStore(QString::number(X11UserId)).isValid());
    QVERIFY(setPublicPageOffered(true));
}

void tst_VMyProfileDialogX11::cleanup()
{
    delete m_dialog.data();
    VBaseUserModel::cleanup();
}

void tst_VMyProfileDialogX11::cleanupTestCase()
{
    if (VCommMain::instancePtr()) {
        VCommMain::instance().logout();
        QVERIFY(destroyFacade());
    }
    m_service.reset();
    m_windowManager.stop(3000);
}

VMyProfileDialog *tst_VMyProfileDialogX11::openDialog()
{
    m_dialog = new VMyProfileDialog(nullptr);
    m_dialog->move(80, 60);
    if (!QTest::qWaitForWindowExposed(m_dialog))
        return nullptr;
    m_dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(m_dialog))
        return nullptr;
    return m_dialog;
}

bool tst_VMyProfileDialogX11::editTheForm(VMyProfileDialog *dialog)
{
    dialog->showProfilePage();
    auto *edit
        = dialog->profileForm()->findChild<QLineEdit *>(QStringLiteral("m_VorlynNameLineEdit"));
    if (!edit)
        return false;
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x"));
    return dialog->profileForm()->m_changed;
}

void tst_VMyProfileDialogX11::opensActiveWithTheFocusInside()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isActiveWindow());
    QTRY_VERIFY(QApplication::focusWidget() == nullptr
        || dialog->isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == dialog);
}

void tst_VMyProfileDialogX11::closingKeysClose_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("questions");
    QTest::newRow("Escape, unsaved changes") << "Escape" << true << 0;
    QTest::newRow("Escape, nothing changed") << "Escape" << false << 0;
    // The window manager takes Alt+F4 and asks the window to close, as its close button does:
    // then the question comes.
    QTest::newRow("Alt+F4, unsaved changes") << "alt+F4" << true << 1;
    QTest::newRow("Alt+F4, nothing changed") << "alt+F4" << false << 0;
}

void tst_VMyProfileDialogX11::closingKeysClose()
{
    QFETCH(QString, key);
    QFETCH(bool, changed);
    QFETCH(int, questions);
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    if (changed)
        QVERIFY(editTheForm(dialog));
    m_questions = 0;
    QVERIFY(runXdotool(QStringLiteral("key ") + key));
    QTRY_VERIFY(!dialog->isVisible());
    QTest::qWait(200);
    QCOMPARE(m_questions, questions);
    QVERIFY(!VMyProfileDialog::instance());
    // Hidden, not destroyed. The closing key leaves the overview shown and the edits unasked.
    QVERIFY(m_dialog);
    if (questions == 0) {
        QCOMPARE(dialog->currentLogicalIndex(), 0);
        QCOMPARE(dialog->profileForm()->m_changed, changed);
    } else {
        QVERIFY(!dialog->profileForm()->m_changed);
    }
}

QTEST_MAIN(tst_VMyProfileDialogX11)
#include "tst_vmyprofiledialog_x11.moc"
