// The main view on a real per-user contact store, the component bus and the plug-in loader with
// test plug-ins installed beside a private copy of this program: its structure, the first-run
// page and the info panel, list and tree, filter and keys, pages and tabs, the answers to the
// launcher's and the bus's requests, and the menu bar; the controller's entries against the
// real main controller signed in at the local test service.
#include "commtestsupport.h"
#include "modaltestutil.h"
#include "referencedatafeed.h"

#include "infopanel.h"
#include "ripplestylepanel.h"
#include "vabstractcontactdynamicmodel.h"
#include "vapplicationpluginloader.h"
#include "vbacktocallpanel.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactfilter.h"
#include "vcontactmainlistview.h"
#include "vcontactmaintreeview.h"
#include "vcontactmenu.h"
#include "vdeletecontactdialog.h"
#include "vdir.h"
#include "vexternalaccounts.h"
#include "vinvitefriends.h"
#include "vlineedit.h"
#include "vloginuserdatamodel.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vmyprofiledialog.h"
#include "vorlynfirstview.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vorlynmainview.h"
#include "vorlynproductadview.h"
#include "vorlynuserinfopanel.h"
#include "vorlynutilities.h"
#include "vpanel.h"
#include "vpanelwidget.h"
#include "vprofiledialog.h"
#include "vsearchcontactdialog.h"
#include "vsettings.h"
#include "vstackedwidget.h"
#include "vtabbar.h"
#include "vtestservice.h"
#include "vupdaterprogresspanel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWizard>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vorlynmainview {

constexpr quint32 OnlineUserId = 700001;
const QByteArray OnlinePassword = QByteArrayLiteral("secret-main-view");

// Every plug-in of the test set; each brings a panel, a side-panel page and a tab widget.
const QStringList AllPlugins { QStringLiteral("vorlynChat"), QStringLiteral("vorlynMail"),
    QStringLiteral("vorlynSms"), QStringLiteral("vorlynPay"), QStringLiteral("vorlynRss"),
    QStringLiteral("vorlynWebDrive"), QStringLiteral("vorlynWebFolder"),
    QStringLiteral("vorlynWebWidget"), QStringLiteral("voip") };

// A panel of the program's own kind, made here, that asks for the "Back to Contact List" header
// or not.
class HeaderPanel : public VPanelWidget
{
public:
    explicit HeaderPanel(bool header)
        : VPanelWidget(nullptr)
        , m_header(header)
    { }
    QString title() override { return QStringLiteral("Header panel"); }
    QString description() override { return QStringLiteral("Header panel"); }
    QPixmap buttonPixmap() override { return QPixmap(); }
    int layoutHint() override { return 0; }
    int preferredSize() override { return 0; }
    bool showBackToContactlistHeader() const override { return m_header; }

private:
    bool m_header;
};

// Records the addresses the desktop was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void openUrl(const QUrl &url) { urls.append(url); }
};

QAction *entry(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QMenu *topMenu(QMenuBar *bar, const QString &title)
{
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions)
        titles << action->text();
    return titles;
}

QStringList entryTexts(QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QWidget *tabWidgetOf(const QString &plugin)
{
    const QList<QPointer<QWidget>> widgets = VApplicationPluginLoader::instance()->tabWidgets();
    for (const QPointer<QWidget> &widget : widgets) {
        if (widget && widget->objectName() == plugin + QStringLiteral("/tab"))
            return widget;
    }
    return nullptr;
}

VPanelWidget *panelOf(const QString &plugin)
{
    const QList<QPointer<VPanelWidget>> panels
        = VApplicationPluginLoader::instance()->panelWidgets();
    for (const QPointer<VPanelWidget> &panel : panels) {
        if (panel && panel->objectName() == plugin + QStringLiteral("/panel"))
            return panel;
    }
    return nullptr;
}

} // namespace tst_vorlynmainview

using namespace tst_vorlynmainview;

class tst_VorlynMainView : public QObject
{
    Q_OBJECT

public:
    // The parameter list is read once, early: the file must be there before the application.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("VORLYN_TEST_DEBUGMENU"))
            return;
        // This run's program is a private copy: its parameter file concerns nobody else.
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        QFile params(program.canonicalFilePath().section(QLatin1Char('/'), 0, -2)
            + QStringLiteral("/params.txt"));
        if (params.open(QIODevice::WriteOnly))
            params.write("--debugmenu\n");
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The view, its rows and its life
    void viewIsBuiltTopToBottom();
    void instanceFollowsTheMostRecentView();
    void statusChosenInTheUserInfoPanelReachesTheController();
    void firstRunPageForAUserWithoutContacts();
    void removingTheLastListedContactBringsTheFirstRunPageBack();
    void infoPanelOnlyForFewContacts_data();
    void infoPanelOnlyForFewContacts();
    void viewSettingsAreReadAtConstruction_data();
    void viewSettingsAreReadAtConstruction();
    void listAndTreeSwitch();
    void addressDropsOnTheContactViewsBecomeContacts_data();
    void addressDropsOnTheContactViewsBecomeContacts();
    void filterShowsOfflineMatchesWhileOfflineContactsAreHidden();
    void phoneNumberWithoutMatchOpensTheCountryDropDown_data();
    void phoneNumberWithoutMatchOpensTheCountryDropDown();
    void keysMoveBetweenFilterLineAndList();
    void settingsChangedFollowsTheSettingsFile();
    void viewMenuShowsTheCurrentState();
    void updaterBarFollowsTheDownload();

    // Pages and tabs
    void pagesSlideByTheirOrder();
    void pluginPanelGetsItsHeaderOnce_data();
    void pluginPanelGetsItsHeaderOnce();
    void secondClickOnAPanelReturnsToTheSidePanelOrTheContacts();
    void tabsOfThePluginsWithoutSocialNetworkAccounts_data();
    void tabsOfThePluginsWithoutSocialNetworkAccounts();
    void contactsTabReturnsToTheContactsAndClosesTheSidePanel();
    void openTabFindsTheTabWidgetById();
    void tabWidgetsOutliveTheView();
    void pluginPanelsOutliveTheView();
    void socialNetworkAccountBringsItsTabBack();

    // Requests of the launcher and the bus
    void smsRequestOpensTheSidePanelOnce_data();
    void smsRequestOpensTheSidePanelOnce();
    void emailRequests_data();
    void emailRequests();
    void pictureAndScreenshotRequests_data();
    void pictureAndScreenshotRequests();
    void webWidgetRequestIsPassedOnEveryTime();
    void goBackToContactListClosesTheSidePanel();
    void panelAndPaymentRequests_data();
    void panelAndPaymentRequests();
    void ownProfilePages_data();
    void ownProfilePages();
    void addressManagerShowsTheSelectedContact();
    void deleteContactRequestOpensTheDialog();
    void inviteFriendsShowsTheWizard();
    void searchWhileOfflineOnlyExplains();
    void searchDialogPages();

    // Menu bar
    void actionsMenuFollowsTheLoadedPlugins_data();
    void actionsMenuFollowsTheLoadedPlugins();
    void debugMenuOnlyWithItsStartParameter();
    void helpMenuOpensTheWebSites();
    void brandedHelpMenuEndsWithAbout();
    void actionsEntriesRaiseTheLaunchersRequests();
    void signOutFromTheFileMenu();

private:
    void loadPlugins(const QStringList &files);
    VContact addContact(const QString &nickname, bool listed = true,
        Vo::CommunicationChannelStatus status = Vo::ChannelOnline);
    void makeView();
    static void writeView(const QString &key, const QVariant &value);
    static QVariant readVorlyn(const QString &key, const QVariant &fallback);
    VCommunicationChannel channel(
        const VContact &contact, Vo::CommunicationChannelType type, const QString &id) const;
    bool goOnline();

    QString m_user;
    std::unique_ptr<QWidget> m_window;
    QPointer<VorlynMainView> m_view;
    std::unique_ptr<VTestService> m_service;
};

void tst_VorlynMainView::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = OnlineUserId;
    account.password = VorlynLoginView::credentialDigest(QString::fromLatin1(OnlinePassword));
    m_service->addAccount(account);
    commtest::useShortIntervals(*m_service);
    VBaseData::feedCountries({
        { 225, "US", "United States", "1", "1", "011" },
        { 230, "DE", "Germany", "49", "0", "00" },
        { 14, "AT", "Austria", "43", "0", "00" },
    });
    VBaseData::setCurrentCountry(230);
    loadPlugins(AllPlugins);
}

