// The left-to-right contact view and its chips over a real per-user store: where a new entry
// goes, what becomes of it (kept after a confirmed address, gone after an empty or refused one,
// dropped by the store at logout), the links, removing and dropping contacts, the context menu
// and the chips' colours.

#include "modaltestutil.h"
#include "vbaseusermodel.h"
#include "vbutton.h"
#include "vcomponentcommunication.h"
#include "vcontactfilterpopup.h"
#include "vcontactlefttorightdelegate.h"
#include "vcontactlefttorightview.h"
#include "vcontactmenu.h"
#include "vmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {
void clickButton(VMessageBox *box, QDialogButtonBox::StandardButton which)
{
    QAbstractButton *button = box->findChild<QDialogButtonBox *>()->button(which);
    QVERIFY(button);
    button->click();
}
} // namespace

class tst_VContactLeftToRightView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newEntryGoesWhereTheUserClicked_data();
    void newEntryGoesWhereTheUserClicked();
    void confirmedAddressStaysAndLeavesTheStoreAtLogout_data();
    void confirmedAddressStaysAndLeavesTheStoreAtLogout();
    void emptyOrRefusedEntryIsGone_data();
    void emptyOrRefusedEntryIsGone();
    void refusedAddressCanBeCorrected();
    void pickedContactReplacesTheEntry();
    void realContactsAreNeverEdited();
    void linksFollowTheContent();
    void showCollapsedTogglesTheForm();
    void addContactLinkOnlyForAnEmptyList();
    void deleteKeysRemoveTheSelectedChip_data();
    void deleteKeysRemoveTheSelectedChip();
    void droppedContactsAreNotDuplicated();
    void contextMenu_data();
    void contextMenu();
    void specialContactIsFirstAndBold();
    void chipTextStaysReadable_data();
    void chipTextStaysReadable();

private:
    VContact addContact(const QString &nickname);
    QLineEdit *editor() const { return m_view->findChild<QLineEdit *>(); }
    VContactLeftToRightDelegate *delegate() const
    {
        return static_cast<VContactLeftToRightDelegate *>(m_view->itemDelegate());
    }
    QRect chipRect(int row) const { return m_view->visualRect(m_view->model()->index(row, 0)); }
    QStringList names() const;
    void clickAt(const QPoint &viewportPos, Qt::MouseButton button = Qt::LeftButton);

    std::unique_ptr<QWidget> m_window;
    VContactLeftToRightView *m_view = nullptr;
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
    QString m_userId;
};

void tst_VContactLeftToRightView::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

VContact tst_VContactLeftToRightView::addContact(const QString &nickname)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    contact.addTag(QStringLiteral("all"), Vo::TagInvisible | Vo::TagSystem);
    contact.addTag(QStringLiteral("contactlist"), Vo::TagInvisible | Vo::TagSystem);
    return contact;
}

void tst_VContactLeftToRightView::init()
{
    static int user = 9700;
    m_userId = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_userId));
    m_anna = addContact(QStringLiteral("Anna"));
    m_bert = addContact(QStringLiteral("Bert"));
    m_carl = addContact(QStringLiteral("Carl"));
    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 120);
    m_view = new VContactLeftToRightView(m_window.get());
    m_view->setGeometry(10, 10, 480, 40);
    m_view->setIsEditable(true);
    m_view->setContactList(VContactList({ m_carl, m_anna, m_bert }));
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_VContactLeftToRightView::cleanup()
{
    m_window.reset();
    delete VContactMenu::instance();
    VComponentCommunication::emitSignOut();
    VBaseUserModel::cleanup();
}

QStringList tst_VContactLeftToRightView::names() const
{
    QStringList list;
    for (const VContact &contact : m_view->contactList())
        list << contact.nickname();
    return list;
}

void tst_VContactLeftToRightView::clickAt(const QPoint &viewportPos, Qt::MouseButton button)
{
    // The view asks where the cursor is, as the user's pointer would tell it.
    QCursor::setPos(m_view->viewport()->mapToGlobal(viewportPos));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_view->viewport()->mapFromGlobal(QCursor::pos()), viewportPos, 30000);
    QTest::mouseClick(m_view->viewport(), button, {}, viewportPos);
}

