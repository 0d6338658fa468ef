#include "modaltestutil.h"
#include "servicepagestestsupport.h"
#include "vmessagebox.h"
#include "vphoneedit.h"
#include "vvoipforwardingsettingspage.h"
#include "vvoipforwardingsettingspage_inputdialog.h"

#include <QDialogButtonBox>
#include <QtTest>

using namespace vorlyn;
using namespace servicepagestest;

namespace {

// Field ids and types of the forwarding block.
constexpr quint16 Active = 1018, Permanent = 1019, Offline = 1020, Timeout = 1021, IdCount = 1022,
                  Id = 1023, NumberCount = 1088, Number = 1089;
constexpr quint8 UInt8 = 2, UInt16 = 4, UInt32 = 6, Text = 32;

QList<VTestArg> block(
    int p, int o, int t, const QList<quint32> &ids, const QByteArrayList &numbers, int idCount = -1)
{
    QList<VTestArg> args { { UInt8, Active, uint(p || o || t) }, { UInt8, Permanent, uint(p) },
        { UInt8, Offline, uint(o) }, { UInt8, Timeout, uint(t) },
        { UInt16, IdCount, uint(idCount < 0 ? ids.size() : idCount) } };
    for (const quint32 id : ids)
        args.append({ UInt32, Id, id });
    args.append({ UInt16, NumberCount, uint(numbers.size()) });
    for (const QByteArray &number : numbers)
        args.append({ Text, Number, number });
    return args;
}

QStringList editorTexts(const QList<QLineEdit *> &editors)
{
    QStringList texts;
    for (const QLineEdit *editor : editors)
        texts << QString::fromLatin1(qobject_cast<const VPhoneEdit *>(editor) ? "N:" : "V:")
                + editor->text();
    return texts;
}

} // namespace

/*
 * The call forwarding page in a session with the local test service, which keeps the user's
 * forwarding block from the store request and answers it to the fetch.
 */
class tst_VVoipForwardingSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void builtPage();
    void loadFetchesOnce();
    void replyFillsRowsAndModes_data();
    void replyFillsRowsAndModes();
    void noChangeSendsNothing();
    void changedModeSendsTheWholeBlock_data();
    void changedModeSendsTheWholeBlock();
    void savedBlockComesBackToANewPage();
    void inputDialogAcceptsOnlyValidIds_data();
    void inputDialogAcceptsOnlyValidIds();
    void addButtonAddsTheDialogsTarget_data();
    void addButtonAddsTheDialogsTarget();
    void roomRules();
    void removedRowMovesTheRowsBelowUp();
    void invalidEntryIsReportedAndLeftOut_data();
    void invalidEntryIsReportedAndLeftOut();
    void idParsing_data();
    void idParsing();

private:
    std::unique_ptr<VVoipForwardingSettingsPage> loadedPage();

    std::unique_ptr<VTestService> m_service;
};

void tst_VVoipForwardingSettingsPage::initTestCase()
{
    QVERIFY(installSkins());
    QVERIFY(startSession(m_service));
}

void tst_VVoipForwardingSettingsPage::init()
{
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
    m_service->clearReceived();
    m_service->userData().clear();
}

void tst_VVoipForwardingSettingsPage::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
}

std::unique_ptr<VVoipForwardingSettingsPage> tst_VVoipForwardingSettingsPage::loadedPage()
{
    auto page = std::make_unique<VVoipForwardingSettingsPage>();
    page->load();
    if (!QTest::qWaitFor([this] { return m_service->receivedCount(7, 60) == 1; }, 10000))
        return nullptr;
    QTest::qWait(150);
    return page;
}

void tst_VVoipForwardingSettingsPage::builtPage()
{
    VVoipForwardingSettingsPage page;
    QCOMPARE(page.id(), VSettingsWidget::VSettingsPageId(21));
    QCOMPARE(page.title(), QStringLiteral("Forwarding"));
    QCOMPARE(page.m_tabWidget->tabText(0), QStringLiteral("Forwarding"));
    for (QComboBox *box : { page.m_comboBox1, page.m_comboBox2, page.m_comboBox3 }) {
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("none"));
        QCOMPARE(box->itemText(1), QStringLiteral("Numbers (see below)"));
        QCOMPARE(box->itemText(2), QStringLiteral("Voice-Mailbox"));
        QCOMPARE(box->currentIndex(), 0);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(box->itemData(row).toInt(), row);
    }
    QVERIFY(page.m_addButton->isEnabled());
    QVERIFY(page.m_addButton->minimumWidth() >= 86);
    QVERIFY(!page.m_addButton->icon().isNull());
    QVERIFY(page.m_editors.isEmpty());
}

