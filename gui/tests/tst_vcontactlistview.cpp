// The contact list view base and the abstract contact delegate.

#include "vabstractcontactdelegate.h"
#include "vcontactlistview.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

// Rows whose internal id is the contact's local id, as the contact models give them; an id of
// -1 stands for a row without a contact.
class ContactIdModel : public QAbstractListModel
{
public:
    explicit ContactIdModel(QList<int> ids)
        : m_ids(std::move(ids))
    { }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_ids.size());
    }
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() || column != 0 || row < 0 || row >= m_ids.size())
            return QModelIndex();
        return createIndex(row, column, quintptr(qintptr(m_ids.at(row))));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("c%1").arg(m_ids.at(index.row()));
        if (role == Qt::SizeHintRole)
            return QSize(60, 20);
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    }
    QStringList mimeTypes() const override { return { QStringLiteral("text/plain") }; }
    bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override
    {
        ++drops;
        return true;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    int drops = 0;

private:
    QList<int> m_ids;
};

class ProbeView : public VContactListView
{
public:
    int menuConnections() const { return receivers(SIGNAL(customContextMenuRequested(QPoint))); }
    using VContactListView::dropEvent;
};

class RecordingDelegate : public VAbstractContactDelegate
{
public:
    QStringList calls;
    QList<QModelIndex> indexes;
    bool answer = true;

protected:
    bool mouseDoubleClickEvent(
        QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &i) override
    {
        return record("double", i);
    }
    bool mouseMoveEvent(QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &i) override
    {
        return record("move", i);
    }
    bool mousePressEvent(QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &i) override
    {
        return record("press", i);
    }
    bool mouseReleaseEvent(
        QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &i) override
    {
        return record("release", i);
    }

private:
    bool record(const char *what, const QModelIndex &index)
    {
        calls << QLatin1String(what);
        indexes << index;
        return answer;
    }
};

} // namespace

class tst_VContactListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void constructionSetsTheContactLook();
    void selectedContactsSkipRowsWithoutContact();
    void contactMenuConnectsOnce();
    void blankPartOfARowIsEmptySpace();
    void releaseInBlankPartMakesTheRowCurrent_data();
    void releaseInBlankPartMakesTheRowCurrent();
    void dropAlwaysReportsAfterTheView();
    void delegateHandsMouseEventsOn_data();
    void delegateHandsMouseEventsOn();
    void delegateDefaultsHandleNothing();
};

void tst_VContactListView::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactListView::constructionSetsTheContactLook()
{
    VContactListView view;
    QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(view.isSelectionRectVisible());
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view.resizeMode(), QListView::Adjust);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.dragDropMode(), QAbstractItemView::DragDrop);
    QVERIFY(view.dragEnabled());
    QVERIFY(view.acceptDrops());
    QVERIFY(view.showDropIndicator());
    QVERIFY(!view.isContactMenuEnabled());
}

void tst_VContactListView::selectedContactsSkipRowsWithoutContact()
{
    ContactIdModel model({ 7, -1, 3, 12 });
    VContactListView view;
    view.setModel(&model);
    QItemSelectionModel *selection = view.selectionModel();
    selection->select(model.index(3, 0), QItemSelectionModel::Select);
    selection->select(model.index(1, 0), QItemSelectionModel::Select);
    selection->select(model.index(0, 0), QItemSelectionModel::Select);
    const VContactList contacts = view.getSelectedContacts();
    QCOMPARE(contacts, (VContactList { VContact(12), VContact(7) }));
    view.clearSelection();
    QVERIFY(view.getSelectedContacts().isEmpty());
}

void tst_VContactListView::contactMenuConnectsOnce()
{
    ProbeView view;
    QCOMPARE(view.menuConnections(), 0);
    view.setContactMenuEnabled(true);
    view.setContactMenuEnabled(true);
    QCOMPARE(view.menuConnections(), 1);
    QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
    view.setContactMenuEnabled(false);
    QCOMPARE(view.menuConnections(), 0);
    // Disabling leaves the policy, so no default menu shows either.
    QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
    view.setContactMenuEnabled(true);
    QCOMPARE(view.menuConnections(), 1);
    QVERIFY(view.isContactMenuEnabled());
}

