#include "vasynchronousurlhandler.h"
#include "vdir.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QtTest>

using namespace vorlyn;

// Links opened through the desktop services while the handler is active reach the desktop's
// opener, here a stand-in "xdg-open" first in PATH that records what it was given.
class tst_VAsynchronousUrlHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void opensAllowedLinksOffThread_data();
    void opensAllowedLinksOffThread();
    void refusesInvalidUrlWithoutThread();
    void quillSchemeOpensInCallingThread();
    void deactivateRestoresQtDefault();

private:
    QStringList recorded() const;
    QString m_records;
};

void tst_VAsynchronousUrlHandler::initTestCase()
{
    const QString bin = QDir::tempPath() + QStringLiteral("/fakebin");
    m_records = QDir::tempPath() + QStringLiteral("/opened");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(m_records));
    QFile script(bin + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + m_records.toUtf8()
        + "/$$.part\"\nmv \"" + m_records.toUtf8() + "/$$.part\" \"" + m_records.toUtf8()
        + "/$$.args\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));

    // A deactivation before any activation changes nothing.
    VAsynchronousUrlHandler::deactivate();
    QVERIFY(!VAsynchronousUrlHandler::instance().m_active);
}

void tst_VAsynchronousUrlHandler::init()
{
    QDir records(m_records);
    for (const QString &name : records.entryList(QDir::Files))
        records.remove(name);
    VAsynchronousUrlHandler::activate();
}

QStringList tst_VAsynchronousUrlHandler::recorded() const
{
    QStringList calls;
    QDir records(m_records);
    for (const QString &name : records.entryList({ QStringLiteral("*.args") }, QDir::Files)) {
        QFile file(records.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            calls << QString::fromUtf8(file.readAll());
    }
    return calls;
}

void tst_VAsynchronousUrlHandler::opensAllowedLinksOffThread_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected"); // the argument xdg-open gets; empty: refused

    const QString received = VDir::receivedFilesPath(true);
    const QString data = VDir::applicationDataPath(true);
    const auto make = [](const QString &path, QFile::Permissions permissions) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        file.close();
        file.setPermissions(permissions);
        return path;
    };
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const QString picture = make(received + QString::fromUtf8("/Bild ä 100%.jpg"), plain);
    const QString program = make(received + QStringLiteral("/run.sh"), plain | QFile::ExeOwner);
    const QString entry = make(received + QStringLiteral("/evil.Desktop"), plain);
    const QString outside = make(QDir::tempPath() + QStringLiteral("/outside.txt"), plain);
    const QString link = received + QStringLiteral("/link.txt");
    QFile::remove(link);
    QFile::link(outside, link);
    const QString stored = make(data + QStringLiteral("/note.txt"), plain);

    QTest::newRow("http") << QUrl(QString::fromUtf8("http://example.org/a b?x=ü"))
                          << "http://example.org/a%20b?x=%C3%BC";
    QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/"))
                           << "https://example.org/";
    QTest::newRow("gopher") << QUrl(QStringLiteral("gopher://example.org/")) << "";
    QTest::newRow("received file") << QUrl::fromLocalFile(picture) << picture;
    QTest::newRow("received folder") << QUrl::fromLocalFile(received) << received;
    QTest::newRow("file of the data folder") << QUrl::fromLocalFile(stored) << stored;
    QTest::newRow("executable") << QUrl::fromLocalFile(program) << "";
    QTest::newRow("desktop entry") << QUrl::fromLocalFile(entry) << "";
    QTest::newRow("file elsewhere") << QUrl::fromLocalFile(outside) << "";
    QTest::newRow("link leading out") << QUrl::fromLocalFile(link) << "";
    QTest::newRow("dot-dot out") << QUrl::fromLocalFile(
        received + QStringLiteral("/../../outside.txt"))
                                 << "";
    QTest::newRow("missing file") << QUrl::fromLocalFile(received + QStringLiteral("/missing"))
                                  << "";
    QTest::newRow("remote file") << QUrl(QStringLiteral("file://server/share/x")) << "";
}

void tst_VAsynchronousUrlHandler::opensAllowedLinksOffThread()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    VAsynchronousUrlHandler &handler = VAsynchronousUrlHandler::instance();
    const bool accepted = handler.soonOpenUrlAsync(url);
    QCOMPARE(accepted, !expected.isEmpty());
    // Through the desktop services as every link of the program goes.
    QVERIFY(QDesktopServices::openUrl(url));
    if (expected.isEmpty()) {
        QCOMPARE(handler.findChildren<QThread *>().size(), 0);
        QTest::qWait(300);
        QCOMPARE(recorded(), QStringList());
        return;
    }
    QTRY_COMPARE(recorded().size(), 2);
    QCOMPARE(recorded(), QStringList(2, QStringLiteral("1\n") + expected + QLatin1Char('\n')));
    // The runner threads are gone once they have finished.
    QTRY_COMPARE(handler.findChildren<QThread *>().size(), 0);
}

void tst_VAsynchronousUrlHandler::refusesInvalidUrlWithoutThread()
{
    VAsynchronousUrlHandler &handler = VAsynchronousUrlHandler::instance();
    QVERIFY(
        !handler.soonOpenUrlAsync(QUrl(QStringLiteral("http://exa mple.org"), QUrl::StrictMode)));
    QVERIFY(!handler.soonOpenUrlAsync(QUrl()));
    QCOMPARE(handler.findChildren<QThread *>().size(), 0);
}

void tst_VAsynchronousUrlHandler::quillSchemeOpensInCallingThread()
{
    QVERIFY(
        VAsynchronousUrlHandler::openUrlSynchronous(QUrl(QStringLiteral("https://example.org/q"))));
    // No runner: the opener was started before the call returned.
    QCOMPARE(VAsynchronousUrlHandler::instance().findChildren<QThread *>().size(), 0);
    QTRY_COMPARE(recorded(), QStringList { QStringLiteral("1\nhttps://example.org/q\n") });
    QVERIFY(!VAsynchronousUrlHandler::instance().soonOpenUrlSync(
        QUrl(QStringLiteral("quillgopher://example.org/"))));
}

void tst_VAsynchronousUrlHandler::deactivateRestoresQtDefault()
{
    VAsynchronousUrlHandler::deactivate();
    QVERIFY(!VAsynchronousUrlHandler::instance().m_active);
    // The offscreen platform opens nothing itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!QDesktopServices::openUrl(QUrl(QStringLiteral("https://example.org/"))));
    QTest::qWait(300);
    QCOMPARE(recorded(), QStringList());
}

QTEST_MAIN(tst_VAsynchronousUrlHandler)

#include "tst_vasynchronousurlhandler.moc"
