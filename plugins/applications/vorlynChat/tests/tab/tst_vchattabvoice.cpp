// The voice chat of a multichat tab, driven through the real component bus as the call plug-in
// drives it: starting and joining conferences, invitations with and without a running call,
// closing, inviting new members and the sound settings. The call state comes from a test
// implementation of the call-state interface; the boxes the tab shows are answered by the test.
#include "modaltestutil.h"
#include "skintestutil.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vmessagebox.h"
#include "vo.h"
#include "vsettings.h"
#include "vvoipcommunicationinterface.h"

#include <QAction>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

const QRgb voiceTest_active = qRgb(0, 200, 0);
const QRgb voiceTest_inactive = qRgb(90, 90, 90);

QByteArray voiceTest_png(QRgb colour)
{
    QImage picture(28, 25, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

// The call state as the call plug-in would report it.
class VoiceTestCalls : public VVoipCommunicationInterface
{
public:
    bool callActive = false;
    int hangUps = 0;
    QList<QPair<QWidget *, QPoint>> popups;

    bool isCallActive() override { return callActive; }
    bool hasActiveCall() override { return callActive; }
    bool isBusyWithCall() override { return callActive; }
    CallType currentCallType() override { return callActive ? ctVoip : ctNone; }
    bool isVideoCallRunning() override { return false; }
    bool hangUpCall() override
    {
        ++hangUps;
        callActive = false;
        return true;
    }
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
    void popupAudioDeviceControl(const QPoint &point) override
    {
        popups.append({ nullptr, point });
    }
    void popupAudioDeviceControl(QWidget *owner, const QPoint &point) override
    {
        popups.append({ owner, point });
    }
};

struct VoiceTestBox
{
    QString title;
    QString text;
};

// Answers every message box that opens while it lives with the button and records it.
class VoiceTestBoxes
{
public:
    explicit VoiceTestBoxes(QDialogButtonBox::StandardButton answer)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || m_answered.contains(box))
                return;
            m_answered.append(box);
            boxes.append({ box->title(), box->text() });
            if (QAbstractButton *button = box->findChild<QDialogButtonBox *>()->button(answer))
                button->click();
            else
                box->reject();
        });
        m_poll.start();
    }

    QList<VoiceTestBox> boxes;

private:
    QTimer m_poll;
    QList<QPointer<VMessageBox>> m_answered;
};

VContact voiceTest_member(const QString &name)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("v%1").arg(contact.toLocalId()));
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return contact;
}

QList<VComponentCommunication::AdditionalParam> voiceTest_parameters(uint multiChat, uint server)
{
    return { { 5, QVariant::fromValue(multiChat) }, { 2, QVariant::fromValue(quint16(server)) } };
}

} // namespace

class tst_VChatTabVoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startAsksForAnAudioConference();
    void readyConferenceIsJoined();
    void readinessOfAnotherTabsConferenceIsIgnored();
    void failedStartWarnsOnce();
    void closedConferenceCanBeEnteredAgain();
    void ignoredInvitations_data();
    void ignoredInvitations();
    void invitationWithoutRequestJoinsAtOnce();
    void invitationAsks_data();
    void invitationAsks();
    void newMembersAreInvited();
    void startWhenCreatedWaitsForTheIds();
    void disabledVoiceChat();
    void soundSettingsPopUpAtTheButton();

private:
    QLabel *picture() const { return m_tab->m_voicePicture; }
    QPushButton *button() const { return m_tab->m_voiceButton; }
    bool pictureIs(QRgb colour) const;
    // Starts a voice chat and lets the bus report the conference ready and joined.
    void startAndJoin(const QString &id);

    QTemporaryDir m_dir;
    std::unique_ptr<VoiceTestCalls> m_calls;
    std::unique_ptr<VChat> m_chat;
    VChatTab *m_tab = nullptr;
    VContact m_bert;
    VContact m_carl;
};

void tst_VChatTabVoice::initTestCase()
{
    qRegisterMetaType<QList<VContact>>();
    qRegisterMetaType<QList<VComponentCommunication::AdditionalParam>>();
    VFont::init();
    QVERIFY(m_dir.isValid());
    const QString pack = buildResourcePack(m_dir.path(), QStringLiteral("voice"),
        { { QStringLiteral("voicechat_active-28x25.png"), voiceTest_png(voiceTest_active) },
            { QStringLiteral("voicechat_inactive-28x25.png"),
                voiceTest_png(voiceTest_inactive) } });
    QVERIFY(!pack.isEmpty());
    QVERIFY(QResource::registerResource(pack));
}

