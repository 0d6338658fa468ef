#include "servicepagestestsupport.h"
#include "vlanguage.h"
#include "vvoipexternaldialupsettingspage.h"

#include <QTextDocument>
#include <QtTest>

using namespace vorlyn;
using namespace servicepagestest;

namespace {

using Rows = QList<QPair<QByteArray, QByteArray>>;

const QString PauseMarker
    = QStringLiteral("<span style=\"font-weight:bold; color:#ffaa00;\">p</span>");

QString plain(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QStringList boxTexts(const QComboBox *box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->itemText(row);
    return texts;
}

} // namespace

/*
 * The dial-in page in a session with the local test service: the dial-in numbers come from the
 * service's "DIALINS" view, the switch from the user's field 1090 that the service keeps.
 */
class tst_VVoipExternalDialupSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void builtPageShowsOnlyItsFixedTexts();
    void threeLoadsSendTwoRequestsInOrder();
    void countrySelection_data();
    void countrySelection();
    void codesInAnyCaseAreOneCountry();
    void boxIsSortedByDisplayName();
    void choosingACountryShowsItsNumber();
    void userIdIsSpacedInTheStepAndWholeInTheDialString();
    void serverNumberIsShownAsItStands();
    void serverStateIsShown_data();
    void serverStateIsShown();
    void saveSendsOnlyARealChange_data();
    void saveSendsOnlyARealChange();
    void answerAfterTheUserToggledLeavesTheBox();
    void tipsOpenForGoodAndLinksSwitchTabs();
    void rightToLeftIndentsOnTheRight();
    void makerLinesShowKeyPictures();
    void cornerPictureIsPaintedTopRight();
    void failedRequestsChangeNothing();

private:
    // A page that has loaded and received both answers.
    std::unique_ptr<VVoipExternalDialupSettingsPage> loadedPage(const Rows &rows);
    void waitForAnswers(int basicData, int userData);

    std::unique_ptr<VTestService> m_service;
};

void tst_VVoipExternalDialupSettingsPage::initTestCase()
{
    QVERIFY(installSkins());
    QVERIFY(startSession(m_service));
    // The language's country is Germany, the current country Austria.
    VLanguage::setCurrent(1031, true);
    QCOMPARE(VLanguage::current().countryIsoCode(), QStringLiteral("de"));
    QCOMPARE(VCountry::current().isoCode().toLower(), QStringLiteral("at"));
}

void tst_VVoipExternalDialupSettingsPage::init()
{
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
    m_service->clearReceived();
    m_service->userData().clear();
}

void tst_VVoipExternalDialupSettingsPage::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
}

void tst_VVoipExternalDialupSettingsPage::waitForAnswers(int basicData, int userData)
{
    QTRY_COMPARE(m_service->receivedCount(21, 2), basicData);
    QTRY_COMPARE(m_service->receivedCount(7, 2), userData);
    // The answers travel back and run through the queued slots.
    QTest::qWait(150);
}

std::unique_ptr<VVoipExternalDialupSettingsPage> tst_VVoipExternalDialupSettingsPage::loadedPage(
    const Rows &rows)
{
    m_service->userData().setDialIns(rows);
    auto page = std::make_unique<VVoipExternalDialupSettingsPage>();
    page->load();
    waitForAnswers(1, 1);
    return page;
}

