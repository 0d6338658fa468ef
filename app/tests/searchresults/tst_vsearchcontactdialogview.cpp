// The paged result view over a result model: its setup and size, the page filter over rows
// that arrive in batches, page moves by call and by key, the search states with the searching
// animation, the relay of the model's profile infos, and the card clicks that reach the model's
// slots with the model's own indexes.

#include "searchresultstestmodel.h"
#include "vsearchcontactdialogdelegate.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractItemModelTester>
#include <QMovie>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace vorlyn;
using namespace searchresultstest;

class tst_VSearchContactDialogView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void setUpAsAPagedGrid();
    void sizeFollowsRowsAndColumns();
    void pages_data();
    void pages();
    void pageMoves();
    void keysMovePages_data();
    void keysMovePages();
    void batchesFillTheFirstPage();
    void statesFollowTheModel();
    void modelWithRowsStartsInSomethingFound();
    void animationOnlyWhileStarted();
    void animationRunsOnceShown();
    void profileInfoIsRelayed();
    void cardClicksReachTheModel_data();
    void cardClicksReachTheModel();
    void avatarWithoutPictureIsNoArea();
    void plainModelIsShownWithoutConnections();
    void newModelTakesTheClicks();
    void factoryMakesTheView();

private:
    void setModel(ResultModel *model);
    QPoint pointOfArea(int row, int area) const;
    QStringList shownIds() const;

    VSearchContactDialogView *m_view = nullptr;
    ResultModel *m_model = nullptr;
    QAbstractItemModelTester *m_sourceTester = nullptr;
    QAbstractItemModelTester *m_pageTester = nullptr;
};

void tst_VSearchContactDialogView::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::|QFont::|QMovie")));
    m_view = new VSearchContactDialogView(nullptr);
    m_model = new ResultModel(m_view);
    m_sourceTester = new QAbstractItemModelTester(
        m_model, QAbstractItemModelTester::FailureReportingMode::QtTest, m_view);
}

void tst_VSearchContactDialogView::cleanup()
{
    delete m_view;
    m_view = nullptr;
    m_model = nullptr;
}

void tst_VSearchContactDialogView::setModel(ResultModel *model)
{
    m_view->setModel(model);
    m_pageTester = new QAbstractItemModelTester(
        m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_view);
}

QStringList tst_VSearchContactDialogView::shownIds() const
{
    QStringList ids;
    QAbstractItemModel *page = m_view->model();
    for (int row = 0; row < page->rowCount(); ++row)
        ids << page->index(row, 0).data(SearchResultFilterIdRole).toString();
    return ids;
}

// A point of the shown card of source row whose area (as the delegate tells it) is area.
QPoint tst_VSearchContactDialogView::pointOfArea(int row, int area) const
{
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(m_view->model());
    const QModelIndex index = proxy->mapFromSource(m_model->index(row, 0));
    auto *delegate = qobject_cast<VSearchContactDialogDelegate *>(m_view->itemDelegate());
    if (!index.isValid() || !delegate)
        return QPoint(-1, -1);
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.font = m_view->font();
    option.widget = m_view;
    option.rect = m_view->visualRect(index);
    for (int y = option.rect.top(); y <= option.rect.bottom(); ++y) {
        for (int x = option.rect.left(); x <= option.rect.right(); ++x) {
            if (delegate->areaAtPos(option, index, QPoint(x, y), VMouseAwareDelegate::CauseMove)
                == area) {
                // Well inside the area: its middle row, a few pixels in.
                int right = x;
                while (delegate->areaAtPos(
                           option, index, QPoint(right + 1, y), VMouseAwareDelegate::CauseMove)
                    == area)
                    ++right;
                int bottom = y;
                while (delegate->areaAtPos(
                           option, index, QPoint(x, bottom + 1), VMouseAwareDelegate::CauseMove)
                    == area)
                    ++bottom;
                return QPoint((x + right) / 2, (y + bottom) / 2);
            }
        }
    }
    return QPoint(-1, -1);
}