void tst_VChatTabVoice::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    static int user = 9700;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_calls = std::make_unique<VoiceTestCalls>();
    QCOMPARE(VVoipCommunicationInterface::instance(), m_calls.get());
    m_bert = voiceTest_member(QStringLiteral("<Bert>"));
    m_carl = voiceTest_member(QStringLiteral("Carl"));
    m_chat = std::make_unique<VChat>();
    m_tab = new VChatTab(m_chat.get());
    m_chat->addChatTab(m_tab);
    m_tab->setMultiChatId(77);
    m_tab->setApplicationServerId(5);
    m_tab->addMember(m_bert);
    m_tab->addMember(m_carl);
    QVERIFY(button());
}

void tst_VChatTabVoice::cleanup()
{
    m_chat.reset();
    m_tab = nullptr;
    m_calls.reset();
    VBaseUserModel::cleanup();
}

bool tst_VChatTabVoice::pictureIs(QRgb colour) const
{
    const QPixmap pixmap = picture()->pixmap();
    return !pixmap.isNull() && pixmap.toImage().pixel(1, 1) == colour;
}

void tst_VChatTabVoice::startAndJoin(const QString &id)
{
    button()->click();
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    VComponentCommunication::emitConferenceIntitialized(id);
    QCOMPARE(boxes.boxes.size(), 1);
}

void tst_VChatTabVoice::startAsksForAnAudioConference()
{
    QCOMPARE(button()->text(), QStringLiteral("Start voice chat"));
    QVERIFY(pictureIs(voiceTest_inactive));
    QSignalSpy asked(VComponentCommunication::instance(), &VComponentCommunication::newConference);
    button()->click();
    QCOMPARE(asked.count(), 1);
    const QList<VContact> people = asked.at(0).at(0).value<QList<VContact>>();
    QCOMPARE(people,
        (QList<VContact> {
            m_tab->memberList().at(0), m_tab->memberList().at(1), VContact::currentUser() }));
    QCOMPARE(asked.at(0).at(1).toInt(), 1);
    const auto parameters
        = asked.at(0).at(2).value<QList<VComponentCommunication::AdditionalParam>>();
    QCOMPARE(parameters.size(), 2);
    QCOMPARE(parameters.at(0).first, 5);
    QCOMPARE(parameters.at(0).second.metaType(), QMetaType::fromType<uint>());
    QCOMPARE(parameters.at(0).second.toUInt(), 77u);
    QCOMPARE(parameters.at(1).first, 2);
    QCOMPARE(parameters.at(1).second.metaType(), QMetaType::fromType<quint16>());
    QCOMPARE(parameters.at(1).second.toUInt(), 5u);
    // Asking changes nothing on the button until the conference is there.
    QCOMPARE(button()->text(), QStringLiteral("Start voice chat"));
}

void tst_VChatTabVoice::readyConferenceIsJoined()
{
    m_calls->callActive = true;
    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    button()->click();
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    VComponentCommunication::emitConferenceIntitialized(QStringLiteral("c1"));
    QCOMPARE(m_calls->hangUps, 1);
    QCOMPARE(joins.count(), 1);
    QCOMPARE(joins.at(0).at(0).toString(), QStringLiteral("c1"));
    QCOMPARE(m_tab->conferenceId(), QStringLiteral("c1"));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Voice conference"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Voice conference is started"));
    QCOMPARE(button()->text(), QStringLiteral("Exit voice chat"));
    QVERIFY(button()->isCheckable());
    QVERIFY(button()->isChecked());
    QVERIFY(pictureIs(voiceTest_active));
    QVERIFY(m_tab->m_soundAction);
    QVERIFY(m_tab->m_soundAction->isVisible());
    QCOMPARE(m_tab->m_soundAction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));

    // Pressing the button now leaves; the tab waits for the bus to report the end.
    QSignalSpy leaves(
        VComponentCommunication::instance(), &VComponentCommunication::leaveConference);
    button()->click();
    QCOMPARE(leaves.count(), 1);
    QCOMPARE(leaves.at(0).at(0).toString(), QStringLiteral("c1"));
    QCOMPARE(button()->text(), QStringLiteral("Exit voice chat"));
    m_tab->stopVoipChat();
    QCOMPARE(leaves.count(), 2);
}

void tst_VChatTabVoice::readinessOfAnotherTabsConferenceIsIgnored()
{
    auto *other = new VChatTab(m_chat.get());
    m_chat->addChatTab(other);
    other->addMember(m_carl);
    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    startAndJoin(QStringLiteral("mine"));
    QCOMPARE(joins.count(), 1);
    QCOMPARE(other->conferenceId(), QString());
    QCOMPARE(other->m_voiceButton->text(), QStringLiteral("Start voice chat"));
    // The end of another conference leaves this one alone.
    VComponentCommunication::emitConferenceDone(QStringLiteral("theirs"));
    QCOMPARE(button()->text(), QStringLiteral("Exit voice chat"));
}

