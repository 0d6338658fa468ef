// The contact search dialog's frame: its history of page states, switching between pages by
// class name through queued connections, the tool bar, and the start page with the per-user
// "startpage" setting written to a real settings file.

#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialoghistory.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagestart.h"
#include "vsettings.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace searchtest {

// Everything the test pages were asked to do, in order: "<page>:<call>:<state>".
QStringList &callLog()
{
    static QStringList log;
    return log;
}

// A page whose state is a counter that grows with every save; saving can be switched off to
// give an invalid state. Every page call is logged.
class CountingPage : public VSearchContactDialogPageBase
{
    Q_OBJECT

public:
    explicit CountingPage(const QString &name, QWidget *parent = nullptr)
        : VSearchContactDialogPageBase(parent)
        , m_name(name)
    {
        s_alive.insert(this);
    }
    ~CountingPage() override { s_alive.remove(this); }

    void openPage(const QVariant &parameters) override
    {
        m_lastParameters = parameters;
        log(QStringLiteral("open"), parameters);
    }
    void retranslatePage() override { }
    QVariant saveState() override
    {
        if (!m_saves)
            return QVariant();
        const QVariant state = QString(m_name + QString::number(++m_saved));
        log(QStringLiteral("save"), state);
        return state;
    }
    void restoreState(const QVariant &state) override
    {
        m_restored = state;
        log(QStringLiteral("restore"), state);
    }
    void releaseState(const QVariant &state) override
    {
        QVERIFY(s_alive.contains(this));
        ++m_released;
        log(QStringLiteral("release"), state);
    }

    void requestSwitch(const QString &className, const QVariant &parameters)
    {
        Q_EMIT signalOnSwitchToPage(className, parameters);
    }
    void requestBack() { Q_EMIT signalOnSwitchBack(); }
    void requestClose() { Q_EMIT atCloseSearchDialog(); }

    QString m_name;
    bool m_saves = true;
    int m_saved = 0;
    int m_released = 0;
    QVariant m_restored;
    QVariant m_lastParameters;
    static QSet<const CountingPage *> s_alive;

private:
    void log(const QString &call, const QVariant &value)
    {
        callLog().append(m_name + QLatin1Char(':') + call + QLatin1Char(':') + value.toString());
    }
};

QSet<const CountingPage *> CountingPage::s_alive;

class PageA : public CountingPage
{
    Q_OBJECT
public:
    explicit PageA(QWidget *parent)
        : CountingPage(QStringLiteral("A"), parent)
    {
    }
};

class PageB : public CountingPage
{
    Q_OBJECT
public:
    explicit PageB(QWidget *parent)
        : CountingPage(QStringLiteral("B"), parent)
    {
    }
};

class PageC : public CountingPage
{
    Q_OBJECT
public:
    explicit PageC(QWidget *parent)
        : CountingPage(QStringLiteral("C"), parent)
    {
    }
};

} // namespace searchtest

using namespace searchtest;

class tst_VSearchContactDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void historyIgnoresNullPage();
    void historyDropsLaterEntriesOnNewPage();
    void historyRestoresOnlyValidStates();
    void historyBackAndForwardAtTheEnds();
    void historyReleasesEveryValidStateOnTeardown();

    void stateReferenceTable();

    void unknownPageChangesNothing();
    void firstSwitchMakesOneEntry();
    void backThenNewPageDropsTheLaterEntry();
    void toolBarBackAndForward();
    void pageRequestsBackAndClose();
    void closingReleasesEveryStateOnceWithPagesAlive();
    void openSearchPageParameters_data();
    void openSearchPageParameters();
    void toolBarSearchActions_data();
    void toolBarSearchActions();
    void signOutClosesTheDialog();
    void escapeClosesTheDialog();

    void startPageChoosesFromTheSetting_data();
    void startPageChoosesFromTheSetting();
    void startPageWithoutUserShowsItselfAndWritesNothing();
    void startPageShownInTheDialog();
    void startPageClicks_data();
    void startPageClicks();
    void startPageTickedWithoutChoiceStoresPersonSearch();
    void startPageBackRestoresTheCheckBox();
    void startPageNeverOpenedWritesNothing();

private:
    VSearchContactDialog *makeDialog(bool showStartPage);
    static QVariant storedStartPage();
    static void storeStartPage(const QVariant &value);
    static QList<QAction *> toolBarActions(VSearchContactDialog *dialog);
    static VSearchContactDialogPageStart *startPage(VSearchContactDialog *dialog);
    template <typename T> static T *page(VSearchContactDialog *dialog);
};

