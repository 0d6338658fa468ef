// The tag page on a real per-user store: the tag list with its counts, new, removed and handed
// out tags as the tags table shows them afterwards, the questions it asks, and the tag model's
// untranslated tag text under a translation.

#include "modaltestutil.h"
#include "settingspagestestsupport.h"
#include "vaddcontactdialog.h"
#include "vcontactlistview.h"
#include "viconbutton.h"
#include "vinputdialog.h"
#include "vlistsettingscontactdelegate.h"
#include "vmessagebox.h"
#include "vtagadministration.h"
#include "vtagcountdelegate.h"
#include "vtagmodel.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

using namespace vorlyn;
using namespace settingspagestest;

namespace {

// Opens the protected text of the delegate.
class CountProbe : public VTagCountDelegate
{
public:
    using VTagCountDelegate::getDrawString;
};

// A German catalogue for the store's system tag names.
class TagTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context).endsWith("VBaseUserModel")) {
            if (qstrcmp(source, "addressbook") == 0)
                return QStringLiteral("Adressbuch");
            if (qstrcmp(source, "sms") == 0)
                return QStringLiteral("SMS-Kontakte");
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

QModelIndex rowOfTag(const QAbstractItemModel *model, const QString &tag)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(VTagModel::TagTextRole).toString() == tag)
            return index;
    }
    return QModelIndex();
}

QModelIndex rowOfContact(const QAbstractItemModel *model, const QString &nickname)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (vModelIndexToContact(index).nickname() == nickname)
            return index;
    }
    return QModelIndex();
}

void answer(QDialog *box, QDialogButtonBox::StandardButton button)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QVERIFY(buttons->button(button));
    buttons->button(button)->click();
}

} // namespace

class tst_VTagAdministration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void builtWithOnlyAddTagEnabled();
    void tagListShowsTagsWithCounts();
    void selectingATagShowsItsContacts();
    void contactListTagAndNothingStayClosed();
    void addTag_data();
    void addTag();
    void removeTagAsksFirst_data();
    void removeTagAsksFirst();
    void removeTagQuestionShowsTheTagAsText();
    void addContactDialogWritesTheDifference_data();
    void addContactDialogWritesTheDifference();
    void newTagIsStoredOnceContactsGetIt();
    void secondAddClickRaisesTheOpenDialog();
    void removeContactTakesTheTagFromThatContactOnly();
    void tagModelKeepsTheUntranslatedText();

private:
    struct Page
    {
        VTagAdministration page;
        QListView *tags = nullptr;
        VContactListView *contacts = nullptr;
        VIconButton *addTag = nullptr;
        VIconButton *removeTag = nullptr;
        VIconButton *addContact = nullptr;
        VIconButton *removeContact = nullptr;
        QLabel *current = nullptr;
        Page()
        {
            tags = page.findChild<QListView *>(QStringLiteral("m_TagView"));
            contacts = page.findChild<VContactListView *>(QStringLiteral("m_ContactView"));
            addTag = page.findChild<VIconButton *>(QStringLiteral("m_AddTagButton"));
            removeTag = page.findChild<VIconButton *>(QStringLiteral("m_RemoveTagButton"));
            addContact = page.findChild<VIconButton *>(QStringLiteral("m_AddContactButton"));
            removeContact = page.findChild<VIconButton *>(QStringLiteral("m_RemoveContactButton"));
            current = page.findChild<QLabel *>(QStringLiteral("m_CurrentTagLabel"));
        }
        bool select(const QString &tag)
        {
            const QModelIndex index = rowOfTag(tags->model(), tag);
            if (!index.isValid())
                return false;
            tags->setCurrentIndex(index);
            return tags->selectionModel()->isSelected(index);
        }
    };

    VContactList contacts(const QStringList &nicknames) const;
    QHash<QString, VContact> m_contacts;
};

void tst_VTagAdministration::initTestCase()
{
    // The runner gives every test a fresh home of its own.
    QVERIFY(QDir::homePath().contains(QStringLiteral("vorlyn-test.")));
    QVERIFY(installSkins());
}

