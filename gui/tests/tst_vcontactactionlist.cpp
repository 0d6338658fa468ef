#include "commtestsupport.h"
#include "modaltestutil.h"

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactactionlist.h"
#include "vcontactactionlist_p.h"
#include "vinputdialog.h"
#include "vvoipcommunicationinterface.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::commtest;

Q_DECLARE_METATYPE(QList<vorlyn::VContact>)

// The call plug-in's call-state object, holding the call lock as a test says.
class TestCall : public VVoipCommunicationInterface
{
public:
    enum Kind { AudioCall, VideoCall, Conference };
    explicit TestCall(Kind kind)
        : m_kind(kind)
    { }
    bool isCallActive() override { return true; }
    bool hasActiveCall() override { return true; }
    bool isBusyWithCall() override { return true; }
    CallType currentCallType() override { return m_kind == Conference ? ctConference : ctVoip; }
    bool isVideoCallRunning() override { return m_kind != AudioCall; }
    bool hangUpCall() override { return true; }
    int speakerVolume() override { return 0; }
    void setSpeakerVolume(int) override { }
    int microphoneVolume() override { return 0; }
    void setMicrophoneVolume(int) override { }
    bool isSpeakerMuted() override { return false; }
    void muteSpeaker(bool) override { }
    bool isMicrophoneMuted() override { return false; }
    void muteMicrophone(bool) override { }
    void spareOperation1(int) override { }
    void spareOperation2(int) override { }
    void popupAudioDeviceControl(const QPoint &) override { }
    void popupAudioDeviceControl(QWidget *, const QPoint &) override { }

private:
    Kind m_kind;
};

// The contact action list on a real contact store, with the real server connection (offline,
// or logged in at the local test service) and the real feature launcher and component bus.
class tst_VContactActionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typeOfActionReadsOnlyValidKinds();
    void onlyStandAloneKindsMakeActions();
    void addingAKindAgainMovesItToTheEnd();
    void callMenuSubActionsCannotBeAddedAlone();
    void destroyedListTakesItsActionsAlong();
    void predefinedSets_data();
    void predefinedSets();
    void subActions_data();
    void subActions();
    void groupsOfferNewTagAndUserTags();
    void availabilityOffline_data();
    void availabilityOffline();
    void menuShowsOnlyWhatIsPossibleAndGroupsEditEntries();
    void interruptedEditRunStartsASecondSubMenu();
    void triggeredActionRunsThroughLauncherOrStore_data();
    void triggeredActionRunsThroughLauncherOrStore();
    void newTagAsksForItsName();
    void invalidContactRunsNothing();
    // From here on the user is online.
    void availabilityOnline_data();
    void availabilityOnline();
    void emailAddressSubActionOpensThatAddress();
    void tagSubActionFollowsItsCheckMark();
    void conferenceNeedsMoreThanTheOwnUser_data();
    void conferenceNeedsMoreThanTheOwnUser();
    void inviteToConferenceDependsOnTheRunningCall_data();
    void inviteToConferenceDependsOnTheRunningCall();

private:
    VCommunicationChannel addChannel(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, Vo::CommunicationChannelStatus status = Vo::ChannelOnline,
        Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel,
        Vo::ClientSystem system = Vo::UnknownClientSystem);
    VContact contactByName(const QString &name) const;
    bool goOnline();
    static QStringList describe(const QList<QAction *> &actions);
    static QList<int> kinds(const QList<QAction *> &actions);

    std::unique_ptr<VTestService> m_service;
    VContact m_anna; // a service user in the contact list, online
    VContact m_waiting; // waits for authorization
    VContact m_blocked;
    VContact m_address; // an address-book entry
    QStringList m_requests;
    bool m_storeOpen = false;
};

void tst_VContactActionList::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    // Every plug-in counts as loaded unless a test says otherwise.
    contactactions::setPluginQuery([](quint16) { return true; });
}

void tst_VContactActionList::cleanupTestCase()
{
    if (m_storeOpen)
        VBaseUserModel::cleanup();
    contactactions::setPluginQuery({});
    if (VCommMain::instancePtr())
        QVERIFY(destroyFacade());
    m_service.reset();
}

