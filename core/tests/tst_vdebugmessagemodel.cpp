#include "vdebug.h"
#include "vdebugmessagemodel.h"
#include "vdir.h"
#include "vsettings.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <sys/resource.h>

using namespace vorlyn;

namespace {

struct LogEntry
{
    QXmlStreamAttributes attributes;
    QString text;
    QString value(const char *name) const
    {
        return attributes.value(QLatin1String(name)).toString();
    }
};

QString logFile()
{
    return VDir::logDataPath(false) + QStringLiteral("/vorlyn.log.xml");
}

QString lastLogFile()
{
    return VDir::logDataPath(false) + QStringLiteral("/vorlyn_last.log.xml");
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks the file with the real XML parser of the system; the answer is empty when it is a
// well-formed document, else what xmllint says.
QString xmllintErrors(const QString &path)
{
    QProcess lint;
    lint.start(
        QStringLiteral("xmllint"), { QStringLiteral("--noout"), QStringLiteral("--nonet"), path });
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: ") + lint.errorString();
    const QString errors = QString::fromLocal8Bit(lint.readAllStandardError());
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return errors.isEmpty() ? QStringLiteral("xmllint failed") : errors;
    return errors;
}

QList<LogEntry> readLog(const QString &path, QString *error)
{
    QList<LogEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return entries;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.name() == QLatin1String("le")) {
            LogEntry entry;
            entry.attributes = reader.attributes();
            entry.text = reader.readElementText();
            entries.append(entry);
        }
    }
    if (reader.hasError())
        *error = reader.errorString();
    return entries;
}

// Writes the text as one message, exactly as it stands.
void writeMessage(const QString &text, QtMsgType type = QtDebugMsg)
{
    switch (type) {
    case QtWarningMsg:
        qWarning().noquote() << text;
        break;
    case QtCriticalMsg:
        qCritical().noquote() << text;
        break;
    case QtInfoMsg:
        qInfo().noquote() << text;
        break;
    default:
        qDebug().noquote() << text;
        break;
    }
}

// Delivers the messages handed over so far to the model.
void takeQueuedMessages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

const char fatalChildVariable[] = "TST_VDEBUGMESSAGEMODEL_FATAL_CHILD";

} // namespace

class tst_VDebugMessageModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithHeaderAndKeepsPreviousLog();
    void logFilesArePrivate();
    void splitsDebugLines_data();
    void splitsDebugLines();
    void takesLinesOfTheDebugMacro();
    void logStaysWellFormed_data();
    void logStaysWellFormed();
    void escapesSourceFieldsInAttributes();
    void keepsNoRowsWhileSwitchedOff();
    void worksWithoutLogFile();
    void announcesRowsInBatches();
    void announcesEachModuleOnce();
    void startsWithRememberedModule();
    void answersDisplayColoursAndHeaders();
    void takesMessagesFromSeveralThreadsLater();
    void fatalMessageIsShownBeforeTheProcessEnds();
    void destructionRestoresPreviousHandler();

private:
    void recreateModel();

    QPointer<VDebugMessageModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VDebugMessageModel::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
        "xmllint (libxml2-utils) is needed");
}

void tst_VDebugMessageModel::init()
{
    VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
        .remove(QStringLiteral("last modulname"));
    recreateModel();
}

void tst_VDebugMessageModel::cleanup()
{
    m_tester.reset();
    delete m_model;
}

void tst_VDebugMessageModel::recreateModel()
{
    m_tester.reset();
    delete m_model;
    m_model = VDebugMessageModel::instance();
    QVERIFY(m_model);
    QCOMPARE(m_model->parent(), QCoreApplication::instance());
    m_model->setDeferredInsertInterval(20);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model);
}

