// The contact list view base, its default contact delegate, the drop handler it passes foreign
// data to, and the abstract contact delegate; contacts come from a real per-user store.

#include "vabstractcontactdelegate.h"
#include "vbaseusermodel.h"
#include "vcontactdelegate.h"
#include "vcontactlistmodel.h"
#include "vcontactlistview.h"
#include "vdndeventhandler.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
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
        if (role == Qt::DisplayRole || role == Vo::NicknameAndFullNameRole)
            return QStringLiteral("c%1").arg(m_ids.at(index.row()));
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

// Turns dropped vCard text into contacts of the store: one contact per "FN:" line.
class VCardDropHandler : public VDndEventHandler::DropHandler
{
public:
    explicit VCardDropHandler(bool acceptDrop = true)
        : m_acceptDrop(acceptDrop)
    { }
    bool canHandle(const QMimeData *data) const override
    {
        return data && data->hasFormat(QStringLiteral("text/x-vcard"));
    }
    void dragLeft() override { ++left; }
    bool handleDrop(const QMimeData *data) override
    {
        ++drops;
        if (!m_acceptDrop)
            return false;
        const QStringList lines
            = QString::fromUtf8(data->data(QStringLiteral("text/x-vcard"))).split(u'\n');
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("FN:")))
                created.append(VBaseUserModel::createContact(line.mid(3).trimmed(), QString()));
        }
        return true;
    }
    int left = 0;
    int drops = 0;
    VContactList created;

private:
    bool m_acceptDrop;
};

class ProbeView : public VContactListView
{
public:
    int menuConnections() const { return receivers(SIGNAL(customContextMenuRequested(QPoint))); }
    using VContactListView::dropEvent;
    using VContactListView::state;
    using VContactListView::State;
    static constexpr State dragSelecting = DragSelectingState;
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
    void cleanup();
    void constructionSetsTheContactLook();
    void selectedContactsSkipRowsWithoutContact();
    void contactMenuConnectsOnce();
    void rowIsAsWideAsTheContactsName_data();
    void rowIsAsWideAsTheContactsName();
    void blankPartOfARowIsEmptySpace();
    void releaseInBlankPartMakesTheRowCurrent_data();
    void releaseInBlankPartMakesTheRowCurrent();
    void delegatePaintsTheNameInsideTheRow_data();
    void delegatePaintsTheNameInsideTheRow();
    void dropAlwaysReportsAfterTheView();
    void foreignDropGoesThroughTheDropHandler_data();
    void foreignDropGoesThroughTheDropHandler();
    void dragLeaveEndsTheHandlersDrag();
    void viewItselfFiltersDragsOnlyForAHandler();
    void destroyedDropHandlerIsForgotten();
    void delegateHandsMouseEventsOn_data();
    void delegateHandsMouseEventsOn();
    void delegateDefaultsHandleNothing();

private:
    // A shown view over the store's contacts of those nicknames, in that order.
    void showContacts(VContactListView *view, VContactListModel *model, const QStringList &names);

    VContactList m_contacts;
};

void tst_VContactListView::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    static int user = 8500;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    m_contacts.clear();
}

