#include "recordingstyle.h"

#include "vstyle.h"
#include "vtabbar.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace vorlyn;

class tst_VTabBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dropPositionFollowsHalves_data();
    void dropPositionFollowsHalves();
    void dragWithinBarMovesTab_data();
    void dragWithinBarMovesTab();
    void dragToBuddyBarMovesTabWithItsFlags();
    void receiverCanTurnDropIntoCopy();
    void foreignBuddyOrNoBuddyIsRefused();
    void dropFromOutsideProcessIsRefused_data();
    void dropFromOutsideProcessIsRefused();
    void tabRecordIsCheckedWhileRead_data();
    void tabRecordIsCheckedWhileRead();
    void dragOutClosesOnlyCloseableBeyond33Pixels_data();
    void dragOutClosesOnlyCloseableBeyond33Pixels();
    void closeButtonClickClosesWithoutSelecting();
    void pressOnCloseReleaseOnBodyClicks();
    void cancelKeepsTab();
    void flagsFollowTabs();
    void stretchSharesWidth_data();
    void stretchSharesWidth();
    void greyTextColourIsNudged();
    void optionCarriesProgramFields();

private:
    // Drags the tab at index of source with the mouse to the point of target (its coordinates)
    // and releases it there.
    void dragTab(VTabBar *source, int index, QWidget *target, QPoint to);

    QWidget *m_window = nullptr;
    VTabBar *m_bar = nullptr;
    VTabBar *m_other = nullptr;
    RecordingStyle *m_style = nullptr;
};