void tst_VSearchContactDialog::init()
{
    static int user = 7300;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    QVERIFY(VContact::currentUser().isValid());
    callLog().clear();
    VSearchContactDialog::setPageFactory(
        VSearchContactDialog::TargetSearchPage, [](QWidget *parent) { return new PageA(parent); });
    VSearchContactDialog::setPageFactory(
        VSearchContactDialog::TargetResultPage, [](QWidget *parent) { return new PageB(parent); });
    VSearchContactDialog::setPageFactory(
        VSearchContactDialog::DossaSearchPage, [](QWidget *parent) { return new PageC(parent); });
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaResultPage, {});
    VSearchContactDialog::setPageFactory(VSearchContactDialog::ProfilePage, {});
}

void tst_VSearchContactDialog::cleanup()
{
    VBaseUserModel::cleanup();
    QVERIFY(CountingPage::s_alive.isEmpty());
}

VSearchContactDialog *tst_VSearchContactDialog::makeDialog(bool showStartPage)
{
    auto *dialog = new VSearchContactDialog(showStartPage, nullptr);
    dialog->show();
    return dialog;
}

QVariant tst_VSearchContactDialog::storedStartPage()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("searchdialog"));
    return settings.value(QStringLiteral("startpage"));
}

void tst_VSearchContactDialog::storeStartPage(const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("searchdialog"));
    settings.setValue(QStringLiteral("startpage"), value);
}

QList<QAction *> tst_VSearchContactDialog::toolBarActions(VSearchContactDialog *dialog)
{
    return { dialog->m_toolBar->backwardPeanutAction(), dialog->m_toolBar->forwardPeanutAction() };
}

VSearchContactDialogPageStart *tst_VSearchContactDialog::startPage(VSearchContactDialog *dialog)
{
    return page<VSearchContactDialogPageStart>(dialog);
}

template <typename T> T *tst_VSearchContactDialog::page(VSearchContactDialog *dialog)
{
    for (VSearchContactDialogPageBase *p : dialog->pages()) {
        if (auto *t = qobject_cast<T *>(p))
            return t;
    }
    return nullptr;
}

// --- history -------------------------------------------------------------------------------

void tst_VSearchContactDialog::historyIgnoresNullPage()
{
    VSearchContactDialogHistory history;
    history.addPage(nullptr);
    QCOMPARE(history.count(), 0);
    QCOMPARE(history.index(), -1);
    QVERIFY(!history.back());
    QVERIFY(!history.forward());
}

void tst_VSearchContactDialog::historyDropsLaterEntriesOnNewPage()
{
    PageA a(nullptr);
    PageB b(nullptr);
    PageC c(nullptr);
    {
        VSearchContactDialogHistory history;
        history.addPage(&a);
        history.addPage(&b);
        QCOMPARE(history.index(), 1);
        QCOMPARE(history.state(0), QVariant(QStringLiteral("A1")));
        QCOMPARE(history.back(), &a);
        QCOMPARE(a.m_restored, QVariant(QStringLiteral("A1")));
        QCOMPARE(history.state(1), QVariant(QStringLiteral("B1")));
        history.addPage(&c);
        // B's entry went with its state; A's state was replaced by a new one.
        QCOMPARE(history.count(), 2);
        QCOMPARE(history.index(), 1);
        QCOMPARE(history.page(0), &a);
        QCOMPARE(history.page(1), &c);
        QCOMPARE(history.state(0), QVariant(QStringLiteral("A2")));
        QCOMPARE(b.m_released, 1);
        QCOMPARE(a.m_released, 1);
        QVERIFY(!history.forward());
    }
    QCOMPARE(callLog(),
        QStringList({ "A:save:A1", "B:save:B1", "A:restore:A1", "B:release:B1", "A:release:A1",
            "A:save:A2", "A:release:A2" }));
}

void tst_VSearchContactDialog::historyRestoresOnlyValidStates()
{
    PageA a(nullptr);
    PageB b(nullptr);
    a.m_saves = false;
    VSearchContactDialogHistory history;
    history.addPage(&a);
    history.addPage(&b);
    QCOMPARE(history.back(), &a);
    QVERIFY(!a.m_restored.isValid());
    QCOMPARE(history.forward(), &b);
    QCOMPARE(b.m_restored, QVariant(QStringLiteral("B1")));
    QVERIFY(!callLog().contains(QStringLiteral("A:restore:")));
}

