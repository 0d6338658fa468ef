#include "referencedatafeed.h"
#include "vdir.h"
#include "vphoneparser.h"
#include "vsettings.h"

#include <QtTest>

using namespace vorlyn;

class tst_VPhoneParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void telephoneNumbers_data();
    void telephoneNumbers();
    void agreesWithPhonenumbersLibrary_data();
    void agreesWithPhonenumbersLibrary();
    void addresses_data();
    void addresses();
    void serviceSipHostIsASetting();
    void userPrefixIsTriedAfterCountryPrefix();
    void settersOnlyStore();
    void wrapsNormalisedNumber();

private:
    static void feed()
    {
        VBaseData::feedCountries({
            { 230, "DE", "Germany", "49", "0", "00" },
            { 40, "CH", "Switzerland", "41", "0", "00" },
            { 14, "AT", "Austria", "43", "0", "00" },
            { 77, "GB", "United Kingdom", "44", "0", "00" },
            { 73, "FR", "France", "33", "0", "00" },
            { 225, "US", "United States", "1", "1", "011" },
            { 5, "AS", "American Samoa", "1684", "1", "011" },
            { 300, "XX", "Without code", "", "", "" },
        });
        VBaseData::setCurrentCountry(230);
    }
};

void tst_VPhoneParser::initTestCase()
{
    // A parser made before the reference data arrived has no settings.
    VPhoneParser parser;
    QVERIFY(parser.countryCode().isEmpty());
    QVERIFY(parser.intPrefix().isEmpty());
    QVERIFY(parser.natPrefix().isEmpty());
    QVERIFY(!parser.parse(QStringLiteral("+49 30 1234567")).valid());

    // The country list follows the tables; the parser's own settings do not.
    feed();
    const VPhoneInfo international = parser.parse(QStringLiteral("+49 30 1234567"));
    QVERIFY(international.valid());
    QCOMPARE(international.parsedNumber(), QStringLiteral("+49301234567"));
    QVERIFY(parser.countryCode().isEmpty());
    const VPhoneInfo national = parser.parse(QStringLiteral("030 1234567"));
    QVERIFY(!national.valid());
    QCOMPARE(national.parsedNumber(), QStringLiteral("+0301234567"));
}

void tst_VPhoneParser::init()
{
    feed();
    QFile::remove(VDir::settingsDataPath(false) + QStringLiteral("/core.ini"));
}