void tst_VContactLeftToRightView::newEntryGoesWhereTheUserClicked_data()
{
    QTest::addColumn<int>("chip"); // -1: the Insert key
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("right half of Anna") << 0 << true << "Anzzzzzzz_!!!lurker!!!" << 1;
    QTest::newRow("left half of Bert") << 1 << false << "Anzzzzzzz_!!!lurker!!!" << 1;
    QTest::newRow("left half of the first chip") << 0 << false << "  zzzzzzz_!!!lurker!!!" << 0;
    QTest::newRow("right half of the last chip") << 2 << true << "Cazzzzzzz_!!!lurker!!!" << 3;
    QTest::newRow("Insert key") << -1 << false << "zzzzzzzz_!!!lurker!!!" << 3;
}

void tst_VContactLeftToRightView::newEntryGoesWhereTheUserClicked()
{
    QFETCH(int, chip);
    QFETCH(bool, rightHalf);
    QFETCH(QString, key);
    QFETCH(int, row);
    QCOMPARE(names(), (QStringList { "Anna", "Bert", "Carl" }));
    if (chip < 0) {
        QTest::keyClick(m_view, Qt::Key_Insert);
    } else {
        const QRect rect = chipRect(chip);
        const QPoint at(rightHalf ? rect.right() - 1 : rect.left() + 1, rect.center().y());
        // The generated key is what the mouse position decides; the click itself lands on the
        // edge of the chip, where inserting is possible.
        QCursor::setPos(m_view->viewport()->mapToGlobal(at));
        QTRY_COMPARE_WITH_TIMEOUT(m_view->viewport()->mapFromGlobal(QCursor::pos()), at, 30000);
        QCOMPARE(m_view->generateFakeName(true), key);
        QVERIFY(m_view->isInsertionPossibleUnderMouse());
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    }
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    QCOMPARE(m_view->contactList().size(), 4);
    const VContact rookie = m_view->contactList().at(row);
    QCOMPARE(rookie.nickname(), key);
    QCOMPARE(rookie.value(Vo::InternalDeleteAfterLogoutRole).toInt(), 1);
    QCOMPARE(m_view->state(), QAbstractItemView::EditingState);
    QVERIFY(editor()->text().isEmpty());
    // The edited chip is as wide as its editor, at least 40 pixels.
    QCOMPARE(delegate()->sizeHint(QStyleOptionViewItem(), m_view->model()->index(row, 0)).width(),
        editor()->width());
    QVERIFY(editor()->width() >= 40);
    // A click on a chip's middle is no insertion point.
    if (chip >= 0) {
        QCursor::setPos(m_view->viewport()->mapToGlobal(chipRect(0).center()));
        QTRY_VERIFY_WITH_TIMEOUT(!m_view->isInsertionPossibleUnderMouse(), 30000);
    }
}

void tst_VContactLeftToRightView::confirmedAddressStaysAndLeavesTheStoreAtLogout_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain address") << "dora@example.org"
                                   << "dora@example.org";
    QTest::newRow("trailing semicolon") << "dora@example.org;"
                                        << "dora@example.org";
    QTest::newRow("blanks around") << "  dora@example.org; "
                                   << "dora@example.org";
}

void tst_VContactLeftToRightView::confirmedAddressStaysAndLeavesTheStoreAtLogout()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    QTest::keyClicks(editor(), typed);
    const int before = editor()->width();
    QVERIFY(before > 40);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
    QCOMPARE(m_view->contactList().size(), 4);
    VContact entry;
    for (const VContact &contact : m_view->contactList()) {
        if (contact.nickname() == kept)
            entry = contact;
    }
    QVERIFY(entry.isValid());
    QCOMPARE(entry.value(Vo::EmailRole).toString(), kept);
    // Still there after the delayed clean-up would have run.
    QTest::qWait(300);
    QVERIFY(m_view->contactList().contains(entry));
    const int id = entry.toLocalId();
    QVERIFY(VBaseUserModel::hasLocalId(id));

    m_window.reset();
    VBaseUserModel::cleanup();
    QVERIFY(VBaseUserModel::initialize(m_userId));
    QVERIFY(!VBaseUserModel::hasLocalId(id));
    QVERIFY(VBaseUserModel::hasLocalId(m_anna.toLocalId()));
}

void tst_VContactLeftToRightView::emptyOrRefusedEntryIsGone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::newRow("backspace on an empty editor") << "" << int(Qt::Key_Backspace);
    QTest::newRow("escape on an empty editor") << "" << int(Qt::Key_Escape);
    QTest::newRow("name given up with Cancel") << "Dora" << int(Qt::Key_Return);
}

