// The contact data page on a real contact store: what it fills in from the number's contact,
// what it saves (names, e-mail, the kind of the number, tags) and what it reports on the bus,
// as a side-panel page and as a frame built into another component's widget.

#include "ripplecontactdata.h"
#include "rippletestsupport.h"
#include "vcomponentcommunication.h"
#include "vstyle.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace rippletest;

class tst_RippleContactData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fillsEditsFromTheContact_data();
    void fillsEditsFromTheContact();
    void invalidChannelChangesNothing();
    void sameContactKeepsTheEdits();
    void offersRolesForTheAction_data();
    void offersRolesForTheAction();
    void savesNamesAndTags_data();
    void savesNamesAndTags();
    void changesTheEmailChannel_data();
    void changesTheEmailChannel();
    void storesTheNumberUnderItsOwnId();
    void touchesOnlyThisNumber_data();
    void touchesOnlyThisNumber();
    void writesTheSameRoleOnce();
    void returnInAnEditSaves();
    void frameModeFillsTheContainer();
    void frameModeReportsAndGoes_data();
    void frameModeReportsAndGoes();

private:
    static void type(QLineEdit *edit, const QString &text);
    static void choose(RippleContactData &page, int role);

    QString m_user;
};

void tst_RippleContactData::init()
{
    m_user = signInFreshStore();
    QVERIFY(!m_user.isEmpty());
}

void tst_RippleContactData::cleanup()
{
    VComponentCommunication::instance()->disconnect(this);
    VBaseUserModel::cleanup();
}

// Types as the user would: the edit's old text goes, the edit counts as modified.
void tst_RippleContactData::type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void tst_RippleContactData::choose(RippleContactData &page, int role)
{
    const int index = page.m_TypeComboBox->findData(role);
    QVERIFY(index >= 0);
    page.m_TypeComboBox->setCurrentIndex(index);
}

void tst_RippleContactData::fillsEditsFromTheContact_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("title");

    QTest::newRow("number") << "+49301234567" << QString() << QString() << int(Vo::LandlinePhone)
                            << "+49301234567" << QString() << "Save Number?";
    QTest::newRow("named number") << "Grace"
                                  << "Grace"
                                  << "Hopper" << int(Vo::MobilePhone) << "+491701234567"
                                  << QString() << "Save Number?";
    QTest::newRow("address") << "ada@example.org" << QString() << "Lovelace" << int(Vo::Email)
                             << "ada@example.org"
                             << "ada@example.org"
                             << "Save E-Mail?";
}

void tst_RippleContactData::fillsEditsFromTheContact()
{
    QFETCH(QString, nickname);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(int, channelType);
    QFETCH(QString, channelId);
    QFETCH(QString, email);
    QFETCH(QString, title);

    const VContact contact = makeContact(nickname);
    if (!forename.isEmpty())
        contact.setForename(forename);
    if (!surname.isEmpty())
        contact.setSurname(surname);
    const VCommunicationChannel channel
        = addChannel(contact, Vo::CommunicationChannelType(channelType), channelId);

    RippleContactData page;
    page.setChannel(channel);
    QCOMPARE(page.m_ForenameEdit->text(), forename);
    QCOMPARE(page.m_SurnameEdit->text(), surname);
    QCOMPARE(page.m_EmailEdit->text(), email);
    QCOMPARE(page.vlabel_2->text(), title);
    QCOMPARE(page.vlabel_3->text(), channelId);
    QCOMPARE(page.contact(), contact);
    QVERIFY(!page.isFrameMode());
    QCOMPARE(VStyle::specialStylingOfWidget(page.frame), VStyle::VSpecialStylingType(1010));
}

void tst_RippleContactData::invalidChannelChangesNothing()
{
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"));
    RippleContactData page;
    page.setChannel(channel);
    type(page.m_ForenameEdit, QStringLiteral("Ada"));

    const VContact other = makeContact(QStringLiteral("+49309999999"));
    VCommunicationChannel invalid;
    invalid.setContact(other);
    page.setChannel(invalid);

    QCOMPARE(page.contact(), contact);
    QCOMPARE(page.m_ForenameEdit->text(), QStringLiteral("Ada"));
    QCOMPARE(page.vlabel_3->text(), QStringLiteral("+49301234567"));
}

