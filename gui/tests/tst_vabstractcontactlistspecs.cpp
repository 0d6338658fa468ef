// The cached row texts of the contact row layouts: what each answer holds, which store changes
// drop which cached answers, the hand-over of the current row to the companion layout and the
// selected background; contacts live in a real per-user store.

#include "recordingstyle.h"
#include "vabstractcontactlistspecs.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontactlistmodel.h"
#include "vstyle.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QPainter>
#include <QtTest>

using namespace vorlyn;

namespace {

// Exposes the cached answers of the base class.
class ProbeSpecs : public VAbstractContactListSpecs
{
public:
    using VAbstractContactListSpecs::blinkSequenceOfContactNews;
    using VAbstractContactListSpecs::contact;
    using VAbstractContactListSpecs::contactHasNewChat;
    using VAbstractContactListSpecs::contactHasNewFile;
    using VAbstractContactListSpecs::contactHasSmallPicture;
    using VAbstractContactListSpecs::defaultCommunicationChannelOfContact;
    using VAbstractContactListSpecs::defaultEmailAddressOfContact;
    using VAbstractContactListSpecs::defaultPhoneNumberOfContact;
    using VAbstractContactListSpecs::fullnameOfContact;
    using VAbstractContactListSpecs::isContactAddressContact;
    using VAbstractContactListSpecs::isItemCurrent;
    using VAbstractContactListSpecs::nicknameOfContact;
    using VAbstractContactListSpecs::setCurrentRowSpecs;
    using VAbstractContactListSpecs::statusTextOfContact;
    using VAbstractContactListSpecs::VAbstractContactListSpecs;

    // Asks every cached answer once, so that all eleven caches hold the contact.
    void askEverything()
    {
        defaultCommunicationChannelOfContact();
        nicknameOfContact();
        fullnameOfContact();
        statusTextOfContact();
        contactHasSmallPicture();
        contactHasNewChat();
        contactHasNewFile();
        blinkSequenceOfContactNews();
        isContactAddressContact();
        defaultPhoneNumberOfContact();
        defaultEmailAddressOfContact();
    }
};

} // namespace

class tst_VAbstractContactListSpecs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answersTheTextsOfTheInstatedContact();
    void waitingForAuthorizationFollowsTheStatus_data();
    void waitingForAuthorizationFollowsTheStatus();
    void msnContactShowsItsIdAsFullName_data();
    void msnContactShowsItsIdAsFullName();
    void valueChangeDropsTheEntriesOfItsRole_data();
    void valueChangeDropsTheEntriesOfItsRole();
    void everySignalFormReachesTheRoleTable_data();
    void everySignalFormReachesTheRoleTable();
    void channelAndStatusChangesDropTheChannelTexts_data();
    void channelAndStatusChangesDropTheChannelTexts();
    void changeOfAnotherContactKeepsTheEntries();
    void currentItemGoesToTheCompanion();
    void companionIsBoundAndDeletedWithTheLayout();
    void itemWithoutContactIsCachedUnderNoId();
    void selectedRowGetsTheSkinBackgroundUnderTheProgramStyle_data();
    void selectedRowGetsTheSkinBackgroundUnderTheProgramStyle();

private:
    VContact addContact(const QString &nickname);
    void addChannel(const VContact &contact, Vo::CommunicationChannelType type, const QString &id,
        Vo::CommunicationChannelStatus status = Vo::ChannelOnline,
        const QString &statusText = QString());
    // The entries the specs hold for the contact, as a mask of its entry bits.
    static int heldEntries(const VAbstractContactListSpecs &specs, const VContact &contact);
    QModelIndex rowOf(const VContact &contact) const;

    std::unique_ptr<VContactListModel> m_model;
    std::unique_ptr<QListView> m_view;
    std::unique_ptr<VAreaBasedDelegate> m_delegate;
};

void tst_VAbstractContactListSpecs::init()
{
    static int user = 8800;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_model = std::make_unique<VContactListModel>();
    m_view = std::make_unique<QListView>();
    m_view->setModel(m_model.get());
    m_delegate = std::make_unique<VAreaBasedDelegate>(m_view.get());
    m_view->setItemDelegate(m_delegate.get());
}