void tst_VContactActionList::init()
{
    m_requests.clear();
    if (m_storeOpen)
        return;
    m_storeOpen = true;
    static int user = 8300;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    addChannel(m_anna, Vo::VorlynRovedavov, QStringLiteral("4711"), Vo::ChannelOnline,
        Vo::DefaultChannel, Vo::ClientSystem(2));
    QVERIFY(m_anna.addTag(QStringLiteral("all"), system));
    QVERIFY(m_anna.addTag(QStringLiteral("contactlist"), system));
    m_waiting = VBaseUserModel::createContact(QStringLiteral("Wanda"), QString());
    addChannel(m_waiting, Vo::VorlynRovedavov, QStringLiteral("4712"),
        Vo::ChannelWaitingForAuthorization, Vo::DefaultChannel);
    QVERIFY(m_waiting.addTag(QStringLiteral("all"), system));
    m_blocked = VBaseUserModel::createContact(QStringLiteral("Bert"), QString());
    addChannel(m_blocked, Vo::VorlynRovedavov, QStringLiteral("4713"), Vo::ChannelOffline,
        Vo::DefaultChannel);
    QVERIFY(m_blocked.addTag(QStringLiteral("all"), system));
    QVERIFY(m_blocked.addTag(QStringLiteral("block"), system));
    m_address = VBaseUserModel::createContact(QStringLiteral("Paul"), QString());
    addChannel(m_address, Vo::Email, QStringLiteral("paul@example.org"));
    QVERIFY(m_address.addTag(QStringLiteral("all"), system));
    QVERIFY(m_address.addTag(QStringLiteral("addressbook"), system));
}

void tst_VContactActionList::cleanup()
{
    contactactions::setPluginQuery([](quint16) { return true; });
    contactactions::setParticipantChooser({});
    VComponentLauncher::instance()->disconnect(this);
    VComponentCommunication::instance()->disconnect(this);
    // Tests that only read the fixture, or add contacts of their own, share one store.
    static const QSet<QByteArray> sharing { "typeOfActionReadsOnlyValidKinds",
        "onlyStandAloneKindsMakeActions", "addingAKindAgainMovesItToTheEnd",
        "destroyedListTakesItsActionsAlong", "predefinedSets", "subActions", "availabilityOffline",
        "availabilityOnline" };
    if (sharing.contains(QByteArray(QTest::currentTestFunction())))
        return;
    VBaseUserModel::cleanup();
    m_storeOpen = false;
}

VCommunicationChannel tst_VContactActionList::addChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, Vo::CommunicationChannelStatus status,
    Vo::DefaultCommunicationChannel level, Vo::ClientSystem system)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(status);
    channel.setDefault(level);
    channel.setClientType(system);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return channel;
}

VContact tst_VContactActionList::contactByName(const QString &name) const
{
    if (name == QLatin1String("anna"))
        return m_anna;
    if (name == QLatin1String("waiting"))
        return m_waiting;
    if (name == QLatin1String("blocked"))
        return m_blocked;
    if (name == QLatin1String("address"))
        return m_address;
    if (name == QLatin1String("own"))
        return VContact::currentUser();
    return VContact(-1);
}

bool tst_VContactActionList::goOnline()
{
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        return true;
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || success.count() == 1) && comm.isOnline();
}

// Entries as "text", separators as "-", sub-menus as "text>[entries]".
QStringList tst_VContactActionList::describe(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << action->text() + QStringLiteral(">[")
                    + describe(action->menu()->actions()).join(QLatin1Char('|')) + QLatin1Char(']');
        else
            texts << action->text() + (action->isChecked() ? QStringLiteral("(x)") : QString());
    }
    return texts;
}

QList<int> tst_VContactActionList::kinds(const QList<QAction *> &actions)
{
    QList<int> result;
    for (QAction *action : actions)
        result << (action->isSeparator() ? -1 : int(VContactActionList::typeOfAction(action)));
    return result;
}

void tst_VContactActionList::typeOfActionReadsOnlyValidKinds()
{
    using L = VContactActionList;
    QCOMPARE(L::typeOfAction(nullptr), L::etUnknown);
    QAction plain;
    QCOMPARE(L::typeOfAction(&plain), L::etUnknown);
    plain.setProperty("vcal_toa_pn", QStringLiteral("chat"));
    QCOMPARE(L::typeOfAction(&plain), L::etUnknown);
    plain.setProperty("vcal_toa_pn", 38);
    QCOMPARE(L::typeOfAction(&plain), L::etUnknown);
    plain.setProperty("vcal_toa_pn", -1);
    QCOMPARE(L::typeOfAction(&plain), L::etUnknown);
    plain.setProperty("vcal_toa_pn", 37);
    QCOMPARE(L::typeOfAction(&plain), L::etTag);
    plain.setSeparator(true);
    QCOMPARE(L::typeOfAction(&plain), L::etUnknown);
}

