#include "vlistviewmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A cell that answers its name for the display role and notes its own destruction.
class NamedCell : public VListViewModelItem
{
public:
    NamedCell(const QString &name, VAbstractListViewModel *model, bool *destroyed = nullptr)
        : VListViewModelItem(model, nullptr)
        , m_name(name)
        , m_destroyed(destroyed)
    { }
    ~NamedCell() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    using VListViewModelItem::appendChildItem;
    using VListViewModelItem::removeChildItem;

protected:
    void paint(QPainter *, const QStyleOptionViewItem &) override { }
    QSize sizeHint(const QStyleOptionViewItem &) override { return QSize(10, 10); }
    bool doEvent(QEvent *, const QStyleOptionViewItem &) override { return false; }
    QVariant data(int role) override
    {
        return role == Qt::DisplayRole ? QVariant(m_name) : QVariant();
    }

private:
    QString m_name;
    bool *m_destroyed;
};

} // namespace

class tst_VListViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstRowAnnouncesColumnsThenRowThenData();
    void laterRowAnnouncesOnlyTheRow();
    void headerRaisesColumnCount();
    void insertRowPutsRowAtPosition_data();
    void insertRowPutsRowAtPosition();
    void rowWithoutCellsAnnouncesNoColumnsNorData();
    void deleteRowOutsideIsIgnored();
    void deletedRowDiesInEventLoop();
    void cellChangeReportsNeighboursInsideModel_data();
    void cellChangeReportsNeighboursInsideModel();
    void removedColumnKeepsRowButLosesColumn();
    void setColumnDeletesReplacedCell();
    void childCellsReportTopLevelPosition();
    void headerDataAnswersHorizontalOnly();
    void setHeaderReplacesAndDeletes();
    void clearAnnouncesResetBeforeDeleting();
    void indexIgnoresParentButRowCountDoesNot();
    void tipsAndFlagsComeFromCell();

private:
    QAbstractItemModel *model() const { return m_model; }
    QList<VListViewModelItem *> cells(const QString &prefix, int count)
    {
        QList<VListViewModelItem *> list;
        for (int i = 0; i < count; ++i)
            list << new NamedCell(prefix + QString::number(i), m_model);
        return list;
    }

    VListViewModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_VListViewModel::init()
{
    m_model = new VListViewModel(this);
    m_tester = new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
}

void tst_VListViewModel::cleanup()
{
    delete m_model;
    m_model = nullptr;
}

void tst_VListViewModel::firstRowAnnouncesColumnsThenRowThenData()
{
    QStringList order;
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
        [&](const QModelIndex &, int first, int last) {
            order << QStringLiteral("columns %1-%2 rows %3")
                         .arg(first)
                         .arg(last)
                         .arg(model()->rowCount());
        });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
        [&](const QModelIndex &, int first, int last) {
            order << QStringLiteral("rows %1-%2").arg(first).arg(last);
        });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [&](const QModelIndex &a, const QModelIndex &b) {
            order << QStringLiteral("data %1,%2-%3,%4")
                         .arg(a.row())
                         .arg(a.column())
                         .arg(b.row())
                         .arg(b.column());
        });

    m_model->appendRow(cells(QStringLiteral("a"), 3));

    QCOMPARE(model()->columnCount(), 3);
    QCOMPARE(order,
        QStringList({ QStringLiteral("columns 0-2 rows 0"), QStringLiteral("rows 0-0"),
            QStringLiteral("data 0,0-0,2") }));
    QCOMPARE(model()->index(0, 2).data().toString(), QStringLiteral("a2"));
}

void tst_VListViewModel::laterRowAnnouncesOnlyTheRow()
{
    m_model->appendRow(cells(QStringLiteral("a"), 3));
    QSignalSpy columns(m_model, &QAbstractItemModel::columnsInserted);
    QSignalSpy rows(m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);

    m_model->appendRow(cells(QStringLiteral("b"), 3));

    QCOMPARE(columns.count(), 0);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(1).toInt(), 1);
    QCOMPARE(rows.at(0).at(2).toInt(), 1);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).value<QModelIndex>(), model()->index(1, 0));
    QCOMPARE(data.at(0).at(1).value<QModelIndex>(), model()->index(1, 2));
}

