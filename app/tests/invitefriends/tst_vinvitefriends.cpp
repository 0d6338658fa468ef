// The invite-friends controller, its authorization request window and the wizard against the
// local test service and a real contact store: existence checks, sorting, the requests that
// reach the service, pushes of incoming requests and runs through the wizard's pages.

#include "addressbooktestsupport.h"
#include "addressmodel.h"
#include "commtestsupport.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vinvitefriends.h"
#include "vinvitefriendswizard.h"
#include "vlineedit.h"
#include "vsettings.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

const quint32 OwnId = 700001;
// The recommendation application and the public user data request.
const quint16 ApplRecommendation = 24;
const quint16 SendMail = 4;
const quint16 AllowRequest = 6;
const quint16 RejectRequest = 7;
const quint16 GetPublicUserData = 26;

Friend person(const QString &email)
{
    Friend entry;
    entry.setEmail(email);
    return entry;
}

} // namespace

class tst_VInviteFriends : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void addressTest_data();
    void addressTest();
    void checksOfOneRunAddUpAndSortOncePerUserAndAddress();
    void sortBeforeAnyAnswerMailsEverybody();
    void largeCheckGoesAsSeveralRequestsOfTheSameLayout();
    void largeMailGoesAsSeveralRequestsOfTheSameLayout();
    void invitationsReachTheServiceAndReuseContacts();
    void incomingRequestIsAlwaysAnsweredAndShownAsText_data();
    void incomingRequestIsAlwaysAnsweredAndShownAsText();
    void ownAddressesRunSendsTheMail();
    void navigationRuns_data();
    void navigationRuns();
    void lateAnswerSortsTheSummaryAgain();
    void importRunStartsOnTheListAndForgetsEarlierRuns();
    void importNoticeNotShownAgainWhenChosen();
    void signingOutClosesTheWindows();
    void nothingToSendHidesTheCountsAndSendsNothing();

private:
    bool flush();
    VTestService::Account account(quint32 id, const QString &email) const;

    std::unique_ptr<VTestService> m_service;
    QString m_user;
};

void tst_VInviteFriends::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account own = account(OwnId, QStringLiteral("me@example.org"));
    m_service->addAccount(own);
    m_service->addAccount(account(800001, QStringLiteral("anna@example.org")));
    m_service->addAccount(account(800002, QStringLiteral("bert@example.org")));
    useShortIntervals(*m_service);
    QVERIFY(VBaseUserModel::initialize(QString::number(OwnId)));
    QVERIFY(loginOnlineAndWait(*m_service, OwnId, own.password));
    VCommunicationChannel mine;
    mine.setContact(VContact::currentUser());
    mine.setType(Vo::Email);
    mine.setId(QStringLiteral("me@example.org"));
    mine.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mine));
    QCOMPARE(VContact::currentUser().communicationChannelList(Vo::Email).size(), 1);
}

VTestService::Account tst_VInviteFriends::account(quint32 id, const QString &email) const
{
    VTestService::Account entry;
    entry.userId = id;
    entry.email = email;
    entry.password = "secret";
    return entry;
}

void tst_VInviteFriends::init()
{
    // What an earlier test sent has arrived before the record is cleared.
    QVERIFY(flush());
    m_service->clearReceived();
    m_service->clearReplies();
    VInviteFriends::Instance()->startRun();
}

void tst_VInviteFriends::cleanup() { }

bool tst_VInviteFriends::flush()
{
    CommTestReceiver receiver;
    VCommMain::instance().sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr,
        &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    const bool done = QTest::qWaitFor(
        [&receiver] { return receiver.succeeded.size() + receiver.failed.size() == 1; }, 10000);
    QCoreApplication::processEvents();
    return done;
}

