// The debug log window over the process-wide debug message model: module choice, text filter,
// column switches and copying a cell.

#include "vdebug.h"
#include "vdebugdialog.h"
#include "vdebugmessagemodel.h"
#include "vdebugmessageview.h"
#include "vsettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace vorlyn;

namespace {

QStringList boxEntries(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

QStringList column(const QAbstractItemModel *model, int col)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, col).data().toString();
    return values;
}

} // namespace

class tst_VDebugDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void firstWindowOffersOnlyAllAndShowsEveryRow();
    void opensOnTheLastModuleAndRemembersIt();
    void textFilterIgnoresCaseAndSurvivesModuleChoice();
    void switchesShowAndHideColumns_data();
    void switchesShowAndHideColumns();
    void copiesOnlyTextCells_data();
    void copiesOnlyTextCells();
    void deletesItselfWhenClosed();

private:
    // Writes one debug line and waits until the model shows it.
    void write(const char *module, const char *text);

    VDebugMessageModel *m_model = nullptr;
    QPointer<VDebugDialog> m_dialog;
};

void tst_VDebugDialog::initTestCase()
{
    m_model = VDebugMessageModel::instance();
    m_model->setDeferredInsertInterval(20);
    QVERIFY(!m_model->isModelFunctionalityEnabled());
}

void tst_VDebugDialog::cleanup()
{
    delete m_dialog.data();
}

void tst_VDebugDialog::write(const char *module, const char *text)
{
    const int before = m_model->rowCount();
    VDEBUG(module) << text;
    QTRY_COMPARE(m_model->rowCount(), before + 1);
}

void tst_VDebugDialog::firstWindowOffersOnlyAllAndShowsEveryRow()
{
    m_dialog = new VDebugDialog(nullptr);
    QVERIFY(m_model->isModelFunctionalityEnabled());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Debug Message Viewer"));
    auto *box = m_dialog->findChild<QComboBox *>();
    QCOMPARE(boxEntries(box), QStringList { "all" });
    QCOMPARE(box->currentText(), QStringLiteral("all"));

    write("zeta", "first line");
    write("alpha", "second line");
    auto *view = m_dialog->findChild<VDebugMessageView *>();
    QTRY_COMPARE(view->model()->rowCount(), m_model->rowCount());
    // Reported modules go to the end, in the order they came, and the choice stays.
    QCOMPARE(boxEntries(box), (QStringList { "all", "zeta", "alpha" }));
    QCOMPARE(box->currentText(), QStringLiteral("all"));
    // "all" is never remembered as a module.
    QVERIFY(!VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
                 .contains(QStringLiteral("last modulname")));
}

void tst_VDebugDialog::opensOnTheLastModuleAndRemembersIt()
{
    m_dialog = new VDebugDialog(nullptr);
    auto *box = m_dialog->findChild<QComboBox *>();
    QCOMPARE(boxEntries(box), (QStringList { "all", "alpha", "zeta" }));
    QCOMPARE(box->currentText(), QStringLiteral("zeta"));
    auto *view = m_dialog->findChild<VDebugMessageView *>();
    QCOMPARE(column(view->model(), 3), QStringList { "zeta" });
    QCOMPARE(VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
                 .value(QStringLiteral("last modulname"))
                 .toString(),
        QStringLiteral("zeta"));

    box->setCurrentText(QStringLiteral("alpha"));
    QCOMPARE(column(view->model(), 3), QStringList { "alpha" });
    QCOMPARE(VSettings(QStringLiteral("debuggingwidget"), ProgramScope)
                 .value(QStringLiteral("last modulname"))
                 .toString(),
        QStringLiteral("alpha"));
}

