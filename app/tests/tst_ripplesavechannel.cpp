// The save channel page on a real contact store: the roles it offers for the chosen contact,
// the name search through the contact popup, what it writes and how it reports, as a
// side-panel page and as a frame built into another component's widget.

#include "ripplesavechannel.h"
#include "rippletestsupport.h"
#include "vcomponentcommunication.h"
#include "vcontactfilterpopup.h"
#include "vstyle.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace rippletest;

class tst_RippleSaveChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithoutChoice();
    void offersTheFreeRoles_data();
    void offersTheFreeRoles();
    void findsTheContactByName();
    void typingDropsTheChoice();
    void clearingHidesThePopup();
    void savesToTheChosenContact_data();
    void savesToTheChosenContact();
    void cancelWritesNothing();
    void frameModeReportsAndGoes_data();
    void frameModeReportsAndGoes();

private:
    VContact listedContact(const QString &nickname);
    static QList<int> offered(const RippleSaveChannel &page);
    static QPushButton *saveButton(RippleSaveChannel &page)
    {
        return page.buttonBox->button(QDialogButtonBox::Save);
    }

    QString m_user;
};

void tst_RippleSaveChannel::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
}

void tst_RippleSaveChannel::init()
{
    m_user = signInFreshStore();
    QVERIFY(!m_user.isEmpty());
    VComponentCommunication::emitSignOut();
}

void tst_RippleSaveChannel::cleanup()
{
    VComponentCommunication::emitSignOut();
    VBaseUserModel::cleanup();
}

// A contact of the contact list, which the name search finds.
VContact tst_RippleSaveChannel::listedContact(const QString &nickname)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    for (const QString &tag : { QStringLiteral("all"), QStringLiteral("contactlist") })
        contact.addTag(tag, Vo::TagOptions(Vo::TagInvisible | Vo::TagSystem));
    return contact;
}

QList<int> tst_RippleSaveChannel::offered(const RippleSaveChannel &page)
{
    QList<int> roles;
    for (int i = 0; i < page.m_TypeComboBox->count(); ++i)
        roles.append(page.m_TypeComboBox->itemData(i).toInt());
    return roles;
}

void tst_RippleSaveChannel::startsWithoutChoice()
{
    const VContact number = makeContact(QStringLiteral("+49301234567"));
    RippleSaveChannel page;
    page.setType(7);
    page.contactChanged(listedContact(QStringLiteral("Grace")));
    QVERIFY(saveButton(page)->isEnabled());

    page.setChannel(addChannel(number, Vo::LandlinePhone, QStringLiteral("+49301234567")));
    QCOMPARE(page.vlabel->text(), QStringLiteral("Save Number?"));
    QCOMPARE(page.vlabel_2->text(), QStringLiteral("+49301234567"));
    QCOMPARE(page.m_ContactLineEdit->text(), QString());
    QVERIFY(!saveButton(page)->isEnabled());
    QCOMPARE(page.m_TypeComboBox->count(), 0);
    QVERIFY(!page.chosenContact().isValid());
    QCOMPARE(VStyle::specialStylingOfWidget(page.frame), VStyle::VSpecialStylingType(1010));
}