void tst_VInviteFriends::addressTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "anna@example.org" << true;
    QTest::newRow("two letters") << "anna@example.de" << true;
    QTest::newRow("six letters upper") << "anna@example.MUSEUM" << true;
    QTest::newRow("one letter") << "anna@example.x" << false;
    QTest::newRow("seven letters") << "anna@example.abcdefg" << false;
    QTest::newRow("digit in final part") << "anna@example.o1" << false;
    QTest::newRow("two-character middle") << "anna@ab.org" << false;
    QTest::newRow("three-character middle") << "anna@abc.org" << true;
    QTest::newRow("dots inside") << "anna@mail.example.co.org" << true;
    QTest::newRow("starts with dot") << "anna@.example.org" << false;
    QTest::newRow("ends with dash") << "anna@example-.org" << false;
    QTest::newRow("starts with underscore") << "anna@_example.org" << false;
    QTest::newRow("plus inside") << "anna@exa+mple.org" << false;
    QTest::newRow("plus first") << "anna@+example.org" << true;
    QTest::newRow("blank after at") << "anna@ example.org" << true;
    QTest::newRow("empty local part") << "@example.org" << false;
    QTest::newRow("blank and at before") << "a b@c@example.org" << true;
    QTest::newRow("trailing blank") << "anna@example.org " << false;
}

void tst_VInviteFriends::addressTest()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidEmailAddress(text), valid);
}

void tst_VInviteFriends::checksOfOneRunAddUpAndSortOncePerUserAndAddress()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    // Bert is already a contact on the list.
    VContact bert = VContact::createNewContact(QStringLiteral("Bert"), QStringLiteral("contactlist"));
    QVERIFY(bert.isValid());
    bert.addCommunicationChannel(Vo::VorlynRovedavov, QStringLiteral("800002"), QString::number(OwnId));
    bert.setDefaultCommunicationChannel(
        Vo::VorlynRovedavov, QStringLiteral("800002"), QString(), Vo::DefaultCommunicationChannel(400));

    controller->setMailClientFriends({ person(QStringLiteral("anna@example.org")),
        person(QStringLiteral("carl@example.org")), person(QStringLiteral("bert@example.org")) });
    controller->checkFriendsFromMailClients();
    controller->setUserInputFriends({ person(QStringLiteral("anna@example.org")),
        person(QStringLiteral("Carl@example.org")), person(QStringLiteral("dora@example.org")) });
    controller->checkFriendsFromUserInput();
    QVERIFY(flush());
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 2);

    // Both answers count: Anna and Bert were found by the first check only.
    QCOMPARE(controller->existingUsers().keys(),
        QStringList({ QStringLiteral("anna@example.org"), QStringLiteral("bert@example.org") }));
    controller->prepareInvitations();
    const QList<Friend> requests = controller->requestFriends();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).userId(), 800001u);
    QStringList mails;
    for (const Friend &entry : controller->mailFriends())
        mails << entry.email();
    QCOMPARE(mails, QStringList({ QStringLiteral("carl@example.org"), QStringLiteral("dora@example.org") }));

    // Removed from the list, Bert gets a request at the next sort.
    bert.removeTag(QStringLiteral("contactlist"));
    controller->prepareInvitations();
    QCOMPARE(controller->requestFriends().size(), 2);
    bert.removeContact();
}

void tst_VInviteFriends::sortBeforeAnyAnswerMailsEverybody()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    m_service->setReply(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS, { 0, true, {} });
    controller->setUserInputFriends(
        { person(QStringLiteral("anna@example.org")), person(QStringLiteral("eve@example.org")) });
    controller->checkFriendsFromUserInput();
    controller->prepareInvitations();
    QCOMPARE(controller->mailFriends().size(), 2);
    QVERIFY(controller->requestFriends().isEmpty());
}

void tst_VInviteFriends::largeCheckGoesAsSeveralRequestsOfTheSameLayout()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    QList<Friend> many;
    for (int i = 0; i < 3000; ++i) {
        Friend entry = person(QStringLiteral("friend%1@example.org").arg(i));
        entry.setFirstName(QString(12, QLatin1Char('F')));
        entry.setLastName(QString(12, QLatin1Char('L')));
        many << entry;
    }
    many[2999].setEmail(QStringLiteral("anna@example.org"));
    controller->setMailClientFriends(many);
    controller->checkFriendsFromMailClients();
    QVERIFY(flush());
    QVERIFY2(m_service->protocolErrors().isEmpty(), qPrintable(m_service->protocolErrors().join(';')));
    QVERIFY2(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS) > 1, qPrintable(QString::number(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS))));
    int total = 0;
    for (const VTestMessage &sent : m_service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS)) {
        const int count = int(sent.valueAt(0).toUInt());
        QCOMPARE(sent.args.size(), 1 + 3 * count);
        QCOMPARE(sent.args.at(0).type, quint8(ts::DT_UINT32));
        total += count;
    }
    QCOMPARE(total, 3000);
    // The answer of the last part is kept with the others.
    QVERIFY(controller->existingUsers().contains(QStringLiteral("anna@example.org")));
}

