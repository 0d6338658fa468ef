// The authorization request and answer dialogs and the delete-contact dialogs, on a real store
// filled by a login at the local test service: their buttons change the store and raise the
// bus signals, and the real contact synchronizer sends what the service must learn.

#include "syncsession.h"

#include "modaltestutil.h"
#include "vauthorizationdialogsupport.h"
#include "vauthorizationreceiveresponsedialog.h"
#include "vauthorizationsendrequestdialog.h"
#include "vauthorizationsendresponsedialog.h"
#include "vcomponentcommunication.h"
#include "vdeletecontactdialog.h"
#include "vdeletecontactnotedialog.h"
#include "vtagseditdialog.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::synctest;
using Msg = VSynchronizerProtocolMessage;

namespace {

const QString Marker = QStringLiteral(
    "000 don't send this as message to other user - it was only a deletenotice 000");

constexpr quint32 Stranger = 100002; // known to the service, not a contact
constexpr quint32 Friend = 100003;   // a contact of the user

// A contact of another network (ICQ) with one channel.
VContact imContact(const QString &nickname, const QString &id = QStringLiteral("4711"),
    const QString &account = QStringLiteral("55555"))
{
    const VContact contact = VBaseUserModel::createContact(nickname, QStringLiteral("all"));
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(30));
    channel.setId(id);
    channel.setAccountId(account);
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return contact;
}

VCommunicationChannel imChannelOf(const VContact &contact)
{
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList(Vo::CommunicationChannelType(30));
    return channels.isEmpty() ? VCommunicationChannel() : channels.first();
}

// A contact of the user: the store's removal takes the tag "all" and marks the record to go
// at logout.
bool inStore(const VContact &contact)
{
    return VBaseUserModel::hasLocalId(contact.toLocalId())
        && VBaseUserModel::hasTag(contact, QStringLiteral("all"))
        && !contact.value(Vo::InternalDeleteAfterLogoutRole).toBool();
}

template <typename T> void clickAndSettle(T *dialog, QPushButton *button)
{
    QPointer<T> guard = dialog;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(guard.isNull(), "the dialog deletes itself when it is closed");
}

} // namespace

class tst_VAuthorizationDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Request dialog
    void requestGoesThroughTheChosenChannel_data();
    void requestGoesThroughTheChosenChannel();
    void requestWaitsForAChannel();
    void requestReachesTheServiceAndMakesTheContactPermanent_data();
    void requestReachesTheServiceAndMakesTheContactPermanent();
    void requestMovesTheChannelToTheOwnAccount();
    void requestDialogFormAndSignOut();

    // Answer to a request
    void acceptReachesTheService();
    void rejectOfAServiceContactGoesAtOnceWithoutText();
    void rejectOfAnotherNetworkAsksForAnExplanation();
    void blockServiceContactKeepsItHidden();
    void blockAnotherNetworksContactRemovesIt();
    void requestShowsTheSenderAsText_data();
    void requestShowsTheSenderAsText();
    void closingReportsTheChannelOnceAndChangesNothing_data();
    void closingReportsTheChannelOnceAndChangesNothing();
    void lookChangeRetranslates();

    // The other side's answer
    void acceptedAnswerAccomplishes();
    void rejectedAnswerCloseRemovesWithoutTellingTheServer_data();
    void rejectedAnswerCloseRemovesWithoutTellingTheServer();
    void rejectedAnswerClosedByTheWindowKeepsTheContact();
    void unknownAnswerKindShowsTheFirstPage();
    void editTagsRefreshesTheTagView();

    // Deleting
    void deleteWithStatementReachesTheService();
    void deleteOfAnotherNetworksContactHidesTheStatement();
    void deleteCancelKeepsTheContact();
    void deleteOfAnInvalidContact();
    void deleteQuestionShowsTheNicknameAsText();
    void deleteNoticeCloseSendsNoDeletion();
    void deleteNoticeWindowCloseKeepsTheContact();
    void deleteNoticeFollowsTheNickname();

private:
    std::unique_ptr<SyncSession> m_session;
};