void tst_VTabBar::init()
{
    m_style = new RecordingStyle(true);
    m_style->subElementRects = [](int element, const QStyleOption *option, const QWidget *) {
        if (uint(element) != 0xF0000001u || !option)
            return QRect();
        // The close button: the 10 x 10 square at the right end of the tab.
        return QRect(option->rect.right() - 13, option->rect.top() + 3, 10, 10);
    };
    QApplication::setStyle(m_style);
    m_window = new QWidget;
    m_window->setGeometry(50, 50, 600, 200);
    m_bar = new VTabBar(m_window);
    m_other = new VTabBar(m_window);
    m_bar->setGeometry(0, 0, 400, 30);
    m_other->setGeometry(0, 120, 400, 30);
    for (int i = 0; i < 4; ++i) {
        m_bar->addTab(QStringLiteral("Tab %1").arg(i));
        m_bar->setTabDragable(i, true);
        m_bar->setTabData(i, i);
    }
    m_other->addTab(QStringLiteral("Other"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_VTabBar::cleanup()
{
    delete m_window;
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_VTabBar::dragTab(VTabBar *source, int index, QWidget *target, QPoint to)
{
    QWindow *window = m_window->windowHandle();
    const QPoint start = source->mapTo(m_window, source->tabRect(index).center());
    const QPoint end = target->mapTo(m_window, to);
    // The drag runs its own event loop: the rest of the gesture arrives from a timer, once the
    // drag has begun (on a slow machine it begins well after the move that starts it).
    auto *rest = new QTimer(source);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(rest, &QTimer::timeout, source, [=]() {
        if (!source->findChild<QDrag *>() && waited.elapsed() < 30000)
            return;
        rest->deleteLater();
        rest->stop();
        QTest::mouseMove(window, end - QPoint(1, 0));
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
    rest->start(20);
    QCursor::setPos(window->mapToGlobal(start));
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + QPoint(QApplication::startDragDistance() + 5, 0));
    QTest::qWait(100);
}

void tst_VTabBar::dropPositionFollowsHalves_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("expected");
    QTest::newRow("left half of tab 2") << 2 << false << -1 << 2;
    QTest::newRow("right half of tab 2") << 2 << true << -1 << 3;
    QTest::newRow("right half of the dragged tab") << 1 << true << 1 << 1;
    QTest::newRow("right half of the tab before the dragged") << 1 << true << 2 << 1;
    QTest::newRow("past the end") << -1 << false << -1 << 4;
    QTest::newRow("last tab past the end") << -1 << false << 3 << -1;
}

void tst_VTabBar::dropPositionFollowsHalves()
{
    QFETCH(int, tab);
    QFETCH(bool, rightHalf);
    QFETCH(int, dragged);
    QFETCH(int, expected);
    QPoint pos;
    if (tab < 0) {
        pos = QPoint(m_bar->tabRect(3).right() + 10, 10);
    } else {
        const QRect r = m_bar->tabRect(tab);
        pos = QPoint(rightHalf ? r.right() - 2 : r.left() + 2, r.center().y());
    }
    QCOMPARE(m_bar->tabForDropPosition(pos, dragged), expected);
}

void tst_VTabBar::dragWithinBarMovesTab_data()
{
    QTest::addColumn<int>("targetTab");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("closedIndex");
    const QStringList unchanged { QStringLiteral("Tab 0"), QStringLiteral("Tab 1"),
        QStringLiteral("Tab 2"), QStringLiteral("Tab 3") };
    QTest::newRow("own right half: nothing") << 1 << true << unchanged << -1;
    QTest::newRow("next tab's left half: nothing") << 2 << false << unchanged << -1;
    QTest::newRow("next tab's right half: one to the right")
        << 2 << true
        << QStringList { QStringLiteral("Tab 0"), QStringLiteral("Tab 2"), QStringLiteral("Tab 1"),
               QStringLiteral("Tab 3") }
        << 1;
    QTest::newRow("to the front") << 0 << false
                                  << QStringList { QStringLiteral("Tab 1"), QStringLiteral("Tab 0"),
                                         QStringLiteral("Tab 2"), QStringLiteral("Tab 3") }
                                  << 2;
}

void tst_VTabBar::dragWithinBarMovesTab()
{
    QFETCH(int, targetTab);
    QFETCH(bool, rightHalf);
    QFETCH(QStringList, expected);
    QFETCH(int, closedIndex);
    QSignalSpy closed(m_bar, &VTabBar::atTabClosed);
    const QRect r = m_bar->tabRect(targetTab);
    dragTab(m_bar, 1, m_bar, QPoint(rightHalf ? r.right() - 3 : r.left() + 3, r.center().y()));
    QStringList texts;
    for (int i = 0; i < m_bar->count(); ++i)
        texts << m_bar->tabText(i);
    QCOMPARE(texts, expected);
    if (closedIndex < 0) {
        QCOMPARE(closed.count(), 0);
    } else {
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().at(0).toInt(), closedIndex);
        QCOMPARE(
            closed.first().at(1).value<VTabBar::VTabBarClosingCause>(), VTabBar::MovedWithinBar);
    }
}

void tst_VTabBar::dragToBuddyBarMovesTabWithItsFlags()
{
    m_bar->setBuddyId(QStringLiteral("chat"));
    m_other->setBuddyId(QStringLiteral("chat"));
    m_bar->setTabCloseable(2, true);
    m_bar->setTabHighlighted(2, true);
    m_bar->setTabToolTip(2, QStringLiteral("tip"));
    m_bar->setTabTextColor(2, Qt::red);
    QSignalSpy closed(m_bar, &VTabBar::atTabClosed);
    const QRect r = m_other->tabRect(0);
    int inserted = 0;
    connect(
        m_other, &VTabBar::atTabInserted, this, [&](int, bool, QVariant, bool &) { ++inserted; });
    dragTab(m_bar, 2, m_other, QPoint(r.right() + 20, r.center().y()));
    QCOMPARE(inserted, 1);
    QCOMPARE(m_other->count(), 2);
    QCOMPARE(m_other->tabText(1), QStringLiteral("Tab 2"));
    QCOMPARE(m_other->tabData(1).toInt(), 2);
    QCOMPARE(m_other->tabToolTip(1), QStringLiteral("tip"));
    QCOMPARE(m_other->tabTextColor(1), QColor(Qt::red));
    QVERIFY(m_other->isTabCloseable(1));
    QVERIFY(m_other->isTabHighlighted(1));
    QVERIFY(m_other->isTabDragable(1));
    QCOMPARE(m_other->currentIndex(), 1);
    QCOMPARE(m_bar->count(), 3);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(1).value<VTabBar::VTabBarClosingCause>(), VTabBar::MovedToOtherBar);
}

class CopyMaker : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void makeCopy(int, bool, QVariant, bool &move) { move = false; }
    void cancel(int, VTabBar::VTabBarClosingCause, bool &cancel) { cancel = true; }
};

void tst_VTabBar::receiverCanTurnDropIntoCopy()
{
    m_bar->setBuddyId(7);
    m_other->setBuddyId(7);
    CopyMaker maker;
    QVERIFY(connect(m_other, SIGNAL(atTabInserted(int, bool, QVariant, bool &)), &maker,
        SLOT(makeCopy(int, bool, QVariant, bool &))));
    const QRect r = m_other->tabRect(0);
    dragTab(m_bar, 0, m_other, QPoint(r.left() + 2, r.center().y()));
    QCOMPARE(m_other->count(), 2);
    QCOMPARE(m_bar->count(), 4);
}

void tst_VTabBar::foreignBuddyOrNoBuddyIsRefused()
{
    m_bar->setBuddyId(1);
    m_other->setBuddyId(2);
    const QRect r = m_other->tabRect(0);
    dragTab(m_bar, 0, m_other, QPoint(r.left() + 2, r.center().y()));
    m_other->setBuddyId(QVariant());
    dragTab(m_bar, 0, m_other, QPoint(r.left() + 2, r.center().y()));
    QCOMPARE(m_other->count(), 1);
    QCOMPARE(m_bar->count(), 4);
}

void tst_VTabBar::dropFromOutsideProcessIsRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("sameIdentity");
    QTest::newRow("well-formed, but no drag of this process") << QByteArray() << true;
    QTest::newRow("truncated record") << QByteArray("\x00\x00\x00\x02", 4) << false;
    QTest::newRow("garbage") << QByteArray(300, '\xff') << false;
}

