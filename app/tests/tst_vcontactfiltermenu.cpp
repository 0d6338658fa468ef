// The action popup of text fields without a window system: which entries it shows for a
// visibility flag, what its rows report, how large it is, where it opens and what it triggers.

#include "recordingstyle.h"
#include "vcontactfiltermenu.h"
#include "vcontactfiltermenudelegate.h"
#include "vcontactfiltermenumodel.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMetaEnum>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vcontactfiltermenu {

// The entries of the contact filter line and of the action panel, with their flags.
struct Entry
{
    const char *text; // nullptr: a separator
    int flags;
};

const QList<Entry> filterLineEntries = {
    { "Search in vorlyn...", 5 },
    { nullptr, 1 },
    { "Chat now", 1 },
    { "Send file", 1 },
    { "Call now", 2 },
    { "Send sms", 2 },
    { "Send picture", 1 },
    { "Send screenshot", 1 },
};

const QList<Entry> actionPanelEntries = {
    { "Call now", 6 },
    { "Send sms", 2 },
};

void fill(VContactFilterMenu *menu, const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        if (entry.text)
            menu->addAction(QIcon(), QString::fromLatin1(entry.text), entry.flags);
        else
            menu->addSeparator(entry.flags);
    }
}

QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace tst_vcontactfiltermenu

Q_DECLARE_METATYPE(tst_vcontactfiltermenu::Entry)

using namespace tst_vcontactfiltermenu;

class tst_VContactFilterMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheEntriesOfTheVisibilityFlag_data();
    void showsTheEntriesOfTheVisibilityFlag();
    void addingTheSameActionTwiceKeepsOneEntry();
    void anEntryAddedLaterJoinsTheShownRows();
    void rolesOfAnEntry_data();
    void rolesOfAnEntry();
    void itemFlags_data();
    void itemFlags();
    void hiddenAndDeletedEntriesReadAsAbsent_data();
    void hiddenAndDeletedEntriesReadAsAbsent();
    void refusesEdits();
    void actionRoleTypeIsKnownByItsShortName();
    void visibilityFlagsAreKnownToTheMetaObjectSystem();
    void rowsShareTheWidestMeasuredWidth();
    void popupSize_data();
    void popupSize();
    void sameVisibilityFlagTwiceKeepsTheCurrentRow();
    void newVisibilityFlagMakesTheFirstRowCurrent();
    void popupPlacement_data();
    void popupPlacement();
    void popupIgnoresANullWidgetAndASecondPopup();
    void activatingARowTriggersItsAction_data();
    void activatingARowTriggersItsAction();
    void delegatePaintsRowsAsMenuEntries();

private:
    // The window outlives the popup: once popped up, the popup is a child of its field.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    std::unique_ptr<VContactFilterMenu> m_menu;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VContactFilterMenu::init()
{
    // The field lies well inside its window and its container, as in the action panel.
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(20, 200, 20, 20);
    auto *container = new QWidget;
    auto *inner = new QVBoxLayout(container);
    inner->setContentsMargins(3, 12, 1, 0);
    m_field = new QLineEdit;
    inner->addWidget(m_field);
    layout->addWidget(container);
    m_other = new QLineEdit;
    layout->addWidget(m_other);
    m_window->resize(300, 300);
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    m_menu = std::make_unique<VContactFilterMenu>(nullptr);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_menu->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_VContactFilterMenu::cleanup()
{
    m_tester.reset();
    m_menu.reset();
    m_window.reset();
}

void tst_VContactFilterMenu::showsTheEntriesOfTheVisibilityFlag_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("e-mail address") << filterLineEntries << int(VContactFilterMenu::vfEmail)
                                    << QStringList { "Search in vorlyn...", "", "Chat now",
                                           "Send file", "Send picture", "Send screenshot" };
    QTest::newRow("telephone number") << filterLineEntries << int(VContactFilterMenu::vfNumber)
                                      << QStringList { "Call now", "Send sms" };
    QTest::newRow("other text") << filterLineEntries << int(VContactFilterMenu::vfOther)
                                << QStringList { "Search in vorlyn..." };
    QTest::newRow("no flag") << filterLineEntries << int(VContactFilterMenu::vfNone)
                             << QStringList();
    QTest::newRow("number in the action panel")
        << actionPanelEntries << 2 << QStringList { "Call now", "Send sms" };
    QTest::newRow("sip address in the action panel")
        << actionPanelEntries << 4 << QStringList { "Call now" };
    QTest::newRow("two bits need both") << filterLineEntries << 3 << QStringList();
}

