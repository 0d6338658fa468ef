// The chat window offscreen: its tabs and their texts, the tool bar per kind of conversation
// and the commands it raises, the close questions, the geometry in the real per-user settings
// file, drops of tabs, contacts, HTML, pictures, text and files, and the advertisement link.
// Contacts live in a real per-user store; the plug-in root is replaced by signal recorders.
#include "modaltestutil.h"
#include "vbaseusermodel.h"
#include "vcolorpicker.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vdir.h"
#include "vfiledispenser.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlinkbutton.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vnoticepopup.h"
#include "vo.h"
#include "vorlynteam.h"
#include "vsettings.h"
#include "vstatusbar.h"
#include "vtabbar.h"
#include "vtoolbar.h"

#include <QAction>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VContact windowTest_contact(const QString &name, int channelType, const QString &channelId)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(channelType));
    channel.setId(channelId);
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return contact;
}

void windowTest_setChatSetting(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(key, value);
}

// The per-user settings file as it lies on disk, read without the program's settings class.
QVariant windowTest_storedChatValue(const QString &key)
{
    QString fileName;
    QString userGroup;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        fileName = settings.fileName();
        userGroup = settings.group();
    }
    if (userGroup.isEmpty() || !QFileInfo::exists(fileName))
        return QVariant();
    QSettings file(fileName, QSettings::IniFormat);
    return file.value(userGroup + QStringLiteral("/chat/") + key);
}

// Drag data as the program's tab bars write it.
QMimeData *windowTest_tabMime(const QVariant &buddy, qint64 bar, qint32 index, const QVariant &data)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << buddy << bar << index << data << true << QIcon() << QStringLiteral("Tab")
               << QColor() << QString() << QString() << true << true << false;
    }
    auto *mime = new QMimeData;
    mime->setData(VTabBar::mimeType(), bytes);
    return mime;
}

// Answers every close question with one button and records the texts; polls while it lives.
struct QuestionRecorder
{
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QTimer poll;
    bool connected = false;

    void arm()
    {
        poll.setInterval(5);
        if (!connected)
            connected = bool(QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->title() + QStringLiteral(" | ") + box->text());
            box->findChild<QDialogButtonBox *>()
                ->button(QDialogButtonBox::StandardButton(int(answer)))
                ->click();
        }));
        poll.start();
    }
};

} // namespace

// Takes every dispensed file, as the file-transfer feature does.
class DispenseRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList files;
    VContactList contacts;
    int calls = 0;

public Q_SLOTS:
    void take(QString source, QStringList &offered, VContactList to)
    {
        if (source != QLatin1String("chat"))
            return;
        ++calls;
        files += offered;
        contacts = to;
        offered.clear();
    }
};

class tst_VChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tabBarRowFollowsTheTabCount();
    void tabTextFromNickname_data();
    void tabTextFromNickname();
    void unreadMessageBlinksAndSelectingClearsIt();
    void switchingTabsWrapsAround();
    void contextMenuOffersAllInOwnWindowFromThreeTabs();
    void toolbarFollowsTheKind_data();
    void toolbarFollowsTheKind();
    void otherNetworkFeaturesShowNotices();
    void commandsLeaveTheWindow();
    void textStyleToggles();
    void widgetCaptionEscapesTheContact();
    void addOutsideMultichatAsksTheStartDialog();
    void closingTwoTabsAsksOnce_data();
    void closingTwoTabsAsksOnce();
    void closingANonContactChatAsks();
    void closeCommands_data();
    void closeCommands();
    void escapeFirstLeavesTheCorrection();
    void geometryOfOneToOneChatsIsKept();
    void tabbedGeometryOnlyFromTheFirstTab();
    void tabBarCloseCauses();
    void tabFromAnotherWindowIsLoaded_data();
    void tabFromAnotherWindowIsLoaded();
    void ownTabDroppedOnTheBodyIsIgnored();
    void contactDrops_data();
    void contactDrops();
    void htmlGoesIntoTheInput();
    void droppedPictures_data();
    void droppedPictures();
    void droppedPicturesGetFilesOfTheirOwn();
    void textAndUrlDrops_data();
    void textAndUrlDrops();
    void advertisementLink();
    void teamAccountsGetNoAdvertisement();

private:
    VChatTab *addTab(const VContact &contact, int kind);
    void drop(QMimeData *mime, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);

    std::unique_ptr<VChat> m_chat;
    VChatTab *m_tab = nullptr;
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
    std::unique_ptr<DispenseRecorder> m_dispensed;
};

void tst_VChat::initTestCase()
{
    VFont::init();
    qRegisterMetaType<VContactList>("VContactList&");
}