void tst_VContactActionList::onlyStandAloneKindsMakeActions()
{
    const QSet<int> subOnly { 5, 6, 10, 11, 12, 20, 36, 37 };
    for (int kind = -1; kind <= 40; ++kind) {
        std::unique_ptr<QAction> action(
            VContactActionList::createAction(VContactActionList::EType(kind)));
        const bool expected = kind >= 0 && kind <= 35 && !subOnly.contains(kind);
        QVERIFY2(bool(action) == expected, qPrintable(QString::number(kind)));
        if (action)
            QVERIFY(!action->property("vcal_toa_pn").isValid());
    }
    std::unique_ptr<QAction> chat(VContactActionList::createAction(VContactActionList::etChat));
    QCOMPARE(chat->text(), QStringLiteral("Chat"));
    QVERIFY(chat->toolTip().contains(QLatin1String("Chat")));
    std::unique_ptr<QAction> details(
        VContactActionList::createAction(VContactActionList::etContactDetails));
    QVERIFY(details->toolTip().contains(QLatin1String("Adressbook")));
    std::unique_ptr<QAction> hide(VContactActionList::createAction(VContactActionList::etHide));
    QCOMPARE(hide->text(), QStringLiteral("Hide"));
    QVERIFY(hide->toolTip() == hide->text() || hide->toolTip().isEmpty());
    QVERIFY(hide->icon().isNull());
}

void tst_VContactActionList::addingAKindAgainMovesItToTheEnd()
{
    VContactActionList list;
    list.addAction(VContactActionList::etChat);
    list.addSeparator();
    list.addAction(VContactActionList::etCall);
    QAction *again = list.addAction(VContactActionList::etChat);
    QCOMPARE(kinds(list.actions()), (QList<int> { -1, 8, 0 }));
    QCOMPARE(list.actionByType(VContactActionList::etChat), again);
    QCOMPARE(again->parent(), &list);
    QVERIFY(list.containsType(VContactActionList::etCall));
    list.removeAction(VContactActionList::etCall);
    QVERIFY(!list.containsType(VContactActionList::etCall));
    QCOMPARE(kinds(list.actions()), (QList<int> { -1, 0 }));
    list.removeAction(VContactActionList::etCall); // nothing left to remove
    list.clear();
    QVERIFY(list.actions().isEmpty());
}

void tst_VContactActionList::callMenuSubActionsCannotBeAddedAlone()
{
    addChannel(m_anna, Vo::LandlinePhone, QStringLiteral("0301234"));
    VContactActionList list;
    list.setContact(m_anna);
    list.loadCallMenu(true);
    QCOMPARE(describe(list.actions()),
        (QStringList { "Video chat", "HD Video call", "Invite to video conference", "freecall", "-",
            "0301234", "-", "Custom Number" }));
    QCOMPARE(kinds(list.actions()).last(), int(VContactActionList::etCallCustomNumber));
    QVERIFY(!list.addAction(VContactActionList::etCallCustomNumber));
    QVERIFY(!list.containsType(VContactActionList::etCallCustomNumber));
    QVERIFY(!describe(list.actions()).contains(QStringLiteral("Custom Number")));
}

void tst_VContactActionList::destroyedListTakesItsActionsAlong()
{
    QList<QPointer<QAction>> actions;
    QMenu menu;
    {
        VContactActionList list;
        list.setContact(m_anna);
        list.loadCallMenu(false);
        list.addSeparator();
        for (QAction *action : list.actions())
            actions << action;
        menu.addActions(list.actions());
    }
    QVERIFY(actions.size() > 4);
    for (const QPointer<QAction> &action : std::as_const(actions))
        QVERIFY(action.isNull());
    QVERIFY(menu.actions().isEmpty());
}

void tst_VContactActionList::predefinedSets_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("standard") << "standard"
                              << QList<int> { 0, 8, 13, 14, 25, -1, 15, 23, 22, -1, 3, 18, -1, 7, 2,
                                     17, -1, 30, 31, 32, 33, 35, -1, 34 };
    QTest::newRow("multi contact") << "multi" << QList<int> { 24, 26, 27, 28 };
    QTest::newRow("multi contact with discussion")
        << "multi+discussion" << QList<int> { 24, 26, 27, 28, 29 };
    QTest::newRow("address contact")
        << "address"
        << QList<int> { 8, 3, -1, 15, 23, 22, -1, 18, -1, 0, -1, 2, -1, 30, 31, 32, 33, 35 };
    QTest::newRow("address contact by default channel")
        << "address+default" << QList<int> { 16, 23, 22, -1, 19, -1, 1 };
    QTest::newRow("address contact numbers") << "address+numbers" << QList<int> { 9, 4, -1 };
    QTest::newRow("address contact numbers by default channel")
        << "address+numbers+default" << QList<int> {};
}

