// The tags edit dialog over a real store file: what the two lists show, the moves, the typed tag,
// drag and drop through the tag models' drag data, the state of the buttons, Apply checked with
// the sqlite3 command line, the caption, the placing of the buttons and the window geometry.

#include "storefixture.h"
#include "vcontacttagmodel.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vtagseditdialog.h"

#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>

using namespace vorlyn;
using namespace storefixture;

namespace tagsoffscreen {

const QString UserId = QStringLiteral("8811");

QStringList shown(const QListView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, 0).data().toString();
    return texts;
}

} // namespace tagsoffscreen

using tagsoffscreen::shown;
using tagsoffscreen::UserId;

class tst_VTagsEditDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listsAtOpening();
    void applyWithoutChangesWritesNothing();
    void allToTheRightAndBackKeepsApplyOff();
    void movesSelectedTagsBothWays();
    void applyWritesTheDifference();
    void typedTagRules_data();
    void typedTagRules();
    void typedTagInLeftListStillAdds();
    void dropsGoThroughTheTagModels();
    void applyComparesWithTheStoreAtApplyTime();
    void applyOnInvalidContactOnlyCloses();
    void captionColourAndEscapedNickname();
    void buttonsPlacedAtMinimumWidth();
    void geometryKeptPerUser();
    void cancelWritesNothing();

private:
    QString tagsOf(const VContact &contact) const;
    QString storeFile() const { return storefixture::storeFile(UserId); }
    static void select(QListView *view, const QStringList &texts);

    VContact m_anna;
    VContact m_bert;
};

void tst_VTagsEditDialog::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(UserId));
}

