// The list management page on a real per-user store: what each tab shows, what its buttons and
// the add-contact dialog write into the tags table, and the automatic-acceptance options in
// the real "settings" file.

#include "modaltestutil.h"
#include "settingspagestestsupport.h"
#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcontactlistview.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vlistsettingpage.h"
#include "vlistsettingpagetabwidget.h"
#include "vlistsettingscontactdelegate.h"
#include "vlistsettingtabpage.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace vorlyn;
using namespace settingspagestest;

namespace {

// Opens the protected text of the delegate.
class DelegateProbe : public VListSettingsContactDelegate
{
public:
    using VListSettingsContactDelegate::getDrawString;
};

VListSettingTabPage *tabPage(VListSettingPage &page, int index)
{
    auto *tabs = page.findChild<VListSettingPageTabWidget *>();
    return tabs ? qobject_cast<VListSettingTabPage *>(tabs->widget(index)) : nullptr;
}

template <typename T> T *part(QWidget *tab, const char *name)
{
    return tab->findChild<T *>(QString::fromLatin1(name));
}

QModelIndex rowOf(const QAbstractItemModel *model, const QString &nickname)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (vModelIndexToContact(index).nickname() == nickname)
            return index;
    }
    return QModelIndex();
}

} // namespace

class tst_VListSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pageHidesSaveAndCancel();
    void tabsInOrderWithTheirForms_data();
    void tabsInOrderWithTheirForms();
    void tabShowsItsList_data();
    void tabShowsItsList();
    void rowsShowNicknameAndFullName();
    void removeButtonTakesSelectedOffTheList_data();
    void removeButtonTakesSelectedOffTheList();
    void removeButtonFollowsSelectionAndLayout();
    void addContactDialogWritesTheDifference_data();
    void addContactDialogWritesTheDifference();
    void secondAddClickRaisesTheOpenDialog();
    void autoAcceptOptionsStartFromTheFile_data();
    void autoAcceptOptionsStartFromTheFile();
    void autoAcceptOptionsWriteAtOnce();
    void targetFolderDisplayForm_data();
    void targetFolderDisplayForm();
    void targetFolderDialog_data();
    void targetFolderDialog();

private:
    VContact contact(const QString &nickname) const { return m_contacts.value(nickname); }
    VContactList contacts(const QStringList &nicknames) const;

    QHash<QString, VContact> m_contacts;
};

void tst_VListSettingPage::initTestCase()
{
    // The runner gives every test a fresh home of its own.
    QVERIFY(QDir::homePath().contains(QStringLiteral("vorlyn-test.")));
    QVERIFY(installSkins());
}

// Anna is on the stealth list, Bert blocked, Carl hidden, Dora hidden and blocked, Emil on the
// automatic acceptance list; all but Carl and Dora are on the contact list.
void tst_VListSettingPage::init()
{
    QVERIFY(freshStore());
    clearSettings(QStringLiteral("settings"));
    m_contacts.clear();
    for (const char *name : { "Anna", "Bert", "Carl", "Dora", "Emil" }) {
        const QString nickname = QString::fromLatin1(name);
        m_contacts.insert(nickname, VBaseUserModel::createContact(nickname, QStringLiteral("all")));
    }
    QVERIFY(VBaseUserModel::showInContactList(contacts({ "Anna", "Bert", "Emil" }), true));
    QVERIFY(VBaseUserModel::setStealth(contacts({ "Anna" }), true));
    QVERIFY(VBaseUserModel::setBlock(contacts({ "Bert", "Dora" }), true));
    QVERIFY(VBaseUserModel::setAutoAcceptForFileTransfer(contacts({ "Emil" }), true));
}

void tst_VListSettingPage::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

VContactList tst_VListSettingPage::contacts(const QStringList &nicknames) const
{
    VContactList list;
    for (const QString &nickname : nicknames)
        list << contact(nickname);
    return list;
}

void tst_VListSettingPage::pageHidesSaveAndCancel()
{
    VListSettingPage page;
    QCOMPARE(int(page.id()), 25);
    QCOMPARE(int(page.group()), -1);
    QCOMPARE(page.index(), -1);
    QVERIFY(page.icon().isNull());
    QVERIFY(!page.enableSaveButton());
    QVERIFY(!page.isSaveButtonVisible());
    QVERIFY(!page.isCancelButtonVisible());
    // Nothing to load or save: the file stays as it is.
    page.load();
    page.save();
    QVERIFY(!QFile::exists(VDir::settingsDataPath() + QStringLiteral("/settings.ini")));

    auto *tabs = page.findChild<VListSettingPageTabWidget *>();
    QVERIFY(tabs);
    QVERIFY(!tabs->tabBar()->usesScrollButtons());
    QCOMPARE(tabs->tabBar()->elideMode(), Qt::ElideRight);
}

