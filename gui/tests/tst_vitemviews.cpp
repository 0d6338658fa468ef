// The program's list view and tree view share their behaviour; each test runs on both.
#include "recordingstyle.h"
#include "vlinkdelegate.h"
#include "vlistview.h"
#include "vstyle.h"
#include "vtreeview.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace vorlyn;

namespace {

// A model that tells how many receivers its row signals have.
class ReceiverCountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    int rowsInsertedReceivers() const
    {
        return receivers(SIGNAL(rowsInserted(QModelIndex, int, int)));
    }
};

// Records the option each display text is drawn with.
template <typename Delegate, typename View> class RecordingDelegate : public Delegate
{
public:
    explicit RecordingDelegate(View *view)
        : Delegate(view)
    { }
    mutable QList<QStyleOptionViewItem> options;
    mutable QStringList texts;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QString &text) const override
    {
        options << option;
        texts << text;
        Delegate::drawDisplay(painter, option, rect, text);
    }
};

QAbstractItemView *vitemviewsCreate(const QString &kind)
{
    if (kind == QLatin1String("list"))
        return new VListView;
    return new VTreeView;
}

int vitemviewsItemHeight(QAbstractItemView *view)
{
    if (auto *list = qobject_cast<VListView *>(view))
        return list->itemHeight();
    return static_cast<VTreeView *>(view)->itemHeight();
}

} // namespace

class tst_VItemViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rowHeightFollowsProgramStyleUnlessSet_data();
    void rowHeightFollowsProgramStyleUnlessSet();
    void paintsSkinElementBehindRows_data();
    void paintsSkinElementBehindRows();
    void listSizeHintFitsRows();
    void treeSizeHintFitsVisibleRows();
    void fittingOffReturnsScrollAreaHint_data();
    void fittingOffReturnsScrollAreaHint();
    void sameModelAgainConnectsOnce_data();
    void sameModelAgainConnectsOnce();
    void listIndentationMovesContentAndWidens();
    void selectedLook_data();
    void selectedLook();
    void dropTargetIsMarkedLikeSelection_data();
    void dropTargetIsMarkedLikeSelection();
    void editorSelectsNameBeforeLastDot_data();
    void editorSelectsNameBeforeLastDot();
    void editorGrowsInsideViewport_data();
    void editorGrowsInsideViewport();
    void linkDelegateElidesAndUnderlinesWhileHovered();

private:
    void addKindColumn();
    QStandardItemModel *flatModel(int rows);

    std::unique_ptr<ScopedRecordingStyle> m_style;
};

void tst_VItemViews::init()
{
    m_style = std::make_unique<ScopedRecordingStyle>(true);
    // The program style's row heights of tree and list views.
    (*m_style)->pixelMetrics.insert(int(0xF0000001), 22);
    (*m_style)->pixelMetrics.insert(int(0xF0000002), 22);
}

void tst_VItemViews::cleanup()
{
    m_style.reset();
}

void tst_VItemViews::addKindColumn()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("list") << QStringLiteral("list");
    QTest::newRow("tree") << QStringLiteral("tree");
}

QStandardItemModel *tst_VItemViews::flatModel(int rows)
{
    auto *model = new QStandardItemModel(this);
    for (int i = 0; i < rows; ++i)
        model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(i)));
    new QAbstractItemModelTester(
        model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    return model;
}

void tst_VItemViews::rowHeightFollowsProgramStyleUnlessSet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("metric");
    QTest::newRow("list") << QStringLiteral("list") << int(0xF0000002);
    QTest::newRow("tree") << QStringLiteral("tree") << int(0xF0000001);
}

void tst_VItemViews::rowHeightFollowsProgramStyleUnlessSet()
{
    QFETCH(QString, kind);
    QFETCH(int, metric);
    (*m_style)->pixelMetrics.insert(metric, 33);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    QCOMPARE(vitemviewsItemHeight(view.get()), 33);

    // A style change recomputes the height...
    (*m_style)->pixelMetrics.insert(metric, 41);
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(view.get(), &styleChange);
    QCOMPARE(vitemviewsItemHeight(view.get()), 41);

    // ...unless it was set; a style that is not the program's gives font height + 8.
    std::unique_ptr<QAbstractItemView> fixed(vitemviewsCreate(kind));
    fixed->setProperty("itemHeight", 30);
    fixed->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(vitemviewsItemHeight(fixed.get()), 30);
    std::unique_ptr<QAbstractItemView> plain(vitemviewsCreate(kind));
    plain->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(vitemviewsItemHeight(plain.get()), plain->fontMetrics().height() + 8);
}

void tst_VItemViews::paintsSkinElementBehindRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("element");
    QTest::newRow("list") << QStringLiteral("list") << int(VStyle::VPE_ListViewBack);
    QTest::newRow("tree") << QStringLiteral("tree") << int(VStyle::VPE_TreeViewBack);
}