void tst_VSearchContactDialog::historyBackAndForwardAtTheEnds()
{
    PageA a(nullptr);
    PageB b(nullptr);
    VSearchContactDialogHistory history;
    history.addPage(&a);
    QVERIFY(!history.back());
    QVERIFY(!history.forward());
    QCOMPARE(history.index(), 0);
    history.addPage(&b);
    QVERIFY(!history.forward());
    QCOMPARE(history.back(), &a);
    QVERIFY(!history.back());
    QCOMPARE(history.index(), 0);
    QCOMPARE(history.forward(), &b);
    QCOMPARE(history.index(), 1);
    // The same page twice makes two entries.
    history.addPage(&b);
    QCOMPARE(history.count(), 3);
    QCOMPARE(history.index(), 2);
}

void tst_VSearchContactDialog::historyReleasesEveryValidStateOnTeardown()
{
    PageA a(nullptr);
    PageB b(nullptr);
    PageC c(nullptr);
    b.m_saves = false;
    {
        VSearchContactDialogHistory history;
        history.addPage(&a);
        history.addPage(&b);
        history.addPage(&c);
        QCOMPARE(history.back(), &b); // c saved as C1
        callLog().clear();
    }
    // A1 and C1 are valid, b's state is not: two releases, first to last.
    QCOMPARE(callLog(), QStringList({ "A:release:A1", "C:release:C1" }));
}

void tst_VSearchContactDialog::stateReferenceTable()
{
    QObject one;
    QObject two;
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(&one), 0);
    QVERIFY(VSearchContactDialogPageBase::isStateObjectUnreferenced(&one));
    QVERIFY(VSearchContactDialogPageBase::isStateObjectUnreferenced(nullptr));
    VSearchContactDialogPageBase::retainStateObject(&one);
    VSearchContactDialogPageBase::retainStateObject(&one);
    VSearchContactDialogPageBase::retainStateObject(nullptr);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(&one), 2);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(&two), 0);
    VSearchContactDialogPageBase::releaseStateObject(&one);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(&one), 1);
    QVERIFY(!VSearchContactDialogPageBase::isStateObjectUnreferenced(&one));
    VSearchContactDialogPageBase::releaseStateObject(&one);
    VSearchContactDialogPageBase::releaseStateObject(&one);
    VSearchContactDialogPageBase::releaseStateObject(&two);
    VSearchContactDialogPageBase::releaseStateObject(nullptr);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(&one), 0);
    QVERIFY(VSearchContactDialogPageBase::isStateObjectUnreferenced(&one));
}

// --- dialog frame --------------------------------------------------------------------------

void tst_VSearchContactDialog::unknownPageChangesNothing()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    QWidget *placeholder = dialog->m_stackedWidget->currentWidget();
    QCOMPARE(placeholder, dialog->m_pageStupid);
    Q_EMIT dialog->signalOnSwitchToPage(QStringLiteral("vorlyn::NoSuchPage"), QVariant());
    Q_EMIT dialog->signalOnSwitchToPage(QStringLiteral("PageA"), QVariant()); // not the full name
    QCoreApplication::processEvents();
    QCOMPARE(dialog->m_stackedWidget->currentWidget(), placeholder);
    QCOMPARE(dialog->history().count(), 0);
    QVERIFY(!toolBarActions(dialog).at(0)->isEnabled());
    QVERIFY(!toolBarActions(dialog).at(1)->isEnabled());
    delete dialog;
}

void tst_VSearchContactDialog::firstSwitchMakesOneEntry()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    // Six places, three of them filled by the test pages and one by the start page.
    QCOMPARE(dialog->pages().size(), 4);
    Q_EMIT dialog->signalOnSwitchToPage(QStringLiteral("searchtest::PageA"), 7);
    // Queued: nothing happens before the event loop runs.
    QCOMPARE(dialog->history().count(), 0);
    QCoreApplication::processEvents();
    auto *a = page<PageA>(dialog);
    QCOMPARE(dialog->currentPage(), a);
    QCOMPARE(a->m_lastParameters, QVariant(7));
    QCOMPARE(dialog->history().count(), 1);
    QCOMPARE(dialog->history().index(), 0);
    QVERIFY(!toolBarActions(dialog).at(0)->isEnabled());
    QVERIFY(!toolBarActions(dialog).at(1)->isEnabled());
    delete dialog;
}