void tst_VChatTabVoice::failedStartWarnsOnce()
{
    button()->click();
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    VComponentCommunication::emitIntitializeConferenceFailed();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Voice chat was not initialized"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Please try it again"));
    // The request is over: a second report is not this tab's.
    VComponentCommunication::emitIntitializeConferenceFailed();
    VComponentCommunication::emitConferenceIntitialized(QStringLiteral("late"));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(m_tab->conferenceId(), QString());
    // The user may try again.
    QSignalSpy asked(VComponentCommunication::instance(), &VComponentCommunication::newConference);
    button()->click();
    QCOMPARE(asked.count(), 1);
}

void tst_VChatTabVoice::closedConferenceCanBeEnteredAgain()
{
    startAndJoin(QStringLiteral("c2"));
    QPointer<QAction> sound = m_tab->m_soundAction;
    {
        VoiceTestBoxes boxes(QDialogButtonBox::Ok);
        VComponentCommunication::emitConferenceDone(QStringLiteral("c2"));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Voice conference is closed"));
    }
    QCOMPARE(button()->text(), QStringLiteral("Enter voice chat"));
    QVERIFY(!button()->isCheckable());
    QVERIFY(!sound->isVisible());
    QCOMPARE(m_tab->conferenceId(), QStringLiteral("c2"));
    QVERIFY(pictureIs(voiceTest_active));

    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    QSignalSpy asked(VComponentCommunication::instance(), &VComponentCommunication::newConference);
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    button()->click();
    QCOMPARE(asked.count(), 0);
    QCOMPARE(joins.count(), 1);
    QCOMPARE(joins.at(0).at(0).toString(), QStringLiteral("c2"));
    // The sound action is made once and shown again.
    QCOMPARE(m_tab->m_soundAction, sound);
    QVERIFY(sound->isVisible());
    int soundActions = 0;
    for (QAction *action : m_tab->findChildren<QAction *>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M))
            ++soundActions;
    }
    QCOMPARE(soundActions, 1);
}

void tst_VChatTabVoice::ignoredInvitations_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fromMember");
    QTest::addColumn<QList<VComponentCommunication::AdditionalParam>>("parameters");

    QTest::newRow("video conference") << 2 << true << voiceTest_parameters(77, 5);
    QTest::newRow("stranger") << 1 << false << voiceTest_parameters(77, 5);
    QTest::newRow("other multichat") << 1 << true << voiceTest_parameters(78, 5);
    QTest::newRow("other server") << 1 << true << voiceTest_parameters(77, 6);
    QTest::newRow("one parameter")
        << 1 << true
        << QList<VComponentCommunication::AdditionalParam> { { 5, QVariant::fromValue(77u) } };
    QTest::newRow("no parameters")
        << 1 << true << QList<VComponentCommunication::AdditionalParam> {};
}

void tst_VChatTabVoice::ignoredInvitations()
{
    QFETCH(int, type);
    QFETCH(bool, fromMember);
    QFETCH(QList<VComponentCommunication::AdditionalParam>, parameters);
    const VContact inviter = fromMember ? m_bert : voiceTest_member(QStringLiteral("Eve"));
    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    VoiceTestBoxes boxes(QDialogButtonBox::Yes);
    VComponentCommunication::emitConferenceInvitation(
        inviter, QStringLiteral("c3"), type, parameters);
    QCOMPARE(boxes.boxes.size(), 0);
    QCOMPARE(joins.count(), 0);
    QCOMPARE(m_tab->conferenceId(), QString());
    QCOMPARE(button()->text(), QStringLiteral("Start voice chat"));
}

void tst_VChatTabVoice::invitationWithoutRequestJoinsAtOnce()
{
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        settings.setValue(QStringLiteral("voicewithoutrequest"), true);
    }
    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    VComponentCommunication::emitConferenceInvitation(
        m_bert, QStringLiteral("c4"), 1, voiceTest_parameters(77, 5));
    QCOMPARE(joins.count(), 1);
    QCOMPARE(joins.at(0).at(0).toString(), QStringLiteral("c4"));
    // Only the box that reports the joined conference.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Voice conference is started"));
    QCOMPARE(m_calls->hangUps, 0);
}

void tst_VChatTabVoice::invitationAsks_data()
{
    QTest::addColumn<bool>("callActive");
    QTest::addColumn<bool>("withoutRequest");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("question");

    const QString plain
        = QStringLiteral("<b>&lt;Bert&gt;</b> is inviting you to a voice chat. Do you want enter?");
    const QString stop = QStringLiteral("<b>&lt;Bert&gt;</b> is inviting you to a voice chat. Do "
                                        "you want enter and stop your other call?");
    QTest::newRow("no call, declined") << false << false << false << plain;
    QTest::newRow("no call, accepted") << false << false << true << plain;
    QTest::newRow("call, declined") << true << false << false << stop;
    QTest::newRow("call, accepted") << true << false << true << stop;
    QTest::newRow("call asks even without request") << true << true << true << stop;
}