void tst_VAuthorizationDialogs::init()
{
    m_session = std::make_unique<SyncSession>();
    m_session->addUser(Stranger);
    m_session->addUser(Friend);
    m_session->directory().setList(OwnId, VTestDirectory::KnownUsers, { Friend });
    QVERIFY(m_session->start());
    m_session->service->clearReceived();
}

void tst_VAuthorizationDialogs::cleanup()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top))
            top->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_session.reset();
}

// --- Request dialog --------------------------------------------------------------------------

void tst_VAuthorizationDialogs::requestGoesThroughTheChosenChannel_data()
{
    QTest::addColumn<bool>("withService");
    QTest::addColumn<QString>("expectedId");
    QTest::newRow("service channel among others") << true << QString::number(Friend);
    QTest::newRow("only other networks: the first") << false << QStringLiteral("4711");
}

void tst_VAuthorizationDialogs::requestGoesThroughTheChosenChannel()
{
    QFETCH(bool, withService);
    QFETCH(QString, expectedId);
    VContact contact;
    if (withService) {
        contact = SyncSession::contactOfUser(Friend);
        VCommunicationChannel icq;
        icq.setContact(contact);
        icq.setType(Vo::CommunicationChannelType(30));
        icq.setId(QStringLiteral("9999"));
        icq.setAccountId(QStringLiteral("55555"));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(icq));
    } else {
        contact = imContact(QStringLiteral("Buddy"));
        VCommunicationChannel second;
        second.setContact(contact);
        second.setType(Vo::CommunicationChannelType(40));
        second.setId(QStringLiteral("buddy@msn"));
        second.setAccountId(QStringLiteral("me@msn"));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(second));
        QCOMPARE(contact.communicationChannelList().first().id(), expectedId);
    }
    VAuthorizationSendRequestDialog dialog(contact, nullptr);
    QCOMPARE(dialog.channel().id(), expectedId);
    QVERIFY(dialog.m_sendButton->isEnabled());

    // Built from a channel, the dialog chooses again from the channel's contact.
    VCommunicationChannel naming = contact.communicationChannelList().last();
    auto *fromChannel = new VAuthorizationSendRequestDialog(naming, nullptr);
    QCOMPARE(fromChannel->contact(), contact);
    QCOMPARE(fromChannel->channel().id(), expectedId);
    fromChannel->close();
}

void tst_VAuthorizationDialogs::requestWaitsForAChannel()
{
    const VContact bare = VBaseUserModel::createContact(QStringLiteral("Nobody"), QString());
    auto *dialog = new VAuthorizationSendRequestDialog(bare, nullptr);
    QPointer<VAuthorizationSendRequestDialog> guard = dialog;
    dialog->show();
    QVERIFY(!dialog->channel().isValid());
    QVERIFY(!dialog->m_sendButton->isEnabled());

    // The channel arrives later: the contact's signal mapper reports it.
    VCommunicationChannel icq;
    icq.setContact(bare);
    icq.setType(Vo::CommunicationChannelType(30));
    icq.setId(QStringLiteral("1234"));
    icq.setAccountId(QStringLiteral("55555"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(icq));
    QTRY_VERIFY(dialog->m_sendButton->isEnabled());
    QCOMPARE(dialog->channel().id(), QStringLiteral("1234"));
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void tst_VAuthorizationDialogs::requestReachesTheServiceAndMakesTheContactPermanent_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("with text") << QStringLiteral("Hallo, ich bin's – Jörg <b>");
    QTest::newRow("empty text") << QString();
}

void tst_VAuthorizationDialogs::requestReachesTheServiceAndMakesTheContactPermanent()
{
    QFETCH(QString, text);
    // A user found by a search: known to the store, to be deleted after logout, not listed.
    const VContact stranger = VBaseUserModel::createContact(QString(), QString());
    QVERIFY(stranger.setValue(true, Vo::InternalDeleteAfterLogoutRole));
    VCommunicationChannel channel;
    channel.setContact(stranger);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QString::number(Stranger));
    channel.setAccountId(QString::number(OwnId));
    channel.setRole(Vo::AccountIdRole);
    channel.setDefault(Vo::DefaultChannel);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));

    QSignalSpy raised(VComponentCommunication::instance(),
        &VComponentCommunication::requestAuthorization);
    auto *dialog = new VAuthorizationSendRequestDialog(stranger, nullptr);
    dialog->show();
    QCOMPARE(dialog->m_stackedWidget->currentIndex(), 0);
    dialog->m_messageEdit->setPlainText(text);
    QTest::mouseClick(dialog->m_sendButton, Qt::LeftButton);

    // The confirmation follows at once; the dialog stays until it is closed.
    QCOMPARE(dialog->m_stackedWidget->currentIndex(), 1);
    QVERIFY(dialog->isSent());
    QCOMPARE(raised.count(), 1);
    QCOMPARE(raised.first().at(1).toString(), text);
    QVERIFY(stranger.hasTag(QStringLiteral("all")));
    QVERIFY(!stranger.value(Vo::InternalDeleteAfterLogoutRole).isValid()
        || !stranger.value(Vo::InternalDeleteAfterLogoutRole).toBool());

    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHREQUEST).size(), 1, 30000);
    const VTestMessage sent = m_session->received(Msg::CMD_CL_UD_SENDAUTHREQUEST).first();
    QCOMPARE(argValues(sent, Msg::DF_TOUSERID), QVariantList { Stranger });
    QCOMPARE(argValues(sent, VProtocolDef::DF_AUTHINFOTEXT), QVariantList { text.toUtf8() });
    QCOMPARE(m_session->directory().list(OwnId, VTestDirectory::AuthWaiting),
        QList<quint32> { Stranger });

    clickAndSettle(dialog, dialog->m_closeButton);
}