// "friends": Anna and Bert; "work": Anna; Carl and Dora carry no tag of their own; Dora is on
// the contact list.
void tst_VTagAdministration::init()
{
    QVERIFY(freshStore());
    m_contacts.clear();
    for (const char *name : { "Anna", "Bert", "Carl", "Dora" }) {
        const QString nickname = QString::fromLatin1(name);
        m_contacts.insert(nickname, VBaseUserModel::createContact(nickname, QStringLiteral("all")));
    }
    QVERIFY(VBaseUserModel::addTagByContactList(
        contacts({ "Anna", "Bert" }), QStringLiteral("friends"), {}));
    QVERIFY(VBaseUserModel::addTag(
        m_contacts.value(QStringLiteral("Anna")), QStringLiteral("work"), {}));
    QVERIFY(VBaseUserModel::showInContactList(contacts({ "Dora" }), true));
}

void tst_VTagAdministration::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

VContactList tst_VTagAdministration::contacts(const QStringList &nicknames) const
{
    VContactList list;
    for (const QString &nickname : nicknames)
        list << m_contacts.value(nickname);
    return list;
}

void tst_VTagAdministration::builtWithOnlyAddTagEnabled()
{
    Page p;
    QCOMPARE(int(p.page.id()), 14);
    QCOMPARE(int(p.page.group()), -1);
    QCOMPARE(p.page.index(), -1);
    QVERIFY(p.page.icon().isNull());
    QVERIFY(!p.page.enableSaveButton());
    QVERIFY(!p.page.isSaveButtonVisible());
    QVERIFY(!p.page.isCancelButtonVisible());
    const QString before = tagsTable();
    p.page.load();
    p.page.save();
    QCOMPARE(tagsTable(), before);

    auto *tabs = p.page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Usertags"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab"));
    QVERIFY(p.addTag->isEnabled());
    QVERIFY(!p.removeTag->isEnabled());
    QVERIFY(!p.addContact->isEnabled());
    QVERIFY(!p.removeContact->isEnabled());
    QCOMPARE(p.contacts->model()->rowCount(), 0);
    QVERIFY(p.current->text().isEmpty());
    QCOMPARE(p.addTag->toolTip(), QStringLiteral("add a new tag"));
    QCOMPARE(p.removeTag->toolTip(), QStringLiteral("remove selected tag from all contacts"));
    QCOMPARE(p.addContact->toolTip(), QStringLiteral("open add contact dialog"));
    QCOMPARE(p.removeContact->toolTip(), QStringLiteral("remove selected contact"));
    QVERIFY(qobject_cast<VListSettingsContactDelegate *>(p.contacts->itemDelegate()));
    // The pictures come from the heron skin pack.
    for (VIconButton *button : { p.addTag, p.removeTag, p.addContact, p.removeContact })
        QVERIFY(!button->icon().pixmap(24, 24).isNull());
}

void tst_VTagAdministration::tagListShowsTagsWithCounts()
{
    Page p;
    QAbstractItemModelTester tester(
        p.tags->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("work")).isValid());
    auto *delegate = qobject_cast<VTagCountDelegate *>(p.tags->itemDelegate());
    QVERIFY(delegate);
    // The protected text through the probe's member pointer: the delegate is no probe.
    const auto drawString = [delegate](const QModelIndex &index) {
        return (delegate->*(&CountProbe::getDrawString))(index);
    };
    QCOMPARE(drawString(rowOfTag(p.tags->model(), QStringLiteral("friends"))),
        QStringLiteral("friends (2)"));
    QCOMPARE(drawString(rowOfTag(p.tags->model(), QStringLiteral("work"))),
        QStringLiteral("work (1)"));
    // Visible system tags are listed but can be neither selected nor used; the list tags are
    // not listed at all.
    QVERIFY(VBaseUserModel::setSms(contacts({ "Carl" }), true));
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("sms")).isValid());
    QCOMPARE(
        p.tags->model()->flags(rowOfTag(p.tags->model(), QStringLiteral("sms"))), Qt::NoItemFlags);
    QVERIFY(!rowOfTag(p.tags->model(), QStringLiteral("contactlist")).isValid());

    // The list follows the store.
    QVERIFY(VBaseUserModel::addTag(
        m_contacts.value(QStringLiteral("Carl")), QStringLiteral("work"), {}));
    QTRY_COMPARE(drawString(rowOfTag(p.tags->model(), QStringLiteral("work"))),
        QStringLiteral("work (2)"));
}

