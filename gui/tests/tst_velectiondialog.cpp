// The language election dialog: order of the entries, ticking, results and its size.

#include "referencedatafeed.h"
#include "velectiondialog.h"
#include "vstatusbar.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vorlyn;

class tst_VElectionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chosenFirstThenAlphabetical();
    void okReturnsTickedInReferenceOrder_data();
    void okReturnsTickedInReferenceOrder();
    void cancelReturnsTheGivenList_data();
    void cancelReturnsTheGivenList();
    void clickingTwiceKeepsTheState();
    void sizedForThreeColumns_data();
    void sizedForThreeColumns();
    void styleChangesKeepTheCallersTitle();
    void parentDeletingTheDialogIsSafe();

private:
    // Runs electLanguages; work() acts on the open dialog, then the dialog is closed the given
    // way unless work() closed it.
    QList<VLanguage> elect(const QList<VLanguage> &chosen,
        const std::function<void(VElectionDialog *)> &work, QWidget *parent = nullptr);
    static QStringList shownNames(VElectionDialog *dialog);
    static QModelIndex shownIndex(VElectionDialog *dialog, const QString &name);
    static void clickEntry(VElectionDialog *dialog, const QString &name);
};

namespace {

const QHash<unsigned int, QString> electionLanguages = {
    { 0x407, "German" },
    { 0x409, "English" },
    { 0x40c, "French" },
    { 0x410, "Italian" },
    { 0x413, "Dutch" },
    { 0x415, "Polish" },
    { 0x41d, "Swedish" },
    { 0x40a, "Spanish" },
};

} // namespace

void tst_VElectionDialog::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English));
    VBaseData::provideLanguages(electionLanguages);
}

QList<VLanguage> tst_VElectionDialog::elect(const QList<VLanguage> &chosen,
    const std::function<void(VElectionDialog *)> &work, QWidget *parent)
{
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<VElectionDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        ran = true;
        QPointer<VElectionDialog> guard(dialog);
        work(dialog);
        // A failed check leaves the dialog open; close it so the test goes on.
        if (guard && guard->isVisible())
            guard->reject();
    });
    const QList<VLanguage> result = VElectionDialog::electLanguages(chosen, parent);
    [&] { QVERIFY(ran); }();
    return result;
}