void tst_VVoipForwardingSettingsPage::loadFetchesOnce()
{
    VVoipForwardingSettingsPage page;
    page.load();
    page.load();
    QTRY_COMPARE(m_service->receivedCount(7, 60), 1);
    QTest::qWait(150);
    QCOMPARE(m_service->receivedCount(7, 60), 1);
    QVERIFY(m_service->received(7, 60).first().args.isEmpty());
    // Nothing stored yet: the page stays as built.
    QVERIFY(page.m_editors.isEmpty());
    QCOMPARE(page.m_comboBox1->currentIndex(), 0);
}

void tst_VVoipForwardingSettingsPage::replyFillsRowsAndModes_data()
{
    QTest::addColumn<QList<VTestArg>>("reply");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("currentRows");

    QTest::newRow("ids before numbers")
        << block(1, 2, 0, { 20002, 10001 }, { "+4930123456" })
        << QStringList { "V:10001", "V:20002", "N:+4930123456" } << QList<int> { 1, 2, 0 };
    QTest::newRow("duplicates give one row")
        << block(0, 1, 1, { 10001, 10001 }, { "+4930123456", "+4930123456" })
        << QStringList { "V:10001", "N:+4930123456" } << QList<int> { 0, 1, 1 };
    // A mode outside the table leaves its box without a current item.
    QTest::newRow("mode 5") << block(5, 0, 2, {}, {}) << QStringList {} << QList<int> { -1, 0, 2 };
    // A count larger than its entries yields what is there.
    QTest::newRow("count 3 with two ids")
        << block(0, 0, 0, { 10001, 10002 }, { "+4930123456" }, 3)
        << QStringList { "V:10001", "V:10002", "N:+4930123456" } << QList<int> { 0, 0, 0 };
}

void tst_VVoipForwardingSettingsPage::replyFillsRowsAndModes()
{
    QFETCH(QList<VTestArg>, reply);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, currentRows);

    m_service->userData().setRedirects(UserId, reply);
    auto page = loadedPage();
    QVERIFY(page);
    QTRY_COMPARE(editorTexts(page->m_editors), rows);
    QCOMPARE(page->m_comboBox1->currentIndex(), currentRows.at(0));
    QCOMPARE(page->m_comboBox2->currentIndex(), currentRows.at(1));
    QCOMPARE(page->m_comboBox3->currentIndex(), currentRows.at(2));
    QCOMPARE(page->m_iconLabels.size(), rows.size());
    QCOMPARE(page->m_killButtons.size(), rows.size());
    // What was received is the reference: saving unchanged sends nothing (a count past its
    // entries is what the page received, not an error).
    if (currentRows.at(0) >= 0) {
        page->save();
        QTest::qWait(150);
        QCOMPARE(m_service->receivedCount(7, 59), 0);
    }
}

void tst_VVoipForwardingSettingsPage::noChangeSendsNothing()
{
    m_service->userData().setRedirects(UserId, block(1, 0, 2, { 10001 }, { "+4930123456" }));
    auto page = loadedPage();
    QVERIFY(page);
    QTRY_COMPARE(page->m_editors.size(), 2);
    page->save();
    QTest::qWait(200);
    QCOMPARE(m_service->receivedCount(7, 59), 0);
}

void tst_VVoipForwardingSettingsPage::changedModeSendsTheWholeBlock_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<int>("active");

    QTest::newRow("permanent to numbers") << 0 << 1 << QList<int> { 1, 0, 0 } << 1;
    QTest::newRow("offline to mailbox") << 1 << 2 << QList<int> { 0, 2, 0 } << 1;
    QTest::newRow("timeout to none, all none") << 2 << 0 << QList<int> { 0, 0, 0 } << 0;
}