void tst_VTabBar::dropFromOutsideProcessIsRefused()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, sameIdentity);
    QMimeData data;
    if (sameIdentity)
        data.setData(VTabBar::mimeType(), m_bar->createTabMimeData(0)->data(VTabBar::mimeType()));
    else
        data.setData(VTabBar::mimeType(), payload);
    int aboutToInsert = 0;
    connect(m_bar, &VTabBar::atTabAboutToBeInserted, this,
        [&](int, bool, QVariant, bool &) { ++aboutToInsert; });
    const QPoint pos = m_bar->tabRect(3).center();
    QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_bar, &enter);
    QVERIFY(!enter.isAccepted());
    QDragMoveEvent move(pos, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_bar, &move);
    QVERIFY(!move.isAccepted());
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_bar, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(aboutToInsert, 0);
    QCOMPARE(m_bar->count(), 4);
}

void tst_VTabBar::tabRecordIsCheckedWhileRead_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("valid");
    QTest::newRow("whole record") << 0 << true;
    QTest::newRow("last flag missing") << 1 << false;
    QTest::newRow("half of it") << -2 << false;
    QTest::newRow("empty") << -1 << false;
}

void tst_VTabBar::tabRecordIsCheckedWhileRead()
{
    QFETCH(int, cut);
    QFETCH(bool, valid);
    m_bar->setTabToolTip(2, QStringLiteral("tip"));
    m_bar->setTabHighlighted(2, true);
    std::unique_ptr<QMimeData> whole(m_bar->createTabMimeData(2));
    QByteArray bytes = whole->data(VTabBar::mimeType());
    if (cut > 0)
        bytes.chop(cut);
    else if (cut == -2)
        bytes.truncate(bytes.size() / 2);
    else if (cut == -1)
        bytes.clear();
    QMimeData data;
    data.setData(VTabBar::mimeType(), bytes);
    VTabBar::TabRecord record;
    QCOMPARE(VTabBar::readTabRecord(&data, &record), valid);
    if (valid) {
        QCOMPARE(record.index, 2);
        QCOMPARE(record.text, QStringLiteral("Tab 2"));
        QCOMPARE(record.toolTip, QStringLiteral("tip"));
        QVERIFY(record.highlighted);
        QVERIFY(record.dragable);
        QCOMPARE(record.source, qint64(reinterpret_cast<qintptr>(m_bar)));
    }
}