void tst_VVoipExternalDialupSettingsPage::builtPageShowsOnlyItsFixedTexts()
{
    VVoipExternalDialupSettingsPage page;
    QCOMPARE(page.id(), VSettingsWidget::VSettingsPageId(19));
    QCOMPARE(page.title(), QStringLiteral("Dial-in"));
    QCOMPARE(page.m_tabWidget->tabText(0), QStringLiteral("Dial-in"));
    QCOMPARE(page.m_tabWidget->tabText(1), QStringLiteral("Tip - cell phone"));
    QCOMPARE(page.m_tabWidget->tabText(2), QStringLiteral("Tip - iPhone"));
    QCOMPARE(page.m_tabWidget->currentIndex(), 0);
    QVERIFY(page.m_tutorialLabel1->text().isEmpty());
    QVERIFY(page.m_tutorialLabel12->text().isEmpty());
    QVERIFY(page.m_tipsLabel2->text().isEmpty());
    QCOMPARE(page.m_countryComboBox->count(), 0);
    QVERIFY(!page.m_activateCheckBox->isChecked());
    QVERIFY(page.m_activateCheckBox->isEnabled());
    QCOMPARE(page.m_tipsLinkButton->text(), QStringLiteral("Tip"));
    // The corner picture is the real one: its room follows its size.
    const QPixmap corner(QStringLiteral(":/voipsettings_externaldialup_corner.png"));
    QVERIFY(!corner.isNull());
    QCOMPARE(page.m_cornerSpaceWidget->size(), QSize(corner.width() - 45, corner.height() - 35));
    QCOMPARE(page.m_tipsLabel3->text(),
        QStringLiteral("That is how you obtain the %1 on your <a href=\"bull\">cell phone</a>")
            .arg(PauseMarker));
    QCOMPARE(page.m_tipsLabel4->text(),
        QStringLiteral("That is how you obtain the %1 on your <a href=\"bull\">iPhone</a>")
            .arg(PauseMarker));
    // Nothing went to the server.
    QTest::qWait(100);
    QCOMPARE(m_service->receivedCount(21, 2) + m_service->receivedCount(7, 2), 0);
}

void tst_VVoipExternalDialupSettingsPage::threeLoadsSendTwoRequestsInOrder()
{
    m_service->userData().setDialIns({ { "at", "+43 1 234" } });
    VVoipExternalDialupSettingsPage page;
    page.load();
    page.load();
    page.load();
    waitForAnswers(1, 1);
    QTest::qWait(200);

    QList<QPair<int, int>> order;
    for (const VTestService::Received &received : m_service->received()) {
        const VTestMessage &m = received.message;
        if ((m.applicationId == 21 && m.command == 2) || (m.applicationId == 7 && m.command == 2))
            order.append({ m.applicationId, m.command });
    }
    QCOMPARE(order, (QList<QPair<int, int>> { { 21, 2 }, { 7, 2 } }));

    const VTestMessage view = m_service->received(21, 2).first();
    QCOMPARE(view.args.size(), 2);
    QCOMPARE(view.args.at(0).field, quint16(277));
    QCOMPARE(view.args.at(0).type, quint8(32));
    QCOMPARE(view.args.at(0).value.toByteArray(), QByteArray("DIALINS"));
    QCOMPARE(view.args.at(1).field, quint16(281));
    QCOMPARE(view.args.at(1).type, quint8(4));
    QCOMPARE(view.args.at(1).value.toUInt(), 0u);

    const VTestMessage read = m_service->received(7, 2).first();
    QCOMPARE(read.args.size(), 2);
    QCOMPARE(read.args.at(0).field, quint16(12));
    QCOMPARE(read.args.at(0).type, quint8(4));
    QCOMPARE(read.args.at(0).value.toUInt(), 1u);
    QCOMPARE(read.args.at(1).field, quint16(13));
    QCOMPARE(read.args.at(1).type, quint8(4));
    QCOMPARE(read.args.at(1).value.toUInt(), 1090u);
}