// Every test starts from the same two contacts.
void tst_VTagsEditDialog::init()
{
    for (const VContact &contact : { m_anna, m_bert }) {
        if (!contact.isValid())
            continue;
        // The tags go first, so that the next test's left list holds only its own.
        const QString tags = sqlite(storeFile(),
            QStringLiteral("SELECT tag FROM tags WHERE localId = %1").arg(contact.toLocalId()));
        for (const QString &tag : tags.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY(contact.removeTag(tag));
        VBaseUserModel::removeContact(contact, QString());
    }
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    QVERIFY(m_anna.addTag(QStringLiteral("friends")));
    QVERIFY(m_anna.addTag(QStringLiteral("family")));
    QVERIFY(m_anna.addTag(QStringLiteral("block"), Vo::TagSystem));
    QVERIFY(m_bert.addTag(QStringLiteral("friends")));
    QVERIFY(m_bert.addTag(QStringLiteral("work")));
    QVERIFY(m_bert.addTag(QStringLiteral("chess")));
    QVERIFY(m_bert.addTag(QStringLiteral("sports")));
}

void tst_VTagsEditDialog::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

QString tst_VTagsEditDialog::tagsOf(const VContact &contact) const
{
    return sqlite(storeFile(),
        QStringLiteral(
            "SELECT group_concat(tag, ',') FROM (SELECT tag FROM tags WHERE localId = %1 "
            "AND tag <> 'all' ORDER BY lowerTag)")
            .arg(contact.toLocalId()));
}

void tst_VTagsEditDialog::select(QListView *view, const QStringList &texts)
{
    view->selectionModel()->clearSelection();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (texts.contains(index.data().toString()))
            view->selectionModel()->select(
                index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void tst_VTagsEditDialog::listsAtOpening()
{
    VTagsEditDialog dialog(m_anna);
    // Left: every tag of the contacts but the system tags and the contact's own, sorted.
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports", "work" }));
    // Right: the contact's tags, the system tag included.
    QCOMPARE(shown(dialog.m_rightListView).size(), 3);
    QVERIFY(shown(dialog.m_rightListView).contains(QStringLiteral("family")));
    QVERIFY(shown(dialog.m_rightListView).contains(VTag::translate(QStringLiteral("block"))));
    QVERIFY(!dialog.m_applyButton->isEnabled());
    QVERIFY(dialog.m_arrowButtonAllToRight->isEnabled());
    QVERIFY(dialog.m_arrowButtonAllToLeft->isEnabled());
    QVERIFY(!dialog.m_arrowButtonSelectedToRight->isEnabled());
    QVERIFY(!dialog.m_arrowButtonSelectedToLeft->isEnabled());
    QVERIFY(!dialog.m_arrowButtonEditToRight->isEnabled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit tags for contact"));
    QCOMPARE(dialog.m_arrowButtonAllToRight->toolTip(), QStringLiteral("Add all tags to contact"));
    QVERIFY(dialog.m_applyButton->isDefault());
    QVERIFY(!dialog.m_applyButton->autoDefault());
}

void tst_VTagsEditDialog::applyWithoutChangesWritesNothing()
{
    const QString before = sqlite(storeFile(), QStringLiteral("SELECT count(*) FROM tags"));
    const QString annaBefore = tagsOf(m_anna);
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    dialog.m_applyButton->setEnabled(true); // as a Return release does while it is off
    dialog.slotOnApplyButtonClicked();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sqlite(storeFile(), QStringLiteral("SELECT count(*) FROM tags")), before);
    QCOMPARE(tagsOf(m_anna), annaBefore);
}

void tst_VTagsEditDialog::allToTheRightAndBackKeepsApplyOff()
{
    VTagsEditDialog dialog(m_anna);
    dialog.m_arrowButtonAllToRight->click();
    QVERIFY(shown(dialog.m_leftListView).isEmpty());
    QCOMPARE(shown(dialog.m_rightListView).size(), 6);
    QVERIFY(dialog.m_applyButton->isEnabled());
    QVERIFY(!dialog.m_arrowButtonAllToRight->isEnabled());
    dialog.m_arrowButtonAllToLeft->click();
    QVERIFY(shown(dialog.m_rightListView).isEmpty());
    QCOMPARE(shown(dialog.m_leftListView).size(), 6);
    QVERIFY(dialog.m_applyButton->isEnabled());
    // Back to what the contact had: the same set, Apply off again.
    select(dialog.m_leftListView,
        { QStringLiteral("friends"), QStringLiteral("family"),
            VTag::translate(QStringLiteral("block")) });
    QVERIFY(dialog.m_arrowButtonSelectedToRight->isEnabled());
    dialog.m_arrowButtonSelectedToRight->click();
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports", "work" }));
    QVERIFY(!dialog.m_applyButton->isEnabled());
}

void tst_VTagsEditDialog::movesSelectedTagsBothWays()
{
    const QString before = tagsOf(m_anna);
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    select(dialog.m_leftListView, { QStringLiteral("work") });
    dialog.m_arrowButtonSelectedToRight->click();
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports" }));
    QVERIFY(shown(dialog.m_rightListView).contains(QStringLiteral("work")));
    QVERIFY(dialog.m_applyButton->isEnabled());
    select(dialog.m_rightListView, { QStringLiteral("work") });
    QVERIFY(dialog.m_arrowButtonSelectedToLeft->isEnabled());
    dialog.m_arrowButtonSelectedToLeft->click();
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports", "work" }));
    QVERIFY(!dialog.m_applyButton->isEnabled());
    // Moved right and back: nothing written for it.
    dialog.slotOnApplyButtonClicked();
    QCOMPARE(tagsOf(m_anna), before);
}

void tst_VTagsEditDialog::applyWritesTheDifference()
{
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    select(dialog.m_leftListView, { QStringLiteral("work") });
    dialog.m_arrowButtonSelectedToRight->click();
    select(dialog.m_rightListView,
        { QStringLiteral("family"), VTag::translate(QStringLiteral("block")) });
    dialog.m_arrowButtonSelectedToLeft->click();
    dialog.m_lineEdit->setText(QStringLiteral("Neighbours"));
    QVERIFY(dialog.m_arrowButtonEditToRight->isEnabled());
    dialog.m_arrowButtonEditToRight->click();
    QVERIFY(dialog.m_lineEdit->text().isEmpty());
    dialog.m_applyButton->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(tagsOf(m_anna), QStringLiteral("friends,Neighbours,work"));
    // Bert keeps his tags.
    QCOMPARE(tagsOf(m_bert), QStringLiteral("chess,friends,sports,work"));
}

void tst_VTagsEditDialog::typedTagRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("new tag") << "holiday" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("contact has it") << "friends" << false;
    QTest::newRow("contact has it, other case") << "FRIENDS" << false;
    QTest::newRow("system tag") << "block" << false;
    QTest::newRow("system tag, other case") << "ADDRESSBOOK" << false;
    QTest::newRow("in the left list") << "work" << false;
}

void tst_VTagsEditDialog::typedTagRules()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    VTagsEditDialog dialog(m_anna);
    dialog.m_lineEdit->setText(text);
    QCOMPARE(dialog.m_arrowButtonEditToRight->isEnabled(), enabled);
    const QStringList right = shown(dialog.m_rightListView);
    // The slot itself refuses what is no acceptable new tag of the contact.
    dialog.slotOnArrowButtonEditToRightClicked();
    if (!enabled && text != QLatin1String("work")) {
        QCOMPARE(shown(dialog.m_rightListView), right);
        QCOMPARE(dialog.m_lineEdit->text(), text);
    }
}

void tst_VTagsEditDialog::typedTagInLeftListStillAdds()
{
    VTagsEditDialog dialog(m_anna);
    dialog.m_lineEdit->setText(QStringLiteral("work"));
    QVERIFY(!dialog.m_arrowButtonEditToRight->isEnabled());
    dialog.slotOnArrowButtonEditToRightClicked();
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports" }));
    QVERIFY(shown(dialog.m_rightListView).contains(QStringLiteral("work")));
    QVERIFY(dialog.m_lineEdit->text().isEmpty());
}

void tst_VTagsEditDialog::dropsGoThroughTheTagModels()
{
    VTagsEditDialog dialog(m_anna);
    QSignalSpy rightDrops(dialog.m_contactTagsModel, &VContactTagModel::signalAfterDndDropping);
    // Drag "sports" out of the left list and drop it on the right list.
    auto *leftProxy = static_cast<QSortFilterProxyModel *>(dialog.m_leftListView->model());
    const QModelIndex sports = leftProxy->index(1, 0);
    QCOMPARE(sports.data().toString(), QStringLiteral("sports"));
    std::unique_ptr<QMimeData> drag(leftProxy->mimeData({ sports }));
    auto *rightProxy = static_cast<QSortFilterProxyModel *>(dialog.m_rightListView->model());
    QVERIFY(rightProxy->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    QCOMPARE(rightDrops.count(), 1);
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "work" }));
    QVERIFY(shown(dialog.m_rightListView).contains(QStringLiteral("sports")));
    QVERIFY(dialog.m_applyButton->isEnabled());
    // And back: dropped on the left, it leaves the right list.
    const QModelIndex back
        = rightProxy->match(rightProxy->index(0, 0), Qt::DisplayRole, QStringLiteral("sports"))
              .value(0);
    QVERIFY(back.isValid());
    std::unique_ptr<QMimeData> dragBack(rightProxy->mimeData({ back }));
    QVERIFY(leftProxy->dropMimeData(dragBack.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    QCOMPARE(shown(dialog.m_leftListView), (QStringList { "chess", "sports", "work" }));
    QVERIFY(!shown(dialog.m_rightListView).contains(QStringLiteral("sports")));
    QVERIFY(!dialog.m_applyButton->isEnabled());
}

void tst_VTagsEditDialog::applyComparesWithTheStoreAtApplyTime()
{
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    // Written while the dialog is open: one the dialog does not list, one it moves away.
    QVERIFY(m_anna.addTag(QStringLiteral("later")));
    QVERIFY(m_anna.removeTag(QStringLiteral("family")));
    select(dialog.m_rightListView, { QStringLiteral("friends") });
    dialog.m_arrowButtonSelectedToLeft->click();
    dialog.m_applyButton->click();
    // The right list (family, block) against the store now (friends, block, later): family is
    // written again, friends and later go.
    QCOMPARE(tagsOf(m_anna), QStringLiteral("block,family"));
}

void tst_VTagsEditDialog::applyOnInvalidContactOnlyCloses()
{
    const QString before = sqlite(storeFile(), QStringLiteral("SELECT count(*) FROM tags"));
    VTagsEditDialog dialog(VContact(-1));
    dialog.show();
    QVERIFY(dialog.m_captionLabel->text().isEmpty());
    QVERIFY(shown(dialog.m_rightListView).isEmpty());
    dialog.m_arrowButtonAllToRight->click();
    QVERIFY(dialog.m_applyButton->isEnabled());
    dialog.m_applyButton->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sqlite(storeFile(), QStringLiteral("SELECT count(*) FROM tags")), before);
}