void tst_VDebugMessageModel::startsWithHeaderAndKeepsPreviousLog()
{
    const QByteArray header
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<?xml-stylesheet type=\"text/xsl\" href=\"https://www.vorlynnetworks.com/"
          "debug/standard.xsl\"?>\n"
          "<logentries>\n</logentries>";
    QCOMPARE(contentOf(logFile()), header);
    QCOMPARE(xmllintErrors(logFile()), QString());
    QCOMPARE(VDebugMessageModel::instance(), m_model.data());

    writeMessage(QStringLiteral("from the first run"));
    takeQueuedMessages();
    const QByteArray firstRun = contentOf(logFile());
    QVERIFY(firstRun.endsWith("<![CDATA[from the first run]]></le>\n</logentries>"));

    recreateModel();
    QCOMPARE(contentOf(logFile()), header);
    QCOMPARE(contentOf(lastLogFile()), firstRun);

    // A run before that is gone.
    recreateModel();
    QCOMPARE(contentOf(lastLogFile()), header);
}

void tst_VDebugMessageModel::logFilesArePrivate()
{
    recreateModel(); // makes a previous run's log too
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString &path : { logFile(), lastLogFile(), VDir::logDataPath(false) }) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QFile::Permissions permissions = QFile::permissions(path);
        QVERIFY((permissions & QFile::ReadOwner) && (permissions & QFile::WriteOwner));
        QCOMPARE(permissions & others, QFile::Permissions());
    }
}

void tst_VDebugMessageModel::splitsDebugLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("debug line") << "VDEBUG core vdir.cpp vorlyn::VDir::createFolder 42 two words"
                                << "core"
                                << "vdir.cpp"
                                << "vorlyn::VDir::createFolder"
                                << "42"
                                << "two words"
                                << "core - vdir.cpp 42: vorlyn::VDir::createFolder  ";
    QTest::newRow("no tag") << "QObject::connect: No such signal"
                            << "qt"
                            << ""
                            << ""
                            << ""
                            << "QObject::connect: No such signal"
                            << "";
    QTest::newRow("tag is case-sensitive") << "vdebug core a.cpp f 1 x"
                                           << "qt"
                                           << ""
                                           << ""
                                           << ""
                                           << "vdebug core a.cpp f 1 x"
                                           << "";
    QTest::newRow("empty pieces kept") << "VDEBUG core a.cpp f 7  double  blank "
                                       << "core"
                                       << "a.cpp"
                                       << "f"
                                       << "7"
                                       << " double  blank "
                                       << "core - a.cpp 7: f  ";
    QTest::newRow("no message") << "VDEBUG core a.cpp f 7"
                                << "core"
                                << "a.cpp"
                                << "f"
                                << "7"
                                << ""
                                << "core - a.cpp 7: f  ";
    QTest::newRow("too few fields") << "VDEBUG core a.cpp"
                                    << "core"
                                    << "a.cpp"
                                    << ""
                                    << ""
                                    << ""
                                    << "core - a.cpp :   ";
    QTest::newRow("tag only") << "VDEBUG"
                              << ""
                              << ""
                              << ""
                              << ""
                              << ""
                              << "";
    QTest::newRow("empty") << ""
                           << "qt"
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
}

void tst_VDebugMessageModel::splitsDebugLines()
{
    QFETCH(QString, text);
    QFETCH(QString, module);
    QFETCH(QString, file);
    QFETCH(QString, function);
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(QString, toolTip);

    m_model->setModelFunctionalityEnabled(true);
    writeMessage(text, QtWarningMsg);
    QTRY_COMPARE(m_model->rowCount(), 1);

    auto cell = [this](int column, int role = Qt::DisplayRole) {
        return m_model->data(m_model->index(0, column), role);
    };
    QCOMPARE(cell(0).toInt(), 1);
    QCOMPARE(cell(2).toString(), QStringLiteral("Warning"));
    QCOMPARE(cell(3).toString(), module);
    QCOMPARE(cell(4).toString(), file);
    QCOMPARE(cell(5).toString(), line);
    QCOMPARE(cell(6).toString(), function);
    QCOMPARE(cell(7).toString(), message);
    QCOMPARE(cell(7, Qt::ToolTipRole).isValid(), !toolTip.isEmpty());
    QCOMPARE(cell(3, Qt::ToolTipRole).toString(), toolTip);

    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).value("id"), QStringLiteral("1"));
    QCOMPARE(entries.at(0).value("ty"), QStringLiteral("1"));
    QCOMPARE(entries.at(0).value("mo"), module);
    QCOMPARE(entries.at(0).value("fi"), file);
    QCOMPARE(entries.at(0).value("fu"), function);
    QCOMPARE(entries.at(0).value("li"), line);
    QCOMPARE(entries.at(0).text, message);
}