void tst_VContactActionList::predefinedSets()
{
    QFETCH(QString, set);
    QFETCH(QList<int>, expected);
    VContactActionList list;
    list.addAction(VContactActionList::etDiscussion); // replaced by every load
    if (set == QLatin1String("standard"))
        list.loadStandard();
    else if (set.startsWith(QLatin1String("multi")))
        list.loadMultiContact(set.contains(QLatin1String("discussion")));
    else
        list.loadForAddressContact(
            set.contains(QLatin1String("numbers")), set.contains(QLatin1String("default")));
    QCOMPARE(kinds(list.actions()), expected);
    if (set == QLatin1String("address"))
        QCOMPARE(list.actionByType(VContactActionList::etChat)->text(),
            QStringLiteral("Invite to chat"));
}

void tst_VContactActionList::subActions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one e-mail address: none")
        << int(VContactActionList::etEmail) << "mail:a@x.org" << QStringList {};
    QTest::newRow("two e-mail addresses, sorted")
        << int(VContactActionList::etEmail) << "mail:z@x.org mail:a@x.org"
        << QStringList { "a@x.org", "z@x.org" };
    QTest::newRow("a mobile number stored twice appears once")
        << int(VContactActionList::etSms) << "mobile:0170 mobile:0170 mobile:0160"
        << QStringList { "0160", "0170", "-", "Custom Number" };
    QTest::newRow("sms without numbers")
        << int(VContactActionList::etSms) << QString() << QStringList { "Custom Number" };
    QTest::newRow("online service contact gets the free call")
        << int(VContactActionList::etCall) << "service:1 mobile:0170 landline:030"
        << QStringList { "freecall", "-", "030", "0170", "-", "Custom Number" };
    QTest::newRow("offline, redirect neither permanent nor offline: no free call") << int(
        VContactActionList::etCall) << "service:8 redirect:0:0" << QStringList { "Custom Number" };
    QTest::newRow("offline, redirect when offline: free call")
        << int(VContactActionList::etCall) << "service:8 redirect:0:1"
        << QStringList { "freecall", "-", "Custom Number" };
    QTest::newRow("waiting for authorization: no free call")
        << int(VContactActionList::etCall) << "service:9 landline:030"
        << QStringList { "030", "-", "Custom Number" };
    QTest::newRow("no service channel: numbers only")
        << int(VContactActionList::etCall) << "landline:030"
        << QStringList { "030", "-", "Custom Number" };
    QTest::newRow("a kind without sub-actions")
        << int(VContactActionList::etChat) << "service:1" << QStringList {};
}

void tst_VContactActionList::subActions()
{
    QFETCH(int, kind);
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Sub"), QString());
    const QStringList steps = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(':'));
        if (parts[0] == QLatin1String("mail"))
            addChannel(contact, Vo::Email, parts[1]);
        else if (parts[0] == QLatin1String("mobile"))
            addChannel(contact, Vo::MobilePhone, parts[1]);
        else if (parts[0] == QLatin1String("landline"))
            addChannel(contact, Vo::LandlinePhone, parts[1]);
        else if (parts[0] == QLatin1String("service"))
            addChannel(contact, Vo::VorlynRovedavov, QStringLiteral("5000"),
                Vo::CommunicationChannelStatus(parts[1].toInt()), Vo::DefaultChannel);
        else if (parts[0] == QLatin1String("redirect")) {
            QVERIFY(VBaseUserModel::setGlobalValue(contact, true, Vo::PhoneRedirectActiveRole));
            QVERIFY(VBaseUserModel::setGlobalValue(
                contact, parts[1].toInt(), Vo::RedirectPermanentRole));
            QVERIFY(
                VBaseUserModel::setGlobalValue(contact, parts[2].toInt(), Vo::RedirectOfflineRole));
        }
    }
    VContactActionList list;
    list.setContact(contact);
    const QList<QAction *> subs = list.createSubActions(VContactActionList::EType(kind));
    QCOMPARE(describe(subs), expected);
    for (QAction *sub : subs) {
        QVERIFY(!sub->parent());
        if (!sub->isSeparator())
            QVERIFY(VContactActionList::typeOfAction(sub) != VContactActionList::etUnknown);
    }
    qDeleteAll(subs);

    VContactActionList withoutContact;
    QVERIFY(withoutContact.createSubActions(VContactActionList::EType(kind)).isEmpty());
}

