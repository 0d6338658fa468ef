// The add-contact dialog over a real per-user contact store: moving contacts across, filter,
// online switch, tag restriction, only-add mode, the empty-list refusal and the tag cloud.

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactlistmodel.h"
#include "vcontactlistview.h"
#include "viconbutton.h"
#include "vlineedit.h"
#include "vmessagebox.h"
#include "vstatusbar.h"
#include "vtagview.h"
#include "vtoolbar.h"

#include <QAbstractItemModelTester>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorlyn;

class tst_VAddContactDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void buttonsStartDisabledUntilTheListArrives();
    void barsAppearAtTheFirstPolish();
    void emptyListIsRefusedUnlessAllowed_data();
    void emptyListIsRefusedUnlessAllowed();
    void initialContactsAreNeverOffered();
    void movesContactsAcross();
    void addAllTakesOnlyWhatTheFilterShows();
    void onlineSwitchNarrowsTheOffer();
    void onlyServiceContactsWhenAsked();
    void onlyAddModeKeepsTheInitialContacts();
    void tagCloudToggleKeepsTheRightEdge();
    void maximizedDialogKeepsItsGeometryOnToggle();

private:
    static VContactList shown(const QAbstractItemModel *model);
    void selectIn(VContactListView *view, const VContact &contact);

    std::unique_ptr<VAddContactDialog> m_dialog;
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
    VContact m_dora;
};

void tst_VAddContactDialog::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8601")));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna Alpha"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert Beta"), QStringLiteral("all"));
    m_carl = VBaseUserModel::createContact(QStringLiteral("Carl Alpha"), QStringLiteral("all"));
    m_dora = VBaseUserModel::createContact(QStringLiteral("Dora Delta"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::addTag(m_anna, QStringLiteral("vorlyn"), {}));
    QVERIFY(VBaseUserModel::addTag(m_carl, QStringLiteral("vorlyn"), {}));
    VCommunicationChannel online;
    online.setContact(m_bert);
    online.setType(Vo::VorlynRovedavov);
    online.setId(QStringLiteral("bert"));
    online.setStatus(Vo::ChannelOnline);
    online.setDefault(Vo::DefaultChannel);
    online.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(online));
}

void tst_VAddContactDialog::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VAddContactDialog::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    m_dialog = std::make_unique<VAddContactDialog>();
}

void tst_VAddContactDialog::cleanup()
{
    m_dialog.reset();
}

VContactList tst_VAddContactDialog::shown(const QAbstractItemModel *model)
{
    VContactList contacts;
    for (int row = 0; row < model->rowCount(); ++row)
        contacts.append(vModelIndexToContact(model->index(row, 0)));
    return contacts;
}

void tst_VAddContactDialog::selectIn(VContactListView *view, const VContact &contact)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (vModelIndexToContact(index) == contact) {
            view->selectionModel()->select(index, QItemSelectionModel::Select);
            return;
        }
    }
    QFAIL("contact not shown");
}

void tst_VAddContactDialog::buttonsStartDisabledUntilTheListArrives()
{
    VAddContactDialog &d = *m_dialog;
    QAbstractItemModelTester left(d.m_contactModel);
    QAbstractItemModelTester right(d.m_chosenContactModel);
    for (VIconButton *button :
        { d.m_moveButton1, d.m_moveButton2, d.m_moveButton3, d.m_moveButton4 })
        QVERIFY(!button->isEnabled());
    QCOMPARE(d.windowTitle(), QStringLiteral("Choose Contacts"));
    QCOMPARE(d.windowModality(), Qt::WindowModal);
    QCOMPARE(d.m_moveButton1->toolTip(), QStringLiteral("Add selected Elements to List"));
    // The left model reports its rows; "add all" follows.
    QTRY_VERIFY(d.m_moveButton2->isEnabled());
    QCOMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_bert, m_carl, m_dora }));
    QVERIFY(!d.m_moveButton1->isEnabled());
    QVERIFY(!d.m_moveButton3->isEnabled());
    QVERIFY(!d.m_moveButton4->isEnabled());
}

