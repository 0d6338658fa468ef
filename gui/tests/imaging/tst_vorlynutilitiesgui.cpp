#include "vlabel.h"
#include "vlinkbutton.h"
#include "vorlynutilitiesgui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using vorlyn::VorlynUtilitiesGui;

namespace {

// Counts the show, hide, enable-change and move/resize events a widget gets.
class UtilitiesEventCounter : public QObject
{
public:
    explicit UtilitiesEventCounter(QWidget *widget) { widget->installEventFilter(this); }
    int shows = 0;
    int hides = 0;
    int enableChanges = 0;
    int geometryChanges = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            ++shows;
            break;
        case QEvent::Hide:
            ++hides;
            break;
        case QEvent::EnabledChange:
            ++enableChanges;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            ++geometryChanges;
            break;
        default:
            break;
        }
        return false;
    }
};

QWidget *utilitiesWidgetOfKind(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("QLineEdit"))
        return new QLineEdit(parent);
    if (kind == QLatin1String("VLabel"))
        return new vorlyn::VLabel(parent);
    if (kind == QLatin1String("QLabel"))
        return new QLabel(parent);
    if (kind == QLatin1String("VLinkButton"))
        return new vorlyn::VLinkButton(parent);
    if (kind == QLatin1String("QPushButton"))
        return new QPushButton(parent);
    if (kind == QLatin1String("QCheckBox"))
        return new QCheckBox(parent);
    if (kind == QLatin1String("QTextBrowser"))
        return new QTextBrowser(parent);
    if (kind == QLatin1String("QTextEdit"))
        return new QTextEdit(parent);
    return new QWidget(parent);
}

// The widget Tab moves the focus to: the next one in the focus chain that takes focus.
QWidget *utilitiesNextTabStop(QWidget *widget)
{
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return nullptr;
}

QString utilitiesTextOf(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<vorlyn::VLabel *>(widget))
        return label->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return edit->toPlainText();
    return widget->windowTitle();
}

} // namespace

class tst_VorlynUtilitiesGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nullWidgetsAreIgnored();
    void widgetVisibleChangesOnlyWhenDifferent();
    void widgetVisibleListSkipsNulls();
    void widgetEnableChangesOnlyWhenDifferent();
    void widgetMove_data();
    void widgetMove();
    void widgetText_data();
    void widgetText();
    void widgetTextInTextBrowserIsPlain();
    void saveAndLoadState_data();
    void saveAndLoadState();
    void loadStateIgnoresValuesOutOfRange_data();
    void loadStateIgnoresValuesOutOfRange();
    void tabulateSkipsWidgetsWithoutFocus();
    void tabulateWithFewerThanTwoChangesNothing();
    void redrawEverythingRepaintsVisibleWindowsOnly();
    void fileMimeType_data();
    void fileMimeType();

    void leftDragMovesWindowKeepingPointUnderMouse();
    void dragMovesTopLevelWindowOfChild();
    void rightPressIsPassedOn();
    void trackingIsOffAfterDragEvenWhenOnBefore();
    void releaseNotSeenEndsDragAtNextMove();
    void disabledDraggingDoesNotMove();
};

void tst_VorlynUtilitiesGui::nullWidgetsAreIgnored()
{
    VorlynUtilitiesGui::widgetVisible(static_cast<QWidget *>(nullptr), true);
    VorlynUtilitiesGui::widgetEnable(static_cast<QWidget *>(nullptr), false);
    VorlynUtilitiesGui::widgetMove(nullptr, QRect(1, 2, 3, 4), true);
    VorlynUtilitiesGui::widgetText(nullptr, QStringLiteral("x"));
    QVERIFY(!VorlynUtilitiesGui::widgetSaveState(nullptr).isValid());
    VorlynUtilitiesGui::widgetLoadState(nullptr, 1);
    VorlynUtilitiesGui::widgetTabulate({ nullptr, nullptr });
    VorlynUtilitiesGui::enableDragWidgetWithMouse(nullptr, true);
}

void tst_VorlynUtilitiesGui::widgetVisibleChangesOnlyWhenDifferent()
{
    QWidget window;
    auto *child = new QWidget(&window);
    UtilitiesEventCounter counter(child);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int showsAtStart = counter.shows;

    VorlynUtilitiesGui::widgetVisible(child, true); // already visible
    QCOMPARE(counter.shows, showsAtStart);
    QCOMPARE(counter.hides, 0);

    VorlynUtilitiesGui::widgetVisible(child, false);
    QVERIFY(child->isHidden());
    QCOMPARE(counter.hides, 1);
    VorlynUtilitiesGui::widgetVisible(child, false); // already hidden
    QCOMPARE(counter.hides, 1);

    VorlynUtilitiesGui::widgetVisible(child, true);
    QVERIFY(child->isVisible());
    QCOMPARE(counter.shows, showsAtStart + 1);
}

