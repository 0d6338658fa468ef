// The shared contact context menu: which contact and which set of actions it offers, for the
// view that asks for it, with contacts in a real per-user store and the real feature launcher.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontactactionlist.h"
#include "vcontactlistmodel.h"
#include "vcontactlistview.h"
#include "vcontactmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vorlyn;

namespace {

// What a popup showed: the kinds of its enabled entries, sub-menus included.
QList<int> shownKinds(const QMenu *menu)
{
    QList<int> kinds;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (action->menu()) {
            kinds << shownKinds(action->menu());
            continue;
        }
        const VContactActionList::EType kind = VContactActionList::typeOfAction(action);
        if (kind != VContactActionList::etUnknown && action->isEnabled())
            kinds << int(kind);
    }
    return kinds;
}

// Answers the popup menu that the code under test opens: polls the application's active popup
// from the event loop that the menu's exec() runs, records what it shows, then chooses the
// entry of the given kind or, without one, closes the menu.
class PopupAnswer : public QObject
{
public:
    explicit PopupAnswer(int choose = -1)
        : m_choose(choose)
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &PopupAnswer::poll);
        m_poll.start();
    }
    bool seen = false;
    QList<int> kinds;

private:
    void poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        m_poll.stop();
        seen = true;
        kinds = shownKinds(menu);
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (m_choose >= 0 && VContactActionList::typeOfAction(action) == m_choose) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    }

    int m_choose;
    QTimer m_poll;
};

} // namespace

class tst_VContactMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void instanceIsSharedAndComesBackAfterDeletion();
    void withoutViewOpensTheStandardSetForNoContact();
    void actionSetFollowsTheKindOfContact_data();
    void actionSetFollowsTheKindOfContact();
    void chosenActionRunsForTheServedContact();
    void menuServesTheViewThatAsks_data();
    void menuServesTheViewThatAsks();
    void rowWithoutContactOffersNothingOfAnotherViewsContact();
    void destroyedViewLeavesNoContact();
    void disabledMenuDoesNotOpen();

private:
    void addChannel(const VContact &contact, Vo::CommunicationChannelType type, const QString &id);
    // Right click on the view's row: the row becomes current and the context menu is asked for.
    static void rightClick(VContactListView *view, int row);

    VContact m_anna; // a user of the service in the contact list
    VContact m_paul; // an address-book entry
};

void tst_VContactMenu::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactMenu::init()
{
    static int user = 8600;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    addChannel(m_anna, Vo::VorlynRovedavov, QStringLiteral("4711"));
    QVERIFY(m_anna.addTag(QStringLiteral("all"), system));
    QVERIFY(m_anna.addTag(QStringLiteral("contactlist"), system));
    m_paul = VBaseUserModel::createContact(QStringLiteral("Paul"), QString());
    addChannel(m_paul, Vo::Email, QStringLiteral("paul@example.org"));
    QVERIFY(m_paul.addTag(QStringLiteral("all"), system));
    QVERIFY(m_paul.addTag(QStringLiteral("addressbook"), system));
    QVERIFY(!m_anna.isAddressContact());
    QVERIFY(m_paul.isAddressContact());
}

void tst_VContactMenu::cleanup()
{
    VComponentLauncher::instance()->disconnect(this);
    delete VContactMenu::instance();
    VBaseUserModel::cleanup();
}

void tst_VContactMenu::addChannel(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &id)
{
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(id);
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    channel.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
}

void tst_VContactMenu::rightClick(VContactListView *view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).topLeft() + QPoint(2, 2);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &event);
}

void tst_VContactMenu::instanceIsSharedAndComesBackAfterDeletion()
{
    QPointer<VContactMenu> first = VContactMenu::instance();
    QVERIFY(first);
    QCOMPARE(VContactMenu::instance(), first.data());
    QVERIFY(!first->parent());
    delete first;
    QVERIFY(!first);
    VContactMenu *second = VContactMenu::instance();
    QVERIFY(second);
    QCOMPARE(VContactMenu::instance(), second);
}

void tst_VContactMenu::withoutViewOpensTheStandardSetForNoContact()
{
    VContactMenu menu;
    QVERIFY(menu.m_actionList.containsType(VContactActionList::etVideoChat));
    QVERIFY(!menu.m_actionList.contact().isValid());
    QVERIFY(!menu.actualIndex().isValid());
    PopupAnswer answer(VContactActionList::etContactDetails);
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QVERIFY(answer.seen);
    // Nothing can be done for no contact.
    QVERIFY(answer.kinds.isEmpty());
}

void tst_VContactMenu::actionSetFollowsTheKindOfContact_data()
{
    QTest::addColumn<bool>("address");
    QTest::newRow("service user: standard set") << false;
    QTest::newRow("address-book entry: address set") << true;
}

void tst_VContactMenu::actionSetFollowsTheKindOfContact()
{
    QFETCH(bool, address);
    const VContact contact = address ? m_paul : m_anna;
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList(contact)));
    VContactListView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    VContactMenu menu;
    menu.setContactView(&view);
    QCOMPARE(menu.actualIndex(), model.index(0, 0));
    PopupAnswer answer;
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QVERIFY(answer.seen);
    QCOMPARE(menu.m_actionList.contact(), contact);
    // The standard set has the video chat, the address set its "Invite to chat" and no history.
    QCOMPARE(menu.m_actionList.containsType(VContactActionList::etVideoChat), !address);
    QCOMPARE(menu.m_actionList.containsType(VContactActionList::etHistory), !address);
    QVERIFY(menu.m_actionList.containsType(VContactActionList::etContactDetails));
    QAction *chat = menu.m_actionList.actionByType(VContactActionList::etChat);
    QVERIFY(chat);
    QCOMPARE(chat->text() == QStringLiteral("Invite to chat"), address);
    QVERIFY(answer.kinds.contains(VContactActionList::etContactDetails));
    // Blocking is for users of a network, never for an address-book entry.
    QCOMPARE(answer.kinds.contains(VContactActionList::etBlock), !address);
}