void tst_VAbstractContactListSpecs::cleanup()
{
    m_delegate.reset();
    m_view.reset();
    m_model.reset();
    VBaseUserModel::cleanup();
}

VContact tst_VAbstractContactListSpecs::addContact(const QString &nickname)
{
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), system);
    contact.addTag(QStringLiteral("contactlist"), system);
    VContactList contacts = m_model->contactList();
    contacts.append(contact);
    m_model->setContactList(contacts);
    return contact;
}

void tst_VAbstractContactListSpecs::addChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, Vo::CommunicationChannelStatus status,
    const QString &statusText)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(status);
    channel.setStatusText(statusText);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
}

int tst_VAbstractContactListSpecs::heldEntries(
    const VAbstractContactListSpecs &specs, const VContact &contact)
{
    const int id = contact.toLocalId();
    using S = VAbstractContactListSpecs;
    int held = 0;
    held |= specs.m_defaultChannels.contains(id) ? S::DefaultChannelEntry : 0;
    held |= specs.m_nicknames.contains(id) ? S::NicknameEntry : 0;
    held |= specs.m_fullNames.contains(id) ? S::FullNameEntry : 0;
    held |= specs.m_statusTexts.contains(id) ? S::StatusTextEntry : 0;
    held |= specs.m_smallPictures.contains(id) ? S::SmallPictureEntry : 0;
    held |= specs.m_newChats.contains(id) ? S::NewChatEntry : 0;
    held |= specs.m_newFiles.contains(id) ? S::NewFileEntry : 0;
    held |= specs.m_blinkSequences.contains(id) ? S::BlinkEntry : 0;
    held |= specs.m_addressContacts.contains(id) ? S::AddressContactEntry : 0;
    held |= specs.m_defaultPhoneNumbers.contains(id) ? S::DefaultPhoneEntry : 0;
    held |= specs.m_defaultEmailAddresses.contains(id) ? S::DefaultEmailEntry : 0;
    return held;
}

QModelIndex tst_VAbstractContactListSpecs::rowOf(const VContact &contact) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (vModelIndexToContact(index) == contact)
            return index;
    }
    return QModelIndex();
}

void tst_VAbstractContactListSpecs::answersTheTextsOfTheInstatedContact()
{
    QAbstractItemModelTester tester(m_model.get());
    const VContact anna = addContact(QStringLiteral("Anna"));
    addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"), Vo::ChannelOnline,
        QStringLiteral("On the road"));
    QVERIFY(anna.setForename(QStringLiteral("Anna")));
    QVERIFY(anna.setSurname(QStringLiteral("Berg")));
    const VContact paul = addContact(QStringLiteral("Paul"));
    addChannel(paul, Vo::Email, QStringLiteral("paul@example.org"));
    addChannel(paul, Vo::MobilePhone, QStringLiteral("+49 170 1234"));
    QVERIFY(paul.addTag(QStringLiteral("addressbook"), Vo::TagInvisible | Vo::TagSystem));

    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    QCOMPARE(specs.instateItem(rowOf(anna)), &specs);
    QCOMPARE(specs.contact(), anna);
    QCOMPARE(specs.nicknameOfContact(), QStringLiteral("Anna"));
    QCOMPARE(specs.fullnameOfContact(), anna.value(Vo::FullNameRole).toString());
    QVERIFY(!specs.fullnameOfContact().isEmpty());
    QCOMPARE(specs.statusTextOfContact(), QStringLiteral("On the road"));
    QCOMPARE(specs.defaultCommunicationChannelOfContact().type(), Vo::VorlynRovedavov);
    QCOMPARE(specs.defaultCommunicationChannelOfContact().id(), QStringLiteral("4711"));
    QVERIFY(!specs.isContactAddressContact());
    QVERIFY(!specs.contactHasSmallPicture());
    QVERIFY(!specs.contactHasNewChat());

    specs.instateItem(rowOf(paul));
    QCOMPARE(specs.contact(), paul);
    QVERIFY(specs.isContactAddressContact());
    QCOMPARE(specs.defaultPhoneNumberOfContact(), QStringLiteral("+49 170 1234"));
    QCOMPARE(specs.defaultEmailAddressOfContact(), QStringLiteral("paul@example.org"));
    // No messenger channel: the first active channel stands in for the default channel.
    QVERIFY(specs.defaultCommunicationChannelOfContact().isValid());

    // The news flags come from the model and are cached until the store reports a change.
    QVERIFY(paul.setNewChatMessage(true));
    QVERIFY(specs.contactHasNewChat());
    QVERIFY(!specs.contactHasNewFile());
}