void tst_VVoipForwardingSettingsPage::changedModeSendsTheWholeBlock()
{
    QFETCH(int, box);
    QFETCH(int, mode);
    QFETCH(QList<int>, modes);
    QFETCH(int, active);

    m_service->userData().setRedirects(
        UserId, block(0, 0, box == 2 ? 1 : 0, { 10001, 20002 }, { "+4930123456" }));
    auto page = loadedPage();
    QVERIFY(page);
    QTRY_COMPARE(page->m_editors.size(), 3);
    QComboBox *boxes[] = { page->m_comboBox1, page->m_comboBox2, page->m_comboBox3 };
    boxes[box]->setCurrentIndex(boxes[box]->findData(mode));
    page->save();
    QTRY_COMPARE(m_service->receivedCount(7, 59), 1);

    const QList<VTestArg> args = m_service->received(7, 59).first().args;
    const QList<QPair<quint16, quint8>> layout { { Active, UInt8 }, { Permanent, UInt8 },
        { Offline, UInt8 }, { Timeout, UInt8 }, { IdCount, UInt16 }, { Id, UInt32 }, { Id, UInt32 },
        { NumberCount, UInt16 }, { Number, Text } };
    QCOMPARE(args.size(), layout.size());
    for (int i = 0; i < args.size(); ++i) {
        QCOMPARE(args.at(i).field, layout.at(i).first);
        QCOMPARE(args.at(i).type, layout.at(i).second);
    }
    QCOMPARE(args.at(0).value.toInt(), active);
    QCOMPARE(args.at(1).value.toInt(), modes.at(0));
    QCOMPARE(args.at(2).value.toInt(), modes.at(1));
    QCOMPARE(args.at(3).value.toInt(), modes.at(2));
    QCOMPARE(args.at(4).value.toInt(), 2);
    QCOMPARE((QSet<uint> { args.at(5).value.toUInt(), args.at(6).value.toUInt() }),
        (QSet<uint> { 10001, 20002 }));
    QCOMPARE(args.at(7).value.toInt(), 1);
    QCOMPARE(args.at(8).value.toByteArray(), QByteArray("+4930123456"));
}

void tst_VVoipForwardingSettingsPage::savedBlockComesBackToANewPage()
{
    {
        auto page = loadedPage();
        QVERIFY(page);
        page->addRow(true, QStringLiteral("30003"));
        page->addRow(false, QStringLiteral("+4930123456"));
        page->m_comboBox3->setCurrentIndex(1);
        page->save();
        QTRY_COMPARE(m_service->receivedCount(7, 59), 1);
    }
    m_service->clearReceived();
    auto page = loadedPage();
    QVERIFY(page);
    QTRY_COMPARE(editorTexts(page->m_editors), (QStringList { "V:30003", "N:+4930123456" }));
    QCOMPARE(page->m_comboBox3->currentIndex(), 1);
    QCOMPARE(page->m_comboBox1->currentIndex(), 0);
}

void tst_VVoipForwardingSettingsPage::inputDialogAcceptsOnlyValidIds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("ok");

    QTest::newRow("9999") << "9999"
                          << "9999" << false;
    QTest::newRow("10000") << "10000"
                           << "10000" << true;
    QTest::newRow("letters") << "12ab5"
                             << "12ab5" << false;
    QTest::newRow("ten digits cut to nine") << "1234567890"
                                            << "123456789" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void tst_VVoipForwardingSettingsPage::inputDialogAcceptsOnlyValidIds()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, ok);

    VVoipForwardingSettingsPage page;
    VVoipForwardingSettingsPage_InputDialog dialog(&page);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(369, 181));
    QVERIFY(dialog.m_radioButtonPhone->isChecked());
    QVERIFY(dialog.m_lineEditPhone->isVisible());
    QVERIFY(!dialog.m_lineEditVorlyn->isVisible());
    dialog.m_radioButtonVorlyn->click();
    QVERIFY(!dialog.m_lineEditPhone->isVisible());
    QVERIFY(dialog.m_lineEditVorlyn->isVisible());
    QTest::keyClicks(dialog.m_lineEditVorlyn, typed);
    QCOMPARE(dialog.m_lineEditVorlyn->text(), kept);
    QCOMPARE(dialog.m_buttonBox->button(QDialogButtonBox::Ok)->isEnabled(), ok);
    QVERIFY(dialog.isVorlynId());
    QCOMPARE(dialog.targetText(), kept);
}