void tst_RippleContactData::sameContactKeepsTheEdits()
{
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"));
    RippleContactData page;
    page.setChannel(channel);
    type(page.m_ForenameEdit, QStringLiteral("Ada"));

    page.setChannel(channel);
    QCOMPARE(page.m_ForenameEdit->text(), QStringLiteral("Ada"));

    const VContact other = makeContact(QStringLiteral("+49309999999"));
    page.setChannel(addChannel(other, Vo::LandlinePhone, QStringLiteral("+49309999999")));
    QCOMPARE(page.m_ForenameEdit->text(), QString());
    QCOMPARE(page.contact(), other);
}

void tst_RippleContactData::offersRolesForTheAction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("emailShown");
    QTest::addColumn<QString>("typeLabel");

    const QList<int> mail { Vo::PrivateEmailRole, Vo::OfficeEmailRole };
    QTest::newRow("mail about the service") << 1 << mail << false << "E-Mail type";
    QTest::newRow("screenshot") << 4 << mail << false << "E-Mail type";
    QTest::newRow("pictures") << 5 << mail << false << "E-Mail type";
    QTest::newRow("sms") << 7
                         << QList<int> { Vo::PrivateMobilePhoneNumberRole,
                                Vo::OfficeMobilePhoneNumberRole }
                         << true << "Number type";
    QTest::newRow("mail with contact data") << 0 << QList<int>() << true << "Number type";
    QTest::newRow("unknown kind") << 3 << QList<int>() << true << "Number type";
}

void tst_RippleContactData::offersRolesForTheAction()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, roles);
    QFETCH(bool, emailShown);
    QFETCH(QString, typeLabel);

    RippleContactData page;
    page.show();
    // A second visit for the same action must not list the roles twice.
    page.setType(4);
    page.setType(kind);
    page.setType(kind);
    QList<int> offered;
    for (int i = 0; i < page.m_TypeComboBox->count(); ++i) {
        offered.append(page.m_TypeComboBox->itemData(i).toInt());
        QCOMPARE(
            page.m_TypeComboBox->itemText(i), VCommunicationChannel::roleToString(offered.last()));
    }
    QCOMPARE(offered, roles);
    QCOMPARE(page.m_EmailEdit->isVisible(), emailShown);
    QCOMPARE(page.label_4->isVisible(), emailShown);
    QCOMPARE(page.vlabel->text(), typeLabel);
}

void tst_RippleContactData::savesNamesAndTags_data()
{
    QTest::addColumn<QString>("storedSurname");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("expectedForename");
    QTest::addColumn<QString>("expectedSurname");
    QTest::addColumn<bool>("tagged");

    QTest::newRow("first name only") << QString() << "Ada" << QString() << "Ada"
                                     << "Ada" << QString() << true;
    QTest::newRow("both names") << QString() << "Ada"
                                << "Lovelace"
                                << "Ada Lovelace"
                                << "Ada"
                                << "Lovelace" << true;
    QTest::newRow("last name only") << QString() << QString() << "Lovelace"
                                    << "Lovelace" << QString() << "Lovelace" << true;
    QTest::newRow("cleared last name stays stored") << "Byron"
                                                    << "Ada" << QString() << "Ada"
                                                    << "Ada"
                                                    << "Byron" << true;
    QTest::newRow("no input") << QString() << QString() << QString() << "+49301234567" << QString()
                              << QString() << false;
}