void tst_VAbstractContactListSpecs::waitingForAuthorizationFollowsTheStatus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString plain = QStringLiteral("Anna");
    const QString waiting = QStringLiteral("Anna (waiting for authorization)");
    QTest::newRow("authorized") << int(Vo::ChannelWaitingForAuthorization) << int(Vo::ChannelOnline)
                                << waiting << plain;
    QTest::newRow("authorization lost")
        << int(Vo::ChannelOffline) << int(Vo::ChannelWaitingForAuthorization) << plain << waiting;
}

void tst_VAbstractContactListSpecs::waitingForAuthorizationFollowsTheStatus()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const VContact anna = addContact(QStringLiteral("Anna"));
    addChannel(
        anna, Vo::VorlynRovedavov, QStringLiteral("4711"), Vo::CommunicationChannelStatus(from));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(rowOf(anna));
    QCOMPARE(specs.nicknameOfContact(), before);

    // A status report of the server: the store announces it as a status change only.
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(anna, Vo::VorlynRovedavov,
        QStringLiteral("4711"), QStringLiteral("default"), Vo::CommunicationChannelStatus(to)));
    specs.instateItem(rowOf(anna));
    QCOMPARE(specs.nicknameOfContact(), after);
}

void tst_VAbstractContactListSpecs::msnContactShowsItsIdAsFullName_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("MSN without name")
        << QString() << int(Vo::MsnRovedavov) << QStringLiteral("anna@msn.example");
    QTest::newRow("MSN with name") << QStringLiteral("Berg") << int(Vo::MsnRovedavov)
                                   << QStringLiteral("%1 (anna@msn.example)");
    QTest::newRow("ICQ with name")
        << QStringLiteral("Berg") << int(Vo::IcqRovedavov) << QStringLiteral("%1");
}

void tst_VAbstractContactListSpecs::msnContactShowsItsIdAsFullName()
{
    QFETCH(QString, surname);
    QFETCH(int, type);
    QFETCH(QString, expected);
    const VContact anna = addContact(QStringLiteral("Anna"));
    addChannel(anna, Vo::CommunicationChannelType(type), QStringLiteral("anna@msn.example"));
    if (!surname.isEmpty())
        QVERIFY(anna.setSurname(surname));
    const QString fullName = anna.value(Vo::FullNameRole).toString();
    QCOMPARE(fullName.isEmpty(), surname.isEmpty());
    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(fullName);
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(rowOf(anna));
    QCOMPARE(specs.fullnameOfContact(), expected);
}

