#include "vsmallwidgets.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QtTest>

using vorlyn::VComboBox;

class tst_VSmallWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flowLayoutWrapsItems();
    void emptyFlowLayoutSizes();
    void flowLayoutCentresInsideAnyRectangle_data();
    void flowLayoutCentresInsideAnyRectangle();
    void flowLayoutKeepsOffsetWhenCentringStops();
    void flowLayoutHandsItemsBack();
    void groupBoxCloseLinkStaysInCorner();
    void hyperlinkUnderlinesAndActivates();
    void disabledHyperlinkStaysPlain();
    void comboReportsKeyAfterHandlingIt();
    void scrollAreaTakesViewportMargins();

private:
    static QList<QSpacerItem *> addSpacers(VFlowLayout &layout, int count, QSize size);
};

QList<QSpacerItem *> tst_VSmallWidgets::addSpacers(VFlowLayout &layout, int count, QSize size)
{
    QList<QSpacerItem *> items;
    for (int i = 0; i < count; ++i) {
        auto *item = new QSpacerItem(size.width(), size.height());
        layout.addItem(item);
        items << item;
    }
    return items;
}

void tst_VSmallWidgets::flowLayoutWrapsItems()
{
    VFlowLayout layout(4);
    const auto items = addSpacers(layout, 3, QSize(40, 20));
    layout.setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(items.at(0)->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(items.at(1)->geometry().topLeft(), QPoint(44, 0));
    QCOMPARE(items.at(2)->geometry().topLeft(), QPoint(0, 24));
    QCOMPARE(layout.heightForWidth(100), 44);
    QVERIFY(layout.hasHeightForWidth());

    // An item wider than the rectangle stays alone on its line.
    VFlowLayout second(4);
    const auto wide = addSpacers(second, 1, QSize(150, 10));
    const auto after = addSpacers(second, 1, QSize(40, 20));
    second.setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(wide.first()->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(after.first()->geometry().topLeft(), QPoint(0, 14));
}

void tst_VSmallWidgets::emptyFlowLayoutSizes()
{
    QWidget parent;
    VFlowLayout layout(&parent, 3, 2);
    QCOMPARE(layout.minimumSize(), QSize(5, 5));
    QCOMPARE(layout.sizeHint(), QSize(5, 5));
    QCOMPARE(layout.expandingDirections(), Qt::Orientations());
}

void tst_VSmallWidgets::flowLayoutCentresInsideAnyRectangle_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("at the origin") << QRect(0, 0, 100, 100);
    // Inside margins: centred the same way relative to the rectangle.
    QTest::newRow("inside margins") << QRect(10, 10, 100, 100);
}

void tst_VSmallWidgets::flowLayoutCentresInsideAnyRectangle()
{
    QFETCH(QRect, rect);
    VFlowLayout layout(4);
    layout.setVerticalCentered(true);
    const auto items = addSpacers(layout, 2, QSize(40, 20));
    layout.setGeometry(rect);
    // One line of 20: estimated filled height 4 + 20, offset (100 - 24) / 2.
    QCOMPARE(items.at(0)->geometry().topLeft(), rect.topLeft() + QPoint(0, 38));
    QCOMPARE(items.at(1)->geometry().topLeft(), rect.topLeft() + QPoint(44, 38));
}

void tst_VSmallWidgets::flowLayoutKeepsOffsetWhenCentringStops()
{
    VFlowLayout layout(4);
    layout.setVerticalCentered(true);
    const auto items = addSpacers(layout, 1, QSize(40, 20));
    layout.setGeometry(QRect(0, 0, 100, 100));
    const int centred = items.first()->geometry().top();
    QVERIFY(centred > 0);
    layout.setVerticalCentered(false);
    layout.setGeometry(QRect(0, 0, 100, 300));
    QCOMPARE(items.first()->geometry().top(), centred);
}

void tst_VSmallWidgets::flowLayoutHandsItemsBack()
{
    VFlowLayout layout;
    const auto items = addSpacers(layout, 2, QSize(10, 10));
    QCOMPARE(layout.count(), 2);
    QCOMPARE(layout.itemAt(5), nullptr);
    QCOMPARE(layout.takeAt(-1), nullptr);
    QLayoutItem *taken = layout.takeAt(0);
    QCOMPARE(taken, items.first());
    QCOMPARE(layout.count(), 1);
    delete taken;
}

void tst_VSmallWidgets::groupBoxCloseLinkStaysInCorner()
{
    VGroupBox box;
    box.resize(300, 120);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *link = box.findChild<QLabel *>();
    QVERIFY(link);
    QWidget *header = link->parentWidget();
    const auto check = [&] {
        QCOMPARE(header->geometry().top(), 5);
        QCOMPARE(header->geometry().right(), box.rect().right() - 6);
    };
    check();
    box.resize(500, 200);
    check();

    QSignalSpy clicked(&box, &VGroupBox::clicked);
    Q_EMIT link->linkActivated(QStringLiteral("close"));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(link->text().contains(QStringLiteral(" x")));
}

void tst_VSmallWidgets::hyperlinkUnderlinesAndActivates()
{
    QGraphicsScene scene;
    auto *item = new VGraphicsSimpleHyperlinkItem(nullptr, &scene);
    item->setText(QStringLiteral("Open the page"));
    QCOMPARE(item->scene(), &scene);
    QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy activated(item, &VGraphicsSimpleHyperlinkItem::signalOnLinkActivated);

    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(item, &enter);
    QVERIFY(item->font().underline());
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(item, &leave);
    QVERIFY(!item->font().underline());

    const QPointF inside = item->boundingRect().center();
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setPos(inside);
    press.setButton(Qt::LeftButton);
    scene.sendEvent(item, &press);
    QVERIFY(press.isAccepted());
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setPos(inside);
    release.setButton(Qt::LeftButton);
    scene.sendEvent(item, &release);
    QCOMPARE(activated.count(), 1);

    // A release outside the item's shape activates nothing.
    QGraphicsSceneMouseEvent away(QEvent::GraphicsSceneMouseRelease);
    away.setPos(inside + QPointF(500, 0));
    scene.sendEvent(item, &away);
    QCOMPARE(activated.count(), 1);
}

void tst_VSmallWidgets::disabledHyperlinkStaysPlain()
{
    QGraphicsScene scene;
    auto *item = new VGraphicsSimpleHyperlinkItem(nullptr, &scene);
    item->setText(QStringLiteral("Open"));
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(item, &enter);
    QVERIFY(item->font().underline());

    item->setIsEnabled(false);
    QVERIFY(!item->font().underline());
    QCOMPARE(item->cursor().shape(), Qt::ArrowCursor);
    QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
    scene.sendEvent(item, &move);
    QVERIFY(!item->font().underline());
    QSignalSpy activated(item, &VGraphicsSimpleHyperlinkItem::signalOnLinkActivated);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setPos(item->boundingRect().center());
    scene.sendEvent(item, &release);
    QCOMPARE(activated.count(), 0);

    // Enabled again, it starts without hover.
    item->setIsEnabled(true);
    QVERIFY(!item->font().underline());
}

void tst_VSmallWidgets::comboReportsKeyAfterHandlingIt()
{
    VComboBox combo;
    combo.addItems({ QStringLiteral("a"), QStringLiteral("b") });
    int indexAtSignal = -1;
    connect(&combo, &VComboBox::keyPress, this, [&](QKeyEvent *event) {
        QCOMPARE(event->key(), int(Qt::Key_Down));
        indexAtSignal = combo.currentIndex();
    });
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(indexAtSignal, 1);
}

void tst_VSmallWidgets::scrollAreaTakesViewportMargins()
{
    VScrollArea area;
    area.resize(200, 200);
    area.show();
    const QRect before = area.viewport()->geometry();
    area.setViewportMargins(5, 6, 7, 8);
    const QRect after = area.viewport()->geometry();
    QCOMPARE(after.topLeft() - before.topLeft(), QPoint(5, 6));
    QCOMPARE(before.width() - after.width(), 12);
}

QTEST_MAIN(tst_VSmallWidgets)
#include "tst_vsmallwidgets.moc"