void tst_VVoipExternalDialupSettingsPage::countrySelection_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("number");

    const QPair<QByteArray, QByteArray> de { "de", "+49 30 111" };
    const QPair<QByteArray, QByteArray> at { "at", "+43 1 222" };
    const QPair<QByteArray, QByteArray> ch { "ch", "+41 44 333" };
    // The current country wins whatever the order; the language's country only fills an empty
    // number.
    QTest::newRow("de at ch") << Rows { de, at, ch } << "Österreich"
                              << "+43 1 222";
    QTest::newRow("ch at de") << Rows { ch, at, de } << "Österreich"
                              << "+43 1 222";
    QTest::newRow("at de ch") << Rows { at, de, ch } << "Österreich"
                              << "+43 1 222";
    QTest::newRow("language country") << Rows { ch, de } << "Deutschland"
                                      << "+49 30 111";
    // The language country's first row selects it; its later row then gives the number.
    QTest::newRow("later language row") << Rows { de, ch, { "DE", "+49 40 999" } } << "Deutschland"
                                        << "+49 40 999";
    QTest::newRow("neither") << Rows { ch } << QString() << QString();
}

void tst_VVoipExternalDialupSettingsPage::countrySelection()
{
    QFETCH(Rows, rows);
    QFETCH(QString, selected);
    QFETCH(QString, number);

    auto page = loadedPage(rows);
    QCOMPARE(page->m_countryComboBox->currentText(), selected);
    QCOMPARE(page->m_countryComboBox->currentIndex() < 0, selected.isEmpty());
    QCOMPARE(page->m_dialInNumber, number);
    QCOMPARE(page->m_tutorialLabel12->text(),
        QStringLiteral("<span style=\"font-size:x-large; font-weight:bold; color:#ffaa00;\">")
            + number + QStringLiteral("</span>"));
    QVERIFY(page->m_tipsLabel2->text().startsWith(number + PauseMarker));
    QCOMPARE(page->m_activateCheckBox->isEnabled(), !number.isEmpty());
}

void tst_VVoipExternalDialupSettingsPage::codesInAnyCaseAreOneCountry()
{
    auto page = loadedPage({ { "DE", "+49 1" }, { "de", "+49 2" }, { "CH", "+41 3" } });
    QCOMPARE(boxTexts(page->m_countryComboBox), QStringList({ "Deutschland", "Schweiz" }));
    // A later row of a country replaces the earlier number.
    QCOMPARE(
        page->m_dialInNumbers.value(VCountry::fromIsoCode("de").id()), QStringLiteral("+49 2"));
    QCOMPARE(page->m_dialInNumber, QStringLiteral("+49 2"));
}

void tst_VVoipExternalDialupSettingsPage::boxIsSortedByDisplayName()
{
    auto page = loadedPage({ { "ch", "3" }, { "at", "2" }, { "de", "1" }, { "xx", "9" } });
    // A code the country table does not know never shows.
    QCOMPARE(
        boxTexts(page->m_countryComboBox), QStringList({ "Deutschland", "Österreich", "Schweiz" }));
}

void tst_VVoipExternalDialupSettingsPage::choosingACountryShowsItsNumber()
{
    auto page = loadedPage({ { "de", "+49 1" }, { "at", "+43 2" }, { "ch", "+41 3" } });
    page->m_countryComboBox->setCurrentIndex(page->m_countryComboBox->findText("Schweiz"));
    // The slot runs queued, after the change.
    QCOMPARE(page->m_dialInNumber, QStringLiteral("+43 2"));
    QTRY_COMPARE(page->m_dialInNumber, QStringLiteral("+41 3"));
    QVERIFY(page->m_tutorialLabel12->text().contains(QStringLiteral("+41 3")));
    QVERIFY(page->m_tipsLabel2->text().startsWith(QStringLiteral("+41 3") + PauseMarker));
}