void tst_VAuthorizationDialogs::requestMovesTheChannelToTheOwnAccount()
{
    // The user has two accounts on the network; the contact came in through the second.
    const VContact me = VContact::currentUser();
    QVERIFY(me.isValid());
    for (const char *account : { "111", "222" }) {
        VCommunicationChannel own;
        own.setContact(me);
        own.setType(Vo::CommunicationChannelType(30));
        own.setId(QString::fromLatin1(account));
        own.setAccountId(QString::fromLatin1(account));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(own));
    }
    QCOMPARE(me.communicationChannelList(Vo::CommunicationChannelType(30)).first().id(),
        QStringLiteral("111"));
    const VContact buddy = imContact(QStringLiteral("Buddy"), QStringLiteral("4711"),
        QStringLiteral("222"));

    QSignalSpy raised(VComponentCommunication::instance(),
        &VComponentCommunication::requestAuthorization);
    auto *dialog = new VAuthorizationSendRequestDialog(buddy, nullptr);
    dialog->show();
    QCOMPARE(dialog->channel().accountId(), QStringLiteral("222"));
    QTest::mouseClick(dialog->m_sendButton, Qt::LeftButton);

    QCOMPARE(raised.count(), 1);
    const auto sentOn = raised.first().at(0).value<VCommunicationChannel>();
    QCOMPARE(sentOn.id(), QStringLiteral("4711"));
    QCOMPARE(sentOn.accountId(), QStringLiteral("111"));
    // The contact keeps exactly one channel with that id, now on the first own account.
    const QList<VCommunicationChannel> channels
        = buddy.communicationChannelList(Vo::CommunicationChannelType(30));
    QCOMPARE(channels.size(), 1);
    QCOMPARE(channels.first().accountId(), QStringLiteral("111"));
    clickAndSettle(dialog, dialog->m_closeButton);
}

void tst_VAuthorizationDialogs::requestDialogFormAndSignOut()
{
    auto *dialog = new VAuthorizationSendRequestDialog(SyncSession::contactOfUser(Friend), nullptr);
    QPointer<VAuthorizationSendRequestDialog> guard = dialog;
    dialog->show();
    QCOMPARE(dialog->size(), QSize(472, 270));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Authorization"));
    QVERIFY(dialog->m_sendButton->isDefault());
    QCOMPARE(dialog->m_avatarWidget1->contact(), SyncSession::contactOfUser(Friend));
    QCOMPARE(dialog->m_avatarWidget2->contact(), SyncSession::contactOfUser(Friend));
    QVERIFY(!dialog->m_messageEdit->isReadOnly());
    // Centred on the available geometry of the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(dialog->geometry().center().x() - available.center().x()) <= 1);

    QSignalSpy raised(VComponentCommunication::instance(),
        &VComponentCommunication::requestAuthorization);
    VComponentCommunication::emitSignOut();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QCOMPARE(raised.count(), 0);
}