void tst_VInviteFriends::largeMailGoesAsSeveralRequestsOfTheSameLayout()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setFromName(QStringLiteral("Me Myself"));
    controller->setFromMail(QStringLiteral("me@example.org"));
    controller->setInfoText(QString(2000, QChar(0x00e4)));
    QList<Friend> many;
    for (int i = 0; i < 3000; ++i)
        many << person(QStringLiteral("a.rather.long.address.of.friend.number%1@example.org").arg(i));
    controller->sendMail(many);
    QVERIFY(flush());
    QVERIFY(m_service->protocolErrors().isEmpty());
    const QList<VTestMessage> mails = m_service->received(ApplRecommendation, SendMail);
    QVERIFY(mails.size() > 1);
    QStringList sent;
    for (const VTestMessage &mail : mails) {
        const int count = int(mail.valueAt(5).toUInt());
        QCOMPARE(mail.args.size(), 6 + count);
        QCOMPARE(QString::fromUtf8(mail.valueAt(3).toByteArray()), QString(2000, QChar(0x00e4)));
        for (int i = 6; i < mail.args.size(); ++i)
            sent << QString::fromUtf8(mail.valueAt(i).toByteArray());
    }
    QCOMPARE(sent.size(), 3000);
    QCOMPARE(sent.first(), many.first().email());
    QCOMPARE(sent.last(), many.last().email());
}

void tst_VInviteFriends::invitationsReachTheServiceAndReuseContacts()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setUserInputFriends({ person(QStringLiteral("anna@example.org")),
        person(QStringLiteral("anna@example.org")), person(QStringLiteral("zoe@example.org")),
        person(QStringLiteral("zoe@example.org")) });
    controller->checkFriendsFromUserInput();
    QVERIFY(flush());
    controller->setFromName(QStringLiteral("Me Myself"));
    controller->setFromMail(QStringLiteral("me@example.org"));
    controller->setInfoText(QStringLiteral("Join me"));
    controller->prepareInvitations();
    QSignalSpy authorization(VComponentCommunication::instance(), &VComponentCommunication::requestAuthorization);
    controller->sendInvitations();
    controller->sendInvitations();
    QVERIFY(flush());

    const QList<VTestMessage> mails = m_service->received(ApplRecommendation, SendMail);
    QCOMPARE(mails.size(), 2);
    const VTestMessage &mail = mails.at(0);
    QCOMPARE(mail.args.size(), 7);
    QCOMPARE(mail.args.at(0).type, quint8(ts::DT_UINT16));
    QCOMPARE(mail.args.at(5).type, quint8(ts::DT_UINT16));
    QCOMPARE(mail.valueAt(5).toUInt(), 1u);
    QCOMPARE(QString::fromUtf8(mail.valueAt(1).toByteArray()), QStringLiteral("Me Myself"));
    QCOMPARE(QString::fromUtf8(mail.valueAt(3).toByteArray()), QStringLiteral("Join me"));
    QCOMPARE(QString::fromUtf8(mail.valueAt(6).toByteArray()), QStringLiteral("zoe@example.org"));

    // One request per run, and the second run reuses the contact made by the first.
    QCOMPARE(authorization.size(), 2);
    const auto channel = authorization.at(0).at(0).value<VCommunicationChannel>();
    QCOMPARE(channel.id(), QStringLiteral("800001"));
    QCOMPARE(authorization.at(0).at(1).toString(), QStringLiteral("Join me"));
    const VContact anna = VContact::contactOf(Vo::VorlynRovedavov, QStringLiteral("800001"));
    QVERIFY(anna.isValid());
    QCOMPARE(anna.communicationChannelList(Vo::VorlynRovedavov).size(), 1);
    QCOMPARE(anna.communicationChannelList(Vo::Email).size(), 1);
    QCOMPARE(authorization.at(1).at(0).value<VCommunicationChannel>().contact(), anna);
}