void tst_VSearchContactDialogView::setUpAsAPagedGrid()
{
    QCOMPARE(m_view->state(), int(VSearchContactDialogView::StateNone));
    QCOMPARE(m_view->viewMode(), QListView::IconMode);
    QCOMPARE(m_view->flow(), QListView::TopToBottom);
    QVERIFY(m_view->isWrapping());
    QVERIFY(m_view->uniformItemSizes());
    QCOMPARE(m_view->gridSize(), QSize(184, 96));
    QCOMPARE(m_view->resizeMode(), QListView::Adjust);
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(m_view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_view->dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(m_view->frameShape(), QFrame::NoFrame);
    QCOMPARE(m_view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!m_view->viewport()->autoFillBackground());
    QVERIFY(!m_view->isBusyAnimationEnabled());
    QCOMPARE(m_view->pageCount(), 0);
    QCOMPARE(m_view->currentPage(), 0);
}

void tst_VSearchContactDialogView::sizeFollowsRowsAndColumns()
{
    QCOMPARE(m_view->sizeHint(), QSize(552, 290));
    QSignalSpy changed(m_view, &VSearchContactDialogView::signalOnChanged);
    m_view->setRowCount(1);
    m_view->setColumnCount(30);
    QCOMPARE(m_view->sizeHint(), QSize(30 * 184, 98));
    QCOMPARE(changed.size(), 2);
    // Nothing below 1, nothing unchanged.
    m_view->setRowCount(0);
    m_view->setColumnCount(-2);
    m_view->setColumnCount(30);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(m_view->sizeHint(), QSize(30 * 184, 98));
}

void tst_VSearchContactDialogView::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPageRows");

    QTest::newRow("none") << 0 << 3 << 3 << 0 << 0;
    QTest::newRow("one") << 1 << 3 << 3 << 1 << 1;
    QTest::newRow("exactly one page") << 9 << 3 << 3 << 1 << 9;
    QTest::newRow("ten on pages of nine") << 10 << 3 << 3 << 2 << 1;
    QTest::newRow("strip of thirty") << 31 << 1 << 30 << 2 << 1;
    QTest::newRow("pages of two") << 7 << 1 << 2 << 4 << 1;
}

void tst_VSearchContactDialogView::pages()
{
    QFETCH(int, rows);
    QFETCH(int, rowCount);
    QFETCH(int, columnCount);
    QFETCH(int, pages);
    QFETCH(int, lastPageRows);

    m_model->addRows(rows);
    m_view->setRowCount(rowCount);
    m_view->setColumnCount(columnCount);
    setModel(m_model);
    QCOMPARE(m_view->pageCount(), pages);
    const int pageSize = rowCount * columnCount;
    for (int page = 0; page < std::max(1, pages); ++page) {
        QCOMPARE(m_view->currentPage(), page);
        QStringList expected;
        const int count = page == pages - 1 ? lastPageRows : (pages ? pageSize : 0);
        for (int i = 0; i < count; ++i)
            expected << QString::number(1000 + page * pageSize + i);
        QCOMPARE(shownIds(), expected);
        QCOMPARE(m_view->hasPreviousPage(), page > 0);
        QCOMPARE(m_view->hasNextPage(), page < pages - 1);
        m_view->nextPage();
    }
    QCOMPARE(m_view->currentPage(), std::max(0, pages - 1));
}

void tst_VSearchContactDialogView::pageMoves()
{
    m_model->addRows(25);
    setModel(m_model);
    QCoreApplication::processEvents();
    QSignalSpy changed(m_view, &VSearchContactDialogView::signalOnChanged);
    m_view->previousPage();
    QCOMPARE(changed.size(), 0);
    m_view->lastPage();
    QCOMPARE(m_view->currentPage(), 2);
    QCOMPARE(shownIds().size(), 7);
    QCOMPARE(changed.size(), 1);
    m_view->nextPage();
    QCOMPARE(changed.size(), 1);
    m_view->firstPage();
    QCOMPARE(m_view->currentPage(), 0);
    QCOMPARE(changed.size(), 2);
    // The first and last page moves always report, even without moving.
    m_view->firstPage();
    QCOMPARE(changed.size(), 3);
    m_view->nextPage();
    QCOMPARE(m_view->currentPage(), 1);
    // A new page size keeps the page and shows its rows.
    m_view->setRowCount(2);
    QCOMPARE(m_view->currentPage(), 1);
    QCOMPARE(shownIds().first(), QStringLiteral("1006"));
}