void tst_VTagAdministration::selectingATagShowsItsContacts()
{
    Page p;
    QAbstractItemModelTester tester(
        p.contacts->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    QVERIFY(p.select(QStringLiteral("friends")));
    QVERIFY(p.removeTag->isEnabled());
    QVERIFY(p.addContact->isEnabled());
    QVERIFY(!p.removeContact->isEnabled());
    QCOMPARE(p.current->text(), QStringLiteral("friends"));
    QCOMPARE(shownNicknames(p.contacts->model()), (QStringList { "Anna", "Bert" }));

    // A contact chosen on the right, then another tag: the contact selection goes.
    p.contacts->setCurrentIndex(rowOfContact(p.contacts->model(), QStringLiteral("Bert")));
    QVERIFY(p.removeContact->isEnabled());
    QVERIFY(p.select(QStringLiteral("work")));
    QVERIFY(!p.removeContact->isEnabled());
    QVERIFY(!p.contacts->selectionModel()->hasSelection());
    QCOMPARE(p.current->text(), QStringLiteral("work"));
    QCOMPARE(shownNicknames(p.contacts->model()), QStringList { "Anna" });
}

void tst_VTagAdministration::contactListTagAndNothingStayClosed()
{
    // The contact list tag as a visible row, as a server may hand it out.
    QVERIFY(VBaseUserModel::addTag(
        m_contacts.value(QStringLiteral("Carl")), QStringLiteral("contactlist"), {}));
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("contactlist")).isValid());
    // The contact list tag cannot be chosen.
    p.tags->selectionModel()->select(
        rowOfTag(p.tags->model(), QStringLiteral("contactlist")), QItemSelectionModel::Select);
    QVERIFY(!p.removeTag->isEnabled());
    QVERIFY(!p.addContact->isEnabled());

    QVERIFY(p.select(QStringLiteral("friends")));
    QVERIFY(p.addContact->isEnabled());
    // Nothing selected any more.
    p.tags->clearSelection();
    QVERIFY(!p.removeTag->isEnabled());
    QVERIFY(!p.addContact->isEnabled());
    QVERIFY(!p.removeContact->isEnabled());
    QVERIFY(p.current->text().isEmpty());
    QCOMPARE(p.contacts->model()->rowCount(), 0);
}

void tst_VTagAdministration::addTag_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("added");
    QTest::newRow("new tag") << "holiday" << true << true;
    QTest::newRow("cancelled") << "holiday" << false << false;
    QTest::newRow("empty text") << "" << true << false;
}

void tst_VTagAdministration::addTag()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(bool, added);

    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    const int rows = p.tags->model()->rowCount();
    const QString before = tagsTable();
    QString title;
    QString prompt;
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        title = dialog->windowTitle();
        prompt = dialog->findChild<QLabel *>(QStringLiteral("m_textLabel"))->text();
        auto *edit = dialog->findChild<QLineEdit *>();
        edit->setText(typed);
        if (accept)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            dialog->close();
    });
    p.addTag->click();
    QCOMPARE(title, QStringLiteral("Tag"));
    QCOMPARE(prompt, QStringLiteral("Enter a new tag:"));

    QCOMPARE(p.tags->model()->rowCount(), rows + (added ? 1 : 0));
    if (added) {
        const QModelIndex row = rowOfTag(p.tags->model(), typed);
        QVERIFY(row.isValid());
        QCOMPARE(row.data(VTagModel::TagCountRole).toInt(), 0);
        QVERIFY(row.flags() & Qt::ItemIsSelectable);
    }
    // A new tag is only in the list until contacts receive it.
    QCOMPARE(tagsTable(), before);
}

void tst_VTagAdministration::removeTagAsksFirst_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QStringList>("carriers");
    QTest::newRow("no keeps the tag") << QDialogButtonBox::No << QStringList { "Anna", "Bert" };
    QTest::newRow("yes removes it from everyone") << QDialogButtonBox::Yes << QStringList();
}

void tst_VTagAdministration::removeTagAsksFirst()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QStringList, carriers);

    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    QVERIFY(p.select(QStringLiteral("friends")));
    QString title;
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        answer(box, button);
    });
    p.removeTag->click();
    QCOMPARE(title, QStringLiteral("Remove tag"));
    QCOMPARE(text, QStringLiteral("Do you really want to remove friends tag?"));
    QCOMPARE(settingspagestest::carriers(QStringLiteral("friends")), carriers);
    // Other tags stay.
    QCOMPARE(settingspagestest::carriers(QStringLiteral("work")), QStringList { "Anna" });

    const bool removed = carriers.isEmpty();
    QCOMPARE(p.removeTag->isEnabled(), !removed);
    QCOMPARE(p.addContact->isEnabled(), !removed);
    QVERIFY(!p.removeContact->isEnabled());
    QCOMPARE(p.current->text().isEmpty(), removed);
    if (removed) {
        QCOMPARE(p.contacts->model()->rowCount(), 0);
        QTRY_VERIFY(!rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    }
}