void tst_VDebugDialog::textFilterIgnoresCaseAndSurvivesModuleChoice()
{
    m_dialog = new VDebugDialog(nullptr);
    write("alpha", "Connect to server");
    write("zeta", "reCONNECTing soon");
    write("zeta", "nothing to see");
    auto *box = m_dialog->findChild<QComboBox *>();
    auto *view = m_dialog->findChild<VDebugMessageView *>();
    box->setCurrentText(QStringLiteral("all"));
    m_dialog->findChild<QLineEdit *>()->setText(QStringLiteral("connect"));
    QStringList messages = column(view->model(), 7);
    messages.sort();
    QCOMPARE(messages, (QStringList { "Connect to server", "reCONNECTing soon" }));

    box->setCurrentText(QStringLiteral("zeta"));
    QCOMPARE(column(view->model(), 7), QStringList { "reCONNECTing soon" });
    box->setCurrentText(QStringLiteral("all"));
    QCOMPARE(view->model()->rowCount(), 2);
}

void tst_VDebugDialog::switchesShowAndHideColumns_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("header");
    QTest::newRow("time") << "time" << 1 << "time";
    QTest::newRow("type") << "type" << 2 << "mode";
    QTest::newRow("module") << "module" << 3 << "module";
    QTest::newRow("file") << "file" << 4 << "file";
    QTest::newRow("line") << "line" << 5 << "line";
}

void tst_VDebugDialog::switchesShowAndHideColumns()
{
    QFETCH(QString, box);
    QFETCH(int, section);
    QFETCH(QString, header);
    m_dialog = new VDebugDialog(nullptr);
    auto *view = m_dialog->findChild<VDebugMessageView *>();
    QCOMPARE(view->model()->headerData(section, Qt::Horizontal).toString(), header);
    QCheckBox *check = nullptr;
    for (QCheckBox *candidate : m_dialog->findChildren<QCheckBox *>()) {
        if (candidate->text() == box)
            check = candidate;
    }
    QVERIFY(check);
    QVERIFY(check->isChecked());
    QVERIFY(!view->horizontalHeader()->isSectionHidden(section));
    check->setChecked(false);
    QVERIFY(view->horizontalHeader()->isSectionHidden(section));
    for (int other = 0; other < 8; ++other) {
        if (other != section)
            QVERIFY(!view->horizontalHeader()->isSectionHidden(other));
    }
    check->setChecked(true);
    QVERIFY(!view->horizontalHeader()->isSectionHidden(section));
}

void tst_VDebugDialog::copiesOnlyTextCells_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("copied");
    QTest::newRow("message") << 7 << true << true;
    QTest::newRow("module") << 3 << true << true;
    QTest::newRow("id is a number") << 0 << true << false;
    QTest::newRow("no current cell") << 0 << false << false;
}

void tst_VDebugDialog::copiesOnlyTextCells()
{
    QFETCH(int, col);
    QFETCH(bool, valid);
    QFETCH(bool, copied);
    m_dialog = new VDebugDialog(nullptr);
    const QByteArray text = "copy me " + QByteArray(QTest::currentDataTag()).replace(' ', '_');
    write("alpha", text.constData());
    auto *box = m_dialog->findChild<QComboBox *>();
    box->setCurrentText(QStringLiteral("all"));
    auto *view = m_dialog->findChild<VDebugMessageView *>();
    m_dialog->findChild<QLineEdit *>()->setText(QString::fromLatin1(text));
    QTRY_COMPARE(view->model()->rowCount(), 1);
    if (valid)
        view->setCurrentIndex(view->model()->index(0, col));
    else
        view->setCurrentIndex(QModelIndex());

    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QList<QAction *> actions = view->findChildren<QAction *>();
    QAction *copy = nullptr;
    for (QAction *action : actions) {
        if (action->text() == QLatin1String("copy message"))
            copy = action;
    }
    QVERIFY(copy);
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    copy->trigger();
    const QString expected
        = copied ? view->currentIndex().data().toString() : QStringLiteral("untouched");
    QCOMPARE(QApplication::clipboard()->text(), expected);
    if (copied)
        QVERIFY(!expected.isEmpty());
}

void tst_VDebugDialog::deletesItselfWhenClosed()
{
    m_dialog = new VDebugDialog(nullptr);
    QVERIFY(m_dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    m_dialog->show();
    m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    // The model keeps its rows for the next window.
    QVERIFY(m_model->isModelFunctionalityEnabled());
}

QTEST_MAIN(tst_VDebugDialog)
#include "tst_vdebugdialog.moc"