void tst_VListSettingPage::tabsInOrderWithTheirForms_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("skinLabel");
    QTest::newRow("stealth") << 0 << "Stealth Contacts"
                             << "stealth"
                             << "VInVisibleListSettingForm" << true;
    QTest::newRow("hidden") << 1 << "Hidden Contacts"
                            << "fade out"
                            << "VFadeOutListSettingForm" << false;
    QTest::newRow("blocked") << 2 << "Blocked Contacts"
                             << "block"
                             << "VBlockListSettingForm" << true;
    QTest::newRow("auto accept") << 3 << "Auto Accept File Transfer"
                                 << "auto accepting file transfers"
                                 << "VFileTransferListSettingForm" << true;
}

void tst_VListSettingPage::tabsInOrderWithTheirForms()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, form);
    QFETCH(bool, skinLabel);

    VListSettingPage page;
    auto *tabs = page.findChild<VListSettingPageTabWidget *>();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(tab), text);
    VListSettingTabPage *list = tabPage(page, tab);
    QVERIFY(list);
    QCOMPARE(list->listKind(), kind);
    QCOMPARE(list->objectName(), form);

    auto *label = part<QLabel>(list, "label");
    QVERIFY(label);
    QCOMPARE(qobject_cast<VLabel *>(label) != nullptr, skinLabel);
    QVERIFY(!label->text().isEmpty());
    QVERIFY(part<VContactListView>(list, "m_ContactView"));

    auto *add = part<VIconButton>(list, "m_AddContactButton");
    auto *remove = part<VIconButton>(list, "m_RemoveContactButton");
    QVERIFY(add && remove);
    QCOMPARE(add->toolTip(), QStringLiteral("open add contact dialog"));
    QCOMPARE(remove->toolTip(), QStringLiteral("remove selected contact"));
    QVERIFY(add->isEnabled());
    QVERIFY(!remove->isEnabled());
    // The pictures come from the heron skin pack.
    QVERIFY(!add->icon().isNull());
    QVERIFY(!add->icon().pixmap(24, 24).isNull());
    QVERIFY(!remove->icon().pixmap(24, 24).isNull());

    const bool autoAccept = kind == QLatin1String("auto accepting file transfers");
    QCOMPARE(part<QCheckBox>(list, "m_AutoAcceptForAllButton") != nullptr, autoAccept);
    QCOMPARE(part<QCheckBox>(list, "m_SubfolderForEveryContactButton") != nullptr, autoAccept);
    QCOMPARE(part<VLinkButton>(list, "m_TargetDirectoryButton") != nullptr, autoAccept);
    QCOMPARE(part<VLabel>(list, "label_2") != nullptr, autoAccept);
}

void tst_VListSettingPage::tabShowsItsList_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("stealth") << 0 << QStringList { "Anna" };
    // Dora is blocked as well: she belongs on the blocked tab only.
    QTest::newRow("hidden") << 1 << QStringList { "Carl" };
    // Blocked contacts show although dynamic models hide them by default.
    QTest::newRow("blocked") << 2 << QStringList { "Bert", "Dora" };
    QTest::newRow("auto accept") << 3 << QStringList { "Emil" };
}

void tst_VListSettingPage::tabShowsItsList()
{
    QFETCH(int, tab);
    QFETCH(QStringList, shown);

    VListSettingPage page;
    auto *view = part<VContactListView>(tabPage(page, tab), "m_ContactView");
    QAbstractItemModelTester tester(
        view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(shownNicknames(view->model()), shown);
}

void tst_VListSettingPage::rowsShowNicknameAndFullName()
{
    VBaseUserModel::setValue(
        contact(QStringLiteral("Anna")), QStringLiteral("Anna"), Vo::ForenameRole);
    VBaseUserModel::setValue(
        contact(QStringLiteral("Anna")), QStringLiteral("Arndt"), Vo::SurnameRole);
    VListSettingPage page;
    auto *view = part<VContactListView>(tabPage(page, 0), "m_ContactView");
    QTRY_COMPARE(view->model()->rowCount(), 1);
    auto *delegate = qobject_cast<VListSettingsContactDelegate *>(view->itemDelegate());
    QVERIFY(delegate);
    // The protected text through the probe's member pointer: the delegate is no probe.
    const auto drawString = [delegate](const QModelIndex &index) {
        return (delegate->*(&DelegateProbe::getDrawString))(index);
    };
    const QModelIndex index = view->model()->index(0, 0);
    QCOMPARE(drawString(index), index.data(Vo::NicknameAndFullNameRole).toString());
    QVERIFY(drawString(index).contains(QStringLiteral("Arndt")));
}

void tst_VListSettingPage::removeButtonTakesSelectedOffTheList_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("carriers");
    QTest::newRow("stealth") << 0 << "Anna"
                             << "stealth" << QStringList();
    // Taking a contact off the hidden list puts it back on the contact list.
    QTest::newRow("hidden") << 1 << "Carl"
                            << "contactlist" << QStringList { "Anna", "Bert", "Carl", "Emil" };
    QTest::newRow("blocked") << 2 << "Dora"
                             << "block" << QStringList { "Bert" };
    QTest::newRow("auto accept") << 3 << "Emil"
                                 << "auto accepting file transfers" << QStringList();
}

