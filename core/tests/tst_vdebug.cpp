#include "vdebug.h"

#include <QtTest>

using namespace vorlyn;

class tst_VDebug : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void functionNameHasNoBlanks_data();
    void functionNameHasNoBlanks();
    void baseNameDropsFolders();
    void lineHasTheFieldsInOrder();
};

void tst_VDebug::functionNameHasNoBlanks_data()
{
    QTest::addColumn<QByteArray>("pretty");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("member") << QByteArray("static QString vorlyn::VDir::tempPath(const QString&, bool)")
                            << QByteArray("vorlyn::VDir::tempPath");
    QTest::newRow("free") << QByteArray("int main(int, char**)") << QByteArray("main");
    QTest::newRow("template return")
        << QByteArray("QMap<QString, int> vorlyn::Foo::map() const") << QByteArray("vorlyn::Foo::map");
    QTest::newRow("pointer return") << QByteArray("QObject* vorlyn::VPluginLoader::instance()")
                                    << QByteArray("vorlyn::VPluginLoader::instance");
    QTest::newRow("constructor") << QByteArray("vorlyn::VDir::VDir()") << QByteArray("vorlyn::VDir::VDir");
    QTest::newRow("call operator") << QByteArray("void vorlyn::Job::operator()(int)")
                                   << QByteArray("vorlyn::Job::operator()");
    QTest::newRow("lambda") << QByteArray("vorlyn::Foo::bar()::<lambda()>") << QByteArray("vorlyn::Foo::bar");
    QTest::newRow("no parentheses") << QByteArray("something") << QByteArray("something");
    QTest::newRow("empty") << QByteArray("") << QByteArray("?");
}

void tst_VDebug::functionNameHasNoBlanks()
{
    QFETCH(QByteArray, pretty);
    QFETCH(QByteArray, expected);
    const QByteArray name = vdebug::functionName(pretty.constData());
    QCOMPARE(name, expected);
    QVERIFY(!name.contains(' '));
}

void tst_VDebug::baseNameDropsFolders()
{
    QCOMPARE(QByteArray(vdebug::baseName("/home/build/core/vdir.cpp")), QByteArray("vdir.cpp"));
    QCOMPARE(QByteArray(vdebug::baseName("vdir.cpp")), QByteArray("vdir.cpp"));
    QCOMPARE(QByteArray(vdebug::baseName("C:\\src\\vdir.cpp")), QByteArray("vdir.cpp"));
}

static QStringList s_messages;
static void collectDebugLine(QtMsgType, const QMessageLogContext &, const QString &text)
{
    s_messages << text;
}

void tst_VDebug::lineHasTheFieldsInOrder()
{
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugLine);
    const int line = __LINE__ + 1;
    VDEBUG("core") << "two words" << 7;
    qInstallMessageHandler(previous);
    QCOMPARE(s_messages.size(), 1);
    const QStringList fields = s_messages.first().split(QLatin1Char(' '));
    QCOMPARE(fields.value(0), QStringLiteral("VDEBUG"));
    QCOMPARE(fields.value(1), QStringLiteral("core"));
    QCOMPARE(fields.value(2), QStringLiteral("tst_vdebug.cpp"));
    QCOMPARE(fields.value(3), QStringLiteral("tst_VDebug::lineHasTheFieldsInOrder"));
    QCOMPARE(fields.value(4), QString::number(line));
    QCOMPARE(fields.mid(5).join(QLatin1Char(' ')), QStringLiteral("two words 7"));
}

QTEST_GUILESS_MAIN(tst_VDebug)
#include "tst_vdebug.moc"