void tst_VInviteFriends::incomingRequestIsAlwaysAnsweredAndShownAsText_data()
{
    QTest::addColumn<QList<VTestArg>>("args");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no arguments") << QList<VTestArg>() << false;
    QTest::newRow("id only") << QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERID, 800002u } } << false;
    QTest::newRow("id and message")
        << QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERID, 800002u },
               { ts::DT_TEXT, ts::DF_AUTHINFOTEXT, QByteArray("<b>hi</b> & welcome") } }
        << true;
}

void tst_VInviteFriends::incomingRequestIsAlwaysAnsweredAndShownAsText()
{
    QFETCH(QList<VTestArg>, args);
    QFETCH(bool, accepted);
    // Nothing in the program registers the push: the test does, under a command of its own.
    const quint16 command = 0x8105;
    QVERIFY(VCommMain::instance().setRequestHandler(ApplRecommendation, command,
        VInviteFriends::Instance(), SLOT(receivedRecoAuthRequest(vorlyn::Request *))));
    m_service->setReply(ts::APPL_USERDATA, GetPublicUserData,
        { 0, false, QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERID, 800002u },
                        { ts::DT_TEXT, ts::DF_USERNAME, QByteArray("<i>bert</i>") } } });
    // An answer for somebody who asked nothing goes nowhere.
    VInviteFriends::Instance()->sendRecoAuthRequestAllow(800002);

    VTestMessage push(ApplRecommendation, command);
    push.args = args;
    const quint32 pushId = m_service->sendPush(push);
    QVERIFY(pushId != 0);
    // Answered in every case, also when it cannot be read.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->answerTo(pushId).has_value(), 10000);
    QVERIFY(flush());
    QCOMPARE(m_service->receivedCount(ApplRecommendation, AllowRequest), 0);
    QPointer<VInviteFriendsAuthDialog> dialog;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *candidate = qobject_cast<VInviteFriendsAuthDialog *>(widget);
        if (candidate && candidate->isVisible() && candidate->userId() == 800002)
            dialog = candidate;
    }
    QCOMPARE(!dialog.isNull(), accepted);
    if (!accepted)
        return;
    QCOMPARE(dialog->messageBox()->toPlainText(), QStringLiteral("<b>hi</b> & welcome"));
    QTRY_COMPARE(dialog->nameLabel()->text(), QStringLiteral("<b>&lt;i&gt;bert&lt;/i&gt;</b>"));
    dialog->findChild<QPushButton *>(QStringLiteral("decline"))->click();
    QTRY_VERIFY(dialog.isNull());
    // Only one answer per request.
    VInviteFriends::Instance()->sendRecoAuthRequestAllow(800002);
    QVERIFY(flush());
    const auto rejects = m_service->received(ApplRecommendation, RejectRequest);
    QCOMPARE(rejects.size(), 1);
    QCOMPARE(rejects.at(0).valueAt(0).toUInt(), 800002u);
    QCOMPARE(m_service->receivedCount(ApplRecommendation, AllowRequest), 0);
}

