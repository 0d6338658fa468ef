// The two tick delegates of the invite-friends wizard: which events toggle a tick (a table run
// for both), what they paint, and clicks in real views.

#include "addressbooktestsupport.h"
#include "addressmodel.h"
#include "rovedavovitemdelegate.h"
#include "rovedavovmodel.h"
#include "selectboxdelegate.h"

#include <QAbstractItemModelTester>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_selectboxdelegate {

enum Kind { AddressRows, MessengerRows };

// A model and its delegate, with the index of a ticked row to work on.
struct Fixture
{
    std::unique_ptr<QAbstractItemModel> model;
    std::unique_ptr<QAbstractItemDelegate> delegate;
    QModelIndex index;
};

Fixture makeFixture(Kind kind)
{
    Fixture f;
    if (kind == AddressRows) {
        f.model = std::make_unique<AddressModel>();
        f.delegate = std::make_unique<SelectBoxDelegate>();
        f.index = f.model->index(0, 0);
    } else {
        f.model = std::make_unique<RovedavovModel>();
        f.delegate = std::make_unique<RovedavovItemDelegate>();
        f.index = f.model->index(1, 0, f.model->index(0, 0));
    }
    return f;
}

QImage paintRow(QAbstractItemDelegate *delegate, const QModelIndex &index, QPoint offset = {})
{
    QImage image(320, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QStyleOptionViewItem option;
    option.rect = QRect(offset, QSize(300, 20));
    option.state = QStyle::State_Enabled;
    delegate->paint(&painter, option, index);
    return image;
}

// The bounding rectangle of the pixels in which two pictures differ (null when they are alike).
QRect difference(const QImage &a, const QImage &b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace tst_selectboxdelegate

using namespace tst_selectboxdelegate;

class tst_SelectBoxDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void togglesOnlyOnLeftRelease_data();
    void togglesOnlyOnLeftRelease();
    void refusesReleaseOnInvalidIndex_data();
    void refusesReleaseOnInvalidIndex();
    void hasFixedSizes();
    void paintsBoxAndText_data();
    void paintsBoxAndText();
    void paintsNetworkWithoutBox();
    void clickAnywhereInRowToggles_data();
    void clickAnywhereInRowToggles();
};

void tst_SelectBoxDelegate::initTestCase()
{
    QVERIFY(addressbooktest::writeFile(addressbooktest::contactFolder() + QStringLiteral("/a.vcf"),
        "BEGIN:VCARD\nVERSION:3.0\nN:Berg;Anna;;;\nEMAIL:anna@example.org\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nN:Roth;Jo;;;\nEMAIL:jo@example.org\nEND:VCARD\n"));
}

void tst_SelectBoxDelegate::togglesOnlyOnLeftRelease_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");

    const struct
    {
        const char *name;
        QEvent::Type type;
        Qt::MouseButton button;
        bool toggles;
    } events[] = {
        { "left release", QEvent::MouseButtonRelease, Qt::LeftButton, true },
        { "right release", QEvent::MouseButtonRelease, Qt::RightButton, false },
        { "middle release", QEvent::MouseButtonRelease, Qt::MiddleButton, false },
        { "left press", QEvent::MouseButtonPress, Qt::LeftButton, false },
        { "left double click", QEvent::MouseButtonDblClick, Qt::LeftButton, false },
        { "move", QEvent::MouseMove, Qt::NoButton, false },
        { "space key", QEvent::KeyPress, Qt::NoButton, false },
    };
    for (Kind kind : { AddressRows, MessengerRows }) {
        for (const auto &e : events) {
            QTest::addRow("%s, %s", kind == AddressRows ? "address" : "messenger", e.name)
                << int(kind) << int(e.type) << int(e.button) << e.toggles;
        }
    }
}

void tst_SelectBoxDelegate::togglesOnlyOnLeftRelease()
{
    QFETCH(int, kind);
    QFETCH(int, eventType);
    QFETCH(int, button);
    QFETCH(bool, toggles);

    Fixture f = makeFixture(Kind(kind));
    QAbstractItemModelTester tester(
        f.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(f.index.data(Qt::CheckStateRole).toInt(), 2);
    std::unique_ptr<QEvent> event;
    if (eventType == QEvent::KeyPress) {
        event = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    } else {
        const Qt::MouseButton b = Qt::MouseButton(button);
        event = std::make_unique<QMouseEvent>(QEvent::Type(eventType), QPointF(8, 8), QPointF(8, 8),
            b, eventType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
            Qt::NoModifier);
    }
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 20);
    QVERIFY(f.delegate->editorEvent(event.get(), f.model.get(), option, f.index));
    QCOMPARE(f.index.data(Qt::CheckStateRole).toInt(), toggles ? 0 : 2);
    // The next left release toggles back.
    if (toggles) {
        QVERIFY(f.delegate->editorEvent(event.get(), f.model.get(), option, f.index));
        QCOMPARE(f.index.data(Qt::CheckStateRole).toInt(), 2);
    }
}