void tst_RippleContactData::savesNamesAndTags()
{
    QFETCH(QString, storedSurname);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, nickname);
    QFETCH(QString, expectedForename);
    QFETCH(QString, expectedSurname);
    QFETCH(bool, tagged);

    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    if (!storedSurname.isEmpty())
        contact.setSurname(storedSurname);
    RippleContactData page;
    page.setChannel(addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567")));
    page.setType(7);
    type(page.m_ForenameEdit, forename);
    type(page.m_SurnameEdit, surname);

    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    QSignalSpy frames(
        VComponentCommunication::instance(), &VComponentCommunication::rippleContactVoipStatus);
    page.buttonBox->button(QDialogButtonBox::Save)->click();

    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps.at(0).at(0).toInt(), 4);
    QCOMPARE(frames.count(), 0);
    QCOMPARE(contact.nickname(), nickname);
    QCOMPARE(contact.forename(), expectedForename);
    QCOMPARE(contact.surname(), expectedSurname);
    QCOMPARE(contact.hasTag(QStringLiteral("all")), tagged);
    QCOMPARE(contact.hasTag(QStringLiteral("contactlist")), tagged);
    QCOMPARE(contact.hasTag(QStringLiteral("addressbook")), tagged);
    QCOMPARE(contact.value(Vo::InternalDeleteAfterLogoutRole).toBool(), !tagged);
    // Without input nothing is written at all, not even the number's kind.
    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone).isEmpty(), !tagged);
}

void tst_RippleContactData::changesTheEmailChannel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("emails");
    QTest::addColumn<QString>("nickname");

    QTest::newRow("another address")
        << "new@example.org" << QStringList { "new@example.org:536" } << "new@example.org";
    QTest::newRow("cleared") << QString() << QStringList() << "old@example.org";
}

void tst_RippleContactData::changesTheEmailChannel()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, emails);
    QFETCH(QString, nickname);

    const VContact contact = makeContact(QStringLiteral("old@example.org"));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::Email, QStringLiteral("old@example.org"));
    RippleContactData page;
    page.setChannel(channel);
    page.setType(0);
    QCOMPARE(page.m_EmailEdit->text(), QStringLiteral("old@example.org"));
    type(page.m_EmailEdit, typed);
    page.slotNext();

    QCOMPARE(storedChannels(m_user, contact, Vo::Email), emails);
    if (!emails.isEmpty()) {
        const VCommunicationChannel stored = contact.communicationChannel(Vo::Email, typed);
        QCOMPARE(stored.accountId(), QStringLiteral("local"));
        QCOMPARE(int(stored.scope()), 2);
        QCOMPARE(int(stored.isDefault()), 400);
        QCOMPARE(int(stored.role()), 536);
    }
    // No name: the contact stays out of the list and is named by its address.
    QCOMPARE(contact.nickname(), nickname);
    QVERIFY(!contact.hasTag(QStringLiteral("contactlist")));
}

void tst_RippleContactData::storesTheNumberUnderItsOwnId()
{
    const VContact contact = makeContact(QStringLiteral("Grace Hopper"));
    const VCommunicationChannel channel
        = addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"));
    RippleContactData page;
    page.setChannel(channel);
    page.setType(7);
    choose(page, Vo::OfficeMobilePhoneNumberRole);
    type(page.m_ForenameEdit, QStringLiteral("Grace"));
    page.slotNext();

    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone),
        QStringList { QStringLiteral("+49301234567:634") });
    QCOMPARE(sqlite(m_user,
                 QStringLiteral("SELECT count(*) FROM communicationChannels WHERE id = 'Grace "
                                "Hopper' OR id = 'Grace';")),
        QStringLiteral("0"));
    // The number is now mobile: its landline entry is gone.
    QCOMPARE(storedChannels(m_user, contact, Vo::LandlinePhone), QStringList());
}