void tst_VContactLeftToRightView::emptyOrRefusedEntryIsGone()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    const VContact rookie = m_view->contactList().last();
    QVERIFY(rookie.nickname().endsWith(QStringLiteral("!!!lurker!!!")));
    if (!typed.isEmpty())
        QTest::keyClicks(editor(), typed);
    if (key == Qt::Key_Return) {
        whenModalShows<VMessageBox>([](VMessageBox *box) {
            QVERIFY(box->text().contains(QStringLiteral("Please enter an email address.")));
            clickButton(box, QDialogButtonBox::Cancel);
        });
    }
    QTest::keyClick(editor(), Qt::Key(key));
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList { "Anna", "Bert", "Carl" }), 30000);
    QCOMPARE(rookie.nickname(), QStringLiteral(" "));
    QCOMPARE(m_view->state(), QAbstractItemView::NoState);
    // Another entry can be started at once.
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
}

void tst_VContactLeftToRightView::refusedAddressCanBeCorrected()
{
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    QTest::keyClicks(editor(), QStringLiteral("dora"));
    QPointer<QLineEdit> refused = editor();
    bool editorLostFocus = false;
    whenModalShows<VMessageBox>([&editorLostFocus, refused](VMessageBox *box) {
        // The question takes the focus from the editor, as it does on a desktop.
        if (refused)
            refused->clearFocus();
        editorLostFocus = refused && !refused->hasFocus();
        clickButton(box, QDialogButtonBox::Ok);
    });
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(editorLostFocus);
    // The refused entry stays open for correction, in the same editor.
    QVERIFY(refused);
    QCOMPARE(editor(), refused.data());
    QCOMPARE(editor()->text(), QStringLiteral("dora"));
    QTest::keyClicks(editor(), QStringLiteral("@example.org"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
    QVERIFY(names().contains(QStringLiteral("dora@example.org")));
}

void tst_VContactLeftToRightView::pickedContactReplacesTheEntry()
{
    const VContact dora = addContact(QStringLiteral("Dora"));
    dora.addTag(QStringLiteral("vorlyn"), Vo::TagInvisible | Vo::TagSystem);
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    QTest::keyClicks(editor(), QStringLiteral("do"));
    auto *popup = delegate()->m_filterPopup.data();
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && popup->model()->rowCount() == 1, 30000);
    // Contacts already in the field are not offered.
    popup->setFilterTerm(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(popup->model()->rowCount(), 1, 30000);
    QCOMPARE(popup->model()->index(0, 0).data().toString(), QStringLiteral("Dora"));
    popup->setCurrentIndex(popup->model()->index(0, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList { "Anna", "Bert", "Carl", "Dora" }), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_view->state() != QAbstractItemView::EditingState || editor(), 30000);
    QTest::qWait(300);
    QCOMPARE(names(), (QStringList { "Anna", "Bert", "Carl", "Dora" }));
    QCOMPARE(dora.nickname(), QStringLiteral("Dora"));
}

void tst_VContactLeftToRightView::realContactsAreNeverEdited()
{
    const QModelIndex anna = m_view->model()->index(0, 0);
    m_view->setCurrentIndex(anna);
    m_view->edit(anna);
    QVERIFY(!editor());
    QTest::keyClick(m_view, Qt::Key_F2);
    QVERIFY(!editor());
    QCOMPARE(m_anna.nickname(), QStringLiteral("Anna"));
}

void tst_VContactLeftToRightView::linksFollowTheContent()
{
    // Three short names in a wide view need no link.
    QVERIFY(m_view->m_expandingLink->isHidden());
    m_view->m_expanded = true;
    m_view->refreshView();
    QVERIFY(m_view->m_expandingLink->isHidden());
    m_view->m_expanded = false;
    m_view->refreshView();

    VContactList many;
    for (int i = 0; i < 10; ++i)
        many << addContact(QStringLiteral("Somebody %1").arg(i));
    m_view->setContactList(many);
    m_view->resize(200, m_view->height());
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->m_expandingLink->isHidden(), 30000);
    QCOMPARE(m_view->m_expandingLink->text(), QStringLiteral("show all"));
    QCOMPARE(m_view->maximumHeight(), m_view->fontMetrics().height() + 12);
    QVERIFY(!m_view->isWrapping());
    // The link sits at the top right.
    QCOMPARE(m_view->m_expandingLink->geometry().right(), m_view->width() - 5);
    // Chips behind the "..." take no clicks.
    const QModelIndex last = m_view->model()->index(9, 0);
    QVERIFY(m_view->isCutOff(last));
    m_view->m_expandingLink->click();
    QVERIFY(m_view->isExpanded());
    QCOMPARE(m_view->m_expandingLink->text(), QStringLiteral("retract"));
    QVERIFY(m_view->isWrapping());
    QCOMPARE(m_view->maximumHeight(), QWIDGETSIZE_MAX);
    QVERIFY(m_view->heightForWidth(200) > m_view->fontMetrics().height() + 12);
    QVERIFY(!m_view->isCutOff(last));
    m_view->m_expandingLink->click();
    QVERIFY(!m_view->isExpanded());
}

void tst_VContactLeftToRightView::showCollapsedTogglesTheForm()
{
    QVERIFY(!m_view->isExpanded());
    m_view->setShowCollapsed(false);
    QVERIFY(m_view->isExpanded());
    QVERIFY(m_view->m_expandingLink->isHidden());
    m_view->setShowCollapsed(true);
    QVERIFY(!m_view->isExpanded());
    // Only the flag changes when the form already matches.
    m_view->m_expanded = true;
    m_view->setShowCollapsed(false);
    QVERIFY(m_view->isExpanded());
}

void tst_VContactLeftToRightView::addContactLinkOnlyForAnEmptyList()
{
    m_view->setShowAddContactLink(true);
    QVERIFY(m_view->m_addContactLink->isHidden());
    m_view->setContactList(VContactList());
    QVERIFY(!m_view->m_addContactLink->isHidden());
    QCOMPARE(m_view->m_addContactLink->text(), QStringLiteral("Add contact"));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_view->m_addContactLink->geometry().right(), m_view->width() - 5, 30000);
    // A new entry being typed still counts as an empty list.
    QTest::keyClick(m_view, Qt::Key_Insert);
    QTRY_VERIFY_WITH_TIMEOUT(editor(), 30000);
    QVERIFY(!m_view->m_addContactLink->isHidden());
    QTest::keyClick(editor(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!editor(), 30000);
    m_view->setContactList(VContactList(m_anna));
    QVERIFY(m_view->m_addContactLink->isHidden());
}

void tst_VContactLeftToRightView::deleteKeysRemoveTheSelectedChip_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("key");
    QTest::newRow("delete") << true << int(Qt::Key_Delete);
    QTest::newRow("backspace") << true << int(Qt::Key_Backspace);
    QTest::newRow("delete, not allowed") << false << int(Qt::Key_Delete);
    QTest::newRow("backspace, not allowed") << false << int(Qt::Key_Backspace);
}