void tst_VDebugMessageModel::takesLinesOfTheDebugMacro()
{
    m_model->setModelFunctionalityEnabled(true);
    const int line = __LINE__ + 1;
    VDEBUG("core") << "two words" << 7;
    QTRY_COMPARE(m_model->rowCount(), 1);
    const QModelIndex row = m_model->index(0, 0);
    QCOMPARE(row.siblingAtColumn(3).data().toString(), QStringLiteral("core"));
    QCOMPARE(
        row.siblingAtColumn(4).data().toString(), QStringLiteral("tst_vdebugmessagemodel.cpp"));
    QCOMPARE(row.siblingAtColumn(5).data().toString(), QString::number(line));
    QCOMPARE(row.siblingAtColumn(6).data().toString(),
        QStringLiteral("tst_VDebugMessageModel::takesLinesOfTheDebugMacro"));
    QCOMPARE(row.siblingAtColumn(7).data().toString(), QStringLiteral("two words 7"));
    QCOMPARE(row.siblingAtColumn(2).data().toString(), QStringLiteral("Debug"));
}

void tst_VDebugMessageModel::logStaysWellFormed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    const QString replacement { QChar(QChar::ReplacementCharacter) };
    QTest::newRow("CDATA end") << "a ]]> b"
                               << "a ]]> b";
    QTest::newRow("CDATA ends") << "]]>]]>]]]>>"
                                << "]]>]]>]]]>>";
    QTest::newRow("markup") << "<&> \"quoted\" 'single'"
                            << "<&> \"quoted\" 'single'";
    QTest::newRow("closing tag") << "</le>\n</logentries>"
                                 << "</le>\n</logentries>";
    QTest::newRow("CDATA start") << "<![CDATA[ x"
                                 << "<![CDATA[ x";
    QTest::newRow("control characters") << QStringLiteral("a\x01"
                                                          "b\x08"
                                                          "c\x0b"
                                                          "d\x0c"
                                                          "e\x1f"
                                                          "f\x7f")
                                        << "a" + replacement + "b" + replacement + "c" + replacement
            + "d" + replacement + "e" + replacement + "f\x7f";
    QTest::newRow("zero") << QString::fromLatin1("a\0b", 3) << "a" + replacement + "b";
    QTest::newRow("allowed blanks") << "tab\tline\nend"
                                    << "tab\tline\nend";
    QTest::newRow("carriage return") << "a\r\nb\rc"
                                     << "a\nb\nc";
    QTest::newRow("beyond Latin-1")
        << QStringLiteral("\u20ac \u00e9 \U0001F600") << QStringLiteral("\u20ac \u00e9 \U0001F600");
    QTest::newRow("unpaired surrogates")
        << QString(QChar(0xd800)) + "x" + QChar(0xdc00) << replacement + "x" + replacement;
    QTest::newRow("non-characters")
        << QString(QChar(0xfffe)) + QChar(0xffff) << replacement + replacement;
    QTest::newRow("placeholders") << "%1 %2 %3"
                                  << "%1 %2 %3";
    QTest::newRow("debug line") << "VDEBUG core f.cpp fn 1 ]]> <&>\x01"
                                << "]]> <&>" + replacement;
}

void tst_VDebugMessageModel::logStaysWellFormed()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    writeMessage(QStringLiteral("before"));
    writeMessage(text);
    writeMessage(QStringLiteral("after"));
    takeQueuedMessages();

    QCOMPARE(xmllintErrors(logFile()), QString());
    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).text, QStringLiteral("before"));
    QCOMPARE(entries.at(1).text, readBack);
    QCOMPARE(entries.at(2).text, QStringLiteral("after"));
    QCOMPARE(entries.at(2).value("id"), QStringLiteral("3"));
}