void tst_VSearchContactDialogView::keysMovePages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");

    QTest::newRow("Up goes forward") << int(Qt::Key_Up) << 2;
    QTest::newRow("Right goes forward") << int(Qt::Key_Right) << 2;
    QTest::newRow("Down goes back") << int(Qt::Key_Down) << 0;
    QTest::newRow("Left goes back") << int(Qt::Key_Left) << 0;
    QTest::newRow("Backspace goes back") << int(Qt::Key_Backspace) << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 3;
    QTest::newRow("other keys stay") << int(Qt::Key_A) << 1;
}

void tst_VSearchContactDialogView::keysMovePages()
{
    QFETCH(int, key);
    QFETCH(int, page);

    m_model->addRows(30);
    setModel(m_model);
    m_view->nextPage();
    QCOMPARE(m_view->currentPage(), 1);
    QTest::keyClick(m_view, Qt::Key(key));
    QCOMPARE(m_view->currentPage(), page);
}

void tst_VSearchContactDialogView::batchesFillTheFirstPage()
{
    setModel(m_model);
    m_model->start();
    QCoreApplication::processEvents();
    QCOMPARE(shownIds(), QStringList());
    m_model->addRows(4);
    m_model->found();
    QTRY_COMPARE(m_view->state(), int(VSearchContactDialogView::StateSomethingFound));
    QCOMPARE(shownIds().size(), 4);
    m_model->addRows(8);
    m_model->found();
    QTRY_COMPARE(shownIds().size(), 9);
    QCOMPARE(shownIds().first(), QStringLiteral("1000"));
    QCOMPARE(shownIds().last(), QStringLiteral("1008"));
    QCOMPARE(m_view->pageCount(), 2);
    m_view->nextPage();
    QCOMPARE(shownIds(),
        QStringList({ QStringLiteral("1009"), QStringLiteral("1010"), QStringLiteral("1011") }));
}

void tst_VSearchContactDialogView::statesFollowTheModel()
{
    QSignalSpy changed(m_view, &VSearchContactDialogView::signalOnChanged);
    setModel(m_model);
    QCOMPARE(m_view->state(), int(VSearchContactDialogView::StateStarted));
    QCOMPARE(m_view->searchState(), int(VSearchContactDialogView::Searching));
    QCOMPARE(changed.size(), 1);

    // The model's signals arrive queued, and every one is taken in every state.
    m_model->fail();
    QCOMPARE(m_view->state(), int(VSearchContactDialogView::StateStarted));
    QTRY_COMPARE(m_view->state(), int(VSearchContactDialogView::StateSearchFailed));
    m_model->start();
    QTRY_COMPARE(m_view->state(), int(VSearchContactDialogView::StateStarted));
    m_model->addRows(2);
    m_model->found();
    QTRY_COMPARE(m_view->state(), int(VSearchContactDialogView::StateSomethingFound));
    m_model->succeed();
    QTRY_COMPARE(m_view->state(), int(VSearchContactDialogView::StateSearchSucceeded));
    QCOMPARE(changed.size(), 5);
}

void tst_VSearchContactDialogView::modelWithRowsStartsInSomethingFound()
{
    m_model->addRows(3);
    QSignalSpy changed(m_view, &VSearchContactDialogView::signalOnChanged);
    setModel(m_model);
    QCOMPARE(m_view->state(), int(VSearchContactDialogView::StateSomethingFound));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(shownIds().size(), 3);
}