void tst_VorlynMainView::cleanupTestCase()
{
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    loader->unLoadPlugins(true);
    delete loader;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (VCommMain::existingInstance())
        QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VorlynMainView::init()
{

    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    static int user = 710000;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    VMandatorConfig::instance()->unload();
    m_window = std::make_unique<QWidget>();
    m_window->resize(320, 700);
    new QVBoxLayout(m_window.get());
}

void tst_VorlynMainView::cleanup()
{
    delete m_view.data();
    const QList<QPointer<QWidget>> tabWidgets = VApplicationPluginLoader::instance()->tabWidgets();
    for (const QPointer<QWidget> &widget : tabWidgets) {
        if (!widget)
            continue;
        widget->setProperty("name", QVariant());
        widget->setProperty("id", QVariant());
        widget->setProperty("index", QVariant());
    }
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete VMyProfileDialog::instance();
    delete VProfileDialog::existingInstance();
    if (QDialog *wizard = VInviteFriends::Instance()->inviteWizard())
        wizard->hide();
    delete VContactMenu::instance();
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline() || comm.isConnectedToLoginServer())
        comm.logout();
    QTRY_VERIFY_WITH_TIMEOUT(!comm.isOnline() && !comm.isConnectedToLoginServer(), 10000);
    VBaseUserModel::cleanup();
    VMandatorConfig::instance()->unload();
}

void tst_VorlynMainView::loadPlugins(const QStringList &files)
{
    VApplicationPluginLoader *old = VApplicationPluginLoader::instance();
    old->unLoadPlugins(true);
    delete old;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString built = qEnvironmentVariable("MAINVIEW_TEST_PLUGIN_DIR");
    const QString folder = VDir::applicationsPluginPath();
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file : files) {
        const QString name = QStringLiteral("lib%1.so").arg(file);
        QVERIFY(QFile::copy(built + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
        QVERIFY(QFile::copy(built + QLatin1Char('/') + name + QStringLiteral(".info"),
            folder + QLatin1Char('/') + name + QStringLiteral(".info")));
    }
    VApplicationPluginLoader::instance()->loadPlugins(true);
    QCOMPARE(VApplicationPluginLoader::instance()->plugins(LoadOrder).size(), files.size());
}

VContact tst_VorlynMainView::addContact(
    const QString &nickname, bool listed, Vo::CommunicationChannelStatus status)
{
    const Vo::TagOptions system(Vo::TagInvisible | Vo::TagSystem);
    VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), system);
    if (listed)
        contact.addTag(QStringLiteral("contactlist"), system);
    VCommunicationChannel vorlynChannel;
    vorlynChannel.setContact(contact);
    vorlynChannel.setType(Vo::VorlynRovedavov);
    vorlynChannel.setId(QString::number(5000 + contact.toLocalId()));
    vorlynChannel.setStatus(status);
    vorlynChannel.setDefault(Vo::DefaultChannel);
    vorlynChannel.setAccountId(QStringLiteral("default"));
    VBaseUserModel::addOrUpdateCommunicationChannel(vorlynChannel);
    return contact;
}

VCommunicationChannel tst_VorlynMainView::channel(
    const VContact &contact, Vo::CommunicationChannelType type, const QString &id) const
{
    VCommunicationChannel result;
    result.setContact(contact);
    result.setType(type);
    result.setId(id);
    result.setAccountId(QStringLiteral("default"));
    return result;
}

void tst_VorlynMainView::makeView()
{
    m_view = new VorlynMainView(m_window.get());
    m_window->layout()->addWidget(m_view);
    m_view->m_pageStack->setSwitchAnimationDuration(0);
    m_view->m_contactViewStack->setSwitchAnimationDuration(0);
}

void tst_VorlynMainView::writeView(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(key, value);
}

QVariant tst_VorlynMainView::readVorlyn(const QString &key, const QVariant &fallback)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    return settings.value(key, fallback);
}

bool tst_VorlynMainView::goOnline()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(QString::number(OnlineUserId),
            VorlynLoginView::credentialDigest(QString::fromLatin1(OnlinePassword)),
            VProtocolDef::US_ONLINE, nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    return (success.wait(15000) || success.count() == 1) && comm.isOnline();
}

// The view, its rows and its life

void tst_VorlynMainView::viewIsBuiltTopToBottom()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QVBoxLayout *rows = m_view->m_backLayout;
    QCOMPARE(rows->menuBar(), m_view->m_menuBar.data());
    QList<QWidget *> order;
    QLayout *tabRow = nullptr;
    for (int i = 0; i < rows->count(); ++i) {
        if (QWidget *widget = rows->itemAt(i)->widget())
            order << widget;
        else if (QLayout *layout = rows->itemAt(i)->layout()) {
            tabRow = layout;
            order << nullptr;
        }
    }
    QVERIFY(tabRow);
    QCOMPARE(tabRow->itemAt(0)->widget(), static_cast<QWidget *>(m_view->m_tabBar.data()));
    QCOMPARE(tabRow->contentsMargins(), QMargins(5, 0, 5, 0));
    const QList<QWidget *> expected { m_view->m_updaterProgressPanel.data(),
        m_view->m_backToCallPanel.data(), m_view->m_userInfoPanel.data(),
        m_view->m_productAdView.data(), nullptr, m_view->m_pageStack.data(),
        m_view->m_panel.data() };
    QCOMPARE(order, expected);
    QVERIFY(m_view->m_updaterProgressPanel->isHidden());
    QVERIFY(m_view->m_backToCallPanel->isHidden());

    // The contact page: filter line, info panel (few contacts), the views stack.
    QCOMPARE(m_view->m_pageStack->widget(0), m_view->m_contactPage.data());
    QVBoxLayout *page = m_view->m_contactPageLayout;
    QCOMPARE(page->itemAt(0)->widget(), static_cast<QWidget *>(m_view->m_contactFilter.data()));
    QCOMPARE(page->itemAt(1)->widget(), static_cast<QWidget *>(m_view->m_infoPanel.data()));
    QCOMPARE(page->itemAt(2)->widget(), static_cast<QWidget *>(m_view->m_contactViewStack.data()));
    QCOMPARE(m_view->m_currentView.data(), static_cast<QAbstractItemView *>(m_view->m_listView));
    QVERIFY(!m_view->m_treeView);
    // The call plug-in's panel is the one the back-to-call bar watches.
    QCOMPARE(m_view->m_callPanel.data(), panelOf(QStringLiteral("Call")));
    QCOMPARE(m_view->m_backToCallPanel->callPanel(), panelOf(QStringLiteral("Call")));
}

void tst_VorlynMainView::instanceFollowsTheMostRecentView()
{
    addContact(QStringLiteral("Anna"));
    QVERIFY(!VorlynMainView::instance());
    makeView();
    QCOMPARE(VorlynMainView::instance(), m_view.data());
    auto second = std::make_unique<VorlynMainView>(nullptr);
    QCOMPARE(VorlynMainView::instance(), second.get());
    second.reset();
    QVERIFY(!VorlynMainView::instance());
    // Taken out of its stack and deleted later, as at sign-out: the instance stays until then.
    m_view->setParent(nullptr);
    m_view->deleteLater();
    QVERIFY(!VorlynMainView::instance());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_view);
}

void tst_VorlynMainView::statusChosenInTheUserInfoPanelReachesTheController()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QSignalSpy changed(m_view.data(), &VorlynMainView::changeStatus);
    emit m_view->m_userInfoPanel->changeUserStatus(VProtocolMessage::US_AWAY);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(
        changed.first().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_AWAY);
}

void tst_VorlynMainView::firstRunPageForAUserWithoutContacts()
{
    // Contacts that are not on the contact list do not count.
    addContact(QStringLiteral("Stranger"), false);
    makeView();
    QVERIFY(m_view->m_firstView);
    QCOMPARE(m_view->m_contactViewStack->currentWidget(),
        static_cast<QWidget *>(m_view->m_firstView.data()));
    QVERIFY(!m_view->m_infoPanel);
    QVERIFY(readVorlyn(QStringLiteral("firstview"), true).toBool());

    QSignalSpy tagged(VBaseUserModel::instance(),
        qOverload<const VContactList &, const QString &, VBaseUserModel::SenderId>(
            &VBaseUserModel::tagAdded));
    addContact(QStringLiteral("Anna"));
    QTRY_VERIFY_WITH_TIMEOUT(tagged.count() > 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->m_firstView, 30000);
    QCOMPARE(m_view->m_contactViewStack->currentWidget(),
        static_cast<QWidget *>(m_view->m_listView.data()));
    QCOMPARE(readVorlyn(QStringLiteral("firstview"), true).toBool(), false);

    // The next view of this user has no first-run page.
    delete m_view.data();
    makeView();
    QVERIFY(!m_view->m_firstView);
}

