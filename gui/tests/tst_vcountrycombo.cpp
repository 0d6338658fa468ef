#include "referencedatafeed.h"
#include "vcountrycombo.h"
#include "vlineedit.h"
#include "vsettings.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VCountryCombo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void modelListsCountriesWithCodeByName();
    void modelAnswersRoles();
    void serviceRowComesFirst();
    void modelIsReadyOnlyWithData();
    void smsOnlyListsSmsCountries();
    void delegateSizesAndHighlight();
    void comboStartsAtCurrentCountry();
    void numberSelectsItsCountry_data();
    void numberSelectsItsCountry();
    void firstRowIsNeverChosenByNumber();
    void clearingAfterAutomaticChangeReturns();
    void clearingAfterUserChangeReportsNothing();
    void userChoiceIsStoredNumberChoiceIsNot();
    void storedChoiceIsApplied();
    void smsOnlyRefusesAddresses();

private:
    static QModelIndexList rowsOf(const QAbstractItemModel &model, int role);
};

void tst_VCountryCombo::init()
{
    VBaseData::feedCountries(
        {
            { 225, "US", "United States", "1", "1", "011" },
            { 38, "CA", "Canada", "1", "1", "011" },
            { 230, "DE", "Germany", "49", "0", "00" },
            { 182, "RU", "Russia", "7", "8", "810" },
            { 110, "KZ", "Kazakhstan", "7", "8", "810" },
            { 14, "AT", "Austria", "43", "0", "00" },
            { 300, "XX", "Nowhere", "", "", "" },
        },
        { "49", "43" });
    VBaseData::setCurrentCountry(230);
    QSettings(VSettings(QStringLiteral("voip"), ProgramScope).fileName(), QSettings::IniFormat)
        .clear();
}

QModelIndexList tst_VCountryCombo::rowsOf(const QAbstractItemModel &model, int role)
{
    Q_UNUSED(role);
    QModelIndexList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0);
    return rows;
}

void tst_VCountryCombo::modelListsCountriesWithCodeByName()
{
    VCountryComboModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList isos;
    for (const QModelIndex &index : rowsOf(model, 0))
        isos << index.data().toString();
    QCOMPARE(isos,
        QStringList({ QStringLiteral("AT"), QStringLiteral("CA"), QStringLiteral("DE"),
            QStringLiteral("KZ"), QStringLiteral("RU"), QStringLiteral("US") }));

    // Two countries of the same name are both listed, each once.
    VBaseData::feedCountries(
        { { 1, "AA", "Same", "11", "0", "00" }, { 2, "BB", "Same", "22", "0", "00" } });
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data(VCountryComboModel::IdRole).toInt(), 1);
    QCOMPARE(model.index(1, 0).data(VCountryComboModel::IdRole).toInt(), 2);
}