void tst_VListViewModel::headerRaisesColumnCount()
{
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    for (int i = 0; i < 2; ++i)
        m_model->appendHeader(new VListViewModelSimpleHeaderItem(m_model));
    QCOMPARE(model()->columnCount(), 2);
    QSignalSpy headerSpy(m_model, &QAbstractItemModel::headerDataChanged);

    auto *third = new VListViewModelSimpleHeaderItem(m_model);
    third->setText(QStringLiteral("Third"));
    m_model->appendHeader(third);

    QCOMPARE(model()->columnCount(), 3);
    QCOMPARE(headerSpy.count(), 1);
    QCOMPARE(headerSpy.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    QCOMPARE(headerSpy.at(0).at(1).toInt(), 2);
    QCOMPARE(headerSpy.at(0).at(2).toInt(), 2);
    QCOMPARE(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Third"));
    // A position the row holds no cell for has no data and no flags.
    QVERIFY(!model()->index(0, 2).data().isValid());
    QCOMPARE(model()->flags(model()->index(0, 2)), Qt::NoItemFlags);
    QCOMPARE(model()->index(0, 2).internalPointer(), nullptr);
    QCOMPARE(m_model->getColumn(0, 2), nullptr);

    // A null header is ignored.
    m_model->appendHeader(nullptr);
    QCOMPARE(model()->columnCount(), 3);
}

void tst_VListViewModel::insertRowPutsRowAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("end") << 2 << 2;
    // Outside the rows the row goes to the nearest end instead of an invalid announcement.
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("beyond") << 7 << 2;
}

void tst_VListViewModel::insertRowPutsRowAtPosition()
{
    QFETCH(int, position);
    QFETCH(int, expectedRow);
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    m_model->appendRow(cells(QStringLiteral("b"), 2));
    QSignalSpy rows(m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);

    m_model->insertRow(position, cells(QStringLiteral("new"), 2));

    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(1).toInt(), expectedRow);
    QCOMPARE(rows.at(0).at(2).toInt(), expectedRow);
    QCOMPARE(data.count(), 0);
    QCOMPARE(model()->index(expectedRow, 0).data().toString(), QStringLiteral("new0"));
    QCOMPARE(m_model->rowsCount(), 3);
}

void tst_VListViewModel::rowWithoutCellsAnnouncesNoColumnsNorData()
{
    QSignalSpy columns(m_model, &QAbstractItemModel::columnsInserted);
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);

    m_model->appendRow({});
    m_model->insertRow(0, {});

    QCOMPARE(m_model->rowsCount(), 2);
    QCOMPARE(model()->columnCount(), 0);
    QCOMPARE(columns.count(), 0);
    QCOMPARE(data.count(), 0);

    // The next row with cells sets the column count; the empty rows answer invalid indexes.
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    QCOMPARE(model()->columnCount(), 2);
    QVERIFY(!model()->index(0, 0).data().isValid());
    QCOMPARE(m_model->getColumn(0, 0), nullptr);
    QVERIFY(model()->index(2, 1).data().isValid());
    QVERIFY(m_model->getColumns(0).isEmpty());
}

void tst_VListViewModel::deleteRowOutsideIsIgnored()
{
    for (int i = 0; i < 3; ++i)
        m_model->appendRow(cells(QStringLiteral("r"), 1));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsAboutToBeRemoved);
    m_model->deleteRow(5);
    m_model->deleteRow(-1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_model->rowsCount(), 3);
}

void tst_VListViewModel::deletedRowDiesInEventLoop()
{
    bool destroyed = false;
    auto *cell = new NamedCell(QStringLiteral("x"), m_model, &destroyed);
    m_model->appendRow({ cell });
    m_model->appendRow(cells(QStringLiteral("b"), 1));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);

    m_model->deleteRow(0);

    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_model->rowsCount(), 1);
    QVERIFY(!destroyed);
    QCOMPARE(cell->row(), -1);
    // A change of the orphaned cell reports nothing.
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);
    cell->changed();
    QCOMPARE(data.count(), 0);
    QTRY_VERIFY(destroyed);
}