void tst_VPhoneParser::telephoneNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("countryValid");
    QTest::addColumn<QString>("intPrefix");
    QTest::addColumn<QString>("natPrefix");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("numberOnly");
    QTest::addColumn<QString>("numberComplete");
    QTest::addColumn<QString>("parsedNumber");
    QTest::addColumn<QString>("toDial");

    QTest::newRow("national prefix") << "030 123 4567" << true << true << "00"
                                     << "0"
                                     << "49"
                                     << "301234567"
                                     << "0301234567"
                                     << "+49301234567"
                                     << "0049301234567";
    QTest::newRow("00 and calling code") << "0049 30 1234567" << true << true << "00"
                                         << ""
                                         << "49"
                                         << "301234567"
                                         << "0049301234567"
                                         << "+49301234567"
                                         << "0049301234567";
    QTest::newRow("plus") << "+49 30 1234567" << true << true << "+"
                          << ""
                          << "49"
                          << "301234567"
                          << "+49301234567"
                          << "+49301234567"
                          << "0049301234567";
    QTest::newRow("plus and code in parentheses") << "+(49) 30 1234567" << true << true << "+"
                                                  << ""
                                                  << "49"
                                                  << "301234567"
                                                  << "+49301234567"
                                                  << "+49301234567"
                                                  << "0049301234567";
    QTest::newRow("bracket before the plus") << "(+49) 30-1234567" << true << true << "+"
                                             << ""
                                             << "49"
                                             << "301234567"
                                             << "+49301234567"
                                             << "+49301234567"
                                             << "0049301234567";
    QTest::newRow("longest calling code first") << "+1684 633 1234" << true << true << "+"
                                                << ""
                                                << "1684"
                                                << "6331234"
                                                << "+16846331234"
                                                << "+16846331234"
                                                << "0016846331234";
    QTest::newRow("one-digit calling code") << "+1 212 555 0100" << true << true << "+"
                                            << ""
                                            << "1"
                                            << "2125550100"
                                            << "+12125550100"
                                            << "+12125550100"
                                            << "0012125550100";
    QTest::newRow("unknown calling code") << "+999 1234567" << false << false << "+"
                                          << ""
                                          << ""
                                          << ""
                                          << "+9991234567"
                                          << ""
                                          << "";
    QTest::newRow("four digits are too short") << "1234" << false << false << "00"
                                               << ""
                                               << "49"
                                               << "1234"
                                               << "1234"
                                               << "+491234"
                                               << "00491234";
    QTest::newRow("five digits") << "12345" << true << false << "00"
                                 << ""
                                 << "49"
                                 << "12345"
                                 << "12345"
                                 << "+4912345"
                                 << "004912345";
    QTest::newRow("number behind the codes too short") << "+49 123" << false << true << "+"
                                                       << ""
                                                       << "49"
                                                       << "123"
                                                       << "+49123"
                                                       << "+49123"
                                                       << "0049123";
    QTest::newRow("underscores and brackets") << "[030]_123_4567" << true << true << "00"
                                              << "0"
                                              << "49"
                                              << "301234567"
                                              << "0301234567"
                                              << "+49301234567"
                                              << "0049301234567";
    QTest::newRow("blanks around the text are not counted") << "  030 1  " << false << true << "00"
                                                            << "0"
                                                            << "49"
                                                            << "301"
                                                            << "0301"
                                                            << "+49301"
                                                            << "0049301";
    QTest::newRow("plus without digits") << "+ -" << false << false << "+"
                                         << ""
                                         << ""
                                         << ""
                                         << "+"
                                         << ""
                                         << "";
}

void tst_VPhoneParser::telephoneNumbers()
{
    QFETCH(QString, text);
    VPhoneParser parser;
    QCOMPARE(parser.countryCode(), QStringLiteral("49"));
    const VPhoneInfo info = parser.parse(text);
    QCOMPARE(info.type(), VPhoneInfo::PtPhone);
    QCOMPARE(info.input(), text.trimmed());
    QCOMPARE(info.toShow(), text);
    QTEST(info.valid(), "valid");
    QTEST(info.countryValid(), "countryValid");
    QTEST(info.intPrefix(), "intPrefix");
    QTEST(info.natPrefix(), "natPrefix");
    QTEST(info.countryCode(), "countryCode");
    QTEST(info.numberOnly(), "numberOnly");
    QTEST(info.numberComplete(), "numberComplete");
    QTEST(info.parsedNumber(), "parsedNumber");
    QTEST(info.toDial(), "toDial");
    QVERIFY(info.iso().isEmpty());
    QVERIFY(info.sipName().isEmpty());
}

// The normalised numbers of national, "00" and "+" numbers must agree with the E.164 forms
// that an independent library gives. The library's answers are computed when the test runs.
void tst_VPhoneParser::agreesWithPhonenumbersLibrary_data()
{
    QTest::addColumn<QString>("region"); // the parser's country and the library's region
    QTest::addColumn<QString>("number");
    const QList<std::pair<const char *, const char *>> cases {
        { "DE", "030 1234567" },
        { "DE", "0049 30 1234567" },
        { "DE", "+49 30 1234567" },
        { "DE", "+49 (30) 1234567" },
        { "DE", "(030) 123-4567" },
        { "DE", "089 12345678" },
        { "DE", "0176 12345678" },
        { "DE", "0041 44 668 18 00" },
        { "DE", "+1 212 555 0100" },
        { "DE", "+1684 633 1234" },
        { "CH", "044 668 18 00" },
        { "CH", "0049 30 1234567" },
        { "AT", "0316 123456" },
        { "GB", "020 7946 0958" },
        { "GB", "+44 20 7946 0958" },
        { "FR", "01 23 45 67 89" },
        { "US", "1 212 555 0100" },
        { "US", "212-555-0100" },
        { "US", "011 49 30 1234567" },
        { "US", "(212) 555-0100" },
    };
    for (const auto &[region, number] : cases)
        QTest::addRow("%s %s", region, number)
            << QString::fromLatin1(region) << QString::fromLatin1(number);
}