void tst_VInviteFriends::ownAddressesRunSendsTheMail()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->showWizard();
    auto *wizard = qobject_cast<VInviteFriendsWizard *>(controller->inviteWizard());
    QVERIFY(wizard);
    QCOMPARE(wizard->currentId(), 0);
    QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
    wizard->setField(QStringLiteral("custommail"), true);
    QVERIFY(wizard->button(QWizard::NextButton)->isEnabled());
    wizard->next();
    QCOMPARE(wizard->currentId(), 2);
    auto *page = static_cast<Step3 *>(wizard->currentPage());
    // The own address is refused, by the button as by Next.
    page->emailEdit()->setText(QStringLiteral("ME@example.org"));
    page->emailEdited(page->emailEdit()->text());
    QVERIFY(!page->addButton()->isEnabled());
    QVERIFY(!page->isComplete());
    page->emailEdit()->setText(QStringLiteral("  zoe@example.org "));
    page->emailEdited(page->emailEdit()->text());
    QVERIFY(page->isComplete());
    wizard->next();
    QCOMPARE(wizard->currentId(), 4);
    QCOMPARE(page->list()->count(), 1);
    QCOMPARE(page->list()->item(0)->text(), QStringLiteral("zoe@example.org"));
    auto *message = static_cast<Step5 *>(wizard->currentPage());
    QVERIFY(!message->isComplete());
    message->messageEdit()->setPlainText(QStringLiteral("   "));
    QCOMPARE(message->isComplete(), message->mailBox()->count() > 0);
    if (message->mailBox()->count() == 0)
        QSKIP("the signed-in user has no own address in this store");
    wizard->next();
    QCOMPARE(wizard->currentId(), 5);
    QVERIFY(flush());
    auto *summary = static_cast<Step6 *>(wizard->currentPage());
    QTRY_VERIFY(summary->mailCountLabel()->isVisible());
    QVERIFY(summary->mailCountLabel()->text().startsWith(QStringLiteral("1 ")));
    QVERIFY(!summary->requestCountLabel()->isVisible());
    wizard->button(QWizard::FinishButton)->click();
    QVERIFY(flush());
    const auto mails = m_service->received(ApplRecommendation, SendMail);
    QCOMPARE(mails.size(), 1);
    QCOMPARE(QString::fromUtf8(mails.at(0).valueAt(2).toByteArray()), QStringLiteral("me@example.org"));
    QVERIFY(!wizard->isVisible());

    // A second showing starts afresh.
    controller->showWizard();
    QCOMPARE(wizard->currentId(), 0);
    QVERIFY(!wizard->field(QStringLiteral("custommail")).toBool());
    QCOMPARE(page->list()->count(), 0);
    QVERIFY(message->messageEdit()->toPlainText().isEmpty());
    wizard->hide();
}

void tst_VInviteFriends::navigationRuns_data()
{
    QTest::addColumn<bool>("books");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("tickEntries");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("address books") << true << false << true << QList<int> { 0, 1, 4, 5 };
    QTest::newRow("own addresses") << false << true << true << QList<int> { 0, 2, 4, 5 };
    QTest::newRow("both") << true << true << true << QList<int> { 0, 1, 2, 4, 5 };
    QTest::newRow("books, nothing ticked") << true << false << false << QList<int> { 0, 1, 2, 4, 5 };
}

void tst_VInviteFriends::navigationRuns()
{
    QFETCH(bool, books);
    QFETCH(bool, own);
    QFETCH(bool, tickEntries);
    QFETCH(QList<int>, pages);
    // One address book with one person.
    QVERIFY(addressbooktest::writeFile(addressbooktest::contactFolder() + QStringLiteral("/anna.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Adler;Anna;;;\r\nEMAIL:anna@example.org\r\n"
        "END:VCARD\r\n"));
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->showWizard();
    auto *wizard = qobject_cast<VInviteFriendsWizard *>(controller->inviteWizard());
    wizard->setField(QStringLiteral("outlook"), books);
    wizard->setField(QStringLiteral("custommail"), own);
    QList<int> visited { wizard->currentId() };
    while (wizard->currentId() != VInviteFriendsWizard::PageSummary && visited.size() < 8) {
        if (wizard->currentId() == VInviteFriendsWizard::PageAddressBooks) {
            auto *page = static_cast<Step2 *>(wizard->currentPage());
            QVERIFY(page->model());
            QCOMPARE(page->model()->rowCount(), 1);
            tickEntries ? page->model()->selectAll() : page->model()->deselectAll();
        } else if (wizard->currentId() == VInviteFriendsWizard::PageAddresses) {
            auto *page = static_cast<Step3 *>(wizard->currentPage());
            page->emailEdit()->setText(QStringLiteral("zoe@example.org"));
        } else if (wizard->currentId() == VInviteFriendsWizard::PageMessage) {
            static_cast<Step5 *>(wizard->currentPage())->messageEdit()->setPlainText(QStringLiteral("hi"));
        }
        QVERIFY2(wizard->currentPage()->isComplete(), qPrintable(QString::number(wizard->currentId())));
        wizard->next();
        visited << wizard->currentId();
    }
    QCOMPARE(visited, pages);
    QCOMPARE(controller->mailClientFriends().size(), books && tickEntries ? 1 : 0);
    wizard->hide();
}

void tst_VInviteFriends::lateAnswerSortsTheSummaryAgain()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->showWizard();
    auto *wizard = qobject_cast<VInviteFriendsWizard *>(controller->inviteWizard());
    wizard->setField(QStringLiteral("custommail"), true);
    wizard->next();
    auto *addresses = static_cast<Step3 *>(wizard->currentPage());
    addresses->emailEdit()->setText(QStringLiteral("anna@example.org"));
    addresses->btnAddClicked();
    addresses->emailEdit()->setText(QStringLiteral("zoe@example.org"));
    wizard->next();
    QCOMPARE(addresses->list()->count(), 2);
    static_cast<Step5 *>(wizard->currentPage())->messageEdit()->setPlainText(QStringLiteral("hi"));
    // The check is still on its way when the summary is shown.
    wizard->next();
    QCOMPARE(wizard->currentId(), int(VInviteFriendsWizard::PageSummary));
    auto *summary = static_cast<Step6 *>(wizard->currentPage());
    QVERIFY(summary->mailCountLabel()->isVisibleTo(wizard));
    QVERIFY(!summary->requestCountLabel()->isVisibleTo(wizard));
    QVERIFY(summary->mailCountLabel()->text().startsWith(QStringLiteral("2 ")));
    QVERIFY(flush());
    QTRY_VERIFY(summary->requestCountLabel()->isVisibleTo(wizard));
    QVERIFY(summary->mailCountLabel()->text().startsWith(QStringLiteral("1 ")));
    QCOMPARE(controller->requestFriends().size(), 1);
    wizard->hide();
}