void tst_VSearchContactDialog::backThenNewPageDropsTheLaterEntry()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    auto *a = page<PageA>(dialog);
    auto *b = page<PageB>(dialog);
    auto *c = page<PageC>(dialog);
    a->requestSwitch(QStringLiteral("searchtest::PageA"), QVariant());
    QCoreApplication::processEvents();
    a->requestSwitch(QStringLiteral("searchtest::PageB"), QVariant());
    QCoreApplication::processEvents();
    QVERIFY(toolBarActions(dialog).at(0)->isEnabled());
    toolBarActions(dialog).at(0)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), a);
    QVERIFY(toolBarActions(dialog).at(1)->isEnabled());
    a->requestSwitch(QStringLiteral("searchtest::PageC"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), c);
    QCOMPARE(dialog->history().count(), 2);
    QCOMPARE(dialog->history().page(0), a);
    QCOMPARE(dialog->history().page(1), c);
    QCOMPARE(b->m_released, 1);
    QVERIFY(toolBarActions(dialog).at(0)->isEnabled());
    QVERIFY(!toolBarActions(dialog).at(1)->isEnabled());
    delete dialog;
}

void tst_VSearchContactDialog::toolBarBackAndForward()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    auto *a = page<PageA>(dialog);
    auto *b = page<PageB>(dialog);
    a->requestSwitch(QStringLiteral("searchtest::PageA"), QVariant());
    a->requestSwitch(QStringLiteral("searchtest::PageB"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), b);
    callLog().clear();
    toolBarActions(dialog).at(0)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), a);
    toolBarActions(dialog).at(1)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), b);
    // Back and forward never open a page: they save and restore.
    QCOMPARE(callLog(),
        QStringList({ "B:save:B1", "A:restore:A1", "A:release:A1", "A:save:A2",
            "B:restore:B1" }));
    QVERIFY(toolBarActions(dialog).at(0)->isEnabled());
    QVERIFY(!toolBarActions(dialog).at(1)->isEnabled());
    // At the end, forward changes nothing.
    toolBarActions(dialog).at(1)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), b);
    QCOMPARE(dialog->history().index(), 1);
    delete dialog;
}

void tst_VSearchContactDialog::pageRequestsBackAndClose()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    auto *a = page<PageA>(dialog);
    auto *b = page<PageB>(dialog);
    a->requestSwitch(QStringLiteral("searchtest::PageA"), QVariant());
    a->requestSwitch(QStringLiteral("searchtest::PageB"), QVariant());
    QCoreApplication::processEvents();
    b->requestBack();
    QCOMPARE(dialog->currentPage(), b); // queued
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), a);
    a->requestClose();
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog);
}

void tst_VSearchContactDialog::closingReleasesEveryStateOnceWithPagesAlive()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    auto *a = page<PageA>(dialog);
    auto *b = page<PageB>(dialog);
    b->m_saves = false;
    a->requestSwitch(QStringLiteral("searchtest::PageA"), QVariant());
    a->requestSwitch(QStringLiteral("searchtest::PageB"), QVariant());
    a->requestSwitch(QStringLiteral("searchtest::PageC"), QVariant());
    a->requestSwitch(QStringLiteral("searchtest::PageA"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(dialog->history().count(), 4);
    toolBarActions(dialog).at(0)->trigger(); // back to C: A's second entry gets A2
    QCoreApplication::processEvents();
    callLog().clear();
    QVERIFY(dialog->close());
    QTRY_VERIFY(!dialog);
    // Valid states: A1 (first entry), C1 (third), A2 (fourth); b's state is invalid.
    QCOMPARE(callLog(), QStringList({ "A:release:A1", "C:release:C1", "A:release:A2" }));
    QVERIFY(CountingPage::s_alive.isEmpty());
}

void tst_VSearchContactDialog::openSearchPageParameters_data()
{
    QTest::addColumn<bool>("targetSearch");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("parameters");

    QTest::newRow("partner, empty, flirt")
        << false << QString() << 4 << "vorlyn::VSearchContactDialogPageDossaSearch"
        << QVariantMap({ { "profiletype", 4 }, { "searchtext", QString() },
               { "searchimmediately", true } });
    QTest::newRow("partner, chat community")
        << false << "Anna" << 1 << "vorlyn::VSearchContactDialogPageDossaSearch"
        << QVariantMap({ { "profiletype", 1 }, { "searchtext", "Anna" },
               { "searchimmediately", true } });
    QTest::newRow("person") << true << "bert@example.org" << 1
                            << "vorlyn::VSearchContactDialogPageTargetSearch"
                            << QVariantMap({ { "searchtext", "bert@example.org" },
                                   { "searchimmediately", true } });
}

void tst_VSearchContactDialog::openSearchPageParameters()
{
    QFETCH(bool, targetSearch);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QVariantMap, parameters);
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    QSignalSpy spy(dialog.data(), &VSearchContactDialog::signalOnSwitchToPage);
    dialog->openSearchPage(targetSearch, text, vprotocol_extendedprofile::ProfileType(type));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), className);
    QCOMPARE(spy.at(0).at(1).toMap(), parameters);
    QVERIFY(!dialog->isStartPageShown());
    QCOMPARE(dialog->searchText(), text);
    delete dialog;
}

