// The tag cloud view over the contact data model's two tag models and a real contact store.

#include "vbaseusermodel.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontacttagmodel.h"
#include "vo.h"
#include "vtagmodel.h"
#include "vtagview.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

using namespace vorlyn;

namespace {

// The tags of the fixture, used by 1, 2, 3 and 4 contacts: four font sizes.
VTagList tagCloud()
{
    VTagList tags;
    int count = 1;
    for (const QString &text : { QStringLiteral("family"), QStringLiteral("work"),
             QStringLiteral("friends"), QStringLiteral("sports") }) {
        VTag tag(text);
        tag.setCount(count++);
        tag.setMaxCount(10);
        tags << tag;
    }
    return tags;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class tst_VTagView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void preselectionSelectsExactlyTheTags();
    void emptyPreselectionClearsAndTellsModel();
    void clickBetweenTagsClearsSelection();
    void readOnlySwitchesLook();
    void tagCellsShareTheRowHeight();
    void selectedTagSitsOnPill();
    void otherModelsAreNotTold();
    void contactModelGoesToTheTagModel();
    void contactModelIsIgnoredWithoutTagModel();

private:
    VContactTagModel *m_model = nullptr;
    VContactDynamicListModel *m_contacts = nullptr;
    VTagView *m_view = nullptr;
};

void tst_VTagView::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("7114")));
    const VContact anna
        = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    const VContact bert
        = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    const VContact carl
        = VBaseUserModel::createContact(QStringLiteral("Carl"), QStringLiteral("all"));
    const VContact dora
        = VBaseUserModel::createContact(QStringLiteral("Dora"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::addTagByContactList({ anna, bert }, QStringLiteral("work"), {}));
    QVERIFY(VBaseUserModel::addTag(carl, QStringLiteral("family"), {}));
    QVERIFY(VBaseUserModel::addTag(dora, QStringLiteral("sports"), {}));
}

void tst_VTagView::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VTagView::init()
{
    m_contacts = new VContactDynamicListModel(this, Vo::SortByNickname);
    m_model = new VContactTagModel(this);
    m_model->setTagList(tagCloud());
    m_model->setContactModel(m_contacts);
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
    delete m_contacts;
}

void tst_VTagView::preselectionSelectsExactlyTheTags()
{
    m_view->selectionModel()->select(m_model->index(0, 0), QItemSelectionModel::Select);
    m_view->setPreselectedTagList(
        { QStringLiteral("work"), QStringLiteral("sports"), QStringLiteral("unknown") });
    QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 2);
    QVERIFY(m_view->selectionModel()->isSelected(m_model->index(1, 0)));
    QVERIFY(m_view->selectionModel()->isSelected(m_model->index(3, 0)));
    // The tag model hands the selection on as the contact model's dynamic tags.
    QCOMPARE(sorted(m_contacts->dynamicTagList()),
        QStringList({ QStringLiteral("sports"), QStringLiteral("work") }));
}

void tst_VTagView::emptyPreselectionClearsAndTellsModel()
{
    m_view->setPreselectedTagList({ QStringLiteral("work") });
    m_view->setPreselectedTagList({});
    QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(m_contacts->dynamicTagList(), QStringList());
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
    QCOMPARE(m_contacts->dynamicTagList(), QStringList());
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

void tst_VTagView::contactModelGoesToTheTagModel()
{
    // A contact model limited to the "work" contacts, with "work" chosen as filter.
    VContactDynamicListModel contacts(nullptr, Vo::SortByNickname);
    contacts.setPersistentTagList({ QStringLiteral("work") });
    contacts.setDynamicTagList({ QStringLiteral("work") });
    QTRY_COMPARE(contacts.rowCount(), 2);
    VTagModel tags;
    QAbstractItemModelTester tester(&tags, QAbstractItemModelTester::FailureReportingMode::Fatal);
    VTagView view;
    view.setModel(&tags);
    tags.updateTags(); // without a contact model: the tags of all contacts
    QCOMPARE(tags.indexListForTagList({ QStringLiteral("family") }).size(), 1);

    view.setContactModel(&contacts);
    // The tag model now lists the tags of the contacts shown (Anna and Bert) ...
    QCOMPARE(tags.indexListForTagList({ QStringLiteral("family") }).size(), 0);
    const QModelIndexList work = tags.indexListForTagList({ QStringLiteral("work") });
    QCOMPARE(work.size(), 1);
    // ... and the view shows the contact model's dynamic tags as selected.
    QCOMPARE(view.selectionModel()->selectedIndexes(), work);
    QCOMPARE(contacts.dynamicTagList(), QStringList { QStringLiteral("work") });

    // Selections made in the view reach the contact model through the tag model.
    view.selectionModel()->clearSelection();
    QCOMPARE(contacts.dynamicTagList(), QStringList());

    // Without a contact model the tag model falls back to every tag; nothing stays selected.
    view.setContactModel(nullptr);
    QCOMPARE(tags.indexListForTagList({ QStringLiteral("family") }).size(), 1);
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
}

void tst_VTagView::contactModelIsIgnoredWithoutTagModel()
{
    VContactDynamicListModel other(nullptr, Vo::SortByNickname);
    other.setDynamicTagList({ QStringLiteral("work") });
    m_view->setContactModel(&other);
    QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    // The contact tag model keeps its own contact model.
    m_view->setPreselectedTagList({ QStringLiteral("family") });
    QCOMPARE(m_contacts->dynamicTagList(), QStringList { QStringLiteral("family") });
    QCOMPARE(other.dynamicTagList(), QStringList { QStringLiteral("work") });
}

QTEST_MAIN(tst_VTagView)
#include "tst_vtagview.moc"
