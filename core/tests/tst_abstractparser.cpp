#include "abstractparser.h"

#include <QDataStream>
#include <QRegularExpression>
#include <QTest>

namespace {

// Opens the protected primitives to the test, one call at a time.
class ProbeParser : public AbstractParser
{
public:
    using AbstractParser::AbstractParser;
    using AbstractParser::addNonTerminalValue;
    using AbstractParser::eat;
    using AbstractParser::eatDigits;
    using AbstractParser::highlightString;
    using AbstractParser::lookaheadMatches;

    void parse() override { }
};

// A small grammar: assignments "name = digits ;" separated by blanks, ending with "end".
class AssignmentParser : public AbstractParser
{
public:
    using AbstractParser::AbstractParser;

    void parse() override
    {
        const QRegularExpression name(QStringLiteral("[a-z]+"));
        const QRegularExpression blanks(QStringLiteral("\\s*"));
        eat(blanks);
        while (!lookaheadMatches(QStringLiteral("end"))) {
            const QString key = eat(name);
            eat(blanks);
            eat("=");
            eat(blanks);
            addNonTerminalValue(NonTerminal(key, eatDigits(1, -1)));
            eat(blanks);
            eat(QStringLiteral(";"));
            eat(blanks);
        }
        eat(QStringLiteral("end"));
    }
};

// A C string as QDataStream writes it: 32-bit length with the terminating zero, then the bytes.
QByteArray readCString(QDataStream &stream)
{
    quint32 length = 0;
    stream >> length;
    QByteArray bytes(length, '\0');
    stream.readRawData(bytes.data(), int(length));
    return bytes;
}

} // namespace

class tst_AbstractParser : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void nonTerminalHoldsNameAndValue();
    void emptyTextAlwaysEaten();
    void eatTextUnderCaseSensitivity_data();
    void eatTextUnderCaseSensitivity();
    void eatTextFailureShowsWhereAndWhat();
    void eatListTakesTheFirstMatch();
    void eatListFailureLeavesIndexAtTheEnd();
    void eatRegExpOnlyAtTheStart();
    void eatCountNeverFails_data();
    void eatCountNeverFails();
    void eatDigits_data();
    void eatDigits();
    void eatDigitsFailure();
    void lookaheadConsumesNothing();
    void exceptionTextMakesBlanksVisible();
    void traceShowsWhatWasEaten();
    void resultKeepsEveryValueNewestFirst();
    void resultMapStreamsAsADump();
    void listStreamsElementsWithoutCount();
    void concreteParserRunsItsGrammar();
    void copiesCarryInputResultAndCaseSensitivity();
};

void tst_AbstractParser::cleanup()
{
    AbstractParser::parserDebug = 0;
}

void tst_AbstractParser::nonTerminalHoldsNameAndValue()
{
    const NonTerminal empty;
    QVERIFY(empty.name().isEmpty());
    QVERIFY(!empty.value().isValid());
    QVERIFY(empty.type().isNull());

    NonTerminal number(QStringLiteral("n"), 42);
    QCOMPARE(number.name(), QStringLiteral("n"));
    QCOMPARE(number.value(), QVariant(42));
    QCOMPARE(number.type(), QStringLiteral("int"));

    NonTerminal copy = number;
    number = NonTerminal(QStringLiteral("s"), QStringLiteral("text"));
    QCOMPARE(copy.name(), QStringLiteral("n"));
    QCOMPARE(number.type(), QStringLiteral("QString"));
}

void tst_AbstractParser::emptyTextAlwaysEaten()
{
    ProbeParser parser(QStringLiteral("abc"));
    QCOMPARE(parser.eat(QString()), QString());
    QCOMPARE(parser.inputString(), QStringLiteral("abc"));
    ProbeParser atEnd { QString() };
    QCOMPARE(atEnd.eat(""), QString());
}

void tst_AbstractParser::eatTextUnderCaseSensitivity_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("eaten");
    QTest::newRow("default is insensitive") << false << true;
    QTest::newRow("sensitive") << true << false;
}