void tst_VTabBar::dragOutClosesOnlyCloseableBeyond33Pixels_data()
{
    QTest::addColumn<bool>("closeable");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("closes");
    QTest::newRow("34 pixels below") << true << 34 << true;
    QTest::newRow("33 pixels below") << true << 33 << false;
    QTest::newRow("not closeable, far away") << false << 80 << false;
}

void tst_VTabBar::dragOutClosesOnlyCloseableBeyond33Pixels()
{
    QFETCH(bool, closeable);
    QFETCH(int, distance);
    QFETCH(bool, closes);
    m_bar->setTabCloseable(1, closeable);
    QList<QPair<VTabBar::VTabBarClosingCause, QPoint>> about;
    connect(m_bar, &VTabBar::atTabAboutToBeClosed, this,
        [&](int, VTabBar::VTabBarClosingCause cause, bool &, QPoint pos) {
            about.append({ cause, pos });
        });
    const QPoint cursor = m_bar->mapToGlobal(QPoint(100, m_bar->height() - 1 + distance));
    m_bar->finishDrag(1, Qt::IgnoreAction, cursor);
    QCOMPARE(m_bar->count(), closes ? 3 : 4);
    QCOMPARE(about.count(), closes ? 1 : 0);
    if (closes) {
        QCOMPARE(about.first().first, VTabBar::DraggedOut);
        QCOMPARE(about.first().second, cursor);
    }
}

void tst_VTabBar::closeButtonClickClosesWithoutSelecting()
{
    m_bar->setCurrentIndex(0);
    m_bar->setTabCloseable(2, true);
    const QRect close = m_bar->closeButtonArea(2);
    QVERIFY(close.isValid());
    QSignalSpy clicked(m_bar, &VTabBar::atTabClicked);
    QSignalSpy closed(m_bar, &VTabBar::atTabClosed);
    WidgetTest::sendMouse(
        m_bar, QEvent::MouseButtonPress, close.center(), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_bar->currentIndex(), 0);
    WidgetTest::sendMouse(m_bar, QEvent::MouseButtonRelease, close.center(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).toInt(), 2);
    QCOMPARE(
        closed.first().at(1).value<VTabBar::VTabBarClosingCause>(), VTabBar::CloseButtonClicked);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_bar->count(), 3);
    QCOMPARE(m_bar->currentIndex(), 0);
}

void tst_VTabBar::pressOnCloseReleaseOnBodyClicks()
{
    m_bar->setTabCloseable(2, true);
    const QRect close = m_bar->closeButtonArea(2);
    QSignalSpy clicked(m_bar, &VTabBar::atTabClicked);
    QSignalSpy closed(m_bar, &VTabBar::atTabClosed);
    WidgetTest::sendMouse(
        m_bar, QEvent::MouseButtonPress, close.center(), Qt::LeftButton, Qt::LeftButton);
    WidgetTest::sendMouse(m_bar, QEvent::MouseButtonRelease,
        m_bar->tabRect(2).topLeft() + QPoint(3, 3), Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 2);
}

void tst_VTabBar::cancelKeepsTab()
{
    m_bar->setTabCloseable(1, true);
    CopyMaker canceller;
    QVERIFY(connect(m_bar, SIGNAL(atTabAboutToBeClosed(int, VTabBar::VTabBarClosingCause, bool &)),
        &canceller, SLOT(cancel(int, VTabBar::VTabBarClosingCause, bool &))));
    QSignalSpy closed(m_bar, &VTabBar::atTabClosed);
    m_bar->closeTab(1, VTabBar::CloseButtonClicked, QPoint());
    QCOMPARE(m_bar->count(), 4);
    QCOMPARE(closed.count(), 0);
    // Out of range: nothing.
    m_bar->closeTab(9, VTabBar::MovedWithinBar, QPoint());
    QCOMPARE(m_bar->count(), 4);
}