void tst_VInviteFriends::importRunStartsOnTheListAndForgetsEarlierRuns()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setMailClientFriends({ person(QStringLiteral("old@example.org")) });
    controller->openImportWizard(
        { QStringLiteral("b@example.org"), QStringLiteral("a@example.org") });
    QPointer<QDialog> dialog = controller->importWizard();
    auto *wizard = qobject_cast<VInviteFriendsWizard *>(dialog.data());
    QVERIFY(wizard);
    QVERIFY(controller->mailClientFriends().isEmpty());
    QCOMPARE(wizard->currentId(), int(VInviteFriendsWizard::PageAddresses));
    auto *page = static_cast<Step3 *>(wizard->currentPage());
    QVERIFY(!page->emailEdit());
    QCOMPARE(page->list()->count(), 2);
    QCOMPARE(page->list()->item(0)->text(), QStringLiteral("b@example.org"));
    QVERIFY(!wizard->button(QWizard::BackButton)->isVisible() || !wizard->button(QWizard::BackButton)->isEnabled());
    // A second notice only brings the open wizard up.
    controller->openImportWizard({ QStringLiteral("c@example.org") });
    QCOMPARE(controller->importWizard(), dialog.data());
    QCOMPARE(page->list()->count(), 2);

    page->dontShowAgainBox()->setChecked(true);
    QVERIFY(VSettings(QStringLiteral("vorlyn"), UserScope).value(QStringLiteral("invitefriends/emailcontacts/dontShowAgain")).toBool());
    page->dontShowAgainBox()->setChecked(false);
    QVERIFY(!VSettings(QStringLiteral("vorlyn"), UserScope).value(QStringLiteral("invitefriends/emailcontacts/dontShowAgain"), true).toBool());

    wizard->next();
    QCOMPARE(wizard->currentId(), int(VInviteFriendsWizard::PageMessage));
    QCOMPARE(controller->userInputFriends().size(), 2);
    wizard->reject();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(!controller->importWizard());
}

void tst_VInviteFriends::importNoticeNotShownAgainWhenChosen()
{
    VSettings(QStringLiteral("vorlyn"), UserScope).setValue(QStringLiteral("invitefriends/emailcontacts/dontShowAgain"), true);
    VInviteFriends::Instance()->openImportWizard({ QStringLiteral("a@example.org") });
    QVERIFY(!VInviteFriends::Instance()->importWizard());
    VSettings(QStringLiteral("vorlyn"), UserScope).setValue(QStringLiteral("invitefriends/emailcontacts/dontShowAgain"), false);
}