void tst_AbstractParser::eatTextUnderCaseSensitivity()
{
    QFETCH(bool, caseSensitive);
    QFETCH(bool, eaten);
    ProbeParser parser(QStringLiteral("SELECT x"));
    QCOMPARE(parser.caseSensitivity(), Qt::CaseInsensitive);
    if (caseSensitive)
        parser.setCaseSensitivity(Qt::CaseSensitive);
    try {
        // The caller gets its own text back, not the input's letters.
        QCOMPARE(parser.eat("select"), QStringLiteral("select"));
        QVERIFY(eaten);
        QCOMPARE(parser.inputString(), QStringLiteral(" x"));
    } catch (const ParseException &) {
        QVERIFY(!eaten);
        QCOMPARE(parser.inputString(), QStringLiteral("SELECT x"));
    }
}

void tst_AbstractParser::eatTextFailureShowsWhereAndWhat()
{
    const QString input = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    ProbeParser parser(input);
    try {
        parser.eat(QStringLiteral("xyz"));
        QFAIL("no exception");
    } catch (const ParseException &e) {
        // found: the length of the expected text plus 20 characters of the input
        QCOMPARE(e.toString(),
            QStringLiteral(
                "ParseException, found: 0123456789abcdefghijklm<EOF> expected: xyz<EOF>"));
    }
    QCOMPARE(parser.inputString(), input);
}

void tst_AbstractParser::eatListTakesTheFirstMatch()
{
    ProbeParser parser(QStringLiteral("abc"));
    int index = -1;
    QCOMPARE(parser.eat(QStringList { "a", "ab" }, index), QStringLiteral("a"));
    QCOMPARE(index, 0);
    QCOMPARE(parser.inputString(), QStringLiteral("bc"));

    QCOMPARE(parser.eat(QStringList { "x", "BC", "b" }, index), QStringLiteral("BC"));
    QCOMPARE(index, 1);
    QCOMPARE(parser.inputString(), QString());

    ProbeParser other(QStringLiteral("yes"));
    QCOMPARE(other.eat(QStringList { "no", "yes" }), QStringLiteral("yes"));
}

void tst_AbstractParser::eatListFailureLeavesIndexAtTheEnd()
{
    ProbeParser parser(QStringLiteral("abc"));
    int index = -1;
    try {
        parser.eat(QStringList { "x", "y" }, index);
        QFAIL("no exception");
    } catch (const ParseException &e) {
        QCOMPARE(e.toString(),
            QStringLiteral(
                "ParseException, found: abc<EOF> expected: exspected<SP>any<SP>of:x,y<EOF>"));
    }
    QCOMPARE(index, 2);
    QCOMPARE(parser.inputString(), QStringLiteral("abc"));
}

void tst_AbstractParser::eatRegExpOnlyAtTheStart()
{
    ProbeParser parser(QStringLiteral("abc123"));
    const QRegularExpression digits(QStringLiteral("[0-9]+"));
    try {
        parser.eat(digits);
        QFAIL("a match after the start must not count");
    } catch (const ParseException &e) {
        QCOMPARE(e.toString(),
            QStringLiteral("ParseException, found: abc123<EOF> expected: Regexp:[0-9]+<EOF>"));
    }
    QCOMPARE(parser.inputString(), QStringLiteral("abc123"));

    // The expression's own case sensitivity applies, not the parser's.
    parser.setCaseSensitivity(Qt::CaseSensitive);
    QCOMPARE(parser.eat(QRegularExpression(
                 QStringLiteral("A+B"), QRegularExpression::CaseInsensitiveOption)),
        QStringLiteral("ab"));
    QCOMPARE(parser.eat(QRegularExpression(QStringLiteral("c(1)"))), QStringLiteral("c1"));
    QCOMPARE(parser.inputString(), QStringLiteral("23"));

    try {
        parser.eat(QRegularExpression(QStringLiteral("(")));
        QFAIL("an invalid expression matches nothing");
    } catch (const ParseException &) { }
}

void tst_AbstractParser::eatCountNeverFails_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("eaten");
    QTest::addColumn<QString>("rest");
    QTest::newRow("part") << 2 << "ab"
                          << "cd";
    QTest::newRow("all") << 4 << "abcd"
                         << "";
    QTest::newRow("more than there is") << 10 << "abcd"
                                        << "";
    QTest::newRow("none") << 0 << ""
                          << "abcd";
    QTest::newRow("negative") << -1 << ""
                              << "abcd";
}