void tst_VSearchContactDialog::toolBarSearchActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("parameters");
    QTest::newRow("person search")
        << 0 << "vorlyn::VSearchContactDialogPageTargetSearch" << QVariant();
    QTest::newRow("chat community")
        << 1 << "vorlyn::VSearchContactDialogPageDossaSearch" << QVariant(1);
    QTest::newRow("flirt") << 2 << "vorlyn::VSearchContactDialogPageDossaSearch" << QVariant(4);
}

void tst_VSearchContactDialog::toolBarSearchActions()
{
    QFETCH(int, action);
    QFETCH(QString, className);
    QFETCH(QVariant, parameters);
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    const QList<QAction *> searchActions = dialog->m_toolBar->actions(VToolBar::LeftPart);
    QCOMPARE(searchActions.size(), 3);
    QSignalSpy spy(dialog.data(), &VSearchContactDialog::signalOnSwitchToPage);
    searchActions.at(action)->trigger();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), className);
    QCOMPARE(spy.at(0).at(1), parameters);
    delete dialog;
}

void tst_VSearchContactDialog::signOutClosesTheDialog()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    Q_EMIT VComponentCommunication::instance()->signOut();
    QTRY_VERIFY(!dialog);
}

void tst_VSearchContactDialog::escapeClosesTheDialog()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(false);
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog);
}

// --- start page ----------------------------------------------------------------------------

void tst_VSearchContactDialog::startPageChoosesFromTheSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("parameters");
    const QString start = QStringLiteral("vorlyn::VSearchContactDialogPageStart");
    const QString target = QStringLiteral("vorlyn::VSearchContactDialogPageTargetSearch");
    const QString dossa = QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch");
    QTest::newRow("missing") << QVariant() << start << QVariant();
    QTest::newRow("-1") << QVariant(-1) << start << QVariant();
    QTest::newRow("person") << QVariant(0) << target << QVariant();
    QTest::newRow("chat community") << QVariant(1) << dossa << QVariant(1);
    QTest::newRow("flirt") << QVariant(2) << dossa << QVariant(4);
    QTest::newRow("out of range") << QVariant(3) << start << QVariant();
    QTest::newRow("negative") << QVariant(-7) << start << QVariant();
    QTest::newRow("text") << QVariant(QStringLiteral("flirt")) << start << QVariant();
    QTest::newRow("huge") << QVariant(qint64(1) << 33) << start << QVariant();
}

void tst_VSearchContactDialog::startPageChoosesFromTheSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, className);
    QFETCH(QVariant, parameters);
    if (stored.isValid())
        storeStartPage(stored);
    VSearchContactDialogPageStart start(nullptr);
    QSignalSpy spy(&start, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    start.selectInitialPage();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), className);
    QCOMPARE(spy.at(0).at(1), parameters);
}

void tst_VSearchContactDialog::startPageWithoutUserShowsItselfAndWritesNothing()
{
    storeStartPage(2);
    const QString userId = VContact::currentUserVorlynId();
    VBaseUserModel::cleanup();
    QVERIFY(!VContact::currentUser().isValid());
    {
        VSearchContactDialogPageStart start(nullptr);
        QSignalSpy spy(&start, &VSearchContactDialogPageBase::signalOnSwitchToPage);
        start.selectInitialPage();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(),
            QStringLiteral("vorlyn::VSearchContactDialogPageStart"));
        start.openPage(QVariant());
        start.m_checkBoxDontShowAgain->setChecked(true);
    }
    QVERIFY(VBaseUserModel::initialize(userId));
    QCOMPARE(storedStartPage(), QVariant(2));
}