void tst_VVoipExternalDialupSettingsPage::userIdIsSpacedInTheStepAndWholeInTheDialString()
{
    auto page = loadedPage({ { "at", "+43 2" } });
    QCOMPARE(VContact::currentUserVorlynId(), QStringLiteral("4711"));
    QVERIFY(
        page->m_tutorialLabel2->text().endsWith(QStringLiteral("color:#ffaa00;\">4 7 1 1</span>")));
    QCOMPARE(plain(page->m_tutorialLabel2->text()),
        QStringLiteral("The system asks for your vorlyn-ID.\nYour friend needs to enter the "
                       "following number:      4 7 1 1"));
    QCOMPARE(page->m_tipsLabel2->text(),
        QStringLiteral("+43 2") + PauseMarker
            + QStringLiteral("4711<span style=\"font-weight:bold; color:#ffaa00;\">#</span>"));
    QCOMPARE(plain(page->m_tipsLabel2->text()), QStringLiteral("+43 2p4711#"));
    QCOMPARE(plain(page->m_tutorialLabel3->text()),
        QStringLiteral("3. To get connected, your friend simply has to press the "
                       "     #-key"));
}

void tst_VVoipExternalDialupSettingsPage::serverNumberIsShownAsItStands()
{
    const QByteArray number = "<b>+43</b> & <img src=x> \xE2\x98\x8E";
    auto page = loadedPage({ { "at", number } });
    const QString shown = QString::fromUtf8(number);
    QCOMPARE(page->m_dialInNumber, shown);
    QVERIFY(!page->m_tutorialLabel12->text().contains(QStringLiteral("<b>")));
    QVERIFY(!page->m_tipsLabel2->text().contains(QStringLiteral("<img")));
    QCOMPARE(plain(page->m_tutorialLabel12->text()), shown);
    QCOMPARE(plain(page->m_tipsLabel2->text()), shown + QStringLiteral("p4711#"));
}

void tst_VVoipExternalDialupSettingsPage::serverStateIsShown_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("checked");

    QTest::newRow("nothing stored") << -1 << true;
    QTest::newRow("allowed") << 0 << true;
    QTest::newRow("forbidden") << 1 << false;
}

void tst_VVoipExternalDialupSettingsPage::serverStateIsShown()
{
    QFETCH(int, stored);
    QFETCH(bool, checked);
    if (stored >= 0)
        m_service->userData().setField(UserId, VTestArg { 2, 1090, uint(stored) });
    auto page = loadedPage({ { "at", "+43 2" } });
    QCOMPARE(page->m_activateCheckBox->isChecked(), checked);
    QCOMPARE(page->m_dialInForbidden, !checked);
    // Showing the server state is not the user's change.
    QVERIFY(!page->m_activationChanged);
    page->save();
    QTest::qWait(150);
    QCOMPARE(m_service->receivedCount(7, 1), 0);
}

void tst_VVoipExternalDialupSettingsPage::saveSendsOnlyARealChange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<bool>>("clicks"); // the box's states the user sets, in order
    QTest::addColumn<int>("sent"); // -1: nothing

    QTest::newRow("untouched") << 0 << QList<bool> {} << -1;
    QTest::newRow("unchecked") << 0 << QList<bool> { false } << 1;
    QTest::newRow("unchecked and checked back") << 0 << QList<bool> { false, true } << -1;
    QTest::newRow("switched on") << 1 << QList<bool> { true } << 0;
}

void tst_VVoipExternalDialupSettingsPage::saveSendsOnlyARealChange()
{
    QFETCH(int, stored);
    QFETCH(QList<bool>, clicks);
    QFETCH(int, sent);

    m_service->userData().setField(UserId, VTestArg { 2, 1090, uint(stored) });
    auto page = loadedPage({ { "at", "+43 2" } });
    for (const bool state : clicks) {
        page->m_activateCheckBox->setChecked(state);
        QCoreApplication::processEvents();
    }
    page->save();
    page->save();
    QTest::qWait(200);
    if (sent < 0) {
        QCOMPARE(m_service->receivedCount(7, 1), 0);
        QCOMPARE(m_service->userData().field(UserId, 1090)->value.toUInt(), uint(stored));
        return;
    }
    QTRY_COMPARE(m_service->receivedCount(7, 1), 1);
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(7, 1), 1);
    const VTestMessage message = m_service->received(7, 1).first();
    QCOMPARE(message.args.size(), 2);
    QCOMPARE(message.args.at(0).field, quint16(12));
    QCOMPARE(message.args.at(0).type, quint8(4));
    QCOMPARE(message.args.at(0).value.toUInt(), 1u);
    QCOMPARE(message.args.at(1).field, quint16(1090));
    QCOMPARE(message.args.at(1).type, quint8(2));
    QCOMPARE(message.args.at(1).value.toUInt(), uint(sent));
    // The service keeps it: a new page reads it back.
    QCOMPARE(m_service->userData().field(UserId, 1090)->value.toUInt(), uint(sent));
    m_service->clearReceived();
    auto next = loadedPage({ { "at", "+43 2" } });
    QCOMPARE(next->m_activateCheckBox->isChecked(), sent == 0);
}

