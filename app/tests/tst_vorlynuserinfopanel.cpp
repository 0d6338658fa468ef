// The user info panel over a real contact store, the user's real "vorlyn" settings file and
// the local test service for the online state.

#include "commtestsupport.h"
#include "statustestsupport.h"
#include "vavatarpicture.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vorlynuserinfopanel.h"
#include "vsettings.h"
#include "vstatuslistview.h"
#include "vstatusview.h"
#include "vstatusviewitem.h"
#include "vtestservice.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace userinfopaneltest {

const QString userId = QStringLiteral("100002");

QVariant viewValue(const QString &key)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    return settings.value(key);
}

void setViewValue(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(key, value);
}

QStringList viewKeys()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    return settings.childKeys();
}

} // namespace userinfopaneltest

namespace uipt = userinfopaneltest;

class tst_VorlynUserInfoPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formAndLayoutAtConstruction_data();
    void formAndLayoutAtConstruction();
    void layoutIsSavedOnlyWhileOnline_data();
    void layoutIsSavedOnlyWhileOnline();
    void sameLayoutTwiceWritesNothing_data();
    void sameLayoutTwiceWritesNothing();
    void chosenStatusBecomesARequest_data();
    void chosenStatusBecomesARequest();
    void awayRowOfTheStatusListRequestsAway();
    void nicknameFollowsTheOwnRecord();
    void callButtonsOpenTheCallPanel_data();
    void callButtonsOpenTheCallPanel();
    void panelMenuOpensBelowItsButton_data();
    void panelMenuOpensBelowItsButton();
    void profileEntriesAskForTheirPages_data();
    void profileEntriesAskForTheirPages();
    void changePicture_data();
    void changePicture();
    void autoHideFlagHasOneSpelling();
    void autoHideOffShowsTheBar();

private:
    std::unique_ptr<VorlynUserInfoPanel> makePanel();
    bool login() { return statustest::login(uipt::userId, QByteArrayLiteral("secret")); }

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<VSexyBack> m_parent;
    QTemporaryDir m_files;
};

void tst_VorlynUserInfoPanel::initTestCase()
{
    QVERIFY(statustest::installSkins());
    QVERIFY(VBaseUserModel::initialize(uipt::userId));
    VStatusView::setDelays(600000, 600000, 600000);
    QVERIFY(m_files.isValid());
}

void tst_VorlynUserInfoPanel::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VorlynUserInfoPanel::init()
{
    // The form's slots are connected by name: a slot without its signal is a fault too.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("QObject::(dis)?connect|connectSlotsByName")));
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.remove(QStringLiteral("view"));
    }
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = uipt::userId.toUInt();
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    m_parent = std::make_unique<VSexyBack>(nullptr);
}

