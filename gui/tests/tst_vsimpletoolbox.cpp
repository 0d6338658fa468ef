#include "recordingstyle.h"

#include "vshakewidget.h"
#include "vsimpletoolbox.h"
#include "vsimpletoolboxbutton.h"
#include "vstyle.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorlyn;

class tst_VSimpleToolBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receiverMemberIsConnected();
    void insertButtonPastEndAppends_data();
    void insertButtonPastEndAppends();
    void buttonAddedAfterAreasLandsAboveLineAndStretch();
    void choosingButtonOpensItsAreaAndClicksFirst();
    void clickingCheckedButtonKeepsItChecked();
    void buttonListListsBoxThenAreas();
    void hideAreaFromAreaButtonUnchecksOwnerSilently();
    void checkedButtonIsTallerAndBold();
    void backgroundsOnlyUnderProgramStyle();
    void areaButtonPaintsNoBackgroundAndNoWhiteRow();
    void whiteRowAboveAllButFirstBoxButton();
    void dragHoverClicksAfterHalfASecond();
    void shakeMovesAroundAndRestores();
    void secondShakeShakesAgain();
    void shakeWithoutWidgetDoesNothing();

private:
    static int layoutIndexOf(VSimpleToolBoxArea &area, QWidget *w)
    {
        return area.layout()->indexOf(w);
    }
};

class ClickReceiver : public QObject
{
    Q_OBJECT
public:
    int clicks = 0;
public Q_SLOTS:
    void onClicked(bool) { ++clicks; }
};

void tst_VSimpleToolBox::receiverMemberIsConnected()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    ClickReceiver receiver;
    VSimpleToolBox box;
    VSimpleToolBoxButton *added
        = box.addButton(QIcon(), QStringLiteral("a"), &receiver, SLOT(onClicked(bool)));
    VSimpleToolBoxButton *inserted
        = box.insertButton(0, QIcon(), QStringLiteral("b"), &receiver, SLOT(onClicked(bool)));
    added->click();
    inserted->click();
    QCOMPARE(receiver.clicks, 2);
}

void tst_VSimpleToolBox::insertButtonPastEndAppends_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("front") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("count") << 2 << 2;
    QTest::newRow("past end") << 9 << 2;
}

void tst_VSimpleToolBox::insertButtonPastEndAppends()
{
    QFETCH(int, index);
    QFETCH(int, expectedRow);
    VSimpleToolBoxArea area;
    VSimpleToolBoxButton *a = area.addButton(QIcon(), QStringLiteral("a"));
    VSimpleToolBoxButton *b = area.addButton(QIcon(), QStringLiteral("b"));
    VSimpleToolBoxButton *c = area.insertButton(index, QIcon(), QStringLiteral("c"));
    QCOMPARE(layoutIndexOf(area, c), expectedRow);
    QCOMPARE(area.buttonList().size(), 3);
    QVERIFY(layoutIndexOf(area, a) < layoutIndexOf(area, b));
}

void tst_VSimpleToolBox::buttonAddedAfterAreasLandsAboveLineAndStretch()
{
    VSimpleToolBox box;
    VSimpleToolBoxButton *first = box.addButton(QIcon(), QStringLiteral("first"));
    VSimpleToolBoxArea *area = box.createArea(first);
    VSimpleToolBoxButton *second = box.addButton(QIcon(), QStringLiteral("second"));
    QVBoxLayout *layout = box.layout();
    QCOMPARE(layout->indexOf(first), 0);
    QCOMPARE(layout->indexOf(area), 1);
    QCOMPARE(layout->indexOf(second), 2);
    QCOMPARE(layout->count(), 5);
    QVERIFY(layout->itemAt(3)->widget());
    QCOMPARE(layout->itemAt(3)->widget()->height(), 1);
    QVERIFY(layout->itemAt(4)->spacerItem());
    QCOMPARE(box.minimumWidth(), 185);
    QVERIFY(second->drawHighlight());
}