void tst_VContactFilterMenu::showsTheEntriesOfTheVisibilityFlag()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, flag);
    QFETCH(QStringList, rows);

    fill(m_menu.get(), entries);
    // Go through another flag first: the rows are rebuilt, not only appended.
    m_menu->setVisibilityFlag(VContactFilterMenu::vfOther);
    m_menu->setVisibilityFlag(VContactFilterMenu::VisibilityFlag(flag));
    QCOMPARE(rowTexts(m_menu->model()), rows);
}

void tst_VContactFilterMenu::addingTheSameActionTwiceKeepsOneEntry()
{
    VContactFilterMenuModel *model = m_menu->filterModel();
    auto *action = new VContactFilterMenuAction(QStringLiteral("Call now"), 2, m_menu.get());
    model->addAction(action);
    model->addAction(action);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QCOMPARE(model->rowCount(), 1);
    model->addAction(action);
    QCOMPARE(model->rowCount(), 1);
    model->updateVisibleActions();
    QCOMPARE(model->rowCount(), 1);
}

void tst_VContactFilterMenu::anEntryAddedLaterJoinsTheShownRows()
{
    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QSignalSpy inserted(m_menu->model(), &QAbstractItemModel::rowsInserted);
    m_menu->addAction(QIcon(), QStringLiteral("Fax"), 2);
    m_menu->addAction(QIcon(), QStringLiteral("Mail"), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(rowTexts(m_menu->model()), (QStringList { "Call now", "Send sms", "Fax" }));
}

void tst_VContactFilterMenu::rolesOfAnEntry_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("display") << int(Qt::DisplayRole) << QVariant(QStringLiteral("Call now"));
    QTest::newRow("tool tip") << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("status tip") << int(Qt::StatusTipRole) << QVariant(QStringLiteral("status"));
    QTest::newRow("what's this") << int(Qt::WhatsThisRole) << QVariant(QStringLiteral("what"));
    QTest::newRow("edit") << int(Qt::EditRole) << QVariant();
    QTest::newRow("user") << int(Qt::UserRole) << QVariant();
    QTest::newRow("font") << int(Qt::FontRole) << QVariant();
}

void tst_VContactFilterMenu::rolesOfAnEntry()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    VContactFilterMenuAction *action
        = m_menu->addAction(QIcon(picture), QStringLiteral("Call now"), 2);
    action->setToolTip(QStringLiteral("tip"));
    action->setStatusTip(QStringLiteral("status"));
    action->setWhatsThis(QStringLiteral("what"));
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);

    const QModelIndex index = m_menu->model()->index(0, 0);
    QCOMPARE(index.data(role), expected);
    // The icon and the entry itself for every row.
    QCOMPARE(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), action->icon().cacheKey());
    QCOMPARE(index.data(VContactFilterMenuModel::ActionRole)
                 .value<QPointer<VContactFilterMenuAction>>()
                 .data(),
        action);
}

void tst_VContactFilterMenu::itemFlags_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("flags");
    // With the flag vfEmail: the search entry, the separator, the chat entry.
    QTest::newRow("entry") << 0 << 33;
    QTest::newRow("separator") << 1 << 0;
    QTest::newRow("another entry") << 2 << 33;
    QTest::newRow("no row") << -1 << 0;
}

void tst_VContactFilterMenu::itemFlags()
{
    QFETCH(int, row);
    QFETCH(int, flags);

    fill(m_menu.get(), filterLineEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    QAbstractItemModel *model = m_menu->model();
    const QModelIndex index = row < 0 ? QModelIndex() : model->index(row, 0);
    QCOMPARE(int(model->flags(index)), flags);
    if (row < 0)
        QVERIFY(!model->data(index).isValid());
}

void tst_VContactFilterMenu::hiddenAndDeletedEntriesReadAsAbsent_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("hidden") << false;
    QTest::newRow("deleted") << true;
}

