#include "vxmlcountries.h"

#include <QtTest>

using namespace vorlyn;

static QByteArray item(const char *iso, const char *code, const char *name)
{
    return QByteArray("<item><ISO>") + iso + "</ISO><code>" + code + "</code><iprefix>00</iprefix>"
        + "<nprefix>0</nprefix><name>" + name + "</name></item>";
}

// "countries.xml" lies beside the program, so the tests write it beside the test executable and
// remove it again.
class tst_VXmlCountries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lookupTakesLongestCodeOfTheGroup_data();
    void lookupTakesLongestCodeOfTheGroup();
    void lookupsStartAtTheBeginningEachTime();
    void fullReadListsEveryReadRecord();
    void fullListIsReadOnce();
    void missingFileGivesNothing();
    void malformedFileKeepsWhatCameBeforeTheError();
    void lookupByIsoIsNotOffered();

private:
    static QString path()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/countries.xml");
    }
    static void write(const QByteArray &content)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

static const QByteArray sample
    = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<countries>\n") + "<_1>"
    + item("US", "1", "United States") + item("AS", "1684", "American Samoa") + "</_1>\n" + "<_3>"
    + item("FR", "33", "France") + "<item><unknown>x</unknown></item>"
    + "<item><ISO></ISO><code/></item>" + item("XF", "33", "Second France") + "</_3>\n" + "<_4>"
    + item("XX", "4", "Four") + item("GB", "44", "United Kingdom")
    + "<item><ISO>DE</ISO><code>4</code><name>Deutschland</name><code>49</code><extra>e</extra></"
      "item>"
    + "</_4>\n" + "<_7><item><name>No code</name></item></_7>\n" + "</countries>\n";

void tst_VXmlCountries::init()
{
    write(sample);
}

void tst_VXmlCountries::cleanup()
{
    QFile::remove(path());
}

void tst_VXmlCountries::lookupTakesLongestCodeOfTheGroup_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("iso"); // empty: no record
    QTest::newRow("49 beats 4") << "4930123"
                                << "DE";
    QTest::newRow("only 4 matches") << "4120"
                                    << "XX";
    QTest::newRow("44") << "44207"
                        << "GB";
    QTest::newRow("1684 beats 1") << "16845551234"
                                  << "AS";
    QTest::newRow("1") << "12125550100"
                       << "US";
    QTest::newRow("first of two equal codes") << "331234"
                                              << "FR";
    QTest::newRow("no group for 5") << "5"
                                    << "";
    QTest::newRow("group without a matching record") << "3912"
                                                     << "";
    QTest::newRow("shorter than every code of the group") << "3"
                                                          << "";
    QTest::newRow("empty code matches any number") << "7123"
                                                   << "";
    QTest::newRow("empty phone") << ""
                                 << "";
}

void tst_VXmlCountries::lookupTakesLongestCodeOfTheGroup()
{
    QFETCH(QString, phone);
    QFETCH(QString, iso);
    VXmlCountries countries;
    const std::unique_ptr<VXmlCountryItem> found = countries.getItemFromPhone(phone);
    if (phone == QLatin1String("7123")) {
        QVERIFY(found);
        QCOMPARE(found->name, QStringLiteral("No code"));
        return;
    }
    if (iso.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->iso, iso);
    QVERIFY(phone.startsWith(found->code));
}

void tst_VXmlCountries::lookupsStartAtTheBeginningEachTime()
{
    VXmlCountries countries;
    std::unique_ptr<VXmlCountryItem> de = countries.getItemFromPhone(QStringLiteral("4930"));
    QVERIFY(de);
    QCOMPARE(de->name, QStringLiteral("Deutschland"));
    QCOMPARE(de->code, QStringLiteral("49")); // the later "code" element overwrote the earlier
    QVERIFY(de->iprefix.isEmpty());
    std::unique_ptr<VXmlCountryItem> us = countries.getItemFromPhone(QStringLiteral("1212"));
    QVERIFY(us);
    QCOMPARE(us->iso, QStringLiteral("US"));
    QCOMPARE(us->iprefix, QStringLiteral("00"));
    QCOMPARE(us->nprefix, QStringLiteral("0"));
    // Lookups do not touch the full list, and the full list does not stop later lookups.
    QCOMPARE(countries.getAllItems().size(), 8);
    QVERIFY(countries.getItemFromPhone(QStringLiteral("4930")));
}