void tst_VAbstractContactListSpecs::valueChangeDropsTheEntriesOfItsRole_data()
{
    using S = VAbstractContactListSpecs;
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("dropped");
    const int names = S::NicknameEntry | S::FullNameEntry;
    const int reach = S::AddressContactEntry | S::DefaultPhoneEntry | S::DefaultEmailEntry;
    const int news = S::NewChatEntry | S::NewFileEntry | S::BlinkEntry;
    const struct
    {
        const char *name;
        int role;
        int dropped;
    } rows[] = {
        { "nickname", Vo::NicknameRole, names },
        { "first name", Vo::FirstNameRole, names },
        { "last name", Vo::LastNameRole, names },
        { "middle name", Vo::MiddleNameRole, names },
        { "full name", Vo::FullNameRole, names },
        { "nickname and full name", Vo::NicknameAndFullNameRole, names },
        { "picture", Vo::PictureRole, S::SmallPictureEntry },
        { "small picture", Vo::SmallPictureRole, S::SmallPictureEntry },
        { "middle picture", Vo::MiddlePictureRole, S::SmallPictureEntry },
        { "status text", Vo::StatusTextRole, S::StatusTextEntry },
        // The nickname carries the default channel's authorization suffix.
        { "default channel", Vo::DefaultCommunicationChannelRole,
            S::DefaultChannelEntry | S::NicknameEntry | S::StatusTextEntry | reach },
        { "e-mail", Vo::EmailRole, reach },
        { "private phone", Vo::PrivatePhoneNumberRole, reach },
        { "private second mobile", Vo::PrivateSecondMobilePhoneNumberRole, reach },
        { "private second e-mail", Vo::PrivateSecondEmailRole, reach },
        { "office phone", Vo::OfficePhoneNumberRole, reach },
        { "office second e-mail", Vo::OfficeSecondEmailRole, reach },
        { "default e-mail", Vo::DefaultEmailRole, reach },
        { "default landline", Vo::DefaultLandlinePhoneNumberRole, reach },
        { "default mobile", Vo::DefaultMobilePhoneNumberRole, reach },
        { "new chat", Vo::InternalNewChatRole, news },
        { "new file", Vo::InternalNewFileRole, news },
        { "blink", Vo::InternalBlinkRole, news },
        { "temporary flags", Vo::TempFlagsRole, S::DefaultChannelEntry },
        { "languages", Vo::LanguageIdBinaryListRole, 0 },
        { "birthday", Vo::BirthdayRole, 0 },
        { "age", Vo::AgeRole, 0 },
        { "gender", Vo::GenderRole, 0 },
        { "birthday notification", Vo::BirthdayNotificationRole, 0 },
        { "private street", Vo::PrivateStreetRole, 0 },
        { "private country", Vo::PrivateCountryIdRole, 0 },
        { "office name", Vo::OfficeNameRole, 0 },
        { "office country", Vo::OfficeCountryIdRole, 0 },
        { "private fax", Vo::PrivateFaxNumberRole, 0 },
        { "private homepage", Vo::PrivateHomepageRole, 0 },
        { "office fax", Vo::OfficeFaxNumberRole, 0 },
        { "office homepage", Vo::OfficeHomepageRole, 0 },
        { "education", Vo::EducationDegreeRole, 0 },
        { "about company", Vo::AboutCompanyRole, 0 },
        { "followers", Vo::FollowersCountRole, 0 },
        { "twitter id", Vo::TwitterIdRole, 0 },
        { "file accept", Vo::InternalFileAcceptRole, 0 },
        { "follow-me plan", Vo::InternalIsFollowMePlanAvailable, 0 },
        { "delete after logout", Vo::InternalDeleteAfterLogoutRole, 0 },
        { "typing", Vo::InternalIsTypingRole, 0 },
        { "private storage id", Vo::InternalPrivateDataStorageId, 0 },
        { "status (unnamed)", Vo::StatusRole, S::AllEntries },
        { "VorlynId (unnamed)", Vo::VorlynIdRole, S::AllEntries },
        { "avatar address (unnamed)", Vo::AvatarUrlRole, S::AllEntries },
        { "mobile first (unnamed)", Vo::MobileBeforeLandline, S::AllEntries },
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.role << row.dropped;
}

void tst_VAbstractContactListSpecs::valueChangeDropsTheEntriesOfItsRole()
{
    QFETCH(int, role);
    QFETCH(int, dropped);
    const VContact anna = addContact(QStringLiteral("Anna"));
    addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(rowOf(anna));
    specs.askEverything();
    QCOMPARE(heldEntries(specs, anna), int(VAbstractContactListSpecs::AllEntries));

    Q_EMIT VBaseUserModel::instance()->valueChanged(anna, role);
    QCOMPARE(heldEntries(specs, anna), VAbstractContactListSpecs::AllEntries & ~dropped);
}

void tst_VAbstractContactListSpecs::everySignalFormReachesTheRoleTable_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("one contact, one role") << 0;
    QTest::newRow("contact and role pairs") << 1;
    QTest::newRow("contacts times roles") << 2;
}

