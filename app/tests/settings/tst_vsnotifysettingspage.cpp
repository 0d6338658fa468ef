#include "vballoonadvice.h"
#include "vballoonadvicewidget.h"
#include "vcontact.h"
#include "vdir.h"
#include "vfont.h"
#include "vsnotifysettingspage.h"

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace vorlyn;

namespace {

const QString kNotifyUser = QStringLiteral("4714");

QString settingsFile()
{
    return VDir::settingsDataPath() + QStringLiteral("/settings.ini");
}

// An advice of a chat message; nobody clicks it here.
class ChatAdvice : public VBalloonAdvice
{
public:
    ChatAdvice() { setText(QStringLiteral("New message")); }
    void activate() override { }
};

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

/*
 * The notification page against the user's real "settings" file, and a real balloon advice
 * window reading what the page saved.
 */
class tst_VSNotifySettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsTheDefaults();
    void valuesGoToTheirGroupsAndComeBack_data();
    void valuesGoToTheirGroupsAndComeBack();
    void closeTimeOutsideTheRangeIsClamped_data();
    void closeTimeOutsideTheRangeIsClamped();
    void savedAutoCloseDrivesTheBalloonAdvice_data();
    void savedAutoCloseDrivesTheBalloonAdvice();
};

void tst_VSNotifySettingsPage::initTestCase()
{
    VFont::init();
    VContact::setCurrentUser(VContact(1), kNotifyUser);
}

void tst_VSNotifySettingsPage::init()
{
    QFile::remove(settingsFile());
}

void tst_VSNotifySettingsPage::cleanup()
{
    delete VBalloonAdviceWidget::instance();
}

void tst_VSNotifySettingsPage::firstStartShowsTheDefaults()
{
    VSNotifySettingsPage page;
    page.load();
    QCOMPARE(int(page.id()), 4);
    QCOMPARE(page.title(), QStringLiteral("Notifications"));
    QCOMPARE(page.tabWidget->tabText(0), QStringLiteral("Notify if:"));
    QVERIFY(page.cbOnAuth->isChecked());
    QVERIFY(page.cbOnUnAuthMessage->isChecked());
    QVERIFY(page.cbRequestAcceptedOrDenied->isChecked());
    QVERIFY(page.cbBalloonAdvicePlaySound->isChecked());
    QVERIFY(!page.cbBalloonAdviceAutoClose->isChecked());
    QCOMPARE(page.sbBalloonAdviceAutoCloseTime->value(), 8);
    QCOMPARE(page.sbBalloonAdviceAutoCloseTime->maximum(), 99);
}

void tst_VSNotifySettingsPage::valuesGoToTheirGroupsAndComeBack_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("seconds");
    QTest::newRow("all off") << false << 0;
    QTest::newRow("all on") << true << 42;
}

void tst_VSNotifySettingsPage::valuesGoToTheirGroupsAndComeBack()
{
    QFETCH(bool, on);
    QFETCH(int, seconds);
    {
        VSNotifySettingsPage page;
        page.load();
        for (QCheckBox *box :
            { page.cbOnAuth, page.cbOnUnAuthMessage, page.cbRequestAcceptedOrDenied,
                page.cbBalloonAdviceAutoClose, page.cbBalloonAdvicePlaySound })
            box->setChecked(on);
        page.sbBalloonAdviceAutoCloseTime->setValue(seconds);
        page.save();
    }
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.beginGroup(kNotifyUser);
    QCOMPARE(file.value(QStringLiteral("notifications/onnewauthorization")).toBool(), on);
    QCOMPARE(file.value(QStringLiteral("notifications/onmessagetounauthuser")).toBool(), on);
    QCOMPARE(file.value(QStringLiteral("notifications/onauthresponse")).toBool(), on);
    // The balloon keys stand at the top level of the user's section.
    QCOMPARE(file.value(QStringLiteral("balloonadviceautoclose")).toBool(), on);
    QCOMPARE(file.value(QStringLiteral("balloonadviceautoclosetime")).toInt(), seconds);
    QCOMPARE(file.value(QStringLiteral("balloonadviceplaysound")).toBool(), on);
    QVERIFY(!file.contains(QStringLiteral("notifications/balloonadviceautoclose")));

    VSNotifySettingsPage again;
    again.load();
    QCOMPARE(again.cbOnAuth->isChecked(), on);
    QCOMPARE(again.cbOnUnAuthMessage->isChecked(), on);
    QCOMPARE(again.cbRequestAcceptedOrDenied->isChecked(), on);
    QCOMPARE(again.cbBalloonAdviceAutoClose->isChecked(), on);
    QCOMPARE(again.cbBalloonAdvicePlaySound->isChecked(), on);
    QCOMPARE(again.sbBalloonAdviceAutoCloseTime->value(), seconds);
}

void tst_VSNotifySettingsPage::closeTimeOutsideTheRangeIsClamped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("above") << 500 << 99;
    QTest::newRow("below") << -3 << 0;
}

void tst_VSNotifySettingsPage::closeTimeOutsideTheRangeIsClamped()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue(kNotifyUser + QStringLiteral("/balloonadviceautoclosetime"), stored);
    }
    VSNotifySettingsPage page;
    page.load();
    QCOMPARE(page.sbBalloonAdviceAutoCloseTime->value(), shown);
    page.save();
    QSettings file(settingsFile(), QSettings::IniFormat);
    QCOMPARE(
        file.value(kNotifyUser + QStringLiteral("/balloonadviceautoclosetime")).toInt(), shown);
}

void tst_VSNotifySettingsPage::savedAutoCloseDrivesTheBalloonAdvice_data()
{
    QTest::addColumn<bool>("autoClose");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("auto-close after 0 seconds") << true << true;
    QTest::newRow("no auto-close") << false << false;
}

void tst_VSNotifySettingsPage::savedAutoCloseDrivesTheBalloonAdvice()
{
    QFETCH(bool, autoClose);
    QFETCH(bool, hidden);
    {
        VSNotifySettingsPage page;
        page.load();
        page.cbBalloonAdviceAutoClose->setChecked(autoClose);
        page.sbBalloonAdviceAutoCloseTime->setValue(0);
        page.save();
    }
    QPointer<VBalloonAdviceWidget> balloon = VBalloonAdviceWidget::instance();
    ShowCounter counter;
    balloon->installEventFilter(&counter);
    balloon->addAdvice(new ChatAdvice);
    QCOMPARE(counter.shows, 1);
    // A zero timer started after the show fires after the balloon's own.
    bool passed = false;
    QTimer::singleShot(0, [&passed] { passed = true; });
    QTRY_VERIFY(passed);
    QCOMPARE(balloon->isHidden(), hidden);
    balloon->removeEventFilter(&counter);
}

QTEST_MAIN(tst_VSNotifySettingsPage)
#include "tst_vsnotifysettingspage.moc"