void tst_VVoipExternalDialupSettingsPage::answerAfterTheUserToggledLeavesTheBox()
{
    m_service->userData().setDialIns({ { "at", "+43 2" } });
    m_service->userData().setField(UserId, VTestArg { 2, 1090, 1u });
    VVoipExternalDialupSettingsPage page;
    page.load();
    // The user checks the box before the answer, which says dial-in is forbidden, arrives.
    page.m_activateCheckBox->setChecked(true);
    waitForAnswers(1, 1);
    QVERIFY(page.m_dialInForbidden);
    QVERIFY(page.m_activateCheckBox->isChecked());
    page.save();
    QTRY_COMPARE(m_service->receivedCount(7, 1), 1);
    QCOMPARE(m_service->received(7, 1).first().args.at(1).value.toUInt(), 0u);
}

void tst_VVoipExternalDialupSettingsPage::tipsOpenForGoodAndLinksSwitchTabs()
{
    auto page = loadedPage({ { "at", "+43 2" } });
    page->resize(600, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->m_tipsLinkButton->isVisible());
    QVERIFY(page->m_expansionWidget->isVisible());
    QVERIFY(!page->m_tipsLabel2->isVisible());

    QTest::mouseClick(page->m_tipsLinkButton, Qt::LeftButton);
    QTRY_VERIFY(!page->m_tipsLinkButton->isVisible());
    QVERIFY(!page->m_expansionWidget->isVisible());
    for (QLabel *tip : { page->m_tipsLabel0, page->m_tipsLabel1, page->m_tipsLabel2,
             page->m_tipsLabel3, page->m_tipsLabel4 })
        QVERIFY(tip->isVisible());
    QCOMPARE(page->m_tutorialLayout->spacing(), 7);

    Q_EMIT page->m_tipsLabel3->linkActivated(QStringLiteral("bull"));
    QTRY_COMPARE(page->m_tabWidget->currentIndex(), 1);
    page->m_tabWidget->setCurrentIndex(0);
    Q_EMIT page->m_tipsLabel4->linkActivated(QStringLiteral("anything"));
    QTRY_COMPARE(page->m_tabWidget->currentIndex(), 2);
}

void tst_VVoipExternalDialupSettingsPage::rightToLeftIndentsOnTheRight()
{
    const int indent = [] {
        VVoipExternalDialupSettingsPage probe;
        return QFontMetrics(probe.m_tutorialLabel0->font())
            .horizontalAdvance(QStringLiteral("3. "));
    }();
    QVERIFY(indent > 0);

    m_service->userData().setDialIns({ { "at", "+43 2" } });
    VVoipExternalDialupSettingsPage rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.load();
    waitForAnswers(1, 1);
    QCOMPARE(rtl.m_comboBoxLayout->contentsMargins().right(), indent);
    QCOMPARE(rtl.m_comboBoxLayout->contentsMargins().left(), 0);

    m_service->clearReceived();
    auto ltr = loadedPage({ { "at", "+43 2" } });
    QCOMPARE(ltr->m_comboBoxLayout->contentsMargins().left(), indent);
    QCOMPARE(ltr->m_comboBoxLayout->contentsMargins().right(), 0);
    // Once: a second refresh keeps the margin.
    QMetaObject::invokeMethod(ltr.get(), "refreshPage");
    QCOMPARE(ltr->m_comboBoxLayout->contentsMargins().left(), indent);
}