void tst_RippleContactData::touchesOnlyThisNumber_data()
{
    QTest::addColumn<bool>("frameMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("landlines");
    QTest::addColumn<QStringList>("mobiles");
    QTest::addColumn<QStringList>("emails");

    const QString l1 = QStringLiteral("+49301111111");
    const QString l2 = QStringLiteral("+49302222222");
    const QString m1 = QStringLiteral("+491703333333");
    const QString unknown = QString::number(int(Vo::UnknownRole));
    const QString l1u = l1 + QLatin1Char(':') + unknown;
    const QString l2u = l2 + QLatin1Char(':') + unknown;
    const QString m1u = m1 + QLatin1Char(':') + unknown;
    const QString mailu = QStringLiteral("grace@example.org:") + unknown;

    QTest::newRow("sms number saved as mobile")
        << false << 7 << l1 << 534 << QStringList { l2u } << QStringList { l1 + ":534", m1u }
        << QStringList { mailu };
    QTest::newRow("frame: landline stays landline")
        << true << -1 << l1 << 632 << QStringList { l1 + ":632", l2u } << QStringList { m1u }
        << QStringList { mailu };
    QTest::newRow("frame: landline saved as mobile")
        << true << -1 << l1 << 634 << QStringList { l2u } << QStringList { l1 + ":634", m1u }
        << QStringList { mailu };
    QTest::newRow("screenshot: e-mail role")
        << false << 4 << "grace@example.org" << 636 << QStringList { l1u, l2u }
        << QStringList { m1u } << QStringList { "grace@example.org:636" };
    QTest::newRow("no role offered") << false << 0 << l2 << 0 << QStringList { l1u, l2u }
                                     << QStringList { m1u } << QStringList { mailu };
}

// A contact with two landline numbers, a mobile one and an address: saving one of them must
// leave the others alone.
void tst_RippleContactData::touchesOnlyThisNumber()
{
    QFETCH(bool, frameMode);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(int, role);
    QFETCH(QStringList, landlines);
    QFETCH(QStringList, mobiles);
    QFETCH(QStringList, emails);

    const VContact contact = makeContact(QStringLiteral("Grace"));
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301111111"), Vo::UnknownRole,
        Vo::DefaultChannel);
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49302222222"), Vo::UnknownRole);
    addChannel(contact, Vo::MobilePhone, QStringLiteral("+491703333333"), Vo::UnknownRole);
    addChannel(contact, Vo::Email, QStringLiteral("grace@example.org"), Vo::UnknownRole);

    QWidget container;
    QPointer<RippleContactData> page;
    std::unique_ptr<RippleContactData> own;
    if (frameMode) {
        page = RippleContactData::create(
            &container, VComponentCommunication::VoipAddContact, contact);
    } else {
        own = std::make_unique<RippleContactData>();
        page = own.get();
        const Vo::CommunicationChannelType type = number.contains(QLatin1Char('@'))
            ? Vo::Email
            : (number == QStringLiteral("+491703333333") ? Vo::MobilePhone : Vo::LandlinePhone);
        page->setChannel(contact.communicationChannel(type, number));
        page->setType(kind);
    }
    QCOMPARE(page->vlabel_3->text(), number);
    if (role)
        choose(*page, role);
    type(page->m_ForenameEdit, QStringLiteral("Grace"));
    page->slotNext();

    // The store lists them by id.
    for (QStringList *expected : { &landlines, &mobiles, &emails })
        expected->sort();
    QCOMPARE(storedChannels(m_user, contact, Vo::LandlinePhone), landlines);
    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone), mobiles);
    QCOMPARE(storedChannels(m_user, contact, Vo::Email), emails);
}

void tst_RippleContactData::writesTheSameRoleOnce()
{
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    RippleContactData page;
    page.setChannel(addChannel(contact, Vo::MobilePhone, QStringLiteral("+49301234567")));
    page.setType(7);
    type(page.m_ForenameEdit, QStringLiteral("Ada"));
    page.slotNext();
    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone),
        QStringList { QStringLiteral("+49301234567:534") });

    // Someone else gives the number another role; saving again with the same choice keeps it.
    QVERIFY(VBaseUserModel::setCommunicationChannelProfileRole(contact, Vo::MobilePhone,
        QStringLiteral("+49301234567"), QStringLiteral("local"),
        Vo::PrivateSecondMobilePhoneNumberRole));
    page.slotNext();
    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone),
        QStringList { QStringLiteral("+49301234567:535") });

    // Another choice is written.
    choose(page, Vo::OfficeMobilePhoneNumberRole);
    page.slotNext();
    QCOMPARE(storedChannels(m_user, contact, Vo::MobilePhone),
        QStringList { QStringLiteral("+49301234567:634") });
}

