// The information page after a chat invitation mail: it returns to the contact list once,
// by OK or by itself after its interval, and stores at once whether to show it again.

#include "rippleinformation.h"
#include "rippletestsupport.h"
#include "vcomponentcommunication.h"
#include "vsettings.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace rippletest;

class tst_RippleInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void closesAfterTenSecondsByDefault();
    void returnsToTheListOnce_data();
    void returnsToTheListOnce();
    void unarmedPageStays();
    void checkBoxStoresAtOnce_data();
    void checkBoxStoresAtOnce();

private:
    static QVariant noChatInfo()
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        return settings.value(QStringLiteral("ripple/nochatinfo"));
    }
};

void tst_RippleInformation::init()
{
    QVERIFY(!signInFreshStore().isEmpty());
}

void tst_RippleInformation::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_RippleInformation::closesAfterTenSecondsByDefault()
{
    RippleInformation page;
    QCOMPARE(page.autoCloseInterval(), 10000);
    QVERIFY(!page.isCloseArmed());
    QVERIFY(!page.checkBox->isChecked());
}

void tst_RippleInformation::returnsToTheListOnce_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("showAgain");
    QTest::newRow("by itself") << false << false;
    QTest::newRow("ok before the interval") << true << false;
    QTest::newRow("shown again after ok") << true << true;
}

void tst_RippleInformation::returnsToTheListOnce()
{
    QFETCH(bool, pressOk);
    QFETCH(bool, showAgain);
    RippleInformation page;
    page.setAutoCloseInterval(pressOk ? 200 : 20);
    QSignalSpy back(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    page.startAutoClose();
    QVERIFY(page.isCloseArmed());
    if (pressOk) {
        page.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(back.count(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, 30000);
    }
    QVERIFY(!page.isCloseArmed());
    if (showAgain) {
        page.startAutoClose();
        QTRY_COMPARE_WITH_TIMEOUT(back.count(), 2, 30000);
    }
    // Past the interval nothing more comes.
    const int before = back.count();
    QTest::qWait(page.autoCloseInterval() * 2);
    QCOMPARE(back.count(), before);
}

void tst_RippleInformation::unarmedPageStays()
{
    RippleInformation page;
    QSignalSpy back(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    page.buttonBox->button(QDialogButtonBox::Ok)->click();
    page.okClicked();
    QCOMPARE(back.count(), 0);
}

void tst_RippleInformation::checkBoxStoresAtOnce_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("stored");
    QTest::newRow("checked") << 1 << true;
    QTest::newRow("unchecked again") << 2 << false;
}

void tst_RippleInformation::checkBoxStoresAtOnce()
{
    QFETCH(int, clicks);
    QFETCH(bool, stored);
    RippleInformation page;
    page.show();
    QVERIFY(!noChatInfo().isValid());
    for (int i = 0; i < clicks; ++i)
        page.checkBox->click();
    QCOMPARE(noChatInfo(), QVariant(stored));
}

QTEST_MAIN(tst_RippleInformation)
#include "tst_rippleinformation.moc"