void tst_VContactMenu::chosenActionRunsForTheServedContact()
{
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList({ m_anna, m_paul })));
    VContactListView view;
    view.setModel(&model);
    const int paulRow = model.contactList().indexOf(m_paul);
    view.setCurrentIndex(model.index(paulRow, 0));
    QList<VContact> opened;
    connect(VComponentLauncher::instance(), &VComponentLauncher::openAdressManager, this,
        [&](const VContact &contact) { opened << contact; });
    VContactMenu menu;
    menu.setContactView(&view);
    PopupAnswer answer(VContactActionList::etContactDetails);
    QAction *chosen = menu.exec(QPoint(10, 10));
    QVERIFY(chosen);
    QCOMPARE(VContactActionList::typeOfAction(chosen), VContactActionList::etContactDetails);
    QCOMPARE(opened, QList<VContact> { m_paul });
}

void tst_VContactMenu::menuServesTheViewThatAsks_data()
{
    QTest::addColumn<bool>("askFromFirst");
    QTest::newRow("first view asks, second named last") << true;
    QTest::newRow("second view asks, first named last") << false;
}

void tst_VContactMenu::menuServesTheViewThatAsks()
{
    QFETCH(bool, askFromFirst);
    VContactListModel annaModel;
    QVERIFY(annaModel.setContactList(VContactList(m_anna)));
    VContactListModel paulModel;
    QVERIFY(paulModel.setContactList(VContactList(m_paul)));
    VContactListView first;
    first.setModel(&annaModel);
    VContactListView second;
    second.setModel(&paulModel);
    for (VContactListView *view : { &first, &second }) {
        view->setContactMenuEnabled(true);
        view->resize(200, 100);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        view->setCurrentIndex(view->model()->index(0, 0));
    }
    QList<VContact> opened;
    connect(VComponentLauncher::instance(), &VComponentLauncher::openAdressManager, this,
        [&](const VContact &contact) { opened << contact; });
    // The main window named the other view last.
    VContactMenu::instance()->setContactView(askFromFirst ? &second : &first);

    PopupAnswer answer(VContactActionList::etContactDetails);
    rightClick(askFromFirst ? &first : &second, 0);
    QTRY_VERIFY(answer.seen);
    QTRY_COMPARE(opened, QList<VContact> { askFromFirst ? m_anna : m_paul });
    QCOMPARE(answer.kinds.contains(VContactActionList::etBlock), askFromFirst);
}

void tst_VContactMenu::rowWithoutContactOffersNothingOfAnotherViewsContact()
{
    VContactListModel annaModel;
    QVERIFY(annaModel.setContactList(VContactList(m_anna)));
    VContactListView annaView;
    annaView.setModel(&annaModel);
    annaView.setCurrentIndex(annaModel.index(0, 0));
    VContactListModel emptyModel;
    VContactListView emptyView;
    emptyView.setModel(&emptyModel);

    VContactMenu *menu = VContactMenu::instance();
    menu->setContactView(&annaView);
    {
        PopupAnswer answer;
        menu->exec(QPoint(10, 10));
        QVERIFY(answer.seen);
        QVERIFY(answer.kinds.contains(VContactActionList::etContactDetails));
    }
    menu->setContactView(&emptyView);
    PopupAnswer answer(VContactActionList::etDelete);
    QCOMPARE(menu->exec(QPoint(10, 10)), nullptr);
    QVERIFY(answer.seen);
    QVERIFY(answer.kinds.isEmpty());
    // The set of actions stays the one loaded last.
    QVERIFY(menu->m_actionList.containsType(VContactActionList::etVideoChat));
}

void tst_VContactMenu::destroyedViewLeavesNoContact()
{
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList(m_anna)));
    auto *view = new VContactListView;
    view->setModel(&model);
    view->setCurrentIndex(model.index(0, 0));
    VContactMenu menu;
    menu.setContactView(view);
    QCOMPARE(menu.actualIndex(), model.index(0, 0));
    delete view;
    QVERIFY(!menu.actualIndex().isValid());
    PopupAnswer answer;
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QVERIFY(answer.seen);
    QVERIFY(!menu.m_actionList.contact().isValid());
}

void tst_VContactMenu::disabledMenuDoesNotOpen()
{
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList(m_anna)));
    VContactListView view;
    view.setModel(&model);
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setContactMenuEnabled(true);
    PopupAnswer answer;
    // Switched off while the request waits in the event loop.
    rightClick(&view, 0);
    view.setContactMenuEnabled(false);
    QCoreApplication::processEvents();
    QVERIFY(!answer.seen);
    // Switched on again, the next request opens it.
    view.setContactMenuEnabled(true);
    rightClick(&view, 0);
    QTRY_VERIFY(answer.seen);
}

QTEST_MAIN(tst_VContactMenu)
#include "tst_vcontactmenu.moc"
