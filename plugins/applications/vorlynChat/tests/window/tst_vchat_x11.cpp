// The chat window on a real X server with a window manager: tabs dragged between windows,
// within one bar and out of every window, the tab and focus keys, Escape, the window manager's
// close and the geometry restored under the window manager. The plug-in root is replaced by a
// receiver that does what the root does with a loaded tab.
#include "modaltestutil.h"
#include "vbaseusermodel.h"
#include "vcolorpicker.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommunicationchannel.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"
#include "vo.h"
#include "vsettings.h"
#include "vtabbar.h"
#include "vtestdaemon.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

VContact x11Test_contact(const QString &name)
{
    const VContact contact = VBaseUserModel::createContact(name, QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(name.toLower());
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
        qWarning("cannot add channel");
    return contact;
}

QString x11Test_point(QPoint p)
{
    return QString::number(p.x()) + QLatin1Char(' ') + QString::number(p.y());
}

} // namespace

class tst_VChatX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tabDraggedToAnotherWindow();
    void tabsReorderedInOneBar();
    void tabDroppedOutside();
    void tabKeysWrapAround();
    void escapeLeavesTheCorrectionFirst();
    void focusAndSmileyKeys();
    void windowManagerCloseAsksForAllTabs();
    void geometryRestoredUnderTheWindowManager();

private:
    VChat *newWindow(QPoint at, const QList<VContact> &contacts);
    bool runXdotool(const QString &script);
    bool dragAlong(const QList<QPoint> &points);

    VTestDaemon m_windowManager;
    QList<QPointer<VChat>> m_windows;
    QList<VContact> m_contacts;
};

void tst_VChatX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of the test runner");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager.waitForStarted());
    QTest::qWait(1000); // openbox takes the screen
    VFont::init();
}

void tst_VChatX11::cleanupTestCase()
{
    m_windowManager.stop(3000);
}

void tst_VChatX11::init()
{
    static int user = 9800;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_contacts.clear();
    for (const char *name : { "Anna", "Bert", "Carl", "Dora" })
        m_contacts.append(x11Test_contact(QString::fromLatin1(name)));
}

void tst_VChatX11::cleanup()
{
    for (const QPointer<VChat> &window : std::as_const(m_windows)) {
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
    }
    m_windows.clear();
    VBaseUserModel::cleanup();
}

VChat *tst_VChatX11::newWindow(QPoint at, const QList<VContact> &contacts)
{
    auto *chat = new VChat;
    m_windows.append(chat);
    for (const VContact &contact : contacts) {
        auto *tab = new VChatTab(chat);
        tab->setContact(contact);
        chat->addChatTab(tab);
        chat->updateChatTabData(tab);
    }
    chat->move(at);
    chat->show();
    if (!QTest::qWaitForWindowExposed(chat))
        return nullptr;
    QTest::qWait(300);
    return chat;
}

bool tst_VChatX11::runXdotool(const QString &script)
{
    return QProcess::execute(QStringLiteral("xdotool"), script.split(QLatin1Char(' '))) == 0;
}

