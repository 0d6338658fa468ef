#include "referencedatafeed.h"
#include "vcountry.h"
#include "vcountrysignalmapper.h"

#include <QtTest>

using namespace vorlyn;

class tst_VCountry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void answersFromFedTables();
    void fromIsoCodeFindsEitherCase_data();
    void fromIsoCodeFindsEitherCase();
    void eachFeedReplacesItsTablesAndSignalsOnce();
    void countryWithoutNameIsNotListed();
    void europeanUnionMembership_data();
    void europeanUnionMembership();
    void currencyCode_data();
    void currencyCode();
    void smsNeedsTheSmsList();
    void setCurrentEmitsNothing();
    void countriesCompareAndHashById();

private:
    QSignalSpy *newSpy()
    {
        return new QSignalSpy(
            VCountrySignalMapper::instance(), &VCountrySignalMapper::signalOnAllCountriesChanged);
    }
};

void tst_VCountry::initTestCase()
{
    // Nothing has fed the tables yet.
    QCOMPARE(VCountry::current().id(), 230);
    QVERIFY(VCountry::current().isValid());
    QVERIFY(VCountry::current().name().isEmpty());
    QVERIFY(VCountry::all().isEmpty());
    QVERIFY(!VCountry::current().canSendSmsTo());
    QCOMPARE(VCountry::current().currencyCode(), QStringLiteral("EUR"));
}

void tst_VCountry::init()
{
    VBaseData::feedCountries({
        { 230, "DE", "Germany", "49", "0", "00" },
        { 40, "CH", "Switzerland", "41", "0", "00" },
        { 100, "gr", "Greece", "30", "", "00" },
        { 7, "", "Nowhere", "", "", "" },
    });
}

void tst_VCountry::answersFromFedTables()
{
    const VCountry de(230);
    QCOMPARE(de.name(), QStringLiteral("Germany"));
    QCOMPARE(de.isoCode(), QStringLiteral("DE"));
    QCOMPARE(de.countryCode(), QStringLiteral("49"));
    QCOMPARE(de.nationalPrefix(), QStringLiteral("0"));
    QCOMPARE(de.internationalPrefix(), QStringLiteral("00"));
    QCOMPARE(int(de), 230);

    // An id the tables do not know, and the invalid country, answer with empty texts.
    for (const VCountry &unknown : { VCountry(999), VCountry() }) {
        QVERIFY(unknown.name().isEmpty());
        QVERIFY(unknown.isoCode().isEmpty());
        QVERIFY(unknown.countryCode().isEmpty());
        QVERIFY(!unknown.canSendSmsTo());
        QVERIFY(!unknown.isMemberOfEuropeanUnion());
        QCOMPARE(unknown.currencyCode(), QStringLiteral("EUR"));
    }
    QVERIFY(VCountry(999).isValid());
    QVERIFY(VCountry(0).isValid());
    QVERIFY(!VCountry().isValid());
    QCOMPARE(VCountry().id(), -1);
}

void tst_VCountry::fromIsoCodeFindsEitherCase_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("id");
    QTest::newRow("lower-case query, upper-case stored") << "de" << 230;
    QTest::newRow("upper-case query") << "DE" << 230;
    QTest::newRow("lower-case stored code") << "GR" << 100;
    QTest::newRow("mixed case query of a lower-case code") << "Gr" << 100;
    QTest::newRow("unknown") << "XX" << -1;
    QTest::newRow("empty code, though a country has none") << "" << -1;
}

void tst_VCountry::fromIsoCodeFindsEitherCase()
{
    QFETCH(QString, code);
    QFETCH(int, id);
    QCOMPARE(VCountry::fromIsoCode(code).id(), id);
}

void tst_VCountry::eachFeedReplacesItsTablesAndSignalsOnce()
{
    std::unique_ptr<QSignalSpy> spy(newSpy());
    VBaseData::provideCountryData2({ { "DE", "4949" } }, { { "DE", "9" } }, {});
    QCOMPARE(spy->count(), 1);
    QCOMPARE(VCountry(230).countryCode(), QStringLiteral("4949"));
    QCOMPARE(VCountry(230).nationalPrefix(), QStringLiteral("9"));
    QVERIFY(VCountry(230).internationalPrefix().isEmpty());
    // Replaced, not merged: Switzerland's code is gone, its name stays.
    QVERIFY(VCountry(40).countryCode().isEmpty());
    QCOMPARE(VCountry(40).name(), QStringLiteral("Switzerland"));

    VBaseData::provideCountryData({ { 1, "Austria" } }, { { 1, "AT" } });
    QCOMPARE(spy->count(), 2);
    QCOMPARE(VCountry::all(), QList<VCountry> { VCountry(1) });
    QVERIFY(VCountry(230).name().isEmpty());

    VBaseData::provideCountryData3({ "43" });
    QCOMPARE(spy->count(), 3);
}