void tst_VCountryCombo::modelAnswersRoles()
{
    VCountryComboModel model;
    const QModelIndex germany = model.index(2, 0);
    QCOMPARE(germany.data(Qt::DisplayRole).toString(), QStringLiteral("DE"));
    QCOMPARE(germany.data(Qt::ToolTipRole).toString(), QStringLiteral("Germany"));
    QCOMPARE(germany.data(Qt::DecorationRole).userType(), int(QMetaType::QPixmap));
    QCOMPARE(germany.data(Qt::UserRole).toInt(), 230);
    QCOMPARE(germany.data(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
    QCOMPARE(germany.data(Qt::UserRole + 2).toBool(), true);
    QCOMPARE(germany.data(Qt::UserRole + 3).toString(), QStringLiteral("49"));
    QCOMPARE(germany.data(Qt::UserRole + 4).toString(), QStringLiteral("0"));
    QCOMPARE(germany.data(Qt::UserRole + 5).toString(), QStringLiteral("00"));
    QCOMPARE(germany.data(Qt::UserRole + 6).toString(), QStringLiteral("Germany"));
    QCOMPARE(germany.data(Qt::UserRole + 20).toInt(), -1);
    QVERIFY(!germany.data(Qt::SizeHintRole).isValid());
    QVERIFY(!model.index(99, 0).data().isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());

    VPhoneEditModel phone(nullptr);
    QCOMPARE(phone.index(2, 0).data().toString(), QString());
    QCOMPARE(phone.index(2, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
}

void tst_VCountryCombo::serviceRowComesFirst()
{
    VCountryComboModel model(nullptr, true, false);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex service = model.index(0, 0);
    QCOMPARE(service.data(Qt::UserRole).toInt(), -1);
    QCOMPARE(service.data().toString(), QString());
    QCOMPARE(service.data(Qt::ToolTipRole).toString(),
        QStringLiteral("Free calls from vorlyn to vorlyn"));
    QCOMPARE(service.data(Qt::UserRole + 5).toString(), QStringLiteral("+"));
    QCOMPARE(service.data(Qt::UserRole + 1).toString(), QStringLiteral(" "));
    QCOMPARE(model.rowCount(), 7);

    // The combo never shows it.
    VCountryCombo combo;
    QCOMPARE(combo.findData(-1, Qt::UserRole), -1);
}

void tst_VCountryCombo::modelIsReadyOnlyWithData()
{
    VCountryComboModel model;
    QSignalSpy ready(&model, &VCountryComboModel::ready);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    VBaseData::clearCountries();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(ready.count(), 0);
    VBaseData::feedCountries({ { 230, "DE", "Germany", "49", "0", "00" } });
    QVERIFY(ready.count() >= 1);
    QVERIFY(reset.count() > ready.count()); // each ready follows a reset
}

void tst_VCountryCombo::smsOnlyListsSmsCountries()
{
    VCountryComboModel model;
    QSignalSpy ready(&model, &VCountryComboModel::ready);
    model.setShowSmsOnly(true);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("AT"));
    QCOMPARE(ready.count(), 1);
    VBaseData::provideCountryData3({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(ready.count(), 1);
}

void tst_VCountryCombo::delegateSizesAndHighlight()
{
    VCountryComboModel model;
    VCountryComboDelegate full(nullptr, false);
    VCountryComboDelegate compact(nullptr, true);
    QStyleOptionViewItem option;
    QCOMPARE(full.sizeHint(option, model.index(0, 0)), QSize(220, 14));
    QCOMPARE(compact.sizeHint(option, model.index(0, 0)), QSize(34, 14));

    option.rect = QRect(0, 0, 220, 14);
    option.palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    const auto paint = [&](QStyle::State state) {
        QImage image(220, 14, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem copy(option);
        copy.state = state;
        full.paint(&painter, copy, model.index(2, 0));
        return image;
    };
    QCOMPARE(QColor(paint(QStyle::State_None).pixel(210, 7)), QColor(Qt::white));
    QCOMPARE(QColor(paint(QStyle::State_Selected).pixel(210, 7)), QColor(0, 0, 128));
}

void tst_VCountryCombo::comboStartsAtCurrentCountry()
{
    VCountryCombo combo;
    QCOMPARE(combo.currentData(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
    QCOMPARE(combo.count(), 6);
}

void tst_VCountryCombo::numberSelectsItsCountry_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("iso");
    QTest::newRow("code 1 is the United States") << "+1 212 555 0100"
                                                 << "US";
    QTest::newRow("code 7 is Russia") << "+7 495 123 4567"
                                      << "RU";
    QTest::newRow("other code") << "+43 1 5123456"
                                << "DE"; // Austria is row 0
}

void tst_VCountryCombo::numberSelectsItsCountry()
{
    QFETCH(QString, number);
    QFETCH(QString, iso);
    VCountryCombo combo;
    VLineEdit edit;
    combo.setNumberEdit(&edit);
    QSignalSpy valid(&combo, &VCountryCombo::numberValid);
    edit.setText(number);
    QCOMPARE(combo.currentData(Qt::UserRole + 1).toString(), iso);
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.first().first().toBool(), true);
    QVERIFY(!combo.parsedNumber().isEmpty());
}

void tst_VCountryCombo::firstRowIsNeverChosenByNumber()
{
    VCountryCombo combo;
    VLineEdit edit;
    combo.setNumberEdit(&edit);
    QCOMPARE(combo.itemData(0, Qt::UserRole + 1).toString(), QStringLiteral("AT"));
    edit.setText(QStringLiteral("+43 1 5123456"));
    QCOMPARE(combo.currentIndex(), 2);
}

void tst_VCountryCombo::clearingAfterAutomaticChangeReturns()
{
    VCountryCombo combo;
    VLineEdit edit;
    combo.setNumberEdit(&edit);
    edit.setText(QStringLiteral("+1 212 555 0100"));
    QCOMPARE(combo.currentData(Qt::UserRole + 1).toString(), QStringLiteral("US"));
    QSignalSpy valid(&combo, &VCountryCombo::numberValid);
    edit.clear();
    QCOMPARE(combo.currentData(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.first().first().toBool(), false);
}

void tst_VCountryCombo::clearingAfterUserChangeReportsNothing()
{
    VCountryCombo combo;
    VLineEdit edit;
    combo.setNumberEdit(&edit);
    edit.setText(QStringLiteral("030 1234567"));
    combo.setCurrentIndex(0); // the user picks Austria
    QSignalSpy valid(&combo, &VCountryCombo::numberValid);
    edit.clear();
    QCOMPARE(valid.count(), 0);
    QCOMPARE(combo.currentIndex(), 0);
}

void tst_VCountryCombo::userChoiceIsStoredNumberChoiceIsNot()
{
    const QString file = VSettings(QStringLiteral("voip"), UserScope).fileName();
    {
        VCountryCombo combo;
        VLineEdit edit;
        combo.setNumberEdit(&edit);
        combo.storeLastSelectedItem(
            QStringLiteral("voip"), QStringLiteral("lastusedvoipcountry"), UserScope);
        edit.setText(QStringLiteral("+1 212 555 0100"));
        QVERIFY(!VSettings(QStringLiteral("voip"), UserScope)
                     .contains(QStringLiteral("lastusedvoipcountry")));
        combo.setCurrentIndex(1); // Canada, by the user
    }
    QCOMPARE(VSettings(QStringLiteral("voip"), UserScope)
                 .value(QStringLiteral("lastusedvoipcountry"))
                 .toInt(),
        38);
    QVERIFY(QFile::exists(file));
}

void tst_VCountryCombo::storedChoiceIsApplied()
{
    {
        VSettings settings(QStringLiteral("voip"), UserScope);
        settings.setValue(QStringLiteral("lastusedvoipcountry"), 182);
    }
    VCountryCombo combo;
    combo.storeLastSelectedItem(
        QStringLiteral("voip"), QStringLiteral("lastusedvoipcountry"), UserScope);
    QCOMPARE(combo.currentData(Qt::UserRole + 1).toString(), QStringLiteral("RU"));

    // An id without a row is ignored.
    {
        VSettings settings(QStringLiteral("voip"), UserScope);
        settings.setValue(QStringLiteral("lastusedvoipcountry"), 999);
    }
    VCountryCombo other;
    other.storeLastSelectedItem(
        QStringLiteral("voip"), QStringLiteral("lastusedvoipcountry"), UserScope);
    QCOMPARE(other.currentData(Qt::UserRole + 1).toString(), QStringLiteral("DE"));
}

void tst_VCountryCombo::smsOnlyRefusesAddresses()
{
    VCountryCombo combo;
    VLineEdit edit;
    combo.setNumberEdit(&edit);
    combo.setSmsOnly(true);
    QVERIFY(combo.smsOnly());
    QSignalSpy valid(&combo, &VCountryCombo::numberValid);
    edit.setText(QStringLiteral("sip:abc@x1.de"));
    QCOMPARE(valid.count(), 2);
    QCOMPARE(valid.at(0).first().toBool(), true);
    QCOMPARE(valid.at(1).first().toBool(), false);
}

QTEST_MAIN(tst_VCountryCombo)
#include "tst_vcountrycombo.moc"
