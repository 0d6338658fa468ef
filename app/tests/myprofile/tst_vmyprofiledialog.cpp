#include "commtestsupport.h"
#include "modaltestutil.h"
#include "myprofiletestsupport.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vfont.h"
#include "vinformationwidget.h"
#include "vmessagebox.h"
#include "vmyprofiledialog.h"
#include "voverviewpage.h"
#include "vprofileme.h"
#include "vprofileprivate.h"
#include "vsettings.h"
#include "vsingleprofil.h"
#include "vstatusbar.h"
#include "vtestextendedprofiles.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtoolbar.h"
#include "vtwirlchatprofil.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace myprofiletest;
namespace ts = vorlyn::testservice;

namespace {

const quint32 DialogUserId = 100301;
const QByteArray DialogPassword("secret");

} // namespace

// The own-profile dialog against a real login at the local test service and a real store file:
// its pages and golden page indexes, Back and Forward after every way into a page, the
// extended profiles listed and loaded from the service, the save question and status messages.
class tst_VMyProfileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsOnTheOverviewWithNothingToUndo_data();
    void startsOnTheOverviewWithNothingToUndo();
    void publicSlotsShowTheGoldenIndexes_data();
    void publicSlotsShowTheGoldenIndexes();
    void backAndForwardAfterEachWayIn_data();
    void backAndForwardAfterEachWayIn();
    void tabSwitchesAreSteps();
    void profileButtonShowsTheFirstTab();
    void extendedProfilesFromTheList_data();
    void extendedProfilesFromTheList();
    void failedListIsToldAndMarksNothing();
    void leavingTheFormAsksToSave_data();
    void leavingTheFormAsksToSave();
    void savedMessageOutlivesAPageSwitch();
    void saveOnTheOverviewDoesNothing();
    void saveControlsFollowThePage();
    void informationStripOnExtendedPages();
    void closeButtonAsksAndKeepsTheWindow();
    void geometryIsKept();
    void signOutDeletesTheDialog();

private:
    VMyProfileDialog *openDialog();
    // True once every request sent before has been answered and handled.
    bool flush();
    QTabWidget *formTabs() const;
    QLineEdit *formEdit(const char *name) const;
    // From now on, answers every box with the button and keeps its text.
    void answerNextQuestion(QMessageBox::StandardButton button);

    std::unique_ptr<VTestService> m_service;
    QPointer<VMyProfileDialog> m_dialog;
    // Every box the dialog opens is answered: leaving a new extended profile, whose page the
    // own data fills, asks too.
    QTimer m_answerer;
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    QStringList m_questions;
    VContact m_own;
};

void tst_VMyProfileDialog::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = DialogUserId;
    account.password = DialogPassword;
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, DialogUserId, DialogPassword));
    m_answerer.setInterval(5);
    connect(&m_answerer, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_questions.append(box->text());
        // The box tells the button that was clicked; closing it otherwise counts as No.
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QAbstractButton *button
            = buttons ? buttons->button(QDialogButtonBox::StandardButton(int(m_answer))) : nullptr;
        if (button)
            button->click();
        else
            box->done(m_answer);
    });
    m_answerer.start();
}

void tst_VMyProfileDialog::init()
{
    m_own = signInFreshStore(QString::number(DialogUserId));
    QVERIFY(m_own.isValid());
    QVERIFY(m_own.setNickname(QStringLiteral("Anna")));
    QVERIFY(setPublicPageOffered(true));
    m_service->extendedProfiles().clear();
    m_service->clearReplies();
    m_service->clearReceived();
    m_questions.clear();
    m_answer = QMessageBox::No;
}

void tst_VMyProfileDialog::cleanup()
{
    delete m_dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VBaseUserModel::cleanup();
}

void tst_VMyProfileDialog::cleanupTestCase()
{
    if (VCommMain::instancePtr()) {
        VCommMain::instance().logout();
        QVERIFY(destroyFacade());
    }
    m_service.reset();
}

VMyProfileDialog *tst_VMyProfileDialog::openDialog()
{
    m_dialog = new VMyProfileDialog(nullptr);
    m_dialog->setSavedMessageDuration(200);
    if (!flush() || !flush())
        return nullptr;
    return m_dialog;
}

bool tst_VMyProfileDialog::flush()
{
    CommTestReceiver receiver;
    VCommMain::instance().sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr,
        &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    return QTest::qWaitFor(
        [&receiver] { return receiver.succeeded.size() + receiver.failed.size() == 1; }, 10000);
}

QTabWidget *tst_VMyProfileDialog::formTabs() const
{
    return m_dialog->profileForm()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
}