void tst_VSimpleToolBox::choosingButtonOpensItsAreaAndClicksFirst()
{
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxButton *two = box.addButton(QIcon(), QStringLiteral("two"));
    VSimpleToolBoxArea *areaOne = box.createArea(one);
    VSimpleToolBoxArea *areaTwo = box.createArea(two);
    VSimpleToolBoxButton *inner = areaOne->addButton(QIcon(), QStringLiteral("inner"));
    QSignalSpy innerClicked(inner, &QAbstractButton::clicked);
    box.show();
    QVERIFY(areaOne->isHidden());

    one->click();
    QVERIFY(one->isChecked());
    QVERIFY(areaOne->isVisible());
    QCOMPARE(innerClicked.count(), 1);
    QVERIFY(inner->isChecked());

    two->click();
    QVERIFY(!one->isChecked());
    QVERIFY(areaOne->isHidden());
    QVERIFY(areaTwo->isVisible());
}

void tst_VSimpleToolBox::clickingCheckedButtonKeepsItChecked()
{
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxArea *area = box.createArea(one);
    box.show();
    one->click();
    one->click();
    QVERIFY(one->isChecked());
    QVERIFY(area->isVisible());
}

void tst_VSimpleToolBox::buttonListListsBoxThenAreas()
{
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxButton *two = box.addButton(QIcon(), QStringLiteral("two"));
    VSimpleToolBoxArea *areaOne = box.createArea(one);
    VSimpleToolBoxArea *areaTwo = box.createArea(two);
    VSimpleToolBoxButton *b = areaTwo->addButton(QIcon(), QStringLiteral("b"));
    VSimpleToolBoxButton *a = areaOne->addButton(QIcon(), QStringLiteral("a"));
    const QList<QAbstractButton *> expected { one, two, a, b };
    QCOMPARE(box.buttonList(), expected);
    delete areaOne;
    const QList<QAbstractButton *> afterDelete { one, two, b };
    QCOMPARE(box.buttonList(), afterDelete);
}

void tst_VSimpleToolBox::hideAreaFromAreaButtonUnchecksOwnerSilently()
{
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxArea *area = box.createArea(one);
    VSimpleToolBoxButton *inner = area->addButton(QIcon(), QStringLiteral("inner"));
    box.show();
    one->click();
    QSignalSpy toggled(one, &QAbstractButton::toggled);
    inner->hideArea();
    QVERIFY(!one->isChecked());
    QVERIFY(area->isHidden());
    QCOMPARE(toggled.count(), 0);

    inner->showArea();
    QVERIFY(one->isChecked());
    QVERIFY(area->isVisible());
    QCOMPARE(toggled.count(), 0);

    // A button directly in the box has no area of its own to show or hide.
    one->hideArea();
    QVERIFY(one->isChecked());
}

void tst_VSimpleToolBox::checkedButtonIsTallerAndBold()
{
    VSimpleToolBoxButton button;
    button.setText(QStringLiteral("Settings"));
    QPixmap icon(20, 30);
    icon.fill(Qt::red);
    button.setIcon(QIcon(icon));
    QFont bold = button.font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics fm(bold);
    const QSize unchecked(
        fm.horizontalAdvance(QStringLiteral("Settings")) + 20 + 10, std::max(30, fm.height()) + 12);
    QCOMPARE(button.sizeHint(), unchecked);
    button.setChecked(true);
    QCOMPARE(button.sizeHint(), unchecked + QSize(0, 1));
}

void tst_VSimpleToolBox::backgroundsOnlyUnderProgramStyle()
{
    for (bool program : { false, true }) {
        ScopedRecordingStyle style(program);
        VSimpleToolBox box;
        VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
        VSimpleToolBoxArea *area = box.createArea(one);
        area->addButton(QIcon(), QStringLiteral("inner"));
        box.resize(200, 300);
        box.show();
        one->click();
        style->clear();
        WidgetTest::render(&box);
        QCOMPARE(style->askedFor(RecordingStyle::Primitive, VStyle::VPE_LeftSideBack), program);
        QCOMPARE(style->askedFor(RecordingStyle::Primitive, VStyle::VPE_ToolBoxAreaBack), program);
        if (program) {
            const auto back = style->primitives(VStyle::VPE_LeftSideBack);
            QVERIFY(back.first().state & QStyle::State_Mini);
            QVERIFY(back.first().state & QStyle::State_Enabled);
        }
        // The checked box button shows the chosen look.
        QCOMPARE(style->primitives(VStyle::VPE_ToolBoxButtonBackSelected).size(), 1);
    }
}