void tst_VorlynUtilitiesGui::widgetVisibleListSkipsNulls()
{
    QWidget window;
    auto *first = new QWidget(&window);
    auto *second = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::widgetVisible({ first, nullptr, second }, false);
    QVERIFY(first->isHidden());
    QVERIFY(second->isHidden());
    VorlynUtilitiesGui::widgetEnable({ nullptr, first, second }, false);
    QVERIFY(!first->isEnabled());
    QVERIFY(!second->isEnabled());
}

void tst_VorlynUtilitiesGui::widgetEnableChangesOnlyWhenDifferent()
{
    QWidget widget;
    UtilitiesEventCounter counter(&widget);
    VorlynUtilitiesGui::widgetEnable(&widget, true);
    QCOMPARE(counter.enableChanges, 0);
    VorlynUtilitiesGui::widgetEnable(&widget, false);
    QVERIFY(!widget.isEnabled());
    QCOMPARE(counter.enableChanges, 1);
    VorlynUtilitiesGui::widgetEnable(&widget, false);
    QCOMPARE(counter.enableChanges, 1);
}

void tst_VorlynUtilitiesGui::widgetMove_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("keepHeight");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("changes");
    // The child starts at (10, 20) with size 100 x 50.
    QTest::newRow("same geometry")
        << QRect(10, 20, 100, 50) << false << QRect(10, 20, 100, 50) << false;
    QTest::newRow("new geometry") << QRect(5, 6, 70, 80) << false << QRect(5, 6, 70, 80) << true;
    QTest::newRow("keep height, other height")
        << QRect(30, 40, 120, 999) << true << QRect(30, 40, 120, 50) << true;
    QTest::newRow("keep height, only height differs")
        << QRect(10, 20, 100, 7) << true << QRect(10, 20, 100, 50) << false;
}

void tst_VorlynUtilitiesGui::widgetMove()
{
    QFETCH(QRect, target);
    QFETCH(bool, keepHeight);
    QFETCH(QRect, expected);
    QFETCH(bool, changes);
    QWidget window;
    auto *child = new QWidget(&window);
    child->setGeometry(10, 20, 100, 50);
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    UtilitiesEventCounter counter(child);
    VorlynUtilitiesGui::widgetMove(child, target, keepHeight);
    QCOMPARE(child->geometry(), expected);
    QCOMPARE(counter.geometryChanges > 0, changes);
}

void tst_VorlynUtilitiesGui::widgetText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("takesText");
    QTest::newRow("line edit") << QStringLiteral("QLineEdit") << true;
    QTest::newRow("VLabel") << QStringLiteral("VLabel") << true;
    QTest::newRow("label") << QStringLiteral("QLabel") << true;
    QTest::newRow("VLinkButton") << QStringLiteral("VLinkButton") << true;
    QTest::newRow("push button") << QStringLiteral("QPushButton") << true;
    QTest::newRow("check box gets the button text") << QStringLiteral("QCheckBox") << true;
    QTest::newRow("text edit") << QStringLiteral("QTextEdit") << true;
    QTest::newRow("plain widget is left alone") << QStringLiteral("QWidget") << false;
}

void tst_VorlynUtilitiesGui::widgetText()
{
    QFETCH(QString, kind);
    QFETCH(bool, takesText);
    QWidget parent;
    QWidget *widget = utilitiesWidgetOfKind(kind, &parent);
    const QString before = utilitiesTextOf(widget);
    VorlynUtilitiesGui::widgetText(widget, QStringLiteral("Hello <b>you</b>"));
    QCOMPARE(utilitiesTextOf(widget), takesText ? QStringLiteral("Hello <b>you</b>") : before);
    // The same text again leaves the widget as it is.
    VorlynUtilitiesGui::widgetText(widget, QStringLiteral("Hello <b>you</b>"));
    QCOMPARE(utilitiesTextOf(widget), takesText ? QStringLiteral("Hello <b>you</b>") : before);
}

void tst_VorlynUtilitiesGui::widgetTextInTextBrowserIsPlain()
{
    QTextBrowser browser;
    VorlynUtilitiesGui::widgetText(&browser, QStringLiteral("<b>bold</b> & more"));
    // Plain text: the mark-up stays visible as characters.
    QCOMPARE(browser.toPlainText(), QStringLiteral("<b>bold</b> & more"));
    QVERIFY(browser.toHtml().contains(QLatin1String("&lt;b&gt;bold&lt;/b&gt; &amp; more")));
}

void tst_VorlynUtilitiesGui::saveAndLoadState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("state");
    QTest::newRow("line edit") << QStringLiteral("QLineEdit") << QVariant(QStringLiteral("typed"));
    QTest::newRow("combo box") << QStringLiteral("QComboBox") << QVariant(2);
    QTest::newRow("combo box cleared") << QStringLiteral("QComboBox") << QVariant(-1);
    QTest::newRow("check box checked") << QStringLiteral("QCheckBox") << QVariant(2);
    QTest::newRow("check box partly") << QStringLiteral("QCheckBox") << QVariant(1);
}