void tst_VorlynMainView::removingTheLastListedContactBringsTheFirstRunPageBack()
{
    VContact anna = addContact(QStringLiteral("Anna"));
    makeView();
    QVERIFY(!m_view->m_firstView);
    QCOMPARE(readVorlyn(QStringLiteral("firstview"), true).toBool(), false);
    // The store announces the removal while the contact is still listed; it counts as gone.
    QSignalSpy removing(VBaseUserModel::instance(), &VBaseUserModel::contactAboutToBeRemoved);
    VBaseUserModel::removeContact(anna, QString());
    QCOMPARE(removing.count(), 1);
    QCOMPARE(readVorlyn(QStringLiteral("firstview"), false).toBool(), true);
}

void tst_VorlynMainView::infoPanelOnlyForFewContacts_data()
{
    QTest::addColumn<int>("contacts");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("panel");
    QTest::newRow("3 contacts, no setting") << 3 << QVariant() << true;
    QTest::newRow("9 contacts, setting true") << 9 << QVariant(true) << true;
    QTest::newRow("3 contacts, user closed it") << 3 << QVariant(false) << false;
    QTest::newRow("10 contacts") << 10 << QVariant(true) << false;
    QTest::newRow("12 contacts, no setting") << 12 << QVariant() << false;
}

void tst_VorlynMainView::infoPanelOnlyForFewContacts()
{
    QFETCH(int, contacts);
    QFETCH(QVariant, setting);
    QFETCH(bool, panel);
    for (int i = 0; i < contacts; ++i)
        addContact(QStringLiteral("C%1").arg(i));
    // Contacts off the list do not count.
    for (int i = 0; i < 5; ++i)
        addContact(QStringLiteral("Off%1").arg(i), false);
    if (setting.isValid()) {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.setValue(QStringLiteral("infopanel"), setting);
    }
    makeView();
    QCOMPARE(bool(m_view->m_infoPanel), panel);
    if (panel) {
        QVERIFY(m_view->m_infoPanel->acceptDrops());
        QCOMPARE(m_view->m_infoPanel->parentWidget(), m_view->m_contactPage.data());
        // Closing it removes it for good.
        QTest::mouseClick(m_view->m_infoPanel->vbClose, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_view->m_infoPanel, 30000);
    }
}

void tst_VorlynMainView::addressDropsOnTheContactViewsBecomeContacts_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("contact list") << "list";
    QTest::newRow("contact tree") << "tree";
    QTest::newRow("contact filter") << "filter";
    QTest::newRow("info panel") << "panel";
}

void tst_VorlynMainView::addressDropsOnTheContactViewsBecomeContacts()
{
    QFETCH(QString, target);
    addContact(QStringLiteral("C0"));
    makeView();
    if (target == QLatin1String("tree"))
        m_view->onShowContactTreeView(true);
    QWidget *widget = nullptr;
    if (target == QLatin1String("list"))
        widget = m_view->m_listView->viewport();
    else if (target == QLatin1String("tree"))
        widget = m_view->m_treeView->viewport();
    else if (target == QLatin1String("filter"))
        widget = m_view->m_contactFilter;
    else
        widget = m_view->m_infoPanel; // shown while there are few contacts
    QVERIFY(widget);
    QMimeData data;
    data.setText(QStringLiteral("Erika Muster <erika@example.org>"));
    data.setData(QStringLiteral("text/x-moz-address"), "Erika Muster <erika@example.org>");

    // Qt hands a drag to the widget under the pointer that takes drops.
    QVERIFY(widget->acceptDrops());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    enter.ignore();
    QCoreApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    drop.ignore();
    QCoreApplication::sendEvent(widget, &drop);
    QVERIFY(drop.isAccepted());

    // The dropped address is a contact of the store file now, listed and tagged.
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
        { VDir::userdbDataPath(false) + QLatin1Char('/') + m_user + QStringLiteral(".userdb"),
            QStringLiteral("SELECT t.tag FROM tags t JOIN communicationChannels c ON "
                           "c.localId = t.localId WHERE c.type = 20000 AND c.id = "
                           "'erika@example.org' ORDER BY t.lowerTag;") });
    QVERIFY(sqlite.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput())
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { "addressbook", "all", "contactlist", "ripple", "Thunderbird" }));
}

void tst_VorlynMainView::viewSettingsAreReadAtConstruction_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<bool>("hideOffline");
    QTest::addColumn<QVariant>("showTabs");
    QTest::addColumn<bool>("hideUnActive");
    QTest::newRow("defaults") << false << false << QVariant() << false;
    QTest::newRow("tree, offline hidden") << true << true << QVariant(true) << false;
    QTest::newRow("no tabs, inactive hidden") << false << false << QVariant(false) << true;
}

void tst_VorlynMainView::viewSettingsAreReadAtConstruction()
{
    QFETCH(bool, tree);
    QFETCH(bool, hideOffline);
    QFETCH(QVariant, showTabs);
    QFETCH(bool, hideUnActive);
    addContact(QStringLiteral("Anna"));
    writeView(QStringLiteral("showcontacttree"), tree);
    writeView(QStringLiteral("hideofflinecontacts"), hideOffline);
    if (showTabs.isValid())
        writeView(QStringLiteral("showtabs"), showTabs);
    writeView(QStringLiteral("hideunactivetabs"), hideUnActive);
    makeView();

    QCOMPARE(bool(m_view->m_treeView), tree);
    QCOMPARE(bool(m_view->m_listView), !tree);
    QCOMPARE(m_view->m_actShowContactTree->isChecked(), tree);
    QCOMPARE(m_view->m_hideOfflineContacts, hideOffline);
    QCOMPARE(m_view->m_actHideOfflineContacts->isChecked(), hideOffline);
    const Vo::ShowContactByStatusOption option
        = hideOffline ? Vo::ShowOnlyOnlineContacts : Vo::ShowAllContacts;
    if (tree)
        QCOMPARE(m_view->m_treeView->showContactByStatus(), option);
    else
        QCOMPARE(m_view->m_listView->showContactByStatus(), option);
    const bool tabs = showTabs.isValid() ? showTabs.toBool() : true;
    QCOMPARE(m_view->m_showTabs, tabs);
    QCOMPARE(m_view->m_actShowTabs->isChecked(), tabs);
    QCOMPARE(m_view->m_hideUnActiveTabs, hideUnActive);
    QCOMPARE(m_view->m_actHideUnActiveTabs->isChecked(), hideUnActive);
}

void tst_VorlynMainView::listAndTreeSwitch()
{
    for (int i = 0; i < 3; ++i)
        addContact(QStringLiteral("C%1").arg(i));
    makeView();
    QSignalSpy modelChanged(m_view.data(), &VorlynMainView::contactListModelChanged);
    QPointer<VContactMainListView> list = m_view->m_listView;
    m_view->m_contactFilter->lineEdit()->setText(QStringLiteral("C1"));

    m_view->onShowContactTreeView(true);
    QPointer<VContactMainTreeView> tree = m_view->m_treeView;
    QVERIFY(tree);
    QCOMPARE(m_view->m_contactViewStack->currentWidget(), static_cast<QWidget *>(tree.data()));
    QCOMPARE(m_view->m_currentView.data(), static_cast<QAbstractItemView *>(tree.data()));
    QVERIFY(m_view->m_contactFilter->lineEdit()->text().isEmpty());
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(modelChanged.last().first().value<VAbstractContactDynamicModel *>(),
        qobject_cast<VAbstractContactDynamicModel *>(tree->model()));
    QTRY_VERIFY_WITH_TIMEOUT(!list, 30000);
    QCOMPARE(m_view->m_contactViewStack->count(), 1);
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        QCOMPARE(settings.value(QStringLiteral("showcontacttree")).toBool(), true);
        settings.remove(QStringLiteral("treeview_expandedtabs"));
    }

    // Back to the list: the tree's open branches are saved first.
    QTRY_VERIFY_WITH_TIMEOUT(tree->model() && tree->model()->rowCount() > 0, 30000);
    tree->expand(tree->model()->index(0, 0));
    m_view->m_contactFilter->lineEdit()->setText(QStringLiteral("C2"));
    m_view->onShowContactTreeView(false);
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        QVERIFY(settings.contains(QStringLiteral("treeview_expandedtabs")));
        QCOMPARE(settings.value(QStringLiteral("showcontacttree")).toBool(), false);
    }
    QVERIFY(m_view->m_listView);
    QVERIFY(m_view->m_contactFilter->lineEdit()->text().isEmpty());
    QCOMPARE(modelChanged.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!tree, 30000);
    QCOMPARE(m_view->m_contactViewStack->count(), 1);
    QCOMPARE(
        m_view->m_currentView.data(), static_cast<QAbstractItemView *>(m_view->m_listView.data()));
}