void tst_VContactActionList::groupsOfferNewTagAndUserTags()
{
    VContactActionList list;
    list.setContact(m_anna);
    // Only hidden system tags so far: nothing to offer beside a new tag.
    QList<QAction *> subs = list.createSubActions(VContactActionList::etGroups);
    QCOMPARE(describe(subs), (QStringList { "&New Group..." }));
    qDeleteAll(subs);
    QVERIFY(m_anna.addTag(QStringLiteral("friends")));
    QVERIFY(m_blocked.addTag(QStringLiteral("work")));
    subs = list.createSubActions(VContactActionList::etGroups);
    QStringList texts = describe(subs);
    QCOMPARE(texts.mid(0, 2), (QStringList { "&New Group...", "-" }));
    QCOMPARE(
        QSet<QString>(texts.cbegin() + 2, texts.cend()), (QSet<QString> { "friends(x)", "work" }));
    for (QAction *sub : subs.mid(2))
        QVERIFY(sub->isCheckable());
    qDeleteAll(subs);
}

void tst_VContactActionList::availabilityOffline_data()
{
    using L = VContactActionList;
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("possible");
    const QList<QPair<int, bool>> anna = { { L::etChat, false }, { L::etContactDetails, true },
        { L::etSms, false }, { L::etWebfolder, false }, { L::etCall, false },
        { L::etCallCustomNumber, false }, { L::etVideoChat, false }, { L::etSendFile, false },
        { L::etHistory, true }, { L::etShareDesktop, false }, { L::etSendPictures, false },
        { L::etSendScreenshot, false }, { L::etVideoConference, false }, { L::etMultiChat, false },
        { L::etMultiSms, false }, { L::etMultiMessage, true }, { L::etDiscussion, false },
        { L::etHide, true }, { L::etBlock, true }, { L::etUnblock, false }, { L::etDelete, true },
        { L::etRequestAuthorization, false }, { L::etGroups, true }, { L::etNewTag, false },
        { L::etTag, false } };
    for (const auto &[kind, possible] : anna)
        QTest::addRow("anna %d", kind) << "anna" << kind << possible;
    const QList<QPair<int, bool>> own = { { L::etDiscussion, true }, { L::etMultiMessage, true },
        { L::etHide, false }, { L::etDelete, false }, { L::etGroups, false },
        { L::etContactDetails, false }, { L::etBlock, false } };
    for (const auto &[kind, possible] : own)
        QTest::addRow("own %d", kind) << "own" << kind << possible;
    const QList<QPair<int, bool>> waiting = { { L::etHide, true }, { L::etDelete, true },
        { L::etHistory, false }, { L::etGroups, false }, { L::etContactDetails, false },
        { L::etBlock, false }, { L::etMultiMessage, false } };
    for (const auto &[kind, possible] : waiting)
        QTest::addRow("waiting %d", kind) << "waiting" << kind << possible;
    QTest::newRow("blocked shows unblock") << "blocked" << int(L::etUnblock) << true;
    QTest::newRow("blocked hides block") << "blocked" << int(L::etBlock) << false;
    QTest::newRow("address contact: no block") << "address" << int(L::etBlock) << false;
    QTest::newRow("address contact: no unblock") << "address" << int(L::etUnblock) << false;
    QTest::newRow("address contact: details") << "address" << int(L::etContactDetails) << true;
    QTest::newRow("address contact: no history") << "address" << int(L::etHistory) << false;
}

void tst_VContactActionList::availabilityOffline()
{
    QFETCH(QString, who);
    QFETCH(int, kind);
    QFETCH(bool, possible);
    QVERIFY(!VCommMain::instance().isOnline());
    QCOMPARE(VContactActionList::isPossibleNow(VContactActionList::EType(kind), contactByName(who)),
        possible);
}

void tst_VContactActionList::menuShowsOnlyWhatIsPossibleAndGroupsEditEntries()
{
    VContactActionList list;
    list.loadStandard();
    list.setContact(m_anna);
    QMenu menu;
    list.setMenu(&menu);
    QCOMPARE(list.menu(), &menu);
    const QStringList expected { "-", "-", "-", "Contact details", "History", "-",
        "Edit Contact>[Hide|Block|Delete]", "Groups>[&New Group...]", "-" };
    QCOMPARE(describe(menu.actions()), expected);
    // Every showing fills it afresh; the sub-menus of the last filling go.
    QVERIFY(
        m_anna.addTag(QStringLiteral("block"), Vo::TagOptions(Vo::TagInvisible | Vo::TagSystem)));
    Q_EMIT menu.aboutToShow();
    QCOMPARE(describe(menu.actions()).at(6), QStringLiteral("Edit Contact>[Hide|Unblock|Delete]"));
    QCOMPARE(menu.findChildren<QMenu *>(Qt::FindDirectChildrenOnly).size(), 2);
    // The group keeps its actions.
    QCOMPARE(list.actionByType(VContactActionList::etHide)->parent(), &list);
    // Setting the same menu again does not fill it again; a deleted menu leaves no dangling
    // pointer behind.
    {
        QMenu other;
        list.setMenu(&other);
    }
    QVERIFY(!list.menu());
}

