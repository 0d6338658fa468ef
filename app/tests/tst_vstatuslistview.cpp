// The status list: its items, its model under the model tester, its sizes, its painting and
// its mouse and key handling, in the program's own style.

#include "statustestsupport.h"
#include "vcommunicationchannel.h"
#include "vfont.h"
#include "vstatuslistview.h"
#include "vstatuslistviewdelegate.h"
#include "vstatuslistviewmodel.h"
#include "vstatusviewitem.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <memory>
#include <vector>

using namespace vorlyn;

namespace statuslisttest {

// A model with the five statuses, optionally a separator and texts, owning its items as the
// status view does.
struct Rows
{
    explicit Rows(const QStringList &texts = {}, bool separator = false)
    {
        for (int status : { 1, 2, 5, 6, 8 })
            add(new VStatusViewStatusItem(status), VFont::font(VFont::Bold));
        if (separator)
            add(new VStatusViewLineItem, QFont());
        for (const QString &text : texts)
            add(new VStatusViewTextItem(text), VFont::font(VFont::Bold));
    }
    ~Rows() { qDeleteAll(owned); }

    VStatusViewItem *add(VStatusViewItem *item, const QFont &font)
    {
        owned.append(item);
        model.appendItem(item, font);
        return item;
    }
    VStatusViewItem *at(int row) const { return model.allItems().value(row); }

    VStatusListViewModel model;
    QList<QPointer<VStatusViewItem>> owned;
};

// Paints one row of 140 x 20 on white with the list's delegate.
QImage paintRow(const VStatusListViewModel &model, int row, QStyle::State state,
    const QWidget *widget, int width = 140)
{
    QImage image(width, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    VStatusListViewDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(widget);
    option.widget = widget;
    option.rect = QRect(0, 0, width, 20);
    option.state = state;
    delegate.paint(&painter, option, model.index(row, 0));
    painter.end();
    return image;
}

// The pixels in which two pictures differ, as a rectangle (null when they are equal), and the
// lowest lightness among those pixels of the first picture.
QRect differingArea(const QImage &a, const QImage &b, int *darkest = nullptr)
{
    QRect area;
    int lowest = 256;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                area |= QRect(x, y, 1, 1);
                lowest = std::min(lowest, QColor(a.pixel(x, y)).lightness());
            }
        }
    }
    if (darkest)
        *darkest = lowest;
    return area;
}

} // namespace statuslisttest

namespace slt = statuslisttest;

class tst_VStatusListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void modelPassesTheModelTester();
    void listHeightSumsTheRows_data();
    void listHeightSumsTheRows();
    void rowWidthKeepsTheWidestMeasured();
    void itemAppendedTwiceIsListedOnce();
    void findItemMatchesExactly_data();
    void findItemMatchesExactly();
    void rolesOfTheKinds_data();
    void rolesOfTheKinds();
    void extendedAwayShowsAsAway();
    void flagsFollowKindAndEnabledState_data();
    void flagsFollowKindAndEnabledState();
    void destroyedItemGivesNothing();
    void dropItemDestroysOnlyWhenAsked();
    void kindQueries();
    void viewsCannotChangeTheRows();
    void itemTravelsInAVariantUnderItsName();
    void listIsAsWideAsItsParent();
    void releaseOnTheCloseMarkRemovesOnlyTexts_data();
    void releaseOnTheCloseMarkRemovesOnlyTexts();
    void deleteKeyRemovesOnlyTexts_data();
    void deleteKeyRemovesOnlyTexts();
    void clickChoosesStatusesAndTexts_data();
    void clickChoosesStatusesAndTexts();
    void highlightFollowsTheMouse();
    void removalByCloseMarkChoosesNoRow();
    void destroyedItemPaintsNothing();
    void disabledTextIsPaintedLightGrey();
    void closeMarkShowsOnHoverBesideALongText();

private:
    // A shown list of the rows, inside a parent 220 wide.
    std::unique_ptr<QWidget> showList(slt::Rows &rows, VStatusListView **list);
};

