#include "publicprofiletestsupport.h"
#include "vfont.h"
#include "vpublicpageconfig.h"
#include "vtestprotocol.h"
#include "vurlpage1.h"
#include "vurlpage2.h"
#include "vurlpage3.h"
#include "vurlwizard.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace publicprofiletest;
namespace ts = vorlyn::testservice;

// The web name wizard against a real login at the local test service, which checks and keeps
// the web names.
class tst_VUrlWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pagesAndButtons();
    void emptyNameKeepsNextDisabled();
    void freeNameIsStoredOnCommit();
    void takenNameShowsTheNoticeAndSuggestion_data();
    void takenNameShowsTheNoticeAndSuggestion();
    void eachNextChecksAgain();
    void goingBackChecksTheNameAgain();
    void refusedStoreStaysOnTheCommitPage();
    void linkOpensTheEncodedPage();

private:
    // A shown wizard with the name typed in.
    std::unique_ptr<VUrlWizard> wizardWith(const QString &name);
    VUrlPage1 *page1(VUrlWizard &wizard) const { return qobject_cast<VUrlPage1 *>(wizard.page(0)); }
    bool reachPage(VUrlWizard &wizard, int id) const
    {
        return QTest::qWaitFor([&wizard, id] { return wizard.currentId() == id; }, 10000);
    }

    Session m_session;
};

void tst_VUrlWizard::initTestCase()
{
    VFont::init();
    QVERIFY(m_session.start());
}

void tst_VUrlWizard::init()
{
    // The request slots are connected by signature.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_session.reset();
}

void tst_VUrlWizard::cleanupTestCase()
{
    QVERIFY(m_session.stop());
}

std::unique_ptr<VUrlWizard> tst_VUrlWizard::wizardWith(const QString &name)
{
    auto wizard = std::make_unique<VUrlWizard>();
    wizard->show();
    page1(*wizard)->m_UrlLineEdit->setText(name);
    return wizard;
}

void tst_VUrlWizard::pagesAndButtons()
{
    VUrlWizard wizard;
    wizard.show();
    QCOMPARE(wizard.pageIds(), (QList<int> { 0, 1, 2 }));
    QCOMPARE(wizard.size(), QSize(480, 410));
    QVERIFY(wizard.testOption(QWizard::NoBackButtonOnStartPage));
    QVERIFY(wizard.testOption(QWizard::NoBackButtonOnLastPage));
    QVERIFY(!wizard.pixmap(QWizard::WatermarkPixmap).isNull());
    QVERIFY(wizard.page(1)->isCommitPage());
    QVERIFY(wizard.page(2)->isFinalPage());
    QCOMPARE(wizard.buttonText(QWizard::NextButton), QStringLiteral("Create Url"));
    VUrlPage1 *first = page1(wizard);
    QCOMPARE(first->vlabel_4->text(), VPublicPageConfig::shortBaseAddress());
    QVERIFY(first->vlabel->text().contains(VPublicPageConfig::brand()));
    QVERIFY(first->m_InformationLabel->text().isEmpty());
}

void tst_VUrlWizard::emptyNameKeepsNextDisabled()
{
    const auto wizard = wizardWith(QString());
    QAbstractButton *next = wizard->button(QWizard::NextButton);
    QVERIFY(!next->isEnabled());
    page1(*wizard)->m_UrlLineEdit->setText(QStringLiteral("a"));
    QVERIFY(next->isEnabled());
    page1(*wizard)->m_UrlLineEdit->clear();
    QVERIFY(!next->isEnabled());
    next->click();
    QCOMPARE(wizard->currentId(), 0);
    QCOMPARE(m_session.service->receivedCount(ApplWebData, 0x4003), 0);
}

void tst_VUrlWizard::freeNameIsStoredOnCommit()
{
    const auto wizard = wizardWith(QStringLiteral("anna-k"));
    QSignalSpy sent(wizard.get(), &VUrlWizard::sendWebName);
    wizard->button(QWizard::NextButton)->click();
    QVERIFY(reachPage(*wizard, 1));
    const QList<VTestMessage> checks = m_session.service->received(ApplWebData, 0x4003);
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().args.size(), 1);
    QCOMPARE(checks.first().args.first().field, quint16(967));
    QCOMPARE(checks.first().args.first().type, quint8(ts::DT_TEXT));
    QCOMPARE(checks.first().args.first().value.toByteArray(), QByteArray("anna-k"));
    QCOMPARE(wizard->webName(), QStringLiteral("anna-k"));
    auto *confirm = qobject_cast<VUrlPage2 *>(wizard->page(1));
    QCOMPARE(confirm->m_UrlLabel->text(), VPublicPageConfig::shortBaseAddress() + "anna-k");
    QCOMPARE(m_session.service->receivedCount(ApplWebData, 1), 0);
    QCOMPARE(sent.count(), 0);

    wizard->button(QWizard::CommitButton)->click();
    QVERIFY(reachPage(*wizard, 2));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("anna-k"));
    QCOMPARE(m_session.service->receivedCount(ApplWebData, 1), 1);
    QCOMPARE(m_session.service->webData().webName(UserId), QStringLiteral("anna-k"));
    QCOMPARE(m_session.service->userData().field(UserId, 967)->value.toByteArray(),
        QByteArray("anna-k"));
    auto *last = qobject_cast<VUrlPage3 *>(wizard->page(2));
    QCOMPARE(last->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "anna-k");
    QVERIFY(wizard->testOption(QWizard::NoCancelButton));
    QVERIFY(!wizard->button(QWizard::BackButton)->isVisible());
    QVERIFY(wizard->button(QWizard::FinishButton)->isVisible());
    wizard->button(QWizard::FinishButton)->click();
    QVERIFY(!wizard->isVisible());
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
}