void tst_VSearchContactDialogView::animationOnlyWhileStarted()
{
    auto animation = [this] { return m_view->findChild<QMovie *>(); };
    m_view->setBusyAnimationEnabled(true);
    // No model, no search: no animation.
    QVERIFY(!animation());
    setModel(m_model);
    QVERIFY(animation());
    QVERIFY(animation()->isValid());
    QCOMPARE(animation()->fileName(), QStringLiteral(":/Searching_240x240.mng"));
    QCOMPARE(animation()->cacheMode(), QMovie::CacheNone);

    m_view->setBusyAnimationEnabled(false);
    QVERIFY(!animation());
    m_view->setBusyAnimationEnabled(true);
    QVERIFY(animation());

    m_model->addRows(1);
    m_model->found();
    QTRY_VERIFY(!animation());
    // Outside the started state the flag alone makes none.
    m_view->setBusyAnimationEnabled(false);
    m_view->setBusyAnimationEnabled(true);
    QVERIFY(!animation());
    m_model->start();
    QTRY_VERIFY(animation());
    m_model->succeed();
    QTRY_VERIFY(!animation());
    m_model->start();
    QTRY_VERIFY(animation());
    m_model->fail();
    QTRY_VERIFY(!animation());
}

void tst_VSearchContactDialogView::animationRunsOnceShown()
{
    m_view->setBusyAnimationEnabled(true);
    setModel(m_model);
    QPointer<QMovie> animation = m_view->findChild<QMovie *>();
    QVERIFY(animation);
    QCOMPARE(animation->state(), QMovie::NotRunning);
    m_view->resize(m_view->sizeHint());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QCOMPARE(animation->state(), QMovie::Running);
    // Its frame is painted in the middle of the viewport.
    QTRY_VERIFY(animation->currentFrameNumber() > 0);
    const QImage shot = m_view->viewport()->grab().toImage();
    const QPoint middle(m_view->viewport()->width() / 2, m_view->viewport()->height() / 2);
    bool painted = false;
    for (int dy = -25; dy <= 25 && !painted; ++dy) {
        for (int dx = -25; dx <= 25 && !painted; ++dx)
            painted = shot.pixelColor(middle + QPoint(dx, dy)).blue()
                > shot.pixelColor(middle + QPoint(dx, dy)).red() + 40;
    }
    QVERIFY(painted);
    m_model->fail();
    QTRY_VERIFY(!animation);
}

void tst_VSearchContactDialogView::profileInfoIsRelayed()
{
    setModel(m_model);
    QSignalSpy profile(m_view, &VSearchContactDialogView::signalOnProfile);
    VSearchContactDialogProfileInfoBase info;
    m_model->profile(&info);
    // Directly, not queued.
    QCOMPARE(profile.size(), 1);
    QCOMPARE(profile.at(0).at(0).value<VSearchContactDialogProfileInfoBase *>(), &info);
}

void tst_VSearchContactDialogView::cardClicksReachTheModel_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("slot");

    QTest::newRow("avatar") << int(VSearchContactDialogDelegate::AreaAvatar) << "zoom";
    QTest::newRow("chat") << int(VSearchContactDialogDelegate::AreaChat) << "chat";
    QTest::newRow("profile") << int(VSearchContactDialogDelegate::AreaProfile) << "profile";
    QTest::newRow("add") << int(VSearchContactDialogDelegate::AreaAdd) << "add";
}