// Presses at the first point, moves through the others and releases at the last. A drag runs
// an event loop of its own while the button is down, so xdotool runs beside the test.
bool tst_VChatX11::dragAlong(const QList<QPoint> &points)
{
    QStringList script { QStringLiteral("mousemove"), x11Test_point(points.first()),
        QStringLiteral("sleep 0.3 mousedown 1 sleep 0.3") };
    for (int i = 1; i < points.size(); ++i) {
        const QPoint from = points.at(i - 1);
        const QPoint to = points.at(i);
        for (int step = 1; step <= 6; ++step) {
            script << QStringLiteral("mousemove")
                   << x11Test_point(from + (to - from) * step / 6)
                   << QStringLiteral("sleep 0.08");
        }
    }
    script << QStringLiteral("sleep 0.4 mouseup 1");
    QProcess process;
    process.start(QStringLiteral("xdotool"), script.join(QLatin1Char(' ')).split(QLatin1Char(' ')));
    if (!process.waitForStarted())
        return false;
    QDeadlineTimer deadline(15000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    QTest::qWait(300);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void tst_VChatX11::tabDraggedToAnotherWindow()
{
    VChat *a = newWindow(QPoint(40, 40), { m_contacts.at(0), m_contacts.at(1) });
    VChat *b = newWindow(QPoint(680, 40), { m_contacts.at(2), m_contacts.at(3) });
    QVERIFY(a && b);
    // In the root's place: the loaded conversation leaves A and opens in B.
    QList<QList<int>> loads;
    connect(b, &VChat::sendLoadInChat, this, [&loads, a, b](int kind, int id) {
        loads.append({ kind, id });
        for (int i = 0; i < a->chatTabCount(); ++i) {
            if (a->chatTab(i)->contact().toLocalId() == id) {
                VChatTab *tab = a->takeChatTab(i);
                b->addChatTab(tab);
                b->setCurrentChatTab(tab);
                return;
            }
        }
    });
    QSignalSpy collapse(a, qOverload<int, QPoint>(&VChat::sendCollapsChat));
    const QPoint grab = a->tabBar()->mapToGlobal(a->tabBar()->tabRect(1).center());
    const QPoint onBarOfB = b->tabBar()->mapToGlobal(b->tabBar()->tabRect(1).center());
    const QPoint bodyOfB = b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2));
    QVERIFY(dragAlong({ grab, grab + QPoint(0, 30), onBarOfB, bodyOfB }));

    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first(), (QList<int> { 2, m_contacts.at(1).toLocalId() }));
    QCOMPARE(a->chatTabCount(), 1);
    QCOMPARE(a->tabBar()->count(), 1);
    QCOMPARE(b->chatTabCount(), 3);
    QCOMPARE(b->tabBar()->count(), 3);
    QCOMPARE(b->currentChatTab()->contact(), m_contacts.at(1));
    QCOMPARE(collapse.count(), 0);
}

void tst_VChatX11::tabsReorderedInOneBar()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1), m_contacts.at(2) });
    QVERIFY(chat);
    VTabBar *bar = chat->tabBar();
    const QPoint grab = bar->mapToGlobal(bar->tabRect(0).center());
    const QPoint behindLast
        = bar->mapToGlobal(QPoint(bar->tabRect(2).right() - 4, bar->tabRect(2).center().y()));
    QVERIFY(dragAlong({ grab, grab + QPoint(20, 0), behindLast }));

    QCOMPARE(chat->chatTabCount(), 3);
    QCOMPARE(bar->count(), 3);
    const QList<VContact> expected { m_contacts.at(1), m_contacts.at(2), m_contacts.at(0) };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(chat->chatTab(i)->contact(), expected.at(i));
        QCOMPARE(bar->tabData(i), chat->chatTab(i)->tabData());
    }
    QCOMPARE(chat->currentChatTab()->contact(), m_contacts.at(0));
    QVERIFY(chat->isCurrentChatTab(chat->chatTab(2)));
}

void tst_VChatX11::tabDroppedOutside()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1) });
    QVERIFY(chat);
    QSignalSpy collapse(chat, qOverload<int, QPoint>(&VChat::sendCollapsChat));
    QSignalSpy hid(chat, &VChat::hid);
    const QPoint grab = chat->tabBar()->mapToGlobal(chat->tabBar()->tabRect(1).center());
    const QPoint outside(1000, 800);
    QVERIFY(dragAlong({ grab, grab + QPoint(0, 30), outside }));

    QCOMPARE(collapse.count(), 1);
    QCOMPARE(collapse.at(0).at(0).toInt(), 1);
    QVERIFY((collapse.at(0).at(1).toPoint() - outside).manhattanLength() < 4);
    QCOMPARE(chat->chatTabCount(), 2);
    QCOMPARE(chat->tabBar()->count(), 2);
    QCOMPARE(hid.count(), 0);
}

void tst_VChatX11::tabKeysWrapAround()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1), m_contacts.at(2) });
    VChat *other = newWindow(QPoint(700, 60), { m_contacts.at(3) });
    QVERIFY(chat && other);
    other->activateWindow();
    QTRY_VERIFY(other->isActiveWindow());
    QSignalSpy activated(chat, &VChat::activated);
    chat->activateWindow();
    QTRY_VERIFY(chat->isActiveWindow());
    QTRY_COMPARE(activated.count(), 1);
    chat->setCurrentTabIndex(2);
    QVERIFY(runXdotool(QStringLiteral("key ctrl+Tab")));
    QTRY_COMPARE(chat->tabBar()->currentIndex(), 0);
    QVERIFY(chat->isCurrentChatTab(chat->chatTab(0)));
    QVERIFY(runXdotool(QStringLiteral("key ctrl+shift+Tab")));
    QTRY_COMPARE(chat->tabBar()->currentIndex(), 2);
    QVERIFY(runXdotool(QStringLiteral("key ctrl+shift+Tab")));
    QTRY_COMPARE(chat->tabBar()->currentIndex(), 1);
}