void tst_VVoipForwardingSettingsPage::addButtonAddsTheDialogsTarget_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("OK") << true << QStringList { "V:12345" };
    QTest::newRow("Cancel") << false << QStringList {};
}

void tst_VVoipForwardingSettingsPage::addButtonAddsTheDialogsTarget()
{
    QFETCH(bool, accept);
    QFETCH(QStringList, rows);

    VVoipForwardingSettingsPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    bool windowModal = false;
    whenModalShows<VVoipForwardingSettingsPage_InputDialog>(
        [&](VVoipForwardingSettingsPage_InputDialog *dialog) {
            windowModal
                = dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == &page;
            dialog->m_radioButtonVorlyn->click();
            QTest::keyClicks(dialog->m_lineEditVorlyn, QStringLiteral("12345"));
            dialog->m_buttonBox->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
    page.m_addButton->click();
    // The click reaches the page from the event loop.
    QVERIFY(page.m_editors.isEmpty());
    QTRY_VERIFY(windowModal);
    QTRY_COMPARE(editorTexts(page.m_editors), rows);
    QVERIFY(page.findChildren<VVoipForwardingSettingsPage_InputDialog *>().isEmpty());
}

void tst_VVoipForwardingSettingsPage::roomRules()
{
    VVoipForwardingSettingsPage page;
    page.addRow(true, QStringLiteral("10001"));
    page.addRow(true, QStringLiteral("10002"));
    page.updateAddButton();
    QVERIFY(!page.canAdd(false, true));
    QVERIFY(page.canAdd(true, false));
    QVERIFY(page.m_addButton->isEnabled());
    {
        VVoipForwardingSettingsPage_InputDialog dialog(&page);
        QVERIFY(!dialog.m_radioButtonVorlyn->isEnabled());
        QVERIFY(dialog.m_radioButtonPhone->isEnabled());
        QVERIFY(dialog.m_radioButtonPhone->isChecked());
    }
    page.addRow(false, QStringLiteral("+4930123456"));
    page.addRow(false, QStringLiteral("+4930654321"));
    page.updateAddButton();
    QVERIFY(!page.canAdd(true, true));
    QVERIFY(!page.m_addButton->isEnabled());

    VVoipForwardingSettingsPage numbersOnly;
    numbersOnly.addRow(false, QStringLiteral("+4930123456"));
    numbersOnly.addRow(false, QStringLiteral("+4930654321"));
    VVoipForwardingSettingsPage_InputDialog dialog(&numbersOnly);
    QVERIFY(!dialog.m_radioButtonPhone->isEnabled());
    QVERIFY(dialog.m_radioButtonVorlyn->isEnabled());
    QVERIFY(dialog.m_radioButtonVorlyn->isChecked());
}

void tst_VVoipForwardingSettingsPage::removedRowMovesTheRowsBelowUp()
{
    VVoipForwardingSettingsPage page;
    page.resize(500, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.addRow(true, QStringLiteral("10001"));
    page.addRow(false, QStringLiteral("+4930123456"));
    page.addRow(true, QStringLiteral("10002"));
    page.updateAddButton();

    int rowHeight = 16;
    for (const QLineEdit *editor : page.m_editors)
        rowHeight = qMax(rowHeight, editor->sizeHint().height());
    QCOMPARE(page.m_editors.at(0)->geometry(), QRect(54, 3, 200, rowHeight));
    QCOMPARE(page.m_editors.at(1)->geometry(), QRect(54, 3 + rowHeight + 6, 200, rowHeight));
    QCOMPARE(page.m_editors.at(2)->geometry(), QRect(54, 3 + 2 * (rowHeight + 6), 200, rowHeight));
    QCOMPARE(page.m_killButtons.at(1)->x(), 264);
    QCOMPARE(page.m_iconLabels.at(0)->x(), 32 - page.m_iconLabels.at(0)->width() / 2);
    // The rows show the real pictures: a VorlynId row the service's logo, a number row the phone.
    QCOMPARE(page.m_iconLabels.at(0)->size(), QSize(24, 24));
    QCOMPARE(page.m_iconLabels.at(1)->size(), QSize(16, 16));
    QCOMPARE(page.m_killButtons.at(0)->size(), QSize(16, 16));
    QVERIFY(!page.m_killButtons.at(0)->icon().isNull());
    QCOMPARE(page.m_scrollAreaContents->size(), QSize(400, 3 + 3 * (rowHeight + 6)));

    const QRect thirdIcon = page.m_iconLabels.at(2)->geometry();
    const QRect thirdKill = page.m_killButtons.at(2)->geometry();
    QPointer<QLineEdit> removed = page.m_editors.at(1);
    QTest::mouseClick(page.m_killButtons.at(1), Qt::LeftButton);
    QVERIFY(removed.isNull());
    QCOMPARE(editorTexts(page.m_editors), (QStringList { "V:10001", "V:10002" }));
    QCOMPARE(page.m_editors.at(1)->geometry(), QRect(54, 3 + rowHeight + 6, 200, rowHeight));
    QCOMPARE(page.m_iconLabels.at(1)->geometry(), thirdIcon.translated(0, -(rowHeight + 6)));
    QCOMPARE(page.m_killButtons.at(1)->geometry(), thirdKill.translated(0, -(rowHeight + 6)));
    QCOMPARE(page.m_scrollAreaContents->size(), QSize(400, 3 + 2 * (rowHeight + 6)));
}

void tst_VVoipForwardingSettingsPage::invalidEntryIsReportedAndLeftOut_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");

    QTest::newRow("past 32 bits") << "4294977297"
                                  << "\"4294977297\" isn't a valid entry.";
    QTest::newRow("too small") << "9999"
                               << "\"9999\" isn't a valid entry.";
    QTest::newRow("markup") << "<b>1</b>"
                            << "\"&lt;b&gt;1&lt;/b&gt;\" isn't a valid entry.";
}

void tst_VVoipForwardingSettingsPage::invalidEntryIsReportedAndLeftOut()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);

    auto page = loadedPage();
    QVERIFY(page);
    page->addRow(true, QStringLiteral("10001"));
    page->addRow(true, QStringLiteral("10002"));
    page->m_editors.at(1)->setText(entry);
    QString text;
    whenModalShows<VMessageBox>([&text](VMessageBox *box) {
        text = box->text();
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    page->save();
    QCOMPARE(text, shown);
    // The valid id is stored, the invalid one left out; its row stays.
    QTRY_COMPARE(m_service->receivedCount(7, 59), 1);
    const QList<VTestArg> args = m_service->received(7, 59).first().args;
    QCOMPARE(args.at(4).field, IdCount);
    QCOMPARE(args.at(4).value.toUInt(), 1u);
    QCOMPARE(args.at(5).value.toUInt(), 10001u);
    QCOMPARE(page->m_editors.size(), 2);
}

void tst_VVoipForwardingSettingsPage::idParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id"); // -1: not an id

    QTest::newRow("10000") << "10000" << qint64(10000);
    QTest::newRow("largest") << "4294967295" << qint64(4294967295);
    QTest::newRow("one past") << "4294967296" << qint64(-1);
    QTest::newRow("low bits would be valid") << "4294977297" << qint64(-1);
    QTest::newRow("sign") << "+10000" << qint64(-1);
    QTest::newRow("blank") << " 10000" << qint64(-1);
    QTest::newRow("9999") << "9999" << qint64(-1);
}

void tst_VVoipForwardingSettingsPage::idParsing()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    const std::optional<quint32> parsed = VVoipForwardingSettingsPage::parseVorlynId(text);
    QCOMPARE(parsed.has_value(), id >= 0);
    if (parsed)
        QCOMPARE(qint64(*parsed), id);
}

QTEST_MAIN(tst_VVoipForwardingSettingsPage)
#include "tst_vvoipforwardingsettingspage.moc"
