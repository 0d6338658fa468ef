#include "synctestsupport.h"

#include <QThread>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;

namespace {

// Collects the display texts in the test's thread, as the login view does.
class DisplayCollector : public QObject
{
    Q_OBJECT
public:
    QStringList shown;
public Q_SLOTS:
    void show(const QString &text) { shown.append(text); }
};

} // namespace

// The program's synchronizer: made once, in a thread of its own, and driven by the server
// connection's signals across threads.
class tst_VContactSynchronizerInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void isMadeOnceInAThreadOfItsOwn();
    void showsTheLoginTextsAndRestartsOnLogout();

private:
    std::unique_ptr<VTestService> m_service;
};

void tst_VContactSynchronizerInstance::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
}

void tst_VContactSynchronizerInstance::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
}

void tst_VContactSynchronizerInstance::isMadeOnceInAThreadOfItsOwn()
{
    VContactSynchronizer *first = VContactSynchronizer::instance();
    QVERIFY(first);
    QCOMPARE(VContactSynchronizer::instance(), first);
    QVERIFY(first->thread() != QThread::currentThread());
    QVERIFY(first->thread()->isRunning());
    QCOMPARE(first->stateMachine()->thread(), first->thread());
    // init() has run: a second run is refused.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Already initialized"));
    QMetaObject::invokeMethod(first, "init", Qt::BlockingQueuedConnection);
}

void tst_VContactSynchronizerInstance::showsTheLoginTextsAndRestartsOnLogout()
{
    VContactSynchronizer *sync = VContactSynchronizer::instance();
    DisplayCollector display;
    connect(sync, &VContactSynchronizer::displayStateChanged, &display, &DisplayCollector::show);
    connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, sync,
        &VContactSynchronizer::onLoginSuccess);

    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(display.shown,
        QStringList({ QStringLiteral("loading contactlist"),
            QStringLiteral("loading your own profile"), QStringLiteral("contactlist loaded") }),
        15000);

    QVERIFY(VCommMain::instance().logout());
    QTRY_COMPARE(display.shown.value(3), QStringLiteral("waiting for login"));
    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(display.shown.size(), 7, 15000);
    QCOMPARE(display.shown.mid(4),
        QStringList({ QStringLiteral("loading contactlist"),
            QStringLiteral("loading your own profile"), QStringLiteral("contactlist loaded") }));
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerInstance)
#include "tst_vcontactsynchronizerinstance.moc"