void tst_VContactListView::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VContactListView::showContacts(
    VContactListView *view, VContactListModel *model, const QStringList &names)
{
    VContactList contacts;
    for (const QString &name : names) {
        const VContact contact = VBaseUserModel::createContact(name, QString());
        QVERIFY(contact.isValid());
        contacts.append(contact);
    }
    QVERIFY(model->setContactList(contacts));
    m_contacts = model->contactList();
    view->resize(300, 200);
    view->setModel(model);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void tst_VContactListView::constructionSetsTheContactLook()
{
    VContactListView view;
    QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(view.isSelectionRectVisible());
    QVERIFY(qobject_cast<VContactDelegate *>(view.itemDelegate()));
    QCOMPARE(view.itemDelegate()->parent(), &view);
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

void tst_VContactListView::rowIsAsWideAsTheContactsName_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nickname") << "Anna" << QString() << QString() << "Anna";
    QTest::newRow("nickname and full name") << "Ada"
                                            << "Augusta"
                                            << "King"
                                            << "Ada - Augusta King";
    QTest::newRow("no name at all") << QString() << QString() << QString() << QString();
}

void tst_VContactListView::rowIsAsWideAsTheContactsName()
{
    QFETCH(QString, nickname);
    QFETCH(QString, forename);
    QFETCH(QString, surname);
    QFETCH(QString, shown);
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    QVERIFY(contact.isValid());
    if (!forename.isEmpty()) {
        QVERIFY(contact.setValue(forename, Vo::ForenameRole));
        QVERIFY(contact.setValue(surname, Vo::SurnameRole));
    }
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList(contact)));
    VContactListView view;
    view.setModel(&model);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QSize hint = view.itemDelegate()->sizeHint(option, model.index(0, 0));
    const QRect bounds = option.fontMetrics.boundingRect(shown);
    QCOMPARE(hint.width(), bounds.width() + 4);
    // A contact without any name still has a row that can be seen and clicked.
    QCOMPARE(hint.height(), std::max(bounds.height(), option.fontMetrics.height()));
    QVERIFY(hint.height() > 0);
}

void tst_VContactListView::blankPartOfARowIsEmptySpace()
{
    VContactListModel model;
    ProbeView view;
    showContacts(&view, &model,
        { QStringLiteral("Al"), QStringLiteral("Bartholomew Cubbins"), QStringLiteral("Cy") });
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QRect cell = view.visualRect(index);
        const int width = view.sizeHintForIndex(index).width();
        QVERIFY(width < cell.width());
        QCOMPARE(view.indexAt(QPoint(cell.left(), cell.top())), index);
        QCOMPARE(view.indexAt(QPoint(cell.left() + width - 1, cell.bottom())), index);
        QVERIFY(!view.indexAt(QPoint(cell.left() + width, cell.center().y())).isValid());
        QVERIFY(!view.indexAt(QPoint(view.viewport()->width() - 10, cell.center().y())).isValid());
    }

    // A press there selects nothing.
    const QRect item = view.visualRect(model.index(1, 0));
    const QPoint blank(view.viewport()->width() - 10, item.center().y());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, blank);
    QVERIFY(!view.selectionModel()->hasSelection());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, blank);
    // During a rubber-band selection the whole row counts, as in any list view.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, blank + QPoint(0, 40));
    QTest::mouseMove(view.viewport(), blank);
    QCOMPARE(view.state(), ProbeView::dragSelecting);
    QCOMPARE(view.indexAt(blank), model.index(1, 0));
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
    VContactListModel model;
    VContactListView view;
    showContacts(
        &view, &model, { QStringLiteral("Al"), QStringLiteral("Bo"), QStringLiteral("Cy") });
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::NoUpdate);
    for (int row = 0; row < selected; ++row)
        view.selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select);
    const QRect item = view.visualRect(model.index(2, 0));
    const QPoint blank(view.viewport()->width() - 10, item.center().y());
    if (press)
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, blank);
    QCOMPARE(view.currentIndex().row(), expectedRow);
    if (expectedRow == 2)
        QCOMPARE(vModelIndexToContact(view.currentIndex()), m_contacts.at(2));
}

void tst_VContactListView::delegatePaintsTheNameInsideTheRow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide row") << 260;
    QTest::newRow("row narrower than the name") << 30;
}

