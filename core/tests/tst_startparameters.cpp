#include "vorlynutilities.h"

#include <QtTest>

using namespace vorlyn;

// The parameter list is built once per process, so the file and command-line cases run this
// executable again as a child ("--child <query> ...") with a prepared "params.txt".
class tst_StartParameters : public QObject
{
    Q_OBJECT

public:
    static bool s_seenBeforeApplication;

private Q_SLOTS:
    void cleanup();
    void splitsParameterText_data();
    void splitsParameterText();
    void queryBeforeApplicationSeesNothing();
    void fileReplacesCommandLine_data();
    void fileReplacesCommandLine();

private:
    QString paramsFile() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/params.txt"); }
};

bool tst_StartParameters::s_seenBeforeApplication = false;

void tst_StartParameters::cleanup()
{
    QFile::remove(paramsFile());
}

void tst_StartParameters::splitsParameterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("words") << "--debug  --nosingleapp " << QStringList{"--debug", "--nosingleapp"};
    QTest::newRow("quoted value") << "--language \"de de\" -x " << QStringList{"--language", "de de", "-x"};
    QTest::newRow("quote inside a word") << "a\"b c\"d " << QStringList{"ab cd"};
    QTest::newRow("apostrophe closed by double quote") << "'a b\" c " << QStringList{"a b", "c"};
    QTest::newRow("double quote closed by apostrophe") << "\"a b' c " << QStringList{"a b", "c"};
    QTest::newRow("empty quotes") << "x \"\" y " << QStringList{"x", "y"};
    QTest::newRow("only quotes and blanks") << " \" \"  '' " << QStringList{" "};
    QTest::newRow("nothing") << "   " << QStringList{};
    QTest::newRow("tab and line feed") << "a\tb\nc" << QStringList{"a", "b", "c"};
}

void tst_StartParameters::splitsParameterText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(VorlynUtilities::splitParameterText(text), tokens);
}

void tst_StartParameters::queryBeforeApplicationSeesNothing()
{
    QVERIFY(!s_seenBeforeApplication);
    // Now that the application object exists the command line is read, program path first.
    QVERIFY(VorlynUtilities::hasStartParameter(QCoreApplication::arguments().value(0)));
}

void tst_StartParameters::fileReplacesCommandLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file wins") << QByteArray("--debug\n") << QStringList{"has", "--nosingleapp", "--nosingleapp"}
                               << "false";
    QTest::newRow("file switch any case") << QByteArray("--DEBUG") << QStringList{"has", "--debug"} << "true";
    QTest::newRow("name=value is another token") << QByteArray("--debug=1") << QStringList{"has", "--debug"} << "false";
    QTest::newRow("standalone is the only token") << QByteArray("standalone")
                                                  << QStringList{"has", "--debug", "--debug"} << "false";
    QTest::newRow("blank file falls back") << QByteArray(" \n\"\" '' ") << QStringList{"has", "--debug", "--debug"}
                                           << "true";
    QTest::newRow("quoted value") << QByteArray("--language \"de de\" -x")
                                  << QStringList{"value", "--language", "d"} << "de de";
    QTest::newRow("value at end") << QByteArray("--loginserver") << QStringList{"value", "--loginserver", "d"} << "d";
    QTest::newRow("value is next switch") << QByteArray("--loginserver --debug")
                                          << QStringList{"value", "--loginserver", "d"} << "--debug";
    QTest::newRow("value keeps its case") << QByteArray("--LANGUAGE En_Us")
                                          << QStringList{"value", "--language", "d"} << "En_Us";
    QTest::newRow("int with letters") << QByteArray("--avatarmaxsize 12ab") << QStringList{"int", "--avatarmaxsize", "7"}
                                      << "7";
    QTest::newRow("int missing") << QByteArray("--other") << QStringList{"int", "--avatarmaxsize", "7"} << "7";
    QTest::newRow("int") << QByteArray("--avatarmaxsize 2048") << QStringList{"int", "--avatarmaxsize", "7"} << "2048";
    QTest::newRow("double") << QByteArray("--samplerate 0.5") << QStringList{"double", "--samplerate", "1"} << "0.5";
    QTest::newRow("line break inside quotes") << QByteArray("--x \"a\nb\"") << QStringList{"value", "--x", "d"}
                                              << "a b";
    QTest::newRow("command line holds the program path") << QByteArray()
        << QStringList{"has", QCoreApplication::applicationFilePath()} << "true";
}

void tst_StartParameters::fileReplacesCommandLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    if (!file.isNull()) {
        QFile f(paramsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), expected);
}

// Child mode: answers one query about its own start parameters on standard output.
static int runStartParametersChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString kind = args.value(2);
    const QString name = args.value(3);
    QString answer;
    if (kind == QLatin1String("has"))
        answer = VorlynUtilities::hasStartParameter(name) ? QStringLiteral("true") : QStringLiteral("false");
    else if (kind == QLatin1String("value"))
        answer = VorlynUtilities::startParameterValue(name, args.value(4));
    else if (kind == QLatin1String("int"))
        answer = QString::number(VorlynUtilities::startParameterValueAsInt(name, args.value(4).toInt()));
    else if (kind == QLatin1String("double"))
        answer = QString::number(VorlynUtilities::startParameterValueAsDouble(name, args.value(4).toDouble()));
    QTextStream(stdout) << answer << Qt::endl;
    return 0;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runStartParametersChild(argc, argv);
    tst_StartParameters::s_seenBeforeApplication = VorlynUtilities::hasStartParameter(QString::fromLocal8Bit(argv[0]));
    QCoreApplication app(argc, argv);
    tst_StartParameters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startparameters.moc"