void tst_VChat::init()
{
    static int user = 9700;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_anna = windowTest_contact(QStringLiteral("Anna"), Vo::VorlynRovedavov, QStringLiteral("anna"));
    m_bert = windowTest_contact(QStringLiteral("Bert"), Vo::VorlynRovedavov, QStringLiteral("bert"));
    m_carl = windowTest_contact(QStringLiteral("Carl"), Vo::VorlynRovedavov, QStringLiteral("carl"));
    m_dispensed = std::make_unique<DispenseRecorder>();
    VFileDispenser::instance().doRegister(QStringLiteral("recorder"), m_dispensed.get(),
        SLOT(take(QString, QStringList &, VContactList)), VFileDispenser::CravingStrong);
    m_chat = std::make_unique<VChat>();
    m_tab = addTab(m_anna, 0);
}

void tst_VChat::cleanup()
{
    VFileDispenser::instance().unregister(QStringLiteral("recorder"));
    if (m_chat)
        m_chat->setAttribute(Qt::WA_DeleteOnClose, false);
    m_chat.reset();
    m_tab = nullptr;
    m_dispensed.reset();
    VBaseUserModel::cleanup();
}

VChatTab *tst_VChat::addTab(const VContact &contact, int kind)
{
    auto *tab = new VChatTab(m_chat.get());
    tab->setContact(contact);
    m_chat->addChatTab(tab);
    tab->setChatType(kind);
    m_chat->updateChatTab(tab);
    m_chat->updateChatTabData(tab);
    return tab;
}

void tst_VChat::drop(QMimeData *mime, Qt::DropActions actions)
{
    const QPoint at(40, 80);
    QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_chat.get(), &enter);
    QDropEvent dropped(QPointF(at), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_chat.get(), &dropped);
    delete mime;
}

void tst_VChat::tabBarRowFollowsTheTabCount()
{
    m_chat->show();
    QWidget *row = m_chat->tabBar()->parentWidget();
    QVERIFY(!row->isVisible());
    VChatTab *second = addTab(m_bert, 0);
    QVERIFY(row->isVisible());
    QCOMPARE(m_chat->tabBar()->count(), 2);
    QCOMPARE(m_chat->chatTabCount(), 2);
    std::unique_ptr<VChatTab> taken(m_chat->takeChatTab(1));
    QCOMPARE(taken.get(), second);
    QVERIFY(!row->isVisible());
    QVERIFY(!m_chat->takeChatTab(5));
    QCOMPARE(m_chat->chatTabCount(), 1);
}

void tst_VChat::tabTextFromNickname_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("text");
    QTest::newRow("fifteen") << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO";
    QTest::newRow("sixteen") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKL ...";
    QTest::newRow("line breaks") << "Ann\r\nKay" << "Ann  Kay";
}

void tst_VChat::tabTextFromNickname()
{
    QFETCH(QString, nickname);
    QFETCH(QString, text);
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, nickname, Vo::NicknameRole));
    m_chat->updateChatTab(m_tab);
    QCOMPARE(m_chat->tabBar()->tabText(0), text);
    m_tab->setChatType(4);
    m_chat->updateChatTab(m_tab);
    QCOMPARE(m_chat->tabBar()->tabText(0), QStringLiteral("MultiChat"));
}

void tst_VChat::unreadMessageBlinksAndSelectingClearsIt()
{
    VChatTab *second = addTab(m_bert, 0);
    QVERIFY(m_bert.setNewChatMessage(true));
    m_bert.setValue(2, Vo::InternalBlinkRole);
    m_chat->updateChatTab(second);
    QTRY_VERIFY(m_chat->tabBar()->isTabHighlighted(1));
    m_bert.setValue(3, Vo::InternalBlinkRole);
    m_chat->updateChatTab(second);
    QTRY_VERIFY(!m_chat->tabBar()->isTabHighlighted(1));
    QVERIFY(!m_chat->tabBar()->isTabHighlighted(0));
    m_chat->setCurrentChatTab(second);
    QVERIFY(!m_bert.newChatMessage().isValid());
}

void tst_VChat::switchingTabsWrapsAround()
{
    addTab(m_bert, 0);
    addTab(m_carl, 1);
    QCOMPARE(m_chat->tabBar()->currentIndex(), 0);
    m_chat->slotSwitchToPreviousTab();
    QCOMPARE(m_chat->tabBar()->currentIndex(), 2);
    QCOMPARE(m_chat->toolbarMode(), 1);
    m_chat->slotSwitchToNextTab();
    QCOMPARE(m_chat->tabBar()->currentIndex(), 0);
    QVERIFY(m_chat->isCurrentChatTab(m_tab));
    QCOMPARE(m_chat->toolbarMode(), 0);
}