void tst_VContactFilterMenu::hiddenAndDeletedEntriesReadAsAbsent()
{
    QFETCH(bool, deleted);

    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QAbstractItemModel *model = m_menu->model();
    auto *call = model->index(0, 0)
                     .data(VContactFilterMenuModel::ActionRole)
                     .value<QPointer<VContactFilterMenuAction>>()
                     .data();
    QVERIFY(call);
    if (deleted)
        delete call;
    else
        call->setVisible(false);

    const QModelIndex index = model->index(0, 0);
    for (int role : { int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::SizeHintRole),
             VContactFilterMenuModel::ActionRole })
        QVERIFY2(!index.data(role).isValid(), qPrintable(QString::number(role)));
    QCOMPARE(int(model->flags(index)), 0);
    // The other entry is untouched; the popup does not count the absent row's height.
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Send sms"));
    QCOMPARE(m_menu->sizeHint().height(), 22 + 4);
    // The next choice of rows leaves a deleted entry out; a hidden one stays a row that reads
    // as absent until it is shown again.
    m_menu->setVisibilityFlag(VContactFilterMenu::vfOther);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QCOMPARE(model->rowCount(), deleted ? 1 : 2);
}

void tst_VContactFilterMenu::refusesEdits()
{
    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QAbstractItemModel *model = m_menu->model();
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("Hang up")));
    QVERIFY(!model->insertRows(0, 1));
    QVERIFY(!model->removeRows(0, 1));
    QCOMPARE(rowTexts(model), (QStringList { "Call now", "Send sms" }));
}

void tst_VContactFilterMenu::actionRoleTypeIsKnownByItsShortName()
{
    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    const QMetaType byName = QMetaType::fromName("QPointer<VContactFilterMenuAction>");
    QVERIFY(byName.isValid());
    QCOMPARE(byName, QMetaType::fromType<QPointer<VContactFilterMenuAction>>());
    QCOMPARE(
        m_menu->model()->index(0, 0).data(VContactFilterMenuModel::ActionRole).metaType(), byName);
}

void tst_VContactFilterMenu::visibilityFlagsAreKnownToTheMetaObjectSystem()
{
    const QMetaEnum flags = QMetaEnum::fromType<VContactFilterMenu::VisibilityFlag>();
    QCOMPARE(flags.keyToValue("vfNone"), -1);
    QCOMPARE(flags.keyToValue("vfEmail"), 1);
    QCOMPARE(flags.keyToValue("vfNumber"), 2);
    QCOMPARE(flags.keyToValue("vfOther"), 4);
    // Connectable by signature, as a string-based connection would find it.
    QVERIFY(m_menu->metaObject()->indexOfSlot(
                "setVisibilityFlag(vorlyn::VContactFilterMenu::VisibilityFlag)")
        >= 0);
}

void tst_VContactFilterMenu::rowsShareTheWidestMeasuredWidth()
{
    VContactFilterMenuModel *model = m_menu->filterModel();
    QCOMPARE(model->width(), 0);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    m_menu->addAction(QIcon(), QStringLiteral("A"), 2);
    const int narrow = model->index(0, 0).data(Qt::SizeHintRole).toSize().width();
    // Measured from the text, not the width of an unmeasured row.
    QVERIFY2(narrow > 16 && narrow < 140, qPrintable(QString::number(narrow)));

    VContactFilterMenuAction *wide = m_menu->addAction(
        QIcon(), QStringLiteral("A rather long entry that needs far more room than the rest"), 2);
    const int widest = model->index(1, 0).data(Qt::SizeHintRole).toSize().width();
    QVERIFY(widest > 170);
    QCOMPARE(model->index(0, 0).data(Qt::SizeHintRole).toSize().width(), widest);
    QCOMPARE(m_menu->sizeHint().width(), widest);

    // The width stays when the widest entry is gone.
    delete wide;
    m_menu->addAction(QIcon(), QStringLiteral("B"), 2);
    QCOMPARE(model->width(), widest);
    QCOMPARE(model->index(0, 0).data(Qt::SizeHintRole).toSize(), QSize(widest, 22));
}