void tst_VAbstractContactListSpecs::everySignalFormReachesTheRoleTable()
{
    using S = VAbstractContactListSpecs;
    QFETCH(int, form);
    const VContact anna = addContact(QStringLiteral("Anna"));
    const VContact ben = addContact(QStringLiteral("Ben"));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    for (const VContact &contact : { anna, ben }) {
        specs.instateItem(rowOf(contact));
        specs.askEverything();
    }
    VBaseUserModel *store = VBaseUserModel::instance();
    switch (form) {
    case 0:
        Q_EMIT store->valueChanged(anna, int(Vo::StatusTextRole));
        Q_EMIT store->valueChanged(anna, int(Vo::PictureRole));
        Q_EMIT store->valueChanged(ben, int(Vo::StatusTextRole));
        Q_EMIT store->valueChanged(ben, int(Vo::PictureRole));
        break;
    case 1: {
        QMultiHash<VContact, int> changes;
        changes.insert(anna, Vo::StatusTextRole);
        changes.insert(ben, Vo::StatusTextRole);
        changes.insert(ben, Vo::PictureRole);
        Q_EMIT store->valueChanged(changes);
        // Anna's picture is not part of the pairs.
        QVERIFY(heldEntries(specs, anna) & S::SmallPictureEntry);
        Q_EMIT store->valueChanged(anna, int(Vo::PictureRole));
        break;
    }
    case 2:
        Q_EMIT store->valueChanged(
            VContactList({ anna, ben }), QSet<int> { Vo::StatusTextRole, Vo::PictureRole });
        break;
    }
    const int kept = S::AllEntries & ~(S::StatusTextEntry | S::SmallPictureEntry);
    QCOMPARE(heldEntries(specs, anna), kept);
    QCOMPARE(heldEntries(specs, ben), kept);
}

void tst_VAbstractContactListSpecs::channelAndStatusChangesDropTheChannelTexts_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("channel added") << 0;
    QTest::newRow("channel changed") << 1;
    QTest::newRow("channel removed") << 2;
    QTest::newRow("status changed") << 3;
}

void tst_VAbstractContactListSpecs::channelAndStatusChangesDropTheChannelTexts()
{
    using S = VAbstractContactListSpecs;
    QFETCH(int, change);
    const VContact anna = addContact(QStringLiteral("Anna"));
    addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(rowOf(anna));
    specs.askEverything();
    switch (change) {
    case 0:
        addChannel(anna, Vo::Email, QStringLiteral("anna@example.org"));
        break;
    case 1:
        addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"), Vo::ChannelAway,
            QStringLiteral("back soon"));
        break;
    case 2:
        QVERIFY(anna.removeCommunicationChannel(
            Vo::VorlynRovedavov, QStringLiteral("4711"), QStringLiteral("default")));
        break;
    case 3:
        QVERIFY(VBaseUserModel::setCommunicationChannelStatus(anna, Vo::VorlynRovedavov,
            QStringLiteral("4711"), QStringLiteral("default"), Vo::ChannelAway));
        break;
    }
    // Writes may announce further value changes; the channel texts must be gone in any case.
    const int channelTexts = S::DefaultChannelEntry | S::NicknameEntry | S::StatusTextEntry
        | S::AddressContactEntry | S::DefaultPhoneEntry | S::DefaultEmailEntry;
    QCOMPARE(heldEntries(specs, anna) & channelTexts, 0);
    QCOMPARE(heldEntries(specs, anna) & S::SmallPictureEntry, int(S::SmallPictureEntry));
    // The next paint reads the new values.
    specs.instateItem(rowOf(anna));
    if (change == 1)
        QCOMPARE(specs.statusTextOfContact(), QStringLiteral("back soon"));
    if (change == 3)
        QCOMPARE(specs.defaultCommunicationChannelOfContact().status(), Vo::ChannelAway);
}