void tst_VDebugMessageModel::escapesSourceFieldsInAttributes()
{
    writeMessage(QStringLiteral("VDEBUG <&> a\"b'.cpp f<T>]]> 1\"<\x02 text"));
    takeQueuedMessages();

    const QByteArray content = contentOf(logFile());
    QVERIFY(content.contains("mo=\"&lt;&amp;&gt;\""));
    QVERIFY(content.contains("fi=\"a&quot;b&apos;.cpp\""));
    QCOMPARE(xmllintErrors(logFile()), QString());

    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).value("mo"), QStringLiteral("<&>"));
    QCOMPARE(entries.at(0).value("fi"), QStringLiteral("a\"b'.cpp"));
    QCOMPARE(entries.at(0).value("fu"), QStringLiteral("f<T>]]>"));
    QCOMPARE(entries.at(0).value("li"), QStringLiteral("1\"<\uFFFD"));
    QCOMPARE(entries.at(0).text, QStringLiteral("text"));
}

void tst_VDebugMessageModel::keepsNoRowsWhileSwitchedOff()
{
    QVERIFY(!m_model->isModelFunctionalityEnabled());
    QSignalSpy modules(m_model.data(), &VDebugMessageModel::moduleAdded);
    QSignalSpy rows(m_model.data(), &QAbstractItemModel::rowsInserted);

    writeMessage(QStringLiteral("VDEBUG core a.cpp f 1 while off"));
    writeMessage(QStringLiteral("plain while off"));
    takeQueuedMessages();
    m_model->soonDeferredInsertTimerTimeout(); // as if the timer fired: nothing to announce

    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(rows.count(), 0);
    QCOMPARE(modules.count(), 0);
    QCOMPARE(m_model->moduleList(), QStringList());
    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(1).value("mo"), QStringLiteral("qt"));
    QCOMPARE(entries.at(1).text, QStringLiteral("plain while off"));

    // Ids count every message, kept or not.
    m_model->setModelFunctionalityEnabled(true);
    QVERIFY(m_model->isModelFunctionalityEnabled());
    writeMessage(QStringLiteral("kept"));
    QTRY_COMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, 0).data().toInt(), 3);
}

void tst_VDebugMessageModel::worksWithoutLogFile()
{
    // A plain file where the logs folder should be: the log cannot be opened.
    m_tester.reset();
    delete m_model;
    const QString logs = VDir::logDataPath(false);
    QVERIFY(QDir(logs).removeRecursively());
    QFile blocker(logs);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    recreateModel();
    m_model->setModelFunctionalityEnabled(true);
    writeMessage(QStringLiteral("VDEBUG core a.cpp f 1 still shown"));
    QTRY_COMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, 7).data().toString(), QStringLiteral("still shown"));
    QVERIFY(QFileInfo(logs).isFile());

    m_tester.reset();
    delete m_model;
    QVERIFY(QFile::remove(logs));
}

void tst_VDebugMessageModel::announcesRowsInBatches()
{
    m_model->setModelFunctionalityEnabled(true);
    m_model->setDeferredInsertInterval(200);
    QSignalSpy rows(m_model.data(), &QAbstractItemModel::rowsInserted);

    writeMessage(QStringLiteral("one"));
    writeMessage(QStringLiteral("two"));
    writeMessage(QStringLiteral("three"));
    takeQueuedMessages();
    // Taken, but not announced before the timer fires.
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(rows.count(), 0);

    QTRY_COMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(1).toInt(), 0);
    QCOMPARE(rows.at(0).at(2).toInt(), 2);
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->index(2, 7).data().toString(), QStringLiteral("three"));

    writeMessage(QStringLiteral("four"));
    QTRY_COMPARE(rows.count(), 2);
    QCOMPARE(rows.at(1).at(1).toInt(), 3);
    QCOMPARE(rows.at(1).at(2).toInt(), 3);

    // A timeout with nothing new announces nothing.
    m_model->soonDeferredInsertTimerTimeout();
    QCOMPARE(rows.count(), 2);
}