void tst_AbstractParser::eatCountNeverFails()
{
    QFETCH(int, count);
    QFETCH(QString, eaten);
    QFETCH(QString, rest);
    ProbeParser parser(QStringLiteral("abcd"));
    QCOMPARE(parser.eat(count), eaten);
    QCOMPARE(parser.inputString(), rest);
}

void tst_AbstractParser::eatDigits_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("rest");

    QTest::newRow("bounded") << "12345" << 2 << 4 << 1234 << "5";
    QTest::newRow("no bounds") << "007x" << -1 << -1 << 7 << "x";
    QTest::newRow("max ignored without min") << "123456" << -1 << 2 << 123456 << "";
    QTest::newRow("only min") << "98765z" << 3 << -1 << 98765 << "z";
    QTest::newRow("too long for an int") << "99999999999999999999;" << -1 << -1 << 0 << ";";
    QTest::newRow("empty match") << "x" << 0 << 3 << 0 << "x";
}

void tst_AbstractParser::eatDigits()
{
    QFETCH(QString, input);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, number);
    QFETCH(QString, rest);
    ProbeParser parser(input);
    QCOMPARE(parser.eatDigits(min, max), number);
    QCOMPARE(parser.inputString(), rest);
}

void tst_AbstractParser::eatDigitsFailure()
{
    ProbeParser parser(QStringLiteral("1x"));
    try {
        parser.eatDigits(2, 4);
        QFAIL("no exception");
    } catch (const ParseException &e) {
        QVERIFY2(e.toString().endsWith(QStringLiteral(" expected: Regexp:[0-9]{2,4}<EOF>")),
            qPrintable(e.toString()));
    }
    QCOMPARE(parser.inputString(), QStringLiteral("1x"));
}

void tst_AbstractParser::lookaheadConsumesNothing()
{
    ProbeParser parser(QStringLiteral("Hello world"));
    QVERIFY(parser.lookaheadMatches(QStringLiteral("hello")));
    QVERIFY(!parser.lookaheadMatches(QStringLiteral("world")));
    QVERIFY(parser.lookaheadMatches(QRegularExpression(QStringLiteral("H\\w+"))));
    QVERIFY(!parser.lookaheadMatches(QRegularExpression(QStringLiteral("w\\w+"))));
    QVERIFY(parser.lookaheadMatches(QStringList { "x", "HELLO" }));
    QVERIFY(!parser.lookaheadMatches(QStringList { "x", "y" }));
    QVERIFY(!parser.lookaheadMatches(QStringList()));
    parser.setCaseSensitivity(Qt::CaseSensitive);
    QVERIFY(!parser.lookaheadMatches(QStringLiteral("hello")));
    QCOMPARE(parser.inputString(), QStringLiteral("Hello world"));
}

void tst_AbstractParser::exceptionTextMakesBlanksVisible()
{
    const ParseException e(QStringLiteral("a b\tc\r\n"), QStringLiteral("x\ny"));
    QCOMPARE(e.toString(),
        QStringLiteral("ParseException, found: a<SP>b<TAB>c<CR><LF><EOF> expected: x<LF>y<EOF>"));
    ParseException copy = e;
    copy = ParseException(QString(), QString());
    QCOMPARE(copy.toString(), QStringLiteral("ParseException, found: <EOF> expected: <EOF>"));

    // The parser's own highlighting leaves spaces alone.
    ProbeParser parser { QString() };
    QCOMPARE(parser.highlightString(QStringLiteral("a b\tc\r\n")),
        QStringLiteral("a b<TAB>c<CR><LF><EOF>"));
}

void tst_AbstractParser::traceShowsWhatWasEaten()
{
    ProbeParser parser(QStringLiteral("if x\t12 rest"));
    parser.eat("if"); // silent while parserDebug is 0

    AbstractParser::parserDebug = 4;
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("ate\\(QString\\): \" x<TAB><EOF>\"$")));
    parser.eat(QStringList { " x\t" });
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("ate\\(RegExp\\): \"12<EOF>\"$")));
    parser.eatDigits(-1, -1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ate: \" r<EOF>\" \"\"$")));
    parser.eat(2);
}