// --- Answer to a request ---------------------------------------------------------------------

void tst_VAuthorizationDialogs::acceptReachesTheService()
{
    m_session->directory().setList(OwnId, VTestDirectory::AuthRequested, { Stranger });
    QVERIFY(m_session->relogin());
    m_session->service->clearReceived();
    const VCommunicationChannel asking = SyncSession::channelOfUser(Stranger);
    QVERIFY(asking.isValid());

    QSignalSpy quest(VComponentCommunication::instance(),
        &VComponentCommunication::questForNewAllowedUserData);
    QSignalSpy removeRequest(VComponentCommunication::instance(),
        &VComponentCommunication::removeAuthorizationRequest);
    auto *dialog = new VAuthorizationSendResponseDialog(asking, QStringLiteral("Bitte"), nullptr);
    QSignalSpy reported(dialog, &VAuthorizationSendResponseDialog::authdialogClosed);
    dialog->show();
    QCOMPARE(dialog->m_messageEdit->text(), QStringLiteral("\"Bitte\""));
    clickAndSettle(dialog, dialog->m_acceptButton);

    QCOMPARE(reported.count(), 1);
    QCOMPARE(quest.count(), 1);
    QCOMPARE(removeRequest.count(), 1);
    const VContact contact = SyncSession::contactOfUser(Stranger);
    QVERIFY(contact.hasTag(QStringLiteral("all")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHALLOW).size(), 1, 30000);
    QCOMPARE(argValues(m_session->received(Msg::CMD_CL_UD_SENDAUTHALLOW).first(), Msg::DF_USERID),
        QVariantList { Stranger });
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::AuthRequested).isEmpty());
}

void tst_VAuthorizationDialogs::rejectOfAServiceContactGoesAtOnceWithoutText()
{
    m_session->directory().setList(OwnId, VTestDirectory::AuthRequested, { Stranger });
    QVERIFY(m_session->relogin());
    m_session->service->clearReceived();
    const VCommunicationChannel asking = SyncSession::channelOfUser(Stranger);
    const VContact contact = asking.contact();
    QVERIFY(contact.isValid());

    QSignalSpy rejected(VComponentCommunication::instance(),
        &VComponentCommunication::rejectAuthorization);
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    auto *dialog = new VAuthorizationSendResponseDialog(asking, QString(), nullptr);
    dialog->show();
    clickAndSettle(dialog, dialog->m_rejectButton);

    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), Marker);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(rejected.first().at(1).toString().isEmpty());
    QVERIFY(!inStore(contact));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHREJECT).size(), 1, 30000);
    const VTestMessage sent = m_session->received(Msg::CMD_CL_UD_SENDAUTHREJECT).first();
    QCOMPARE(argValues(sent, Msg::DF_USERID), QVariantList { Stranger });
    QVERIFY(argValues(sent, Msg::DF_MESSAGE).isEmpty());
    // The removal only mirrored the refusal: no deletion went out.
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
}

void tst_VAuthorizationDialogs::rejectOfAnotherNetworkAsksForAnExplanation()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    const VCommunicationChannel channel = imChannelOf(buddy);
    QSignalSpy rejected(VComponentCommunication::instance(),
        &VComponentCommunication::rejectAuthorization);
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    auto *dialog = new VAuthorizationSendResponseDialog(channel, QString(), nullptr);
    dialog->show();
    QTest::mouseClick(dialog->m_rejectButton, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->m_stackedWidget->currentIndex(), 1);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(inStore(buddy));

    dialog->m_messageEdit2->setPlainText(QStringLiteral("Kenne dich nicht"));
    clickAndSettle(dialog, dialog->m_sendRejectButton);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(rejected.first().at(1).toString(), QStringLiteral("Kenne dich nicht"));
    QVERIFY(!inStore(buddy));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), Marker);
}