void tst_VContactListView::blankPartOfARowIsEmptySpace()
{
    ContactIdModel model({ 1, 2, 3 });
    VContactListView view;
    view.resize(300, 200);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect item = view.visualRect(model.index(1, 0));
    // The model's items are 60 pixels wide; the row goes on to the viewport's edge.
    QCOMPARE(view.indexAt(QPoint(item.left() + 30, item.center().y())), model.index(1, 0));
    QCOMPARE(view.indexAt(QPoint(item.left() + 59, item.bottom())), model.index(1, 0));
    QVERIFY(!view.indexAt(QPoint(item.left() + 60, item.center().y())).isValid());
    const QPoint blank(view.viewport()->width() - 10, item.center().y());
    QVERIFY(!view.indexAt(blank).isValid());

    // A press there selects nothing.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, blank);
    QVERIFY(!view.selectionModel()->hasSelection());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, blank);
}

void tst_VContactListView::releaseInBlankPartMakesTheRowCurrent_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("click") << 0 << true << 2;
    QTest::newRow("release, nothing selected") << 0 << false << 2;
    QTest::newRow("release, one selected") << 1 << false << 2;
    QTest::newRow("release, two selected") << 2 << false << 0;
}

void tst_VContactListView::releaseInBlankPartMakesTheRowCurrent()
{
    QFETCH(int, selected);
    QFETCH(bool, press);
    QFETCH(int, expectedRow);
    ContactIdModel model({ 1, 2, 3 });
    VContactListView view;
    view.resize(300, 200);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::NoUpdate);
    for (int row = 0; row < selected; ++row)
        view.selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select);
    const QRect item = view.visualRect(model.index(2, 0));
    const QPoint blank(view.viewport()->width() - 10, item.center().y());
    if (press)
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, blank);
    QCOMPARE(view.currentIndex().row(), expectedRow);
}

void tst_VContactListView::dropAlwaysReportsAfterTheView()
{
    ContactIdModel model({ 1, 2 });
    ProbeView view;
    view.resize(300, 200);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.viewport()->setMouseTracking(true);
    QSignalSpy dropped(&view, &VContactListView::sendContactDropped);
    int dropsWhenReported = -1;
    connect(&view, &VContactListView::sendContactDropped, this,
        [&] { dropsWhenReported = model.drops; });

    QMimeData data;
    data.setText(QStringLiteral("someone"));
    const QPoint at = view.visualRect(model.index(1, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(!view.viewport()->hasMouseTracking());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropsWhenReported, 1);
    QVERIFY(view.viewport()->hasMouseTracking());

    // A drop that nobody takes is still reported.
    QMimeData other;
    other.setData(QStringLiteral("application/x-unknown"), "x");
    QDropEvent ignored(QPointF(at), Qt::CopyAction, &other, Qt::LeftButton, {});
    view.dropEvent(&ignored);
    QCOMPARE(dropped.size(), 2);

    QDragEnterEvent enterAgain(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enterAgain);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view.viewport(), &leave);
    QVERIFY(view.viewport()->hasMouseTracking());
}

void tst_VContactListView::delegateHandsMouseEventsOn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("call");
    QTest::newRow("press") << int(QEvent::MouseButtonPress) << "press";
    QTest::newRow("release") << int(QEvent::MouseButtonRelease) << "release";
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << "double";
    QTest::newRow("move") << int(QEvent::MouseMove) << "move";
}

void tst_VContactListView::delegateHandsMouseEventsOn()
{
    QFETCH(int, type);
    QFETCH(QString, call);
    ContactIdModel model({ 5 });
    RecordingDelegate delegate;
    QMouseEvent event(
        QEvent::Type(type), QPointF(3, 4), QPointF(3, 4), Qt::LeftButton, Qt::LeftButton, {});
    QStyleOptionViewItem option;
    for (bool answer : { true, false }) {
        delegate.answer = answer;
        QCOMPARE(delegate.editorEvent(&event, &model, option, model.index(0, 0)), answer);
    }
    QCOMPARE(delegate.calls, (QStringList { call, call }));
    QCOMPARE(delegate.indexes.first(), model.index(0, 0));

    // Other events never reach the handlers.
    QEvent other(QEvent::KeyPress);
    QVERIFY(!delegate.editorEvent(&other, &model, option, model.index(0, 0)));
    QCOMPARE(delegate.calls.size(), 2);
}

void tst_VContactListView::delegateDefaultsHandleNothing()
{
    ContactIdModel model({ 5 });
    VAbstractContactDelegate delegate;
    QStyleOptionViewItem option;
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseMove }) {
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
        QVERIFY(!delegate.editorEvent(&event, &model, option, model.index(0, 0)));
    }
}

QTEST_MAIN(tst_VContactListView)
#include "tst_vcontactlistview.moc"
