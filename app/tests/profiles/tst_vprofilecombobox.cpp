// The two-value combo box of the profile forms: gender items, caller items and the countries of
// the reference data, fed in every order the contact signal mapper can deliver them.

#include "profileeditortestutil.h"
#include "referencedatafeed.h"
#include "vprofilecombobox.h"
#include "vstyle.h"

#include <QtTest>

using namespace vorlyn;
using profileeditortest::kEmptyOriginal;
using profileeditortest::originalData;
using profileeditortest::shownToolTip;

namespace {

// Steps: "g<id>" a global value, "p<id>" a private value, "pick<index>" the user's choice of
// an item, "show" showGlobalData().
void run(VProfileComboBox &box, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("pick")))
            box.setCurrentIndex(step.mid(4).toInt());
        else if (step == QLatin1String("show"))
            box.showGlobalData();
        else if (step.startsWith(QLatin1Char('g')))
            box.setGender(Vo::Gender(step.mid(1).toInt()), Vo::ContactGlobalValue);
        else if (step.startsWith(QLatin1Char('p')))
            box.setGender(Vo::Gender(step.mid(1).toInt()), Vo::ContactPrivateValue);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class tst_VProfileComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void genderFollowsArrivalOrder_data();
    void genderFollowsArrivalOrder();
    void resetForgetsBothValues();
    void propertiesDoNotRemarkByThemselves();
    void toolTipShowsThePublishedItemAsTyped();
    void callerItemsAreKeptAndUnknownIdsSelectNothing();
    void countriesAreSortedAndFilledOnce();
    void unknownCountryCountsAsNoValue();
    void countryChoiceOfTheUser();
};

void tst_VProfileComboBox::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    VBaseData::feedCountries({
        { 230, "DE", "Germany", "49", "0", "00" },
        { 40, "CH", "Switzerland", "41", "0", "00" },
        { 14, "AT", "Austria", "43", "0", "00" },
        { 15, "AX", "\xc3\x85land", "358", "0", "00" },
    });
}

void tst_VProfileComboBox::genderFollowsArrivalOrder_data()
{
    QTest::addColumn<bool>("onlyGlobal");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("currentId");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("toolTip");

    const QString male = originalData(QStringLiteral("male"));
    QTest::newRow("global then private")
        << false << true << QStringList { "g1", "p2" } << "female" << 2 << true << male;
    QTest::newRow("private then global")
        << false << true << QStringList { "p2", "g1" } << "female" << 2 << true << male;
    // The private entry is already shown when the equal private value arrives: it is kept.
    QTest::newRow("equal, global then private")
        << false << true << QStringList { "g1", "p1" } << "male" << 1 << true << male;
    QTest::newRow("equal, private then global")
        << false << true << QStringList { "p1", "g1" } << "male" << 0 << false << QString();
    QTest::newRow("new global equal to the private one")
        << false << true << QStringList { "p2", "g1", "g2" } << "female" << 0 << false << QString();
    QTest::newRow("empty values") << false << true << QStringList { "g0", "p0" } << "" << 0 << false
                                  << QString();
    QTest::newRow("private without global")
        << false << true << QStringList { "p2" } << "female" << 2 << true << kEmptyOriginal;
    QTest::newRow("global alone") << false << true << QStringList { "g2" } << "female" << 0 << false
                                  << QString();
    QTest::newRow("user picks the global entry")
        << false << true << QStringList { "g1", "p2", "pick1" } << "male" << 0 << false
        << QString();
    QTest::newRow("user picks the empty entry")
        << false << true << QStringList { "g1", "p2", "pick0" } << "male" << 0 << false
        << QString();
    QTest::newRow("user picks another entry")
        << false << true << QStringList { "g1", "pick2" } << "female" << 2 << true << male;
    QTest::newRow("show global data")
        << false << true << QStringList { "g1", "p2", "show" } << "male" << 0 << false << QString();
    QTest::newRow("onlyGlobal: a choice is the global value")
        << true << true << QStringList { "g1", "pick2" } << "female" << 2 << false << QString();
    QTest::newRow("onlyGlobal: a later global value replaces the shown one")
        << true << true << QStringList { "g1", "pick0", "g2" } << "female" << 2 << false
        << QString();
    QTest::newRow("attention off")
        << false << false << QStringList { "g1", "p2" } << "female" << 2 << false << QString();
    QTest::newRow("attention off, private without global")
        << false << false << QStringList { "p1" } << "male" << 1 << false << QString();
}

void tst_VProfileComboBox::genderFollowsArrivalOrder()
{
    QFETCH(bool, onlyGlobal);
    QFETCH(bool, attention);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, currentId);
    QFETCH(bool, marked);
    QFETCH(QString, toolTip);

    VProfileComboBox box;
    box.setOnlyGlobal(onlyGlobal);
    box.setAttention(attention);
    QSignalSpy activated(&box, &QComboBox::activated);
    run(box, steps);
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentText(), shown);
    QCOMPARE(box.currentId(), currentId);
    QCOMPARE(VStyle::isAttentionOnWidget(&box), marked);
    QCOMPARE(shownToolTip(box.toolTip()), toolTip);
    // Values set by the program are no activation of the user's.
    QCOMPARE(activated.count(), 0);
}