void tst_VAbstractContactListSpecs::changeOfAnotherContactKeepsTheEntries()
{
    const VContact anna = addContact(QStringLiteral("Anna"));
    const VContact ben = addContact(QStringLiteral("Ben"));
    addChannel(anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(rowOf(anna));
    specs.askEverything();
    QVERIFY(ben.setNickname(QStringLiteral("Benjamin")));
    addChannel(ben, Vo::VorlynRovedavov, QStringLiteral("4712"));
    Q_EMIT VBaseUserModel::instance()->valueChanged(ben, int(Vo::StatusRole));
    QCOMPARE(heldEntries(specs, anna), int(VAbstractContactListSpecs::AllEntries));
}

void tst_VAbstractContactListSpecs::currentItemGoesToTheCompanion()
{
    const VContact anna = addContact(QStringLiteral("Anna"));
    const VContact ben = addContact(QStringLiteral("Ben"));
    auto *specs = new ProbeSpecs;
    std::unique_ptr<ProbeSpecs> owner(specs);
    QPointer<ProbeSpecs> companion = new ProbeSpecs;
    specs->setCurrentRowSpecs(companion);
    m_delegate->setSpecs(specs);

    m_view->selectionModel()->setCurrentIndex(rowOf(ben), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(specs->instateItem(rowOf(anna)), specs);
    QCOMPARE(specs->contact(), anna);
    QCOMPARE(specs->instateItem(rowOf(ben)), companion.data());
    QCOMPARE(companion->contact(), ben);
    // The layout's own contact still names the item it answered last.
    QCOMPARE(specs->contact(), anna);
    QCOMPARE(companion->nicknameOfContact(), QStringLiteral("Ben"));

    m_view->selectionModel()->setCurrentIndex(rowOf(anna), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(specs->instateItem(rowOf(ben)), specs);
    QCOMPARE(specs->contact(), ben);
}

void tst_VAbstractContactListSpecs::companionIsBoundAndDeletedWithTheLayout()
{
    auto *specs = new ProbeSpecs;
    QPointer<ProbeSpecs> companion = new ProbeSpecs;
    specs->setCurrentRowSpecs(companion);
    m_delegate->setSpecs(specs);
    const VContact anna = addContact(QStringLiteral("Anna"));
    m_view->selectionModel()->setCurrentIndex(rowOf(anna), QItemSelectionModel::ClearAndSelect);
    // Bound to the same delegate: it knows the current item.
    companion->instateItem(rowOf(anna));
    QVERIFY(companion->isItemCurrent());
    delete specs;
    QVERIFY(!companion);
}

void tst_VAbstractContactListSpecs::itemWithoutContactIsCachedUnderNoId()
{
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    specs.instateItem(QModelIndex());
    QVERIFY(!specs.contact().isValid());
    QVERIFY(!specs.defaultCommunicationChannelOfContact().isValid());
    QCOMPARE(specs.nicknameOfContact(), QString());
    QVERIFY(!specs.isContactAddressContact());
    QVERIFY(specs.m_nicknames.contains(-1));
}

void tst_VAbstractContactListSpecs::selectedRowGetsTheSkinBackgroundUnderTheProgramStyle_data()
{
    QTest::addColumn<bool>("programStyle");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("painted");
    QTest::newRow("program style, selected") << true << true << true;
    QTest::newRow("program style, not selected") << true << false << false;
    QTest::newRow("other style, selected") << false << true << false;
}

void tst_VAbstractContactListSpecs::selectedRowGetsTheSkinBackgroundUnderTheProgramStyle()
{
    QFETCH(bool, programStyle);
    QFETCH(bool, selected);
    QFETCH(bool, painted);
    auto *style = new RecordingStyle(programStyle);
    QApplication::setStyle(style);
    const VContact anna = addContact(QStringLiteral("Anna"));
    addContact(QStringLiteral("Ben"));
    ProbeSpecs specs;
    m_delegate->setSpecs(&specs);
    if (selected)
        m_view->selectionModel()->select(rowOf(anna), QItemSelectionModel::ClearAndSelect);
    specs.instateItem(rowOf(anna));
    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    style->clear();
    const QRect rect(0, 0, 100, 20);
    specs.areaDraw(-1, &painter, rect);
    specs.areaDraw(0, &painter, rect);
    const QList<RecordingStyle::Call> calls
        = style->primitives(int(VStyle::VPE_ContactHoveredBack));
    QCOMPARE(calls.size(), painted ? 1 : 0);
    if (painted) {
        QCOMPARE(calls.first().rect, rect);
        QCOMPARE(calls.first().widget, m_view.get());
    }
}

QTEST_MAIN(tst_VAbstractContactListSpecs)
#include "tst_vabstractcontactlistspecs.moc"