void tst_VCountry::countryWithoutNameIsNotListed()
{
    VBaseData::provideCountryData({ { 230, "Germany" } }, { { 230, "DE" }, { 40, "CH" } });
    QCOMPARE(VCountry::all(), QList<VCountry> { VCountry(230) });
    QCOMPARE(VCountry(40).isoCode(), QStringLiteral("CH"));
    QVERIFY(VCountry(40).name().isEmpty());
}

void tst_VCountry::europeanUnionMembership_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<bool>("member");
    QTest::newRow("DE") << "DE" << true;
    QTest::newRow("stored in lower case") << "de" << true;
    QTest::newRow("GB is in the built-in list") << "GB" << true;
    QTest::newRow("CH") << "CH" << false;
    QTest::newRow("no ISO code") << "" << false;
    QTest::newRow("HR joined later") << "HR" << false;
}

void tst_VCountry::europeanUnionMembership()
{
    QFETCH(QString, iso);
    QFETCH(bool, member);
    VBaseData::provideCountryData({ { 5, "X" } }, { { 5, iso } });
    QCOMPARE(VCountry(5).isMemberOfEuropeanUnion(), member);
}

void tst_VCountry::currencyCode_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("currency");
    QTest::newRow("ME is not in the table") << "ME"
                                            << "EUR";
    QTest::newRow("RS is not in the table") << "RS"
                                            << "EUR";
    QTest::newRow("CS") << "CS"
                        << "RSD";
    QTest::newRow("BF") << "BF"
                        << "XAF";
    QTest::newRow("CI") << "CI"
                        << "XAF";
    QTest::newRow("SN") << "SN"
                        << "XOF";
    QTest::newRow("CL") << "CL"
                        << "CLF";
    QTest::newRow("US") << "US"
                        << "USD";
    QTest::newRow("GB") << "GB"
                        << "GBP";
    QTest::newRow("CH") << "CH"
                        << "CHF";
    QTest::newRow("DE") << "DE"
                        << "EUR";
    QTest::newRow("TP") << "TP"
                        << "TPE";
    QTest::newRow("ZW, the last own currency") << "ZW"
                                               << "ZWD";
    QTest::newRow("AE, the first own currency") << "AE"
                                                << "AED";
    QTest::newRow("lookup is case-sensitive") << "ch"
                                              << "EUR";
}

void tst_VCountry::currencyCode()
{
    QFETCH(QString, iso);
    QFETCH(QString, currency);
    VBaseData::provideCountryData({ { 5, "X" } }, { { 5, iso } });
    QCOMPARE(VCountry(5).currencyCode(), currency);
}

void tst_VCountry::smsNeedsTheSmsList()
{
    VBaseData::provideCountryData3({});
    for (const VCountry &country : VCountry::all())
        QVERIFY(!country.canSendSmsTo());

    VBaseData::provideCountryData3({ "49", "30" });
    QVERIFY(VCountry(230).canSendSmsTo());
    QVERIFY(VCountry(100).canSendSmsTo());
    QVERIFY(!VCountry(40).canSendSmsTo());
    QVERIFY(!VCountry(7).canSendSmsTo());

    // A country without calling code matches only an empty text in the list.
    VBaseData::provideCountryData3({ "" });
    QVERIFY(VCountry(7).canSendSmsTo());
    QVERIFY(!VCountry(230).canSendSmsTo());
}

void tst_VCountry::setCurrentEmitsNothing()
{
    std::unique_ptr<QSignalSpy> spy(newSpy());
    VBaseData::setCurrentCountry(40);
    QCOMPARE(VCountry::current().id(), 40);
    QCOMPARE(VCountry::current().name(), QStringLiteral("Switzerland"));
    VBaseData::setCurrentCountry(40);
    VBaseData::setCurrentCountry(230);
    QCOMPARE(VCountry::current().id(), 230);
    QCOMPARE(spy->count(), 0);
}

void tst_VCountry::countriesCompareAndHashById()
{
    VCountry a(230);
    VCountry b;
    b = a;
    QVERIFY(a == b);
    QVERIFY(a != VCountry(40));
    QCOMPARE(qHash(a), qHash(230));
    const QSet<VCountry> left { VCountry(1), VCountry(230), VCountry(40) };
    const QSet<VCountry> right { VCountry(230), VCountry(40), VCountry(2) };
    QCOMPARE(
        QSet<VCountry>(left).intersect(right), (QSet<VCountry> { VCountry(40), VCountry(230) }));
}

QTEST_GUILESS_MAIN(tst_VCountry)
#include "tst_vcountry.moc"