void tst_VUrlWizard::takenNameShowsTheNoticeAndSuggestion_data()
{
    QTest::addColumn<bool>("suggest");
    QTest::addColumn<QString>("after");
    QTest::newRow("with suggestion") << true << QStringLiteral("Anna2");
    QTest::newRow("without suggestion") << false << QStringLiteral("Anna");
}

void tst_VUrlWizard::takenNameShowsTheNoticeAndSuggestion()
{
    QFETCH(bool, suggest);
    QFETCH(QString, after);
    m_session.service->webData().setWebName(0, QStringLiteral("anna"));
    m_session.service->webData().setSuggestNames(suggest);
    const auto wizard = wizardWith(QStringLiteral("Anna"));
    VUrlPage1 *first = page1(*wizard);
    wizard->button(QWizard::NextButton)->click();
    QTRY_VERIFY(!first->m_InformationLabel->text().isEmpty());
    QCOMPARE(wizard->currentId(), 0);
    const QString notice = first->m_InformationLabel->text();
    QVERIFY(notice.contains(QStringLiteral("src=\":/alert-24x24.png\"")));
    QVERIFY(notice.contains(QStringLiteral("schon von jemand anderem genutzt")));
    QVERIFY(notice.contains(QStringLiteral("width=\"90%\"")));
    QCOMPARE(first->m_UrlLineEdit->text(), after);
    QVERIFY(wizard->webName().isEmpty());
    if (suggest) {
        // The suggestion is checked like a typed name on the next click.
        wizard->button(QWizard::NextButton)->click();
        QVERIFY(reachPage(*wizard, 1));
        QCOMPARE(wizard->webName(), QStringLiteral("Anna2"));
        QCOMPARE(m_session.service->received(ApplWebData, 0x4003)
                     .last()
                     .args.first()
                     .value.toByteArray(),
            QByteArray("Anna2"));
        // Moving on empties the notice.
        QVERIFY(first->m_InformationLabel->text().isEmpty());
    }
}

void tst_VUrlWizard::eachNextChecksAgain()
{
    // The service stays silent: every click sends a check of its own.
    m_session.service->setReply(ApplWebData, 0x4003, VTestService::Reply { 0, true, {} });
    const auto wizard = wizardWith(QStringLiteral("bertha"));
    wizard->button(QWizard::NextButton)->click();
    wizard->button(QWizard::NextButton)->click();
    QTRY_COMPARE(m_session.service->receivedCount(ApplWebData, 0x4003), 2);
    QCOMPARE(wizard->currentId(), 0);
}

void tst_VUrlWizard::goingBackChecksTheNameAgain()
{
    const auto wizard = wizardWith(QStringLiteral("bertha"));
    wizard->button(QWizard::NextButton)->click();
    QVERIFY(reachPage(*wizard, 1));
    wizard->back();
    QCOMPARE(wizard->currentId(), 0);
    // Another user takes the name meanwhile.
    m_session.service->webData().setWebName(0, QStringLiteral("bertha"));
    wizard->button(QWizard::NextButton)->click();
    QTRY_COMPARE(m_session.service->receivedCount(ApplWebData, 0x4003), 2);
    QTRY_COMPARE(page1(*wizard)->m_UrlLineEdit->text(), QStringLiteral("bertha2"));
    QCOMPARE(wizard->currentId(), 0);
}

void tst_VUrlWizard::refusedStoreStaysOnTheCommitPage()
{
    m_session.service->failNext(ApplWebData, 1, ts::REQERR_COMMANDFAILED);
    const auto wizard = wizardWith(QStringLiteral("carla"));
    QSignalSpy sent(wizard.get(), &VUrlWizard::sendWebName);
    wizard->button(QWizard::NextButton)->click();
    QVERIFY(reachPage(*wizard, 1));
    wizard->button(QWizard::CommitButton)->click();
    QTRY_COMPARE(m_session.service->receivedCount(ApplWebData, 1), 1);
    // A second request after the refused one has been answered when this one is.
    wizard->button(QWizard::CommitButton)->click();
    QVERIFY(reachPage(*wizard, 2));
    QCOMPARE(m_session.service->receivedCount(ApplWebData, 1), 2);
    QCOMPARE(sent.count(), 1);
}

void tst_VUrlWizard::linkOpensTheEncodedPage()
{
    UrlCatcher catcher;
    const auto wizard = wizardWith(QStringLiteral("a b/c"));
    wizard->button(QWizard::NextButton)->click();
    QVERIFY(reachPage(*wizard, 1));
    wizard->button(QWizard::CommitButton)->click();
    QVERIFY(reachPage(*wizard, 2));
    auto *last = qobject_cast<VUrlPage3 *>(wizard->page(2));
    QCOMPARE(last->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "a b/c");
    last->m_LinkButton->click();
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().toEncoded(), QByteArray("https://vorlyn.me/a%20b%2Fc"));
}

QTEST_MAIN(tst_VUrlWizard)
#include "tst_vurlwizard.moc"
