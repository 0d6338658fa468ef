#include "referencedatafeed.h"
#include "vcountriesmodel.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;

class tst_VCountriesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void noneRowComesFirst();
    void rolesAnswerForTheRowsCountry_data();
    void rolesAnswerForTheRowsCountry();
    void togglingNoneRowInsertsOrRemovesRowZero();
    void smsOnlyFillsAfterSmsFeed();
    void countryChangeRebuildsAllCountriesModel();
    void givenListKeepsOnlyKnownCountries();
    void flagIsLoadedFromResources();

private:
    static void feedThree(const QStringList &sms = {})
    {
        VBaseData::feedCountries(
            {
                { 230, "DE", "Germany", "49", "0", "00" },
                { 40, "CH", "Switzerland", "41", "0", "00" },
                { 14, "AT", "Austria", "43", "0", "00" },
            },
            sms);
    }
    static QList<int> ids(const QAbstractItemModel &model)
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row, 0).data(Qt::UserRole).toInt();
        return result;
    }
    static QList<int> allIds()
    {
        QList<int> result;
        for (const VCountry &c : VCountry::all())
            result << c.id();
        return result;
    }
    static QList<int> sorted(QList<int> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }
};

void tst_VCountriesModel::initTestCase()
{
    // Before the reference data has arrived only the none row is there.
    VCountriesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toInt(), -1);

    // It fills itself on the first change signal.
    feedThree();
    QCOMPARE(model.rowCount(), 4);
}

void tst_VCountriesModel::init()
{
    feedThree();
}

void tst_VCountriesModel::noneRowComesFirst()
{
    VCountriesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    const QModelIndex none = model.index(0, 0);
    QCOMPARE(none.data(Qt::UserRole), QVariant(-1));
    QCOMPARE(none.data(Qt::DisplayRole).toString(), QString());
    QCOMPARE(none.data(Qt::UserRole + 2).toBool(), false);
    QVERIFY(none.data(Qt::DecorationRole).value<QPixmap>().isNull());
    // The model does not sort: the rows follow the name table's order.
    QCOMPARE(ids(model).mid(1), allIds());
    QCOMPARE(model.index(1, 0).data().toString(), VCountry::all().first().name());
}

void tst_VCountriesModel::rolesAnswerForTheRowsCountry_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("display") << int(Qt::DisplayRole) << QVariant(QStringLiteral("Switzerland"));
    QTest::newRow("id") << int(Qt::UserRole) << QVariant(40);
    QTest::newRow("iso") << int(Qt::UserRole + 1) << QVariant(QStringLiteral("CH"));
    QTest::newRow("sms") << int(Qt::UserRole + 2) << QVariant(true);
    QTest::newRow("calling code") << int(Qt::UserRole + 3) << QVariant(QStringLiteral("41"));
    QTest::newRow("national prefix") << int(Qt::UserRole + 4) << QVariant(QStringLiteral("0"));
    QTest::newRow("international prefix")
        << int(Qt::UserRole + 5) << QVariant(QStringLiteral("00"));
    QTest::newRow("name again") << int(Qt::UserRole + 6) << QVariant(QStringLiteral("Switzerland"));
    QTest::newRow("other role") << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("role beyond") << int(Qt::UserRole + 7) << QVariant();
}

void tst_VCountriesModel::rolesAnswerForTheRowsCountry()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    feedThree({ "41" });
    VCountriesModel model(QList<VCountry> { VCountry(40) }, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data(role), value);
    // Rows outside the list answer as the none row does.
    QCOMPARE(model.data(QModelIndex(), Qt::UserRole).toInt(), -1);
    QCOMPARE(model.data(QModelIndex(), Qt::DisplayRole).toString(), QString());
}

void tst_VCountriesModel::togglingNoneRowInsertsOrRemovesRowZero()
{
    VCountriesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setShowNoneOfItItem(false);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(ids(model), allIds());

    model.setShowNoneOfItItem(false);
    QCOMPARE(removed.count(), 1);

    model.setShowNoneOfItItem(true);
    model.setShowNoneOfItItem(true);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 0);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(reset.count(), 0);
}

void tst_VCountriesModel::smsOnlyFillsAfterSmsFeed()
{
    VBaseData::provideCountryData3({});
    VCountriesModel model(nullptr, false, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    VBaseData::provideCountryData3({ "43", "49" });
    QCOMPARE(reset.count(), 1);
    QCOMPARE(sorted(ids(model)), (QList<int> { 14, 230 }));

    // Switching the flag off lists every country again, with a reset.
    model.setShowOnlyWhoCanSendSmsTo(false);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(ids(model), allIds());
    model.setShowOnlyWhoCanSendSmsTo(false);
    QCOMPARE(reset.count(), 2);
}

void tst_VCountriesModel::countryChangeRebuildsAllCountriesModel()
{
    VCountriesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    VBaseData::feedCountries({ { 1, "FR", "France", "33", "0", "00" } });
    QCOMPARE(ids(model), QList<int> { 1 });
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("France"));
}

void tst_VCountriesModel::givenListKeepsOnlyKnownCountries()
{
    VCountriesModel model(QList<VCountry> { VCountry(230), VCountry(40), VCountry(999) }, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(sorted(ids(model)), (QList<int> { 40, 230 }));

    VBaseData::feedCountries(
        { { 230, "DE", "Germany", "49", "0", "00" }, { 14, "AT", "Austria", "43", "0", "00" } });
    QCOMPARE(ids(model), QList<int> { 230 });

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowOnlyWhoCanSendSmsTo(true);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(ids(model), QList<int> { 230 });

    // A country that the tables dropped does not come back.
    feedThree({ "41", "43", "49" });
    QCOMPARE(ids(model), QList<int> { 230 });
}

void tst_VCountriesModel::flagIsLoadedFromResources()
{
    // Register ":/de.png" from a picture made here, compiled by the resource compiler.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage flag(4, 3, QImage::Format_RGB32);
    flag.fill(Qt::red);
    QVERIFY(flag.save(dir.filePath(QStringLiteral("de.png"))));
    QFile qrc(dir.filePath(QStringLiteral("flags.qrc")));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/\"><file>de.png</file></qresource></RCC>\n");
    qrc.close();
    const QString rccFile = dir.filePath(QStringLiteral("flags.rcc"));
    QProcess rcc;
    rcc.setWorkingDirectory(dir.path());
    rcc.start(QStringLiteral(VORLYN_RCC),
        { QStringLiteral("--binary"), QStringLiteral("-o"), rccFile, qrc.fileName() });
    QVERIFY(rcc.waitForFinished(30000));
    QCOMPARE(rcc.exitCode(), 0);
    QVERIFY(QResource::registerResource(rccFile));

    VCountriesModel model(QList<VCountry> { VCountry(230), VCountry(40) }, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row = 1; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
        if (index.data(Qt::UserRole).toInt() == 230) {
            QVERIFY(!pixmap.isNull());
            QCOMPARE(pixmap.size(), QSize(4, 3));
            QCOMPARE(pixmap.toImage().pixelColor(0, 0), QColor(Qt::red));
        } else {
            QVERIFY(pixmap.isNull()); // no ":/ch.png"
        }
    }
    QVERIFY(QResource::unregisterResource(rccFile));
}

QTEST_MAIN(tst_VCountriesModel)
#include "tst_vcountriesmodel.moc"