void tst_VVoipExternalDialupSettingsPage::makerLinesShowKeyPictures()
{
    VVoipExternalDialupSettingsPage page;
    const QString nokia = page.m_cellPhoneTipLabel[1]->text();
    QVERIFY(nokia.startsWith(
        QStringLiteral("<span style=\"font-weight:bold; color:#ffaa00;\">.</span><span "
                       "style=\"font-weight:bold;\">Nokia</span>")));
    QVERIFY(nokia.contains(QStringLiteral(
        "&nbsp;<img src=\":/voipsettings_externaldialup_key_asterisk.png\">&nbsp;")));
    QVERIFY(!nokia.contains(QStringLiteral("|*|")));
    QVERIFY(page.m_cellPhoneTipLabel[2]->text().contains(
        QStringLiteral("<span style=\"font-weight:bold;\">P</span> emerges")));
    QVERIFY(page.m_cellPhoneTipLabel[3]->text().contains(QStringLiteral("key_sharp.png")));
    QVERIFY(page.m_cellPhoneTipLabel[5]->text().contains(QStringLiteral("key_zero.png")));
    QCOMPARE(page.m_cellPhoneTipLabel[11]->text().contains(QStringLiteral("Trium")), true);
    QCOMPARE(page.m_iPhoneTipLabel[2]->text(),
        QStringLiteral("<img src=\":/voipsettings_externaldialup_iphonetip1.png\">"));
    // The pictures the texts name exist in the skin pack.
    for (const char *name : { "key_asterisk", "key_sharp", "key_zero", "iphonetip1", "iphonetip2" })
        QVERIFY2(!QPixmap(QStringLiteral(":/voipsettings_externaldialup_") + QLatin1String(name)
                     + QStringLiteral(".png"))
                      .isNull(),
            name);
}

void tst_VVoipExternalDialupSettingsPage::cornerPictureIsPaintedTopRight()
{
    VVoipExternalDialupSettingsPage page;
    page.resize(600, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage tab = page.m_tab1->grab().toImage();
    const int width = page.m_tab1->width();
    // The picture's right edge lies 37 pixels past the tab, its top 5 pixels above it: its
    // point (40, 10), in its pale fill, shows at (width - 38, 5).
    const QColor fill = tab.pixelColor(width - 38, 5);
    QVERIFY2(qAbs(fill.red() - 0xfb) <= 3 && qAbs(fill.green() - 0xe3) <= 3
            && qAbs(fill.blue() - 0xc4) <= 3,
        qPrintable(fill.name()));
    // Far from the corner the tab shows its own background.
    QVERIFY(tab.pixelColor(5, tab.height() - 5) != fill);
}

void tst_VVoipExternalDialupSettingsPage::failedRequestsChangeNothing()
{
    m_service->userData().setDialIns({ { "at", "+43 2" } });
    m_service->failNext(21, 2, 20);
    m_service->failNext(7, 2, 20);
    VVoipExternalDialupSettingsPage page;
    page.load();
    waitForAnswers(1, 1);
    QCOMPARE(page.m_countryComboBox->count(), 0);
    QVERIFY(page.m_tutorialLabel12->text().isEmpty());
    QVERIFY(!page.m_dialInForbidden);
    // Loading again does not ask again.
    page.load();
    QTest::qWait(150);
    QCOMPARE(m_service->receivedCount(21, 2), 1);
}

QTEST_MAIN(tst_VVoipExternalDialupSettingsPage)
#include "tst_vvoipexternaldialupsettingspage.moc"