void tst_VTagAdministration::removeTagQuestionShowsTheTagAsText()
{
    const QString tag = QStringLiteral("<b>vip</b> & <img src=x>");
    QVERIFY(VBaseUserModel::addTag(m_contacts.value(QStringLiteral("Carl")), tag, {}));
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), tag).isValid());
    QVERIFY(p.select(tag));
    // The label shows the tag as it is, never as markup.
    QCOMPARE(p.current->textFormat(), Qt::PlainText);
    QCOMPARE(p.current->text(), tag);
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        text = box->text();
        answer(box, QDialogButtonBox::Yes);
    });
    p.removeTag->click();
    QCOMPARE(text,
        QStringLiteral("Do you really want to remove &lt;b&gt;vip&lt;/b&gt; &amp; &lt;img "
                       "src=x&gt; tag?"));
    // The store call took the tag's own text.
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM tags WHERE localId = %1 AND tag NOT IN "
                                   "('all');")
                        .arg(m_contacts.value(QStringLiteral("Carl")).toLocalId())),
        QStringLiteral("0"));
}

void tst_VTagAdministration::addContactDialogWritesTheDifference_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("carriers");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("one out, two in") << QStringList { "Anna", "Carl", "Dora" } << true
                                     << QStringList { "Anna", "Carl", "Dora" } << false;
    QTest::newRow("same contacts in another order")
        << QStringList { "Bert", "Anna" } << true << QStringList { "Anna", "Bert" } << true;
    QTest::newRow("cancelled") << QStringList { "Carl" } << false << QStringList { "Anna", "Bert" }
                               << true;
    // The dialog refuses an empty choice here; the user then cancels.
    QTest::newRow("nobody, refused")
        << QStringList() << true << QStringList { "Anna", "Bert" } << true;
}

void tst_VTagAdministration::addContactDialogWritesTheDifference()
{
    QFETCH(QStringList, chosen);
    QFETCH(bool, accept);
    QFETCH(QStringList, carriers);
    QFETCH(bool, unchanged);

    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    QVERIFY(p.select(QStringLiteral("friends")));
    const QString before = tagsTable();
    VContactList preselected;
    QString refusal;
    bool accepted = true;
    const VContactList choice = contacts(chosen);
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        preselected = dialog->contactList();
        // The user moves contacts across until the chosen list holds exactly these.
        dialog->initContactList(choice);
        if (accept && choice.isEmpty()) {
            whenModalShows<VMessageBox>([&](VMessageBox *box) {
                refusal = box->text();
                answer(box, QDialogButtonBox::Ok);
            });
            dialog->accept();
            accepted = !dialog->isVisible();
            dialog->reject();
        } else if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    p.addContact->click();
    if (chosen.isEmpty() && accept) {
        QCOMPARE(refusal, QStringLiteral("You need at least one contact selected!"));
        QVERIFY(!accepted);
    }

    QCOMPARE(QSet<VContact>(preselected.cbegin(), preselected.cend()),
        (QSet<VContact> {
            m_contacts.value(QStringLiteral("Anna")), m_contacts.value(QStringLiteral("Bert")) }));
    QCOMPARE(settingspagestest::carriers(QStringLiteral("friends")), carriers);
    if (unchanged)
        QCOMPARE(tagsTable(), before);
    QStringList shown = accept && !chosen.isEmpty() ? chosen : QStringList { "Anna", "Bert" };
    shown.sort();
    QCOMPARE(shownNicknames(p.contacts->model()), shown);
    QTRY_COMPARE(addContactDialogs(), 0);
}