void tst_VAddContactDialog::barsAppearAtTheFirstPolish()
{
    VAddContactDialog &d = *m_dialog;
    QVERIFY(!d.findChild<VToolBar *>());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QList<VToolBar *> toolBars = d.findChildren<VToolBar *>();
    QCOMPARE(toolBars.size(), 1);
    QCOMPARE(d.layout()->indexOf(toolBars.first()), 0);
    QVERIFY(toolBars.first()->actions(VToolBar::LeftPart).contains(d.m_actSortOnlineStatus));
    auto *statusBar = d.findChild<VStatusBar *>();
    QVERIFY(statusBar);
    QCOMPARE(d.layout()->indexOf(statusBar), d.layout()->count() - 1);
    QStringList texts;
    for (QPushButton *button : statusBar->findChildren<QPushButton *>()) {
        texts << button->text();
        QVERIFY(!button->autoDefault());
        QCOMPARE(button->minimumSize(), QSize(77, 25));
    }
    QCOMPARE(texts, (QStringList { "&Accept", "&Cancel" }));
    QCOMPARE(d.m_sexyBackLayout->contentsMargins().bottom(), 12);
}

void tst_VAddContactDialog::emptyListIsRefusedUnlessAllowed_data()
{
    QTest::addColumn<bool>("noEmptyList");
    QTest::newRow("refused") << true;
    QTest::newRow("allowed") << false;
}

void tst_VAddContactDialog::emptyListIsRefusedUnlessAllowed()
{
    QFETCH(bool, noEmptyList);
    VAddContactDialog &d = *m_dialog;
    QCOMPARE(d.noEmptyList(), true);
    d.setNoEmptyList(noEmptyList);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QString title, text;
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget())) {
            title = box->title();
            text = box->text();
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
    });
    QPushButton *acceptButton = nullptr;
    for (QPushButton *button : d.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("&Accept"))
            acceptButton = button;
    }
    QVERIFY(acceptButton);
    acceptButton->click();
    if (noEmptyList) {
        QCOMPARE(title, QStringLiteral("Selection is Empty"));
        QCOMPARE(text, QStringLiteral("You need at least one contact selected!"));
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    } else {
        QVERIFY(title.isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.contactList().isEmpty());
    }
}

void tst_VAddContactDialog::initialContactsAreNeverOffered()
{
    VAddContactDialog &d = *m_dialog;
    d.initContactList({ m_carl });
    QCOMPARE(d.contactList(), VContactList { m_carl });
    QVERIFY(d.m_moveButton3->isEnabled());
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_bert, m_dora }));
    QVERIFY(d.m_moveButton2->isEnabled());
}

void tst_VAddContactDialog::movesContactsAcross()
{
    VAddContactDialog &d = *m_dialog;
    QTRY_COMPARE(d.m_contactModel->rowCount(), 4);

    // A double click moves a contact even when nothing is selected.
    d.doubleClickedListContacts(d.m_contactModel->index(m_dora));
    QCOMPARE(d.contactList(), VContactList { m_dora });
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_bert, m_carl }));

    selectIn(d.m_leftContactList, m_anna);
    selectIn(d.m_leftContactList, m_carl);
    QVERIFY(d.m_moveButton1->isEnabled());
    d.m_moveButton1->click();
    QCOMPARE(d.contactList().size(), 3);
    QVERIFY(!d.m_leftContactList->selectionModel()->hasSelection());
    QTRY_COMPARE(shown(d.m_contactModel), VContactList { m_bert });

    selectIn(d.m_rightContactList, m_anna);
    QVERIFY(d.m_moveButton4->isEnabled());
    d.m_moveButton4->click();
    QVERIFY(!d.contactList().contains(m_anna));
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_bert }));

    QVERIFY(d.m_moveButton3->isEnabled());
    d.m_moveButton3->click();
    QVERIFY(d.contactList().isEmpty());
    QVERIFY(!d.m_moveButton3->isEnabled());
    QTRY_COMPARE(d.m_contactModel->rowCount(), 4);
}

void tst_VAddContactDialog::addAllTakesOnlyWhatTheFilterShows()
{
    VAddContactDialog &d = *m_dialog;
    d.m_filterLineEdit->setText(QStringLiteral("alpha"));
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_carl }));
    d.m_moveButton2->click();
    QCOMPARE(d.contactList(), (VContactList { m_anna, m_carl }));
    d.m_filterLineEdit->clear();
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_bert, m_dora }));
}