void tst_VTabBar::flagsFollowTabs()
{
    m_bar->setTabCloseable(1, true);
    m_bar->setTabHighlighted(2, true);
    m_bar->setTabDragable(2, false);
    m_bar->removeTab(1);
    QVERIFY(!m_bar->isTabCloseable(1));
    QVERIFY(m_bar->isTabHighlighted(1));
    QVERIFY(!m_bar->isTabDragable(1));
    m_bar->insertTab(0, QStringLiteral("new"));
    QVERIFY(!m_bar->isTabDragable(0));
    QVERIFY(m_bar->isTabHighlighted(2));
    QVERIFY(m_bar->isTabDragable(1));
}

void tst_VTabBar::stretchSharesWidth_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("expected");
    QTest::newRow("limited to 80") << 80 << 80;
    QTest::newRow("no limit") << -1 << 100;
}

void tst_VTabBar::stretchSharesWidth()
{
    QFETCH(int, span);
    QFETCH(int, expected);
    // The style leaves the size as it is, so the bar's own computation shows.
    m_style->contentsSizes.clear();
    QSize asked;
    struct SizeStyle : QProxyStyle
    {
        QSize *asked;
        QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
            const QWidget *widget) const override
        {
            if (type == CT_TabBarTab) {
                *asked = size;
                return size;
            }
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        }
    };
    auto *sizeStyle = new SizeStyle;
    sizeStyle->asked = &asked;
    m_bar->setStyle(sizeStyle);
    m_bar->resize(400, 30);
    m_bar->setStretchTabs(true);
    m_bar->setMaxStretchSpan(span);
    QCOMPARE(m_bar->tabSizeHint(0).width(), expected);
    m_bar->setStyle(nullptr);
    delete sizeStyle;
}

void tst_VTabBar::greyTextColourIsNudged()
{
    m_bar->setTabTextColor(0, QColor(128, 128, 128));
    m_bar->setTabTextColor(1, QColor(255, 255, 255));
    VStyleOptionTab option;
    m_bar->initStyleOption(&option, 0);
    QCOMPARE(option.palette.color(m_bar->foregroundRole()), QColor(129, 128, 129));
    m_bar->initStyleOption(&option, 1);
    QCOMPARE(option.palette.color(m_bar->foregroundRole()), QColor(254, 255, 254));
}

void tst_VTabBar::optionCarriesProgramFields()
{
    m_bar->setTabHighlighted(1, true);
    m_bar->setTabCloseable(1, true);
    m_bar->m_dropIndex = 4;
    QList<VStyleOptionTab> options;
    m_style->onCall = [&](const RecordingStyle::Call &call, const QStyleOption *option) {
        if (call.kind == RecordingStyle::Control && call.element == QStyle::CE_TabBarTab
            && call.widget == m_bar)
            options.append(*static_cast<const VStyleOptionTab *>(option));
    };
    QCursor::setPos(m_bar->mapToGlobal(m_bar->tabRect(1).center()));
    WidgetTest::render(m_bar);
    m_style->onCall = nullptr;
    QCOMPARE(options.size(), 4);
    const auto byIndex = [&](int i) {
        for (const VStyleOptionTab &o : options)
            if (o.rect == m_bar->tabRect(i))
                return o;
        return VStyleOptionTab();
    };
    QCOMPARE(options.last().rect, m_bar->tabRect(m_bar->currentIndex()));
    QVERIFY(byIndex(1).isHighlighted);
    QVERIFY(!byIndex(0).isHighlighted);
    QVERIFY(byIndex(1).closeButtonShown);
    QCOMPARE(byIndex(1).closeButtonRect, m_bar->closeButtonArea(1));
    QVERIFY(byIndex(1).closeButtonState & QStyle::State_Active);
    QVERIFY(!byIndex(0).closeButtonShown);
    QVERIFY(byIndex(3).isDropPosition);
    QVERIFY(byIndex(3).isDropBehindLast);
    QVERIFY(!byIndex(2).isDropPosition);
    QVERIFY(!(byIndex(0).state & QStyle::State_HasFocus));
}

QTEST_MAIN(tst_VTabBar)
#include "tst_vtabbar.moc"