void tst_VContactFilterMenu::popupSize_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QSize>("size");

    QTest::newRow("two rows") << actionPanelEntries << 2 << QSize(170, 2 * 22 + 4);
    QTest::newRow("a separator and five rows")
        << filterLineEntries << 1 << QSize(170, 8 + 5 * 22 + 4);
    QTest::newRow("one row") << filterLineEntries << 4 << QSize(170, 22 + 4);
    QTest::newRow("no flag yet") << filterLineEntries << -1 << QSize(170, 26);
    QTest::newRow("no entries") << QList<Entry>() << 2 << QSize(170, 26);
}

void tst_VContactFilterMenu::popupSize()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, flag);
    QFETCH(QSize, size);

    fill(m_menu.get(), entries);
    m_menu->setVisibilityFlag(VContactFilterMenu::VisibilityFlag(flag));
    QCOMPARE(m_menu->sizeHint(), size);

    // It opens at that size, rows or none.
    m_menu->popupOnWidget(m_field);
    QVERIFY(m_menu->isVisible());
    QCOMPARE(m_menu->size(), size);
}

void tst_VContactFilterMenu::sameVisibilityFlagTwiceKeepsTheCurrentRow()
{
    fill(m_menu.get(), filterLineEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    m_menu->setCurrentIndex(m_menu->model()->index(3, 0));
    QSignalSpy removed(m_menu->model(), &QAbstractItemModel::rowsRemoved);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_menu->currentIndex().row(), 3);
}

void tst_VContactFilterMenu::newVisibilityFlagMakesTheFirstRowCurrent()
{
    fill(m_menu.get(), filterLineEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    QCOMPARE(m_menu->currentIndex().row(), 0);
    m_menu->setCurrentIndex(m_menu->model()->index(4, 0));
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    QCOMPARE(m_menu->currentIndex().row(), 0);
    QCOMPARE(m_menu->currentIndex().data().toString(), QStringLiteral("Call now"));
}

void tst_VContactFilterMenu::popupPlacement_data()
{
    QTest::addColumn<bool>("below");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("expected"); // "under", "over" or "pos"

    QTest::newRow("under the field") << true << QPoint() << "under";
    QTest::newRow("over the field") << false << QPoint() << "over";
    QTest::newRow("given point, below") << true << QPoint(33, 44) << "pos";
    QTest::newRow("given point, above") << false << QPoint(33, 44) << "pos";
}

void tst_VContactFilterMenu::popupPlacement()
{
    QFETCH(bool, below);
    QFETCH(QPoint, pos);
    QFETCH(QString, expected);

    QLineEdit *field = m_field;
    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    m_menu->popupOnWidget(field, pos, below);
    QVERIFY(m_menu->isVisible());
    QCOMPARE(m_menu->anchor(), field);
    QCOMPARE(m_menu->parentWidget(), field);
    QVERIFY(m_menu->isWindow());
    QCOMPARE(m_menu->size(), QSize(170, 48));
    QCOMPARE(m_menu->currentIndex().row(), 0);

    const QPoint fieldTop = field->mapToGlobal(QPoint(0, 0));
    QPoint place;
    if (expected == QLatin1String("under"))
        place = QPoint(fieldTop.x(), fieldTop.y() + field->height());
    else if (expected == QLatin1String("over"))
        place = QPoint(fieldTop.x(), fieldTop.y() - 48 - 2);
    else
        place = pos;
    QCOMPARE(m_menu->geometry().topLeft(), place);
}

void tst_VContactFilterMenu::popupIgnoresANullWidgetAndASecondPopup()
{
    fill(m_menu.get(), actionPanelEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    m_menu->popupOnWidget(nullptr);
    QVERIFY(!m_menu->isVisible());
    QCOMPARE(m_menu->anchor(), nullptr);

    m_menu->popupOnWidget(m_field);
    const QRect geometry = m_menu->geometry();
    m_menu->popupOnWidget(m_other, QPoint(5, 5));
    QCOMPARE(m_menu->anchor(), m_field);
    QCOMPARE(m_menu->parentWidget(), m_field);
    QCOMPARE(m_menu->geometry(), geometry);

    // Once hidden, the popup stays the anchor's child and opens on the next one.
    m_menu->hide();
    QCOMPARE(m_menu->parentWidget(), m_field);
    m_menu->popupOnWidget(m_other, QPoint(5, 5));
    QCOMPARE(m_menu->anchor(), m_other);
    QCOMPARE(m_menu->parentWidget(), m_other);
}

void tst_VContactFilterMenu::activatingARowTriggersItsAction_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("triggered"); // empty: nothing
    QTest::newRow("search entry") << 0 << "Search in vorlyn...";
    QTest::newRow("separator") << 1 << "";
    QTest::newRow("chat entry") << 2 << "Chat now";
    QTest::newRow("no row") << -1 << "";
}

void tst_VContactFilterMenu::activatingARowTriggersItsAction()
{
    QFETCH(int, row);
    QFETCH(QString, triggered);

    fill(m_menu.get(), filterLineEntries);
    m_menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    QSignalSpy spy(m_menu.get(), &VContactFilterMenu::triggered);
    const QModelIndex index = row < 0 ? QModelIndex() : m_menu->model()->index(row, 0);
    emit m_menu->activated(index);
    QCOMPARE(spy.count(), triggered.isEmpty() ? 0 : 1);
    if (!triggered.isEmpty())
        QCOMPARE(spy.first().first().value<QAction *>()->text(), triggered);

    // An entry triggered by other means is announced the same way.
    spy.clear();
    const QList<VContactFilterMenuAction *> actions
        = m_menu->findChildren<VContactFilterMenuAction *>();
    actions.at(2)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QAction *>(), actions.at(2));
}

