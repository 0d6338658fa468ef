#include "vllog.h"

#include <QtTest>

#include <functional>

using namespace vorlyn;

using LogWriter = std::function<void(vlLog &)>;
Q_DECLARE_METATYPE(LogWriter)

class tst_vlLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void writesValuesAsText_data();
    void writesValuesAsText();
    void timedLineStartsWithTimeOfDay();
    void clearOnClosedLogDoesNothing();
    void clearOnOpenLogEmptiesFile();
    void unnamedLogAppendsToDefaultFile();
    void setFileNameAppendsToExistingFile();
    void unopenableFileWarnsAndDropsWrites();
    void newFileIsPrivate();
    void processWideLogWritesTimedLines();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    static QByteArray contentOf(const QString &fileName);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCurrent;
};

QByteArray tst_vlLog::contentOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

void tst_vlLog::init()
{
    // Every test gets an empty working folder, where an unnamed log writes.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_vlLog::cleanup()
{
    QDir::setCurrent(m_oldCurrent);
    m_dir.reset();
}

void tst_vlLog::writesValuesAsText_data()
{
    QTest::addColumn<LogWriter>("write");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("letter and digit")
        << LogWriter([](vlLog &l) { l << QStringLiteral("a") << 5; }) << QByteArray("a5");
    QTest::newRow("C string") << LogWriter([](vlLog &l) { l << "some text"; })
                              << QByteArray("some text");
    QTest::newRow("null C string")
        << LogWriter([](vlLog &l) { l << static_cast<const char *>(nullptr); }) << QByteArray("");
    QTest::newRow("char") << LogWriter([](vlLog &l) { l << 'x'; }) << QByteArray("x");
    QTest::newRow("bool") << LogWriter([](vlLog &l) { l << true << ' ' << false; })
                          << QByteArray("true false");
    QTest::newRow("signed char") << LogWriter([](vlLog &l) { l << static_cast<signed char>(-5); })
                                 << QByteArray("-5");
    QTest::newRow("unsigned char")
        << LogWriter([](vlLog &l) { l << static_cast<unsigned char>(200); }) << QByteArray("200");
    QTest::newRow("short") << LogWriter([](vlLog &l) { l << static_cast<short>(-300); })
                           << QByteArray("-300");
    QTest::newRow("unsigned short")
        << LogWriter([](vlLog &l) { l << static_cast<unsigned short>(65535); })
        << QByteArray("65535");
    QTest::newRow("int") << LogWriter([](vlLog &l) { l << -2147483647 - 1; })
                         << QByteArray("-2147483648");
    QTest::newRow("unsigned int") << LogWriter([](vlLog &l) { l << 4000000000u; })
                                  << QByteArray("4000000000");
    QTest::newRow("int64") << LogWriter([](vlLog &l) { l << Q_INT64_C(-9000000000); })
                           << QByteArray("-9000000000");
    QTest::newRow("unsigned int64")
        << LogWriter([](vlLog &l) { l << Q_UINT64_C(18446744073709551615); })
        << QByteArray("18446744073709551615");
    QTest::newRow("double third") << LogWriter([](vlLog &l) { l << 1.0 / 3; })
                                  << QByteArray("0.333333");
    QTest::newRow("double large") << LogWriter([](vlLog &l) { l << 1e20; }) << QByteArray("1e+20");
    QTest::newRow("float") << LogWriter([](vlLog &l) { l << 2.5f; }) << QByteArray("2.5");
    QTest::newRow("Latin-1 text") << LogWriter([](vlLog &l) { l << QStringLiteral("caf\u00e9"); })
                                  << QByteArray("caf\xe9");
    QTest::newRow("text beyond Latin-1")
        << LogWriter([](vlLog &l) { l << QStringLiteral("5 \u20ac"); }) << QByteArray("5 ?");
    QTest::newRow("standard string")
        << LogWriter([](vlLog &l) { l << std::string("std\xe9"); }) << QByteArray("std\xe9");
    QTest::newRow("call operator")
        << LogWriter([](vlLog &l) { l(QStringLiteral("x"))(QStringLiteral("y")); })
        << QByteArray("xy");
    QTest::newRow("text ends at zero byte")
        << LogWriter([](vlLog &l) { l << QString::fromLatin1("ab\0cd", 5) << "e"; })
        << QByteArray("abe");
}

void tst_vlLog::writesValuesAsText()
{
    QFETCH(LogWriter, write);
    QFETCH(QByteArray, expected);

    {
        vlLog log;
        log.setFileName(path(QStringLiteral("values.log")));
        log.beginLine(false);
        write(log);
        log.endLine();
    }
    QCOMPARE(contentOf(path(QStringLiteral("values.log"))), ">> " + expected + "\r\n");
}

void tst_vlLog::timedLineStartsWithTimeOfDay()
{
    vlLog log;
    log.setFileName(path(QStringLiteral("timed.log")));
    const QTime before = QTime::currentTime();
    log.appendLine(QStringLiteral("hello"), true);
    const QTime after = QTime::currentTime();

    // appendLine flushes: the line is in the file while the log is still open.
    const QByteArray content = contentOf(path(QStringLiteral("timed.log")));
    const QRegularExpression form(
        QStringLiteral("^>> \\[(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d)\\] hello\r\n$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(content));
    QVERIFY2(match.hasMatch(), content.constData());
    const QTime stamp = QTime::fromString(match.captured(1), QStringLiteral("hh:mm:ss.zzz"));
    QVERIFY(stamp.isValid());
    if (before <= after) // not across midnight
        QVERIFY(before <= stamp && stamp <= after);

    log.appendLine(QStringLiteral("untimed"), false);
    QVERIFY(contentOf(path(QStringLiteral("timed.log"))).endsWith("\r\n>> untimed\r\n"));
}

void tst_vlLog::clearOnClosedLogDoesNothing()
{
    QFile existing(QStringLiteral("vorlynLog.log"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept\r\n");
    existing.close();

    vlLog log;
    log.clear();
    log.flush();
    QCOMPARE(contentOf(QStringLiteral("vorlynLog.log")), QByteArray("kept\r\n"));
}

void tst_vlLog::clearOnOpenLogEmptiesFile()
{
    vlLog log;
    log.setFileName(path(QStringLiteral("clear.log")));
    log.appendLine(QStringLiteral("first"), false);
    log << "unflushed";
    log.clear();
    log.appendLine(QStringLiteral("second"), false);
    QCOMPARE(contentOf(path(QStringLiteral("clear.log"))), QByteArray(">> second\r\n"));
}

void tst_vlLog::unnamedLogAppendsToDefaultFile()
{
    QFile existing(QStringLiteral("vorlynLog.log"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old\r\n");
    existing.close();

    {
        vlLog log;
        log.beginLine(false);
        log << "new";
        log.endLine();
        QCOMPARE(log.fileName(), QStringLiteral("vorlynLog.log"));
    }
    QCOMPARE(contentOf(m_dir->filePath(QStringLiteral("vorlynLog.log"))),
        QByteArray("old\r\n>> new\r\n"));
}

void tst_vlLog::setFileNameAppendsToExistingFile()
{
    const QString first = path(QStringLiteral("first.log"));
    const QString second = path(QStringLiteral("second.log"));
    QFile existing(second);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("before\r\n");
    existing.close();

    vlLog log;
    log.setFileName(first);
    log << "one";
    log.setFileName(second); // closes (and so writes) the first file
    QCOMPARE(log.fileName(), second);
    QCOMPARE(contentOf(first), QByteArray("one"));
    log.appendLine(QStringLiteral("after"), false);
    QCOMPARE(contentOf(second), QByteArray("before\r\n>> after\r\n"));
}

void tst_vlLog::unopenableFileWarnsAndDropsWrites()
{
    const QString missing = path(QStringLiteral("no such folder/x.log"));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral(
                "^VDEBUG vlLog vllog\\.cpp vlLog::setFileName \\d+ Can not open log file \"")
            + QRegularExpression::escape(missing) + QStringLiteral("\"")));
    vlLog log;
    log.setFileName(missing);
    QCOMPARE(log.fileName(), missing);
    log.appendLine(QStringLiteral("dropped"), true);
    log << 1 << "two" << 3.0;
    log.clear();
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!QFile::exists(QStringLiteral("vorlynLog.log")));
}

void tst_vlLog::newFileIsPrivate()
{
    vlLog log;
    log.setFileName(path(QStringLiteral("private.log")));
    log.appendLine(QStringLiteral("x"), false);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(path(QStringLiteral("private.log")));
    QVERIFY(permissions & QFile::ReadOwner);
    QVERIFY(permissions & QFile::WriteOwner);
    QCOMPARE(permissions & others, QFile::Permissions());
}

void tst_vlLog::processWideLogWritesTimedLines()
{
    QCOMPARE(&vlLog::Instance(), &vorlynLog());
    vlLog::Instance().setFileName(path(QStringLiteral("instance.log")));

    vorlynLogWrite(QStringLiteral("whole line"));
    vorlynLogWrite(QString()) << "continued " << 42;
    vorlynLog().endLine();
    vorlynLog().flush();

    const QStringList lines = QString::fromLatin1(contentOf(path(QStringLiteral("instance.log"))))
                                  .split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    const QRegularExpression stamp(QStringLiteral("^>> \\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\] "));
    QVERIFY(stamp.match(lines.at(0)).hasMatch());
    QVERIFY(lines.at(0).endsWith(QStringLiteral("] whole line")));
    QVERIFY(stamp.match(lines.at(1)).hasMatch());
    QVERIFY(lines.at(1).endsWith(QStringLiteral("] continued 42")));
    QCOMPARE(lines.at(2), QString());

    // Leave the process-wide log on a file that outlives this test's folder.
    vlLog::Instance().setFileName(QDir::temp().filePath(QStringLiteral("tst_vllog_instance.log")));
}

QTEST_GUILESS_MAIN(tst_vlLog)
#include "tst_vllog.moc"