void tst_VContactLeftToRightView::deleteKeysRemoveTheSelectedChip()
{
    QFETCH(bool, allowed);
    QFETCH(int, key);
    m_view->setCanDeleteContacts(allowed);
    m_view->selectionModel()->select(
        m_view->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(m_view, &press);
    QVERIFY(press.isAccepted());
    const QStringList expected
        = allowed ? QStringList { "Anna", "Carl" } : QStringList { "Anna", "Bert", "Carl" };
    QCOMPARE(names(), expected);
}

void tst_VContactLeftToRightView::droppedContactsAreNotDuplicated()
{
    const VContact dora = addContact(QStringLiteral("Dora"));
    std::unique_ptr<QMimeData> data(VContactList({ m_anna, dora, m_bert }).toMimeData());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    m_view->dropEvent(&drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(names(), (QStringList { "Anna", "Bert", "Carl", "Dora" }));
    m_view->setCanAddContacts(false);
    const VContact eve = addContact(QStringLiteral("Eve"));
    std::unique_ptr<QMimeData> more(VContactList(eve).toMimeData());
    QDropEvent refused(QPointF(5, 5), Qt::CopyAction, more.get(), Qt::LeftButton, Qt::NoModifier);
    m_view->dropEvent(&refused);
    QCOMPARE(names().size(), 4);
}

void tst_VContactLeftToRightView::contextMenu_data()
{
    QTest::addColumn<bool>("ownUser");
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<bool>("canDelete");
    QTest::newRow("own user: no menu") << true << true << true;
    QTest::newRow("editable") << false << true << true;
    QTest::newRow("read-only") << false << false << false;
}

void tst_VContactLeftToRightView::contextMenu()
{
    QFETCH(bool, ownUser);
    QFETCH(bool, canAdd);
    QFETCH(bool, canDelete);
    m_view->setCanAddContacts(canAdd);
    m_view->setCanDeleteContacts(canDelete);
    if (ownUser)
        m_view->setContactList(VContactList(VBaseUserModel::currentUser()));
    int requests = 0;
    connect(m_view, &VContactLeftToRightView::atContextMenuRequested, this,
        [&](const VContact &, QMenu &menu) {
            ++requests;
            menu.addAction(QStringLiteral("Owner's entry"));
        });
    QStringList shown;
    bool seen = false;
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        seen = true;
        for (QAction *action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    poll->start(5);
    const QPoint at = chipRect(0).center();
    QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, at);
    delete poll;
    QCOMPARE(seen, !ownUser);
    QCOMPARE(requests, ownUser ? 0 : 1);
    if (ownUser)
        return;
    QCOMPARE(shown.contains(QStringLiteral("Remove from list")), canDelete);
    QCOMPARE(shown.contains(QStringLiteral("Insert email address")), canAdd);
    if (canDelete)
        QCOMPARE(shown.value(0), QStringLiteral("Remove from list"));
    if (canAdd)
        QCOMPARE(shown.value(canDelete ? 1 : 0), QStringLiteral("Insert email address"));
    // The owner's entry and the contact's own actions survive the menu's rebuild.
    QCOMPARE(shown.last(), QStringLiteral("Owner's entry"));
    QVERIFY(shown.size() > (canAdd ? 4 : 1) + (canDelete ? 1 : 0));
}

void tst_VContactLeftToRightView::specialContactIsFirstAndBold()
{
    m_view->setSpecialContact(m_carl);
    QCOMPARE(names(), (QStringList { "Carl", "Anna", "Bert" }));
    QStyleOptionViewItem option;
    option.fontMetrics = m_view->fontMetrics();
    QFont bold = m_view->font();
    bold.setWeight(QFont::Bold);
    const QModelIndex carl = m_view->model()->index(0, 0);
    QCOMPARE(delegate()->sizeHint(option, carl).width(),
        QFontMetrics(bold).size(Qt::TextSingleLine, QStringLiteral("Carl;")).width() + 5);
    // A list without the special contact drops it.
    m_view->setContactList(VContactList({ m_anna, m_bert }));
    QVERIFY(!m_view->specialContact().isValid());
    QCOMPARE(names(), (QStringList { "Anna", "Bert" }));
    // Every chip but the last ends with ";".
    const QFontMetrics plain = m_view->fontMetrics();
    QCOMPARE(delegate()->sizeHint(option, m_view->model()->index(0, 0)).width(),
        plain.size(Qt::TextSingleLine, QStringLiteral("Anna;")).width() + 5);
    QCOMPARE(delegate()->sizeHint(option, m_view->model()->index(1, 0)).width(),
        plain.size(Qt::TextSingleLine, QStringLiteral("Bert")).width() + 5);
}

void tst_VContactLeftToRightView::chipTextStaysReadable_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("expectedText");
    QTest::addColumn<QColor>("background");
    // Dark grey is too light for white text (ratio below 4): a dim pen becomes black.
    QTest::newRow("dim pen on selected dark grey")
        << int(QStyle::State_Selected) << QColor(60, 60, 60) << QColor(Qt::black)
        << QColor(Qt::darkGray);
    QTest::newRow("black pen on selected dark grey is kept")
        << int(QStyle::State_Selected) << QColor(Qt::black) << QColor(Qt::black)
        << QColor(Qt::darkGray);
    QTest::newRow("white pen on hovered light grey")
        << int(QStyle::State_MouseOver) << QColor(Qt::white) << QColor(Qt::black)
        << QColor(Qt::lightGray);
    QTest::newRow("white pen on white")
        << 0 << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("readable pen kept")
        << 0 << QColor(Qt::blue) << QColor(Qt::blue) << QColor(Qt::white);
}

void tst_VContactLeftToRightView::chipTextStaysReadable()
{
    QFETCH(int, state);
    QFETCH(QColor, pen);
    QFETCH(QColor, expectedText);
    QFETCH(QColor, background);
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = m_view->font();
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(pen);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::StateFlag(state);
    delegate()->paint(&painter, option, m_view->model()->index(0, 0));
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.contains(background.rgb()));
    QVERIFY2(colours.contains(expectedText.rgb()), "the text is drawn in the readable colour");
    if (expectedText != pen)
        QVERIFY(!colours.contains(pen.rgb()) || pen.rgb() == background.rgb());
}

QTEST_MAIN(tst_VContactLeftToRightView)
#include "tst_vcontactlefttorightview.moc"
