// The phone number edit with its built-in country drop-down, over the reference data's country
// tables and the per-user "voip" settings file.

#include "referencedatafeed.h"
#include "vcountrycombo.h"
#include "vphoneedit.h"
#include "vsettings.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

QString isoOfChoice(const VPhoneEdit &edit)
{
    QModelIndex index;
    edit.currentDropDownIndex(&index);
    return index.data(VCountryComboModel::IsoRole).toString();
}

QVariant storedCountry()
{
    return VSettings(QStringLiteral("voip"), UserScope)
        .value(QStringLiteral("lastusedvoipcountry"));
}

QModelIndex rowOf(VPhoneEdit &edit, const QString &iso)
{
    const int row = edit.findDataInDropDown(
        iso, VCountryComboModel::IsoRole, int(Qt::MatchExactly | Qt::MatchCaseSensitive));
    return edit.comboView()->model()->index(row, 0);
}

} // namespace

class tst_VPhoneEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startsAtTheCurrentCountry();
    void startsAtTheStoredCountry_data();
    void startsAtTheStoredCountry();
    void numberSelectsItsCountry_data();
    void numberSelectsItsCountry();
    void sharedCodeKeepsTheSmallerNeighbour_data();
    void sharedCodeKeepsTheSmallerNeighbour();
    void popupChoiceIsStoredAndUsed();
    void reportsValidityAndKeys();
    void popupViewGoesWithTheEdit();
    void withoutCountriesNothingIsChosen();

private:
    QWidget m_parent;
};

void tst_VPhoneEdit::init()
{
    VBaseData::feedCountries({
        { 225, "US", "United States", "1", "1", "011" },
        { 38, "CA", "Canada", "1", "1", "011" },
        { 230, "DE", "Germany", "49", "0", "00" },
        { 182, "RU", "Russia", "7", "8", "810" },
        { 110, "KZ", "Kazakhstan", "7", "8", "810" },
        { 14, "AT", "Austria", "43", "0", "00" },
        { 300, "XX", "Nowhere", "", "", "" },
    });
    VBaseData::setCurrentCountry(230);
    QSettings(VSettings(QStringLiteral("voip"), ProgramScope).fileName(), QSettings::IniFormat)
        .clear();
    m_parent.resize(300, 100);
}

void tst_VPhoneEdit::startsAtTheCurrentCountry()
{
    VPhoneEdit edit(&m_parent);
    QCOMPARE(edit.width(), 300);
    QCOMPARE(edit.height(), 22);
    QCOMPARE(edit.maximumHeight(), 22);
    QCOMPARE(edit.focusPolicy(), Qt::ClickFocus);
    QVERIFY(!edit.eraseButton());
    QCOMPARE(isoOfChoice(edit), QStringLiteral("DE"));
    // The popup lists every country with a dialling code.
    QCOMPARE(edit.comboView()->model()->rowCount(), 6);
    // A national number is read against the chosen country.
    edit.setText(QStringLiteral("030 1234567"));
    QCOMPARE(edit.info().parsedNumber(), QStringLiteral("+49301234567"));
    QVERIFY(edit.info().valid());
    // Nothing is stored until the user chooses.
    QVERIFY(!storedCountry().isValid());
}

void tst_VPhoneEdit::startsAtTheStoredCountry_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("iso");
    QTest::newRow("stored country") << QVariant(14) << "AT";
    QTest::newRow("stored id without a row") << QVariant(999) << "DE";
    QTest::newRow("stored country without a dialling code") << QVariant(300) << "DE";
    QTest::newRow("stored rubbish") << QVariant(QStringLiteral("abc")) << "DE";
}

void tst_VPhoneEdit::startsAtTheStoredCountry()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, iso);
    {
        VSettings settings(QStringLiteral("voip"), UserScope);
        settings.setValue(QStringLiteral("lastusedvoipcountry"), stored);
    }
    VPhoneEdit edit(&m_parent);
    QCOMPARE(isoOfChoice(edit), iso);
}

void tst_VPhoneEdit::numberSelectsItsCountry_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<bool>("countryNamed");
    QTest::newRow("code 1 is the United States") << "+1 212 555 0100"
                                                 << "US" << true;
    QTest::newRow("code 7 is Russia") << "+7 495 123 4567"
                                      << "RU" << true;
    // Unlike the combo box, the edit also moves to the first row of the list.
    QTest::newRow("first row") << "+43 1 5123456"
                               << "AT" << true;
    QTest::newRow("international prefix") << "0043 1 5123456"
                                          << "AT" << true;
    // The national prefix ties the number to the chosen country.
    QTest::newRow("national number") << "030 1234567"
                                     << "DE" << true;
    QTest::newRow("number without prefix") << "301234567"
                                           << "DE" << false;
    QTest::newRow("unknown code") << "+999 1234567"
                                  << "DE" << false;
    QTest::newRow("sip address") << "sip:abc@x1.de"
                                 << "DE" << false;
}