void tst_VItemViews::paintsSkinElementBehindRows()
{
    QFETCH(QString, kind);
    QFETCH(int, element);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    view->setModel(flatModel(3));
    view->resize(200, 150);
    (*m_style)->clear();
    WidgetTest::render(view.get());

    const auto calls = (*m_style)->primitives(element);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().rect, view->viewport()->rect());
    QVERIFY(calls.first().state & QStyle::State_Enabled);
    QVERIFY(!(calls.first().state & QStyle::State_MouseOver));

    if (auto *list = qobject_cast<VListView *>(view.get()))
        list->setStyleType(VStyle::VPE_Nothing);
    else
        static_cast<VTreeView *>(view.get())->setStyleType(VStyle::VPE_Nothing);
    (*m_style)->clear();
    WidgetTest::render(view.get());
    QCOMPARE((*m_style)->primitives(VStyle::VPE_Nothing).size(), 1);
}

void tst_VItemViews::listSizeHintFitsRows()
{
    VListView view;
    view.setItemHeight(20);
    view.setModel(flatModel(5));
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setFitSizeHintAtContent(true);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QTRY_COMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    int expected = 5 * 20 + 4;
    if (view.horizontalScrollBar()->isVisible())
        expected += view.horizontalScrollBar()->height();
    QCOMPARE(view.sizeHint().height(), qMax(expected, view.minimumSizeHint().height()));
    QCOMPARE(view.fixedSizeHint(), view.sizeHint());

    // A burst of new rows is one more adaption.
    auto *model = static_cast<QStandardItemModel *>(view.model());
    for (int i = 0; i < 3; ++i)
        model->appendRow(new QStandardItem(QStringLiteral("more")));
    QTRY_COMPARE(view.sizeHint().height(), qMax(8 * 20 + 4, view.minimumSizeHint().height()));
}

void tst_VItemViews::treeSizeHintFitsVisibleRows()
{
    auto *model = new QStandardItemModel(this);
    auto *first = new QStandardItem(QStringLiteral("a"));
    for (int i = 0; i < 3; ++i)
        first->appendRow(new QStandardItem(QStringLiteral("child %1").arg(i)));
    model->appendRow(first);
    model->appendRow(new QStandardItem(QStringLiteral("b")));
    new QAbstractItemModelTester(
        model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    VTreeView view;
    view.setItemHeight(20);
    view.setModel(model);
    view.setFitSizeHintAtContent(true);
    QTRY_COMPARE(view.fixedSizeHint().height(), qMax(2 * 20 + 4, view.minimumSizeHint().height()));

    view.expand(model->index(0, 0));
    QTRY_COMPARE(view.fixedSizeHint().height(), qMax(5 * 20 + 4, view.minimumSizeHint().height()));
    view.collapse(model->index(0, 0));
    QTRY_COMPARE(view.fixedSizeHint().height(), qMax(2 * 20 + 4, view.minimumSizeHint().height()));
}

void tst_VItemViews::fittingOffReturnsScrollAreaHint_data()
{
    addKindColumn();
}

void tst_VItemViews::fittingOffReturnsScrollAreaHint()
{
    QFETCH(QString, kind);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    view->setModel(flatModel(40));
    const QSize ordinary = view->sizeHint();
    if (auto *list = qobject_cast<VListView *>(view.get()))
        list->setFitSizeHintAtContent(true);
    else
        static_cast<VTreeView *>(view.get())->setFitSizeHintAtContent(true);
    QTRY_VERIFY(view->sizeHint() != ordinary);

    if (auto *list = qobject_cast<VListView *>(view.get()))
        list->setFitSizeHintAtContent(false);
    else
        static_cast<VTreeView *>(view.get())->setFitSizeHintAtContent(false);
    QCOMPARE(view->sizeHint(), ordinary);

    // A fixed hint holds until the next model while fitting is off.
    if (auto *list = qobject_cast<VListView *>(view.get())) {
        list->setFixedSizeHint(QSize(10, 10));
        QCOMPARE(list->sizeHint(), QSize(10, 10));
        list->setModel(flatModel(2));
    } else {
        auto *tree = static_cast<VTreeView *>(view.get());
        tree->setFixedSizeHint(QSize(10, 10));
        QCOMPARE(tree->sizeHint(), QSize(10, 10));
        tree->setModel(flatModel(2));
    }
    QVERIFY(view->sizeHint() != QSize(10, 10));
}

void tst_VItemViews::sameModelAgainConnectsOnce_data()
{
    addKindColumn();
}

void tst_VItemViews::sameModelAgainConnectsOnce()
{
    QFETCH(QString, kind);
    auto *model = new ReceiverCountingModel(this);
    const int before = model->rowsInsertedReceivers();
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    view->setModel(model);
    const int withView = model->rowsInsertedReceivers();
    if (auto *list = qobject_cast<VListView *>(view.get()))
        list->setFitSizeHintAtContent(true);
    else
        static_cast<VTreeView *>(view.get())->setFitSizeHintAtContent(true);
    view->setModel(model);
    view->setModel(model);
    QCOMPARE(model->rowsInsertedReceivers(), withView + 1);
    view->setModel(nullptr);
    QVERIFY(model->rowsInsertedReceivers() <= before);
}

void tst_VItemViews::listIndentationMovesContentAndWidens()
{
    VListView view;
    view.setModel(flatModel(1));
    auto *delegate = new RecordingDelegate<VListViewDelegate, VListView>(&view);
    view.setItemDelegate(delegate);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 150, 20);
    const QModelIndex index = view.model()->index(0, 0);

    view.setIndentation(5);
    const QSize narrow = delegate->sizeHint(option, index);
    QImage image(150, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    delegate->paint(&painter, option, index);
    view.setIndentation(15);
    delegate->paint(&painter, option, index);

    QCOMPARE(delegate->sizeHint(option, index).width(), narrow.width() + 10);
    QCOMPARE(delegate->sizeHint(option, index).height(), view.itemHeight());
    QCOMPARE(delegate->options.size(), 2);
    QCOMPARE(delegate->options.at(1).rect.left() - delegate->options.at(0).rect.left(), 10);
}

void tst_VItemViews::selectedLook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("background");
    for (const QString &kind : { QStringLiteral("list"), QStringLiteral("tree") }) {
        QTest::addRow("%s bold, no background", qPrintable(kind)) << kind << true << false;
        QTest::addRow("%s plain, no background", qPrintable(kind)) << kind << false << false;
        QTest::addRow("%s bold, background", qPrintable(kind)) << kind << true << true;
    }
}