void tst_VListSettingPage::removeButtonTakesSelectedOffTheList()
{
    QFETCH(int, tab);
    QFETCH(QString, nickname);
    QFETCH(QString, tag);
    QFETCH(QStringList, carriers);

    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, tab);
    auto *view = part<VContactListView>(list, "m_ContactView");
    auto *remove = part<VIconButton>(list, "m_RemoveContactButton");
    QTRY_VERIFY(rowOf(view->model(), nickname).isValid());
    view->selectionModel()->select(rowOf(view->model(), nickname), QItemSelectionModel::Select);
    QVERIFY(remove->isEnabled());
    remove->click();

    QCOMPARE(settingspagestest::carriers(tag), carriers);
    QTRY_VERIFY(!rowOf(view->model(), nickname).isValid());
    // The contact is gone from the list, and with it the selection.
    QTRY_VERIFY(!remove->isEnabled());
}

void tst_VListSettingPage::removeButtonFollowsSelectionAndLayout()
{
    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, 2);
    auto *view = part<VContactListView>(list, "m_ContactView");
    auto *remove = part<VIconButton>(list, "m_RemoveContactButton");
    QTRY_COMPARE(view->model()->rowCount(), 2);

    view->selectionModel()->select(
        rowOf(view->model(), QStringLiteral("Bert")), QItemSelectionModel::Select);
    QVERIFY(remove->isEnabled());
    view->clearSelection();
    QVERIFY(!remove->isEnabled());

    // Without a selection, a click does nothing.
    const QString before = tagsTable();
    remove->setEnabled(true);
    remove->click();
    QCOMPARE(tagsTable(), before);
    remove->setEnabled(false);

    // A new row in the list keeps the selection, and so the button.
    view->selectionModel()->select(
        rowOf(view->model(), QStringLiteral("Bert")), QItemSelectionModel::Select);
    QVERIFY(VBaseUserModel::setBlock(contacts({ "Anna" }), true));
    QTRY_COMPARE(view->model()->rowCount(), 3);
    QVERIFY(remove->isEnabled());

    // The selected contact leaves the list from elsewhere: the button follows the new layout.
    QVERIFY(VBaseUserModel::setBlock(contacts({ "Bert" }), false));
    QTRY_COMPARE(view->model()->rowCount(), 2);
    QTRY_VERIFY(!remove->isEnabled());
}

void tst_VListSettingPage::addContactDialogWritesTheDifference_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("carriers");
    QTest::addColumn<bool>("unchanged");

    QTest::newRow("stealth: added and removed")
        << 0 << QStringList { "Bert", "Carl" } << true << "stealth"
        << QStringList { "Bert", "Carl" } << false;
    QTest::newRow("stealth: one kept, one added")
        << 0 << QStringList { "Anna", "Emil" } << true << "stealth"
        << QStringList { "Anna", "Emil" } << false;
    QTest::newRow("stealth: unchanged writes nothing")
        << 0 << QStringList { "Anna" } << true << "stealth" << QStringList { "Anna" } << true;
    QTest::newRow("stealth: cancel writes nothing")
        << 0 << QStringList { "Bert" } << false << "stealth" << QStringList { "Anna" } << true;
    QTest::newRow("stealth: empty choice empties the list")
        << 0 << QStringList() << true << "stealth" << QStringList() << false;
    // Adding to the hidden list takes contacts off the contact list; dropping Carl puts him on.
    QTest::newRow("hidden: Anna in, Carl out")
        << 1 << QStringList { "Anna" } << true << "contactlist"
        << QStringList { "Bert", "Carl", "Emil" } << false;
    QTest::newRow("blocked: Emil in, Bert out")
        << 2 << QStringList { "Dora", "Emil" } << true << "block" << QStringList { "Dora", "Emil" }
        << false;
    QTest::newRow("auto accept: cancel writes nothing")
        << 3 << QStringList() << false << "auto accepting file transfers" << QStringList { "Emil" }
        << true;
    QTest::newRow("auto accept: Carl added")
        << 3 << QStringList { "Emil", "Carl" } << true << "auto accepting file transfers"
        << QStringList { "Carl", "Emil" } << false;
}