void tst_RippleContactData::returnInAnEditSaves()
{
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    RippleContactData page;
    page.show();
    page.setChannel(addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567")));
    page.setType(7);
    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    type(page.m_SurnameEdit, QStringLiteral("Lovelace"));
    QTest::keyClick(page.m_SurnameEdit, Qt::Key_Return);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(contact.nickname(), QStringLiteral("Lovelace"));

    // Cancel reports the same step and writes nothing.
    type(page.m_SurnameEdit, QStringLiteral("Byron"));
    page.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(steps.count(), 2);
    QCOMPARE(steps.at(1).at(0).toInt(), 4);
    QCOMPARE(contact.nickname(), QStringLiteral("Lovelace"));
}

void tst_RippleContactData::frameModeFillsTheContainer()
{
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"), Vo::UnknownRole,
        Vo::DefaultChannel);

    QWidget container;
    QPointer<QLayout> oldLayout = new QVBoxLayout(&container);
    QPointer<QWidget> oldChild = new QWidget(&container);
    oldLayout->addWidget(oldChild);
    RippleContactData *page
        = RippleContactData::create(&container, VComponentCommunication::QuestionPage, contact);

    QVERIFY(oldLayout.isNull());
    auto *grid = qobject_cast<QGridLayout *>(container.layout());
    QVERIFY(grid);
    QCOMPARE(grid->count(), 1);
    QCOMPARE(grid->itemAt(0)->widget(), page);
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(page->objectName(), QStringLiteral("RippleContactDataFrame"));
    QCOMPARE(page->parentWidget(), &container);
    QCOMPARE(container.focusProxy(), page);
    QVERIFY(page->isFrameMode());
    QVERIFY(VStyle::specialStylingOfWidget(page->frame) != VStyle::VSpecialStylingType(1010));
    QCOMPARE(page->vlabel_3->text(), QStringLiteral("+49301234567"));
    QCOMPARE(page->vlabel->text(), QStringLiteral("Number type"));
    QList<int> offered;
    for (int i = 0; i < page->m_TypeComboBox->count(); ++i)
        offered.append(page->m_TypeComboBox->itemData(i).toInt());
    QCOMPARE(offered, (QList<int> { 532, 632, 534, 634 }));
}

void tst_RippleContactData::frameModeReportsAndGoes_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("cancel") << false;
}

void tst_RippleContactData::frameModeReportsAndGoes()
{
    QFETCH(bool, save);
    const VContact contact = makeContact(QStringLiteral("+49301234567"));
    addChannel(contact, Vo::LandlinePhone, QStringLiteral("+49301234567"), Vo::UnknownRole,
        Vo::DefaultChannel);
    QWidget container;
    QPointer<RippleContactData> page
        = RippleContactData::create(&container, VComponentCommunication::QuestionPage, contact);
    type(page->m_ForenameEdit, QStringLiteral("Ada"));

    QSignalSpy steps(VComponentCommunication::instance(), &VComponentCommunication::rippleGoTo);
    QSignalSpy frames(
        VComponentCommunication::instance(), &VComponentCommunication::rippleContactVoipStatus);
    page->buttonBox->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel)->click();

    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.at(0).at(0).toInt(), 3);
    QCOMPARE(steps.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 30000);
    QCOMPARE(contact.nickname(), save ? QStringLiteral("Ada") : QStringLiteral("+49301234567"));
    QCOMPARE(storedChannels(m_user, contact, Vo::LandlinePhone),
        QStringList { QStringLiteral("+49301234567:")
            + (save ? QStringLiteral("532") : QString::number(int(Vo::UnknownRole))) });
}

QTEST_MAIN(tst_RippleContactData)
#include "tst_ripplecontactdata.moc"
