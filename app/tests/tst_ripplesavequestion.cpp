// The save question page: its title and number for a channel, and where each of its three
// choices leads, as a side-panel page and as a frame built into another component's widget.

#include "ripplesavequestion.h"
#include "rippletestsupport.h"
#include "vcomponentcommunication.h"
#include "vstyle.h"

#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace rippletest;

class tst_RippleSaveQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTitleAndId_data();
    void showsTitleAndId();
    void pageModeChoices_data();
    void pageModeChoices();
    void frameModeChoices_data();
    void frameModeChoices();

private:
    static QAbstractButton *button(RippleSaveQuestion *page, const QString &name);
};

void tst_RippleSaveQuestion::init()
{
    QVERIFY(!signInFreshStore().isEmpty());
}

void tst_RippleSaveQuestion::cleanup()
{
    VBaseUserModel::cleanup();
}

QAbstractButton *tst_RippleSaveQuestion::button(RippleSaveQuestion *page, const QString &name)
{
    return page->findChild<QAbstractButton *>(name);
}

void tst_RippleSaveQuestion::showsTitleAndId_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("landline") << int(Vo::LandlinePhone) << "+49301234567"
                              << "Save Number?";
    QTest::newRow("mobile") << int(Vo::MobilePhone) << "+491701234567"
                            << "Save Number?";
    QTest::newRow("e-mail") << int(Vo::Email) << "ada@example.org"
                            << "Save E-Mail?";
}

void tst_RippleSaveQuestion::showsTitleAndId()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, title);
    const VContact contact = makeContact(id);
    RippleSaveQuestion page;
    page.setChannel(addChannel(contact, Vo::CommunicationChannelType(type), id));
    QCOMPARE(page.vlabel->text(), title);
    QCOMPARE(page.vlabel_3->text(), id);
    QCOMPARE(page.channel().contact(), contact);
    QCOMPARE(VStyle::specialStylingOfWidget(page.frame), VStyle::VSpecialStylingType(1010));
}

void tst_RippleSaveQuestion::pageModeChoices_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("step");
    QTest::newRow("save as a new contact") << "m_SaveContactLinkButton" << 2;
    QTest::newRow("add to an existing contact") << "m_AddExistingLinkButton" << 3;
    QTest::newRow("do not save") << "pushButton" << -1;
}

void tst_RippleSaveQuestion::pageModeChoices()
{
    QFETCH(QString, buttonName);
    QFETCH(int, step);
    QPointer<RippleSaveQuestion> page = new RippleSaveQuestion;
    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    QSignalSpy back(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    QSignalSpy frames(
        VComponentCommunication::instance(), &VComponentCommunication::rippleContactVoipStatus);
    button(page, buttonName)->click();

    QCOMPARE(steps.count(), step < 0 ? 0 : 1);
    if (step >= 0)
        QCOMPARE(steps.at(0).at(0).toInt(), step);
    QCOMPARE(back.count(), step < 0 ? 1 : 0);
    QCOMPARE(frames.count(), 0);
    // The side panel keeps its page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page);
    delete page;
}

void tst_RippleSaveQuestion::frameModeChoices_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("status");
    QTest::newRow("save as a new contact") << "m_SaveContactLinkButton" << 2;
    QTest::newRow("add to an existing contact") << "m_AddExistingLinkButton" << 1;
    QTest::newRow("do not save") << "pushButton" << 3;
}

void tst_RippleSaveQuestion::frameModeChoices()
{
    QFETCH(QString, buttonName);
    QFETCH(int, status);
    const VContact contact = makeContact(QStringLiteral("Grace"));
    addChannel(contact, Vo::MobilePhone, QStringLiteral("+491701234567"), 0, Vo::DefaultChannel);
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"), 0, Vo::DefaultChannel);

    QWidget container;
    auto *oldLayout = new QHBoxLayout(&container);
    QPointer<QLayout> oldGuard = oldLayout;
    QPointer<RippleSaveQuestion> page = RippleSaveQuestion::create(&container, contact);
    QVERIFY(oldGuard.isNull());
    QCOMPARE(container.layout()->count(), 1);
    QCOMPARE(container.layout()->itemAt(0)->widget(), page.data());
    QCOMPARE(page->objectName(), QStringLiteral("RippleContactDataFrame"));
    QCOMPARE(page->verticalLayout_2->contentsMargins(), QMargins());
    QVERIFY(VStyle::specialStylingOfWidget(page->frame) != VStyle::VSpecialStylingType(1010));
    QCOMPARE(page->vlabel_3->text(), QStringLiteral("+49301234567"));
    QCOMPARE(page->vlabel->text(), QStringLiteral("Save Number?"));

    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    QSignalSpy back(
        VComponentCommunication::instance(), &VComponentCommunication::goBackToContactList);
    QSignalSpy frames(
        VComponentCommunication::instance(), &VComponentCommunication::rippleContactVoipStatus);
    button(page, buttonName)->click();
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.at(0).at(0).toInt(), status);
    QCOMPARE(steps.count(), 0);
    QCOMPARE(back.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 30000);
}

QTEST_MAIN(tst_RippleSaveQuestion)
#include "tst_ripplesavequestion.moc"