void tst_VorlynUserInfoPanel::cleanup()
{
    m_parent.reset();
    if (VCommMain::existingInstance())
        QVERIFY(destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

std::unique_ptr<VorlynUserInfoPanel> tst_VorlynUserInfoPanel::makePanel()
{
    return std::make_unique<VorlynUserInfoPanel>(m_parent.get());
}

void tst_VorlynUserInfoPanel::formAndLayoutAtConstruction_data()
{
    QTest::addColumn<QVariant>("ownInformation");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("nothing stored") << QVariant() << true;
    QTest::newRow("stored expanded") << QVariant(true) << true;
    QTest::newRow("stored squeezed") << QVariant(false) << false;
}

void tst_VorlynUserInfoPanel::formAndLayoutAtConstruction()
{
    QFETCH(QVariant, ownInformation);
    QFETCH(bool, expanded);
    if (ownInformation.isValid())
        uipt::setViewValue(VorlynUserInfoPanel::ownInformationKey(), ownInformation);
    const auto panel = makePanel();
    m_parent->show();
    QCOMPARE(panel->objectName(), QStringLiteral("VUserInfoPanel"));
    QCOMPARE(panel->parentWidget(), m_parent.get());
    QCOMPARE(panel->isExpanded(), expanded);
    QVERIFY(!panel->autoHideMenu());
    QCOMPARE(
        panel->type(), expanded ? VStyle::VPE_UserInfoPanelBackI : VStyle::VPE_UserInfoPanelBack);
    QCOMPARE(panel->vaUserPic->isVisible(), expanded);
    QCOMPARE(panel->vbUsername->isVisible(), expanded);
    QCOMPARE(panel->pbGotoPhone->isVisible(), expanded);
    QCOMPARE(panel->hsLayout1->isEnabled(), expanded);
    QCOMPARE(panel->vaUserSmallPic->isVisible(), !expanded);
    QCOMPARE(panel->pbGotoPhone2->isVisible(), !expanded);
    QCOMPARE(panel->vbOpenMenu->isVisible(), !expanded);
    QVERIFY(panel->leStatusView->isVisible());
    // The form's margins stand until the layout is switched.
    QCOMPARE(panel->mainLayout->contentsMargins(),
        expanded ? QMargins(4, 4, 4, 9) : QMargins(4, 1, 4, 8));

    QCOMPARE(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(panel->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(panel->minimumWidth(), 250);
    QCOMPARE(panel->vaUserPic->size(), QSize(64, 64));
    QCOMPARE(panel->vaUserPic->type(), VContactAvatar::avtShadow);
    QCOMPARE(panel->vaUserSmallPic->type(), VContactAvatar::avtStandard);
    QCOMPARE(panel->vaUserSmallPic->frameGage(), 1);
    QVERIFY(panel->vaUserPic->stretchPicture());
    QCOMPARE(panel->vaUserPic->contact(), VContact::currentUser());
    QCOMPARE(panel->vaUserSmallPic->contact(), VContact::currentUser());
    QVERIFY(panel->vaUserPic->toolTip().startsWith(QStringLiteral("Your avatar picture.")));
    QCOMPARE(panel->leStatusView->maxLength(), 120);
    QCOMPARE(panel->leStatusView->defaultText(), QStringLiteral("Enter status"));
    QCOMPARE(panel->leStatusView->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(panel->pbGotoPhone->text(), QStringLiteral("call"));
    QCOMPARE(panel->pbGotoPhone->iconSize(), QSize(14, 14));
    QVERIFY(!panel->pbGotoPhone->icon().isNull());
    QVERIFY(!panel->vbOpenMenu->icon().isNull());
    QCOMPARE(panel->vbUsername->arrowType(), Qt::DownArrow);
    // Reading the layout at construction writes nothing.
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::ownInformationKey()), ownInformation);
}

void tst_VorlynUserInfoPanel::layoutIsSavedOnlyWhileOnline_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void tst_VorlynUserInfoPanel::layoutIsSavedOnlyWhileOnline()
{
    QFETCH(bool, online);
    const auto panel = makePanel();
    m_parent->show();
    if (online)
        QVERIFY(login());
    panel->squeeze();
    QVERIFY(!panel->isExpanded());
    QVERIFY(panel->vbOpenMenu->isVisible());
    QCOMPARE(panel->mainLayout->contentsMargins(), QMargins(4, 1, 4, 8));
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::ownInformationKey()),
        online ? QVariant(false) : QVariant());
    panel->expand();
    QVERIFY(panel->isExpanded());
    QVERIFY(panel->vaUserPic->isVisible());
    QCOMPARE(panel->mainLayout->contentsMargins(), QMargins(4, 4, 4, 8));
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::ownInformationKey()),
        online ? QVariant(true) : QVariant());
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::autoHideMenuKey()),
        online ? QVariant(false) : QVariant());
    // The stored layout is the one the next panel starts with.
    if (online) {
        panel->squeeze();
        const auto next = makePanel();
        QVERIFY(!next->isExpanded());
    }
}

void tst_VorlynUserInfoPanel::sameLayoutTwiceWritesNothing_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("expand twice") << true;
    QTest::newRow("squeeze twice") << false;
}

void tst_VorlynUserInfoPanel::sameLayoutTwiceWritesNothing()
{
    QFETCH(bool, expanded);
    const auto panel = makePanel();
    QVERIFY(login());
    expanded ? panel->expand() : panel->squeeze();
    // A marker the panel would overwrite if it wrote again.
    uipt::setViewValue(VorlynUserInfoPanel::ownInformationKey(), QStringLiteral("marker"));
    expanded ? panel->expand() : panel->squeeze();
    QCOMPARE(panel->isExpanded(), expanded);
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::ownInformationKey()),
        QVariant(QStringLiteral("marker")));
}

void tst_VorlynUserInfoPanel::chosenStatusBecomesARequest_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("requested");
    QTest::newRow("online") << int(Vo::ChannelOnline) << 1;
    QTest::newRow("away") << int(Vo::ChannelAway) << 2;
    QTest::newRow("do not disturb") << int(Vo::ChannelDoNotDisturb) << 5;
    QTest::newRow("invisible") << int(Vo::ChannelInvisible) << 6;
    QTest::newRow("offline") << int(Vo::ChannelOffline) << 0;
    QTest::newRow("extended away") << int(Vo::ChannelExtendedAway) << -1;
    QTest::newRow("busy") << int(Vo::ChannelBusy) << -1;
    QTest::newRow("unknown") << int(Vo::ChannelStatusUnknown) << -1;
}