void tst_RippleSaveChannel::offersTheFreeRoles_data()
{
    QTest::addColumn<bool>("frameMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QList<int>>("roles");

    QTest::newRow("sms, no mobile") << false << 7 << QList<int>() << QList<int> { 534, 634 };
    QTest::newRow("sms, private mobile")
        << false << 7 << QList<int> { 534 } << QList<int> { 535, 634 };
    QTest::newRow("sms, both private mobiles")
        << false << 7 << QList<int> { 534, 535 } << QList<int> { 634 };
    QTest::newRow("sms, every mobile")
        << false << 7 << QList<int> { 534, 535, 634, 635 } << QList<int>();
    QTest::newRow("sms, only landlines")
        << false << 7 << QList<int> { 532, 632 } << QList<int> { 534, 634 };
    QTest::newRow("screenshot, private address")
        << false << 4 << QList<int> { 536 } << QList<int> { 537, 636 };
    QTest::newRow("mail about the service")
        << false << 1 << QList<int>() << QList<int> { 536, 636 };
    QTest::newRow("pictures, every address")
        << false << 5 << QList<int> { 536, 537, 636, 637 } << QList<int>();
    QTest::newRow("mail with contact data") << false << 0 << QList<int>() << QList<int>();
    QTest::newRow("frame, private landline")
        << true << -1 << QList<int> { 532 } << QList<int> { 533, 632, 534, 634 };
}

void tst_RippleSaveChannel::offersTheFreeRoles()
{
    QFETCH(bool, frameMode);
    QFETCH(int, kind);
    QFETCH(QList<int>, taken);
    QFETCH(QList<int>, roles);

    const VContact target = listedContact(QStringLiteral("Grace"));
    int n = 0;
    for (int role : taken) {
        const Vo::CommunicationChannelType type = VCommunicationChannel::roleToType(role);
        const QString id = type == Vo::Email ? QStringLiteral("g%1@example.org").arg(n)
                                             : QStringLiteral("+4930555000%1").arg(n);
        addChannel(target, type, id, role);
        ++n;
    }
    const VContact number = makeContact(QStringLiteral("+49301234567"));
    addChannel(number, Vo::LandlinePhone, QStringLiteral("+49301234567"), 0, Vo::DefaultChannel);

    QWidget container;
    std::unique_ptr<RippleSaveChannel> own;
    RippleSaveChannel *page = nullptr;
    if (frameMode) {
        page = RippleSaveChannel::create(&container, number);
        QCOMPARE(page->objectName(), QStringLiteral("RippleContactDataFrame"));
        QCOMPARE(page->vlabel_2->text(), QStringLiteral("+49301234567"));
    } else {
        own = std::make_unique<RippleSaveChannel>();
        page = own.get();
        page->setChannel(number.defaultCommunicationChannel(Vo::LandlinePhone));
        page->setType(kind);
    }
    QCOMPARE(page->m_TypeComboBox->count(), 0);
    page->contactChanged(target);
    QCOMPARE(offered(*page), roles);
    QCOMPARE(page->m_ContactLineEdit->text(), QStringLiteral("Grace"));
    QVERIFY(saveButton(*page)->isEnabled());

    // With nothing left to offer, saving writes nothing and still reports.
    if (roles.isEmpty()) {
        const QString before
            = sqlite(m_user, QStringLiteral("SELECT count(*) FROM communicationChannels;"));
        QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
        page->save();
        QCOMPARE(steps.count(), 1);
        QCOMPARE(
            sqlite(m_user, QStringLiteral("SELECT count(*) FROM communicationChannels;")), before);
    }
}

void tst_RippleSaveChannel::findsTheContactByName()
{
    const VContact grace = listedContact(QStringLiteral("Grace"));
    listedContact(QStringLiteral("Ada"));
    const VContact number = makeContact(QStringLiteral("+49301234567"));
    VComponentCommunication::emitSignOut();

    RippleSaveChannel page;
    page.show();
    page.setChannel(addChannel(number, Vo::MobilePhone, QStringLiteral("+49301234567")));
    page.setType(7);
    QVERIFY(!page.popup());
    QTest::keyClicks(page.m_ContactLineEdit, QStringLiteral("Gra"));
    QVERIFY(page.popup());
    QVERIFY(page.popup()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page.popup()->model()->rowCount(), 1, 30000);
    // The rows arrive after the popup dropped down: the user walks onto the first one.
    if (!page.popup()->currentIndex().isValid())
        QTest::keyClick(page.popup(), Qt::Key_Down);
    QCOMPARE(page.popup()->currentIndex().row(), 0);

    QTest::keyClick(page.popup(), Qt::Key_Return);
    // The choice arrives queued.
    QVERIFY(!page.chosenContact().isValid());
    QTRY_COMPARE_WITH_TIMEOUT(page.chosenContact(), grace, 30000);
    QVERIFY(saveButton(page)->isEnabled());
    QCOMPARE(page.m_ContactLineEdit->text(), QStringLiteral("Grace"));
    QCOMPARE(offered(page), (QList<int> { 534, 634 }));
}

void tst_RippleSaveChannel::typingDropsTheChoice()
{
    RippleSaveChannel page;
    page.show();
    page.setType(7);
    page.contactChanged(listedContact(QStringLiteral("Grace")));
    QVERIFY(saveButton(page)->isEnabled());

    QTest::keyClick(page.m_ContactLineEdit, Qt::Key_X);
    QVERIFY(!page.chosenContact().isValid());
    QVERIFY(!saveButton(page)->isEnabled());
    QCOMPARE(page.m_TypeComboBox->count(), 0);
    page.popup()->hide();
}

void tst_RippleSaveChannel::clearingHidesThePopup()
{
    listedContact(QStringLiteral("Grace"));
    RippleSaveChannel page;
    page.show();
    page.setType(7);
    QTest::keyClicks(page.m_ContactLineEdit, QStringLiteral("Gr"));
    QVERIFY(page.popup()->isVisible());
    page.m_ContactLineEdit->selectAll();
    QTest::keyClick(page.m_ContactLineEdit, Qt::Key_Delete);
    QVERIFY(!page.popup()->isVisible());
    QVERIFY(!saveButton(page)->isEnabled());
}

void tst_RippleSaveChannel::savesToTheChosenContact_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("storedType");

    QTest::newRow("sms number as office mobile")
        << 7 << int(Vo::LandlinePhone) << "+49301234567" << 634 << int(Vo::MobilePhone);
    QTest::newRow("first entry when none is current")
        << 7 << int(Vo::MobilePhone) << "+491701234567" << 0 << int(Vo::MobilePhone);
    QTest::newRow("address for a screenshot")
        << 4 << int(Vo::Email) << "ada@example.org" << 636 << int(Vo::Email);
}

