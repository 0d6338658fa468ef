// The conversation tab's own state: its kinds and what each does to the input, the window title,
// multichat members and their announcements, typing marks, the shake throttle, the move button,
// settings and the window it lives in. Contacts live in a real per-user store; settings in the
// test's own settings files.
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcolorpicker.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmultichatlistview.h"
#include "vo.h"
#include "vsettings.h"
#include "vtabbar.h"
#include "vtextbrowser.h"
#include "vtoolbar.h"

#include <QAction>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VContact tabTest_contact(
    const QString &name, int channelType, Vo::CommunicationChannelStatus status)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(channelType));
    channel.setId(QStringLiteral("id%1").arg(contact.toLocalId()));
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return contact;
}

void tabTest_setChatSetting(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(key, value);
}

} // namespace

class tst_VChatTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void kindFollowsChannelType_data();
    void kindFollowsChannelType();
    void kindSwitchSetsUpTheInput_data();
    void kindSwitchSetsUpTheInput();
    void kindZeroAgainReloadsTheContactsFont();
    void titleByKind_data();
    void titleByKind();
    void titleCountsTabsOfTheWindow();
    void statusChangeRefreshesTheWindowTitle();
    void tabDataNamesTheConversation();
    void membersAreAnnouncedOnceTheirNicknameIsKnown();
    void removedMemberIsAnnouncedAndReported();
    void typingMarkLastsThreeSecondsAfterTheLastNotice();
    void shakesAreThrottled();
    void shakesRecoverWhenTheirTimesRunOut();
    void moveButtonSitsBeforeTheSpacer();
    void settingsChangeTheInsertMode_data();
    void settingsChangeTheInsertMode();
    void privateSessionIsReported();
    void invalidContactIsIgnored();
    void blinkingRefreshesTheTab();
    void windowKeepsTabsInOrder();

private:
    std::unique_ptr<VChat> m_chat;
    VChatTab *m_tab = nullptr;
    VContact m_anna;
};

void tst_VChatTab::initTestCase()
{
    VFont::init();
}

void tst_VChatTab::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    static int user = 9300;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    VBaseUserModel::removePrivateValue(VContact::currentUser(), Vo::NicknameRole);
    QVERIFY(VBaseUserModel::setGlobalValue(
        VContact::currentUser(), QStringLiteral("Me"), Vo::NicknameRole));
    QCOMPARE(VContact::currentUser().nickname(), QStringLiteral("Me"));
    m_anna = tabTest_contact(QStringLiteral("Anna"), Vo::VorlynRovedavov, Vo::ChannelOnline);
    m_chat = std::make_unique<VChat>();
    m_tab = new VChatTab(m_chat.get());
    m_tab->setContact(m_anna);
    m_chat->addChatTab(m_tab);
}

void tst_VChatTab::cleanup()
{
    m_chat.reset();
    m_tab = nullptr;
    VBaseUserModel::cleanup();
}

void tst_VChatTab::kindFollowsChannelType_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<int>("kind");

    QTest::newRow("own network") << 1 << 10 << 0;
    QTest::newRow("xmpp") << 0 << 60 << 1;
    QTest::newRow("lowest other network") << 0 << 20 << 1;
    QTest::newRow("highest other network") << 0 << 90 << 1;
    QTest::newRow("web widget") << 0 << 30000 << 5;
    QTest::newRow("twitter changes nothing") << 0 << 200 << 0;
    QTest::newRow("below the other networks") << 1 << 19 << 1;
    QTest::newRow("above the other networks") << 0 << 91 << 0;
}

void tst_VChatTab::kindFollowsChannelType()
{
    QFETCH(int, start);
    QFETCH(int, channelType);
    QFETCH(int, kind);
    m_tab->setChatType(start);
    m_tab->setChatTypeByChannel(channelType);
    QCOMPARE(m_tab->chatKind(), kind);
}