void tst_VorlynMainView::filterShowsOfflineMatchesWhileOfflineContactsAreHidden()
{
    addContact(QStringLiteral("Online Olga"));
    addContact(QStringLiteral("Offline Otto"), true, Vo::ChannelOffline);
    addContact(QStringLiteral("Offline Paula"), true, Vo::ChannelOffline);
    makeView();
    QAbstractItemModel *model = m_view->m_listView->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, 30000);

    m_view->m_actHideOfflineContacts->trigger();
    QVERIFY(m_view->m_hideOfflineContacts);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, 30000);

    m_view->m_contactFilter->lineEdit()->setText(QStringLiteral("Otto"));
    QTRY_COMPARE_WITH_TIMEOUT(model->index(0, 0).data(Vo::UserNameRole).toString(),
        QStringLiteral("Offline Otto"), 30000);
    QCOMPARE(model->rowCount(), 1);

    m_view->m_contactFilter->lineEdit()->clear();
    QTRY_COMPARE_WITH_TIMEOUT(
        model->index(0, 0).data(Vo::UserNameRole).toString(), QStringLiteral("Online Olga"), 30000);
    QCOMPARE(model->rowCount(), 1);
}

void tst_VorlynMainView::phoneNumberWithoutMatchOpensTheCountryDropDown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dropDown");
    QTest::newRow("7 digits, no match") << QStringLiteral("0301234") << true;
    QTest::newRow("6 digits") << QStringLiteral("030123") << false;
    QTest::newRow("a name without match") << QStringLiteral("Zacharias") << false;
    QTest::newRow("a number that matches a contact") << QStringLiteral("0309999") << false;
}

void tst_VorlynMainView::phoneNumberWithoutMatchOpensTheCountryDropDown()
{
    QFETCH(QString, text);
    QFETCH(bool, dropDown);
    addContact(QStringLiteral("Anna"));
    addContact(QStringLiteral("0309999"));
    makeView();
    QAbstractItemModel *model = m_view->m_listView->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, 30000);
    VLineEdit *field = m_view->m_contactFilter->lineEdit();
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    field->setText(text);
    QTRY_VERIFY_WITH_TIMEOUT(layout.count() > 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->m_filterPending, 30000);
    QCOMPARE(field->currentDropDownIndex(nullptr) >= 0, dropDown);
}

void tst_VorlynMainView::keysMoveBetweenFilterLineAndList()
{
    for (int i = 0; i < 4; ++i)
        addContact(QStringLiteral("C%1").arg(i));
    makeView();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    VContactMainListView *list = m_view->m_listView;
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 4, 30000);
    VLineEdit *field = m_view->m_contactFilter->lineEdit();
    field->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), 30000);
    list->setCurrentIndex(list->model()->index(0, 0));

    QTest::keyClick(field, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), 30000);
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(field->text().isEmpty());

    // Letters typed in the list land in the filter line; arrows stay with the list.
    QTest::keyClicks(list, QStringLiteral("c3"));
    QCOMPARE(field->text(), QStringLiteral("c3"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("c3"));
}

void tst_VorlynMainView::settingsChangedFollowsTheSettingsFile()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    m_window->show();
    QVERIFY(m_view->m_menuBar->isVisibleTo(m_window.get()));
    // The user info panel's writing of the flag is what the view reads.
    writeView(VorlynUserInfoPanel::autoHideMenuKey(), true);
    writeView(QStringLiteral("showtabs"), false);
    writeView(QStringLiteral("hideunactivetabs"), true);
    VComponentCommunication::emitSettingsChanged();
    QVERIFY(!m_view->m_menuBar->isVisibleTo(m_window.get()));
    QVERIFY(!m_view->m_showTabs);
    QVERIFY(m_view->m_hideUnActiveTabs);
    QVERIFY(m_view->m_tabBar->isHidden());

    writeView(VorlynUserInfoPanel::autoHideMenuKey(), false);
    writeView(QStringLiteral("showtabs"), true);
    writeView(QStringLiteral("hideunactivetabs"), false);
    tabWidgetOf(QStringLiteral("Chat"))->setProperty("name", QStringLiteral("Chat tab"));
    VComponentCommunication::emitSettingsChanged();
    QVERIFY(m_view->m_menuBar->isVisibleTo(m_window.get()));
    QVERIFY(m_view->m_tabBar->isVisibleTo(m_window.get()));
    tabWidgetOf(QStringLiteral("Chat"))->setProperty("name", QVariant());
}

void tst_VorlynMainView::viewMenuShowsTheCurrentState()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    m_view->m_actShowContactTree->setChecked(false);
    m_view->m_actShowTabs->setChecked(false);
    m_view->onShowContactTreeView(true);
    emit m_view->m_viewMenu->aboutToShow();
    QVERIFY(m_view->m_actShowContactTree->isChecked());
    QCOMPARE(m_view->m_actShowOwnInformation->isChecked(), m_view->m_userInfoPanel->isExpanded());
    QCOMPARE(m_view->m_actAutoHideMenu->isChecked(), m_view->m_userInfoPanel->autoHideMenu());
    QCOMPARE(m_view->m_actShowTabs->isChecked(), m_view->m_showTabs);

    // The entries act on the user info panel.
    m_view->m_actShowOwnInformation->setChecked(true);
    m_view->m_actShowOwnInformation->trigger();
    QVERIFY(!m_view->m_userInfoPanel->isExpanded());
    m_view->m_actShowOwnInformation->trigger();
    QVERIFY(m_view->m_userInfoPanel->isExpanded());
    m_view->m_actAutoHideMenu->setChecked(false);
    m_view->m_actAutoHideMenu->trigger();
    QVERIFY(m_view->m_userInfoPanel->autoHideMenu());
}

void tst_VorlynMainView::updaterBarFollowsTheDownload()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QPointer<VUpdaterProgressPanel> bar = m_view->m_updaterProgressPanel;
    VComponentCommunication::emitUpdaterProgress(40);
    QVERIFY(bar->isVisibleTo(m_window.get()));
    VComponentCommunication::emitUpdaterProgress(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
    QVERIFY(!m_view->m_updaterProgressPanel);
    // Later progress makes no new bar.
    VComponentCommunication::emitUpdaterProgress(50);
    QVERIFY(!m_view->findChild<VUpdaterProgressPanel *>());
}

// Pages and tabs

void tst_VorlynMainView::pagesSlideByTheirOrder()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    VPanelWidget *feeds = panelOf(QStringLiteral("Feeds"));
    QVERIFY(feeds);
    m_view->soonPluginPanelShowPanelWidget(feeds, false);
    QCOMPARE(m_view->m_pageStack->switchAnimationStyle(),
        VStackedWidget::HorizontalFromRightSwitchAnimation);
    QVERIFY(m_view->m_pageStack->currentWidget() != m_view->m_contactPage.data());

    // The side panel comes before any plug-in page, whatever its index.
    m_view->onOpenSms(channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49301234567")));
    QVERIFY(m_view->m_rippleStylePanel);
    QCOMPARE(m_view->m_pageStack->currentWidget(),
        static_cast<QWidget *>(m_view->m_rippleStylePanel.data()));
    QCOMPARE(m_view->m_pageStack->switchAnimationStyle(),
        VStackedWidget::HorizontalFromLeftSwitchAnimation);

    VComponentCommunication::emitGoBackToContactList();
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
    QCOMPARE(m_view->m_pageStack->switchAnimationStyle(),
        VStackedWidget::HorizontalFromLeftSwitchAnimation);
}

void tst_VorlynMainView::pluginPanelGetsItsHeaderOnce_data()
{
    QTest::addColumn<bool>("header");
    QTest::newRow("with header") << true;
    QTest::newRow("without header") << false;
}