void tst_VContactListView::delegatePaintsTheNameInsideTheRow()
{
    QFETCH(int, width);
    const VContact contact
        = VBaseUserModel::createContact(QStringLiteral("Wolfgang Amadeus Mozart"), QString());
    VContactListModel model;
    QVERIFY(model.setContactList(VContactList(contact)));
    VContactListView view;
    view.setModel(&model);
    const int height = 30;
    QImage canvas(width + 20, height + 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(10, 10, width, height);
    option.palette.setColor(QPalette::Text, Qt::black);
    {
        QPainter painter(&canvas);
        view.itemDelegate()->paint(&painter, option, model.index(0, 0));
    }
    // Ink only inside the row narrowed by two pixels on either side, on one line around the
    // row's middle.
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != QColor(Qt::white).rgb())
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(option.rect.adjusted(2, 0, -2, 0).contains(ink),
        qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                       .arg(ink.x())
                       .arg(ink.y())
                       .arg(ink.width())
                       .arg(ink.height())));
    QVERIFY(ink.height() <= option.fontMetrics.height());
    QVERIFY(qAbs(ink.center().y() - option.rect.center().y()) <= option.fontMetrics.height() / 2);
    QVERIFY(ink.left() <= option.rect.left() + 2 + option.fontMetrics.height() / 2);
}

