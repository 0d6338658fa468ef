#include "vinformationwidget.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

// The information strip of the own-profile dialog's save row: its three pages and the check
// box's signal.
class tst_VInformationWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmptyAndKeepsItsHeight();
    void showsMessageWithOrWithoutIcon_data();
    void showsMessageWithOrWithoutIcon();
    void showCheckBoxSetsStateSilently_data();
    void showCheckBoxSetsStateSilently();
    void userClickEmitsSendChecked();
};

void tst_VInformationWidget::startsEmptyAndKeepsItsHeight()
{
    VInformationWidget strip;
    QCOMPARE(strip.currentPage(), VInformationWidget::NothingPage);
    QCOMPARE(strip.minimumHeight(), 24);
    QCOMPARE(strip.maximumHeight(), 24);
    QCOMPARE(strip.checkBox()->text(), QStringLiteral("Profil aktiv"));
    strip.showMessage(QStringLiteral("x"), true);
    strip.showNothing();
    QCOMPARE(strip.currentPage(), VInformationWidget::NothingPage);
}

void tst_VInformationWidget::showsMessageWithOrWithoutIcon_data()
{
    QTest::addColumn<bool>("withIcon");
    QTest::newRow("with icon") << true;
    QTest::newRow("without icon") << false;
}

void tst_VInformationWidget::showsMessageWithOrWithoutIcon()
{
    QFETCH(bool, withIcon);
    VInformationWidget strip;
    strip.show();
    strip.showMessage(QStringLiteral("This data can see all user."), withIcon);
    QCOMPARE(strip.currentPage(), VInformationWidget::MessagePage);
    QCOMPARE(strip.message(), QStringLiteral("This data can see all user."));
    QCOMPARE(strip.isIconShown(), withIcon);
    // The icon comes back with the next message that wants it.
    strip.showMessage(QStringLiteral("other"), !withIcon);
    QCOMPARE(strip.isIconShown(), !withIcon);
}

void tst_VInformationWidget::showCheckBoxSetsStateSilently_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

void tst_VInformationWidget::showCheckBoxSetsStateSilently()
{
    QFETCH(bool, checked);
    VInformationWidget strip;
    strip.checkBox()->setChecked(!checked);
    QSignalSpy sent(&strip, &VInformationWidget::sendChecked);
    strip.showCheckBox(checked);
    QCOMPARE(strip.currentPage(), VInformationWidget::CheckBoxPage);
    QCOMPARE(strip.checkBox()->isChecked(), checked);
    QCOMPARE(sent.count(), 0);
}

void tst_VInformationWidget::userClickEmitsSendChecked()
{
    VInformationWidget strip;
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    strip.showCheckBox(true);
    QSignalSpy sent(&strip, &VInformationWidget::sendChecked);
    QTest::mouseClick(
        strip.checkBox(), Qt::LeftButton, {}, QPoint(5, strip.checkBox()->height() / 2));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toBool(), false);
    QTest::mouseClick(
        strip.checkBox(), Qt::LeftButton, {}, QPoint(5, strip.checkBox()->height() / 2));
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.last().first().toBool(), true);
}

QTEST_MAIN(tst_VInformationWidget)
#include "tst_vinformationwidget.moc"
