// The contact search pages on a real X server: Return on the person search page clicks the
// next auto-default button in the focus chain, and the start buttons underline their text while
// the mouse is over them.

#include "searchtestobjects.h"
#include "vbaseusermodel.h"
#include "vsearchcontactdialogpagestart.h"
#include "vsearchcontactdialogpagetargetsearch.h"
#include "vsearchcontactdialogstartbutton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace searchtest;

class tst_VSearchContactDialog_X11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void returnClicksTheSimpleSearch();
    void returnSkipsADisabledButton();
    void returnWithoutAnyButtonIsTakenAnyway();
    void startButtonUnderlinesUnderTheMouse();

private:
    QList<QPointer<TestTargetModel>> m_models;
};

void tst_VSearchContactDialog_X11::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("100731")));
    VSearchContactDialogTargetModel::setFactory([this](QObject *parent) {
        auto *model = new TestTargetModel(parent);
        m_models.append(model);
        return model;
    });
}

void tst_VSearchContactDialog_X11::cleanupTestCase()
{
    for (const QPointer<TestTargetModel> &model : std::as_const(m_models))
        delete model.data();
    VBaseUserModel::cleanup();
}

void tst_VSearchContactDialog_X11::returnClicksTheSimpleSearch()
{
    VSearchContactDialogPageTargetSearch page(nullptr);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.m_nickEdit->setFocus();
    QTRY_VERIFY(page.m_nickEdit->hasFocus());
    QTest::keyClicks(page.m_nickEdit, QStringLiteral("anna"));
    QTRY_VERIFY(page.m_startSearchButton1->isEnabled());
    const int before = m_models.size();
    QTest::keyClick(page.m_nickEdit, Qt::Key_Return);
    QTRY_COMPARE(m_models.size(), before + 1);
    QVERIFY(m_models.last()->m_options.testFlag(Vo::TargetSearch));
    QCOMPARE(m_models.last()->m_requests.first().value, QVariant(QStringLiteral("anna")));
}

void tst_VSearchContactDialog_X11::returnSkipsADisabledButton()
{
    VSearchContactDialogPageTargetSearch page(nullptr);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.m_forenameEdit->setText(QStringLiteral("Bert"));
    page.m_nickEdit->setFocus();
    QTRY_VERIFY(page.m_nickEdit->hasFocus());
    QTRY_VERIFY(page.m_startSearchButton2->isEnabled());
    QVERIFY(!page.m_startSearchButton1->isEnabled());
    const int before = m_models.size();
    QTest::keyClick(page.m_nickEdit, Qt::Key_Enter);
    // The extended search ran: no target flag, the forename as condition.
    QTRY_COMPARE(m_models.size(), before + 1);
    QVERIFY(!m_models.last()->m_options.testFlag(Vo::TargetSearch));
    QCOMPARE(int(m_models.last()->m_requests.first().role), int(Vo::ForenameRole));
}

void tst_VSearchContactDialog_X11::returnWithoutAnyButtonIsTakenAnyway()
{
    VSearchContactDialogPageTargetSearch page(nullptr);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.m_nickEdit->setFocus();
    QTRY_VERIFY(page.m_nickEdit->hasFocus());
    const int before = m_models.size();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    press.ignore();
    QCoreApplication::sendEvent(&page, &press);
    QVERIFY(press.isAccepted());
    QCoreApplication::processEvents();
    QCOMPARE(m_models.size(), before);
}

void tst_VSearchContactDialog_X11::startButtonUnderlinesUnderTheMouse()
{
    QWidget window;
    window.resize(400, 200);
    auto *button = new VSearchContactDialogStartButton(&window);
    button->setGeometry(20, 20, 177, 77);
    button->setText(QStringLiteral("Rovedavov Search"));
    QWidget *away = new QWidget(&window);
    away->setGeometry(250, 20, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(away->mapToGlobal(QPoint(50, 50)));
    QTest::mouseMove(away, QPoint(50, 50));
    QTRY_VERIFY(!button->underMouse());
    const QImage plain = button->grab().toImage();

    QCursor::setPos(button->mapToGlobal(QPoint(10, 10)));
    QTest::mouseMove(button, QPoint(10, 10));
    QTRY_VERIFY(button->underMouse());
    const QImage hovered = button->grab().toImage();
    QVERIFY(plain != hovered);

    // Disabled: no underline even under the mouse.
    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    button->setEnabled(true);
    QCursor::setPos(away->mapToGlobal(QPoint(50, 50)));
    QTest::mouseMove(away, QPoint(50, 50));
    QTRY_VERIFY(!button->underMouse());
    QCOMPARE(button->grab().toImage(), plain);
    QCOMPARE(disabled, plain);
}

QTEST_MAIN(tst_VSearchContactDialog_X11)
#include "tst_vsearchcontactdialog_x11.moc"