void tst_VorlynMainView::pluginPanelGetsItsHeaderOnce()
{
    QFETCH(bool, header);
    addContact(QStringLiteral("Anna"));
    makeView();
    auto panel = std::make_unique<HeaderPanel>(header);
    const int pages = m_view->m_pageStack->count();
    m_view->soonPluginPanelShowPanelWidget(panel.get(), false);
    QCOMPARE(m_view->m_pageStack->count(), pages + 1);
    QWidget *page = m_view->m_pageStack->currentWidget();
    if (header) {
        QCOMPARE(panel->parentWidget(), page);
        QVERIFY(page->property("showBackToContactlistHeader").toBool());
        QLabel *label = page->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Back to Contact List"));
        QPushButton *back = page->findChild<QPushButton *>();
        QVERIFY(back);
        QVERIFY(back->text().isEmpty());
        QCOMPARE(back->maximumWidth(), 35);
        // Opening it again adds nothing.
        m_view->goBackToContactList();
        m_view->soonPluginPanelShowPanelWidget(panel.get(), false);
        QCOMPARE(m_view->m_pageStack->count(), pages + 1);
        QCOMPARE(m_view->m_pageStack->currentWidget(), page);
        // The header's button leads back.
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
        // The wrapper goes with the view; the panel is the test's.
        panel->setParent(nullptr);
    } else {
        QCOMPARE(page, static_cast<QWidget *>(panel.get()));
        m_view->goBackToContactList();
        m_view->soonPluginPanelShowPanelWidget(panel.get(), false);
        QCOMPARE(m_view->m_pageStack->count(), pages + 1);
        m_view->m_pageStack->removeWidget(panel.get());
        panel->setParent(nullptr);
    }
}

void tst_VorlynMainView::secondClickOnAPanelReturnsToTheSidePanelOrTheContacts()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    VPanelWidget *feeds = panelOf(QStringLiteral("Feeds"));
    // Without a side panel: back to the contacts.
    emit m_view->m_panel->atShowPanelWidget(feeds, true);
    QWidget *feedsPage = m_view->m_pageStack->currentWidget();
    QVERIFY(feedsPage != m_view->m_contactPage.data());
    emit m_view->m_panel->atShowPanelWidget(feeds, true);
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());

    // With a side panel open: back to the side panel, which stays.
    m_view->onOpenSms(channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49301234567")));
    QPointer<rippleStylePanel> side = m_view->m_rippleStylePanel;
    QVERIFY(side);
    emit m_view->m_panel->atShowPanelWidget(feeds, true);
    QCOMPARE(m_view->m_pageStack->currentWidget(), feedsPage);
    emit m_view->m_panel->atShowPanelWidget(feeds, true);
    QCOMPARE(m_view->m_pageStack->currentWidget(), static_cast<QWidget *>(side.data()));
    QVERIFY(!m_view->m_preferRipplePanel);

    // The action panel's contact-list button closes the side panel.
    emit m_view->m_panel->atShowContactList();
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!side);
}

void tst_VorlynMainView::tabsOfThePluginsWithoutSocialNetworkAccounts_data()
{
    QTest::addColumn<bool>("hideUnActive");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("every named tab widget")
        << false
        << QStringList { QStringLiteral("Contacts"), QStringLiteral("Chat tab"),
               QStringLiteral("Facebook tab") };
    QTest::newRow("only active ones: none, no bar") << true << QStringList();
}

void tst_VorlynMainView::tabsOfThePluginsWithoutSocialNetworkAccounts()
{
    QFETCH(bool, hideUnActive);
    QFETCH(QStringList, tabs);
    QVERIFY(VExternalAccounts::instance()->socialNetworksEnum().isEmpty());
    QWidget *chat = tabWidgetOf(QStringLiteral("Chat"));
    QWidget *pay = tabWidgetOf(QStringLiteral("Pay"));
    chat->setProperty("name", QStringLiteral("Chat tab"));
    chat->setProperty("id", QStringLiteral("chat"));
    pay->setProperty("name", QStringLiteral("Facebook tab"));
    pay->setProperty("id", QStringLiteral("facebook"));
    // A tab widget without a name never gets a tab.
    tabWidgetOf(QStringLiteral("sms"))->setProperty("id", QStringLiteral("twitter"));
    writeView(QStringLiteral("hideunactivetabs"), hideUnActive);
    addContact(QStringLiteral("Anna"));
    makeView();

    QStringList shown;
    for (int i = 0; i < m_view->m_tabBar->count(); ++i)
        shown << m_view->m_tabBar->tabText(i);
    QCOMPARE(shown, tabs);
    QCOMPARE(m_view->m_tabBar->isVisibleTo(m_window.get()), !tabs.isEmpty());
    QCOMPARE(m_view->m_pageStack->indexOf(chat) != -1, !hideUnActive);
    QCOMPARE(chat->property("index").toInt(), hideUnActive ? -1 : 1);
    QCOMPARE(pay->property("index").toInt(), hideUnActive ? -1 : 2);
    QVERIFY(!tabWidgetOf(QStringLiteral("sms"))->property("index").isValid());

    if (!hideUnActive) {
        // A click on a tab shows its page; the view menu's switch takes the tabs away.
        emit m_view->m_tabBar->atTabClicked(2);
        QCOMPARE(m_view->m_pageStack->currentWidget(), pay);
        m_view->m_actShowTabs->setChecked(true);
        m_view->m_actShowTabs->trigger();
        QVERIFY(m_view->m_tabBar->isHidden());
        QCOMPARE(m_view->m_pageStack->indexOf(pay), -1);
        QCOMPARE(pay->property("index").toInt(), -1);
        QVERIFY(!pay->parent());
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        QCOMPARE(settings.value(QStringLiteral("showtabs")).toBool(), false);
    }
}

void tst_VorlynMainView::contactsTabReturnsToTheContactsAndClosesTheSidePanel()
{
    tabWidgetOf(QStringLiteral("Chat"))->setProperty("name", QStringLiteral("Chat tab"));
    writeView(QStringLiteral("hideunactivetabs"), false);
    addContact(QStringLiteral("Anna"));
    makeView();
    QCOMPARE(m_view->m_tabBar->count(), 2);
    m_view->onOpenSms(channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49301234567")));
    QPointer<rippleStylePanel> side = m_view->m_rippleStylePanel;
    QVERIFY(side);
    m_view->soonPluginPanelShowPanelWidget(panelOf(QStringLiteral("Feeds")), false);
    QCOMPARE(m_view->m_tabBar->currentIndex(), 0);
    emit m_view->m_tabBar->atTabClicked(0);
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!side);
    tabWidgetOf(QStringLiteral("Chat"))->setProperty("name", QVariant());
}

void tst_VorlynMainView::openTabFindsTheTabWidgetById()
{
    QWidget *chat = tabWidgetOf(QStringLiteral("Chat"));
    chat->setProperty("name", QStringLiteral("Chat tab"));
    chat->setProperty("id", QStringLiteral("chat"));
    writeView(QStringLiteral("hideunactivetabs"), false);
    addContact(QStringLiteral("Anna"));
    makeView();
    VComponentCommunication::emitOpenTab(QStringLiteral("nothing"), true);
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
    VComponentCommunication::emitOpenTab(QStringLiteral("chat"), true);
    QCOMPARE(m_view->m_pageStack->currentWidget(), chat);
    QCOMPARE(m_view->m_tabBar->currentIndex(), chat->property("index").toInt());
    chat->setProperty("name", QVariant());
}

void tst_VorlynMainView::tabWidgetsOutliveTheView()
{
    QPointer<QWidget> chat = tabWidgetOf(QStringLiteral("Chat"));
    chat->setProperty("name", QStringLiteral("Chat tab"));
    writeView(QStringLiteral("hideunactivetabs"), false);
    addContact(QStringLiteral("Anna"));
    makeView();
    QCOMPARE(chat->parentWidget(), static_cast<QWidget *>(m_view->m_pageStack.data()));
    delete m_view.data();
    QVERIFY(chat);
    QVERIFY(!chat->parent());
    QCOMPARE(chat->property("index").toInt(), -1);
    chat->setProperty("name", QVariant());
}

void tst_VorlynMainView::pluginPanelsOutliveTheView()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    // The action panel opens the call panel for the bus's request, with its header.
    VComponentCommunication::emitOpenPanel(VComponentCommunication::vvpVoip, true);
    QPointer<VPanelWidget> call = panelOf(QStringLiteral("Call"));
    QVERIFY(m_view->m_pageStack->isAncestorOf(call));
    delete m_view.data();
    QVERIFY(call);
    QVERIFY(!call->parent());
}

