#include "vo.h"
#include "vtagview.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

using namespace vorlyn;

namespace {

// A tag model as the view expects one: it learns the selection and finds tags by their texts.
class TagModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit TagModel(QObject *parent = nullptr)
        : QStandardItemModel(parent)
    {
        int size = 10;
        for (const QString &tag : { QStringLiteral("family"), QStringLiteral("work"),
                 QStringLiteral("friends"), QStringLiteral("sports") }) {
            auto *item = new QStandardItem(tag);
            QFont font;
            font.setPointSize(size);
            size += 4;
            item->setData(font, Qt::FontRole);
            item->setData(QBrush(Qt::darkBlue), Qt::ForegroundRole);
            item->setData(20, Vo::MaxFontRole);
            appendRow(item);
        }
    }
    Q_INVOKABLE void setSelectionList(const QList<QModelIndex> &indexes)
    {
        QStringList tags;
        for (const QModelIndex &index : indexes)
            tags << index.data().toString();
        tags.sort();
        learned << tags;
    }
    Q_INVOKABLE QList<QModelIndex> indexListForTagList(const QStringList &tags) const
    {
        QList<QModelIndex> indexes;
        for (int row = 0; row < rowCount(); ++row) {
            if (tags.contains(index(row, 0).data().toString()))
                indexes << index(row, 0);
        }
        return indexes;
    }
    QList<QStringList> learned;
};

} // namespace

class tst_VTagView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void preselectionSelectsExactlyTheTags();
    void emptyPreselectionClearsAndTellsModel();
    void clickBetweenTagsClearsSelection();
    void readOnlySwitchesLook();
    void tagCellsShareTheRowHeight();
    void selectedTagSitsOnPill();
    void otherModelsAreNotTold();

private:
    TagModel *m_model = nullptr;
    VTagView *m_view = nullptr;
};

void tst_VTagView::init()
{
    m_model = new TagModel(this);
    new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
    m_view = new VTagView;
    m_view->setModel(m_model);
    m_view->resize(400, 200);
}

void tst_VTagView::cleanup()
{
    delete m_view;
    delete m_model;
}

void tst_VTagView::preselectionSelectsExactlyTheTags()
{
    m_view->selectionModel()->select(m_model->index(0, 0), QItemSelectionModel::Select);
    m_view->setPreselectedTagList(
        { QStringLiteral("work"), QStringLiteral("sports"), QStringLiteral("unknown") });
    QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 2);
    QVERIFY(m_view->selectionModel()->isSelected(m_model->index(1, 0)));
    QVERIFY(m_view->selectionModel()->isSelected(m_model->index(3, 0)));
    QCOMPARE(
        m_model->learned.last(), QStringList({ QStringLiteral("sports"), QStringLiteral("work") }));
}

void tst_VTagView::emptyPreselectionClearsAndTellsModel()
{
    m_view->setPreselectedTagList({ QStringLiteral("work") });
    m_view->setPreselectedTagList({});
    QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(m_model->learned.last(), QStringList());
}

void tst_VTagView::clickBetweenTagsClearsSelection()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->doItemsLayout();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
        m_view->visualRect(m_model->index(0, 0)).center());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
        m_view->visualRect(m_model->index(1, 0)).center());
    QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 2);

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 190));
    QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(m_model->learned.last(), QStringList());
}

void tst_VTagView::readOnlySwitchesLook()
{
    QCOMPARE(m_view->viewMode(), QListView::IconMode);
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(m_view->dragDropMode(), QAbstractItemView::DropOnly);
    QVERIFY(m_view->isWrapping());

    m_view->setReadOnly(true);
    QVERIFY(m_view->readOnly());
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(m_view->frameShape(), QFrame::NoFrame);
    QVERIFY(!m_view->viewport()->autoFillBackground());
    QCOMPARE(m_view->dragDropMode(), QAbstractItemView::NoDragDrop);

    m_view->setReadOnly(false);
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(m_view->frameShape(), QFrame::StyledPanel);
    QVERIFY(m_view->viewport()->autoFillBackground());
    QCOMPARE(m_view->dragDropMode(), QAbstractItemView::DropOnly);
    QVERIFY(m_view->showDropIndicator());
}

void tst_VTagView::tagCellsShareTheRowHeight()
{
    QAbstractItemDelegate *delegate = m_view->itemDelegate();
    QStyleOptionViewItem option;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        const QSize size = delegate->sizeHint(option, index);
        QCOMPARE(size.height(), 26);
        QCOMPARE(
            size.width(), QFontMetrics(font).boundingRect(index.data().toString()).width() + 10);
    }
}

void tst_VTagView::selectedTagSitsOnPill()
{
    QAbstractItemDelegate *delegate = m_view->itemDelegate();
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 26);
    option.palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
    const auto paint = [&](QStyle::State state) {
        QImage image(120, 26, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem copy(option);
        copy.state = state;
        delegate->paint(&painter, copy, m_model->index(0, 0));
        return image;
    };
    const QImage plain = paint(QStyle::State_None);
    const QImage selected = paint(QStyle::State_Selected);
    // Between the text's lines, in the middle of the pill, the highlight shows through.
    const QRect text = QFontMetrics(m_model->index(0, 0).data(Qt::FontRole).value<QFont>())
                           .boundingRect(QStringLiteral("family"));
    const int x = 60 - text.width() / 2 - 2; // inside the left padding, beside the text
    QCOMPARE(QColor(plain.pixel(x, 13)), QColor(Qt::white));
    const QColor tinted(selected.pixel(x, 13));
    QVERIFY(tinted.red() > 240);
    QVERIFY(tinted.green() < 240);
    // Far from the tag nothing is painted.
    QCOMPARE(QColor(selected.pixel(1, 1)), QColor(Qt::white));
}

void tst_VTagView::otherModelsAreNotTold()
{
    QStandardItemModel other;
    other.appendRow(new QStandardItem(QStringLiteral("x")));
    VTagView view;
    view.setModel(&other);
    view.setPreselectedTagList({ QStringLiteral("x") });
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
    view.selectionModel()->select(other.index(0, 0), QItemSelectionModel::Select);
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), 1);
}

QTEST_MAIN(tst_VTagView)
#include "tst_vtagview.moc"