void tst_VStatusListView::initTestCase()
{
    QVERIFY(statustest::installSkins());
}

void tst_VStatusListView::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

std::unique_ptr<QWidget> tst_VStatusListView::showList(slt::Rows &rows, VStatusListView **list)
{
    auto parent = std::make_unique<QWidget>();
    parent->resize(220, 300);
    auto *view = new VStatusListView(parent.get());
    view->setModel(&rows.model);
    view->setGeometry(QRect(QPoint(0, 0), view->sizeHint()));
    parent->show();
    *list = view;
    return parent;
}

void tst_VStatusListView::modelPassesTheModelTester()
{
    slt::Rows rows;
    QAbstractItemModelTester tester(
        &rows.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *line = rows.add(new VStatusViewLineItem, QFont());
    auto *text
        = rows.add(new VStatusViewTextItem(QStringLiteral("lunch")), VFont::font(VFont::Bold));
    auto *first = new VStatusViewTextItem(QStringLiteral("first"));
    rows.owned.append(first);
    rows.model.insertItem(6, first, VFont::font(VFont::Bold));
    QCOMPARE(rows.model.rowOfItem(first), 6);
    // A row far outside the list goes to its end.
    auto *last = new VStatusViewTextItem(QStringLiteral("last"));
    rows.owned.append(last);
    rows.model.insertItem(99, last, VFont::font(VFont::Bold));
    QCOMPARE(rows.model.rowOfItem(last), 8);
    QPointer<VStatusViewItem> dropped = text;
    rows.model.dropItem(text, true);
    QVERIFY(!dropped);
    delete first; // gone while listed
    rows.model.dropLastItem(VStatusViewItem::TextKind, false);
    rows.model.dropItem(line, true);
    QCOMPARE(rows.model.rowCount(), 6);
}

void tst_VStatusListView::listHeightSumsTheRows_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("height");
    QTest::newRow("only the statuses") << QStringList() << false << 5 * 20 + 4;
    QTest::newRow("separator and two texts")
        << QStringList { QStringLiteral("a"), QStringLiteral("b") } << true << 152;
    QTest::newRow("separator and five texts") << QStringList { QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e") }
                                              << true << 5 * 20 + 8 + 5 * 20 + 4;
}

void tst_VStatusListView::listHeightSumsTheRows()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, separator);
    QFETCH(int, height);
    slt::Rows rows(texts, separator);
    VStatusListView list;
    list.setModel(&rows.model);
    QCOMPARE(list.sizeHint().height(), height);
}

void tst_VStatusListView::rowWidthKeepsTheWidestMeasured()
{
    VStatusListViewModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    VStatusViewTextItem shortText(QStringLiteral("a"));
    const QString longWords
        = QStringLiteral("A rather long status text that is wider than the rest");
    VStatusViewTextItem longText(longWords);
    VStatusViewLineItem line;
    model.appendItem(&line, QFont());
    // The separator has no text; its width is the margins alone, and rows are 140 until then.
    model.appendItem(&shortText, VFont::font(VFont::Bold));
    const int narrow = model.index(1).data(Qt::SizeHintRole).toSize().width();
    QVERIFY(narrow > 0);
    QVERIFY(narrow < 140);
    QCOMPARE(model.index(0).data(Qt::SizeHintRole).toSize(), QSize(narrow, 8));
    model.appendItem(&longText, VFont::font(VFont::Bold));
    const int wide = model.index(0).data(Qt::SizeHintRole).toSize().width();
    QVERIFY(wide >= QFontMetrics(VFont::font(VFont::Bold)).horizontalAdvance(longWords) + 16);
    model.dropItem(&longText, false);
    QCOMPARE(model.index(1).data(Qt::SizeHintRole).toSize(), QSize(wide, 20));
    VStatusListViewModel empty;
    QCOMPARE(empty.maximumWidth(), 0);
}