void tst_VAuthorizationDialogs::blockServiceContactKeepsItHidden()
{
    m_session->directory().setList(OwnId, VTestDirectory::AuthRequested, { Stranger });
    QVERIFY(m_session->relogin());
    const VCommunicationChannel asking = SyncSession::channelOfUser(Stranger);
    const VContact contact = asking.contact();
    QSignalSpy rejected(VComponentCommunication::instance(),
        &VComponentCommunication::rejectAuthorization);
    auto *dialog = new VAuthorizationSendResponseDialog(asking, QString(), nullptr);
    dialog->show();
    clickAndSettle(dialog, dialog->m_blockButton);

    QVERIFY(inStore(contact));
    QVERIFY(contact.hasTag(QStringLiteral("block")));
    QCOMPARE(rejected.count(), 1);
    QVERIFY(rejected.first().at(1).toString().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_session->directory().list(OwnId, VTestDirectory::BlockList).contains(Stranger), 30000);
}

void tst_VAuthorizationDialogs::blockAnotherNetworksContactRemovesIt()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    QSignalSpy rejected(VComponentCommunication::instance(),
        &VComponentCommunication::rejectAuthorization);
    auto *dialog = new VAuthorizationSendResponseDialog(imChannelOf(buddy), QString(), nullptr);
    dialog->show();
    clickAndSettle(dialog, dialog->m_blockButton);
    QVERIFY(!inStore(buddy));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), Marker);
    QCOMPARE(rejected.count(), 1);
}

void tst_VAuthorizationDialogs::requestShowsTheSenderAsText_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mark-up in both") << QStringLiteral("<b>Eve</b> & co")
                                     << QStringLiteral("<img src=x>") << QStringLiteral("\"<img src=x>\"");
    QTest::newRow("no statement") << QStringLiteral("Ada") << QString() << QString();
}

void tst_VAuthorizationDialogs::requestShowsTheSenderAsText()
{
    QFETCH(QString, nickname);
    QFETCH(QString, statement);
    QFETCH(QString, shown);
    const VContact buddy = imContact(nickname);
    QVERIFY(buddy.setNickname(nickname));
    auto *dialog = new VAuthorizationSendResponseDialog(imChannelOf(buddy), statement, nullptr);
    dialog->show();
    QCOMPARE(dialog->m_messageEdit->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->m_messageEdit->text(), shown);
    QCOMPARE(dialog->m_legendLabel->text(),
        QStringLiteral("<h4>%1</h4><br>want to add you to its contact list.")
            .arg(nickname.toHtmlEscaped()));
    QVERIFY(dialog->m_profileButton->isHidden());
    QVERIFY(!dialog->m_messangerTypeIcon->pixmap().isNull());
    dialog->close();
}

void tst_VAuthorizationDialogs::closingReportsTheChannelOnceAndChangesNothing_data()
{
    QTest::addColumn<int>("how"); // 0 close(), 1 reject() (Escape), 2 sign-out
    QTest::newRow("window closed") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("sign-out") << 2;
}

void tst_VAuthorizationDialogs::closingReportsTheChannelOnceAndChangesNothing()
{
    QFETCH(int, how);
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    const VCommunicationChannel channel = imChannelOf(buddy);
    QSignalSpy bus(VComponentCommunication::instance(),
        &VComponentCommunication::rejectAuthorization);
    QSignalSpy allowed(VComponentCommunication::instance(),
        &VComponentCommunication::allowAuthorization);
    for (int kind : { 0, 1, 2 }) {
        QPointer<QDialog> dialog;
        QSignalSpy *reported = nullptr;
        std::unique_ptr<QSignalSpy> spy;
        if (kind == 0) {
            auto *d = new VAuthorizationSendResponseDialog(channel, QString(), nullptr);
            spy = std::make_unique<QSignalSpy>(d, &VAuthorizationSendResponseDialog::authdialogClosed);
            dialog = d;
        } else {
            auto *d = new VAuthorizationReceiveResponseDialog(
                channel, kind - 1, QStringLiteral("nein"), nullptr);
            spy = std::make_unique<QSignalSpy>(
                d, &VAuthorizationReceiveResponseDialog::authdialogClosed);
            dialog = d;
        }
        reported = spy.get();
        dialog->show();
        if (how == 0)
            dialog->close();
        else if (how == 1)
            dialog->reject();
        else
            VComponentCommunication::emitSignOut();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QCOMPARE(reported->count(), 1);
        QCOMPARE(reported->first().at(0).value<VCommunicationChannel>(), channel);
    }
    QVERIFY(inStore(buddy));
    QVERIFY(!buddy.hasTag(QStringLiteral("block")));
    QCOMPARE(bus.count() + allowed.count(), 0);
}