void tst_VListViewModel::cellChangeReportsNeighboursInsideModel_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRect>("expected"); // left, top, right, bottom as columns and rows

    QTest::newRow("first cell") << 0 << 0 << QRect(QPoint(0, 0), QPoint(1, 1));
    QTest::newRow("inner cell") << 4 << 2 << QRect(QPoint(1, 3), QPoint(3, 5));
    // The model has 6 rows and 4 columns: the report stops at its edge.
    QTest::newRow("last cell") << 5 << 3 << QRect(QPoint(2, 4), QPoint(3, 5));
}

void tst_VListViewModel::cellChangeReportsNeighboursInsideModel()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QRect, expected);
    for (int i = 0; i < 6; ++i)
        m_model->appendRow(cells(QStringLiteral("r%1c").arg(i), 4));
    QSignalSpy data(m_model, &QAbstractItemModel::dataChanged);

    m_model->getColumn(row, column)->changed();

    QCOMPARE(data.count(), 1);
    const auto topLeft = data.at(0).at(0).value<QModelIndex>();
    const auto bottomRight = data.at(0).at(1).value<QModelIndex>();
    QCOMPARE(QRect(QPoint(topLeft.column(), topLeft.row()),
                 QPoint(bottomRight.column(), bottomRight.row())),
        expected);
    QCOMPARE(topLeft, model()->index(topLeft.row(), topLeft.column()));
}

void tst_VListViewModel::removedColumnKeepsRowButLosesColumn()
{
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    m_model->appendRow(cells(QStringLiteral("b"), 2));
    VListViewModelItem *cell = m_model->getColumn(1, 1);
    VListViewModelRow *row
        = qobject_cast<VListViewModelRow *>(m_model->findChildren<VListViewModelRow *>().value(1));
    QVERIFY(row);
    QCOMPARE(row->getIndex(), 1);

    row->removeColumn(cell);

    QCOMPARE(cell->column(), -1);
    QCOMPARE(cell->row(), 1);
    QCOMPARE(row->getColumns().size(), 1);
    delete cell;
}

void tst_VListViewModel::setColumnDeletesReplacedCell()
{
    bool destroyed = false;
    m_model->appendRow({ new NamedCell(QStringLiteral("old"), m_model, &destroyed) });
    VListViewModelRow *row = m_model->findChild<VListViewModelRow *>();
    auto *replacement = new NamedCell(QStringLiteral("new"), m_model);

    row->setColumn(3, replacement); // outside: ignored
    QVERIFY(!destroyed);
    row->setColumn(0, replacement);

    QVERIFY(destroyed);
    QCOMPARE(model()->index(0, 0).data().toString(), QStringLiteral("new"));
    QCOMPARE(replacement->row(), 0);
    QCOMPARE(replacement->column(), 0);
}

void tst_VListViewModel::childCellsReportTopLevelPosition()
{
    class ChildOf : public NamedCell
    {
    public:
        ChildOf(VListViewModelItem *parent, VAbstractListViewModel *model, bool *destroyed)
            : NamedCell(QStringLiteral("inner"), model, destroyed)
        {
            m_parentItem = parent;
        }
    };
    auto *top = new NamedCell(QStringLiteral("top"), m_model);
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    m_model->appendRow({ new NamedCell(QStringLiteral("b"), m_model), top });
    bool firstDestroyed = false;
    auto *first = new ChildOf(top, m_model, &firstDestroyed);
    auto *second = new ChildOf(first, m_model, nullptr);
    top->appendChildItem(first);
    top->appendChildItem(second);

    QCOMPARE(top->getChildsCount(), 2);
    QCOMPARE(second->getParentItem(), first);
    QCOMPARE(second->row(), 1);
    QCOMPARE(second->column(), 1);
    QCOMPARE(top->getChildItem(5), nullptr);

    // Replacing deletes the old child; taking out by position hands the child back.
    auto *replacement = new ChildOf(top, m_model, nullptr);
    top->setChildItem(0, replacement);
    QVERIFY(firstDestroyed);
    top->removeChildItem(0);
    QCOMPARE(top->getChildsCount(), 1);
    QCOMPARE(top->getChildItem(0), second);
    delete replacement;
    // Taking out by pointer deletes in any case.
    bool strayDestroyed = false;
    top->removeChildItem(new ChildOf(top, m_model, &strayDestroyed));
    QVERIFY(strayDestroyed);
}