void tst_VDebugMessageModel::announcesEachModuleOnce()
{
    m_model->setModelFunctionalityEnabled(true);
    QSignalSpy modules(m_model.data(), &VDebugMessageModel::moduleAdded);

    writeMessage(QStringLiteral("VDEBUG zulu a.cpp f 1 first"));
    writeMessage(QStringLiteral("VDEBUG zulu a.cpp f 2 second"));
    writeMessage(QStringLiteral("VDEBUG Alpha a.cpp f 3 x"));
    writeMessage(QStringLiteral("not tagged"));
    writeMessage(QStringLiteral("VDEBUG alpha a.cpp f 4 x"));
    takeQueuedMessages();

    QCOMPARE(modules.count(), 4);
    QCOMPARE(modules.at(0).at(0).toString(), QStringLiteral("zulu"));
    QCOMPARE(modules.at(1).at(0).toString(), QStringLiteral("Alpha"));
    QCOMPARE(modules.at(2).at(0).toString(), QStringLiteral("qt"));
    QCOMPARE(modules.at(3).at(0).toString(), QStringLiteral("alpha"));
    QCOMPARE(m_model->moduleList(),
        QStringList({ QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("qt"),
            QStringLiteral("zulu") }));
}

void tst_VDebugMessageModel::startsWithRememberedModule()
{
    VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
        .setValue(QStringLiteral("last modulname"), QStringLiteral("remembered"));
    recreateModel();
    QCOMPARE(m_model->moduleList(), QStringList(QStringLiteral("remembered")));

    m_model->setModelFunctionalityEnabled(true);
    QSignalSpy modules(m_model.data(), &VDebugMessageModel::moduleAdded);
    writeMessage(QStringLiteral("VDEBUG remembered a.cpp f 1 x"));
    writeMessage(QStringLiteral("VDEBUG core a.cpp f 1 x"));
    takeQueuedMessages();
    QCOMPARE(modules.count(), 1);
    QCOMPARE(m_model->moduleList(),
        QStringList({ QStringLiteral("core"), QStringLiteral("remembered") }));
}