void tst_VTagsEditDialog::captionColourAndEscapedNickname()
{
    VPalette::changeUsersChoice(QColor(0x0a, 0xbc, 0x05));
    QVERIFY(m_bert.setNickname(QStringLiteral("<b>A&B</b>")));
    VTagsEditDialog dialog(m_bert);
    QCOMPARE(dialog.m_captionLabel->text(),
        QStringLiteral("<h4>Administration of tags <font color=#0abc05>&lt;b&gt;A&amp;B&lt;/b&gt;"
                       "</font></h4>"));
    QCOMPARE(dialog.m_captionLabel->textFormat(), Qt::RichText);
    // A palette change redraws the caption in the new colour.
    VPalette::changeUsersChoice(QColor(0xff, 0x00, 0x80));
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QVERIFY(dialog.m_captionLabel->text().contains(QStringLiteral("color=#ff0080>")));
    VPalette::resetUsersChoice();
}

void tst_VTagsEditDialog::buttonsPlacedAtMinimumWidth()
{
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(dialog.minimumSize());
    QTRY_COMPARE(dialog.m_statusBar->width(), 462);
    QCOMPARE(dialog.width(), 462);
    QCOMPARE(dialog.m_statusBar->width(), 462);
    QCOMPARE(dialog.m_statusBar->height(), 57);
    QCOMPARE(dialog.m_cancelButton->geometry(), QRect(354, 14, 100, 28));
    QCOMPARE(dialog.m_applyButton->geometry(), QRect(246, 14, 100, 28));
    dialog.resize(600, 400);
    QTRY_COMPARE(dialog.m_cancelButton->pos(), QPoint(600 - 108, 14));
    QCOMPARE(dialog.m_applyButton->pos(), QPoint(600 - 216, 14));
}

void tst_VTagsEditDialog::geometryKeptPerUser()
{
    QRect kept;
    {
        VTagsEditDialog dialog(m_anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setGeometry(40, 50, 500, 350);
        kept = dialog.geometry();
        dialog.m_cancelButton->click();
    }
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("tagseditdialog"));
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    settings.endGroup();
    VTagsEditDialog again(m_bert);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.size(), kept.size());
}

void tst_VTagsEditDialog::cancelWritesNothing()
{
    const QString before = tagsOf(m_anna);
    VTagsEditDialog dialog(m_anna);
    dialog.show();
    dialog.m_arrowButtonAllToLeft->click();
    dialog.m_cancelButton->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(tagsOf(m_anna), before);
}

QTEST_MAIN(tst_VTagsEditDialog)
#include "tst_vtagseditdialog.moc"