void tst_VorlynMainView::socialNetworkAccountBringsItsTabBack()
{
    QWidget *pay = tabWidgetOf(QStringLiteral("Pay"));
    pay->setProperty("name", QStringLiteral("Facebook tab"));
    pay->setProperty("id", QStringLiteral("Facebook"));
    writeView(QStringLiteral("hideunactivetabs"), true);
    addContact(QStringLiteral("Anna"));
    makeView();
    QVERIFY(m_view->m_tabBar->isHidden());
    QVERIFY(!VorlynMainView::isSocialNetworkTabActive(QStringLiteral("facebook")));

    VExternalAccounts::instance()->addSocialNetwork(Im::Facebook, QStringLiteral("anna.fb"));
    VComponentCommunication::emitNewSocialNet(Im::Facebook);
    QVERIFY(VorlynMainView::isSocialNetworkTabActive(QStringLiteral("facebook")));
    QVERIFY(!VorlynMainView::isSocialNetworkTabActive(QStringLiteral("twitter")));
    QStringList shown;
    for (int i = 0; i < m_view->m_tabBar->count(); ++i)
        shown << m_view->m_tabBar->tabText(i);
    QCOMPARE(shown, (QStringList { QStringLiteral("Contacts"), QStringLiteral("Facebook tab") }));
    QVERIFY(m_view->m_tabBar->isVisibleTo(m_window.get()));
    QCOMPARE(pay->property("index").toInt(), 1);
    pay->setProperty("name", QVariant());
}

// Requests of the launcher and the bus

void tst_VorlynMainView::smsRequestOpensTheSidePanelOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("shown");
    QTest::newRow("international number") << QStringLiteral("+49301234567") << true;
    QTest::newRow("unknown country code") << QStringLiteral("+999123456") << false;
}

void tst_VorlynMainView::smsRequestOpensTheSidePanelOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, shown);
    addContact(QStringLiteral("Anna"));
    makeView();
    QSignalSpy sms(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms));
    // An invalid channel opens nothing.
    VComponentLauncher::emitOpenSms(VCommunicationChannel());
    QVERIFY(!m_view->m_rippleStylePanel);

    const VCommunicationChannel phone = channel(VContact(-1), Vo::MobilePhone, number);
    VComponentLauncher::emitOpenSms(phone);
    // The view raised it once more for the new side panel.
    QCOMPARE(sms.count(), 3);
    QVERIFY(m_view->m_rippleStylePanel);
    QCOMPARE(m_view->m_rippleStylePanel->pendingType(), int(rippleStylePanel::SendSms));
    QCOMPARE(m_view->m_pageStack->currentWidget() == m_view->m_rippleStylePanel.data(), shown);

    // A second request goes straight to the side panel.
    VComponentLauncher::emitOpenSms(phone);
    QCOMPARE(sms.count(), 4);
    QCOMPARE(m_view->m_pageStack->currentWidget(),
        static_cast<QWidget *>(m_view->m_rippleStylePanel.data()));
}

void tst_VorlynMainView::emailRequests_data()
{
    QTest::addColumn<int>("handler");
    QTest::addColumn<bool>("mailAboutVorlyn");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("systemMail");
    QTest::newRow("plain mail") << 0 << true << false << false << false << false;
    QTest::newRow("file link") << 3 << true << false << false << false << false;
    QTest::newRow("system mail") << 4 << true << false << false << false << false;
    QTest::newRow("invitation, stranger") << 2 << false << false << true << true << false;
    QTest::newRow("add and invite, known, setting on")
        << 1 << true << true << true << true << false;
    // The invitation goes out at once and the side panel's walk ends where the user is.
    QTest::newRow("invitation, known, setting off") << 2 << false << true << false << false << true;
}

void tst_VorlynMainView::emailRequests()
{
    QFETCH(int, handler);
    QFETCH(bool, mailAboutVorlyn);
    QFETCH(bool, known);
    QFETCH(bool, panel);
    QFETCH(bool, shown);
    QFETCH(bool, systemMail);
    VContact anna = addContact(QStringLiteral("Anna"));
    VContact stranger = VBaseUserModel::createContact(QStringLiteral("Stranger"), QString());
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("ripple"));
        settings.setValue(QStringLiteral("MailAboutVorlyn"), mailAboutVorlyn);
    }
    makeView();
    QSignalSpy mails(
        VComponentCommunication::instance(), &VComponentCommunication::rippleSystemMail);
    const VCommunicationChannel mail
        = channel(known ? anna : stranger, Vo::Email, QStringLiteral("anna@example.org"));
    VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::EmailHandler(handler));
    QCOMPARE(bool(m_view->m_rippleStylePanel), panel);
    if (panel)
        QCOMPARE(m_view->m_rippleStylePanel->channel().id(), QStringLiteral("anna@example.org"));
    QCOMPARE(m_view->m_pageStack->currentWidget() != m_view->m_contactPage.data(), shown);
    QCOMPARE(mails.count(), systemMail ? 1 : 0);
}

void tst_VorlynMainView::pictureAndScreenshotRequests_data()
{
    QTest::addColumn<bool>("screenshot");
    QTest::addColumn<bool>("valid");
    QTest::newRow("picture") << false << true;
    QTest::newRow("screenshot") << true << true;
    QTest::newRow("picture, invalid channel") << false << false;
    QTest::newRow("screenshot, invalid channel") << true << false;
}

void tst_VorlynMainView::pictureAndScreenshotRequests()
{
    QFETCH(bool, screenshot);
    QFETCH(bool, valid);
    addContact(QStringLiteral("Anna"));
    makeView();
    QSignalSpy pictures(
        VComponentCommunication::instance(), &VComponentCommunication::rippleSendPicture);
    QSignalSpy screenshots(
        VComponentCommunication::instance(), &VComponentCommunication::rippleSendScreenshot);
    const VCommunicationChannel target = valid
        ? channel(VContact(-1), Vo::Email, QStringLiteral("a@b.example"))
        : VCommunicationChannel();
    // Offline, the new side panel explains itself in a message box.
    int boxes = 0;
    if (valid)
        whenModalShows<VMessageBox>([&boxes](VMessageBox *box) {
            ++boxes;
            box->accept();
        });
    if (screenshot)
        VComponentCommunication::emitRippleSendScreenshot(target);
    else
        VComponentCommunication::emitRippleSendPicture(target);
    QCOMPARE(bool(m_view->m_rippleStylePanel), valid);
    QCOMPARE((screenshot ? screenshots : pictures).count(), valid ? 2 : 1);
    QCOMPARE(boxes, valid ? 1 : 0);
    if (valid)
        QCOMPARE(m_view->m_pageStack->currentWidget(),
            static_cast<QWidget *>(m_view->m_rippleStylePanel.data()));
}

void tst_VorlynMainView::webWidgetRequestIsPassedOnEveryTime()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QSignalSpy goTo(VComponentCommunication::instance(),
        qOverload<quint16, qint32>(&VComponentCommunication::rippleGoToWidget));
    const VCommunicationChannel target
        = channel(VContact(-1), Vo::Email, QStringLiteral("a@b.example"));
    VComponentCommunication::emitRippleGoToWidget(target, 64, 3);
    QCOMPARE(goTo.count(), 1);
    QCOMPARE(goTo.first().at(0).value<quint16>(), quint16(64));
    QCOMPARE(goTo.first().at(1).value<qint32>(), 3);
    QVERIFY(m_view->m_rippleStylePanel);
    QCOMPARE(m_view->m_pageStack->currentWidget(),
        static_cast<QWidget *>(m_view->m_rippleStylePanel.data()));
    VComponentCommunication::emitRippleGoToWidget(target, 64, 4);
    QCOMPARE(goTo.count(), 2);
    QVERIFY(!m_view->m_goToWidgetActive);
}