void tst_VItemViews::selectedLook()
{
    QFETCH(QString, kind);
    QFETCH(bool, bold);
    QFETCH(bool, background);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    view->setModel(flatModel(1));
    view->setProperty("showSelectedBold", bold);
    view->setProperty("showSelectedBackground", background);
    QAbstractItemDelegate *delegate = nullptr;
    QList<QStyleOptionViewItem> *options = nullptr;
    if (auto *list = qobject_cast<VListView *>(view.get())) {
        auto *d = new RecordingDelegate<VListViewDelegate, VListView>(list);
        delegate = d;
        options = &d->options;
    } else {
        auto *d = new RecordingDelegate<VTreeViewDelegate, VTreeView>(
            static_cast<VTreeView *>(view.get()));
        delegate = d;
        options = &d->options;
    }
    QStyleOptionViewItem option;
    option.initFrom(view.get());
    option.rect = QRect(0, 0, 150, 20);
    option.state |= QStyle::State_Selected;
    QImage image(150, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    delegate->paint(&painter, option, view->model()->index(0, 0));

    QCOMPARE(options->size(), 1);
    QCOMPARE(options->first().font.weight() == QFont::Bold, bold);
    QCOMPARE(bool(options->first().state & QStyle::State_Selected), background);
    delete delegate;
}

void tst_VItemViews::dropTargetIsMarkedLikeSelection_data()
{
    addKindColumn();
}

void tst_VItemViews::dropTargetIsMarkedLikeSelection()
{
    QFETCH(QString, kind);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    QStandardItemModel *model = flatModel(3);
    view->setModel(model);
    view->resize(200, 200);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    view->doItemsLayout();

    // A drag over the second row that the model accepts marks it.
    auto *mime = model->mimeData({ model->index(0, 0) });
    const QPoint onSecond = view->visualRect(model->index(1, 0)).center();
    QDragEnterEvent enter(onSecond, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(onSecond, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QVERIFY(move.isAccepted());
    const auto dropIndex = [&] {
        if (auto *list = qobject_cast<VListView *>(view.get()))
            return list->dropIndicatorIndex();
        return static_cast<VTreeView *>(view.get())->dropIndicatorIndex();
    };
    QCOMPARE(dropIndex(), model->index(1, 0));

    // The delegate paints it as a selected row (bold).
    RecordingDelegate<VListViewDelegate, VListView> *listDelegate = nullptr;
    RecordingDelegate<VTreeViewDelegate, VTreeView> *treeDelegate = nullptr;
    if (auto *list = qobject_cast<VListView *>(view.get()))
        listDelegate = new RecordingDelegate<VListViewDelegate, VListView>(list);
    else
        treeDelegate = new RecordingDelegate<VTreeViewDelegate, VTreeView>(
            static_cast<VTreeView *>(view.get()));
    QAbstractItemDelegate *delegate
        = listDelegate ? static_cast<QAbstractItemDelegate *>(listDelegate) : treeDelegate;
    QStyleOptionViewItem option;
    option.initFrom(view.get());
    option.rect = QRect(0, 0, 150, 20);
    option.state |= QStyle::State_MouseOver;
    QImage image(150, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    delegate->paint(&painter, option, model->index(1, 0));
    delegate->paint(&painter, option, model->index(2, 0));
    const auto &options = listDelegate ? listDelegate->options : treeDelegate->options;
    QCOMPARE(options.at(0).font.weight(), QFont::Bold);
    QVERIFY(options.at(1).font.weight() != QFont::Bold);

    // Leaving clears the mark; with the marking off nothing is marked.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view->viewport(), &leave);
    QVERIFY(!dropIndex().isValid());
    if (auto *list = qobject_cast<VListView *>(view.get())) {
        list->setDropIndicatorShown(false);
        list->setDropIndicatorIndex(model->index(0, 0));
    } else {
        static_cast<VTreeView *>(view.get())->setDropIndicatorShown(false);
        static_cast<VTreeView *>(view.get())->setDropIndicatorIndex(model->index(0, 0));
    }
    QVERIFY(!dropIndex().isValid());
    delete delegate;
    delete mime;
}

void tst_VItemViews::editorSelectsNameBeforeLastDot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");
    for (const QString &kind : { QStringLiteral("list"), QStringLiteral("tree") }) {
        QTest::addRow("%s two dots", qPrintable(kind))
            << kind << QStringLiteral("archive.tar.gz") << QStringLiteral("archive.tar") << 11;
        // Without a dot the base class's choice stays: everything selected.
        QTest::addRow("%s no dot", qPrintable(kind))
            << kind << QStringLiteral("README") << QStringLiteral("README") << 6;
    }
}

void tst_VItemViews::editorSelectsNameBeforeLastDot()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    std::unique_ptr<QAbstractItemView> view(vitemviewsCreate(kind));
    auto *model = new QStandardItemModel(this);
    model->appendRow(new QStandardItem(text));
    view->setModel(model);
    view->resize(300, 200);
    view->show();
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));

    view->edit(model->index(0, 0));
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->selectedText(), selected);
    QCOMPARE(editor->cursorPosition(), cursor);
}