void tst_VSearchContactDialog::startPageShownInTheDialog()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(true);
    QVERIFY(dialog->isStartPageShown());
    QCOMPARE(dialog->m_stackedWidget->currentWidget(), dialog->m_pageStupid);
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), startPage(dialog));
    QVERIFY(dialog->isStartPageShown());
    QCOMPARE(dialog->history().count(), 1);
    QCOMPARE(startPage(dialog)->m_startButton1->text(), QStringLiteral("Rovedavov Search"));
    QCOMPARE(startPage(dialog)->m_startButton3->text(), QStringLiteral("Flirt Chat"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Search Contacts"));
    delete dialog;
    // Shown, not ticked: the page is wanted again.
    QCOMPARE(storedStartPage(), QVariant(-1));
}

void tst_VSearchContactDialog::startPageClicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("parameters");
    QTest::addColumn<int>("choice");
    const QString target = QStringLiteral("vorlyn::VSearchContactDialogPageTargetSearch");
    const QString dossa = QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch");
    QTest::newRow("button 1") << "m_startButton1" << target << QVariant() << 0;
    QTest::newRow("link 1") << "m_linkLabel1" << target << QVariant() << 0;
    QTest::newRow("button 2") << "m_startButton2" << dossa << QVariant(1) << 1;
    QTest::newRow("link 2") << "m_linkLabel2" << dossa << QVariant(1) << 1;
    QTest::newRow("button 3") << "m_startButton3" << dossa << QVariant(4) << 2;
    QTest::newRow("link 3") << "m_linkLabel3" << dossa << QVariant(4) << 2;
}

void tst_VSearchContactDialog::startPageClicks()
{
    QFETCH(QString, button);
    QFETCH(QString, className);
    QFETCH(QVariant, parameters);
    QFETCH(int, choice);
    {
        VSearchContactDialogPageStart start(nullptr);
        start.openPage(QVariant());
        start.m_checkBoxDontShowAgain->setChecked(true);
        QSignalSpy spy(&start, &VSearchContactDialogPageBase::signalOnSwitchToPage);
        auto *clicked = start.findChild<QAbstractButton *>(button);
        QVERIFY(clicked);
        clicked->click();
        QCOMPARE(spy.size(), 0); // queued
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), className);
        QCOMPARE(spy.at(0).at(1), parameters);
    }
    QCOMPARE(storedStartPage(), QVariant(choice));
}

void tst_VSearchContactDialog::startPageTickedWithoutChoiceStoresPersonSearch()
{
    QPointer<VSearchContactDialog> dialog = makeDialog(true);
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), startPage(dialog));
    startPage(dialog)->m_checkBoxDontShowAgain->setChecked(true);
    dialog->close();
    QTRY_VERIFY(!dialog);
    QCOMPARE(storedStartPage(), QVariant(0));
}

void tst_VSearchContactDialog::startPageBackRestoresTheCheckBox()
{
    // Ticked, flirt chosen (another page), back, unticked, closed: the page is wanted again.
    QPointer<VSearchContactDialog> dialog = makeDialog(true);
    QCoreApplication::processEvents();
    VSearchContactDialogPageStart *start = startPage(dialog);
    start->m_checkBoxDontShowAgain->setChecked(true);
    start->m_startButton3->click();
    QCoreApplication::processEvents();
    // The flirt search is not among the test pages: the next page shown is a test page.
    Q_EMIT dialog->signalOnSwitchToPage(QStringLiteral("searchtest::PageA"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), page<PageA>(dialog));
    start->m_checkBoxDontShowAgain->setChecked(false);
    toolBarActions(dialog).at(0)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->currentPage(), start);
    QVERIFY(start->m_checkBoxDontShowAgain->isChecked());
    start->m_checkBoxDontShowAgain->setChecked(false);
    dialog->close();
    QTRY_VERIFY(!dialog);
    QCOMPARE(storedStartPage(), QVariant(-1));
}

void tst_VSearchContactDialog::startPageNeverOpenedWritesNothing()
{
    storeStartPage(1);
    QPointer<VSearchContactDialog> dialog = makeDialog(true);
    QCoreApplication::processEvents();
    // The chat-community search is asked for; the start page is never shown.
    QVERIFY(!dialog->currentPage());
    QCOMPARE(dialog->history().count(), 0);
    dialog->close();
    QTRY_VERIFY(!dialog);
    QCOMPARE(storedStartPage(), QVariant(1));
}

QTEST_MAIN(tst_VSearchContactDialog)
#include "tst_vsearchcontactdialog.moc"