void tst_VChatTab::kindSwitchSetsUpTheInput_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("toolbarMode");
    QTest::addColumn<bool>("fontEnabled");
    QTest::addColumn<bool>("smileyEnabled");
    QTest::addColumn<bool>("acceptsDrops");
    QTest::addColumn<bool>("specialSmileys");
    QTest::addColumn<bool>("memberPanel");
    QTest::addColumn<bool>("insertPlain");
    QTest::addColumn<bool>("nonContact");

    QTest::newRow("other network")
        << 1 << 1 << false << true << true << false << false << true << false;
    QTest::newRow("community profile")
        << 2 << 2 << true << true << false << true << false << false << true;
    QTest::newRow("single profile")
        << 3 << 2 << true << true << false << true << false << false << true;
    QTest::newRow("multichat") << 4 << 4 << true << true << true << true << true << false << false;
    QTest::newRow("widget visitor")
        << 5 << 3 << false << false << false << false << false << true << false;
}

void tst_VChatTab::kindSwitchSetsUpTheInput()
{
    QFETCH(int, kind);
    QFETCH(int, toolbarMode);
    QFETCH(bool, fontEnabled);
    QFETCH(bool, smileyEnabled);
    QFETCH(bool, acceptsDrops);
    QFETCH(bool, specialSmileys);
    QFETCH(bool, memberPanel);
    QFETCH(bool, insertPlain);
    QFETCH(bool, nonContact);
    m_tab->setAcceptDrops(true);
    QVERIFY(m_chat->isCurrentChatTab(m_tab));
    m_tab->setChatType(kind);

    VInputTextWidget *input = m_tab->inputWidget();
    QCOMPARE(m_tab->chatKind(), kind);
    QCOMPARE(m_chat->toolbarMode(), toolbarMode);
    QCOMPARE(input->actionFont()->isEnabled(), fontEnabled);
    QCOMPARE(input->actionColor()->isEnabled(), fontEnabled);
    QCOMPARE(input->actionSmiley()->isEnabled(), smileyEnabled);
    QCOMPARE(m_tab->acceptDrops(), acceptsDrops);
    QCOMPARE(input->textEdit()->isSpecialSmileys(), specialSmileys);
    QCOMPARE(
        m_tab->findChild<VMultiChatListView *>()->parentWidget()->isVisibleTo(m_tab), memberPanel);
    QCOMPARE(input->isInsertPlainText(), insertPlain);
    QCOMPARE(m_tab->isNonContactChat(), nonContact);
    // Only a conversation with a contact of the own network offers correcting the last line.
    QVERIFY(!m_tab->outputView()->isCorrectionEnabled());
    emit input->sendMessage(QStringLiteral("hello"), QStringLiteral("hello"));
    QVERIFY(!m_tab->outputView()->isCorrectionEnabled());
    if (kind == 5)
        QCOMPARE(m_chat->windowTitle(), m_tab->title());
}

void tst_VChatTab::kindZeroAgainReloadsTheContactsFont()
{
    tabTest_setChatSetting(QStringLiteral("savefont"), true);
    {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        core.setValue(QStringLiteral("bold_%1").arg(m_anna.toLocalId()), true);
    }
    VInputTextEdit *edit = m_tab->inputWidget()->textEdit();
    QCOMPARE(m_tab->chatKind(), 0);
    QVERIFY(edit->fontWeight() != QFont::Bold);
    QSignalSpy titles(m_chat.get(), &QWidget::windowTitleChanged);
    m_tab->setChatType(0);
    QCOMPARE(edit->fontWeight(), int(QFont::Bold));
    QCOMPARE(m_tab->chatKind(), 0);
    QCOMPARE(titles.count(), 0);
}

void tst_VChatTab::titleByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("multiChatText");
    QTest::addColumn<QString>("title");

    const QString status = VContact::statusToString(Vo::ChannelOnline);
    QTest::newRow("own network") << 0 << QString() << "Anna - " + status + " ";
    QTest::newRow("other network") << 1 << QString() << "Anna - " + status + " ";
    QTest::newRow("profile") << 2 << QString() << "Anna";
    QTest::newRow("multichat") << 4 << QString() << "Bert, Carl";
    QTest::newRow("multichat with text") << 4 << "Topic"
                                         << "Bert, Carl - Topic";
    QTest::newRow("widget") << 5 << QString() << "Anna - widget \"Shop\"";
}

