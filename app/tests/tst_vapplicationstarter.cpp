#include "vapplicationstarter.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

class tst_VApplicationStarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsProgramAndDeletesItself_data();
    void runsProgramAndDeletesItself();
    void passesArgumentsWithoutShell();
    void staysAliveWhileTheProgramRuns();
};

void tst_VApplicationStarter::runsProgramAndDeletesItself_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("true") << QStringLiteral("true") << QStringList();
    QTest::newRow("failing program") << QStringLiteral("false") << QStringList();
    QTest::newRow("missing program")
        << QStringLiteral("/nonexistent/vorlyn-no-such-program") << QStringList();
    QTest::newRow("empty name") << QString() << QStringList();
}

void tst_VApplicationStarter::runsProgramAndDeletesItself()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QPointer<VApplicationStarter> starter = new VApplicationStarter(program, arguments, nullptr);
    starter->start();
    QTRY_VERIFY(starter.isNull());
}

void tst_VApplicationStarter::passesArgumentsWithoutShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A shell would run the second command and expand the variable.
    const QString name = QStringLiteral("a b;touch injected $HOME");
    QPointer<VApplicationStarter> starter
        = new VApplicationStarter(QStringLiteral("touch"), { dir.filePath(name) }, nullptr);
    starter->start();
    QTRY_VERIFY(starter.isNull());
    QVERIFY(QFile::exists(dir.filePath(name)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { name });
}

void tst_VApplicationStarter::staysAliveWhileTheProgramRuns()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString gate = dir.filePath(QStringLiteral("gate"));
    // The program ends only once the gate file exists.
    QPointer<VApplicationStarter> starter = new VApplicationStarter(QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$1\" ]; do sleep 0.05; done"),
            QStringLiteral("sh"), gate },
        nullptr);
    starter->start();
    QVERIFY(starter->isRunning());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!starter.isNull());
    QVERIFY(starter->isRunning());

    QFile file(gate);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QTRY_VERIFY_WITH_TIMEOUT(starter.isNull(), 20000);
}

QTEST_GUILESS_MAIN(tst_VApplicationStarter)

#include "tst_vapplicationstarter.moc"