void tst_VListViewModel::headerDataAnswersHorizontalOnly()
{
    auto *header = new VListViewModelSimpleHeaderItem(m_model);
    header->setText(QStringLiteral("Name"));
    header->setToolTip(QStringLiteral("The name"));
    m_model->appendHeader(header);

    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
        QStringLiteral("The name"));
    QCOMPARE(model()->headerData(0, Qt::Horizontal, Qt::StatusTipRole).toString(),
        QStringLiteral("The name"));
    QVERIFY(!model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    QVERIFY(!model()->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model()->headerData(1, Qt::Horizontal).isValid());

    QSignalSpy headerSpy(m_model, &QAbstractItemModel::headerDataChanged);
    header->changed();
    QCOMPARE(headerSpy.count(), 1);
    QCOMPARE(headerSpy.at(0).at(1).toInt(), 0);
}

void tst_VListViewModel::setHeaderReplacesAndDeletes()
{
    QPointer<VListViewModelSimpleHeaderItem> first = new VListViewModelSimpleHeaderItem(m_model);
    m_model->appendHeader(first.data());
    QSignalSpy headerSpy(m_model, &QAbstractItemModel::headerDataChanged);

    m_model->setHeader(0, first.data());
    QCOMPARE(headerSpy.count(), 0);
    m_model->setHeader(4, new VListViewModelSimpleHeaderItem(m_model));
    QCOMPARE(headerSpy.count(), 0);

    auto *second = new VListViewModelSimpleHeaderItem(m_model);
    second->setText(QStringLiteral("2"));
    m_model->setHeader(0, second);
    QCOMPARE(headerSpy.count(), 1);
    QVERIFY(first.isNull());
    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("2"));
}

void tst_VListViewModel::clearAnnouncesResetBeforeDeleting()
{
    bool destroyed = false;
    m_model->appendRow({ new NamedCell(QStringLiteral("a"), m_model, &destroyed),
        new NamedCell(QStringLiteral("b"), m_model) });
    QPointer<VListViewModelSimpleHeaderItem> header = new VListViewModelSimpleHeaderItem(m_model);
    m_model->appendHeader(header.data());
    bool aliveAtAnnouncement = false;
    QString dataAtAnnouncement;
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [&] {
        aliveAtAnnouncement = !destroyed;
        dataAtAnnouncement = model()->index(0, 0).data().toString();
    });
    QSignalSpy reset(m_model, &QAbstractItemModel::modelReset);

    m_model->clear();

    QVERIFY(aliveAtAnnouncement);
    QCOMPARE(dataAtAnnouncement, QStringLiteral("a"));
    QCOMPARE(reset.count(), 1);
    QVERIFY(destroyed);
    QVERIFY(header.isNull());
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(model()->columnCount(), 0);

    m_model->appendRow(cells(QStringLiteral("c"), 4));
    QCOMPARE(model()->columnCount(), 4);
}

void tst_VListViewModel::indexIgnoresParentButRowCountDoesNot()
{
    m_model->appendRow(cells(QStringLiteral("a"), 2));
    const QModelIndex top = model()->index(0, 1);
    QCOMPARE(model()->index(0, 0, top), model()->index(0, 0));
    QCOMPARE(model()->rowCount(top), 0);
    QVERIFY(!model()->parent(top).isValid());
    QVERIFY(!model()->index(1, 0).isValid());
    QVERIFY(!model()->index(0, 2).isValid());
    QCOMPARE(m_model->getColumn(7, 0), nullptr);
    QVERIFY(m_model->getColumns(-1).isEmpty());
}

void tst_VListViewModel::tipsAndFlagsComeFromCell()
{
    auto *cell = new NamedCell(QStringLiteral("a"), m_model);
    cell->setToolTip(QStringLiteral("tip"));
    cell->setStatusTip(QStringLiteral("status"));
    m_model->appendRow({ cell });
    const QModelIndex index = model()->index(0, 0);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    QCOMPARE(index.data(Qt::StatusTipRole).toString(), QStringLiteral("status"));
    QCOMPARE(model()->flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model()->flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(index.internalPointer(), static_cast<void *>(cell));
}

QTEST_GUILESS_MAIN(tst_VListViewModel)
#include "tst_vlistviewmodel.moc"