void tst_VAuthorizationDialogs::lookChangeRetranslates()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    auto *dialog = new VAuthorizationSendResponseDialog(imChannelOf(buddy), QString(), nullptr);
    dialog->m_acceptButton->setText(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(dialog, &change);
    QCOMPARE(dialog->m_acceptButton->text(), QStringLiteral("Accept"));

    auto *note = new VDeleteContactNoteDialog(imChannelOf(buddy), QString(), nullptr);
    note->m_closeButton->setText(QStringLiteral("stale"));
    QEvent font(QEvent::FontChange);
    QCoreApplication::sendEvent(note, &font);
    QCOMPARE(note->m_closeButton->text(), QStringLiteral("Close"));
    dialog->close();
    note->close();
}

// --- The other side's answer -----------------------------------------------------------------

void tst_VAuthorizationDialogs::acceptedAnswerAccomplishes()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    QVERIFY(buddy.setValue(true, Vo::InternalDeleteAfterLogoutRole));
    QSignalSpy quest(VComponentCommunication::instance(),
        &VComponentCommunication::questForNewAllowedUserData);
    auto *dialog = new VAuthorizationReceiveResponseDialog(
        imChannelOf(buddy), VAuthorizationReceiveResponseDialog::PositivePage, QString(), nullptr);
    dialog->show();
    QCOMPARE(dialog->page(), 0);
    QCOMPARE(dialog->m_legendLabelNick->text(), QStringLiteral("Buddy"));
    QCOMPARE(dialog->m_legendLabel->text(), QStringLiteral("will be added to your contact list."));
    clickAndSettle(dialog, dialog->m_accomplishButton);
    QCOMPARE(quest.count(), 1);
    QVERIFY(buddy.hasTag(QStringLiteral("all")));
    QVERIFY(!buddy.value(Vo::InternalDeleteAfterLogoutRole).toBool());
}

void tst_VAuthorizationDialogs::rejectedAnswerCloseRemovesWithoutTellingTheServer_data()
{
    QTest::addColumn<bool>("service");
    QTest::newRow("service contact") << true;
    QTest::newRow("other network") << false;
}

void tst_VAuthorizationDialogs::rejectedAnswerCloseRemovesWithoutTellingTheServer()
{
    QFETCH(bool, service);
    const VContact contact
        = service ? SyncSession::contactOfUser(Friend) : imContact(QStringLiteral("Buddy"));
    const VCommunicationChannel channel
        = service ? SyncSession::channelOfUser(Friend) : imChannelOf(contact);
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    QSignalSpy removeRequest(VComponentCommunication::instance(),
        &VComponentCommunication::removeAuthorizationRequest);
    auto *dialog = new VAuthorizationReceiveResponseDialog(channel,
        VAuthorizationReceiveResponseDialog::NegativePage, QStringLiteral("Kenne <i>dich</i> nicht"),
        nullptr);
    dialog->show();
    QCOMPARE(dialog->page(), 1);
    QCOMPARE(dialog->m_messageEdit2->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->m_messageEdit2->text(), QStringLiteral("\"Kenne <i>dich</i> nicht\""));
    QCOMPARE(dialog->m_legendLabel2->text(),
        QStringLiteral("has rejected your authorization request."));
    clickAndSettle(dialog, dialog->m_closeButton);

    QVERIFY(!inStore(contact));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), Marker);
    QCOMPARE(removeRequest.count(), 1);
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
}