void tst_VChatX11::escapeLeavesTheCorrectionFirst()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1) });
    QVERIFY(chat);
    QPointer<VChat> guard(chat);
    chat->activateWindow();
    QTRY_VERIFY(chat->isActiveWindow());
    VChatTab *first = chat->chatTab(0);
    first->setEditingLastMessage(true);
    first->inputWidget()->textEdit()->setPlainText(QStringLiteral("corrected"));
    QSignalSpy hid(chat, &VChat::hid);
    QVERIFY(runXdotool(QStringLiteral("key Escape")));
    QTRY_VERIFY(!first->isEditingLastMessage());
    QVERIFY(first->inputWidget()->textEdit()->toPlainText().isEmpty());
    QCOMPARE(chat->chatTabCount(), 2);

    QVERIFY(runXdotool(QStringLiteral("key Escape")));
    QTRY_COMPARE(chat->chatTabCount(), 1);
    QCOMPARE(hid.count(), 1);
    // With one tab left Escape closes the window, which deletes itself.
    QVERIFY(runXdotool(QStringLiteral("key Escape")));
    QTRY_VERIFY(!guard);
}

void tst_VChatX11::focusAndSmileyKeys()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1) });
    QVERIFY(chat);
    chat->activateWindow();
    QTRY_VERIFY(chat->isActiveWindow());
    chat->tabBar()->setFocus();
    QTRY_VERIFY(chat->tabBar()->hasFocus());
    QVERIFY(runXdotool(QStringLiteral("key F6")));
    QTRY_VERIFY(chat->currentChatTab()->inputWidget()->textEdit()->hasFocus());

    // F9 asks for a picture to add as a smiley.
    bool asked = false;
    whenModalShows<QFileDialog>([&asked](QFileDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    QVERIFY(runXdotool(QStringLiteral("key F9")));
    QTRY_VERIFY(asked);
}

void tst_VChatX11::windowManagerCloseAsksForAllTabs()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0), m_contacts.at(1) });
    QVERIFY(chat);
    QPointer<VChat> guard(chat);
    const QString id = QString::number(chat->winId());
    QStringList questions;
    whenModalShows<VMessageBox>([&questions](VMessageBox *box) {
        questions.append(box->text());
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::No)->click();
    });
    // The window manager takes Alt+F4 and asks the window to close: closeEvent asks, rather
    // than the window's own close key closing only the current tab.
    QVERIFY(runXdotool(QStringLiteral("windowactivate --sync ") + id));
    QTRY_VERIFY(chat->isActiveWindow());
    QVERIFY(runXdotool(QStringLiteral("key alt+F4")));
    QTRY_COMPARE(questions, QStringList { QStringLiteral("Do you want to close all chats?") });
    QVERIFY(guard);
    QCOMPARE(chat->chatTabCount(), 2);

    QSignalSpy hid(chat, &VChat::hid);
    whenModalShows<VMessageBox>([](VMessageBox *box) {
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes)->click();
    });
    chat->activateWindow();
    QTRY_VERIFY(chat->isActiveWindow());
    QVERIFY(runXdotool(QStringLiteral("key alt+F4")));
    QTRY_VERIFY(!guard);
    QCOMPARE(hid.count(), 2);
}

void tst_VChatX11::geometryRestoredUnderTheWindowManager()
{
    VChat *chat = newWindow(QPoint(60, 60), { m_contacts.at(0) });
    QVERIFY(chat);
    QPointer<VChat> guard(chat);
    chat->setGeometry(QRect(QPoint(230, 170), QSize(640, 520)));
    QTRY_COMPARE(chat->size(), QSize(640, 520));
    QTest::qWait(300);
    const QRect placed = chat->geometry();
    QVERIFY(chat->close());
    QTRY_VERIFY(!guard);

    VChat *again = newWindow(QPoint(10, 10), {});
    QVERIFY(again);
    auto *tab = new VChatTab(again);
    tab->setContact(m_contacts.at(0));
    again->addChatTab(tab);
    again->restoreChatGeometry();
    QTRY_COMPARE(again->geometry(), placed);
}

QTEST_MAIN(tst_VChatX11)
#include "tst_vchat_x11.moc"