void tst_VListSettingPage::addContactDialogWritesTheDifference()
{
    QFETCH(int, tab);
    QFETCH(QStringList, chosen);
    QFETCH(bool, accept);
    QFETCH(QString, tag);
    QFETCH(QStringList, carriers);
    QFETCH(bool, unchanged);

    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, tab);
    auto *view = part<VContactListView>(list, "m_ContactView");
    // The dialog starts from the list as the tab shows it.
    static const QStringList shownAtStart[]
        = { { "Anna" }, { "Carl" }, { "Bert", "Dora" }, { "Emil" } };
    QTRY_COMPARE(shownNicknames(view->model()), shownAtStart[tab]);
    const QString before = tagsTable();

    VContactList preselected;
    const VContactList choice = contacts(chosen);
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        preselected = dialog->contactList();
        // The user moves contacts across until the chosen list holds exactly these.
        dialog->initContactList(choice);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    part<VIconButton>(list, "m_AddContactButton")->click();

    // The dialog opened with the list's contacts chosen.
    QCOMPARE(QSet<VContact>(preselected.cbegin(), preselected.cend()), [&] {
        QSet<VContact> shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << vModelIndexToContact(view->model()->index(row, 0));
        return shown;
    }());
    QCOMPARE(settingspagestest::carriers(tag), carriers);
    if (unchanged)
        QCOMPARE(tagsTable(), before);
    // The dialog goes with the next turn of the event loop.
    QTRY_COMPARE(addContactDialogs(), 0);
}

void tst_VListSettingPage::secondAddClickRaisesTheOpenDialog()
{
    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, 0);
    auto *add = part<VIconButton>(list, "m_AddContactButton");
    int dialogs = 0;
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        add->click();
        dialogs = addContactDialogs();
        dialog->reject();
    });
    const QString before = tagsTable();
    add->click();
    QCOMPARE(dialogs, 1);
    QCOMPARE(tagsTable(), before);
}

void tst_VListSettingPage::autoAcceptOptionsStartFromTheFile_data()
{
    QTest::addColumn<QVariant>("all");
    QTest::addColumn<QVariant>("subfolder");
    QTest::addColumn<bool>("allTicked");
    QTest::addColumn<bool>("subfolderTicked");
    QTest::newRow("absent") << QVariant() << QVariant() << false << false;
    QTest::newRow("all on") << QVariant(true) << QVariant(false) << true << false;
    QTest::newRow("subfolder on") << QVariant(false) << QVariant(true) << false << true;
    QTest::newRow("both on") << QVariant(true) << QVariant(true) << true << true;
}

void tst_VListSettingPage::autoAcceptOptionsStartFromTheFile()
{
    QFETCH(QVariant, all);
    QFETCH(QVariant, subfolder);
    QFETCH(bool, allTicked);
    QFETCH(bool, subfolderTicked);
    if (all.isValid())
        storeValue(QStringLiteral("settings"), QStringLiteral("ft/autoAcceptAllIncomingFT"), all);
    if (subfolder.isValid())
        storeValue(QStringLiteral("settings"), QStringLiteral("ft/createSubOrder"), subfolder);

    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, 3);
    QCOMPARE(part<QCheckBox>(list, "m_AutoAcceptForAllButton")->isChecked(), allTicked);
    QCOMPARE(
        part<QCheckBox>(list, "m_SubfolderForEveryContactButton")->isChecked(), subfolderTicked);
    QCOMPARE(part<VContactListView>(list, "m_ContactView")->isEnabled(), !allTicked);
    // The buttons keep their own state.
    QVERIFY(part<VIconButton>(list, "m_AddContactButton")->isEnabled());
    QCOMPARE(part<VLinkButton>(list, "m_TargetDirectoryButton")->text(), QString());
    // Reading wrote nothing back.
    QCOMPARE(storedValue(QStringLiteral("settings"), QStringLiteral("ft/autoAcceptAllIncomingFT")),
        all.isValid() ? QVariant(all.toString()) : QVariant());
}