void tst_VPhoneParser::agreesWithPhonenumbersLibrary()
{
    QFETCH(QString, region);
    QFETCH(QString, number);

    QProcess oracle;
    oracle.start(QStringLiteral(VORLYN_PYTHON3), { QStringLiteral(VORLYN_PHONE_ORACLE) });
    QVERIFY2(oracle.waitForStarted(30000), qPrintable(oracle.errorString()));
    oracle.write((region + QLatin1Char('\t') + number + QLatin1Char('\n')).toUtf8());
    oracle.closeWriteChannel();
    QVERIFY(oracle.waitForFinished(30000));
    QVERIFY2(oracle.exitCode() == 0, oracle.readAllStandardError().constData());
    const QString expected = QString::fromUtf8(oracle.readAllStandardOutput()).trimmed();
    QVERIFY2(expected.startsWith(QLatin1Char('+')), "the library could not read the number");

    const VCountry country = VCountry::fromIsoCode(region);
    VPhoneParser parser;
    parser.setCountryCode(country.countryCode());
    parser.setIntPrefix(country.internationalPrefix());
    parser.setNatPrefix(country.nationalPrefix());
    const VPhoneInfo info = parser.parse(number);
    QVERIFY(info.valid());
    QCOMPARE(info.parsedNumber(), expected);
    QCOMPARE(info.toDial(), QStringLiteral("00") + expected.mid(1));
}

void tst_VPhoneParser::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("sipName");
    QTest::addColumn<QString>("sipDomain");
    QTest::addColumn<QString>("toShow");

    const int unknown = VPhoneInfo::PtUnknown, sip = VPhoneInfo::PtSip,
              vorlyn = VPhoneInfo::PtVorlyn;
    QTest::newRow("service user") << "sip:1234567@sip.vorlyn.com" << vorlyn << true << "1234567"
                                  << "sip.vorlyn.com"
                                  << "";
    QTest::newRow("service user in angle brackets")
        << "<sips:12345@sip.vorlyn.com>" << vorlyn << true << "12345"
        << "sip.vorlyn.com"
        << "";
    QTest::newRow("eleven digits are no service user")
        << "sip:12345678901@sip.vorlyn.com" << sip << true << "12345678901"
        << "sip.vorlyn.com"
        << "";
    QTest::newRow("host dots are literal") << "sip:12345@sipXvorlynXcom" << unknown << false << ""
                                           << ""
                                           << "";
    QTest::newRow("three-character user") << "sip:abc@x1.de" << sip << true << "abc"
                                          << "x1.de"
                                          << "";
    QTest::newRow("five-letter user through the mail test")
        << "sip:alice@example.com" << sip << true << "alice"
        << "example.com"
        << "";
    QTest::newRow("display name before sip:")
        << "Alice sip:alice@example.com" << sip << true << "alice"
        << "example.com"
        << "Alice ";
    QTest::newRow("display name and angle brackets")
        << "Alice <sip:alice@example.com>" << unknown << false << ""
        << ""
        << "";
    QTest::newRow("plain mail address") << "alice@example.com" << sip << false << ""
                                        << ""
                                        << "";
    QTest::newRow("host of one label") << "alice@localhost" << unknown << false << ""
                                       << ""
                                       << "";
    QTest::newRow("bare host name") << "example.com" << sip << false << ""
                                    << ""
                                    << "";
    QTest::newRow("slash between area code and number") << "030/1234567" << unknown << false << ""
                                                        << ""
                                                        << "";
    QTest::newRow("letters") << "call me" << unknown << false << ""
                             << ""
                             << "";
    QTest::newRow("empty") << "" << unknown << false << ""
                           << ""
                           << "";
}