void tst_VContactListView::dropAlwaysReportsAfterTheView()
{
    VContactListModel model;
    ProbeView view;
    showContacts(&view, &model, { QStringLiteral("Al") });
    const VContact other = VBaseUserModel::createContact(QStringLiteral("Bo"), QString());
    view.viewport()->setMouseTracking(true);
    QSignalSpy dropped(&view, &VContactListView::sendContactDropped);
    VContactList listWhenReported;
    connect(&view, &VContactListView::sendContactDropped, this,
        [&] { listWhenReported = model.contactList(); });

    const std::unique_ptr<QMimeData> dragged(VContactList(other).toMimeData());
    QMimeData &data = *dragged;
    const QPoint at = view.visualRect(model.index(0, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(!view.viewport()->hasMouseTracking());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(dropped.size(), 1);
    // The view had put the dropped contact into the model before it reported the drop.
    QVERIFY(listWhenReported.contains(other));
    QVERIFY(view.viewport()->hasMouseTracking());

    // A drop that nobody takes is still reported.
    QMimeData other2;
    other2.setData(QStringLiteral("application/x-unknown"), "x");
    QDropEvent ignored(QPointF(at), Qt::CopyAction, &other2, Qt::LeftButton, {});
    view.dropEvent(&ignored);
    QCOMPARE(dropped.size(), 2);
    QCOMPARE(model.rowCount(), 2);

    QDragEnterEvent enterAgain(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enterAgain);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view.viewport(), &leave);
    QVERIFY(view.viewport()->hasMouseTracking());
}

void tst_VContactListView::foreignDropGoesThroughTheDropHandler_data()
{
    QTest::addColumn<int>("handlers"); // 0 none, 1 one that turns vCards into contacts,
                                       // 2 one that refuses at the drop, then one that does not
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("created");
    QTest::newRow("no handler") << 0 << "text/x-vcard" << false << QStringList();
    QTest::newRow("handler takes a vCard")
        << 1 << "text/x-vcard" << true << QStringList { "Vera", "Vince" };
    QTest::newRow("handler leaves other data") << 1 << "text/x-unknown" << false << QStringList();
    QTest::newRow("first handler that takes it decides")
        << 2 << "text/x-vcard" << true << QStringList();
}

void tst_VContactListView::foreignDropGoesThroughTheDropHandler()
{
    QFETCH(int, handlers);
    QFETCH(QString, format);
    QFETCH(bool, taken);
    QFETCH(QStringList, created);
    VCardDropHandler refusing(false);
    VCardDropHandler accepting;
    VDndEventHandler *dnd = VDndEventHandler::instance();
    if (handlers == 2)
        dnd->registerDropHandler(&refusing);
    if (handlers >= 1)
        dnd->registerDropHandler(&accepting);
    dnd->registerDropHandler(&accepting); // once only
    if (handlers == 0)
        dnd->unregisterDropHandler(&accepting);
    QCOMPARE(dnd->dropHandlers().size(), handlers);

    VContactListModel model;
    ProbeView view;
    showContacts(&view, &model, { QStringLiteral("Al") });
    QSignalSpy dropped(&view, &VContactListView::sendContactDropped);
    // As a mail client's drag: its own format beside a contact the list can take, so that the
    // view takes the drag at all.
    const VContact known = VBaseUserModel::createContact(QStringLiteral("Kim"), QString());
    const std::unique_ptr<QMimeData> dragged(VContactList(known).toMimeData());
    QMimeData &data = *dragged;
    data.setData(format, "BEGIN:VCARD\nFN:Vera\nEND:VCARD\nBEGIN:VCARD\nFN:Vince\nEND:VCARD\n");
    const QPoint at = view.visualRect(model.index(0, 0)).center();

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    enter.setDropAction(Qt::IgnoreAction);
    enter.ignore();
    QCOMPARE(dnd->handleDragEnterEvent(&enter), taken);
    QCOMPARE(enter.isAccepted(), taken);
    QCOMPARE(enter.dropAction(), taken ? Qt::CopyAction : Qt::IgnoreAction);
    // The view asks the handler again on its own drag enter.
    QDragEnterEvent viewEnter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &viewEnter);
    QVERIFY(viewEnter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(dropped.size(), 1);
    // The view's own drop handling ran whatever the handler did.
    QVERIFY(model.contactList().contains(known));

    QCOMPARE(refusing.drops, handlers == 2 ? 1 : 0);
    QCOMPARE(accepting.drops, handlers == 1 && taken ? 1 : 0);
    QStringList names;
    for (const VContact &contact : std::as_const(accepting.created))
        names << contact.nickname();
    QCOMPARE(names, created);
    // The drop ended the handler's drag: a second drop reaches no handler.
    QDropEvent again(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QVERIFY(!dnd->handleDropEvent(&again));
    QCOMPARE(accepting.drops + refusing.drops, taken ? 1 : 0);
}

void tst_VContactListView::dragLeaveEndsTheHandlersDrag()
{
    VCardDropHandler handler;
    VDndEventHandler *dnd = VDndEventHandler::instance();
    dnd->registerDropHandler(&handler);
    VContactListModel model;
    ProbeView view;
    showContacts(&view, &model, { QStringLiteral("Al") });
    const VContact known = VBaseUserModel::createContact(QStringLiteral("Kim"), QString());
    const std::unique_ptr<QMimeData> dragged(VContactList(known).toMimeData());
    QMimeData &data = *dragged;
    data.setData(QStringLiteral("text/x-vcard"), "FN:Vera\n");
    const QPoint at = view.visualRect(model.index(0, 0)).center();

    // No drag in progress: a leave reaches no handler.
    QDragLeaveEvent early;
    QVERIFY(!dnd->handleDragLeaveEvent(&early));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view.viewport(), &leave);
    QCOMPARE(handler.left, 1);
    QVERIFY(view.viewport()->hasMouseTracking());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(handler.drops, 0);
    QVERIFY(handler.created.isEmpty());
}

void tst_VContactListView::viewItselfFiltersDragsOnlyForAHandler()
{
    VContactListView view;
    QMimeData data;
    data.setData(QStringLiteral("text/x-vcard"), "FN:Vera\n");
    QDragEnterEvent before(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    before.ignore();
    QCoreApplication::sendEvent(&view, &before);
    QVERIFY(!before.isAccepted());

    VCardDropHandler handler;
    VDndEventHandler::instance()->registerDropHandler(&handler);
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    enter.ignore();
    QCoreApplication::sendEvent(&view, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    drop.ignore();
    QCoreApplication::sendEvent(&view, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(handler.created.size(), 1);
    QCOMPARE(handler.created.first().nickname(), QStringLiteral("Vera"));
}

void tst_VContactListView::destroyedDropHandlerIsForgotten()
{
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QMimeData data;
    data.setData(QStringLiteral("text/x-vcard"), "FN:Vera\n");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    {
        VCardDropHandler handler;
        dnd->registerDropHandler(&handler);
        QVERIFY(dnd->handleDragEnterEvent(&enter));
    }
    QVERIFY(dnd->dropHandlers().isEmpty());
    // The drag of the destroyed handler is over too.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    QVERIFY(!dnd->handleDropEvent(&drop));
    QDragLeaveEvent leave;
    QVERIFY(!dnd->handleDragLeaveEvent(&leave));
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