void tst_VChatTab::titleByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, multiChatText);
    QFETCH(QString, title);
    m_anna.setPrivateCity(QStringLiteral("Shop"));
    if (kind == 4) {
        m_tab->addMember(tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline));
        m_tab->addMember(tabTest_contact(QStringLiteral("Carl"), 10, Vo::ChannelOnline));
        m_tab->setMultiChatText(multiChatText);
    } else {
        m_tab->setChatType(kind);
    }
    QCOMPARE(m_tab->title(), title);
}

void tst_VChatTab::titleCountsTabsOfTheWindow()
{
    const QString one = m_tab->title();
    QVERIFY(!one.startsWith(QLatin1Char('1')));
    auto *second = new VChatTab(m_chat.get());
    second->setContact(tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline));
    m_chat->addChatTab(second);
    QCOMPARE(m_tab->title(), QStringLiteral("2 Chats ") + one);
    QVERIFY(second->title().startsWith(QStringLiteral("2 Chats Bert - ")));
    QCOMPARE(m_chat->windowTitle(), m_tab->title());
    delete m_chat->takeChatTab(1);
    QCOMPARE(m_tab->title(), one);
}

void tst_VChatTab::statusChangeRefreshesTheWindowTitle()
{
    QCOMPARE(m_chat->windowTitle(),
        QStringLiteral("Anna - %1 ").arg(VContact::statusToString(Vo::ChannelOnline)));
    VCommunicationChannel channel = m_anna.defaultCommunicationChannel(Vo::VorlynRovedavov);
    channel.setStatus(Vo::ChannelAway);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    const QString away
        = QStringLiteral("Anna - %1 ").arg(VContact::statusToString(Vo::ChannelAway));
    QCOMPARE(m_tab->title(), away);
    QTRY_COMPARE(m_chat->windowTitle(), away);
    QVERIFY(m_anna.setNickname(QStringLiteral("Anna\nMaria Theresa")));
    QTRY_COMPARE(m_chat->tabBar()->tabText(0), QStringLiteral("Anna Maria T ..."));
}

void tst_VChatTab::tabDataNamesTheConversation()
{
    QCOMPARE(m_tab->tabData().toString(), QStringLiteral("2,%1").arg(m_anna.toLocalId()));
    m_tab->setMultiChatId(4711);
    m_tab->addMember(tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline));
    QCOMPARE(m_tab->tabData().toString(), QStringLiteral("1,4711"));
    QCOMPARE(m_chat->tabBar()->tabData(0).toString(), QStringLiteral("1,4711"));
}

void tst_VChatTab::membersAreAnnouncedOnceTheirNicknameIsKnown()
{
    const VContact bert = tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline);
    const VContact nameless = tabTest_contact(QString(), 10, Vo::ChannelOnline);
    m_tab->addMember(bert);
    QCOMPARE(m_tab->chatKind(), 4);
    QVERIFY(m_tab->isMember(bert));
    QVERIFY(!m_tab->isMember(m_anna));
    QVERIFY(m_tab->outputView()->toPlainText().contains(
        QStringLiteral("Bert has joined the Multi Chat.")));

    m_tab->addMember(nameless);
    const int lines = m_tab->outputView()->messageCount();
    QCOMPARE(lines, 1);
    nameless.setNickname(QStringLiteral("<i>Nora</i>"));
    QTRY_COMPARE(m_tab->outputView()->messageCount(), 2);
    QVERIFY(m_tab->outputView()->toPlainText().contains(
        QStringLiteral("<i>Nora</i> has joined the Multi Chat.")));
    // Announced once: later changes say nothing more.
    nameless.setNickname(QStringLiteral("Nora"));
    QTest::qWait(50);
    QCOMPARE(m_tab->outputView()->messageCount(), 2);
    QCOMPARE(m_tab->memberList().size(), 2);
}

