// The tags edit dialog's keys and double clicks on a real X server, where the line edit and the
// lists really hold the focus: Return and Enter add the typed tag in the line edit and apply
// elsewhere; a double click moves the selected tags. The store is a real file, checked with the
// sqlite3 command line.

#include "storefixture.h"
#include "vtagseditdialog.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vorlyn;
using namespace storefixture;

namespace tagsx11 {

const QString UserId = QStringLiteral("8812");

QStringList shown(const QListView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, 0).data().toString();
    return texts;
}

} // namespace tagsx11

class tst_VTagsEditDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void returnInLineEditAddsTag_data();
    void returnInLineEditAddsTag();
    void returnElsewhereApplies_data();
    void returnElsewhereApplies();
    void returnWithApplyOffClosesWithoutWriting();
    void doubleClickMovesSelectedTags();

private:
    QString tagsOf(const VContact &contact) const
    {
        return sqlite(storeFile(tagsx11::UserId),
            QStringLiteral("SELECT group_concat(tag, ',') FROM (SELECT tag FROM tags WHERE "
                           "localId = %1 AND tag <> 'all' ORDER BY lowerTag)")
                .arg(contact.toLocalId()));
    }
    void open();

    VContact m_anna;
    VContact m_bert;
    std::unique_ptr<VTagsEditDialog> m_dialog;
    QListView *m_left = nullptr;
    QListView *m_right = nullptr;
    QLineEdit *m_lineEdit = nullptr;
};

void tst_VTagsEditDialogX11::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(tagsx11::UserId));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    QVERIFY(m_bert.addTag(QStringLiteral("work")));
    QVERIFY(m_bert.addTag(QStringLiteral("sports")));
}

void tst_VTagsEditDialogX11::init()
{
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    QVERIFY(m_anna.addTag(QStringLiteral("friends")));
}

void tst_VTagsEditDialogX11::cleanup()
{
    m_dialog.reset();
    const QString tags = sqlite(storeFile(tagsx11::UserId),
        QStringLiteral("SELECT tag FROM tags WHERE localId = %1").arg(m_anna.toLocalId()));
    for (const QString &tag : tags.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m_anna.removeTag(tag);
    VBaseUserModel::removeContact(m_anna, QString());
}

void tst_VTagsEditDialogX11::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VTagsEditDialogX11::open()
{
    m_dialog = std::make_unique<VTagsEditDialog>(m_anna);
    m_left = m_dialog->findChild<QListView *>(QStringLiteral("m_leftListView"));
    m_right = m_dialog->findChild<QListView *>(QStringLiteral("m_rightListView"));
    m_lineEdit = m_dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEdit"));
    QVERIFY(m_left && m_right && m_lineEdit);
    m_dialog->show();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void tst_VTagsEditDialogX11::returnInLineEditAddsTag_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_VTagsEditDialogX11::returnInLineEditAddsTag()
{
    QFETCH(int, key);
    open();
    const QString before = tagsOf(m_anna);
    m_lineEdit->setFocus();
    QTRY_VERIFY(m_lineEdit->hasFocus());
    QTest::keyClicks(m_lineEdit, QStringLiteral("holiday"));
    // The press goes no further: the default button stays untouched and the dialog open.
    QTest::keyPress(m_lineEdit, Qt::Key(key));
    QTest::qWait(150);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!tagsx11::shown(m_right).contains(QStringLiteral("holiday")));
    QTest::keyRelease(m_lineEdit, Qt::Key(key));
    QVERIFY(tagsx11::shown(m_right).contains(QStringLiteral("holiday")));
    QVERIFY(m_lineEdit->text().isEmpty());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(tagsOf(m_anna), before);
    // "work" is in the left list: the arrow stays off, but Return still adds it.
    QTest::keyClicks(m_lineEdit, QStringLiteral("work"));
    QVERIFY(
        !m_dialog->findChild<QWidget *>(QStringLiteral("m_arrowButtonEditToRight"))->isEnabled());
    QTest::keyClick(m_lineEdit, Qt::Key(key));
    QCOMPARE(tagsx11::shown(m_left), (QStringList { "sports" }));
    QVERIFY(m_dialog->isVisible());
}

void tst_VTagsEditDialogX11::returnElsewhereApplies_data()
{
    returnInLineEditAddsTag_data();
}

void tst_VTagsEditDialogX11::returnElsewhereApplies()
{
    QFETCH(int, key);
    open();
    m_left->setFocus();
    QTRY_VERIFY(m_left->hasFocus());
    m_left->selectionModel()->select(m_left->model()->index(1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(m_left->model()->index(1, 0).data().toString(), QStringLiteral("work"));
    QMetaObject::invokeMethod(m_dialog.get(), "slotOnArrowButtonSelectedToRightClicked");
    QTest::keyClick(m_left, Qt::Key(key));
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(tagsOf(m_anna), QStringLiteral("friends,work"));
}

void tst_VTagsEditDialogX11::returnWithApplyOffClosesWithoutWriting()
{
    open();
    const QString before
        = sqlite(storeFile(tagsx11::UserId), QStringLiteral("SELECT count(*) FROM tags"));
    QVERIFY(!m_dialog->findChild<QPushButton *>(QStringLiteral("m_applyButton"))->isEnabled());
    m_right->setFocus();
    QTRY_VERIFY(m_right->hasFocus());
    QTest::keyPress(m_right, Qt::Key_Return);
    QVERIFY(m_dialog->isVisible()); // the disabled default button does not fire
    QTest::keyRelease(m_right, Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(
        sqlite(storeFile(tagsx11::UserId), QStringLiteral("SELECT count(*) FROM tags")), before);
}

void tst_VTagsEditDialogX11::doubleClickMovesSelectedTags()
{
    open();
    const QRect sports = m_left->visualRect(m_left->model()->index(0, 0));
    QCOMPARE(m_left->model()->index(0, 0).data().toString(), QStringLiteral("sports"));
    QTest::mouseClick(m_left->viewport(), Qt::LeftButton, {}, sports.center());
    QTest::mouseDClick(m_left->viewport(), Qt::LeftButton, {}, sports.center());
    QTRY_COMPARE(tagsx11::shown(m_left), (QStringList { "work" }));
    QVERIFY(tagsx11::shown(m_right).contains(QStringLiteral("sports")));
    const QModelIndex friends
        = m_right->model()
              ->match(m_right->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("friends"))
              .value(0);
    QVERIFY(friends.isValid());
    const QPoint at = m_right->visualRect(friends).center();
    QTest::mouseClick(m_right->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_right->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!tagsx11::shown(m_right).contains(QStringLiteral("friends")));
    QVERIFY(tagsx11::shown(m_left).contains(QStringLiteral("friends")));
    // Nothing is written before Apply.
    QCOMPARE(tagsOf(m_anna), QStringLiteral("friends"));
}

QTEST_MAIN(tst_VTagsEditDialogX11)
#include "tst_vtagseditdialog_x11.moc"