void tst_VStatusListView::itemAppendedTwiceIsListedOnce()
{
    slt::Rows rows;
    QAbstractItemModelTester tester(
        &rows.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&rows.model, &QAbstractItemModel::rowsInserted);
    VStatusViewItem *online = rows.at(0);
    rows.model.appendItem(online, QFont());
    rows.model.insertItem(3, online, QFont());
    rows.model.appendItem(nullptr, QFont());
    QCOMPARE(rows.model.rowCount(), 5);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(rows.model.rowOfItem(online), 0);
    QCOMPARE(rows.model.rowOfItem(nullptr), -1);
}

void tst_VStatusListView::findItemMatchesExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("same text") << QStringLiteral("At lunch") << 6;
    QTest::newRow("other letter case") << QStringLiteral("at lunch") << -1;
    QTest::newRow("with a blank more") << QStringLiteral("At lunch ") << -1;
    QTest::newRow("a status name") << QStringLiteral("Away") << 1;
    QTest::newRow("the later of two equal texts is not found") << QStringLiteral("twice") << 7;
}

void tst_VStatusListView::findItemMatchesExactly()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    slt::Rows rows(
        { QStringLiteral("At lunch"), QStringLiteral("twice"), QStringLiteral("twice") }, true);
    QCOMPARE(rows.model.rowOfItem(rows.model.findItem(text)), row);
}

void tst_VStatusListView::rolesOfTheKinds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("decoration");
    QTest::addColumn<bool>("toolTip");
    QTest::addColumn<int>("height");
    QTest::newRow("status") << 0 << QStringLiteral("Online") << true << false << 20;
    QTest::newRow("offline status") << 4 << QStringLiteral("Offline") << true << false << 20;
    QTest::newRow("separator") << 5 << QString() << false << false << 8;
    QTest::newRow("text") << 6 << QStringLiteral("In a meeting") << false << true << 20;
}

void tst_VStatusListView::rolesOfTheKinds()
{
    QFETCH(int, row);
    QFETCH(QString, display);
    QFETCH(bool, decoration);
    QFETCH(bool, toolTip);
    QFETCH(int, height);
    slt::Rows rows({ QStringLiteral("In a meeting") }, true);
    const QModelIndex index = rows.model.index(row);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), display);
    QCOMPARE(index.data(Qt::StatusTipRole).toString(), display);
    QCOMPARE(index.data(Qt::WhatsThisRole).toString(), display);
    QCOMPARE(index.data(Qt::DecorationRole).isValid(), decoration);
    if (decoration) {
        const auto *status = static_cast<VStatusViewStatusItem *>(rows.at(row));
        const QIcon expected = VCommunicationChannel::statusIcon(
            Vo::CommunicationChannelStatus(status->status()), Vo::VorlynRovedavov);
        QVERIFY(!expected.isNull());
        QCOMPARE(statustest::pixels(index.data(Qt::DecorationRole).value<QIcon>().pixmap(12, 12)),
            statustest::pixels(expected.pixmap(12, 12)));
    }
    QCOMPARE(index.data(Qt::ToolTipRole).isValid(), toolTip);
    if (toolTip)
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), display);
    QCOMPARE(index.data(Qt::SizeHintRole).toSize().height(), height);
    QCOMPARE(index.data(VStatusListViewModel::ItemRole).value<QPointer<VStatusViewItem>>().data(),
        rows.at(row));
    QVERIFY(!index.data(Qt::EditRole).isValid());
    QVERIFY(!index.data(Qt::FontRole).isValid());
    QVERIFY(!rows.model.index(99).data().isValid());
    QVERIFY(!rows.model.data(QModelIndex()).isValid());
}

void tst_VStatusListView::extendedAwayShowsAsAway()
{
    VStatusViewStatusItem extended(Vo::ChannelExtendedAway);
    VStatusViewStatusItem away(Vo::ChannelAway);
    QCOMPARE(extended.text(), away.text());
    QCOMPARE(extended.text(), QStringLiteral("Away"));
    QCOMPARE(extended.status(), int(Vo::ChannelExtendedAway));
    QCOMPARE(extended.type(), int(VStatusViewItem::StatusKind));
    QVERIFY(extended.isEnabled());
}