void tst_VContactActionList::interruptedEditRunStartsASecondSubMenu()
{
    VContactActionList list;
    list.setContact(m_anna);
    list.addAction(VContactActionList::etHide);
    list.addAction(VContactActionList::etHistory);
    list.addAction(VContactActionList::etDelete);
    QMenu menu;
    list.setMenu(&menu);
    QCOMPARE(describe(menu.actions()),
        (QStringList { "Edit Contact>[Hide]", "History", "Edit Contact>[Delete]" }));
}

void tst_VContactActionList::triggeredActionRunsThroughLauncherOrStore_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("contact details")
        << int(VContactActionList::etContactDetails) << "addressmanager";
    QTest::newRow("history") << int(VContactActionList::etHistory) << "infocenter:0";
    QTest::newRow("delete") << int(VContactActionList::etDelete) << "delete";
    QTest::newRow("multi message") << int(VContactActionList::etMultiMessage) << "multimessage:1";
    QTest::newRow("hide") << int(VContactActionList::etHide) << "tag-:contactlist";
    QTest::newRow("block") << int(VContactActionList::etBlock) << "tag+:block";
}

void tst_VContactActionList::triggeredActionRunsThroughLauncherOrStore()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(launcher, &VComponentLauncher::openAdressManager, this, [this](const VContact &c) {
        m_requests << QStringLiteral("addressmanager") + (c == m_anna ? QString() : "?");
    });
    connect(launcher, &VComponentLauncher::openInfoCenter, this,
        [this](const VContact &c, VComponentLauncher::InfoCenterWidget page) {
            m_requests << QStringLiteral("infocenter:%1").arg(page) + (c == m_anna ? "" : "?");
        });
    connect(
        launcher, &VComponentLauncher::openDeleteContactDialog, this, [this](const VContact &c) {
            m_requests << QStringLiteral("delete") + (c == m_anna ? "" : "?");
        });
    connect(launcher, &VComponentLauncher::openMultiMessageChat, this,
        [this](const VContactList &list) {
            m_requests << QStringLiteral("multimessage:%1").arg(list.size());
        });
    const bool hadContactList = m_anna.hasTag(QStringLiteral("contactlist"));
    const bool hadBlock = m_anna.hasTag(QStringLiteral("block"));
    VContactActionList list;
    list.loadStandard();
    list.addAction(VContactActionList::etMultiMessage);
    list.setContact(m_anna);
    list.actionByType(VContactActionList::EType(kind))->trigger();
    if (expected.startsWith(QLatin1String("tag"))) {
        QVERIFY(m_requests.isEmpty());
        QCOMPARE(hadContactList, true);
        QCOMPARE(hadBlock, false);
        const QString tag = expected.section(QLatin1Char(':'), 1);
        QCOMPARE(m_anna.hasTag(tag), expected.startsWith(QLatin1String("tag+")));
    } else {
        QCOMPARE(m_requests, QStringList { expected });
    }
}

void tst_VContactActionList::newTagAsksForItsName()
{
    VContactActionList list;
    list.loadStandard();
    list.setContact(m_anna);
    QMenu menu;
    list.setMenu(&menu);
    QMenu *groups = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->menu() && action->text() == QLatin1String("Groups"))
            groups = action->menu();
    }
    QVERIFY(groups);
    QAction *newTag = groups->actions().value(0);
    QCOMPARE(newTag->text(), QStringLiteral("&New Group..."));
    QString title;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        title = dialog->windowTitle();
        auto *edit = dialog->findChild<QLineEdit *>();
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("family"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    newTag->trigger();
    QCOMPARE(title, QStringLiteral("Create a New Tag"));
    QVERIFY(m_anna.hasTag(QStringLiteral("family")));

    // A cancelled dialog adds nothing.
    whenModalShows<VInputDialog>([](VInputDialog *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>())
            QTest::keyClicks(edit, QStringLiteral("cancelled"));
        dialog->reject();
    });
    newTag->trigger();
    QVERIFY(!m_anna.hasTag(QStringLiteral("cancelled")));
}

void tst_VContactActionList::invalidContactRunsNothing()
{
    QSignalSpy details(VComponentLauncher::instance(), &VComponentLauncher::openAdressManager);
    QVERIFY(!VContactActionList::isPossibleNow(VContactActionList::etHide, VContact(-1)));
    QVERIFY(!VContactActionList::execute(VContactActionList::etContactDetails, VContact(-1)));
    VContactActionList list;
    list.loadStandard();
    list.actionByType(VContactActionList::etContactDetails)->trigger();
    QVERIFY(!VContactActionList::execute(VContactActionList::etGroups, m_anna));
    QCOMPARE(details.size(), 0);
}