void tst_VProfileComboBox::resetForgetsBothValues()
{
    VProfileComboBox box;
    run(box, { "g1", "p2" });
    QVERIFY(VStyle::isAttentionOnWidget(&box));
    box.reset();
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentId(), 0);
    QVERIFY(!VStyle::isAttentionOnWidget(&box));
    QVERIFY(box.toolTip().isEmpty());
    // Nothing of the earlier contact is left: a new private value has no global one.
    box.setGender(Vo::Male, Vo::ContactPrivateValue);
    QCOMPARE(shownToolTip(box.toolTip()), kEmptyOriginal);
    QCOMPARE(box.currentId(), 1);
}

void tst_VProfileComboBox::propertiesDoNotRemarkByThemselves()
{
    VProfileComboBox box;
    QCOMPARE(box.property("attention").toBool(), true);
    QCOMPARE(box.property("onlyGlobal").toBool(), false);
    run(box, { "g1", "p2" });
    QVERIFY(box.setProperty("attention", false));
    // The mark stays until the next change ...
    QVERIFY(VStyle::isAttentionOnWidget(&box));
    // ... and is then left alone while attention is off, although the private value is gone.
    box.setGender(Vo::Male, Vo::ContactPrivateValue);
    QCOMPARE(box.currentId(), 0);
    QVERIFY(VStyle::isAttentionOnWidget(&box));
    QVERIFY(!box.toolTip().isEmpty());
}

void tst_VProfileComboBox::toolTipShowsThePublishedItemAsTyped()
{
    VProfileComboBox box;
    box.addItem(QString(), 0);
    box.addItem(QStringLiteral("<b>x</b> & <i>y</i>"), 5);
    box.addItem(QStringLiteral("plain"), 6);
    box.setId(5, Vo::ContactGlobalValue);
    box.setId(6, Vo::ContactPrivateValue);
    QVERIFY(Qt::mightBeRichText(box.toolTip()));
    QCOMPARE(shownToolTip(box.toolTip()), originalData(QStringLiteral("<b>x</b> & <i>y</i>")));
    QCOMPARE(box.currentId(), 6);
}

void tst_VProfileComboBox::callerItemsAreKeptAndUnknownIdsSelectNothing()
{
    VProfileComboBox box;
    box.addItem(QString(), 0);
    box.addItem(QStringLiteral("divers"), 3);
    box.setGender(Vo::Gender(3), Vo::ContactGlobalValue);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.currentText(), QStringLiteral("divers"));

    // An id no item carries: as global value the box shows no entry ...
    VProfileComboBox global;
    global.setGender(Vo::Gender(9), Vo::ContactGlobalValue);
    QCOMPARE(global.currentIndex(), -1);
    QCOMPARE(global.currentId(), 0);
    QVERIFY(!VStyle::isAttentionOnWidget(&global));

    // ... as private value it selects no entry and is marked.
    VProfileComboBox priv;
    priv.setGender(Vo::Male, Vo::ContactGlobalValue);
    priv.setGender(Vo::Gender(9), Vo::ContactPrivateValue);
    QCOMPARE(priv.currentIndex(), -1);
    QCOMPARE(priv.currentId(), 0);
    QVERIFY(VStyle::isAttentionOnWidget(&priv));
    QCOMPARE(shownToolTip(priv.toolTip()), originalData(QStringLiteral("male")));
}

void tst_VProfileComboBox::countriesAreSortedAndFilledOnce()
{
    VProfileComboBox box;
    box.setCountryId(40);
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    // The empty none row first, then by name as the locale sorts (Åland beside Austria).
    QCOMPARE(
        texts, QStringList({ QString(), "\xc3\x85land", "Austria", "Germany", "Switzerland" }));
    QCOMPARE(box.itemData(0, Qt::UserRole).toInt(), -1);
    QCOMPARE(box.currentText(), QStringLiteral("Switzerland"));
    QCOMPARE(box.currentId(), 0);

    QAbstractItemModel *model = box.model();
    box.setCountryId(230, Vo::ContactPrivateValue);
    QCOMPARE(box.model(), model);
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.currentText(), QStringLiteral("Germany"));
    QCOMPARE(box.currentId(), 230);
    QCOMPARE(shownToolTip(box.toolTip()), originalData(QStringLiteral("Switzerland")));
}

void tst_VProfileComboBox::unknownCountryCountsAsNoValue()
{
    VProfileComboBox box;
    box.setCountryId(999, Vo::ContactPrivateValue);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentId(), 0);
    QVERIFY(!VStyle::isAttentionOnWidget(&box));

    box.setCountryId(14, Vo::ContactGlobalValue);
    box.setCountryId(999, Vo::ContactPrivateValue);
    QCOMPARE(box.currentText(), QStringLiteral("Austria"));
    QCOMPARE(box.currentId(), 0);
}

void tst_VProfileComboBox::countryChoiceOfTheUser()
{
    VProfileComboBox box;
    box.setOnlyGlobal(true);
    box.setCountryId(14);
    QCOMPARE(box.currentId(), 14);
    box.setCurrentIndex(box.findData(230));
    QCOMPARE(box.currentId(), 230);
    QVERIFY(!VStyle::isAttentionOnWidget(&box));
    box.setCurrentIndex(0);
    // The none row's id -1 reads as no value.
    QCOMPARE(box.currentId(), 0);
}

QTEST_MAIN(tst_VProfileComboBox)
#include "tst_vprofilecombobox.moc"