void tst_VChatTab::removedMemberIsAnnouncedAndReported()
{
    const VContact bert = tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline);
    const VContact carl = tabTest_contact(QStringLiteral("Carl"), 10, Vo::ChannelOnline);
    m_tab->addMember(bert);
    QSignalSpy changes(
        VComponentCommunication::instance(), &VComponentCommunication::atMultiChatChanged);
    m_tab->addMember(carl);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).value<QList<VContact>>(), QList<VContact> { bert });
    QCOMPARE(changes.at(0).at(1).value<QList<VContact>>().size(), 2);
    m_tab->removeMember(bert);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(1).value<QList<VContact>>(), QList<VContact> { carl });
    QVERIFY(!m_tab->isMember(bert));
    QVERIFY(m_tab->outputView()->toPlainText().contains(
        QStringLiteral("Bert has left the Multi Chat.")));
    // The member is followed no more: a new nickname announces nothing.
    const int lines = m_tab->outputView()->messageCount();
    bert.setNickname(QStringLiteral("Berta"));
    QTest::qWait(50);
    QCOMPARE(m_tab->outputView()->messageCount(), lines);
}

void tst_VChatTab::typingMarkLastsThreeSecondsAfterTheLastNotice()
{
    const VContact bert = tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline);
    m_tab->addMember(bert);
    const QString mark = m_tab->typingId().toString();
    QElapsedTimer clock;
    clock.start();
    m_tab->setTyping(bert);
    QCOMPARE(bert.value(Vo::InternalIsTypingRole).toString(), mark);
    for (int second = 0; second < 4; ++second) {
        QTest::qWait(1000);
        QCOMPARE(bert.value(Vo::InternalIsTypingRole).toString(), mark);
        m_tab->setTyping(bert);
    }
    clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(bert.value(Vo::InternalIsTypingRole).isNull(), 6000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
    // One timer per contact, reused.
    QCOMPARE(m_tab->m_typingTimers.size(), 1);
    m_tab->setTyping(bert);
    QCOMPARE(m_tab->m_typingTimers.size(), 1);
}

void tst_VChatTab::shakesAreThrottled()
{
    QVERIFY(m_tab->canShake());
    QVERIFY(m_tab->m_shakeTimer.isActive());
    QCOMPARE(m_tab->m_shakeTimer.interval(), 10000);
    QVERIFY(m_tab->canShake());
    QVERIFY(!m_tab->canShake());
    QVERIFY(!m_tab->canShake());
    // The one-minute pause ends with slotShakeTrue.
    m_tab->slotShakeTrue();
    QVERIFY(m_tab->canShake());
    // A shake after the ten seconds have run out starts a new window.
    m_tab->m_shakeTimer.stop();
    QVERIFY(m_tab->canShake());
    QVERIFY(m_tab->m_shakeTimer.isActive());
}

void tst_VChatTab::shakesRecoverWhenTheirTimesRunOut()
{
    VChatTab &tab = *m_tab;
    tab.setShakeIntervals(150, 400);
    QVERIFY(tab.canShake());
    QCOMPARE(tab.m_shakeTimer.interval(), 150);
    // The window runs out by itself: the next shake opens a new one instead of pausing.
    QTRY_VERIFY(!tab.m_shakeTimer.isActive());
    QVERIFY(tab.canShake());
    QVERIFY(tab.canShake());
    QVERIFY(!tab.canShake());
    QElapsedTimer paused;
    paused.start();
    QTRY_VERIFY_WITH_TIMEOUT(tab.m_shakeAllowed, 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(paused.elapsed() >= 380, qPrintable(QString::number(paused.elapsed())));
    QVERIFY(tab.canShake());
}

void tst_VChatTab::moveButtonSitsBeforeTheSpacer()
{
    QVERIFY(!m_tab->showsMoveToFirstChatAction());
    m_tab->showMoveToFirstChatAction(true);
    QVERIFY(m_tab->showsMoveToFirstChatAction());
    m_tab->showMoveToFirstChatAction(true);
    QAction *move = m_tab->m_moveAction;
    QWidget *part = nullptr;
    for (QObject *holder : move->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(holder);
        if (widget && widget->actions().contains(m_tab->m_spacerAction))
            part = widget;
    }
    QVERIFY(part);
    const QList<QAction *> actions = part->actions();
    QCOMPARE(actions.count(move), 1);
    QCOMPARE(actions.indexOf(move) + 1, actions.indexOf(m_tab->m_spacerAction));
    QSignalSpy moved(m_tab, &VChatTab::sendMoveTabToFirstChat);
    move->trigger();
    QCOMPARE(moved.count(), 1);
    m_tab->showMoveToFirstChatAction(false);
    QVERIFY(!m_tab->showsMoveToFirstChatAction());
}

void tst_VChatTab::settingsChangeTheInsertMode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("insertPlain");

    QTest::newRow("own network, on") << 0 << true << true;
    QTest::newRow("other network keeps plain") << 1 << false << true;
    QTest::newRow("profile, on") << 3 << true << true;
    QTest::newRow("widget keeps plain") << 5 << false << true;
    QTest::newRow("multichat, on") << 4 << true << true;
}

