#include "partnersearchtestsupport.h"
#include "vlinkbutton.h"
#include "vsearchcontactdialogpageprofile.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace { } // namespace

// The search profile page with small info objects: what it shows, and when it lets an info go.
class tst_VSearchContactDialogPageProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsEmpty();
    void showsTheInfoAndItsAction();
    void hidesAndIgnoresAnUnavailableAction();
    void followsTheInfosChanges();
    void keepsAnInfoHeldByHistory();
    void releasingTheShownInfoDeletesItAndItsWidget();
    void reopeningTheSameInfoMakesItsWidgetAgain();
    void invalidParameterLeavesThePageEmpty_data();
    void invalidParameterLeavesThePageEmpty();
    void infoWithoutWidgetLeavesTheContainer();
    void restoreStateTakesTheInfoOver();
    void backLinkStepsBack();
    void destructionKeepsOnlyHeldInfos();

private:
    VLinkButton *backLink() const
    {
        return m_page->findChild<VLinkButton *>(QStringLiteral("m_backLinkButton"));
    }
    VLinkButton *actionLink() const
    {
        return m_page->findChild<VLinkButton *>(QStringLiteral("m_chatLinkButton"));
    }
    QWidget *container() const
    {
        return m_page->findChild<QWidget *>(QStringLiteral("m_infoDemonstratorContainer"));
    }

    std::unique_ptr<QWidget> m_window;
    VSearchContactDialogPageProfile *m_page = nullptr;
};

void tst_VSearchContactDialogPageProfile::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(608, 422);
    m_page = new VSearchContactDialogPageProfile(m_window.get());
    m_page->resize(608, 422);
    m_window->show();
    m_page->show();
}

void tst_VSearchContactDialogPageProfile::cleanup()
{
    m_window.reset();
    m_page = nullptr;
    // No profile widget may outlive the info it draws from.
    QCOMPARE(ProfileWidget::s_outlivedInfo, 0);
}

void tst_VSearchContactDialogPageProfile::startsEmpty()
{
    QVERIFY(backLink());
    QCOMPARE(backLink()->text(), QStringLiteral("Back to overview"));
    QVERIFY(!actionLink()->isVisible());
    QVERIFY(!container()->findChild<QLabel *>(QStringLiteral("profileWidget")));
    QCOMPARE(m_page->saveState().toULongLong(), 0ULL);
}

void tst_VSearchContactDialogPageProfile::showsTheInfoAndItsAction()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("Anna"));
    m_page->openPage(addressOf(info));

    auto *widget = container()->findChild<QLabel *>(QStringLiteral("profileWidget"));
    QVERIFY(widget);
    QCOMPARE(widget->text(), QStringLiteral("Anna"));
    QVERIFY(widget->isVisible());
    QCOMPARE(container()->layout()->contentsMargins(), QMargins(0, 0, 0, 5));
    QVERIFY(actionLink()->isVisible());
    QCOMPARE(actionLink()->text(), QStringLiteral("Start chat"));
    QVERIFY(!actionLink()->icon().isNull());

    actionLink()->click();
    QCOMPARE(info->m_triggered, 0); // the click reaches the page in a later turn
    QTRY_COMPARE(info->m_triggered, 1);

    m_page->openPage(QVariant());
    QVERIFY(info.isNull()); // not held by any state: the page deleted it
}

void tst_VSearchContactDialogPageProfile::hidesAndIgnoresAnUnavailableAction()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("Ben"), false);
    m_page->openPage(addressOf(info));
    QVERIFY(!actionLink()->isVisible());
    // Even a click that reaches the button (by code) runs nothing.
    actionLink()->click();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(info->m_triggered, 0);
    m_page->openPage(QVariant());
    QVERIFY(info.isNull());
}

void tst_VSearchContactDialogPageProfile::followsTheInfosChanges()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("Carla"), false);
    m_page->openPage(addressOf(info));
    QVERIFY(!actionLink()->isVisible());
    info->setActionAvailable(true);
    QTRY_VERIFY(actionLink()->isVisible());
    info->setActionAvailable(false);
    QTRY_VERIFY(!actionLink()->isVisible());
    m_page->openPage(QVariant());
}

void tst_VSearchContactDialogPageProfile::keepsAnInfoHeldByHistory()
{
    QPointer<TestProfileInfo> first = new TestProfileInfo(QStringLiteral("first"));
    m_page->openPage(addressOf(first));
    const QVariant firstState = m_page->saveState();
    QCOMPARE(firstState.toULongLong(), qulonglong(quintptr(first.data())));
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(first), 1);

    QPointer<TestProfileInfo> second = new TestProfileInfo(QStringLiteral("second"));
    m_page->openPage(addressOf(second));
    QVERIFY(!first.isNull()); // the history still holds it
    QVERIFY(first->m_widgets.first().isNull()); // but its widget is gone
    QCOMPARE(container()->findChildren<QLabel *>(QStringLiteral("profileWidget")).size(), 1);

    m_page->releaseState(firstState);
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(second), 0);

    m_page->openPage(QVariant());
    QVERIFY(second.isNull());
}