void tst_VTagAdministration::newTagIsStoredOnceContactsGetIt()
{
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    whenModalShows<VInputDialog>([&](VInputDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("climbing"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    p.addTag->click();
    QVERIFY(p.select(QStringLiteral("climbing")));
    QVERIFY(p.addContact->isEnabled());
    QCOMPARE(p.contacts->model()->rowCount(), 0);
    const VContactList choice = contacts({ "Carl", "Dora" });
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        dialog->initContactList(choice);
        dialog->accept();
    });
    p.addContact->click();
    QCOMPARE(
        settingspagestest::carriers(QStringLiteral("climbing")), (QStringList { "Carl", "Dora" }));
    // Stored as a plain user tag: visible, no system tag.
    QCOMPARE(sqlite(QStringLiteral("SELECT DISTINCT systemTag, visibility FROM tags WHERE tag = "
                                   "'climbing';")),
        QStringLiteral("0|1"));
    QTRY_COMPARE(
        rowOfTag(p.tags->model(), QStringLiteral("climbing")).data(VTagModel::TagCountRole).toInt(),
        2);
    // Shown once.
    int rows = 0;
    for (int row = 0; row < p.tags->model()->rowCount(); ++row)
        rows += p.tags->model()->index(row, 0).data(VTagModel::TagTextRole).toString()
            == QLatin1String("climbing");
    QCOMPARE(rows, 1);
}

void tst_VTagAdministration::secondAddClickRaisesTheOpenDialog()
{
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    QVERIFY(p.select(QStringLiteral("friends")));
    int dialogs = 0;
    whenModalShows<VAddContactDialog>([&](VAddContactDialog *dialog) {
        p.addContact->click();
        dialogs = addContactDialogs();
        dialog->reject();
    });
    const QString before = tagsTable();
    p.addContact->click();
    QCOMPARE(dialogs, 1);
    QCOMPARE(tagsTable(), before);
}

void tst_VTagAdministration::removeContactTakesTheTagFromThatContactOnly()
{
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("friends")).isValid());
    QVERIFY(p.select(QStringLiteral("friends")));
    QVERIFY(!p.removeContact->isEnabled());
    // Without a selection, nothing happens.
    p.removeContact->setEnabled(true);
    const QString before = tagsTable();
    p.removeContact->click();
    QCOMPARE(tagsTable(), before);
    p.removeContact->setEnabled(false);

    p.contacts->setCurrentIndex(rowOfContact(p.contacts->model(), QStringLiteral("Bert")));
    QVERIFY(p.removeContact->isEnabled());
    p.removeContact->click();
    QCOMPARE(settingspagestest::carriers(QStringLiteral("friends")), QStringList { "Anna" });
    QCOMPARE(sqlite(QStringLiteral("SELECT group_concat(tag) FROM tags WHERE localId = %1;")
                        .arg(m_contacts.value(QStringLiteral("Bert")).toLocalId())),
        QStringLiteral("all"));
    QCOMPARE(shownNicknames(p.contacts->model()), QStringList { "Anna" });
    // Nothing is selected any more.
    QVERIFY(!p.removeContact->isEnabled());
    p.contacts->setCurrentIndex(rowOfContact(p.contacts->model(), QStringLiteral("Anna")));
    QVERIFY(p.removeContact->isEnabled());
    p.contacts->clearSelection();
    QVERIFY(!p.removeContact->isEnabled());
}

void tst_VTagAdministration::tagModelKeepsTheUntranslatedText()
{
    TagTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QVERIFY(VBaseUserModel::addTag(
        m_contacts.value(QStringLiteral("Carl")), QStringLiteral("addressbook"), Vo::TagSystem));
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateTags();
    const QModelIndex book = rowOfTag(&model, QStringLiteral("addressbook"));
    QVERIFY(book.isValid());
    QCOMPARE(book.data(Qt::DisplayRole).toString(), QStringLiteral("Adressbuch"));
    QVERIFY(VBaseUserModel::setSms(contacts({ "Dora" }), true));
    model.updateTags();
    const QModelIndex sms = rowOfTag(&model, QStringLiteral("sms"));
    QCOMPARE(sms.data(Qt::DisplayRole).toString(), QStringLiteral("SMS-Kontakte"));
    QCOMPARE(sms.data(VTagModel::TagTextRole).toString(), QStringLiteral("sms"));
    const QModelIndex friends = rowOfTag(&model, QStringLiteral("friends"));
    QCOMPARE(friends.data(Qt::DisplayRole).toString(), QStringLiteral("friends"));

    // On the page, the translated system tag stays closed.
    Page p;
    QTRY_VERIFY(rowOfTag(p.tags->model(), QStringLiteral("sms")).isValid());
    QVERIFY(!p.select(QStringLiteral("sms")));
    QVERIFY(!p.addContact->isEnabled());
    QVERIFY(p.select(QStringLiteral("friends")));
    QCOMPARE(p.current->text(), QStringLiteral("friends"));
    QVERIFY(QCoreApplication::removeTranslator(&translator));
}

QTEST_MAIN(tst_VTagAdministration)
#include "tst_vtagadministration.moc"
