// The reference data cache's data paths: the decoded view replies go to VLanguage, VCountry and
// the cache file, the file feeds them again at the next start, the SMS prefix reply rewrites its
// group, and the cache never touches the shared temporary folder.
#include "vbasedata.h"
#include "vcountry.h"
#include "vdir.h"
#include "vlanguage.h"
#include "vprotocolmessage.h"
#include "vserverdataresultset.h"

#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VServerDataResultSet resultTable(const QList<QByteArray> &columns, const QList<QByteArrayList> &rows)
{
    VServerDataResultSet set;
    set.AssignFrom(columns, 0);
    for (const QByteArrayList &row : rows) {
        set.addRow();
        for (int col = 0; col < row.size(); ++col)
            set.set(col, row.at(col));
    }
    set.first();
    return set;
}

VProtocolMessage smsReply(const QByteArrayList &columns, const QByteArrayList &cells, int rows)
{
    VProtocolMessage reply(18, 2);
    reply.addArg(VProtocolDef::DT_UINT16, 1, int(columns.size()));
    reply.addArg(VProtocolDef::DT_UINT16, 2, rows);
    for (const QByteArray &name : columns) {
        reply.addArg(VProtocolDef::DT_TEXT, 3, name);
        reply.addArg(VProtocolDef::DT_UINT8, 4, 0);
    }
    for (const QByteArray &cell : cells)
        reply.addArg(VProtocolDef::DT_TEXT, 5, cell);
    return reply;
}

} // namespace

class tst_VBaseData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cacheLivesInPrivateFolderNotTemp();
    void viewsFeedTablesAndFile();
    void laterCountryRowWinsAndVersionsNeedRows();
    void fileFeedsTablesAtNextStart();
    void incompleteFileLoadsAsIncomplete();
    void smsPrefixes_data();
    void smsPrefixes();
    void shorterSmsListLeavesNoOldKeys();
    void countryOfIsoCode_data();
    void countryOfIsoCode();

private:
    using Owned = std::unique_ptr<VBaseData, void (*)(VBaseData *)>;
    Owned fresh()
    {
        return Owned(new VBaseData(), [](VBaseData *data) { delete data; });
    }
    void fillAllViews(VBaseData &data);
};

void tst_VBaseData::init()
{
    QFile::remove(VBaseData::settingsPath());
}

void tst_VBaseData::fillAllViews(VBaseData &data)
{
    data.m_pendingVersions.insert("LANGUAGES", 7);
    data.m_pendingVersions.insert("COUNTRIES", 8);
    data.m_pendingVersions.insert("CALLPLAN", 9);
    VServerDataResultSet languages = resultTable({ "ID", "COMM_GEN_ID", "CAPTION" },
        { { "1031", "2", "Deutsch" }, { "1033", "70001", "English" } });
    data.takeLanguages(languages);
    VServerDataResultSet countries = resultTable({ "ID", "CAPTION", "ISOCODE" },
        { { "80", "Deutschland", "de" }, { "230", "United States", "US" },
            { "14", "\xD6sterreich", "at" } });
    data.takeCountries(countries);
    VServerDataResultSet plan = resultTable({ "ISO", "CODE", "NPREFIX", "IPREFIX" },
        { { "de", "49", "0", "00" }, { "US", "1", "1", "011" } });
    data.takeCallPlan(plan);
}

void tst_VBaseData::cacheLivesInPrivateFolderNotTemp()
{
    QFile planted(QDir::tempPath() + "/vbasedata.ini");
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("[countryisos]\nXX=999\n");
    planted.close();

    const QString path = VBaseData::settingsPath();
    QCOMPARE(path, VDir::userdbDataPath(false) + "/basedata.db");
    QVERIFY(!path.startsWith(QDir::tempPath() + "/"));
    QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & 0x0077, QFile::Permissions());

    auto data = fresh();
    QVERIFY(!data->loadDataFromFile());
    QVERIFY(!data->m_countryIdsByIso.contains("XX"));
    QVERIFY(planted.exists());
    planted.remove();
}

void tst_VBaseData::viewsFeedTablesAndFile()
{
    auto data = fresh();
    fillAllViews(*data);
    QCOMPARE(VLanguage(1033).serverId(), quint16(70001 & 0xFFFF));
    QCOMPARE(VCountry(14).name(), QString::fromLatin1("\xD6sterreich"));
    QCOMPARE(VCountry::fromIsoCode("DE").id(), 80);
    QCOMPARE(VCountry(80).countryCode(), QString("49"));
    QCOMPARE(VCountry(230).internationalPrefix(), QString("011"));

    const QString language = QString::number(VLanguage::current().id());
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QCOMPARE(file.value("language_" + language + "/name_1031").toString(), QString("Deutsch"));
    QCOMPARE(file.value("language_" + language + "/serverid_1033").toString(), QString("4465"));
    QCOMPARE(file.value("countryisos/DE").toInt(), 80);
    QCOMPARE(file.value("callplan/idd_US").toString(), QString("011"));
    QCOMPARE(file.value("versions/LANGUAGES").toUInt(), 7u);
    QCOMPARE(file.value("versions/COUNTRIES").toUInt(), 8u);
    QCOMPARE(file.value("versions/CALLPLAN").toUInt(), 9u);
    QCOMPARE(QFile::permissions(VBaseData::settingsPath()) & 0x0077, QFile::Permissions());
}