void tst_SelectBoxDelegate::refusesReleaseOnInvalidIndex_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("address") << int(AddressRows);
    QTest::newRow("messenger") << int(MessengerRows);
}

void tst_SelectBoxDelegate::refusesReleaseOnInvalidIndex()
{
    QFETCH(int, kind);
    Fixture f = makeFixture(Kind(kind));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(8, 8), QPointF(8, 8), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(
        !f.delegate->editorEvent(&release, f.model.get(), QStyleOptionViewItem(), QModelIndex()));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(f.delegate->createEditor(nullptr, QStyleOptionViewItem(), f.index), nullptr);
}

void tst_SelectBoxDelegate::hasFixedSizes()
{
    SelectBoxDelegate box;
    RovedavovItemDelegate messenger;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 10, 10);
    QCOMPARE(box.sizeHint(option, QModelIndex()), QSize(300, 20));
    QCOMPARE(messenger.sizeHint(option, QModelIndex()), QSize(250, 20));
}

void tst_SelectBoxDelegate::paintsBoxAndText_data()
{
    refusesReleaseOnInvalidIndex_data();
}

void tst_SelectBoxDelegate::paintsBoxAndText()
{
    QFETCH(int, kind);
    Fixture f = makeFixture(Kind(kind));
    const QPoint offset(10, 12);
    const QImage ticked = paintRow(f.delegate.get(), f.index, offset);
    QVERIFY(f.model->setData(f.index, false, Qt::CheckStateRole));
    const QImage unticked = paintRow(f.delegate.get(), f.index, offset);

    // The tick changes the box only: 12 x 12 at (4, 4) of the item.
    const QRect changed = difference(ticked, unticked);
    QVERIFY(!changed.isNull());
    QVERIFY2(QRect(offset + QPoint(4, 4), QSize(12, 12)).contains(changed),
        qPrintable(QStringLiteral("changed pixels in %1,%2 %3x%4")
                       .arg(changed.x())
                       .arg(changed.y())
                       .arg(changed.width())
                       .arg(changed.height())));
    // The text stands from 25 pixels on, nothing is drawn before the item.
    QVERIFY(hasInk(ticked, QRect(offset + QPoint(25, 4), QSize(150, 14))));
    QVERIFY(!hasInk(ticked, QRect(0, 0, 320, offset.y())));
    QVERIFY(!hasInk(ticked, QRect(0, 0, offset.x(), 40)));
}

void tst_SelectBoxDelegate::paintsNetworkWithoutBox()
{
    RovedavovModel model;
    RovedavovItemDelegate delegate;
    const QModelIndex network = model.index(0, 0);
    const QImage unticked = paintRow(&delegate, network);
    QVERIFY(model.setData(network, true, Qt::CheckStateRole));
    QCOMPARE(paintRow(&delegate, network), unticked);
    // The name from 10 pixels on; no box at (4, 4).
    QVERIFY(hasInk(unticked, QRect(10, 4, 40, 14)));
    QVERIFY(!hasInk(unticked, QRect(0, 0, 10, 20)));
}

void tst_SelectBoxDelegate::clickAnywhereInRowToggles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");

    for (Kind kind : { AddressRows, MessengerRows }) {
        const char *name = kind == AddressRows ? "address" : "messenger";
        QTest::addRow("%s, left on the box", name)
            << int(kind) << 10 << int(Qt::LeftButton) << true;
        QTest::addRow("%s, left on the text", name)
            << int(kind) << 150 << int(Qt::LeftButton) << true;
        QTest::addRow("%s, right", name) << int(kind) << 10 << int(Qt::RightButton) << false;
    }
}

void tst_SelectBoxDelegate::clickAnywhereInRowToggles()
{
    QFETCH(int, kind);
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(bool, toggles);

    Fixture f = makeFixture(Kind(kind));
    std::unique_ptr<QAbstractItemView> view;
    if (kind == AddressRows) {
        view = std::make_unique<QListView>();
    } else {
        auto tree = std::make_unique<QTreeView>();
        tree->setIndentation(0);
        view = std::move(tree);
    }
    view->setModel(f.model.get());
    view->setItemDelegate(f.delegate.get());
    view->resize(400, 300);
    if (auto *tree = qobject_cast<QTreeView *>(view.get()))
        tree->expandAll();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    const QRect rect = view->visualRect(f.index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(
        view->viewport(), Qt::MouseButton(button), {}, QPoint(rect.left() + x, rect.center().y()));
    QCOMPARE(f.index.data(Qt::CheckStateRole).toInt(), toggles ? 0 : 2);
    // The other rows keep their ticks.
    const QModelIndex other = f.index.siblingAtRow(f.index.row() + 1);
    QCOMPARE(other.data(Qt::CheckStateRole).toInt(), 2);
}

QTEST_MAIN(tst_SelectBoxDelegate)

#include "tst_selectboxdelegate.moc"