void tst_VAddContactDialog::onlineSwitchNarrowsTheOffer()
{
    VAddContactDialog &d = *m_dialog;
    QTRY_COMPARE(d.m_contactModel->rowCount(), 4);
    d.m_actSortOnlineStatus->trigger();
    QTRY_COMPARE(shown(d.m_contactModel), VContactList { m_bert });
    d.m_actSortOnlineStatus->trigger();
    QTRY_COMPARE(d.m_contactModel->rowCount(), 4);
}

void tst_VAddContactDialog::onlyServiceContactsWhenAsked()
{
    VAddContactDialog &d = *m_dialog;
    d.showOnlyVorlynContacts();
    QTRY_COMPARE(shown(d.m_contactModel), (VContactList { m_anna, m_carl }));
}

void tst_VAddContactDialog::onlyAddModeKeepsTheInitialContacts()
{
    VAddContactDialog &d = *m_dialog;
    d.setOnlyAddModus(true);
    QVERIFY(d.isOnlyAddModus());
    QVERIFY(!d.m_rightContactList->dragEnabled());
    d.initContactList({ m_anna });
    QVERIFY(!d.m_moveButton3->isEnabled());
    d.doubleClickedListContacts(d.m_contactModel->index(m_bert));
    QCOMPARE(d.contactList(), (VContactList { m_anna, m_bert }));

    // Nothing selected: nothing may be removed.
    QVERIFY(!d.isOnlyRemoveAbleContactsSelected());
    selectIn(d.m_rightContactList, m_anna);
    QVERIFY(!d.m_moveButton4->isEnabled());
    d.doubleClickedListContactsChosen(d.m_chosenContactModel->index(0, 0));
    QCOMPARE(d.contactList(), (VContactList { m_anna, m_bert }));

    d.m_rightContactList->clearSelection();
    selectIn(d.m_rightContactList, m_bert);
    QVERIFY(d.m_moveButton4->isEnabled());
    d.m_moveButton4->click();
    QCOMPARE(d.contactList(), VContactList { m_anna });
    QVERIFY(!d.m_moveButton3->isEnabled());

    d.setOnlyAddModus(false);
    QVERIFY(d.m_rightContactList->dragEnabled());
    QVERIFY(d.m_moveButton3->isEnabled());
}

void tst_VAddContactDialog::tagCloudToggleKeepsTheRightEdge()
{
    VAddContactDialog &d = *m_dialog;
    d.setGeometry(400, 100, 591, 461);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QRect before = d.geometry();
    const int listWidth = d.m_leftContactList->width();
    d.m_tagCloudButton->setChecked(true);
    QVERIFY(d.m_tagCloud->isVisible());
    QVERIFY(d.m_tagCloudSpacer->isVisible());
    QCOMPARE(d.geometry().right(), before.right());
    QCOMPARE(d.geometry().left(), before.left() - (listWidth + 22 + 0 + 16));
    QVERIFY(!d.testAttribute(Qt::WA_StaticContents));
    QCoreApplication::processEvents();
    const int shownLeft = d.geometry().left();
    const int cloudWidth = d.m_tagCloud->width();

    d.m_tagCloudButton->setChecked(false);
    QVERIFY(!d.m_tagCloud->isVisible());
    QVERIFY(!d.m_tagCloudSpacer->isVisible());
    QCOMPARE(d.geometry().right(), before.right());
    // Hiding gives back the cloud's width with the margin and the spacer.
    QCOMPARE(d.geometry().left(), shownLeft + cloudWidth + 22 + 16);
}

void tst_VAddContactDialog::maximizedDialogKeepsItsGeometryOnToggle()
{
    VAddContactDialog &d = *m_dialog;
    d.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTRY_VERIFY(d.isMaximized());
    const QRect before = d.geometry();
    d.m_tagCloudButton->setChecked(true);
    QVERIFY(d.m_tagCloud->isVisible());
    QCOMPARE(d.geometry(), before);
    d.m_tagCloudButton->setChecked(false);
    QCOMPARE(d.geometry(), before);
}

QTEST_MAIN(tst_VAddContactDialog)
#include "tst_vaddcontactdialog.moc"