void tst_VDebugMessageModel::answersDisplayColoursAndHeaders()
{
    m_model->setModelFunctionalityEnabled(true);
    const QTime before = QTime::currentTime();
    writeMessage(QStringLiteral("VDEBUG core a.cpp f 1 debug"), QtDebugMsg);
    writeMessage(QStringLiteral("warning"), QtWarningMsg);
    writeMessage(QStringLiteral("critical"), QtCriticalMsg);
    writeMessage(QStringLiteral("info"), QtInfoMsg);
    QTRY_COMPARE(m_model->rowCount(), 4);

    QCOMPARE(m_model->columnCount(), 8);
    const QStringList modes = { QStringLiteral("Debug"), QStringLiteral("Warning"),
        QStringLiteral("Critical error"), QStringLiteral("Info") };
    const QList<QColor> colours
        = { QColor(Qt::black), QColor(255, 128, 0), QColor(Qt::red), QColor(Qt::black) };
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(m_model->index(row, 0).data(), QVariant(row + 1));
        QCOMPARE(m_model->index(row, 2).data().toString(), modes.at(row));
        QCOMPARE(m_model->index(row, 4).data(Qt::ForegroundRole).value<QColor>(), colours.at(row));
        const QTime time = QTime::fromString(
            m_model->index(row, 1).data().toString(), QStringLiteral("hh:mm:ss.zzz"));
        QVERIFY(time.isValid());
        if (before <= QTime::currentTime()) // not across midnight
            QVERIFY(before <= time && time <= QTime::currentTime());
        QCOMPARE(m_model->flags(m_model->index(row, 3)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(!m_model->index(row, 7).data(Qt::EditRole).isValid());
        QVERIFY(!m_model->index(row, 7).data(Qt::DecorationRole).isValid());
    }
    QVERIFY(!m_model->index(1, 7).data(Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->index(4, 0).isValid());
    QVERIFY(!m_model->data(QModelIndex()).isValid());

    const QStringList headers = { QStringLiteral("id"), QStringLiteral("time"),
        QStringLiteral("mode"), QStringLiteral("module"), QStringLiteral("file"),
        QStringLiteral("line"), QStringLiteral("function"), QStringLiteral("message") };
    for (int column = 0; column < 8; ++column)
        QCOMPARE(m_model->headerData(column, Qt::Horizontal).toString(), headers.at(column));
    QVERIFY(!m_model->headerData(8, Qt::Horizontal).isValid());
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!m_model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(2).value("ty"), QStringLiteral("2"));
    QCOMPARE(entries.at(3).value("ty"), QStringLiteral("4"));
}

void tst_VDebugMessageModel::takesMessagesFromSeveralThreadsLater()
{
    m_model->setModelFunctionalityEnabled(true);
    constexpr int threadCount = 4;
    constexpr int perThread = 200;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([t]() {
            for (int i = 0; i < perThread; ++i) {
                if (i % 2)
                    writeMessage(
                        QStringLiteral("VDEBUG thread%1 t.cpp run %2 ]]> <&>").arg(t).arg(i));
                else
                    writeMessage(
                        QStringLiteral("thread %1 message %2").arg(t).arg(i), QtWarningMsg);
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));

    // The writing threads are done, but nothing was parsed or written in them: the log still
    // holds its header only until the model's thread takes the messages.
    QVERIFY(contentOf(logFile()).endsWith("<logentries>\n</logentries>"));
    QCOMPARE(m_model->rowCount(), 0);

    takeQueuedMessages();
    QCOMPARE(xmllintErrors(logFile()), QString());
    QString error;
    const QList<LogEntry> entries = readLog(logFile(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entries.size(), threadCount * perThread);

    QList<int> nextOfThread(threadCount, 0);
    qint64 lastTime = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const LogEntry &entry = entries.at(i);
        QCOMPARE(entry.value("id").toInt(), i + 1);
        const qint64 time = entry.value("ti").toLongLong();
        QVERIFY(time >= lastTime); // the log's order is the order the handler took them
        lastTime = time;
        int thread = -1;
        int number = -1;
        if (entry.value("mo") == QLatin1String("qt")) {
            const QStringList words = entry.text.split(QLatin1Char(' '));
            thread = words.value(1).toInt();
            number = words.value(3).toInt();
        } else {
            thread = entry.value("mo").mid(6).toInt();
            number = entry.value("li").toInt();
            QCOMPARE(entry.text, QStringLiteral("]]> <&>"));
        }
        QVERIFY(thread >= 0 && thread < threadCount);
        QCOMPARE(number, nextOfThread[thread]);
        ++nextOfThread[thread];
    }

    QTRY_COMPARE(m_model->rowCount(), threadCount * perThread);
}

void tst_VDebugMessageModel::fatalMessageIsShownBeforeTheProcessEnds()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(fatalChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(child.readAllStandardError().contains("the last words"), "fatal text not shown");
}

static QStringList s_collected;
static void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    s_collected << text;
}

void tst_VDebugMessageModel::destructionRestoresPreviousHandler()
{
    m_tester.reset();
    delete m_model;
    s_collected.clear();
    const QtMessageHandler testHandler = qInstallMessageHandler(collectMessage);

    m_model = VDebugMessageModel::instance();
    writeMessage(QStringLiteral("to the model"));
    QCOMPARE(s_collected, QStringList());
    delete m_model;
    QVERIFY(m_model.isNull());
    writeMessage(QStringLiteral("to the previous handler"));
    qInstallMessageHandler(testHandler);
    QCOMPARE(s_collected, QStringList(QStringLiteral("to the previous handler")));

    // The message handed over just before is gone with the model; the log has the header only.
    QVERIFY(contentOf(logFile()).endsWith("<logentries>\n</logentries>"));
}

// Run as a child process: a fatal message ends the process right after the handler.
static int fatalChild(int argc, char **argv)
{
    const rlimit noCore = { 0, 0 };
    setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    VDebugMessageModel::instance();
    qFatal("the last words");
    return 0;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(fatalChildVariable))
        return fatalChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_VDebugMessageModel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vdebugmessagemodel.moc"