void tst_VAuthorizationDialogs::rejectedAnswerClosedByTheWindowKeepsTheContact()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    auto *dialog = new VAuthorizationReceiveResponseDialog(SyncSession::channelOfUser(Friend),
        VAuthorizationReceiveResponseDialog::NegativePage, QString(), nullptr);
    dialog->show();
    QCOMPARE(dialog->m_messageEdit2->text(), QString());
    QPointer<QDialog> guard = dialog;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(inStore(contact));
    QVERIFY(contact.hasTag(QStringLiteral("all")));
}

void tst_VAuthorizationDialogs::unknownAnswerKindShowsTheFirstPage()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    QSignalSpy quest(VComponentCommunication::instance(),
        &VComponentCommunication::questForNewAllowedUserData);
    auto *dialog = new VAuthorizationReceiveResponseDialog(imChannelOf(buddy), 7, QString(), nullptr);
    dialog->show();
    QCOMPARE(dialog->page(), 0);
    // Only an acceptance accomplishes anything.
    clickAndSettle(dialog, dialog->m_accomplishButton);
    QCOMPARE(quest.count(), 0);
    QVERIFY(inStore(buddy));
}

void tst_VAuthorizationDialogs::editTagsRefreshesTheTagView()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    auto *dialog = new VAuthorizationReceiveResponseDialog(SyncSession::channelOfUser(Friend),
        VAuthorizationReceiveResponseDialog::PositivePage, QString(), nullptr);
    dialog->show();
    const auto visibleTags = [dialog] {
        QStringList tags;
        QAbstractItemModel *model = dialog->m_tagView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            tags << model->index(row, 0).data().toString();
        return tags;
    };
    QVERIFY(!visibleTags().contains(QStringLiteral("Kollegen")));

    bool answered = false;
    whenModalShows<VTagsEditDialog>([&](VTagsEditDialog *tags) {
        // What the tags dialog saves reaches the store before it closes.
        QVERIFY(contact.addTag(QStringLiteral("Kollegen")));
        answered = true;
        tags->close();
    });
    QTest::mouseClick(dialog->m_editTagsButton, Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(visibleTags().contains(QStringLiteral("Kollegen")));
    dialog->close();
}

// --- Deleting --------------------------------------------------------------------------------

void tst_VAuthorizationDialogs::deleteWithStatementReachesTheService()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    auto *dialog = new VDeleteContactDialog(contact, nullptr);
    dialog->show();
    QVERIFY(dialog->m_messageEdit->isVisible());
    QVERIFY(dialog->m_MessageOfSenderLabel->isVisible());
    dialog->m_messageEdit->setPlainText(QStringLiteral("Tschüss, Ünal"));
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    clickAndSettle(dialog, dialog->m_deleteButton);

    QVERIFY(!inStore(contact));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), QStringLiteral("Tschüss, Ünal"));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_DELETEUSER).size(), 1, 30000);
    const VTestMessage sent = m_session->received(Msg::CMD_CL_UD_DELETEUSER).first();
    QCOMPARE(argValues(sent, Msg::DF_USERID), QVariantList { Friend });
    QCOMPARE(argValues(sent, Msg::DF_MESSAGE).size(), 1);
    QCOMPARE(m_session->directory().lastText(Friend, OwnId),
        std::optional<QString>(QStringLiteral("Tschüss, Ünal")));
    QVERIFY(!m_session->directory().list(OwnId, VTestDirectory::KnownUsers).contains(Friend));
}

void tst_VAuthorizationDialogs::deleteOfAnotherNetworksContactHidesTheStatement()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    auto *dialog = new VDeleteContactDialog(buddy, nullptr);
    dialog->show();
    QVERIFY(dialog->m_messageEdit->isHidden());
    QVERIFY(dialog->m_MessageOfSenderLabel->isHidden());
    // Text left in the hidden field does not go out.
    dialog->m_messageEdit->setPlainText(QStringLiteral("left over"));
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    clickAndSettle(dialog, dialog->m_deleteButton);
    QVERIFY(!inStore(buddy));
    QCOMPARE(removed.count(), 1);
    QVERIFY(removed.first().at(1).toString().isEmpty());
}