void tst_VorlynMainView::goBackToContactListClosesTheSidePanel()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    m_view->onOpenSms(channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49301234567")));
    QPointer<rippleStylePanel> side = m_view->m_rippleStylePanel;
    QVERIFY(side);
    VComponentCommunication::emitGoBackToContactList();
    QCOMPARE(m_view->m_pageStack->currentWidget(), m_view->m_contactPage.data());
    QVERIFY(!m_view->m_rippleStylePanel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!side);
    // The next request makes a new one.
    m_view->onOpenSms(channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+49301234567")));
    QVERIFY(m_view->m_rippleStylePanel);
}

void tst_VorlynMainView::panelAndPaymentRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("panel"); // -1: none
    QTest::addColumn<int>("payment"); // -1: none
    QTest::newRow("phone of a channel") << QStringLiteral("phone") << 2 << -1;
    QTest::newRow("video chat") << QStringLiteral("video") << 2 << -1;
    QTest::newRow("call entry") << QStringLiteral("call") << 2 << -1;
    QTest::newRow("feeds entry") << QStringLiteral("rss") << 3 << -1;
    QTest::newRow("store") << QStringLiteral("store") << -1 << 1;
    QTest::newRow("credit account") << QStringLiteral("credit") << -1 << 2;
}

void tst_VorlynMainView::panelAndPaymentRequests()
{
    QFETCH(QString, request);
    QFETCH(int, panel);
    QFETCH(int, payment);
    addContact(QStringLiteral("Anna"));
    makeView();
    QSignalSpy panels(VComponentCommunication::instance(), &VComponentCommunication::openPanel);
    QSignalSpy payments(VComponentLauncher::instance(), &VComponentLauncher::openPayment);
    const VCommunicationChannel phone
        = channel(VContact(-1), Vo::MobilePhone, QStringLiteral("+4930123"));
    if (request == QLatin1String("phone"))
        VComponentLauncher::emitOpenPhone(phone);
    else if (request == QLatin1String("video"))
        VComponentLauncher::emitOpenVideoChat(VContact(-1));
    else if (request == QLatin1String("call"))
        m_view->onOpenPhone();
    else if (request == QLatin1String("rss"))
        m_view->onOpenRss();
    else if (request == QLatin1String("store"))
        m_view->onOpenVorlynStore();
    else
        m_view->onShowCreditAccount();
    QCOMPARE(panels.count(), panel == -1 ? 0 : 1);
    if (panel != -1) {
        QCOMPARE(panels.first().at(0).value<VComponentCommunication::VVorlynPanel>(),
            VComponentCommunication::VVorlynPanel(panel));
        QCOMPARE(panels.first().at(1).toBool(), true);
    }
    QCOMPARE(payments.count(), payment == -1 ? 0 : 1);
    if (payment != -1)
        QCOMPARE(payments.first().at(0).value<VComponentLauncher::PaymentDestination>(),
            VComponentLauncher::PaymentDestination(payment));
}

void tst_VorlynMainView::ownProfilePages_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("page");
    QTest::newRow("overview") << QStringLiteral("own") << 0 << int(VMyProfileDialog::OverviewPage);
    QTest::newRow("profile") << QStringLiteral("own") << 1 << int(VMyProfileDialog::ProfilePage);
    QTest::newRow("public profile")
        << QStringLiteral("own") << 2 << int(VMyProfileDialog::ProfileMePage);
    QTest::newRow("no page") << QStringLiteral("own") << 3 << int(VMyProfileDialog::SinglePage);
    QTest::newRow("single") << QStringLiteral("extended") << 4 << int(VMyProfileDialog::SinglePage);
    QTest::newRow("chat community")
        << QStringLiteral("extended") << 1 << int(VMyProfileDialog::TwirlChatPage);
    QTest::newRow("other kind") << QStringLiteral("extended") << 7
                                << int(VMyProfileDialog::SinglePage);
}

void tst_VorlynMainView::ownProfilePages()
{
    QFETCH(QString, request);
    QFETCH(int, value);
    QFETCH(int, page);
    addContact(QStringLiteral("Anna"));
    makeView();
    // The dialog asks before it leaves a page with unsaved changes (a new extended profile is
    // filled from the own data) and, offline, warns that the extended profiles were not
    // listed: every box is answered with No.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::No);
    });
    answerer.start(5);
    // An open dialog, minimized on another page: the request brings it back and leaves the
    // page alone when it names none.
    auto *dialog = new VMyProfileDialog(nullptr);
    dialog->showSinglePage();
    dialog->setWindowState(Qt::WindowMinimized);
    if (request == QLatin1String("own"))
        VComponentLauncher::emitOpenOwnProfileDialog(VComponentLauncher::OwnProfileWidget(value));
    else
        VComponentLauncher::emitOpenExtendedProfilePage(
            vprotocol_extendedprofile::ProfileType(value));
    QCOMPARE(VMyProfileDialog::instance(), dialog);
    QCOMPARE(int(dialog->currentPage()), page);
    QVERIFY(!(dialog->windowState() & Qt::WindowMinimized));

    // Without a dialog, one is made without parent.
    delete dialog;
    m_view->onShowOwnProfile();
    QVERIFY(VMyProfileDialog::instance());
    QVERIFY(!VMyProfileDialog::instance()->parent());
}

void tst_VorlynMainView::addressManagerShowsTheSelectedContact()
{
    addContact(QStringLiteral("Anna"));
    VContact bert = addContact(QStringLiteral("Bert"));
    VContact carl = addContact(QStringLiteral("Carl"));
    makeView();
    VContactMainListView *list = m_view->m_listView;
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 3, 30000);
    QModelIndex bertRow;
    for (int i = 0; i < 3; ++i) {
        if (vModelIndexToContact(list->model()->index(i, 0)) == bert)
            bertRow = list->model()->index(i, 0);
    }
    list->setCurrentIndex(bertRow);
    entry(topMenu(m_view->m_menuBar, QStringLiteral("&Actions")), QStringLiteral("&Addressmanager"))
        ->trigger();
    QVERIFY(VProfileDialog::existingInstance());
    QCOMPARE(VProfileDialog::existingInstance()->selectedContact(), bert);
    QVERIFY(VProfileDialog::existingInstance()->isVisible());

    // A launcher request names its own contact.
    VComponentLauncher::emitOpenAdressManager(carl);
    QCOMPARE(VProfileDialog::existingInstance()->selectedContact(), carl);
    VComponentLauncher::emitOpenSmsWithCustomNumber(bert);
    QCOMPARE(VProfileDialog::existingInstance()->selectedContact(), bert);
}

void tst_VorlynMainView::deleteContactRequestOpensTheDialog()
{
    VContact anna = addContact(QStringLiteral("Anna"));
    makeView();
    VComponentLauncher::emitOpenDeleteContactDialog(anna);
    auto *dialog = m_view->findChild<VDeleteContactDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->contact(), anna);
    QVERIFY(dialog->isVisible());
    QPointer<VDeleteContactDialog> guard = dialog;
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void tst_VorlynMainView::inviteFriendsShowsTheWizard()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    VComponentLauncher::emitOpenInvitefriendsDialog();
    QVERIFY(VInviteFriends::Instance()->inviteWizard());
    QVERIFY(VInviteFriends::Instance()->inviteWizard()->isVisible());
}

void tst_VorlynMainView::searchWhileOfflineOnlyExplains()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QString text;
    whenModalShows<VMessageBox>([&text](VMessageBox *box) {
        text = box->text();
        box->accept();
    });
    VComponentLauncher::emitOpenSearchContactDialog(
        true, true, QStringLiteral("x"), vprotocol_extendedprofile::SingleProfile);
    QCOMPARE(text, QStringLiteral("This will not work while you're offline."));
    QVERIFY(!m_view->m_searchDialog);
}

void tst_VorlynMainView::searchDialogPages()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QVERIFY(goOnline());
    // From the menu: the start page.
    m_view->onOpenSearchContactDialog();
    QPointer<VSearchContactDialog> dialog = m_view->m_searchDialog;
    QVERIFY(dialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isStartPageShown());
    QVERIFY(dialog->isVisible());
    // With a search page asked for: that page, the text and the kind, in the same dialog.
    VComponentLauncher::emitOpenSearchContactDialog(
        true, false, QStringLiteral("Bert"), vprotocol_extendedprofile::SingleProfile);
    QCOMPARE(m_view->m_searchDialog.data(), dialog.data());
    QVERIFY(!dialog->isStartPageShown());
    QCOMPARE(dialog->searchText(), QStringLiteral("Bert"));
    QCOMPARE(dialog->profileType(), vprotocol_extendedprofile::SingleProfile);
    QVERIFY(!dialog->searchImmediately());
    delete dialog.data();

    // A first call that asks for a search page starts there.
    VComponentLauncher::emitOpenSearchContactDialog(
        true, true, QStringLiteral("Carl"), vprotocol_extendedprofile::ChatCommunityProfile);
    QVERIFY(m_view->m_searchDialog);
    QVERIFY(!m_view->m_searchDialog->isStartPageShown());
    QCOMPARE(m_view->m_searchDialog->searchText(), QStringLiteral("Carl"));
    delete m_view->m_searchDialog.data();
}