void tst_VChat::contextMenuOffersAllInOwnWindowFromThreeTabs()
{
    addTab(m_bert, 0);
    m_chat->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_chat.get()));
    const QPoint onSecond = m_chat->tabBar()->tabRect(1).center();
    QStringList entries;
    whenMenuShows([&entries](QMenu *menu) {
        entries = menuEntries(menu);
        menu->close();
    });
    m_chat->tabBarContextMenu(onSecond);
    QCOMPARE(entries, (QStringList { "Close", "Show chat in own window" }));

    addTab(m_carl, 0);
    QSignalSpy ownWindow(m_chat.get(), qOverload<int, QPoint>(&VChat::sendCollapsChat));
    whenMenuShows([&entries](QMenu *menu) {
        entries = menuEntries(menu);
        menu->actions().at(1)->trigger();
        menu->close();
    });
    m_chat->tabBarContextMenu(m_chat->tabBar()->tabRect(1).center());
    QCOMPARE(entries,
        (QStringList { "Close", "Show chat in own window", "All chats in own window" }));
    QCOMPARE(ownWindow.count(), 1);
    QCOMPARE(ownWindow.at(0).at(0).toInt(), 1);
    QCOMPARE(ownWindow.at(0).at(1).toPoint(), QPoint(0, 0));
}

void tst_VChat::toolbarFollowsTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("buttons"); // c Chat, a Call, s Send, m Multi, t text styles,
                                          // u add to contact list, d Add
    QTest::addColumn<bool>("fileVisible");
    QTest::addColumn<bool>("picturesVisible");
    QTest::addColumn<bool>("shakeVisible");

    QTest::newRow("own network") << 0 << 0 << "casm" << true << true << true;
    QTest::newRow("other network") << 1 << 1 << "casm" << true << false << true;
    QTest::newRow("profile chat") << 2 << 2 << "tu" << true << true << true;
    QTest::newRow("single profile") << 3 << 2 << "tu" << true << true << true;
    QTest::newRow("multichat") << 4 << 4 << "csmd" << false << true << false;
}

void tst_VChat::toolbarFollowsTheKind()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QString, buttons);
    QFETCH(bool, fileVisible);
    QFETCH(bool, picturesVisible);
    QFETCH(bool, shakeVisible);
    // Selected after a tab of another kind, so the tool bar is rebuilt from a different layout.
    m_tab->setChatType(kind == 2 ? 4 : 2);
    m_chat->setCurrentChatTab(addTab(m_bert, kind));
    QCOMPARE(m_chat->toolbarMode(), mode);
    const QList<QPair<QChar, QAction *>> candidates { { 'c', m_chat->m_chatAction },
        { 'a', m_chat->m_callAction }, { 's', m_chat->m_sendAction },
        { 'm', m_chat->m_multiAction }, { 't', m_chat->m_textStyleAction },
        { 'u', m_chat->m_addToContactListAction.data() }, { 'd', m_chat->m_addAction } };
    QString shown;
    for (const auto &[letter, action] : candidates) {
        if (action && m_chat->messageToolBar()->widgetForAction(action))
            shown.append(letter);
    }
    QCOMPARE(shown, buttons);
    if (mode == 2) {
        auto *button = qobject_cast<QToolButton *>(
            m_chat->messageToolBar()->widgetForAction(m_chat->m_textStyleAction));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        return;
    }
    QCOMPARE(m_chat->m_fileAction->isVisible(), fileVisible);
    QCOMPARE(m_chat->m_picturesAction->isVisible(), picturesVisible);
    QCOMPARE(m_chat->m_shakeAction->isVisible(), shakeVisible);
    QCOMPARE(m_chat->m_privateSessionAction->isVisible(), shakeVisible);
}

void tst_VChat::otherNetworkFeaturesShowNotices()
{
    m_chat->show();
    QSignalSpy actions(m_chat.get(), &VChat::action);
    m_tab->setChatType(1);
    m_chat->m_privateSessionAction->trigger();
    m_chat->m_shakeAction->trigger();
    m_chat->m_picturesAction->trigger();
    QTest::qWait(60);
    QCOMPARE(actions.count(), 0);
    const QList<VNotice *> notices = m_chat->findChildren<VNotice *>();
    QCOMPARE(notices.size(), 3);

    // Back on the own network the same entries raise their commands.
    m_tab->setChatType(0);
    m_chat->m_privateSessionAction->trigger();
    m_chat->m_shakeAction->trigger();
    m_chat->m_picturesAction->trigger();
    QTRY_COMPARE(actions.count(), 3);
    QStringList commands;
    for (const QList<QVariant> &call : actions)
        commands.append(call.at(0).toString());
    QCOMPARE(commands, (QStringList { "log", "shake", "slideshow" }));
    QCOMPARE(m_chat->findChildren<VNotice *>().size(), 3);
}