void tst_VContactActionList::availabilityOnline_data()
{
    using L = VContactActionList;
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("plugins");
    QTest::addColumn<int>("call"); // -1 none, else a TestCall::Kind
    QTest::addColumn<bool>("possible");
    const QList<QPair<int, bool>> anna = { { L::etChat, true }, { L::etSms, true },
        { L::etWebfolder, true }, { L::etCall, true }, { L::etVideoChat, true },
        { L::etHdVideoCall, true }, { L::etSendFile, true }, { L::etEmail, false },
        { L::etShareDesktop, true }, { L::etSendPictures, true }, { L::etSendScreenshot, true },
        { L::etVideoConference, true }, { L::etInviteToVideoConference, true },
        { L::etMultiChat, true }, { L::etRequestAuthorization, false },
        { L::etSmsDefaultNumber, false }, { L::etCallDefaultNumber, false } };
    for (const auto &[kind, possible] : anna)
        QTest::addRow("anna %d", kind) << "anna" << kind << true << -1 << possible;
    for (int kind : { L::etChat, L::etSms, L::etCall, L::etSendFile, L::etShareDesktop,
             L::etWebfolder, L::etSendPictures, L::etMultiChat })
        QTest::addRow("anna %d without plug-ins", kind) << "anna" << kind << false << -1 << false;
    QTest::newRow("custom number needs no plug-in")
        << "anna" << int(L::etCallCustomNumber) << false << int(TestCall::AudioCall) << true;
    for (int kind : { L::etCall, L::etVideoChat, L::etHdVideoCall, L::etVideoConference })
        QTest::addRow("anna %d during a call", kind)
            << "anna" << kind << true << int(TestCall::VideoCall) << false;
    QTest::newRow("invite during an audio call")
        << "anna" << int(L::etInviteToVideoConference) << true << int(TestCall::AudioCall) << false;
    QTest::newRow("invite during a video call")
        << "anna" << int(L::etInviteToVideoConference) << true << int(TestCall::VideoCall) << true;
    QTest::newRow("waiting: request authorization")
        << "waiting" << int(L::etRequestAuthorization) << true << -1 << true;
    QTest::newRow("waiting: no chat") << "waiting" << int(L::etChat) << true << -1 << false;
    QTest::newRow("address: e-mail") << "address" << int(L::etEmail) << true << -1 << true;
    QTest::newRow("address: chat invitation") << "address" << int(L::etChat) << true << -1 << true;
    QTest::newRow("address: pictures as gallery")
        << "address" << int(L::etSendPictures) << true << -1 << true;
    QTest::newRow("address: no authorization")
        << "address" << int(L::etRequestAuthorization) << true << -1 << false;
    QTest::newRow("own: multi sms") << "own" << int(L::etMultiSms) << true << -1 << true;
    QTest::newRow("own: no chat") << "own" << int(L::etChat) << true << -1 << false;
}

void tst_VContactActionList::availabilityOnline()
{
    QFETCH(QString, who);
    QFETCH(int, kind);
    QFETCH(bool, plugins);
    QFETCH(int, call);
    QFETCH(bool, possible);
    QVERIFY(goOnline());
    if (!plugins)
        contactactions::setPluginQuery([](quint16) { return false; });
    std::unique_ptr<TestCall> running;
    if (call >= 0)
        running = std::make_unique<TestCall>(TestCall::Kind(call));
    QCOMPARE(VContactActionList::isPossibleNow(VContactActionList::EType(kind), contactByName(who)),
        possible);
}

void tst_VContactActionList::emailAddressSubActionOpensThatAddress()
{
    QVERIFY(goOnline());
    addChannel(m_anna, Vo::Email, QStringLiteral("b@x.org"));
    addChannel(m_anna, Vo::Email, QStringLiteral("a@x.org"));
    QSignalSpy email(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail));
    VContactActionList list;
    list.loadStandard();
    list.setContact(m_anna);
    QMenu menu;
    list.setMenu(&menu);
    QMenu *mails = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->menu() && action->text() == QLatin1String("Send E-mail"))
            mails = action->menu();
    }
    QVERIFY(mails);
    QCOMPARE(describe(mails->actions()), (QStringList { "a@x.org", "b@x.org" }));
    mails->actions().at(1)->trigger();
    QCOMPARE(email.size(), 1);
    QCOMPARE(email.first().at(0).value<VCommunicationChannel>().id(), QStringLiteral("b@x.org"));
    QCOMPARE(email.first().at(1).value<VComponentLauncher::EmailHandler>(),
        VComponentLauncher::SendEmail);
    // An address removed while the menu was open does nothing.
    QVERIFY(m_anna.removeCommunicationChannel(
        Vo::Email, QStringLiteral("a@x.org"), QStringLiteral("default")));
    mails->actions().at(0)->trigger();
    QCOMPARE(email.size(), 1);
}