void tst_VPhoneEdit::numberSelectsItsCountry()
{
    QFETCH(QString, number);
    QFETCH(QString, iso);
    QFETCH(bool, countryNamed);
    VPhoneEdit edit(&m_parent);
    edit.setText(number);
    QCOMPARE(isoOfChoice(edit), iso);
    // While the number names its country, there is nothing to choose.
    QCOMPARE(edit.comboView()->isEnabled(), !countryNamed);
    // A country that follows the typed number is no choice of the user's.
    QVERIFY(!storedCountry().isValid());
    edit.clear();
    QCOMPARE(isoOfChoice(edit), QStringLiteral("DE"));
    QVERIFY(edit.comboView()->isEnabled());
}

void tst_VPhoneEdit::sharedCodeKeepsTheSmallerNeighbour_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("iso");
    QTest::newRow("Canada stays") << "CA"
                                  << "+1 416 555 0100"
                                  << "CA";
    QTest::newRow("Kazakhstan stays") << "KZ"
                                      << "+7 727 123 4567"
                                      << "KZ";
    QTest::newRow("Austria gives way") << "AT"
                                       << "+1 212 555 0100"
                                       << "US";
}

void tst_VPhoneEdit::sharedCodeKeepsTheSmallerNeighbour()
{
    QFETCH(QString, chosen);
    QFETCH(QString, number);
    QFETCH(QString, iso);
    VPhoneEdit edit(&m_parent);
    edit.setNewCountry(rowOf(edit, chosen));
    QCOMPARE(isoOfChoice(edit), chosen);
    edit.setText(number);
    QCOMPARE(isoOfChoice(edit), iso);
}

void tst_VPhoneEdit::popupChoiceIsStoredAndUsed()
{
    {
        VPhoneEdit edit(&m_parent);
        // The user picks Austria in the popup.
        emit edit.comboView()->activated(rowOf(edit, QStringLiteral("AT")));
        QCOMPARE(isoOfChoice(edit), QStringLiteral("AT"));
        QCOMPARE(storedCountry().toInt(), 14);
        edit.setText(QStringLiteral("01 5123456"));
        QCOMPARE(edit.info().parsedNumber(), QStringLiteral("+4315123456"));
        // A number without its own country falls back to the new choice.
        edit.setText(QStringLiteral("+1 212 555 0100"));
        edit.clear();
        QCOMPARE(isoOfChoice(edit), QStringLiteral("AT"));
    }
    // The next edit starts where the user left off.
    VPhoneEdit next(&m_parent);
    QCOMPARE(isoOfChoice(next), QStringLiteral("AT"));
    next.setNewCountry(rowOf(next, QStringLiteral("RU")));
    QCOMPARE(storedCountry().toInt(), 182);
}

void tst_VPhoneEdit::reportsValidityAndKeys()
{
    VPhoneEdit edit(&m_parent);
    QSignalSpy valid(&edit, &VPhoneEdit::valid);
    QSignalSpy keys(&edit, &VPhoneEdit::keyPressed);
    edit.setText(QStringLiteral("+49 30 1234567"));
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.last().first().toBool(), true);
    edit.setText(QStringLiteral("12"));
    QCOMPARE(valid.last().first().toBool(), false);

    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("03"));
    QCOMPARE(keys.count(), 2);
    QCOMPARE(keys.at(0).first().toInt(), int(Qt::Key_0));
    QCOMPARE(keys.at(1).first().toInt(), int(Qt::Key_3));
    // The keys still reach the edit.
    QCOMPARE(edit.text(), QStringLiteral("03"));
}

void tst_VPhoneEdit::popupViewGoesWithTheEdit()
{
    QPointer<VCountryComboView> view;
    {
        VPhoneEdit edit(&m_parent);
        view = edit.comboView();
        QVERIFY(view);
        QVERIFY(!view->parent());
    }
    QVERIFY(!view);

    // Also when the popup was shown once (it then hangs below the edit).
    {
        VPhoneEdit edit(&m_parent);
        view = edit.comboView();
        m_parent.show();
        edit.showDropDownPopup();
        QVERIFY(view->isVisible());
        edit.hideDropDownPopup();
    }
    QVERIFY(!view);
    m_parent.hide();
}

void tst_VPhoneEdit::withoutCountriesNothingIsChosen()
{
    VBaseData::clearCountries();
    VPhoneEdit edit(&m_parent);
    QCOMPARE(edit.currentDropDownIndex(nullptr), -1);
    QSignalSpy valid(&edit, &VPhoneEdit::valid);
    edit.setText(QStringLiteral("+49 30 1234567"));
    QCOMPARE(valid.count(), 1);
    QCOMPARE(edit.currentDropDownIndex(nullptr), -1);
}

QTEST_MAIN(tst_VPhoneEdit)
#include "tst_vphoneedit.moc"