void tst_VChat::commandsLeaveTheWindow()
{
    addTab(m_bert, 0);
    m_chat->setCurrentTabIndex(1);
    QSignalSpy actions(m_chat.get(), &VChat::action);
    m_chat->m_historyAction->trigger();
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0), (QList<QVariant> { "infocenter", 1 }));
    m_chat->m_screenshotAction->trigger();
    QCOMPARE(actions.count(), 1);
    QTRY_COMPARE(actions.count(), 2);
    QCOMPARE(actions.at(1), (QList<QVariant> { "screenshot", 1 }));
    m_chat->m_fileAction->trigger();
    QCOMPARE(actions.at(2), (QList<QVariant> { "filetransfer", 1 }));

    m_tab->setChatType(2);
    m_chat->setCurrentTabIndex(0);
    QVERIFY(m_chat->m_addToContactListAction);
    m_chat->m_addToContactListAction->trigger();
    QCOMPARE(actions.last(), (QList<QVariant> { "askToAuthUser", 0 }));

    m_tab->setChatType(4);
    m_chat->m_addAction->trigger();
    QTRY_COMPARE(actions.last(), (QList<QVariant> { "add", 0 }));
}

void tst_VChat::textStyleToggles()
{
    QAction *entry = m_chat->m_textStyleAction;
    QCOMPARE(entry->text(), QStringLiteral("Disable Text Styles"));
    entry->trigger();
    QVERIFY(m_tab->isTextStylesDisabled());
    QCOMPARE(entry->text(), QStringLiteral("Enable Text Styles"));
    QCOMPARE(m_chat->statusBar()->currentMessage(), QStringLiteral("Text style has disabled."));
    entry->trigger();
    QVERIFY(!m_tab->isTextStylesDisabled());
    QCOMPARE(entry->text(), QStringLiteral("Disable Text Styles"));
    QCOMPARE(m_chat->statusBar()->currentMessage(), QStringLiteral("Text style has enabled."));
    QTRY_VERIFY_WITH_TIMEOUT(m_chat->statusBar()->currentMessage().isEmpty(), 4000);
}

void tst_VChat::widgetCaptionEscapesTheContact()
{
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("<i>Kiel</i>"),
        Vo::PrivateCityRole));
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("A&B"), Vo::NicknameRole));
    m_tab->setChatType(5);
    QCOMPARE(m_chat->toolbarMode(), 3);
    QPointer<QLabel> caption = m_chat->m_widgetCaptionLabel;
    QVERIFY(caption);
    const QString text = caption->text();
    QVERIFY2(text.startsWith(QStringLiteral("&nbsp;&nbsp;&nbsp;")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("<b>&raquo;&lt;i&gt;Kiel&lt;/i&gt;&laquo;</b>")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("<b>A&amp;B</b>")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("<i>")));

    m_tab->setChatType(0);
    m_tab->setChatType(5);
    QCOMPARE(m_chat->m_widgetCaptionLabel, caption);
}

void tst_VChat::addOutsideMultichatAsksTheStartDialog()
{
    QSignalSpy actions(m_chat.get(), &VChat::action);
    whenModalShows<QDialog>([](QDialog *dialog) {
        QMetaObject::invokeMethod(dialog, "multiMessageClicked");
    });
    m_chat->slotAdd();
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0), (QList<QVariant> { "multimessage", 0 }));
}

void tst_VChat::closingTwoTabsAsksOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("tabsLeft");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 0;
    QTest::newRow("no") << int(QMessageBox::No) << 2;
}

void tst_VChat::closingTwoTabsAsksOnce()
{
    QFETCH(int, answer);
    QFETCH(int, tabsLeft);
    m_chat->setAttribute(Qt::WA_DeleteOnClose, false);
    addTab(m_bert, 2); // would ask on its own
    m_chat->show();
    QSignalSpy hid(m_chat.get(), &VChat::hid);
    QuestionRecorder questions;
    questions.answer = QMessageBox::StandardButton(answer);
    questions.arm();
    QCOMPARE(m_chat->close(), tabsLeft == 0);
    QCOMPARE(questions.texts,
        (QStringList { "Close chat | Do you want to close all chats?" }));
    QCOMPARE(m_chat->chatTabCount(), tabsLeft);
    QCOMPARE(hid.count(), 2 - tabsLeft);
    if (tabsLeft == 0) {
        QCOMPARE(hid.at(0).at(0).toInt(), 1);
        QCOMPARE(hid.at(1).at(0).toInt(), 0);
    }
}