void tst_VChatTab::settingsChangeTheInsertMode()
{
    QFETCH(int, kind);
    QFETCH(bool, setting);
    QFETCH(bool, insertPlain);
    m_tab->setChatType(kind);
    tabTest_setChatSetting(QStringLiteral("insertplain"), setting);
    tabTest_setChatSetting(QStringLiteral("soundother"), false);
    m_tab->settingsChanged();
    QCOMPARE(m_tab->inputWidget()->isInsertPlainText(), insertPlain);
    QVERIFY(!m_tab->m_playSounds);
    QSignalSpy sounds(
        VComponentCommunication::instance(), &VComponentCommunication::playVorlynSound);
    m_tab->showMultiChatMessage(QStringLiteral("hi"), m_anna);
    QCOMPARE(sounds.count(), 0);
}

void tst_VChatTab::privateSessionIsReported()
{
    QSignalSpy log(m_tab, &VChatTab::logHistory);
    m_tab->setPrivateSession(true);
    QVERIFY(m_tab->isPrivateSession());
    m_tab->setPrivateSession(false);
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.at(0).at(0).toBool(), true);
    QCOMPARE(log.at(1).at(0).toBool(), false);
}

void tst_VChatTab::invalidContactIsIgnored()
{
    m_tab->setContact(VContact(-1));
    QCOMPARE(m_tab->contact(), m_anna);
    QCOMPARE(m_tab->m_mappers.size(), 1);
    const VContact bert = tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline);
    m_tab->setContact(bert);
    QCOMPARE(m_tab->contact(), bert);
    QCOMPARE(m_tab->m_mappers.keys(), QList<VContact> { bert });
}

void tst_VChatTab::blinkingRefreshesTheTab()
{
    auto *second = new VChatTab(m_chat.get());
    second->setContact(tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline));
    m_chat->addChatTab(second);
    QVERIFY(m_anna.setNewChatMessage(true));
    m_anna.setValue(2, Vo::InternalBlinkRole);
    QTRY_VERIFY(m_chat->tabBar()->isTabHighlighted(0));
    m_anna.setValue(3, Vo::InternalBlinkRole);
    QTRY_VERIFY(!m_chat->tabBar()->isTabHighlighted(0));
    QVERIFY(!m_chat->tabBar()->isTabHighlighted(1));
}

void tst_VChatTab::windowKeepsTabsInOrder()
{
    auto *second = new VChatTab(m_chat.get());
    second->setContact(tabTest_contact(QStringLiteral("Bert"), 10, Vo::ChannelOnline));
    m_chat->addChatTab(second);
    QCOMPARE(m_chat->chatTabCount(), 2);
    QVERIFY(m_chat->isCurrentChatTab(m_tab));
    m_chat->setCurrentChatTab(second);
    QVERIFY(m_chat->isCurrentChatTab(second));
    QCOMPARE(m_chat->currentChatTab(), second);
    QCOMPARE(m_chat->tabBar()->tabText(1), QStringLiteral("Bert"));
    QCOMPARE(m_chat->takeChatTab(5), nullptr);
    VChatTab *taken = m_chat->takeChatTab(0);
    QCOMPARE(taken, m_tab);
    QCOMPARE(m_chat->chatTabCount(), 1);
    QCOMPARE(m_chat->currentChatTab(), second);
    m_chat->addChatTab(taken);
    QCOMPARE(m_chat->chatTab(1), m_tab);
    QCOMPARE(m_tab->chat(), m_chat.get());
    QPointer<VChatTab> gone(second);
    m_chat->deleteChatTab(second);
    QTRY_VERIFY(!gone);
    QCOMPARE(m_chat->chatTabCount(), 1);
}

QTEST_MAIN(tst_VChatTab)
#include "tst_vchattab.moc"