void tst_VXmlCountries::fullReadListsEveryReadRecord()
{
    write(sample.left(sample.lastIndexOf("</countries>")) + "</countries>\n" + "<afterwards>"
        + item("ZZ", "9", "After") + "</afterwards>");
    VXmlCountries countries;
    QStringList names;
    for (const VXmlCountryItem *record : countries.getAllItems())
        names << record->name;
    // Records without any text are dropped; the end of "countries" ends the read.
    QCOMPARE(names,
        (QStringList { "United States", "American Samoa", "France", "Second France", "Four",
            "United Kingdom", "Deutschland", "No code" }));
}

void tst_VXmlCountries::fullListIsReadOnce()
{
    VXmlCountries countries;
    const QList<VXmlCountryItem *> &first = countries.getAllItems();
    QCOMPARE(first.size(), 8);
    write("<countries><_3>" + item("FR", "33", "France") + "</_3></countries>");
    const QList<VXmlCountryItem *> &second = countries.getAllItems();
    QCOMPARE(&second, &first);
    QCOMPARE(second.size(), 8);
    // A phone lookup reads the file anew.
    QVERIFY(!countries.getItemFromPhone(QStringLiteral("4930")));
}

void tst_VXmlCountries::missingFileGivesNothing()
{
    QFile::remove(path());
    VXmlCountries countries;
    QVERIFY(countries.getAllItems().isEmpty());
    QVERIFY(!countries.getItemFromPhone(QStringLiteral("4930")));

    // A file that appears later is not read: the constructor decided.
    write(sample);
    QVERIFY(countries.getAllItems().isEmpty());
    QVERIFY(!countries.getItemFromPhone(QStringLiteral("4930")));

    // A file removed after construction gives nothing either.
    VXmlCountries early;
    QFile::remove(path());
    QVERIFY(early.getAllItems().isEmpty());
    QVERIFY(!early.getItemFromPhone(QStringLiteral("4930")));
}

void tst_VXmlCountries::malformedFileKeepsWhatCameBeforeTheError()
{
    write("<countries><_4>" + item("XX", "4", "Four") + item("GB", "44", "United Kingdom")
        + "<item><ISO>DE</ISO><code>49</code></wrong>" + item("YY", "49", "Never"));
    VXmlCountries countries;
    std::unique_ptr<VXmlCountryItem> found = countries.getItemFromPhone(QStringLiteral("4930"));
    // The record that the error cut off counts with the texts read before it.
    QVERIFY(found);
    QCOMPARE(found->iso, QStringLiteral("DE"));
    QStringList isos;
    for (const VXmlCountryItem *record : countries.getAllItems())
        isos << record->iso;
    QCOMPARE(isos, (QStringList { "XX", "GB", "DE" }));

    write(QByteArray("\xff\xfe garbage <<"));
    VXmlCountries garbage;
    QVERIFY(garbage.getAllItems().isEmpty());
    QVERIFY(!garbage.getItemFromPhone(QStringLiteral("1")));
}

void tst_VXmlCountries::lookupByIsoIsNotOffered()
{
    VXmlCountries countries;
    QVERIFY(!countries.getItemFromISO(QStringLiteral("DE")));
    QVERIFY(!countries.getItemFromISO(QString()));
}

QTEST_GUILESS_MAIN(tst_VXmlCountries)
#include "tst_vxmlcountries.moc"
