// The automatic hiding of the main menu bar, driven by real mouse moves on a virtual X server:
// the pointer is moved there and the panel's check reads where it is.

#include "commtestsupport.h"
#include "statustestsupport.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vorlynuserinfopanel.h"
#include "vsettings.h"
#include "vstatusview.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace userinfopanelx11test {

constexpr int interval = 20;

// The main view in small: the menu bar, the panel below it and the rest of the window.
struct Window
{
    Window()
    {
        {
            VSettings settings(QStringLiteral("vorlyn"), UserScope);
            settings.beginGroup(QStringLiteral("view"));
            settings.setValue(VorlynUserInfoPanel::autoHideMenuKey(), true);
        }
        window = std::make_unique<VSexyBack>(nullptr);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new QMenuBar(window.get());
        file = bar->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("Quit"));
        view = bar->addMenu(QStringLiteral("View"));
        view->addAction(QStringLiteral("Auto hide menu"));
        panel = new VorlynUserInfoPanel(window.get());
        panel->setMenuTimerInterval(interval);
        rest = new QWidget(window.get());
        rest->setMinimumHeight(300);
        layout->addWidget(bar);
        layout->addWidget(panel);
        layout->addWidget(rest, 1);
        window->setGeometry(100, 100, 420, 480);
    }

    std::unique_ptr<VSexyBack> window;
    QMenuBar *bar = nullptr;
    QMenu *file = nullptr;
    QMenu *view = nullptr;
    VorlynUserInfoPanel *panel = nullptr;
    QWidget *rest = nullptr;
};

// Moves the pointer of the X server there and tells the widget of the move.
void moveMouse(QWidget *widget, const QPoint &position)
{
    QCursor::setPos(widget->mapToGlobal(position));
    QTest::mouseMove(widget, position);
}

// Lets the panel's check run several times.
void letTheCheckRun()
{
    QTest::qWait(6 * interval);
}

} // namespace userinfopanelx11test

namespace uipx = userinfopanelx11test;

class tst_VorlynUserInfoPanel_X11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void barFollowsTheMouse();
    void somethingOpenKeepsTheBar_data();
    void somethingOpenKeepsTheBar();
    void mouseOnTheBarKeepsIt();

private:
    // A shown window with the bar shown by the mouse over the panel.
    bool showBar(uipx::Window &w);
};

void tst_VorlynUserInfoPanel_X11::initTestCase()
{
    QVERIFY(statustest::installSkins());
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("100003")));
    VStatusView::setDelays(600000, 600000, 600000);
}

void tst_VorlynUserInfoPanel_X11::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VorlynUserInfoPanel_X11::init()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("QObject::(dis)?connect|connectSlotsByName")));
}

void tst_VorlynUserInfoPanel_X11::cleanup()
{
    if (VCommMain::existingInstance())
        QVERIFY(commtest::destroyFacade());
}

bool tst_VorlynUserInfoPanel_X11::showBar(uipx::Window &w)
{
    w.panel->setMenuBar(w.bar, { w.file, w.view });
    if (!w.bar->isHidden())
        return false;
    w.window->show();
    if (!QTest::qWaitForWindowExposed(w.window.get()))
        return false;
    uipx::moveMouse(w.panel, w.panel->rect().center());
    return QTest::qWaitFor([&w] { return w.bar->isVisible(); }, 5000);
}

void tst_VorlynUserInfoPanel_X11::barFollowsTheMouse()
{
    uipx::Window w;
    QVERIFY(w.panel->autoHideMenu());
    w.panel->setMenuBar(w.bar, { w.file, w.view });
    // Hidden at once.
    QVERIFY(w.bar->isHidden());
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    uipx::moveMouse(w.rest, w.rest->rect().center());
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isHidden());
    // The lowest 4 pixels of the panel do not bring it back.
    uipx::moveMouse(w.panel, QPoint(w.panel->width() / 2, w.panel->height() - 3));
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isHidden());
    uipx::moveMouse(w.panel, QPoint(w.panel->width() / 2, w.panel->height() / 2));
    QTRY_VERIFY(w.bar->isVisible());
    // While the mouse stays on the panel, the bar stays.
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isVisible());
    uipx::moveMouse(w.rest, QPoint(w.rest->width() / 2, w.rest->height() - 20));
    QTRY_VERIFY(w.bar->isHidden());
    // Outside the window, to its side, the bar goes as well.
    uipx::moveMouse(w.panel, w.panel->rect().center());
    QTRY_VERIFY(w.bar->isVisible());
    uipx::moveMouse(
        w.window.get(), QPoint(w.window->width() + 40, w.panel->geometry().center().y()));
    QTRY_VERIFY(w.bar->isHidden());
}

void tst_VorlynUserInfoPanel_X11::somethingOpenKeepsTheBar_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a menu of the bar") << QStringLiteral("bar menu");
    QTest::newRow("the panel menu") << QStringLiteral("panel menu");
    QTest::newRow("the status list") << QStringLiteral("status list");
}

void tst_VorlynUserInfoPanel_X11::somethingOpenKeepsTheBar()
{
    QFETCH(QString, what);
    uipx::Window w;
    QVERIFY(showBar(w));
    QWidget *open = nullptr;
    if (what == QStringLiteral("bar menu")) {
        w.view->popup(w.bar->mapToGlobal(w.bar->actionGeometry(w.view->menuAction()).bottomLeft()));
        open = w.view;
    } else if (what == QStringLiteral("panel menu")) {
        QTest::mouseClick(w.panel->vbUsername, Qt::LeftButton, {}, QPoint(3, 3));
        open = w.panel->findChild<QMenu *>();
    } else {
        w.panel->leStatusView->popupView();
        QVERIFY(w.panel->leStatusView->isPopupVisible());
        open = w.panel->leStatusView->findChild<QAbstractItemView *>();
    }
    QVERIFY(open);
    QTRY_VERIFY(open->isVisible());
    // Far from the panel and from what is open.
    uipx::moveMouse(w.window.get(), QPoint(w.window->width() - 10, w.window->height() - 10));
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isVisible());
    open->hide();
    QTRY_VERIFY(w.bar->isHidden());
}

void tst_VorlynUserInfoPanel_X11::mouseOnTheBarKeepsIt()
{
    uipx::Window w;
    QVERIFY(showBar(w));
    uipx::moveMouse(w.bar, QPoint(w.bar->width() - 30, w.bar->height() / 2));
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isVisible());
    // Above the panel, though no longer on the bar, it stays too.
    uipx::moveMouse(w.window.get(), QPoint(w.window->width() + 30, w.bar->geometry().center().y()));
    uipx::letTheCheckRun();
    QVERIFY(w.bar->isVisible());
    uipx::moveMouse(w.rest, w.rest->rect().center());
    QTRY_VERIFY(w.bar->isHidden());
}

QTEST_MAIN(tst_VorlynUserInfoPanel_X11)
#include "tst_vorlynuserinfopanel_x11.moc"