void tst_VStatusListView::flagsFollowKindAndEnabledState_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<int>("flags");
    const int selectable = int(Qt::ItemIsSelectable);
    const int usable = int(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QTest::newRow("status") << 1 << false << usable;
    QTest::newRow("disabled status") << 1 << true << selectable;
    QTest::newRow("text") << 6 << false << usable;
    QTest::newRow("disabled text") << 6 << true << selectable;
    QTest::newRow("separator") << 5 << false << 0;
    QTest::newRow("outside the list") << 9 << false << 0;
}

void tst_VStatusListView::flagsFollowKindAndEnabledState()
{
    QFETCH(int, row);
    QFETCH(bool, disable);
    QFETCH(int, flags);
    slt::Rows rows({ QStringLiteral("x") }, true);
    if (disable)
        rows.at(row)->setEnabled(false);
    QCOMPARE(int(rows.model.flags(rows.model.index(row))), flags);
    // A disabled row is still listed and shown.
    QCOMPARE(rows.model.rowCount(), 7);
    if (row < 7)
        QCOMPARE(rows.model.index(row).data().toString(), rows.at(row)->text());
}

void tst_VStatusListView::destroyedItemGivesNothing()
{
    slt::Rows rows({ QStringLiteral("gone"), QStringLiteral("kept") }, true);
    QAbstractItemModelTester tester(
        &rows.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    delete rows.at(6);
    QCOMPARE(rows.model.rowCount(), 8);
    const QModelIndex index = rows.model.index(6);
    QVERIFY(!index.data().isValid());
    QVERIFY(!index.data(Qt::SizeHintRole).isValid());
    QVERIFY(!index.data(VStatusListViewModel::ItemRole).isValid());
    QCOMPARE(rows.model.flags(index), Qt::NoItemFlags);
    QCOMPARE(rows.model.countItems(VStatusViewItem::TextKind), 1);
    QCOMPARE(rows.model.countItems(-1), 8);
    QCOMPARE(
        rows.model.itemTexts(VStatusViewItem::TextKind), QStringList { QStringLiteral("kept") });
    QCOMPARE(rows.model.allItems().at(6), nullptr);
}

void tst_VStatusListView::dropItemDestroysOnlyWhenAsked()
{
    slt::Rows rows({ QStringLiteral("a"), QStringLiteral("b") }, true);
    QAbstractItemModelTester tester(
        &rows.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&rows.model, &QAbstractItemModel::rowsRemoved);
    QPointer<VStatusViewItem> a = rows.at(6);
    QPointer<VStatusViewItem> b = rows.at(7);
    rows.model.dropItem(a, false);
    QVERIFY(a);
    QCOMPARE(rows.model.rowOfItem(a), -1);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 6);
    QCOMPARE(removed.at(0).at(2).toInt(), 6);
    // Dropping what is not listed changes nothing, also with destruction asked for.
    rows.model.dropItem(a, true);
    QVERIFY(a);
    QCOMPARE(removed.size(), 1);
    rows.model.dropItem(b, true);
    QVERIFY(!b);
    QCOMPARE(rows.model.rowCount(), 6);
}