void tst_RippleSaveChannel::savesToTheChosenContact()
{
    QFETCH(int, kind);
    QFETCH(int, channelType);
    QFETCH(QString, id);
    QFETCH(int, role);
    QFETCH(int, storedType);

    const VContact grace = listedContact(QStringLiteral("Grace"));
    const VContact number = makeContact(id);
    RippleSaveChannel page;
    page.show();
    page.setChannel(addChannel(number, Vo::CommunicationChannelType(channelType), id));
    page.setType(kind);
    QTest::keyClicks(page.m_ContactLineEdit, QStringLiteral("Gr"));
    QPointer<VContactFilterPopup> popup = page.popup();
    page.contactChanged(grace);
    if (role) {
        page.m_TypeComboBox->setCurrentIndex(page.m_TypeComboBox->findData(role));
    } else {
        page.m_TypeComboBox->setCurrentIndex(-1);
        role = page.m_TypeComboBox->itemData(0).toInt();
    }

    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    saveButton(page)->click();
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.at(0).at(0).toInt(), 4);
    QCOMPARE(storedChannels(m_user, grace, Vo::CommunicationChannelType(storedType)),
        QStringList { id + QLatin1Char(':') + QString::number(role) });
    QCOMPARE(grace.communicationChannel(Vo::CommunicationChannelType(storedType), id).accountId(),
        QStringLiteral("local"));
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 30000);
}

void tst_RippleSaveChannel::cancelWritesNothing()
{
    const VContact grace = listedContact(QStringLiteral("Grace"));
    const VContact number = makeContact(QStringLiteral("+49301234567"));
    RippleSaveChannel page;
    page.setChannel(addChannel(number, Vo::MobilePhone, QStringLiteral("+49301234567")));
    page.setType(7);
    page.contactChanged(grace);
    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    page.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.at(0).at(0).toInt(), 4);
    QCOMPARE(storedChannels(m_user, grace, Vo::MobilePhone), QStringList());
}

void tst_RippleSaveChannel::frameModeReportsAndGoes_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("cancel") << false;
}

void tst_RippleSaveChannel::frameModeReportsAndGoes()
{
    QFETCH(bool, save);
    const VContact grace = listedContact(QStringLiteral("Grace"));
    const VContact number = makeContact(QStringLiteral("+49301234567"));
    addChannel(number, Vo::LandlinePhone, QStringLiteral("+49301234567"), 0, Vo::DefaultChannel);
    QWidget container;
    QPointer<RippleSaveChannel> page = RippleSaveChannel::create(&container, number);
    QVERIFY(VStyle::specialStylingOfWidget(page->frame) != VStyle::VSpecialStylingType(1010));
    page->contactChanged(grace);

    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    QSignalSpy frames(
        VComponentCommunication::instance(), &VComponentCommunication::rippleContactVoipStatus);
    page->buttonBox->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel)->click();
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.at(0).at(0).toInt(), 3);
    QCOMPARE(steps.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 30000);
    QCOMPARE(storedChannels(m_user, grace, Vo::LandlinePhone),
        save ? QStringList { QStringLiteral("+49301234567:532") } : QStringList());
}

QTEST_MAIN(tst_RippleSaveChannel)
#include "tst_ripplesavechannel.moc"