void tst_VBaseData::laterCountryRowWinsAndVersionsNeedRows()
{
    auto data = fresh();
    data->m_pendingVersions.insert("COUNTRIES", 5);
    VServerDataResultSet countries = resultTable(
        { "ID", "CAPTION", "ISOCODE" }, { { "1", "First", "XY" }, { "2", "Second", "xy" } });
    data->takeCountries(countries);
    QCOMPARE(data->m_countryIdsByIso.value("XY"), 2);
    VServerDataResultSet empty = resultTable({ "ID", "CAPTION", "ISOCODE" }, {});
    QSettings(VBaseData::settingsPath(), QSettings::IniFormat).remove("versions");
    data->takeCountries(empty);
    QVERIFY(data->m_countryIdsByIso.isEmpty());
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    QVERIFY(!file.contains("versions/COUNTRIES"));
    QVERIFY(file.value("countryisos/XY").isNull());
}

void tst_VBaseData::fileFeedsTablesAtNextStart()
{
    fillAllViews(*fresh());
    // Another process start: empty tables (from a missing file) until the file is read.
    const QString kept = VBaseData::settingsPath() + ".kept";
    QVERIFY(QFile::rename(VBaseData::settingsPath(), kept));
    QVERIFY(!fresh()->loadDataFromFile());
    QCOMPARE(VCountry::fromIsoCode("AT").id(), -1);
    QFile::remove(VBaseData::settingsPath());
    QVERIFY(QFile::rename(kept, VBaseData::settingsPath()));
    auto data = fresh();
    QVERIFY(data->loadDataFromFile());
    QCOMPARE(VLanguage(1031).name(), QString("Deutsch"));
    QCOMPARE(VCountry::fromIsoCode("AT").id(), 14);
    QCOMPARE(VCountry(80).nationalPrefix(), QString("0"));
}

void tst_VBaseData::incompleteFileLoadsAsIncomplete()
{
    fillAllViews(*fresh());
    QSettings(VBaseData::settingsPath(), QSettings::IniFormat).remove("callplan");
    auto data = fresh();
    QVERIFY(!data->loadDataFromFile());
    // What was found is handed on all the same.
    QCOMPARE(VCountry::fromIsoCode("DE").id(), 80);
}

void tst_VBaseData::smsPrefixes_data()
{
    QTest::addColumn<QByteArrayList>("columns");
    QTest::addColumn<QByteArrayList>("cells");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("prefixes");
    QTest::newRow("prefix column second")
        << QByteArrayList { "ID", "prefix" } << QByteArrayList { "1", "49", "2", "43" } << 2
        << QStringList { "49", "43" };
    QTest::newRow("no PREFIX column")
        << QByteArrayList { "ID" } << QByteArrayList { "1" } << 1 << QStringList();
    QTest::newRow("zero rows") << QByteArrayList { "PREFIX" } << QByteArrayList() << 0
                               << QStringList();
    QTest::newRow("stops in the middle")
        << QByteArrayList { "PREFIX", "ID" } << QByteArrayList { "49", "1", "43" } << 3
        << QStringList { "49", "43" };
}

void tst_VBaseData::smsPrefixes()
{
    QFETCH(QByteArrayList, columns);
    QFETCH(QByteArrayList, cells);
    QFETCH(int, rows);
    QFETCH(QStringList, prefixes);
    auto data = fresh();
    VProtocolMessage reply = smsReply(columns, cells, rows);
    QCOMPARE(data->takeSmsPrefixes(&reply), !prefixes.isEmpty());
    QCOMPARE(data->m_smsFetched, !prefixes.isEmpty());
    auto later = fresh();
    QCOMPARE(later->loadSmsDataFromFile(), !prefixes.isEmpty());
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    file.beginGroup("smscc");
    QStringList stored;
    for (const QString &key : file.childKeys())
        stored << file.value(key).toString();
    QCOMPARE(stored, prefixes);
}

void tst_VBaseData::shorterSmsListLeavesNoOldKeys()
{
    auto data = fresh();
    VProtocolMessage longer = smsReply({ "PREFIX" }, { "1", "7", "33", "49" }, 4);
    QVERIFY(data->takeSmsPrefixes(&longer));
    VProtocolMessage shorter = smsReply({ "PREFIX" }, { "44" }, 1);
    QVERIFY(data->takeSmsPrefixes(&shorter));
    QSettings file(VBaseData::settingsPath(), QSettings::IniFormat);
    file.beginGroup("smscc");
    QCOMPARE(file.childKeys(), QStringList { "cc_0" });
    QVERIFY(fresh()->loadSmsDataFromFile());
}

void tst_VBaseData::countryOfIsoCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("id");
    QTest::newRow("known, lower case") << "at" << true << 14;
    QTest::newRow("empty: system locale de_DE") << "" << true << 80;
    QTest::newRow("unknown: system locale") << "ZZ" << true << 80;
    QTest::newRow("nothing known") << "" << false << 230;
}

void tst_VBaseData::countryOfIsoCode()
{
    QFETCH(QString, code);
    QFETCH(bool, known);
    QFETCH(int, id);
    QCOMPARE(QLocale::system().name(), QString("de_DE"));
    auto data = fresh();
    if (known)
        fillAllViews(*data);
    QCOMPARE(data->countryIdByIsoCode(code), id);
}

QTEST_GUILESS_MAIN(tst_VBaseData)
#include "tst_vbasedata.moc"