void tst_VChatTabVoice::invitationAsks()
{
    QFETCH(bool, callActive);
    QFETCH(bool, withoutRequest);
    QFETCH(bool, accept);
    QFETCH(QString, question);
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        settings.setValue(QStringLiteral("voicewithoutrequest"), withoutRequest);
    }
    m_calls->callActive = callActive;
    QSignalSpy joins(VComponentCommunication::instance(), &VComponentCommunication::joinConference);
    {
        VoiceTestBoxes boxes(accept ? QDialogButtonBox::Yes : QDialogButtonBox::No);
        VComponentCommunication::emitConferenceInvitation(
            m_bert, QStringLiteral("c5"), 1, voiceTest_parameters(77, 5));
        QVERIFY(!boxes.boxes.isEmpty());
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Invitation to a voice chat"));
        QCOMPARE(boxes.boxes.at(0).text, question);
    }
    QCOMPARE(m_tab->conferenceId(), QStringLiteral("c5"));
    QVERIFY(pictureIs(voiceTest_active));
    if (accept) {
        QCOMPARE(joins.count(), 1);
        QCOMPARE(m_calls->hangUps, callActive ? 1 : 0);
        QCOMPARE(button()->text(), QStringLiteral("Exit voice chat"));
        return;
    }
    QCOMPARE(joins.count(), 0);
    QCOMPARE(m_calls->hangUps, 0);
    QCOMPARE(button()->text(), QStringLiteral("Enter voice chat"));
    QVERIFY(m_tab->m_voiceButtonAction->isVisible());
    // The user enters later: the same conference, the other call ended first.
    VoiceTestBoxes boxes(QDialogButtonBox::Ok);
    button()->click();
    QCOMPARE(joins.count(), 1);
    QCOMPARE(joins.at(0).at(0).toString(), QStringLiteral("c5"));
    QCOMPARE(m_calls->hangUps, callActive ? 1 : 0);
}

void tst_VChatTabVoice::newMembersAreInvited()
{
    QSignalSpy invites(
        VComponentCommunication::instance(), &VComponentCommunication::inviteToConference);
    const VContact dora = voiceTest_member(QStringLiteral("Dora"));
    m_tab->addMember(dora);
    QCOMPARE(invites.count(), 0);
    startAndJoin(QStringLiteral("c6"));
    const VContact emil = voiceTest_member(QStringLiteral("Emil"));
    m_tab->addMember(emil);
    QCOMPARE(invites.count(), 1);
    QCOMPARE(invites.at(0).at(0).toString(), QStringLiteral("c6"));
    QCOMPARE(invites.at(0).at(1).value<QList<VContact>>(), QList<VContact> { emil });
}

void tst_VChatTabVoice::startWhenCreatedWaitsForTheIds()
{
    QSignalSpy asked(VComponentCommunication::instance(), &VComponentCommunication::newConference);
    m_tab->setMultiChatId(0);
    m_tab->setStartVoiceChat(true);
    QCOMPARE(asked.count(), 0);
    QVERIFY(m_tab->m_startVoiceWhenCreated);
    m_tab->setMultiChatId(78);
    m_tab->setStartVoiceChat(true);
    QCOMPARE(asked.count(), 1);
    QVERIFY(!m_tab->m_startVoiceWhenCreated);
    QCOMPARE(asked.at(0)
                 .at(2)
                 .value<QList<VComponentCommunication::AdditionalParam>>()
                 .at(0)
                 .second.toUInt(),
        78u);
}

void tst_VChatTabVoice::disabledVoiceChat()
{
    startAndJoin(QStringLiteral("c7"));
    m_tab->disableVoiceChat();
    QVERIFY(pictureIs(voiceTest_inactive));
    QVERIFY(!m_tab->m_voiceButtonAction->isEnabled());
}

void tst_VChatTabVoice::soundSettingsPopUpAtTheButton()
{
    m_chat->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_chat.get()));
    startAndJoin(QStringLiteral("c8"));
    m_tab->m_soundAction->trigger();
    QCOMPARE(m_calls->popups.size(), 1);
    QCOMPARE(m_calls->popups.at(0).first, m_tab);
    QWidget *soundButton = nullptr;
    for (QObject *holder : m_tab->m_soundAction->associatedObjects()) {
        if (auto *part = qobject_cast<QToolBar *>(holder))
            soundButton = part->widgetForAction(m_tab->m_soundAction);
    }
    QVERIFY(soundButton);
    QCOMPARE(m_calls->popups.at(0).second,
        soundButton->parentWidget()->mapToGlobal(
            soundButton->pos() + QPoint(0, m_tab->inputWidget()->toolBar()->height())));
}

QTEST_MAIN(tst_VChatTabVoice)
#include "tst_vchattabvoice.moc"