QLineEdit *tst_VMyProfileDialog::formEdit(const char *name) const
{
    return m_dialog->profileForm()->findChild<QLineEdit *>(QString::fromLatin1(name));
}

void tst_VMyProfileDialog::answerNextQuestion(QMessageBox::StandardButton button)
{
    m_answer = button;
    m_questions.clear();
}

void tst_VMyProfileDialog::startsOnTheOverviewWithNothingToUndo_data()
{
    QTest::addColumn<bool>("publicPage");
    QTest::newRow("public page offered") << true;
    QTest::newRow("public page not offered") << false;
}

void tst_VMyProfileDialog::startsOnTheOverviewWithNothingToUndo()
{
    QFETCH(bool, publicPage);
    QVERIFY(setPublicPageOffered(publicPage));
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(VMyProfileDialog::instance(), dialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("My Profile"));
    QCOMPARE(dialog->form().toolBox->buttonList().size(), publicPage ? 5 : 4);
    QCOMPARE(dialog->profileMePage() != nullptr, publicPage);
    QCOMPARE(dialog->currentLogicalIndex(), 0);
    QCOMPARE(dialog->currentPage(), VMyProfileDialog::OverviewPage);
    QCOMPARE(dialog->undoStack()->count(), 0);
    QVERIFY(!dialog->toolBar()->backwardPeanutAction()->isEnabled());
    QVERIFY(!dialog->toolBar()->forwardPeanutAction()->isEnabled());
    QVERIFY(dialog->form().m_SaveButton->isHidden());
    QVERIFY(dialog->form().m_SaveLabel->isHidden());
    QVERIFY(!dialog->saveAction()->isVisible());
    QVERIFY(dialog->statusBar()->currentMessage().isEmpty());
    QCOMPARE(dialog->informationWidget()->currentPage(), VInformationWidget::NothingPage);
    // The list of extended profiles was asked for once.
    QCOMPARE(m_service->receivedCount(ts::APPL_EXPROFILES, 4), 1);
}

void tst_VMyProfileDialog::publicSlotsShowTheGoldenIndexes_data()
{
    QTest::addColumn<bool>("publicPage");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("logical");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("status");
    QTest::newRow("on: profile") << true << "showProfilePage" << 2
                                 << int(VMyProfileDialog::ProfilePage) << "User data";
    QTest::newRow("on: single") << true << "showSinglePage" << 6
                                << int(VMyProfileDialog::SinglePage) << "Single profile";
    QTest::newRow("on: chat community")
        << true << "showTwirlChatPage" << 7 << int(VMyProfileDialog::TwirlChatPage)
        << "Twirl chat profile";
    QTest::newRow("on: public page")
        << true << "showProfileMePage" << 1 << int(VMyProfileDialog::ProfileMePage)
        << "vorlyn.me Profile Page";
    QTest::newRow("off: profile") << false << "showProfilePage" << 1
                                  << int(VMyProfileDialog::ProfilePage) << "User data";
    QTest::newRow("off: single") << false << "showSinglePage" << 5
                                 << int(VMyProfileDialog::SinglePage) << "Single profile";
    QTest::newRow("off: chat community")
        << false << "showTwirlChatPage" << 6 << int(VMyProfileDialog::TwirlChatPage)
        << "Twirl chat profile";
    QTest::newRow("off: public page is the form")
        << false << "showProfileMePage" << 1 << int(VMyProfileDialog::ProfilePage) << "User data";
}

void tst_VMyProfileDialog::publicSlotsShowTheGoldenIndexes()
{
    QFETCH(bool, publicPage);
    QFETCH(QString, slot);
    QFETCH(int, logical);
    QFETCH(int, page);
    QFETCH(QString, status);
    QVERIFY(setPublicPageOffered(publicPage));
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QMetaObject::invokeMethod(dialog, slot.toLatin1().constData()));
    QCOMPARE(dialog->currentLogicalIndex(), logical);
    QCOMPARE(int(dialog->currentPage()), page);
    QCOMPARE(dialog->statusBar()->currentMessage(), status);
    QCOMPARE(dialog->undoStack()->count(), 1);
    QVERIFY(dialog->toolBar()->backwardPeanutAction()->isEnabled());
}

void tst_VMyProfileDialog::backAndForwardAfterEachWayIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("target");
    QTest::newRow("tool box: single") << "toolbox single" << 6;
    QTest::newRow("tool box: chat community") << "toolbox twirl" << 7;
    QTest::newRow("tool box: public page") << "toolbox me" << 1;
    QTest::newRow("tool box: profile") << "toolbox profile" << 2;
    QTest::newRow("overview link: single") << "link single" << 6;
    QTest::newRow("overview card: chat community") << "card twirl" << 7;
    QTest::newRow("overview link: profile") << "link profile" << 2;
    QTest::newRow("overview link: public page") << "link me" << 1;
    QTest::newRow("main window: single") << "main single" << 6;
    QTest::newRow("main window: profile") << "main profile" << 2;
}