void tst_VStatusListView::kindQueries()
{
    slt::Rows rows({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }, true);
    using K = VStatusViewItem;
    QCOMPARE(rows.model.countItems(K::StatusKind), 5);
    QCOMPARE(rows.model.countItems(K::LineKind), 1);
    QCOMPARE(rows.model.countItems(K::TextKind), 3);
    QCOMPARE(rows.model.countItems(-1), 9);
    QCOMPARE(rows.model.firstItem(K::TextKind)->text(), QStringLiteral("one"));
    QCOMPARE(rows.model.lastItem(K::TextKind)->text(), QStringLiteral("three"));
    QCOMPARE(rows.model.firstItem(K::StatusKind), rows.at(0));
    QCOMPARE(rows.model.lastItem(K::StatusKind), rows.at(4));
    QCOMPARE(rows.model.itemTexts(K::TextKind),
        (QStringList { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
    QCOMPARE(rows.model.itemTexts(K::StatusKind),
        (QStringList { QStringLiteral("Online"), QStringLiteral("Away"),
            QStringLiteral("Do not disturb"), QStringLiteral("Invisible"),
            QStringLiteral("Offline") }));
    QCOMPARE(rows.model.allItems().size(), 9);
    QPointer<VStatusViewItem> three = rows.at(8);
    rows.model.dropLastItem(K::TextKind, true);
    QVERIFY(!three);
    QCOMPARE(rows.model.lastItem(K::TextKind)->text(), QStringLiteral("two"));
    rows.model.dropLastItem(K::LineKind, false);
    QCOMPARE(rows.model.firstItem(K::LineKind), nullptr);
    rows.model.dropLastItem(K::LineKind, true);
    QCOMPARE(rows.model.rowCount(), 7);
}

void tst_VStatusListView::viewsCannotChangeTheRows()
{
    slt::Rows rows({ QStringLiteral("a") }, true);
    QVERIFY(!rows.model.setData(rows.model.index(6), QStringLiteral("b")));
    QVERIFY(!rows.model.insertRows(0, 1));
    QVERIFY(!rows.model.removeRows(0, 1));
    QCOMPARE(rows.model.rowCount(), 7);
    QCOMPARE(rows.model.index(6).data().toString(), QStringLiteral("a"));
    QCOMPARE(rows.model.rowCount(rows.model.index(0)), 0);
}

void tst_VStatusListView::itemTravelsInAVariantUnderItsName()
{
    const QMetaType type = QMetaType::fromName("QPointer<VStatusViewItem>");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<QPointer<VStatusViewItem>>());
    VStatusViewTextItem item(QStringLiteral("x"));
    const QVariant filled = QVariant::fromValue(QPointer<VStatusViewItem>(&item));
    QCOMPARE(filled.metaType(), type);
    QCOMPARE(filled.value<QPointer<VStatusViewItem>>().data(), &item);
}

void tst_VStatusListView::listIsAsWideAsItsParent()
{
    slt::Rows rows;
    QWidget parent;
    parent.resize(233, 50);
    VStatusListView list(&parent);
    list.setModel(&rows.model);
    QCOMPARE(list.sizeHint(), QSize(233, 104));
    VStatusListView orphan;
    QCOMPARE(orphan.sizeHint(), QSize(140, 20));
    orphan.setModel(&rows.model);
    QCOMPARE(orphan.sizeHint(), QSize(140, 104));
    orphan.setItemDelegate(nullptr);
    QCOMPARE(orphan.sizeHint(), QSize(140, 140));
}

void tst_VStatusListView::releaseOnTheCloseMarkRemovesOnlyTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("fromRight");
    QTest::addColumn<bool>("removes");
    QTest::newRow("text, on the mark") << 6 << 7 << true;
    QTest::newRow("text, first pixel inside") << 6 << 11 << true;
    QTest::newRow("text, last pixel inside") << 6 << 4 << true;
    QTest::newRow("text, left of the mark") << 6 << 12 << false;
    QTest::newRow("text, right of the mark") << 6 << 3 << false;
    QTest::newRow("status") << 1 << 7 << false;
    QTest::newRow("separator") << 5 << 7 << false;
}

void tst_VStatusListView::releaseOnTheCloseMarkRemovesOnlyTexts()
{
    QFETCH(int, row);
    QFETCH(int, fromRight);
    QFETCH(bool, removes);
    slt::Rows rows({ QStringLiteral("a"), QStringLiteral("b") }, true);
    VStatusListView *list = nullptr;
    const auto parent = showList(rows, &list);
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    QSignalSpy remove(list, &VStatusListView::removeItem);
    QSignalSpy selected(list, &VStatusListView::itemSelected);
    const QRect rect = list->visualRect(rows.model.index(row));
    const QPoint at(list->viewport()->width() - fromRight, rect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(remove.size(), removes ? 1 : 0);
    if (removes) {
        QCOMPARE(remove.at(0).at(0).value<VStatusViewItem *>(), rows.at(row));
        // The press on the mark selects nothing and chooses nothing.
        QCOMPARE(selected.size(), 0);
        QVERIFY(!list->selectionModel()->isSelected(rows.model.index(row)));
    }
}

void tst_VStatusListView::deleteKeyRemovesOnlyTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("removes");
    QTest::newRow("text") << 7 << true;
    QTest::newRow("status") << 0 << false;
    QTest::newRow("separator") << 5 << false;
}

void tst_VStatusListView::deleteKeyRemovesOnlyTexts()
{
    QFETCH(int, row);
    QFETCH(bool, removes);
    slt::Rows rows({ QStringLiteral("a"), QStringLiteral("b") }, true);
    VStatusListView *list = nullptr;
    const auto parent = showList(rows, &list);
    QSignalSpy remove(list, &VStatusListView::removeItem);
    list->setCurrentIndex(rows.model.index(row));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(remove.size(), removes ? 1 : 0);
    if (removes)
        QCOMPARE(remove.at(0).at(0).value<VStatusViewItem *>(), rows.at(row));
}

void tst_VStatusListView::clickChoosesStatusesAndTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("status") << 2 << false << true;
    QTest::newRow("text") << 6 << false << true;
    QTest::newRow("separator") << 5 << false << false;
    QTest::newRow("disabled status") << 2 << true << false;
    QTest::newRow("disabled text") << 6 << true << false;
}