void tst_VSearchContactDialogPageProfile::releasingTheShownInfoDeletesItAndItsWidget()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("shown"));
    m_page->openPage(addressOf(info));
    const QVariant state = m_page->saveState();
    QPointer<QLabel> widget = info->m_widgets.first();
    QVERIFY(!widget.isNull());

    m_page->releaseState(state);
    QVERIFY(info.isNull());
    QVERIFY(widget.isNull());
    QVERIFY(!actionLink()->isVisible());
    QCOMPARE(m_page->saveState().toULongLong(), 0ULL);
    // A later refresh (here: a show) finds nothing dangling.
    m_page->hide();
    m_page->show();
    QVERIFY(!actionLink()->isVisible());
}

void tst_VSearchContactDialogPageProfile::reopeningTheSameInfoMakesItsWidgetAgain()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("same"));
    m_page->openPage(addressOf(info));
    m_page->openPage(addressOf(info));
    QVERIFY(!info.isNull());
    QCOMPARE(info->m_widgets.size(), 2);
    QVERIFY(info->m_widgets.at(0).isNull());
    QVERIFY(!info->m_widgets.at(1).isNull());
    QCOMPARE(container()->findChildren<QLabel *>(QStringLiteral("profileWidget")).size(), 1);
    m_page->openPage(QVariant());
    QVERIFY(info.isNull());
}

void tst_VSearchContactDialogPageProfile::invalidParameterLeavesThePageEmpty_data()
{
    QTest::addColumn<QVariant>("parameter");
    QTest::newRow("invalid") << QVariant();
    QTest::newRow("zero") << QVariant(qulonglong(0));
    QTest::newRow("text") << QVariant(QStringLiteral("no address"));
}

void tst_VSearchContactDialogPageProfile::invalidParameterLeavesThePageEmpty()
{
    QFETCH(QVariant, parameter);
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("dropped"));
    m_page->openPage(addressOf(info));
    m_page->openPage(parameter);
    QVERIFY(info.isNull());
    QVERIFY(!actionLink()->isVisible());
    QVERIFY(!container()->findChild<QLabel *>(QStringLiteral("profileWidget")));
}

void tst_VSearchContactDialogPageProfile::infoWithoutWidgetLeavesTheContainer()
{
    QPointer<TestProfileInfo> first = new TestProfileInfo(QStringLiteral("with widget"));
    m_page->openPage(addressOf(first));
    QLayout *layout = container()->layout();
    QVERIFY(layout);

    auto *bare = new TestProfileInfo(QStringLiteral("bare"));
    bare->m_makesWidget = false;
    QPointer<TestProfileInfo> guard = bare;
    m_page->openPage(addressOf(bare));
    QCOMPARE(container()->layout(), layout);
    QVERIFY(!container()->findChild<QLabel *>(QStringLiteral("profileWidget")));
    QVERIFY(actionLink()->isVisible());
    m_page->openPage(QVariant());
    QVERIFY(guard.isNull());
}

void tst_VSearchContactDialogPageProfile::restoreStateTakesTheInfoOver()
{
    QPointer<TestProfileInfo> info = new TestProfileInfo(QStringLiteral("restored"));
    m_page->openPage(addressOf(info));
    const QVariant state = m_page->saveState();
    m_page->openPage(QVariant()); // held: survives
    QVERIFY(!info.isNull());
    m_page->restoreState(state);
    QVERIFY(container()->findChild<QLabel *>(QStringLiteral("profileWidget")));
    QVERIFY(actionLink()->isVisible());
    m_page->releaseState(state);
    QVERIFY(info.isNull());
}

void tst_VSearchContactDialogPageProfile::backLinkStepsBack()
{
    QSignalSpy back(m_page, &VSearchContactDialogPageBase::signalOnSwitchBack);
    backLink()->click();
    QCOMPARE(back.size(), 0);
    QTRY_COMPARE(back.size(), 1);
}

void tst_VSearchContactDialogPageProfile::destructionKeepsOnlyHeldInfos()
{
    QPointer<TestProfileInfo> held = new TestProfileInfo(QStringLiteral("held"));
    m_page->openPage(addressOf(held));
    const QVariant state = m_page->saveState();
    m_window.reset();
    QVERIFY(!held.isNull());
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(held), 1);
    VSearchContactDialogPageBase::releaseStateObject(held);
    delete held.data();

    init();
    QPointer<TestProfileInfo> shown = new TestProfileInfo(QStringLiteral("shown"));
    m_page->openPage(addressOf(shown));
    m_window.reset();
    QVERIFY(shown.isNull());
}

QTEST_MAIN(tst_VSearchContactDialogPageProfile)
#include "tst_vsearchcontactdialogpageprofile.moc"