void tst_VContactActionList::tagSubActionFollowsItsCheckMark()
{
    QVERIFY(m_anna.addTag(QStringLiteral("friends")));
    QVERIFY(m_blocked.addTag(QStringLiteral("work")));
    VContactActionList list;
    list.loadStandard();
    list.setContact(m_anna);
    QMenu menu;
    list.setMenu(&menu);
    QMenu *groups = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->menu() && action->text() == QLatin1String("Groups"))
            groups = action->menu();
    }
    QVERIFY(groups);
    for (QAction *action : groups->actions()) {
        if (action->text() == QLatin1String("friends")) {
            QVERIFY(action->isChecked());
            // Another window took the tag away meanwhile: unchecking changes nothing.
            QVERIFY(m_anna.removeTag(QStringLiteral("friends")));
            action->trigger();
            QVERIFY(!m_anna.hasTag(QStringLiteral("friends")));
        } else if (action->text() == QLatin1String("work")) {
            QVERIFY(!action->isChecked());
            action->trigger();
            QVERIFY(m_anna.hasTag(QStringLiteral("work")));
            action->trigger();
            QVERIFY(!m_anna.hasTag(QStringLiteral("work")));
        }
    }
}

void tst_VContactActionList::conferenceNeedsMoreThanTheOwnUser_data()
{
    QTest::addColumn<bool>("withChooser");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("keepAnna");
    QTest::addColumn<int>("participants"); // 0: no conference
    QTest::newRow("anna and the own user") << true << true << true << 2;
    QTest::newRow("only the own user") << true << true << false << 0;
    QTest::newRow("cancelled") << true << false << true << 0;
    QTest::newRow("the add-contact dialog, cancelled") << false << false << true << 0;
}

void tst_VContactActionList::conferenceNeedsMoreThanTheOwnUser()
{
    QFETCH(bool, withChooser);
    QFETCH(bool, accept);
    QFETCH(bool, keepAnna);
    QFETCH(int, participants);
    QVERIFY(goOnline());
    QStringList offered;
    if (withChooser) {
        contactactions::setParticipantChooser([&](VContactList *chosen) {
            for (const VContact &c : std::as_const(*chosen))
                offered << c.nickname();
            if (!keepAnna)
                chosen->clear();
            return accept;
        });
    }
    // Without a chooser of the caller's, the participants are picked in the add-contact dialog.
    bool dialogShown = false;
    if (!withChooser) {
        whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
            dialogShown = true;
            dialog->reject();
        });
    }
    QSignalSpy conference(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    QVERIFY(VContactActionList::execute(VContactActionList::etVideoConference, m_anna));
    if (withChooser)
        QCOMPARE(offered, QStringList { "Anna" });
    QCOMPARE(dialogShown, !withChooser);
    QCOMPARE(conference.size(), participants ? 1 : 0);
    if (participants) {
        const auto contacts = conference.first().at(0).value<QList<VContact>>();
        QCOMPARE(contacts, (QList<VContact> { m_anna, VContact::currentUser() }));
        QCOMPARE(conference.first().at(1).toInt(), 3);
    }
}

void tst_VContactActionList::inviteToConferenceDependsOnTheRunningCall_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no call object: invite into the running conference") << -1 << "invite";
    QTest::newRow("a video call: a new conference") << int(TestCall::VideoCall) << "new";
}

void tst_VContactActionList::inviteToConferenceDependsOnTheRunningCall()
{
    QFETCH(int, call);
    QFETCH(QString, expected);
    QVERIFY(goOnline());
    std::unique_ptr<TestCall> running;
    if (call >= 0)
        running = std::make_unique<TestCall>(TestCall::Kind(call));
    QSignalSpy conference(
        VComponentCommunication::instance(), &VComponentCommunication::newConference);
    QSignalSpy invite(VComponentCommunication::instance(),
        qOverload<const VContact &>(&VComponentCommunication::inviteToCurrentConference));
    QVERIFY(VContactActionList::execute(VContactActionList::etInviteToVideoConference, m_anna));
    QCOMPARE(conference.size(), expected == QLatin1String("new") ? 1 : 0);
    QCOMPARE(invite.size(), expected == QLatin1String("invite") ? 1 : 0);
    if (!conference.isEmpty())
        QCOMPARE(conference.first().at(0).value<QList<VContact>>(),
            (QList<VContact> { VContact::currentUser(), m_anna }));
}

QTEST_MAIN(tst_VContactActionList)
#include "tst_vcontactactionlist.moc"