void tst_VMyProfileDialog::backAndForwardAfterEachWayIn()
{
    QFETCH(QString, way);
    QFETCH(int, target);
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QList<QAbstractButton *> buttons = dialog->form().toolBox->buttonList();
    const Ui::VOverviewPageClass &overview = dialog->overviewPage()->form();
    if (way == QLatin1String("toolbox single"))
        buttons.at(3)->click();
    else if (way == QLatin1String("toolbox twirl"))
        buttons.at(4)->click();
    else if (way == QLatin1String("toolbox me"))
        buttons.at(1)->click();
    else if (way == QLatin1String("toolbox profile"))
        buttons.at(2)->click();
    else if (way == QLatin1String("link single"))
        QTest::mouseClick(overview.m_SingleButton, Qt::LeftButton);
    else if (way == QLatin1String("card twirl"))
        QTest::mouseClick(overview.m_TwirlChatWidget, Qt::LeftButton, {}, QPoint(40, 40));
    else if (way == QLatin1String("link profile"))
        QTest::mouseClick(overview.m_ProfileButton2, Qt::LeftButton);
    else if (way == QLatin1String("link me"))
        QTest::mouseClick(overview.m_VorlynMeButton, Qt::LeftButton);
    else if (way == QLatin1String("main single"))
        dialog->showSinglePage();
    else if (way == QLatin1String("main profile"))
        dialog->showProfilePage();

    // Exactly one step, whatever the way in; the button of the page is the checked one.
    QCOMPARE(dialog->currentLogicalIndex(), target);
    QCOMPARE(dialog->undoStack()->count(), 1);
    QAction *back = dialog->toolBar()->backwardPeanutAction();
    QAction *forward = dialog->toolBar()->forwardPeanutAction();
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());

    back->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 0);
    QVERIFY(buttons.at(0)->isChecked());
    QCOMPARE(dialog->undoStack()->count(), 1);
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    QCOMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Overview"));

    forward->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), target);
    QCOMPARE(dialog->undoStack()->count(), 1);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());

    // Back once more lands on the overview again: no empty step was recorded.
    back->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 0);
    QCOMPARE(dialog->undoStack()->index(), 0);
}

void tst_VMyProfileDialog::tabSwitchesAreSteps()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->showProfilePage();
    QCOMPARE(dialog->currentLogicalIndex(), 2);
    QTabWidget *tabs = formTabs();
    QVERIFY(tabs);
    tabs->setCurrentIndex(2);
    QCOMPARE(dialog->currentLogicalIndex(), 4);
    QCOMPARE(dialog->undoStack()->count(), 2);
    QCOMPARE(dialog->informationWidget()->message(),
        QStringLiteral("This data can see your contacts only."));
    QCOMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Business informations"));
    tabs->setCurrentIndex(1);
    QCOMPARE(dialog->currentLogicalIndex(), 3);
    QCOMPARE(dialog->informationWidget()->message(), QStringLiteral("This data can see all user."));
    QCOMPARE(dialog->undoStack()->count(), 3);

    QAction *back = dialog->toolBar()->backwardPeanutAction();
    QAction *forward = dialog->toolBar()->forwardPeanutAction();
    back->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 4);
    QCOMPARE(tabs->currentIndex(), 2);
    back->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 2);
    back->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 0);
    QCOMPARE(dialog->undoStack()->count(), 3);
    forward->trigger();
    forward->trigger();
    QCOMPARE(dialog->currentLogicalIndex(), 4);
    QCOMPARE(dialog->undoStack()->count(), 3);
}

void tst_VMyProfileDialog::profileButtonShowsTheFirstTab()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->showProfilePage();
    formTabs()->setCurrentIndex(3);
    dialog->showOverviewPage();
    dialog->form().toolBox->buttonList().at(2)->click();
    QCOMPARE(dialog->currentLogicalIndex(), 2);
    QCOMPARE(formTabs()->currentIndex(), 0);
}

void tst_VMyProfileDialog::extendedProfilesFromTheList_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("none") << QList<int> {};
    QTest::newRow("single only") << QList<int> { 4 };
    QTest::newRow("chat community only") << QList<int> { 1 };
    QTest::newRow("both") << QList<int> { 1, 4 };
}