void tst_VorlynUtilitiesGui::saveAndLoadState()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, state);
    QWidget parent;
    QWidget *widget = nullptr;
    if (kind == QLatin1String("QComboBox")) {
        auto *combo = new QComboBox(&parent);
        combo->addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
        widget = combo;
    } else if (kind == QLatin1String("QCheckBox")) {
        auto *check = new QCheckBox(&parent);
        check->setTristate(true);
        widget = check;
    } else {
        widget = new QLineEdit(&parent);
    }
    const QVariant initial = VorlynUtilitiesGui::widgetSaveState(widget);
    QVERIFY(initial.isValid());
    VorlynUtilitiesGui::widgetLoadState(widget, state);
    QCOMPARE(VorlynUtilitiesGui::widgetSaveState(widget).toString(), state.toString());
    VorlynUtilitiesGui::widgetLoadState(widget, initial);
    QCOMPARE(VorlynUtilitiesGui::widgetSaveState(widget), initial);
}

void tst_VorlynUtilitiesGui::loadStateIgnoresValuesOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("state");
    QTest::newRow("check state 3") << QStringLiteral("QCheckBox") << QVariant(QStringLiteral("3"));
    QTest::newRow("check state -1") << QStringLiteral("QCheckBox") << QVariant(-1);
    QTest::newRow("check state not a number")
        << QStringLiteral("QCheckBox") << QVariant(QStringLiteral("on"));
    QTest::newRow("index equal to count") << QStringLiteral("QComboBox") << QVariant(3);
    QTest::newRow("index -2") << QStringLiteral("QComboBox") << QVariant(-2);
    QTest::newRow("index not a number")
        << QStringLiteral("QComboBox") << QVariant(QStringLiteral("first"));
    QTest::newRow("plain widget") << QStringLiteral("QWidget") << QVariant(1);
}

void tst_VorlynUtilitiesGui::loadStateIgnoresValuesOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, state);
    QWidget parent;
    QWidget *widget = nullptr;
    if (kind == QLatin1String("QComboBox")) {
        auto *combo = new QComboBox(&parent);
        combo->addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
        combo->setCurrentIndex(1);
        widget = combo;
    } else if (kind == QLatin1String("QCheckBox")) {
        auto *check = new QCheckBox(&parent);
        check->setChecked(true);
        widget = check;
    } else {
        widget = new QWidget(&parent);
    }
    const QVariant before = VorlynUtilitiesGui::widgetSaveState(widget);
    VorlynUtilitiesGui::widgetLoadState(widget, state);
    QCOMPARE(VorlynUtilitiesGui::widgetSaveState(widget), before);
}

void tst_VorlynUtilitiesGui::tabulateSkipsWidgetsWithoutFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *label = new QLabel(QStringLiteral("no focus"), &window);
    auto *second = new QLineEdit(&window);
    auto *third = new QPushButton(QStringLiteral("OK"), &window);
    third->setFocusPolicy(Qt::StrongFocus);
    // Built in another order than the chain wanted.
    layout->addWidget(third);
    layout->addWidget(second);
    layout->addWidget(label);
    layout->addWidget(first);
    QWidget::setTabOrder(third, second);
    QWidget::setTabOrder(second, first);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    VorlynUtilitiesGui::widgetTabulate({ first, label, nullptr, second, third });
    // Tab goes from each widget to the next one in the list that takes focus.
    QCOMPARE(utilitiesNextTabStop(first), second);
    QCOMPARE(utilitiesNextTabStop(second), third);
}

void tst_VorlynUtilitiesGui::tabulateWithFewerThanTwoChangesNothing()
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *label = new QLabel(&window);
    auto *second = new QLineEdit(&window);
    QWidget::setTabOrder(second, first);
    VorlynUtilitiesGui::widgetTabulate({ first, label, nullptr });
    VorlynUtilitiesGui::widgetTabulate({});
    QCOMPARE(utilitiesNextTabStop(second), first);
}

namespace {
class UtilitiesPaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};
} // namespace

void tst_VorlynUtilitiesGui::redrawEverythingRepaintsVisibleWindowsOnly()
{
    UtilitiesPaintCounter shown;
    UtilitiesPaintCounter hidden;
    shown.resize(50, 50);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QTRY_VERIFY(shown.paints > 0);
    QTest::qWait(50);
    const int before = shown.paints;
    VorlynUtilitiesGui::redrawEverything();
    QTRY_VERIFY(shown.paints > before);
    QCOMPARE(hidden.paints, 0);
}