void tst_VChat::closingANonContactChatAsks()
{
    m_chat->setAttribute(Qt::WA_DeleteOnClose, false);
    m_tab->setChatType(3);
    m_chat->show();
    QSignalSpy actions(m_chat.get(), &VChat::action);
    QuestionRecorder questions;
    questions.arm();
    QVERIFY(!m_chat->close());
    QCOMPARE(questions.texts,
        (QStringList { "Beende Chat | Wenn Sie das Fenster schliessen, kann der Chat nicht "
                       "wieder aufgenommen werden" }));
    QCOMPARE(m_chat->chatTabCount(), 1);
    QCOMPARE(actions.count(), 0);

    questions.answer = QMessageBox::Yes;
    questions.arm();
    QVERIFY(m_chat->close());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0), (QList<QVariant> { "exitep", 0 }));
}

void tst_VChat::closeCommands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("privateSession");
    QTest::addColumn<bool>("members");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("command");

    QTest::newRow("private session") << 0 << true << false << false << "" << "exitnolog";
    QTest::newRow("logged chat") << 0 << false << false << false << "" << "";
    QTest::newRow("multichat with members")
        << 4 << false << true << false << "Close Multi Chat | Do you really want to leave the Multi Chat?"
        << "exitmc";
    QTest::newRow("multichat without members") << 4 << false << false << false << "" << "";
    QTest::newRow("multichat already left") << 4 << false << true << true << "" << "";
    QTest::newRow("ended profile chat") << 2 << false << false << true << "" << "exitep";
}

void tst_VChat::closeCommands()
{
    QFETCH(int, kind);
    QFETCH(bool, privateSession);
    QFETCH(bool, members);
    QFETCH(bool, readOnly);
    QFETCH(QString, question);
    QFETCH(QString, command);
    m_tab->setChatType(kind);
    m_tab->setPrivateSession(privateSession);
    if (members)
        m_tab->addMember(m_bert);
    m_tab->inputWidget()->setReadOnly(readOnly);
    QSignalSpy actions(m_chat.get(), &VChat::action);
    QuestionRecorder questions;
    questions.answer = QMessageBox::Yes;
    questions.arm();
    QVERIFY(m_chat->mayCloseTab(0, true));
    QCOMPARE(questions.texts, question.isEmpty() ? QStringList() : QStringList { question });
    QCOMPARE(actions.count(), command.isEmpty() ? 0 : 1);
    if (!command.isEmpty())
        QCOMPARE(actions.at(0), (QList<QVariant> { command, 0 }));
}

void tst_VChat::escapeFirstLeavesTheCorrection()
{
    VChatTab *second = addTab(m_bert, 0);
    m_chat->setCurrentChatTab(second);
    second->setEditingLastMessage(true);
    second->inputWidget()->textEdit()->setPlainText(QStringLiteral("corrected"));
    QSignalSpy hid(m_chat.get(), &VChat::hid);
    m_chat->slotKickSomeShit();
    QVERIFY(!second->isEditingLastMessage());
    QVERIFY(second->inputWidget()->textEdit()->toPlainText().isEmpty());
    QCOMPARE(m_chat->chatTabCount(), 2);
    m_chat->slotKickSomeShit();
    QCOMPARE(m_chat->chatTabCount(), 1);
    QCOMPARE(hid.count(), 1);
    QCOMPARE(hid.at(0).at(0).toInt(), 1);
    QVERIFY(m_chat->isCurrentChatTab(m_tab));
}

void tst_VChat::geometryOfOneToOneChatsIsKept()
{
    windowTest_setChatSetting(QStringLiteral("tabbedchat"), false);
    m_chat->setGeometry(120, 130, 611, 477);
    QVERIFY(m_chat->mayCloseTab(0, false));
    const QString key = QStringLiteral("chat_%1").arg(m_anna.toLocalId());
    const QByteArray stored = windowTest_storedChatValue(key).toByteArray();
    QVERIFY(!stored.isEmpty());
    QVERIFY(!windowTest_storedChatValue(QStringLiteral("tabbed_chat")).isValid());

    m_chat.reset(new VChat);
    m_tab = addTab(m_anna, 0);
    QVERIFY(m_chat->size() != QSize(611, 477));
    m_chat->restoreChatGeometry();
    QCOMPARE(m_chat->size(), QSize(611, 477));

    // A multichat window keeps its own size.
    m_chat.reset(new VChat);
    m_tab = addTab(m_anna, 4);
    m_chat->restoreChatGeometry();
    QCOMPARE(m_chat->size(), QSize(580, 450));
}

void tst_VChat::tabbedGeometryOnlyFromTheFirstTab()
{
    addTab(m_bert, 0);
    m_chat->resize(640, 500);
    QVERIFY(m_chat->mayCloseTab(1, false));
    QVERIFY(!windowTest_storedChatValue(QStringLiteral("tabbed_chat")).isValid());
    QVERIFY(m_chat->mayCloseTab(0, false));
    QVERIFY(!windowTest_storedChatValue(QStringLiteral("tabbed_chat")).toByteArray().isEmpty());
    QVERIFY(!windowTest_storedChatValue(QStringLiteral("chat_%1").arg(m_anna.toLocalId()))
                 .isValid());

    m_chat.reset(new VChat);
    m_tab = addTab(m_carl, 1);
    m_chat->restoreChatGeometry();
    QCOMPARE(m_chat->size(), QSize(640, 500));
}