void tst_VStatusListView::clickChoosesStatusesAndTexts()
{
    QFETCH(int, row);
    QFETCH(bool, disable);
    QFETCH(bool, chosen);
    slt::Rows rows({ QStringLiteral("a") }, true);
    rows.at(row)->setEnabled(!disable);
    VStatusListView *list = nullptr;
    const auto parent = showList(rows, &list);
    QSignalSpy selected(list, &VStatusListView::itemSelected);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.model.index(row)).center());
    QCOMPARE(selected.size(), chosen ? 1 : 0);
    if (chosen)
        QCOMPARE(selected.at(0).at(0).value<VStatusViewItem *>(), rows.at(row));
    // Return on the current row chooses the same way.
    selected.clear();
    list->setCurrentIndex(rows.model.index(row));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(selected.size(), chosen ? 1 : 0);
}

void tst_VStatusListView::highlightFollowsTheMouse()
{
    slt::Rows rows({ QStringLiteral("a") }, true);
    VStatusListView *list = nullptr;
    const auto parent = showList(rows, &list);
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    QTest::mouseMove(list->viewport(), list->visualRect(rows.model.index(3)).center());
    QCOMPARE(list->currentIndex().row(), 3);
    QTest::mouseMove(list->viewport(), list->visualRect(rows.model.index(6)).center());
    QCOMPARE(list->currentIndex().row(), 6);
    // The separator is passed over.
    QTest::mouseMove(list->viewport(), list->visualRect(rows.model.index(5)).center());
    QCOMPARE(list->currentIndex().row(), 6);
    // Also over the close mark the row becomes current.
    QTest::mouseMove(list->viewport(), list->visualRect(rows.model.index(1)).center());
    QTest::mouseMove(list->viewport(),
        QPoint(list->viewport()->width() - 7, list->visualRect(rows.model.index(6)).center().y()));
    QCOMPARE(list->currentIndex().row(), 6);
    // A hidden list follows nothing.
    list->hide();
    QTest::mouseMove(list->viewport(), list->visualRect(rows.model.index(0)).center());
    QCOMPARE(list->currentIndex().row(), 6);
}