void tst_VorlynUtilitiesGui::fileMimeType_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("mimeType");
    QTest::newRow("png") << QStringLiteral("/tmp/picture.png") << QStringLiteral("image/png");
    QTest::newRow("last dot counts")
        << QStringLiteral("archive.tar.zip") << QStringLiteral("application/zip");
    QTest::newRow("no suffix") << QStringLiteral("README") << QString();
    QTest::newRow("unknown suffix") << QStringLiteral("data.qqqzzz") << QString();
    QTest::newRow("empty name") << QString() << QString();
}

void tst_VorlynUtilitiesGui::fileMimeType()
{
    QFETCH(QString, fileName);
    QFETCH(QString, mimeType);
    const QString found = VorlynUtilitiesGui::getFileMimeType(fileName);
    QCOMPARE(found, mimeType);
    QCOMPARE(found.isNull(), mimeType.isNull());
}

// ---- dragging ----

void tst_VorlynUtilitiesGui::leftDragMovesWindowKeepingPointUnderMouse()
{
    QWidget window;
    window.resize(200, 150);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, true);
    const QPoint start = window.pos();
    const QPoint grip(20, 30);

    QTest::mousePress(&window, Qt::LeftButton, {}, grip);
    QVERIFY(window.hasMouseTracking());
    const QPoint globalTarget = window.mapToGlobal(QPoint(60, 50));
    QTest::mouseMove(&window, QPoint(60, 50));
    QTRY_COMPARE(window.pos(), start + QPoint(40, 20));
    // The point pressed is under the mouse again.
    QCOMPARE(window.mapFromGlobal(globalTarget), grip);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, grip);
    QVERIFY(!window.hasMouseTracking());

    // After the release, moves no longer drag.
    const QPoint after = window.pos();
    QTest::mouseMove(&window, QPoint(90, 90));
    QTest::qWait(20);
    QCOMPARE(window.pos(), after);
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, false);
}

void tst_VorlynUtilitiesGui::dragMovesTopLevelWindowOfChild()
{
    QWidget window;
    window.resize(300, 200);
    window.move(50, 60);
    auto *handle = new QWidget(&window);
    handle->setGeometry(10, 10, 100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(handle, true);
    const QPoint start = window.pos();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(handle, QPoint(25, 15));
    QTRY_COMPARE(window.pos(), start + QPoint(20, 10));
    QCOMPARE(handle->pos(), QPoint(10, 10)); // the child stays in its window
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(25, 15));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(handle, false);
}

namespace {
// Notes the mouse presses that reach it.
class UtilitiesPressCounter : public QWidget
{
public:
    QList<Qt::MouseButton> presses;

protected:
    void mousePressEvent(QMouseEvent *event) override { presses.append(event->button()); }
};
} // namespace

void tst_VorlynUtilitiesGui::rightPressIsPassedOn()
{
    UtilitiesPressCounter window;
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, true);
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(window.presses, QList<Qt::MouseButton> { Qt::RightButton });
    QVERIFY(!window.hasMouseTracking());
    QTest::mouseMove(&window, QPoint(80, 80));
    QTest::qWait(20);
    QCOMPARE(window.pos(), start);
    QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(80, 80));
    // The left button's press is the dragger's own.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(window.presses.size(), 1);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(20, 20));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, false);
}

void tst_VorlynUtilitiesGui::trackingIsOffAfterDragEvenWhenOnBefore()
{
    QWidget window;
    window.resize(200, 150);
    window.setMouseTracking(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, true);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&window, QPoint(30, 30));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(30, 30));
    QVERIFY(!window.hasMouseTracking());
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, false);
}

void tst_VorlynUtilitiesGui::releaseNotSeenEndsDragAtNextMove()
{
    QWidget window;
    window.resize(200, 150);
    window.move(100, 100);
    QWidget elsewhere; // not watched: the dragger does not see its events
    elsewhere.resize(100, 100);
    elsewhere.move(400, 400);
    window.show();
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, true);

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(window.hasMouseTracking()); // the dragger has not seen the release
    const QPoint start = window.pos();
    QTest::mouseMove(&window, QPoint(70, 70));
    QTest::qWait(20);
    QCOMPARE(window.pos(), start);
    QVERIFY(!window.hasMouseTracking());
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, false);
}

void tst_VorlynUtilitiesGui::disabledDraggingDoesNotMove()
{
    UtilitiesPressCounter window;
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, true);
    VorlynUtilitiesGui::enableDragWidgetWithMouse(&window, false);
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(window.presses.size(), 1); // the press reaches the widget again
    QTest::mouseMove(&window, QPoint(80, 80));
    QTest::qWait(20);
    QCOMPARE(window.pos(), start);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(80, 80));
}

QTEST_MAIN(tst_VorlynUtilitiesGui)
#include "tst_vorlynutilitiesgui.moc"