void tst_VChat::tabBarCloseCauses()
{
    addTab(m_bert, 0);
    QSignalSpy collapse(m_chat.get(), qOverload<int, QPoint>(&VChat::sendCollapsChat));
    QSignalSpy hid(m_chat.get(), &VChat::hid);
    bool veto = false;
    Q_EMIT m_chat->tabBar()->atTabAboutToBeClosed(1, VTabBar::MovedWithinBar, veto, QPoint());
    QVERIFY(!veto);
    Q_EMIT m_chat->tabBar()->atTabAboutToBeClosed(1, VTabBar::MovedToOtherBar, veto, QPoint());
    QVERIFY(veto);
    veto = false;
    Q_EMIT m_chat->tabBar()->atTabAboutToBeClosed(1, VTabBar::DraggedOut, veto, QPoint(700, 40));
    QVERIFY(veto);
    QCOMPARE(collapse.count(), 1);
    QCOMPARE(collapse.at(0), (QList<QVariant> { 1, QPoint(700, 40) }));
    QCOMPARE(m_chat->chatTabCount(), 2);
    QCOMPARE(hid.count(), 0);

    // The close button: the window lets the tab go, the bar removes the entry.
    m_chat->tabBar()->setCurrentIndex(1);
    veto = false;
    Q_EMIT m_chat->tabBar()->atTabAboutToBeClosed(1, VTabBar::CloseButtonClicked, veto, QPoint());
    QVERIFY(!veto);
    QCOMPARE(hid.count(), 1);
    QCOMPARE(m_chat->chatTabCount(), 1);
    m_chat->tabBar()->removeTab(1);
    Q_EMIT m_chat->tabBar()->atTabClosed(1, VTabBar::CloseButtonClicked);
    QVERIFY(m_chat->isCurrentChatTab(m_tab));
    QVERIFY(!m_chat->tabBar()->parentWidget()->isVisibleTo(m_chat.get()));
    // Selecting works again once the bar has removed the entry.
    VChatTab *third = addTab(m_carl, 0);
    m_chat->tabBar()->setCurrentIndex(1);
    QVERIFY(m_chat->isCurrentChatTab(third));
}

void tst_VChat::tabFromAnotherWindowIsLoaded_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::newRow("contact") << QVariant(QStringLiteral("2,17")) << true << 2 << 17;
    QTest::newRow("multichat") << QVariant(QStringLiteral("1,40000")) << true << 1 << 40000;
    QTest::newRow("one part") << QVariant(QStringLiteral("2")) << false << 0 << 0;
    QTest::newRow("three parts") << QVariant(QStringLiteral("2,1,3")) << false << 0 << 0;
    QTest::newRow("not numbers") << QVariant(QStringLiteral("a,b")) << false << 0 << 0;
    QTest::newRow("empty") << QVariant() << false << 0 << 0;
}

void tst_VChat::tabFromAnotherWindowIsLoaded()
{
    QFETCH(QVariant, data);
    QFETCH(bool, loaded);
    QFETCH(int, kind);
    QFETCH(int, id);
    VChat other;
    QSignalSpy load(m_chat.get(), &VChat::sendLoadInChat);
    QMimeData *mime = windowTest_tabMime(
        other.tabBar()->buddyId(), qint64(quintptr(other.tabBar())), 0, data);
    const QPoint at(40, 80);
    // Shift makes the move the proposed action, as the tab bar's drags propose it.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(enter.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(m_chat.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::MoveAction);
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
        Qt::ShiftModifier);
    QApplication::sendEvent(m_chat.get(), &dropped);
    delete mime;
    QCOMPARE(load.count(), loaded ? 1 : 0);
    if (loaded)
        QCOMPARE(load.at(0), (QList<QVariant> { kind, id }));
    QCOMPARE(m_chat->chatTabCount(), 1);
}