void tst_VorlynUserInfoPanel::chosenStatusBecomesARequest()
{
    QFETCH(int, chosen);
    QFETCH(int, requested);
    const auto panel = makePanel();
    QSignalSpy request(panel.get(), &VorlynUserInfoPanel::changeUserStatus);
    if (requested < 0) {
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("Status %1 not possible$").arg(chosen)));
    }
    Q_EMIT panel->leStatusView->statusSelected(Vo::CommunicationChannelStatus(chosen));
    QCOMPARE(request.size(), requested < 0 ? 0 : 1);
    if (requested >= 0)
        QCOMPARE(int(request.at(0).at(0).value<VProtocolMessage::UserStatus>()), requested);
}

void tst_VorlynUserInfoPanel::awayRowOfTheStatusListRequestsAway()
{
    const auto panel = makePanel();
    m_parent->resize(300, 100);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    QVERIFY(login());
    QSignalSpy request(panel.get(), &VorlynUserInfoPanel::changeUserStatus);
    panel->leStatusView->popupView();
    QVERIFY(panel->leStatusView->isPopupVisible());
    auto *list = panel->leStatusView->findChild<VStatusListView *>();
    QVERIFY(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(request.size(), 1);
    QCOMPARE(request.at(0).at(0).value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_AWAY);
    QVERIFY(!panel->leStatusView->isPopupVisible());
}

void tst_VorlynUserInfoPanel::nicknameFollowsTheOwnRecord()
{
    VContact own = VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    QVERIFY(own.setNickname(QStringLiteral("Ada")));
    const auto panel = makePanel();
    QCOMPARE(panel->vbUsername->text(), QStringLiteral("Ada"));
    QVERIFY(own.setNickname(QStringLiteral("Ada Lovelace")));
    QCOMPARE(panel->vbUsername->text(), QStringLiteral("Ada Lovelace"));
}

void tst_VorlynUserInfoPanel::callButtonsOpenTheCallPanel_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("expanded") << true;
    QTest::newRow("squeezed") << false;
}

void tst_VorlynUserInfoPanel::callButtonsOpenTheCallPanel()
{
    QFETCH(bool, expanded);
    const auto panel = makePanel();
    expanded ? panel->expand() : panel->squeeze();
    m_parent->show();
    QSignalSpy open(VComponentCommunication::instance(), &VComponentCommunication::openPanel);
    QPushButton *button = expanded ? panel->pbGotoPhone : panel->pbGotoPhone2;
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.at(0).at(0).value<VComponentCommunication::VVorlynPanel>(),
        VComponentCommunication::vvpVoip);
    QCOMPARE(open.at(0).at(1).toBool(), true);
}

void tst_VorlynUserInfoPanel::panelMenuOpensBelowItsButton_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::newRow("name button") << true;
    QTest::newRow("menu button") << false;
}

void tst_VorlynUserInfoPanel::panelMenuOpensBelowItsButton()
{
    QFETCH(bool, expanded);
    const auto panel = makePanel();
    expanded ? panel->expand() : panel->squeeze();
    m_parent->resize(300, 100);
    m_parent->move(40, 60);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    QWidget *button = expanded ? static_cast<QWidget *>(panel->vbUsername) : panel->vbOpenMenu;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
    QMenu *menu = panel->m_menu;
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->parent(), panel.get());
    QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height() + 1)));
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Change your picture"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Edit your profile"));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("Your profile web page"));
    for (QAction *action : actions)
        QVERIFY(!action->icon().isNull());
    menu->hide();
    // A second click shows the same menu again.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(panel->m_menu, menu);
    QCOMPARE(panel->findChildren<QMenu *>().size(), 1);
    menu->hide();
}

void tst_VorlynUserInfoPanel::profileEntriesAskForTheirPages_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("page");
    QTest::newRow("edit your profile") << 1 << 1;
    QTest::newRow("your profile web page") << 2 << 2;
}

void tst_VorlynUserInfoPanel::profileEntriesAskForTheirPages()
{
    QFETCH(int, entry);
    QFETCH(int, page);
    const auto panel = makePanel();
    m_parent->show();
    QTest::mouseClick(panel->vbUsername, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(panel->m_menu);
    QSignalSpy open(VComponentLauncher::instance(), &VComponentLauncher::openOwnProfileDialog);
    panel->m_menu->actions().at(entry)->trigger();
    QCOMPARE(open.size(), 1);
    QCOMPARE(int(open.at(0).at(0).value<VComponentLauncher::OwnProfileWidget>()), page);
    panel->m_menu->hide();
}

void tst_VorlynUserInfoPanel::changePicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("stored");
    QTest::newRow("a picture") << QStringLiteral("png") << true;
    QTest::newRow("a picture named otherwise") << QStringLiteral("png as .txt") << true;
    QTest::newRow("nothing chosen") << QStringLiteral("none") << false;
    QTest::newRow("a file that is no picture") << QStringLiteral("text") << false;
    QTest::newRow("a missing file") << QStringLiteral("missing") << false;
}