void tst_VInviteFriends::signingOutClosesTheWindows()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->showWizard();
    controller->openImportWizard({ QStringLiteral("a@example.org") });
    QPointer<QDialog> import = controller->importWizard();
    QVERIFY(import);
    QPointer<VInviteFriendsAuthDialog> dialog = new VInviteFriendsAuthDialog;
    dialog->show();
    Q_EMIT VComponentCommunication::instance()->signOut();
    // The import form and the request window are gone, the invite form is only hidden.
    QTRY_VERIFY(import.isNull());
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(controller->inviteWizard());
    QVERIFY(!controller->inviteWizard()->isVisible());
}

void tst_VInviteFriends::nothingToSendHidesTheCountsAndSendsNothing()
{
    // Nothing ticked in the address books and no own address typed in.
    QVERIFY(addressbooktest::writeFile(addressbooktest::contactFolder() + QStringLiteral("/anna.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Adler;Anna;;;\r\nEMAIL:anna@example.org\r\n"
        "END:VCARD\r\n"));
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->showWizard();
    auto *wizard = qobject_cast<VInviteFriendsWizard *>(controller->inviteWizard());
    wizard->setField(QStringLiteral("outlook"), true);
    wizard->next();
    static_cast<Step2 *>(wizard->currentPage())->model()->deselectAll();
    wizard->next();
    QCOMPARE(wizard->currentId(), int(VInviteFriendsWizard::PageAddresses));
    // Going on is possible only with an address.
    QVERIFY(!wizard->currentPage()->isComplete());
    wizard->back();
    wizard->back();
    wizard->setField(QStringLiteral("outlook"), false);
    wizard->setField(QStringLiteral("custommail"), true);
    wizard->next();
    auto *addresses = static_cast<Step3 *>(wizard->currentPage());
    addresses->emailEdit()->setText(QStringLiteral("anna@example.org"));
    addresses->btnAddClicked();
    addresses->list()->item(0)->setSelected(true);
    QVERIFY(addresses->delButton()->isEnabled());
    addresses->btnDelClicked();
    QVERIFY(!addresses->isComplete());
    addresses->emailEdit()->setText(QStringLiteral("bert@example.org"));
    // The answer for one address as the server gives it: the count, then address, id and names.
    m_service->setReply(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS,
        { 0, false, QList<VTestArg> { { ts::DT_UINT32, ts::DF_USERCOUNT, 1u },
                        { ts::DT_TEXT, ts::DF_EMAIL, QByteArray("bert@example.org") },
                        { ts::DT_UINT32, ts::DF_USERID, 800002u },
                        { ts::DT_TEXT, ts::DF_FIRSTNAME, QByteArray("Bert") },
                        { ts::DT_TEXT, ts::DF_LASTNAME, QByteArray("Brand") } } });
    wizard->next();
    QVERIFY(flush());
    static_cast<Step5 *>(wizard->currentPage())->messageEdit()->setPlainText(QStringLiteral("hi"));
    // Bert is a user of the service; he is put on the contact list before the summary.
    VContact bert = VContact::createNewContact(QStringLiteral("Bert"), QStringLiteral("contactlist"));
    bert.addCommunicationChannel(Vo::VorlynRovedavov, QStringLiteral("800002"), QString::number(OwnId));
    bert.setDefaultCommunicationChannel(
        Vo::VorlynRovedavov, QStringLiteral("800002"), QString(), Vo::DefaultCommunicationChannel(400));
    wizard->next();
    auto *summary = static_cast<Step6 *>(wizard->currentPage());
    QVERIFY(!summary->mailCountLabel()->isVisibleTo(wizard));
    QVERIFY(!summary->requestCountLabel()->isVisibleTo(wizard));
    QSignalSpy authorization(VComponentCommunication::instance(), &VComponentCommunication::requestAuthorization);
    wizard->button(QWizard::FinishButton)->click();
    QVERIFY(flush());
    QCOMPARE(m_service->receivedCount(ApplRecommendation, SendMail), 0);
    QCOMPARE(authorization.size(), 0);
    bert.removeContact();
}

QTEST_MAIN(tst_VInviteFriends)
#include "tst_vinvitefriends.moc"