void tst_VAuthorizationDialogs::deleteCancelKeepsTheContact()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    for (int how : { 0, 1, 2 }) {
        auto *dialog = new VDeleteContactDialog(contact, nullptr);
        dialog->show();
        if (how == 0)
            clickAndSettle(dialog, dialog->m_cancelButton);
        else if (how == 1)
            dialog->close();
        else
            VComponentCommunication::emitSignOut();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(inStore(contact));
    }
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
}

void tst_VAuthorizationDialogs::deleteOfAnInvalidContact()
{
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    auto *dialog = new VDeleteContactDialog(VContact(), nullptr);
    dialog->show();
    QVERIFY(dialog->m_legendLabel->text().isEmpty());
    QVERIFY(!dialog->m_avatarWidget1->contact().isValid());
    clickAndSettle(dialog, dialog->m_deleteButton);
    QCOMPARE(removed.count(), 0);
}

void tst_VAuthorizationDialogs::deleteQuestionShowsTheNicknameAsText()
{
    const VContact buddy = imContact(QStringLiteral("<b>Bob</b>"));
    auto *dialog = new VDeleteContactDialog(buddy, nullptr);
    QCOMPARE(dialog->m_legendLabel->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->m_legendLabel->text(),
        QStringLiteral("Are you sure, that you really want to delete \"<b>Bob</b>\"?"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete contact"));
    dialog->close();
}

void tst_VAuthorizationDialogs::deleteNoticeCloseSendsNoDeletion()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    QSignalSpy removed(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved);
    QSignalSpy wasDelete(VComponentCommunication::instance(),
        &VComponentCommunication::removeWasDeleteRequest);
    QSignalSpy sounds(VComponentCommunication::instance(),
        &VComponentCommunication::playVorlynSound);
    auto *dialog = new VDeleteContactNoteDialog(
        SyncSession::channelOfUser(Friend), QStringLiteral("Tschüss <b>"), nullptr);
    dialog->show();
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(dialog->m_messageEdit->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->m_messageEdit->text(), QStringLiteral("\"Tschüss <b>\""));
    QCOMPARE(dialog->m_legendLabel->text(), QStringLiteral("has deleted you from its contact list."));
    clickAndSettle(dialog, dialog->m_closeButton);

    QVERIFY(!inStore(contact));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toString(), Marker);
    QCOMPARE(wasDelete.count(), 1);
    QVERIFY(m_session->fence());
    QVERIFY(m_session->received(Msg::CMD_CL_UD_DELETEUSER).isEmpty());
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::KnownUsers).contains(Friend));
}

void tst_VAuthorizationDialogs::deleteNoticeWindowCloseKeepsTheContact()
{
    const VContact contact = SyncSession::contactOfUser(Friend);
    auto *dialog = new VDeleteContactNoteDialog(SyncSession::channelOfUser(Friend), QString(), nullptr);
    dialog->show();
    QVERIFY(dialog->m_messageEdit->text().isEmpty());
    QPointer<QDialog> guard = dialog;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(inStore(contact));
}

void tst_VAuthorizationDialogs::deleteNoticeFollowsTheNickname()
{
    const VContact buddy = imContact(QStringLiteral("Buddy"));
    auto *dialog = new VDeleteContactNoteDialog(imChannelOf(buddy), QString(), nullptr);
    dialog->show();
    QCOMPARE(dialog->m_legendLabelNick->text(), QStringLiteral("Buddy"));
    QVERIFY(buddy.setNickname(QStringLiteral("<i>Buddy 2</i>")));
    QTRY_COMPARE(dialog->m_legendLabelNick->text(), QStringLiteral("<i>Buddy 2</i>"));
    QCOMPARE(dialog->m_legendLabelNick->textFormat(), Qt::PlainText);
    dialog->close();
}

QTEST_MAIN(tst_VAuthorizationDialogs)
#include "tst_vauthorizationdialogs.moc"