void tst_VItemViews::editorGrowsInsideViewport_data()
{
    addKindColumn();
}

void tst_VItemViews::editorGrowsInsideViewport()
{
    QFETCH(QString, kind);
    // The view sits away from its parent's corner, so that its geometry and its viewport differ.
    QWidget parent;
    parent.resize(600, 300);
    QAbstractItemView *view = vitemviewsCreate(kind);
    view->setParent(&parent);
    view->setGeometry(300, 50, 200, 200);
    auto *model = new QStandardItemModel(this);
    model->appendRow(new QStandardItem(QString()));
    view->setModel(model);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    view->edit(model->index(0, 0));
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QVERIFY(editor->width() >= 40);
    QVERIFY(editor->geometry().right() <= view->viewport()->rect().right());

    const int narrow = editor->width();
    editor->setText(QStringLiteral("a somewhat longer name"));
    QVERIFY(editor->width() > narrow);
    editor->setText(QString(200, QLatin1Char('W')));
    QCOMPARE(editor->geometry().right(), view->viewport()->rect().right());
}

void tst_VItemViews::linkDelegateElidesAndUnderlinesWhileHovered()
{
    QStandardItemModel *model = flatModel(0);
    model->appendRow(new QStandardItem(QStringLiteral("A link text far too long for its cell")));
    VLinkDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.palette.setColor(QPalette::Link, QColor(0, 0, 255));
    const auto paint = [&](QStyle::State extra) {
        QImage image(200, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem copy(option);
        copy.state |= extra;
        delegate.paint(&painter, copy, model->index(0, 0));
        return image;
    };
    const auto bluePixels = [](const QImage &image, int fromX, int fromY) {
        int count = 0;
        for (int y = fromY; y < image.height(); ++y) {
            for (int x = fromX; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                count += (c.blue() > 200 && c.red() < 150) ? 1 : 0;
            }
        }
        return count;
    };
    const QImage plain = paint(QStyle::State_None);
    const QImage hovered = paint(QStyle::State_MouseOver);

    QVERIFY(bluePixels(plain, 0, 0) > 0);
    QCOMPARE(bluePixels(plain, 60, 0), 0);
    // The underline adds link-coloured pixels in the same row of text.
    QVERIFY(bluePixels(hovered, 0, 0) > bluePixels(plain, 0, 0));
    QCOMPARE(bluePixels(hovered, 60, 0), 0);
}

QTEST_MAIN(tst_VItemViews)
#include "tst_vitemviews.moc"