void tst_VMyProfileDialog::extendedProfilesFromTheList()
{
    QFETCH(QList<int>, types);
    for (int type : types) {
        VTestExtendedProfiles::Profile profile;
        profile.owner = DialogUserId;
        profile.type = quint32(type);
        profile.texts.insert(100, type == 4 ? QStringLiteral("Zoe") : QStringLiteral("Max"));
        profile.numbers.insert(101, type == 4 ? 2 : 1);
        profile.active = type == 4;
        m_service->extendedProfiles().addProfile(profile);
    }
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    const bool single = types.contains(4);
    const bool twirl = types.contains(1);
    QCOMPARE(m_service->receivedCount(ts::APPL_EXPROFILES, 1), int(types.size()));
    QCOMPARE(dialog->singlePage()->m_isNewProfile, !single);
    QCOMPARE(dialog->twirlChatPage()->m_isNewProfile, !twirl);
    const Ui::VOverviewPageClass &overview = dialog->overviewPage()->form();
    QCOMPARE(overview.m_SingleWidget->isPromptMode(), !single);
    QCOMPARE(overview.m_TwirlChatWidget->isPromptMode(), !twirl);
    QCOMPARE(overview.m_SingleCheckBox->isEnabled(), single);
    QCOMPARE(overview.m_TwirlChatCheckBox->isEnabled(), twirl);
    if (single) {
        QCOMPARE(overview.m_SingleWidget->name(), QStringLiteral("Zoe"));
        QCOMPARE(overview.m_SingleWidget->gender(), 2);
        QCOMPARE(overview.m_SingleCheckBox->isChecked(), dialog->singlePage()->m_active);
    }
    if (twirl)
        QCOMPARE(overview.m_TwirlChatWidget->name(), QStringLiteral("Max"));
}

void tst_VMyProfileDialog::failedListIsToldAndMarksNothing()
{
    m_service->failNext(ts::APPL_EXPROFILES, 4, 5);
    m_answer = QMessageBox::Ok;
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(m_questions.size(), 1);
    const QString warning = m_questions.first();
    QVERIFY2(
        warning.contains(QStringLiteral("Die erweiterten Profile konnten")), qPrintable(warning));
    QVERIFY(warning.contains(QStringLiteral("Fehler")));
    // Both pages keep the state they were built with, and nothing is loaded.
    VSingleProfil built(nullptr);
    QCOMPARE(dialog->singlePage()->m_isNewProfile, built.m_isNewProfile);
    QCOMPARE(dialog->twirlChatPage()->m_isNewProfile, built.m_isNewProfile);
    QCOMPARE(m_service->receivedCount(ts::APPL_EXPROFILES, 1), 0);
    QVERIFY(dialog->overviewPage()->form().m_SingleWidget->isPromptMode());
    QVERIFY(!dialog->overviewPage()->form().m_SingleCheckBox->isEnabled());
    QVERIFY(dialog->isVisible());
}

void tst_VMyProfileDialog::leavingTheFormAsksToSave_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("byTab");
    QTest::newRow("yes, page switch") << true << false;
    QTest::newRow("no, page switch") << false << false;
    QTest::newRow("yes, tab switch") << true << true;
    QTest::newRow("no, tab switch") << false << true;
}

void tst_VMyProfileDialog::leavingTheFormAsksToSave()
{
    QFETCH(bool, yes);
    QFETCH(bool, byTab);
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->showProfilePage();
    formTabs()->setCurrentIndex(1);
    QLineEdit *first = formEdit("m_FirstNameLineEdit");
    QVERIFY(first);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Berta"));
    QVERIFY(dialog->profileForm()->m_changed);
    QVERIFY(dialog->form().m_SaveButton->isEnabled());

    answerNextQuestion(yes ? QMessageBox::Yes : QMessageBox::No);
    if (byTab)
        formTabs()->setCurrentIndex(2);
    else
        dialog->showOverviewPage();
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.first().contains(QStringLiteral("Do you want to save changes?")));
    QCOMPARE(VContact::currentUser().forename(Vo::ContactGlobalValue),
        yes ? QStringLiteral("Berta") : QString());
    QVERIFY(!dialog->profileForm()->m_changed);
    QVERIFY(!dialog->form().m_SaveButton->isEnabled());
    const QString title
        = byTab ? QStringLiteral("Business informations") : QStringLiteral("Overview");
    if (yes) {
        QCOMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Changes saved"));
        QTRY_COMPARE(dialog->statusBar()->currentMessage(), title);
    } else {
        QCOMPARE(dialog->statusBar()->currentMessage(), title);
    }
}