void tst_VChat::ownTabDroppedOnTheBodyIsIgnored()
{
    QSignalSpy load(m_chat.get(), &VChat::sendLoadInChat);
    QMimeData *mime = windowTest_tabMime(m_chat->tabBar()->buddyId(),
        qint64(quintptr(m_chat->tabBar())), 0, QStringLiteral("2,%1").arg(m_anna.toLocalId()));
    const QPoint at(40, 80);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(m_chat.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(m_chat.get(), &dropped);
    delete mime;
    QCOMPARE(load.count(), 0);
}

void tst_VChat::contactDrops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<QString>("dropped"); // b bert, c carl, a anna (the tab's own), n no id
    QTest::addColumn<QString>("menuPick");
    QTest::addColumn<QString>("signal");

    QTest::newRow("menu, multichat") << 0 << true << "bc" << "Make MultiChat" << "multi";
    QTest::newRow("menu, open chats") << 0 << true << "bc" << "Open Chat" << "open";
    QTest::newRow("tab's own contact") << 0 << true << "ba" << "" << "open";
    QTest::newRow("no service id") << 0 << true << "n" << "" << "open";
    QTest::newRow("untabbed, fit") << 0 << false << "bc" << "" << "multi";
    QTest::newRow("untabbed, unfit") << 0 << false << "a" << "" << "";
    QTest::newRow("multichat, new member") << 4 << true << "c" << "Open Chat" << "open";
    QTest::newRow("multichat, member") << 4 << true << "b" << "" << "open";
    QTest::newRow("other network") << 1 << true << "bc" << "" << "open";
    QTest::newRow("other network, untabbed") << 1 << false << "bc" << "" << "";
}

void tst_VChat::contactDrops()
{
    QFETCH(int, kind);
    QFETCH(bool, tabbed);
    QFETCH(QString, dropped);
    QFETCH(QString, menuPick);
    QFETCH(QString, signal);
    windowTest_setChatSetting(QStringLiteral("tabbedchat"), tabbed);
    m_tab->setChatType(kind);
    if (kind == 4)
        m_tab->addMember(m_bert);
    const VContact nobody = windowTest_contact(QStringLiteral("Nobody"), 60, QStringLiteral("n@x"));
    VContactList contacts;
    for (QChar c : dropped)
        contacts.append(c == 'a' ? m_anna : c == 'b' ? m_bert : c == 'c' ? m_carl : nobody);

    QSignalSpy open(m_chat.get(), &VChat::sendOpenChat);
    QSignalSpy multi(m_chat.get(), &VChat::sendContactsToMultiChat);
    QStringList entries;
    if (!menuPick.isEmpty()) {
        whenMenuShows([&entries, menuPick](QMenu *menu) {
            entries = menuEntries(menu);
            for (QAction *action : menu->actions()) {
                if (action->text() == menuPick)
                    action->trigger();
            }
            menu->close();
        });
    }
    m_chat->show();
    drop(contacts.toMimeData());
    if (!menuPick.isEmpty())
        QCOMPARE(entries, (QStringList { "Make MultiChat", "Open Chat" }));
    QCOMPARE(open.count(), signal == QLatin1String("open") ? 1 : 0);
    QCOMPARE(multi.count(), signal == QLatin1String("multi") ? 1 : 0);
    QSignalSpy &raised = signal == QLatin1String("open") ? open : multi;
    if (!signal.isEmpty())
        QCOMPARE(raised.at(0).at(0).value<VContactList>(), contacts);
    QCOMPARE(m_dispensed->calls, 0);
}

void tst_VChat::htmlGoesIntoTheInput()
{
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b> words"));
    mime->setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/never-sent.txt")) });
    drop(mime);
    const QString html = m_tab->inputWidget()->textEdit()->toHtml();
    QVERIFY2(m_tab->inputWidget()->textEdit()->toPlainText().contains(QStringLiteral("bold words")),
        qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("font-weight")), qPrintable(html));
    QCOMPARE(m_dispensed->calls, 0);
}

void tst_VChat::droppedPictures_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<bool>("inlined");
    QTest::newRow("small, tagged") << QSize(100, 100) << true << true;
    QTest::newRow("small, untagged") << QSize(100, 100) << false << false;
    QTest::newRow("wide, tagged") << QSize(101, 50) << true << false;
    QTest::newRow("tall, untagged") << QSize(20, 101) << false << false;
}

void tst_VChat::droppedPictures()
{
    QFETCH(QSize, size);
    QFETCH(bool, tagged);
    QFETCH(bool, inlined);
    if (tagged)
        QVERIFY(m_anna.addTag(QStringLiteral("vorlyn")));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto *mime = new QMimeData;
    mime->setImageData(image);
    drop(mime);
    const QString html = m_tab->inputWidget()->textEdit()->toHtml();
    if (inlined) {
        QCOMPARE(m_dispensed->calls, 0);
        QVERIFY2(html.contains(QStringLiteral("<img")), qPrintable(html));
        return;
    }
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QCOMPARE(m_dispensed->calls, 1);
    QCOMPARE(m_dispensed->files.size(), 1);
    QCOMPARE(m_dispensed->contacts, VContactList { m_anna });
    const QImage saved(m_dispensed->files.first());
    QCOMPARE(saved.size(), size);
}