void tst_AbstractParser::resultKeepsEveryValueNewestFirst()
{
    ProbeParser parser { QString() };
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("b"), 1));
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("a"), 2));
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("b"), 3));

    const QMultiMap<QString, NonTerminal> result = parser.parseResult();
    QCOMPARE(result.size(), 3);
    const QList<NonTerminal> bs = result.values(QStringLiteral("b"));
    QCOMPARE(bs.size(), 2);
    QCOMPARE(bs.at(0).value(), QVariant(3));
    QCOMPARE(bs.at(1).value(), QVariant(1));
    QCOMPARE(result.firstKey(), QStringLiteral("a"));
}

void tst_AbstractParser::resultMapStreamsAsADump()
{
    ProbeParser parser { QString() };
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("n"), 1));
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("n"), 2));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << parser.parseResult();
    }
    QDataStream in(bytes);
    QCOMPARE(readCString(in), QByteArray("QMap(", 6));
    for (const int expected : { 2, 1 }) { // the newer value first
        QCOMPARE(readCString(in), QByteArray("(", 2));
        QString key;
        in >> key;
        QCOMPARE(key, QStringLiteral("n"));
        QCOMPARE(readCString(in), QByteArray(", ", 3));
        QString name;
        in >> name;
        QCOMPARE(name, QStringLiteral("n"));
        QCOMPARE(readCString(in), QByteArray(" => ", 5));
        QVariant value;
        in >> value;
        QCOMPARE(value, QVariant(expected));
        QCOMPARE(readCString(in), QByteArray(")", 2));
    }
    QCOMPARE(readCString(in), QByteArray(")", 2));
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
}

void tst_AbstractParser::listStreamsElementsWithoutCount()
{
    const QList<NonTerminal> list { NonTerminal(QStringLiteral("a"), 1),
        NonTerminal(QStringLiteral("b"), QStringLiteral("x")) };
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << list;
    }
    QDataStream in(bytes);
    for (const NonTerminal &expected : list) {
        QString name;
        in >> name;
        QCOMPARE(name, expected.name());
        QCOMPARE(readCString(in), QByteArray(" => ", 5));
        QVariant value;
        in >> value;
        QCOMPARE(value, expected.value());
    }
    QVERIFY(in.atEnd());
}

void tst_AbstractParser::concreteParserRunsItsGrammar()
{
    AssignmentParser good(QStringLiteral(" width = 640;\nheight=480 ;\twidth=800; END"));
    good.parse();
    QCOMPARE(good.inputString(), QString());
    const QMultiMap<QString, NonTerminal> result = good.parseResult();
    QCOMPARE(result.values(QStringLiteral("width")).size(), 2);
    QCOMPARE(result.value(QStringLiteral("width")).value(), QVariant(800));
    QCOMPARE(result.value(QStringLiteral("height")).value(), QVariant(480));

    AssignmentParser bad(QStringLiteral("width = 640 height = 480; end"));
    try {
        bad.parse();
        QFAIL("no exception");
    } catch (const ParseException &e) {
        QCOMPARE(e.toString(),
            QStringLiteral(
                "ParseException, found: height<SP>=<SP>480;<SP>end<EOF> expected: ;<EOF>"));
    }
    QCOMPARE(bad.inputString(), QStringLiteral("height = 480; end"));
    QCOMPARE(bad.parseResult().size(), 1); // what was recognised before the failure stays
}

void tst_AbstractParser::copiesCarryInputResultAndCaseSensitivity()
{
    ProbeParser parser(QStringLiteral("abc"));
    parser.setCaseSensitivity(Qt::CaseSensitive);
    parser.addNonTerminalValue(NonTerminal(QStringLiteral("k"), 1));
    parser.eat(1);

    ProbeParser copy(parser);
    QCOMPARE(copy.inputString(), QStringLiteral("bc"));
    QCOMPARE(copy.caseSensitivity(), Qt::CaseSensitive);
    QCOMPARE(copy.parseResult().size(), 1);

    ProbeParser assigned(QStringLiteral("other"));
    assigned = parser;
    QCOMPARE(assigned.inputString(), QStringLiteral("bc"));
    QCOMPARE(assigned.caseSensitivity(), Qt::CaseSensitive);

    parser.setInputString(QStringLiteral("new"));
    QCOMPARE(parser.inputString(), QStringLiteral("new"));
    QCOMPARE(parser.parseResult().size(), 1); // replacing the input keeps the result
}

QTEST_GUILESS_MAIN(tst_AbstractParser)
#include "tst_abstractparser.moc"