void tst_VMyProfileDialog::savedMessageOutlivesAPageSwitch()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->setSavedMessageDuration(400);
    dialog->showProfilePage();
    formTabs()->setCurrentIndex(1);
    QLineEdit *first = formEdit("m_FirstNameLineEdit");
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("Carla"));
    QTest::mouseClick(dialog->form().m_SaveButton, Qt::LeftButton);
    QCOMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Changes saved"));
    QCOMPARE(VContact::currentUser().forename(Vo::ContactGlobalValue), QStringLiteral("Carla"));
    dialog->showSinglePage();
    QCOMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Changes saved"));
    QTRY_COMPARE(dialog->statusBar()->currentMessage(), QStringLiteral("Single profile"));
}

void tst_VMyProfileDialog::saveOnTheOverviewDoesNothing()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QMetaObject::invokeMethod(dialog, "save"));
    QVERIFY(dialog->statusBar()->currentMessage().isEmpty());
}

void tst_VMyProfileDialog::saveControlsFollowThePage()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->showProfilePage();
    QVERIFY(!dialog->form().m_SaveButton->isHidden());
    QVERIFY(dialog->saveAction()->isVisible());
    QVERIFY(!dialog->form().m_SaveButton->isEnabled());
    QVERIFY(!dialog->saveAction()->isEnabled());
    QTest::keyClicks(formEdit("m_VorlynNameLineEdit"), QStringLiteral("x"));
    QVERIFY(dialog->form().m_SaveButton->isEnabled());
    QVERIFY(dialog->form().m_SaveLabel->isEnabled());
    QVERIFY(dialog->saveAction()->isEnabled());
    answerNextQuestion(QMessageBox::No);
    dialog->showOverviewPage();
    QVERIFY(dialog->form().m_SaveButton->isHidden());
    QVERIFY(!dialog->saveAction()->isVisible());
}

void tst_VMyProfileDialog::informationStripOnExtendedPages()
{
    VTestExtendedProfiles::Profile profile;
    profile.owner = DialogUserId;
    profile.type = 4;
    profile.texts.insert(100, QStringLiteral("Zoe"));
    m_service->extendedProfiles().addProfile(profile);
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->showSinglePage();
    VInformationWidget *strip = dialog->informationWidget();
    QCOMPARE(strip->currentPage(), VInformationWidget::CheckBoxPage);
    QCOMPARE(strip->checkBox()->isChecked(), dialog->singlePage()->m_active);
    const bool before = dialog->singlePage()->m_active;
    QVERIFY(strip->checkBox()->isVisible());
    QSignalSpy sent(strip, &VInformationWidget::sendChecked);
    QSignalSpy canSave(dialog->singlePage(), &VSingleProfil::sendCanSave);
    strip->checkBox()->click();
    QCOMPARE(strip->checkBox()->isChecked(), !before);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(dialog->singlePage()->m_active, !before);

    QVERIFY(dialog->form().m_SaveButton->isEnabled());

    // Leaving the page asks; No discards the switch.
    answerNextQuestion(QMessageBox::No);
    dialog->showProfilePage();
    QCOMPARE(m_questions.size(), 1);
    QCOMPARE(dialog->singlePage()->m_active, before);
    QCOMPARE(strip->currentPage(), VInformationWidget::MessagePage);
    QVERIFY(strip->isIconShown());
    // The box no longer reaches the single page.
    strip->checkBox()->click();
    QCOMPARE(dialog->singlePage()->m_active, before);
    dialog->showOverviewPage();
    QCOMPARE(strip->currentPage(), VInformationWidget::NothingPage);
}

void tst_VMyProfileDialog::closeButtonAsksAndKeepsTheWindow()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->showProfilePage();
    QTest::keyClicks(formEdit("m_VorlynNameLineEdit"), QStringLiteral("x"));
    answerNextQuestion(QMessageBox::No);
    QVERIFY(dialog->close());
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!VMyProfileDialog::instance());
    QVERIFY(m_dialog);
}

void tst_VMyProfileDialog::geometryIsKept()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->setGeometry(QRect(40, 50, 900, 700));
    const QSize size = dialog->size();
    QVERIFY(size != QSize(691, 443));
    QVERIFY(dialog->close());
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("ownProfile"));
        QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    }
    delete dialog;
    VMyProfileDialog *again = openDialog();
    QVERIFY(again);
    QCOMPARE(again->size(), size);
}

void tst_VMyProfileDialog::signOutDeletesTheDialog()
{
    VMyProfileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->close());
    QPointer<VMyProfileDialog> kept = dialog;
    VComponentCommunication::emitSignOut();
    QTRY_VERIFY(!kept);
}

QTEST_MAIN(tst_VMyProfileDialog)
#include "tst_vmyprofiledialog.moc"
