#include "referencedatafeed.h"
#include "translationfolder.h"
#include "vlanguage.h"
#include "vlanguagesmodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace vorlyn;

class tst_VLanguagesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void emptyRowComesFirst();
    void nativeNameFlagSwitchesTexts();
    void togglingEmptyRowInsertsRowZeroThenResets();
    void filterKeepsLanguagesWithTranslationFiles();
    void filterSetIsFilledOnce();
    void filterWithoutFilesIsEmpty();
    void newLanguageListResets();
    void tableShrunkAfterFillingGivesInvalidRows();

private:
    static void feedFour()
    {
        VBaseData::provideLanguages({ { 1031, "German" }, { 1036, "French" },
            { 3084, "French (Canada)" }, { 1040, "Italian" } });
    }
    static QList<unsigned int> lcids(const QAbstractItemModel &model)
    {
        QList<unsigned int> result;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant id = model.index(row, 0).data(Qt::UserRole);
            if (id.isValid())
                result << id.toUInt();
        }
        std::sort(result.begin(), result.end());
        return result;
    }
};

void tst_VLanguagesModel::init()
{
    VBaseData::provideLanguages({ { 1031, "German" }, { 1036, "French" }, { 1040, "Italian" } });
}

void tst_VLanguagesModel::emptyRowComesFirst()
{
    VLanguagesModel model(nullptr, true, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::UserRole).isValid());
    const VLanguage first = VLanguage::all().first();
    QCOMPARE(model.index(1, 0).data(Qt::UserRole).toUInt(), first.id());
    QCOMPARE(model.index(1, 0).data(Qt::DisplayRole).toString(), first.name());
    for (int row = 1; row < 4; ++row)
        QCOMPARE(
            model.index(row, 0).data(Qt::UserRole).toUInt(), VLanguage::all().at(row - 1).id());
    QVERIFY(!model.index(1, 0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::UserRole).isValid());
}

void tst_VLanguagesModel::nativeNameFlagSwitchesTexts()
{
    VLanguagesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.showNativeName());
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    auto textOf = [&model](unsigned int lcid) {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, 0).data(Qt::UserRole).toUInt() == lcid)
                return model.index(row, 0).data().toString();
        }
        return QString();
    };
    QCOMPARE(textOf(1031), QStringLiteral("Deutsch"));
    QCOMPARE(textOf(1040), QStringLiteral("Italiano"));
    model.setShowNativeName(false);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(textOf(1031), QStringLiteral("German"));
    model.setShowNativeName(false);
    QCOMPARE(reset.count(), 1);
    model.setShowNativeName(true);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(textOf(1036), QStringLiteral("Français"));
}

void tst_VLanguagesModel::togglingEmptyRowInsertsRowZeroThenResets()
{
    VLanguagesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowNoneOfItItem(true);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).mid(1), (QVariantList { 0, 0 }));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    model.setShowNoneOfItItem(true);
    QCOMPARE(inserted.count(), 1);
    model.setShowNoneOfItItem(false);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).mid(1), (QVariantList { 0, 0 }));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 3);
}

void tst_VLanguagesModel::filterKeepsLanguagesWithTranslationFiles()
{
    feedFour();
    TranslationFolder folder;
    QVERIFY(folder.add(QStringLiteral("core_de")));
    QVERIFY(folder.add(QStringLiteral("core_fr_ca")));
    QVERIFY(folder.add(QStringLiteral("other"), QStringLiteral("readme_it.txt")));
    QVERIFY(folder.add(QStringLiteral("other"), QStringLiteral("it.qm")));

    VLanguagesModel model(nullptr, true, true, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.showOnlyTranslatable());
    QCOMPARE(model.rowCount(), 4);
    // The language part of fr_ca brings French in beside French (Canada).
    QCOMPARE(lcids(model), (QList<unsigned int> { 1031, 1036, 3084 }));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowOnlyTranslatable(false);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(lcids(model), (QList<unsigned int> { 1031, 1036, 1040, 3084 }));
}

void tst_VLanguagesModel::filterSetIsFilledOnce()
{
    feedFour();
    TranslationFolder folder;
    QVERIFY(folder.add(QStringLiteral("core_de")));
    VLanguagesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowOnlyTranslatable(true);
    QCOMPARE(lcids(model), QList<unsigned int> { 1031 });
    QCOMPARE(reset.count(), 1);
    model.setShowOnlyTranslatable(true);
    QCOMPARE(reset.count(), 1);

    // Off and on again reuses the set: a file added meanwhile is not seen.
    QVERIFY(folder.add(QStringLiteral("core_fr_ca")));
    model.setShowOnlyTranslatable(false);
    model.setShowOnlyTranslatable(true);
    QCOMPARE(lcids(model), QList<unsigned int> { 1031 });
    // A later language list resets the model but does not refill the set.
    VBaseData::provideLanguages({ { 1031, "German" }, { 3084, "French (Canada)" } });
    QCOMPARE(lcids(model), QList<unsigned int> { 1031 });
}

void tst_VLanguagesModel::filterWithoutFilesIsEmpty()
{
    TranslationFolder folder;
    QVERIFY(folder.add(QStringLiteral("main_en"))); // English is not a known language here
    VLanguagesModel model(nullptr, true, true, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(lcids(model).isEmpty());
}

void tst_VLanguagesModel::newLanguageListResets()
{
    VLanguagesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    VBaseData::provideLanguages({ { 1049, "Russian" } });
    QCOMPARE(reset.count(), 1);
    QCOMPARE(lcids(model), QList<unsigned int> { 1049 });
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("русский"));
    VBaseData::provideLanguages({});
    QCOMPARE(model.rowCount(), 0);
}

void tst_VLanguagesModel::tableShrunkAfterFillingGivesInvalidRows()
{
    feedFour();
    TranslationFolder folder;
    QVERIFY(folder.add(QStringLiteral("core_de")));
    QVERIFY(folder.add(QStringLiteral("core_fr_ca")));
    VLanguagesModel model(nullptr, false, true, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    VBaseData::provideLanguages({ { 1031, "German" } });
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(lcids(model), QList<unsigned int> { 1031 });
    QVERIFY(!model.index(2, 0).data(Qt::UserRole).isValid());
    QVERIFY(!model.index(2, 0).data(Qt::DisplayRole).isValid());
}

QTEST_GUILESS_MAIN(tst_VLanguagesModel)
#include "tst_vlanguagesmodel.moc"