// Menu bar

void tst_VorlynMainView::actionsMenuFollowsTheLoadedPlugins_data()
{
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QStringList>("entries");
    const QString address = QStringLiteral("&Addressmanager");
    const QString invite = QStringLiteral("&Invite Friends");
    QTest::newRow("no plug-ins") << QStringList() << QStringList { address, invite };
    QTest::newRow("payment") << QStringList { QStringLiteral("vorlynPay") }
                             << QStringList { address, invite, QStringLiteral("vorlyn Store"),
                                    QStringLiteral("Credit Account") };
    QTest::newRow("web folder without web drive")
        << QStringList { QStringLiteral("vorlynWebFolder") } << QStringList { address, invite };
    QTest::newRow("web folder and web drive")
        << QStringList { QStringLiteral("vorlynWebFolder"), QStringLiteral("vorlynWebDrive") }
        << QStringList { address, invite, QStringLiteral("Open Web&Folder ") };
    QTest::newRow("every plug-in")
        << AllPlugins
        << QStringList { address, invite, QStringLiteral("vorlyn Store"),
               QStringLiteral("Credit Account"), QStringLiteral("&Open Email"),
               QStringLiteral("&Send Multi SMS"), QStringLiteral("Send &Ultimate Message"),
               QStringLiteral("&Widget"), QStringLiteral("Open Web&Folder "),
               QStringLiteral("Open &Rss"), QStringLiteral("&Call") };
}

void tst_VorlynMainView::actionsMenuFollowsTheLoadedPlugins()
{
    QFETCH(QStringList, plugins);
    QFETCH(QStringList, entries);
    loadPlugins(plugins);
    addContact(QStringLiteral("Anna"));
    makeView();
    QMenu *actions = topMenu(m_view->m_menuBar, QStringLiteral("&Actions"));
    QVERIFY(actions);
    QCOMPARE(entryTexts(actions), entries);
    const QList<QAction *> all = actions->actions();
    for (QAction *action : all)
        QVERIFY(action->shortcut().isEmpty());
    // The entries are chosen once: a plug-in loaded later adds none.
    delete m_view.data();
    if (plugins != AllPlugins)
        loadPlugins(AllPlugins);
}

void tst_VorlynMainView::debugMenuOnlyWithItsStartParameter()
{
    // The same test runs a second time with "--debugmenu" in the program's parameter file.
    const bool debug = qEnvironmentVariableIsSet("VORLYN_TEST_DEBUGMENU");
    QCOMPARE(VorlynUtilities::hasStartParameter(QStringLiteral("--debugmenu")), debug);
    addContact(QStringLiteral("Anna"));
    makeView();
    QStringList titles { QStringLiteral("&File"), QStringLiteral("&View"),
        QStringLiteral("&Actions"), QStringLiteral("&Help") };
    if (debug)
        titles.insert(3, QStringLiteral("Debug"));
    QCOMPARE(menuTitles(m_view->m_menuBar), titles);
    QCOMPARE(entryTexts(topMenu(m_view->m_menuBar, QStringLiteral("&File"))),
        (QStringList { QStringLiteral("Sign &out"), QStringLiteral("-"),
            QStringLiteral("&Manage my Profile"), QStringLiteral("&Settings"), QStringLiteral("-"),
            QStringLiteral("&Quit vorlyn") }));
    QCOMPARE(entryTexts(m_view->m_viewMenu),
        (QStringList { QStringLiteral("&Show own Information"),
            QStringLiteral("Show contact &tree view"), QStringLiteral("&Hide offline contacts"),
            QStringLiteral("&Auto hide menu"), QStringLiteral("&show tabs"),
            QStringLiteral("&Hide not active tabs") }));
    if (debug)
        QCOMPARE(entryTexts(topMenu(m_view->m_menuBar, QStringLiteral("Debug"))),
            (QStringList { QStringLiteral("Dump Contacts"),
                QStringLiteral("Crash Vorlyn (Click only if you _REALY_ mean it)") }));
}

void tst_VorlynMainView::helpMenuOpensTheWebSites()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "openUrl");
    QMenu *help = topMenu(m_view->m_menuBar, QStringLiteral("&Help"));
    QCOMPARE(entryTexts(help),
        (QStringList { QStringLiteral("Visit vorlyn's Website"), QStringLiteral("vorlyn Support"),
            QStringLiteral("-"), QStringLiteral("About vorlyn") }));
    entry(help, QStringLiteral("Visit vorlyn's Website"))->trigger();
    entry(help, QStringLiteral("vorlyn Support"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.urls,
        (QList<QUrl> { VorlynMainView::websiteUrl(), VorlynMainView::supportWebsiteUrl() }));
    QVERIFY(VorlynMainView::websiteUrl() != VorlynMainView::supportWebsiteUrl());
}

void tst_VorlynMainView::brandedHelpMenuEndsWithAbout()
{
    QVERIFY(VMandatorConfig::instance()->load(QStringLiteral(
        "<vorlyn><mandator><decoration target='helpmenu'><url link='https://example.org/help'>"
        "<name text='Branded help'/></url></decoration></mandator></vorlyn>")));
    addContact(QStringLiteral("Anna"));
    makeView();
    QMenu *help = topMenu(m_view->m_menuBar, QStringLiteral("&Help"));
    const QStringList texts = entryTexts(help);
    QVERIFY(texts.contains(QStringLiteral("Branded help")));
    QVERIFY(!texts.contains(QStringLiteral("Visit vorlyn's Website")));
    QCOMPARE(texts.mid(texts.size() - 2),
        (QStringList { QStringLiteral("-"), QStringLiteral("About vorlyn") }));
}

void tst_VorlynMainView::actionsEntriesRaiseTheLaunchersRequests()
{
    addContact(QStringLiteral("Anna"));
    makeView();
    QMenu *actions = topMenu(m_view->m_menuBar, QStringLiteral("&Actions"));
    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy mail(launcher, qOverload<>(&VComponentLauncher::openEmail));
    QSignalSpy sms(launcher, qOverload<>(&VComponentLauncher::openSms));
    QSignalSpy multi(launcher, &VComponentLauncher::openMultiMessageChat);
    QSignalSpy widget(launcher, &VComponentLauncher::openWebWidget);
    QSignalSpy folder(launcher, &VComponentLauncher::openWebfolder);
    entry(actions, QStringLiteral("&Open Email"))->trigger();
    entry(actions, QStringLiteral("&Send Multi SMS"))->trigger();
    entry(actions, QStringLiteral("Send &Ultimate Message"))->trigger();
    entry(actions, QStringLiteral("&Widget"))->trigger();
    entry(actions, QStringLiteral("Open Web&Folder "))->trigger();
    QCOMPARE(mail.count(), 1);
    QCOMPARE(sms.count(), 1);
    QCOMPARE(multi.count(), 1);
    QCOMPARE(widget.count(), 1);
    QCOMPARE(folder.count(), 1);
    QVERIFY(!folder.first().first().value<VContact>().isValid());
}

void tst_VorlynMainView::signOutFromTheFileMenu()
{
    // The real controller, signed in at the local test service.
    VBaseUserModel::cleanup();
    delete VLoginUserDataModel::instance();
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(OnlineUserId);
    saved.setActivated(true);
    saved.setCompleteWizardDisplayd(true);
    QPointer<VorlynMain> main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
    VorlynLoginView *login = main->findChild<VorlynLoginView *>();
    QVERIFY(login);
    login->inputVorlynId->setEditText(QString::number(OnlineUserId));
    login->inputPassword->setText(QString::fromLatin1(OnlinePassword));
    QTest::mouseClick(login->btnLogin, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(VorlynMainView::instance(), 30000);
    QPointer<VorlynMainView> view = VorlynMainView::instance();
    QCOMPARE(view->window(), static_cast<QWidget *>(main.data()));

    entry(topMenu(view->m_menuBar, QStringLiteral("&File")), QStringLiteral("Sign &out"))
        ->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!view, 30000);
    QVERIFY(!VorlynMainView::instance());
    QVERIFY(main->findChild<VorlynLoginView *>());
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    delete main.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(VBaseUserModel::initialize(m_user));
}

QTEST_MAIN(tst_VorlynMainView)
#include "tst_vorlynmainview.moc"