void tst_VChat::droppedPicturesGetFilesOfTheirOwn()
{
    for (const QColor &color : { QColor(Qt::red), QColor(Qt::blue) }) {
        QImage image(QSize(200, 150), QImage::Format_RGB32);
        image.fill(color);
        auto *mime = new QMimeData;
        mime->setImageData(image);
        drop(mime);
    }
    QCOMPARE(m_dispensed->files.size(), 2);
    const QString first = m_dispensed->files.at(0);
    const QString second = m_dispensed->files.at(1);
    QVERIFY(first != second);
    QVERIFY(!first.startsWith(QDir::tempPath() + QStringLiteral("/vchat.jpg")));
    // The first picture, not yet sent, is still the one that was dropped.
    QVERIFY(qAbs(QImage(first).pixelColor(10, 10).red() - 255) < 8);
    QVERIFY(qAbs(QImage(second).pixelColor(10, 10).blue() - 255) < 8);
    const QFileInfo folder(QFileInfo(first).absolutePath());
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                 | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
        QFile::Permissions());
    QCOMPARE(folder.ownerId(), uint(::getuid()));
}

void tst_VChat::textAndUrlDrops_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("toMembers");

    const QStringList none;
    QTest::newRow("two lines") << 0 << "/tmp/a.txt\n\n/tmp/b.txt\n" << none
                               << QStringList { "/tmp/a.txt", "/tmp/b.txt" } << false;
    QTest::newRow("urls, other network")
        << 1 << "" << QStringList { "file:///tmp/c.png" } << QStringList { "/tmp/c.png" } << false;
    QTest::newRow("multichat") << 4 << "/tmp/a.txt" << none << QStringList { "/tmp/a.txt" }
                               << true;
    QTest::newRow("widget chat") << 5 << "/tmp/a.txt" << none << none << false;
    QTest::newRow("profile chat") << 2 << "/tmp/a.txt" << none << none << false;
}

void tst_VChat::textAndUrlDrops()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, files);
    QFETCH(bool, toMembers);
    m_tab->setChatType(kind);
    if (kind == 4) {
        m_tab->addMember(m_bert);
        m_tab->addMember(m_carl);
    }
    auto *mime = new QMimeData;
    if (!text.isEmpty())
        mime->setText(text);
    QList<QUrl> list;
    for (const QString &url : urls)
        list.append(QUrl(url));
    if (!list.isEmpty())
        mime->setUrls(list);
    // Even a proposed move is taken as a copy: the window takes nothing away.
    QDragEnterEvent enter(
        QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(enter.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(m_chat.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
        Qt::ShiftModifier);
    QApplication::sendEvent(m_chat.get(), &dropped);
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    delete mime;
    QCOMPARE(m_dispensed->files, files);
    if (!files.isEmpty())
        QCOMPARE(m_dispensed->contacts, toMembers ? m_tab->memberList() : VContactList { m_anna });
}

void tst_VChat::advertisementLink()
{
    QSignalSpy fetch(VComponentCommunication::instance(), &VComponentCommunication::fetchAdvertisement);
    VChat chat;
    QCOMPARE(fetch.count(), 1);
    chat.show();
    VLinkButton *link = chat.statusBar()->findChild<VLinkButton *>();
    QVERIFY(link);
    QVERIFY(!link->isVisible());
    VComponentCommunication::emitShowAdvertisementText(QStringLiteral("Win a trip"));
    QVERIFY(link->isVisible());
    QCOMPARE(link->text(), QStringLiteral("Win a trip"));
    QVERIFY(!chat.statusBar()->logoEnabled());
    QSignalSpy open(VComponentCommunication::instance(), &VComponentCommunication::openAdvertisement);
    link->click();
    QCOMPARE(open.count(), 1);
    VComponentCommunication::emitShowAdvertisementText(QString());
    QVERIFY(!link->isVisible());
}

void tst_VChat::teamAccountsGetNoAdvertisement()
{
    VorlynTeam::removeInstance();
    delete VMandatorConfig::instance();
    QVERIFY(VMandatorConfig::instance()->load(QStringLiteral(
        "<vorlyn><mandator><functions><vorlynteam active='true'/></functions></mandator></vorlyn>")));
    QVERIFY(VorlynTeam::instance()->isVorlynTeamAccount());
    QSignalSpy fetch(VComponentCommunication::instance(), &VComponentCommunication::fetchAdvertisement);
    {
        VChat chat;
        QCOMPARE(fetch.count(), 0);
        VComponentCommunication::emitShowAdvertisementText(QStringLiteral("Win a trip"));
        QVERIFY(!chat.statusBar()->findChild<VLinkButton *>());
        QVERIFY(chat.statusBar()->logoEnabled());
    }
    VorlynTeam::removeInstance();
    delete VMandatorConfig::instance();
}

QTEST_MAIN(tst_VChat)
#include "tst_vchat.moc"