void tst_VorlynUserInfoPanel::changePicture()
{
    QFETCH(QString, kind);
    QFETCH(bool, stored);
    // The own picture before: a small blue one.
    QImage before(20, 20, QImage::Format_RGB32);
    before.fill(Qt::blue);
    VContact own = VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    QVERIFY(own.setPicture(VAvatarPicture::pixmapToByteArray(QPixmap::fromImage(before))));

    QString path;
    if (kind.startsWith(QStringLiteral("png"))) {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        path = m_files.filePath(
            kind == QStringLiteral("png") ? QStringLiteral("new.png") : QStringLiteral("new.txt"));
        QVERIFY(picture.save(path, "PNG"));
    } else if (kind == QStringLiteral("text")) {
        path = m_files.filePath(QStringLiteral("notes.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture at all\n");
    } else if (kind == QStringLiteral("missing")) {
        path = m_files.filePath(QStringLiteral("gone.png"));
    }

    const auto panel = makePanel();
    QStringList asked;
    QWidget *dialogParent = nullptr;
    panel->setFileChooser([&](QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter) -> QString {
        asked << caption << folder << filter;
        dialogParent = parent;
        return path;
    });
    panel->changePicture();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(dialogParent, panel.get());
    QCOMPARE(asked.at(0), QStringLiteral("Open"));
    QCOMPARE(asked.at(1), QDir::homePath());
    QVERIFY(asked.at(2).startsWith(QStringLiteral("Images (*.")));
    QVERIFY(asked.at(2).endsWith(QLatin1Char(')')));
    QVERIFY(asked.at(2).contains(QStringLiteral(" *.png"))
        || asked.at(2).contains(QStringLiteral("(*.png")));
    QVERIFY(asked.at(2).contains(QStringLiteral("*.jpg")));

    const QImage now = VContact::currentUser().picture().toImage();
    QVERIFY(!now.isNull());
    const QColor centre = now.pixelColor(now.width() / 2, now.height() / 2);
    if (stored) {
        QVERIFY2(centre.red() > 150 && centre.blue() < 80, qPrintable(centre.name()));
        // Scaled to the large picture's limits, in its proportions.
        QVERIFY(now.width() > now.height());
    } else {
        QVERIFY2(centre.blue() > 180 && centre.red() < 80, qPrintable(centre.name()));
        QCOMPARE(now.size(), QSize(20, 20));
    }
}

void tst_VorlynUserInfoPanel::autoHideFlagHasOneSpelling()
{
    QCOMPARE(VorlynUserInfoPanel::autoHideMenuKey(), QStringLiteral("autoHideMenu"));
    QVERIFY(login());
    {
        const auto panel = makePanel();
        panel->setAutoHideMenu(true);
    }
    // The panel wrote one key, under the one spelling.
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::autoHideMenuKey()), QVariant(true));
    const QStringList keys = uipt::viewKeys();
    QCOMPARE(keys.filter(QStringLiteral("autohidemenu"), Qt::CaseInsensitive),
        QStringList { VorlynUserInfoPanel::autoHideMenuKey() });
    // What the panel wrote, a new panel reads; what another writer stores under the key (the
    // settings dialog, the main view's menu), the panel reads too.
    {
        const auto panel = makePanel();
        QVERIFY(panel->autoHideMenu());
    }
    uipt::setViewValue(VorlynUserInfoPanel::autoHideMenuKey(), false);
    {
        const auto panel = makePanel();
        QVERIFY(!panel->autoHideMenu());
    }
}

void tst_VorlynUserInfoPanel::autoHideOffShowsTheBar()
{
    QVERIFY(login());
    // A value another writer stores is followed at the next check: the bar comes back.
    uipt::setViewValue(VorlynUserInfoPanel::autoHideMenuKey(), true);
    auto *bar = new QMenuBar(m_parent.get());
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    const auto panel = makePanel();
    QVERIFY(panel->autoHideMenu());
    panel->setMenuTimerInterval(10);
    panel->setMenuBar(bar, { file });
    m_parent->show();
    QVERIFY(bar->isHidden());
    uipt::setViewValue(VorlynUserInfoPanel::autoHideMenuKey(), false);
    QTRY_VERIFY(bar->isVisible());
    // Switched off through the panel, which stores it: the bar is shown.
    panel->setAutoHideMenu(true);
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::autoHideMenuKey()), QVariant(true));
    bar->hide();
    panel->setAutoHideMenu(false);
    QCOMPARE(uipt::viewValue(VorlynUserInfoPanel::autoHideMenuKey()), QVariant(false));
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!panel->autoHideMenu());
}

QTEST_MAIN(tst_VorlynUserInfoPanel)
#include "tst_vorlynuserinfopanel.moc"