QStringList tst_VElectionDialog::shownNames(VElectionDialog *dialog)
{
    QStringList names;
    const QAbstractItemModel *model = dialog->m_listView->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

QModelIndex tst_VElectionDialog::shownIndex(VElectionDialog *dialog, const QString &name)
{
    const QAbstractItemModel *model = dialog->m_listView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return QModelIndex();
}

void tst_VElectionDialog::clickEntry(VElectionDialog *dialog, const QString &name)
{
    const QModelIndex index = shownIndex(dialog, name);
    QVERIFY(index.isValid());
    const QRect rect = dialog->m_listView->visualRect(index);
    QVERIFY(rect.isValid());
    // Far from the check box: the whole entry toggles.
    QTest::mouseClick(dialog->m_listView->viewport(), Qt::LeftButton, {},
        QPoint(rect.right() - 3, rect.center().y()));
}

void tst_VElectionDialog::chosenFirstThenAlphabetical()
{
    elect({ VLanguage(0x41d), VLanguage(0x407) }, [](VElectionDialog *dialog) {
        QAbstractItemModelTester tester(dialog->m_listView->model());
        QCOMPARE(
            dialog->windowTitle(), QStringLiteral("Please select the languages you've mastered"));
        QCOMPARE(shownNames(dialog),
            (QStringList { "German", "Swedish", "Dutch", "English", "French", "Italian", "Polish",
                "Spanish" }));
        QCOMPARE(shownIndex(dialog, "Swedish").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(shownIndex(dialog, "Dutch").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(shownIndex(dialog, "Dutch").data(Qt::UserRole + 2).toUInt(), 0x413u);
        QVERIFY(!(shownIndex(dialog, "Dutch").flags() & Qt::ItemIsEditable));
        // Ticking moves nothing.
        clickEntry(dialog, "Dutch");
        clickEntry(dialog, "German");
        QCOMPARE(shownNames(dialog).first(), QStringLiteral("German"));
        QCOMPARE(shownNames(dialog).at(2), QStringLiteral("Dutch"));
        dialog->reject();
    });
}

void tst_VElectionDialog::okReturnsTickedInReferenceOrder_data()
{
    QTest::addColumn<QList<VLanguage>>("chosen");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<unsigned int>>("expected");
    QTest::newRow("untouched") << QList<VLanguage> { 0x407, 0x40c } << QStringList()
                               << QList<unsigned int> { 0x407, 0x40c };
    QTest::newRow("one added, one removed")
        << QList<VLanguage> { 0x407 } << QStringList { "Polish", "German" }
        << QList<unsigned int> { 0x415 };
    QTest::newRow("unknown language dropped")
        << QList<VLanguage> { 0x999, 0x409 } << QStringList() << QList<unsigned int> { 0x409 };
    QTest::newRow("all off") << QList<VLanguage> { 0x409 } << QStringList { "English" }
                             << QList<unsigned int>();
}

void tst_VElectionDialog::okReturnsTickedInReferenceOrder()
{
    QFETCH(QList<VLanguage>, chosen);
    QFETCH(QStringList, clicks);
    QFETCH(QList<unsigned int>, expected);
    const QList<VLanguage> result = elect(chosen, [&](VElectionDialog *dialog) {
        QVERIFY(!shownNames(dialog).contains(QString()));
        for (const QString &name : clicks)
            clickEntry(dialog, name);
        dialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    // The order of VLanguage::all(), whatever the shown order.
    QList<unsigned int> ordered;
    for (const VLanguage &language : VLanguage::all()) {
        if (expected.contains(language.id()))
            ordered << language.id();
    }
    QList<unsigned int> ids;
    for (const VLanguage &language : result)
        ids << language.id();
    QCOMPARE(ids, ordered);
}

void tst_VElectionDialog::cancelReturnsTheGivenList_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("window closed") << 2;
}

void tst_VElectionDialog::cancelReturnsTheGivenList()
{
    QFETCH(int, way);
    const QList<VLanguage> given { 0x415, 0x999 };
    const QList<VLanguage> result = elect(given, [&](VElectionDialog *dialog) {
        clickEntry(dialog, "Polish");
        clickEntry(dialog, "Italian");
        if (way == 0)
            dialog->m_buttonBox->button(QDialogButtonBox::Cancel)->click();
        else if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    QCOMPARE(result, given);
}

void tst_VElectionDialog::clickingTwiceKeepsTheState()
{
    elect({ VLanguage(0x409) }, [](VElectionDialog *dialog) {
        for (const QString name : { "English", "Italian" }) {
            const int before = shownIndex(dialog, name).data(Qt::CheckStateRole).toInt();
            clickEntry(dialog, name);
            QVERIFY(shownIndex(dialog, name).data(Qt::CheckStateRole).toInt() != before);
            clickEntry(dialog, name);
            QCOMPARE(shownIndex(dialog, name).data(Qt::CheckStateRole).toInt(), before);
        }
        // Return accepts, like Ok.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

void tst_VElectionDialog::sizedForThreeColumns_data()
{
    QTest::addColumn<int>("languages");
    QTest::addColumn<int>("rows");
    QTest::newRow("eight") << 8 << 3;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("three") << 3 << 1;
}

void tst_VElectionDialog::sizedForThreeColumns()
{
    QFETCH(int, languages);
    QFETCH(int, rows);
    QHash<unsigned int, QString> names;
    for (auto it = electionLanguages.cbegin(); names.size() < languages; ++it)
        names.insert(it.key(), it.value());
    VBaseData::provideLanguages(names);
    const QList<VLanguage> result = elect({}, [&](VElectionDialog *dialog) {
        const int cellHeight = dialog->m_listView->fontMetrics().height() + 8;
        QCOMPARE(dialog->width(), 3 * 145 + 16);
        // The form's minimum size bounds the computed one.
        QCOMPARE(dialog->height(),
            qMax(dialog->minimumHeight(), cellHeight * rows + dialog->m_statusBar->height() + 16));
        QCOMPARE(shownNames(dialog).size(), languages);
        dialog->accept();
    });
    VBaseData::provideLanguages(electionLanguages);
    QVERIFY(result.isEmpty());
}

void tst_VElectionDialog::styleChangesKeepTheCallersTitle()
{
    elect({}, [](VElectionDialog *dialog) {
        const QString title = dialog->windowTitle();
        QCOMPARE(title, QStringLiteral("Please select the languages you've mastered"));
        dialog->setPalette(QPalette(Qt::red));
        dialog->setFont(QFont(QStringLiteral("Sans"), 17));
        QEvent style(QEvent::StyleChange);
        QCoreApplication::sendEvent(dialog, &style);
        QEvent language(QEvent::LanguageChange);
        QCoreApplication::sendEvent(dialog, &language);
        QCOMPARE(dialog->windowTitle(), title);
        dialog->reject();
    });
    // Without a caller's title the dialog keeps its own.
    VElectionDialog plain;
    QCOMPARE(plain.windowTitle(), QStringLiteral("Please select some entries"));
    QEvent style(QEvent::StyleChange);
    QCoreApplication::sendEvent(&plain, &style);
    QCOMPARE(plain.windowTitle(), QStringLiteral("Please select some entries"));
    QVERIFY(!plain.testAttribute(Qt::WA_DeleteOnClose));
}

void tst_VElectionDialog::parentDeletingTheDialogIsSafe()
{
    auto *parent = new QWidget;
    const QList<VLanguage> given { 0x409 };
    const QList<VLanguage> result = elect(
        given,
        [&](VElectionDialog *dialog) {
            clickEntry(dialog, "English");
            QTimer::singleShot(0, parent, [parent] { delete parent; });
        },
        parent);
    QCOMPARE(result, given);
}

QTEST_MAIN(tst_VElectionDialog)
#include "tst_velectiondialog.moc"