void tst_VPhoneParser::addresses()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    VPhoneParser parser;
    const VPhoneInfo info = parser.parse(text);
    QCOMPARE(int(info.type()), type);
    QTEST(info.valid(), "valid");
    QTEST(info.sipName(), "sipName");
    QTEST(info.sipDomain(), "sipDomain");
    QTEST(info.toShow(), "toShow");
    QCOMPARE(info.parsedNumber(), text);
    QCOMPARE(info.numberComplete(), text);
    QVERIFY(info.toDial().isEmpty());
    QVERIFY(info.countryCode().isEmpty());
}

void tst_VPhoneParser::serviceSipHostIsASetting()
{
    VPhoneParser parser;
    const QString address = QStringLiteral("sip:4711471@voice.example.org");
    QCOMPARE(parser.parse(address).type(), VPhoneInfo::PtSip);
    {
        VSettings settings(QStringLiteral("core"), ProgramScope);
        settings.setValue(QStringLiteral("sip/servicehost"), QStringLiteral("voice.example.org"));
    }
    const VPhoneInfo info = parser.parse(address);
    QCOMPARE(info.type(), VPhoneInfo::PtVorlyn);
    QCOMPARE(info.sipName(), QStringLiteral("4711471"));
    QCOMPARE(parser.parse(QStringLiteral("sip:4711471@sip.vorlyn.com")).type(), VPhoneInfo::PtSip);
}

void tst_VPhoneParser::userPrefixIsTriedAfterCountryPrefix()
{
    VPhoneParser parser;
    QVERIFY(parser.parse(QStringLiteral("011 44 20 7946 0958")).parsedNumber()
        != QStringLiteral("+442079460958"));
    parser.setIntPrefixUser(QStringLiteral("011"));
    QCOMPARE(parser.intPrefixUser(), QStringLiteral("011"));
    const VPhoneInfo info = parser.parse(QStringLiteral("011 44 20 7946 0958"));
    QCOMPARE(info.intPrefix(), QStringLiteral("011"));
    QCOMPARE(info.parsedNumber(), QStringLiteral("+442079460958"));
    QVERIFY(info.valid());
    // The country's own prefix still comes first.
    QCOMPARE(parser.parse(QStringLiteral("0044 20 7946 0958")).intPrefix(), QStringLiteral("00"));
}

void tst_VPhoneParser::settersOnlyStore()
{
    VPhoneParser parser;
    const VPhoneInfo before = parser.parse(QStringLiteral("030 1234567"));
    parser.setCountryCode(QStringLiteral("41"));
    parser.setIntPrefix(QStringLiteral("000"));
    parser.setNatPrefix(QStringLiteral("9"));
    QCOMPARE(parser.countryCode(), QStringLiteral("41"));
    QCOMPARE(parser.intPrefix(), QStringLiteral("000"));
    QCOMPARE(parser.natPrefix(), QStringLiteral("9"));
    QCOMPARE(before.parsedNumber(), QStringLiteral("+49301234567"));
    const VPhoneInfo after = parser.parse(QStringLiteral("930 1234567"));
    QCOMPARE(after.parsedNumber(), QStringLiteral("+41301234567"));
    QCOMPARE(after.intPrefix(), QStringLiteral("000"));
    // A change of the country tables leaves the parser's settings alone.
    feed();
    QCOMPARE(parser.countryCode(), QStringLiteral("41"));
}

void tst_VPhoneParser::wrapsNormalisedNumber()
{
    const VPhoneInfo info(QStringLiteral("+49301234567"));
    QCOMPARE(info.parsedNumber(), QStringLiteral("+49301234567"));
    QCOMPARE(info.type(), VPhoneInfo::PtUnknown);
    QVERIFY(!info.valid());
    QVERIFY(info.input().isEmpty());
    VPhoneInfo copy;
    copy = info;
    QCOMPARE(copy.parsedNumber(), info.parsedNumber());
    QVERIFY(VPhoneInfo().parsedNumber().isEmpty());
}

QTEST_GUILESS_MAIN(tst_VPhoneParser)
#include "tst_vphoneparser.moc"