void tst_VListSettingPage::autoAcceptOptionsWriteAtOnce()
{
    storeValue(QStringLiteral("settings"), QStringLiteral("ft/autoAcceptAllIncomingFT"), true);
    VListSettingPage page;
    VListSettingTabPage *list = tabPage(page, 3);
    auto *all = part<QCheckBox>(list, "m_AutoAcceptForAllButton");
    auto *subfolder = part<QCheckBox>(list, "m_SubfolderForEveryContactButton");
    auto *view = part<VContactListView>(list, "m_ContactView");
    QVERIFY(!view->isEnabled());

    all->click();
    QVERIFY(view->isEnabled());
    QCOMPARE(storedValue(QStringLiteral("settings"), QStringLiteral("ft/autoAcceptAllIncomingFT"))
                 .toString(),
        QStringLiteral("false"));
    all->click();
    QVERIFY(!view->isEnabled());
    QCOMPARE(storedValue(QStringLiteral("settings"), QStringLiteral("ft/autoAcceptAllIncomingFT"))
                 .toString(),
        QStringLiteral("true"));

    subfolder->click();
    QCOMPARE(
        storedValue(QStringLiteral("settings"), QStringLiteral("ft/createSubOrder")).toString(),
        QStringLiteral("true"));
    // The other tabs write no settings.
    QSettings file(
        VDir::settingsDataPath() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    QCOMPARE(file.allKeys().size(), 2);
}

void tst_VListSettingPage::targetFolderDisplayForm_data()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QDir(documents).dirName();
    QString otherCase = documents;
    otherCase.replace(name, name.toLower());
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << QString() << QString();
    QTest::newRow("documents itself") << documents << name;
    QTest::newRow("inside documents") << documents + QStringLiteral("/Received/Files")
                                      << name + QStringLiteral("/Received/Files");
    QTest::newRow("outside documents") << QDir::homePath() + QStringLiteral("/Downloads")
                                       << QDir::homePath() + QStringLiteral("/Downloads");
    QTest::newRow("documents in other letter case")
        << otherCase + QStringLiteral("/Received") << otherCase + QStringLiteral("/Received");
    QTest::newRow("elsewhere entirely")
        << QStringLiteral("/srv/incoming") << QStringLiteral("/srv/incoming");
}

void tst_VListSettingPage::targetFolderDisplayForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(!QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                 .contains(QStringLiteral("documents")));
    if (!stored.isNull())
        storeValue(QStringLiteral("settings"), QStringLiteral("ft/stdAutoAcceptPath"), stored);
    VListSettingPage page;
    QCOMPARE(part<VLinkButton>(tabPage(page, 3), "m_TargetDirectoryButton")->text(), shown);
}

void tst_VListSettingPage::targetFolderDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled") << false;
}

void tst_VListSettingPage::targetFolderDialog()
{
    QFETCH(bool, accept);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = documents + QStringLiteral("/Start");
    const QString chosen = documents + QStringLiteral("/Incoming");
    QVERIFY(QDir().mkpath(start));
    QVERIFY(QDir().mkpath(chosen));
    storeValue(QStringLiteral("settings"), QStringLiteral("ft/stdAutoAcceptPath"), start);

    VListSettingPage page;
    auto *button = part<VLinkButton>(tabPage(page, 3), "m_TargetDirectoryButton");
    QString startedIn;
    QString caption;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
        caption = dialog->windowTitle();
        if (!accept) {
            dialog->reject();
            return;
        }
        // A folder dialog with nothing typed hands back the folder it shows; selecting the
        // folder by name would race with the dialog's file model, which loads in a thread.
        dialog->setDirectory(chosen);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    button->click();

    QCOMPARE(startedIn, start);
    QCOMPARE(caption, QStringLiteral("Choose Auto-Accept Directory"));
    const QString name = QDir(documents).dirName();
    if (accept) {
        QCOMPARE(storedValue(QStringLiteral("settings"), QStringLiteral("ft/stdAutoAcceptPath"))
                     .toString(),
            chosen);
        QCOMPARE(button->text(), name + QStringLiteral("/Incoming"));
    } else {
        QCOMPARE(storedValue(QStringLiteral("settings"), QStringLiteral("ft/stdAutoAcceptPath"))
                     .toString(),
            start);
        QCOMPARE(button->text(), name + QStringLiteral("/Start"));
    }
}

QTEST_MAIN(tst_VListSettingPage)
#include "tst_vlistsettingpage.moc"