void tst_VSearchContactDialogView::cardClicksReachTheModel()
{
    QFETCH(int, area);
    QFETCH(QString, slot);

    QPixmap picture(52, 52);
    picture.fill(Qt::red);
    m_model->addRows(12);
    m_model->item(10)->setData(picture, SearchResultPictureRole);
    setModel(m_model);
    m_view->resize(m_view->sizeHint());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_view->nextPage();

    const QPoint point = pointOfArea(10, area);
    QVERIFY(point.x() >= 0);
    QWidget *port = m_view->viewport();
    QTest::mouseMove(port, point);
    QTRY_COMPARE(port->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(port, Qt::LeftButton, {}, point);
    QTRY_COMPARE(m_model->m_calls.size(), 1);
    const ResultModel::Call call = m_model->m_calls.first();
    QCOMPARE(call.slot, slot);
    // An index of the model itself, not of the view's page.
    QCOMPARE(call.model, m_model);
    QCOMPARE(call.row, 10);
    if (slot == QLatin1String("zoom")) {
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(m_view->model());
        const QRect visual = m_view->visualRect(proxy->mapFromSource(m_model->index(10, 0)));
        const QPoint topLeft = port->mapToGlobal(visual.topLeft() + QPoint(12, 11));
        QCOMPARE(call.rect, QRect(topLeft, QSize(52, 52)));
    }
}

void tst_VSearchContactDialogView::avatarWithoutPictureIsNoArea()
{
    m_model->addRows(1);
    setModel(m_model);
    m_view->resize(m_view->sizeHint());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QCOMPARE(pointOfArea(0, VSearchContactDialogDelegate::AreaAvatar), QPoint(-1, -1));
    const QRect card = m_view->visualRect(m_view->model()->index(0, 0));
    QWidget *port = m_view->viewport();
    const QPoint avatar = card.topLeft() + QPoint(30, 30);
    QTest::mouseMove(port, avatar);
    QTRY_COMPARE(port->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(port, Qt::LeftButton, {}, avatar);
    QCoreApplication::processEvents();
    QCOMPARE(m_model->m_calls.size(), 0);
}

void tst_VSearchContactDialogView::plainModelIsShownWithoutConnections()
{
    // A model without the search signals and slots is paged all the same; init() fails the
    // test on any connection warning.
    QStandardItemModel plain;
    for (int i = 0; i < 5; ++i) {
        auto *item = new QStandardItem;
        item->setData(quint64(7 + i), SearchResultFilterIdRole);
        plain.appendRow(item);
    }
    m_view->setRowCount(1);
    m_view->setColumnCount(2);
    m_view->setModel(&plain);
    QCOMPARE(m_view->pageCount(), 3);
    QCOMPARE(shownIds(), QStringList({ QStringLiteral("7"), QStringLiteral("8") }));
    m_view->setModel(nullptr);
    QCOMPARE(m_view->pageCount(), 0);
}

void tst_VSearchContactDialogView::newModelTakesTheClicks()
{
    ResultModel second;
    m_model->addRows(1);
    second.addRows(1);
    setModel(m_model);
    m_view->setModel(&second);
    m_view->resize(m_view->sizeHint());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    const QPoint point = [&] {
        auto *delegate = qobject_cast<VSearchContactDialogDelegate *>(m_view->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.widget = m_view;
        option.rect = m_view->visualRect(m_view->model()->index(0, 0));
        for (int y = option.rect.top(); y <= option.rect.bottom(); ++y) {
            for (int x = option.rect.left(); x <= option.rect.right(); ++x) {
                if (delegate->areaAtPos(option, m_view->model()->index(0, 0), QPoint(x, y),
                        VMouseAwareDelegate::CauseMove)
                    == VSearchContactDialogDelegate::AreaAdd)
                    return QPoint(x + 3, y + 3);
            }
        }
        return QPoint(-1, -1);
    }();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, point);
    QTRY_COMPARE(second.m_calls.size(), 1);
    QCOMPARE(m_model->m_calls.size(), 0);
    // The same model once more: still one call a click.
    m_view->setModel(&second);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, point);
    QTRY_COMPARE(second.m_calls.size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(second.m_calls.size(), 2);
    // The first model's search signals no longer move the view.
    m_model->fail();
    QCoreApplication::processEvents();
    QCOMPARE(m_view->state(), int(VSearchContactDialogView::StateSomethingFound));
}

void tst_VSearchContactDialogView::factoryMakesTheView()
{
    QWidget parent;
    VSearchContactDialogView *view = VSearchContactDialogView::create(&parent);
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), &parent);
    QCOMPARE(view->sizeHint(), QSize(552, 290));
}

QTEST_MAIN(tst_VSearchContactDialogView)
#include "tst_vsearchcontactdialogview.moc"