void tst_VStatusListView::removalByCloseMarkChoosesNoRow()
{
    slt::Rows rows({ QStringLiteral("a"), QStringLiteral("b") }, true);
    VStatusListView *list = nullptr;
    const auto parent = showList(rows, &list);
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    // The owner drops a removed text at once, as the status view does.
    connect(list, &VStatusListView::removeItem, &rows.model,
        [&rows](VStatusViewItem *item) { rows.model.dropItem(item, true); });
    QSignalSpy selected(list, &VStatusListView::itemSelected);
    // "b" was chosen once; then "a", just above it, is removed with its close mark, so that
    // "b" moves under the mouse.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.model.index(7)).center());
    QCOMPARE(selected.size(), 1);
    const QPoint mark(
        list->viewport()->width() - 7, list->visualRect(rows.model.index(6)).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, mark);
    QCOMPARE(rows.model.itemTexts(VStatusViewItem::TextKind), QStringList { QStringLiteral("b") });
    QCOMPARE(selected.size(), 1);
}

void tst_VStatusListView::destroyedItemPaintsNothing()
{
    slt::Rows rows({ QStringLiteral("gone") }, true);
    QWidget widget;
    delete rows.at(6);
    QImage white(140, 20, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(slt::paintRow(rows.model, 6, QStyle::State_Enabled | QStyle::State_MouseOver, &widget),
        white);
    // A live row does paint.
    QVERIFY(slt::paintRow(rows.model, 0, QStyle::State_Enabled, &widget) != white);
}

void tst_VStatusListView::disabledTextIsPaintedLightGrey()
{
    slt::Rows rows({ QStringLiteral("WWWWWW"), QString() }, true);
    QWidget widget;
    const QStyle::State state = QStyle::State_Enabled;
    const QImage empty = slt::paintRow(rows.model, 7, state, &widget);
    int enabledDarkest = 0;
    QVERIFY(
        !slt::differingArea(slt::paintRow(rows.model, 6, state, &widget), empty, &enabledDarkest)
             .isNull());
    rows.at(6)->setEnabled(false);
    rows.at(7)->setEnabled(false);
    const QImage emptyDisabled = slt::paintRow(rows.model, 7, state, &widget);
    int disabledDarkest = 0;
    QVERIFY(!slt::differingArea(
        slt::paintRow(rows.model, 6, state, &widget), emptyDisabled, &disabledDarkest)
                 .isNull());
    const int lightGrey = VFont::color(VFont::LightGray).lightness();
    QVERIFY2(disabledDarkest >= lightGrey - 8,
        qPrintable(QStringLiteral("%1 / %2").arg(disabledDarkest).arg(lightGrey)));
    QVERIFY2(enabledDarkest < lightGrey - 30,
        qPrintable(QStringLiteral("%1 / %2").arg(enabledDarkest).arg(lightGrey)));
}

void tst_VStatusListView::closeMarkShowsOnHoverBesideALongText()
{
    const QString longText = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    slt::Rows rows({ longText, QString() }, true);
    QWidget widget;
    const QStyle::State plain = QStyle::State_Enabled;
    const QStyle::State hover = QStyle::State_Enabled | QStyle::State_MouseOver;
    const QRect mark = VStatusListViewDelegate::closeMarkRect(QRect(0, 0, 140, 20));
    QCOMPARE(mark, QRect(128, 5, 10, 10));

    // The cut text ends before the close mark's place.
    const QRect text = slt::differingArea(
        slt::paintRow(rows.model, 6, plain, &widget), slt::paintRow(rows.model, 7, plain, &widget));
    QVERIFY(!text.isNull());
    QVERIFY2(text.right() < mark.left(), qPrintable(QString::number(text.right())));
    QVERIFY(text.left() >= 8);

    // Hovered or focused, the mark appears where it belongs and nowhere else.
    for (const QStyle::State state : { hover, QStyle::State_Enabled | QStyle::State_HasFocus }) {
        const QRect drawn = slt::differingArea(slt::paintRow(rows.model, 6, state, &widget),
            slt::paintRow(rows.model, 6, plain, &widget));
        QVERIFY(!drawn.isNull());
        QVERIFY2(mark.contains(drawn),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(drawn.x())
                           .arg(drawn.y())
                           .arg(drawn.width())
                           .arg(drawn.height())));
    }
}

QTEST_MAIN(tst_VStatusListView)
#include "tst_vstatuslistview.moc"