void tst_VContactFilterMenu::delegatePaintsRowsAsMenuEntries()
{
    ScopedRecordingStyle style;
    QList<QStyleOptionMenuItem> drawn;
    style->onCall = [&drawn](const RecordingStyle::Call &call, const QStyleOption *option) {
        if (call.kind == RecordingStyle::Control && call.element == QStyle::CE_MenuItem) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
                drawn.append(*item);
        }
    };

    // Made under the recording style; gone before it.
    auto menu = std::make_unique<VContactFilterMenu>(nullptr);
    fill(menu.get(), filterLineEntries);
    menu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    menu->popupOnWidget(m_field);
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // A deleted entry draws nothing.
    delete menu->findChildren<VContactFilterMenuAction *>().at(7);
    drawn.clear();
    menu->grab();

    QCOMPARE(drawn.size(), 5);
    QCOMPARE(drawn.at(0).text, QStringLiteral("Search in vorlyn..."));
    QCOMPARE(drawn.at(0).menuItemType, QStyleOptionMenuItem::Normal);
    QCOMPARE(drawn.at(1).menuItemType, QStyleOptionMenuItem::Separator);
    QCOMPARE(drawn.at(1).rect.height(), 8);
    QCOMPARE(drawn.at(2).text, QStringLiteral("Chat now"));
    QCOMPARE(drawn.at(2).rect.height(), 22);
    for (const QStyleOptionMenuItem &item : std::as_const(drawn)) {
        QCOMPARE(item.checkType, QStyleOptionMenuItem::NotCheckable);
        QVERIFY(!item.checked);
        QVERIFY(item.menuHasCheckableItems);
        QCOMPARE(item.maxIconWidth, 0);
        QCOMPARE(item.reservedShortcutWidth, 0);
    }

    VContactFilterMenuDelegate delegate;
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(-1, -1));
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), menu->model()->index(1, 0)),
        QSize(menu->filterModel()->width(), 8));
}

QTEST_MAIN(tst_VContactFilterMenu)
#include "tst_vcontactfiltermenu.moc"