void tst_VSimpleToolBox::areaButtonPaintsNoBackgroundAndNoWhiteRow()
{
    ScopedRecordingStyle style(true);
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxArea *area = box.createArea(one);
    VSimpleToolBoxButton *a = area->addButton(QIcon(), QStringLiteral("a"));
    VSimpleToolBoxButton *b = area->addButton(QIcon(), QStringLiteral("b"));
    box.resize(200, 300);
    box.show();
    one->click();
    style->clear();
    b->resize(100, 30);
    const QImage image = WidgetTest::render(b);
    QVERIFY(!style->askedFor(RecordingStyle::Primitive, VStyle::VPE_ToolBoxButtonBack));
    QVERIFY(image.pixelColor(50, 0) != QColor(Qt::white));
    Q_UNUSED(a);
}

void tst_VSimpleToolBox::whiteRowAboveAllButFirstBoxButton()
{
    ScopedRecordingStyle style(true);
    VSimpleToolBox box;
    VSimpleToolBoxButton *one = box.addButton(QIcon(), QStringLiteral("one"));
    VSimpleToolBoxButton *two = box.addButton(QIcon(), QStringLiteral("two"));
    one->resize(100, 30);
    two->resize(100, 30);
    QVERIFY(WidgetTest::render(one).pixelColor(50, 0) != QColor(Qt::white));
    QCOMPARE(WidgetTest::render(two).pixelColor(50, 0), QColor(Qt::white));
    const auto back = style->primitives(VStyle::VPE_ToolBoxButtonBack);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.last().rect, two->rect());
}

void tst_VSimpleToolBox::dragHoverClicksAfterHalfASecond()
{
    VSimpleToolBoxButton button;
    button.resize(100, 30);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(button.m_dragHoverTimer->interval(), 500);
    QVERIFY(button.m_dragHoverTimer->isActive());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&button, &leave);
    QVERIFY(!button.m_dragHoverTimer->isActive());

    QCoreApplication::sendEvent(&button, &enter);
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 2000);
}

void tst_VSimpleToolBox::shakeMovesAroundAndRestores()
{
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.setMinimumSize(50, 60);
    window.show();
    auto *shaker = new VShakeWidget(&window);
    QCOMPARE(shaker->parent(), &window);
    shaker->setShakeDuration(1);
    shaker->setShakeTimes(20);
    const QPoint home = window.pos();
    int moves = 0;
    bool movedAway = false;
    bool withinFive = true;
    bool fixedWhileShaking = true;
    struct MoveWatcher : QObject
    {
        std::function<void()> onMove;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Move)
                onMove();
            return false;
        }
    } watcher;
    watcher.onMove = [&]() {
        ++moves;
        const QPoint d = window.pos() - home;
        movedAway = movedAway || !d.isNull();
        withinFive = withinFive && std::abs(d.x()) <= 5 && std::abs(d.y()) <= 5;
        fixedWhileShaking
            = fixedWhileShaking && (window.minimumSize() == window.size() || window.pos() == home);
    };
    window.installEventFilter(&watcher);
    shaker->shakeWidget();
    QTRY_COMPARE(window.minimumSize(), QSize(50, 60));
    QCOMPARE(window.pos(), home);
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(movedAway);
    QVERIFY(withinFive);
    QVERIFY(fixedWhileShaking);
    QVERIFY(moves > 5);
}

void tst_VSimpleToolBox::secondShakeShakesAgain()
{
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint home = window.pos();
    VShakeWidget shaker(&window);
    shaker.setParent(nullptr);
    shaker.setShakeDuration(1);
    shaker.setShakeTimes(30);
    shaker.shakeWidget();
    QTRY_COMPARE(window.minimumSize(), QSize(0, 0));
    QTRY_COMPARE(window.pos(), home);
    int moves = 0;
    struct MoveCounter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Move)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &moves;
    window.installEventFilter(&counter);
    shaker.shakeWidget();
    QCOMPARE(window.minimumSize(), window.size());
    QTRY_COMPARE(window.minimumSize(), QSize(0, 0));
    QTRY_COMPARE(window.pos(), home);
    QVERIFY(moves > 10);
}

void tst_VSimpleToolBox::shakeWithoutWidgetDoesNothing()
{
    VShakeWidget shaker;
    shaker.shakeWidget();
    QTest::qWait(20);
    QVERIFY(shaker.parent() == nullptr);
}

QTEST_MAIN(tst_VSimpleToolBox)
#include "tst_vsimpletoolbox.moc"
