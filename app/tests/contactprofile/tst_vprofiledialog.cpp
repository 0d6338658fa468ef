// The address book over a real store file per test: contacts with and without a messenger
// channel, the form fed from both scopes, saving checked with the sqlite3 command line (private
// values, zip codes, local channels), refused writes, the questions on leaving unsaved edits,
// creating a contact, tags and the status line.

#include "modaltestutil.h"
#include "referencedatafeed.h"
#include "storefixture.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactsignalmapper.h"
#include "vcontacttagmodel.h"
#include "vinputdialog.h"
#include "vmessagebox.h"
#include "vprofiledialog.h"
#include "vstatusbar.h"
#include "vstyle.h"
#include "vtagseditdialog.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace vorlyn;
using namespace storefixture;

namespace profiledialogtest {

// Text entered into a field as the user's edit would (line breaks included).
void enter(QLineEdit *edit, const QString &text)
{
    edit->QLineEdit::setText(text);
}

} // namespace profiledialogtest

using profiledialogtest::enter;

class tst_VProfileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithFirstContactAndSelects();
    void selectBeforeFirstLayoutStaysCurrent();
    void showsBothScopesAndIdAsPlainText();
    void contactWithoutMessengerChannelGetsNoMarks();
    void savesPrivateTextValues();
    void emptiedFieldRemovesPrivateValue();
    void savingWithoutChangesWritesNothing();
    void savesLocalChannelsOnce();
    void changedNumberRemovesOnlyTheLocalChannel();
    void loadsChannelsByRole();
    void refusedWriteKeepsEdits();
    void switchingAsksAboutUnsavedEdits_data();
    void switchingAsksAboutUnsavedEdits();
    void escapeReleaseAfterChildPressAsks();
    void addContactSelectsItAtItsFirstLayout();
    void tagsAppliedReachStoreAndForm();
    void statusLineShortensLongNicknames_data();
    void statusLineShortensLongNicknames();
    void lettersInTheListReachTheSearchField();
    void selectedTagsSurviveContactChange();
    void geometryRestoredPerUser();

private:
    QString store() const { return storeFile(m_user); }
    QString privateValue(const VContact &contact, int role) const;
    VProfileDialog *openOn(const VContact &contact);
    static void answer(bool yes, QString *text = nullptr, bool *noIsDefault = nullptr);

    QString m_user;
    VContact m_anna;
    VContact m_bert;
};

void tst_VProfileDialog::initTestCase()
{
    // Countries for the phone parser of the number editors.
    VBaseData::feedCountries({
        { 230, "DE", "Germany", "49", "0", "00" },
        { 14, "AT", "Austria", "43", "0", "00" },
    });
    VBaseData::setCurrentCountry(230);
}

void tst_VProfileDialog::init()
{
    static int user = 8820;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    // Bert is a user of the messenger: he publishes his data and has a messenger channel.
    VCommunicationChannel messenger;
    messenger.setContact(m_bert);
    messenger.setType(Vo::CommunicationChannelType(10));
    messenger.setId(QStringLiteral("<b>4711</b>"));
    messenger.setStatus(Vo::ChannelOnline);
    messenger.setDefault(Vo::DefaultChannel);
    messenger.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(messenger));
    VBaseUserModel::ValueMap published;
    published.insert({ m_bert, Vo::ForenameRole }, QStringLiteral("Bertram"));
    published.insert({ m_bert, Vo::PrivateCityRole }, QStringLiteral("Berlin"));
    published.insert({ m_bert, Vo::PrivateZipCodeRole }, QStringLiteral("\"10115"));
    QVERIFY(VBaseUserModel::setGlobalValue(published));
    QVERIFY(m_anna.setValue(QStringLiteral("Annie"), Vo::ForenameRole));
}

void tst_VProfileDialog::cleanup()
{
    if (VProfileDialog *dialog = VProfileDialog::existingInstance()) {
        dialog->m_changed = false;
        delete dialog;
    }
    VBaseUserModel::cleanup();
}

QString tst_VProfileDialog::privateValue(const VContact &contact, int role) const
{
    return sqlite(store(),
        QStringLiteral("SELECT value FROM contactValues WHERE localId = %1 AND valueName = %2 "
                       "AND scope = 1")
            .arg(contact.toLocalId())
            .arg(role));
}

VProfileDialog *tst_VProfileDialog::openOn(const VContact &contact)
{
    VProfileDialog *dialog = VProfileDialog::instance();
    dialog->selectContact(contact);
    if (!QTest::qWaitFor([&] { return dialog->selectedContact() == contact; }))
        return nullptr;
    return dialog;
}

void tst_VProfileDialog::answer(bool yes, QString *text, bool *noIsDefault)
{
    whenModalShows<VMessageBox>([=](VMessageBox *box) {
        auto *buttons = box->findChild<QDialogButtonBox *>();
        if (text)
            *text = box->text();
        if (noIsDefault)
            *noIsDefault = buttons->button(QDialogButtonBox::No)->isDefault();
        buttons->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
    });
}

void tst_VProfileDialog::opensWithFirstContactAndSelects()
{
    VProfileDialog *dialog = VProfileDialog::instance();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Adressbuchmanager"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(dialog->existingInstance() == dialog);
    QTRY_VERIFY(dialog->selectedContact().isValid());
    dialog->selectContact(m_bert);
    QTRY_COMPARE(dialog->selectedContact(), m_bert);
    const QModelIndex current = dialog->m_ui.m_ContactListView->currentIndex();
    QCOMPARE(vModelIndexToContact(current), m_bert);
    // An invalid handle changes nothing.
    dialog->selectContact(VContact(-1));
    QCOMPARE(dialog->selectedContact(), m_bert);
    QVERIFY(VProfileDialog::instance() == dialog);
}

void tst_VProfileDialog::selectBeforeFirstLayoutStaysCurrent()
{
    VProfileDialog *dialog = VProfileDialog::instance();
    dialog->selectContact(m_bert); // before the list's first layout
    QTRY_COMPARE(dialog->selectedContact(), m_bert);
    // Later layouts leave the choice alone.
    VBaseUserModel::createContact(QStringLiteral("Aaron"), QStringLiteral("all"));
    QTRY_COMPARE(dialog->m_ui.m_ContactListView->model()->rowCount(), 3);
    QTest::qWait(50);
    QCOMPARE(dialog->selectedContact(), m_bert);
}

void tst_VProfileDialog::showsBothScopesAndIdAsPlainText()
{
    QVERIFY(m_bert.setValue(QStringLiteral("Bert B."), Vo::ForenameRole));
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->m_ui.m_FirstNameLineEdit->text(), QStringLiteral("Bert B."));
    QCOMPARE(dialog->m_ui.m_PrivateCityLineEdit->text(), QStringLiteral("Berlin"));
    QCOMPARE(dialog->m_ui.m_PrivatePlzLineEdit->text(), QStringLiteral("10115"));
    QCOMPARE(dialog->m_ui.m_IdLabel->text(), QStringLiteral("<b>4711</b>"));
    QCOMPARE(dialog->m_ui.m_IdLabel->textFormat(), Qt::PlainText);
    // A messenger user: the differing private value is marked.
    QVERIFY(VStyle::isAttentionOnWidget(dialog->m_ui.m_FirstNameLineEdit));
    QVERIFY(!dialog->m_ui.m_SaveButton->isEnabled());
    QVERIFY(dialog->m_statusBar->currentMessage().contains(QStringLiteral("<b>Bert</b>")));
}

void tst_VProfileDialog::contactWithoutMessengerChannelGetsNoMarks()
{
    VBaseUserModel::ValueMap published;
    published.insert({ m_anna, Vo::ForenameRole }, QStringLiteral("Anna-Lena"));
    QVERIFY(VBaseUserModel::setGlobalValue(published));
    VProfileDialog *dialog = openOn(m_anna);
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->m_ui.m_FirstNameLineEdit->text(), QStringLiteral("Annie"));
    QVERIFY(dialog->m_ui.m_IdLabel->text().isEmpty());
    QVERIFY(!VStyle::isAttentionOnWidget(dialog->m_ui.m_FirstNameLineEdit));
}

void tst_VProfileDialog::savesPrivateTextValues()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    enter(dialog->m_ui.m_FirstNameLineEdit, QStringLiteral("Bert\nOtto"));
    enter(dialog->m_ui.m_LastNameLineEdit, QStringLiteral("Brandt\r\nJr"));
    enter(dialog->m_ui.m_PrivatePlzLineEdit, QStringLiteral("01234"));
    enter(dialog->m_ui.m_OfficePlzLineEdit, QStringLiteral("99999"));
    dialog->hasChanged();
    QVERIFY(dialog->m_ui.m_SaveButton->isEnabled());
    dialog->m_ui.m_SaveButton->click();
    QCOMPARE(privateValue(m_bert, Vo::ForenameRole), QStringLiteral("Bert Otto"));
    QCOMPARE(privateValue(m_bert, Vo::LastNameRole), QStringLiteral("Brandt  Jr"));
    QCOMPARE(privateValue(m_bert, Vo::PrivateZipCodeRole), QStringLiteral("\"01234"));
    QCOMPARE(privateValue(m_bert, Vo::OfficeZipCodeRole), QStringLiteral("\"99999"));
    QCOMPARE(dialog->m_statusBar->currentMessage(), QStringLiteral("Changes saved"));
    QVERIFY(!dialog->m_ui.m_SaveButton->isEnabled());
    QVERIFY(!dialog->m_changed);
    // Shown again: without the quote.
    dialog->selectContact(m_anna);
    QTRY_COMPARE(dialog->selectedContact(), m_anna);
    dialog->selectContact(m_bert);
    QTRY_COMPARE(dialog->selectedContact(), m_bert);
    QCOMPARE(dialog->m_ui.m_PrivatePlzLineEdit->text(), QStringLiteral("01234"));
    QCOMPARE(dialog->m_ui.m_FirstNameLineEdit->text(), QStringLiteral("Bert Otto"));
    // The published values stay as they were.
    QCOMPARE(sqlite(store(),
                 QStringLiteral("SELECT value FROM contactValues WHERE localId = %1 AND "
                                "valueName = %2 AND scope = 0")
                     .arg(m_bert.toLocalId())
                     .arg(int(Vo::ForenameRole))),
        QStringLiteral("Bertram"));
}

void tst_VProfileDialog::emptiedFieldRemovesPrivateValue()
{
    QVERIFY(m_bert.setValue(QStringLiteral("Bert B."), Vo::ForenameRole));
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->m_ui.m_FirstNameLineEdit->text(), QStringLiteral("Bert B."));
    dialog->m_ui.m_FirstNameLineEdit->clear(); // brings the published value back at once
    QCOMPARE(dialog->m_ui.m_FirstNameLineEdit->text(), QStringLiteral("Bertram"));
    dialog->hasChanged();
    dialog->save();
    QCOMPARE(privateValue(m_bert, Vo::ForenameRole), QString());
}

void tst_VProfileDialog::savingWithoutChangesWritesNothing()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    const QString sql = QStringLiteral("SELECT count(*) FROM contactValues; SELECT count(*) FROM "
                                       "communicationChannels; SELECT count(*) FROM tags");
    const QString before = sqlite(store(), sql);
    dialog->save();
    QCOMPARE(sqlite(store(), sql), before);
    QCOMPARE(dialog->m_statusBar->currentMessage(), QStringLiteral("Changes saved"));
}

void tst_VProfileDialog::savesLocalChannelsOnce()
{
    VProfileDialog *dialog = openOn(m_anna);
    QVERIFY(dialog);
    enter(dialog->m_ui.m_PrivateEmail1LineEdit, QStringLiteral("anna@example.org"));
    enter(dialog->m_ui.m_OfficeEmail2LineEdit, QStringLiteral("anna@work.example"));
    dialog->hasChanged();
    dialog->save();
    const QString sql
        = QStringLiteral("SELECT type, id, role, scope, status, account FROM communicationChannels "
                         "WHERE localId = %1 AND (remove IS NULL OR remove = 0) ORDER BY role")
              .arg(m_anna.toLocalId());
    const QString expected = QStringLiteral("20000|anna@example.org|536|2|4|local\n"
                                            "20000|anna@work.example|637|1|4|local");
    QCOMPARE(sqlite(store(), sql), expected);
    const QString rows
        = sqlite(store(), QStringLiteral("SELECT count(*) FROM communicationChannels"));
    dialog->save();
    QCOMPARE(sqlite(store(), QStringLiteral("SELECT count(*) FROM communicationChannels")), rows);
    QCOMPARE(sqlite(store(), sql), expected);
}

void tst_VProfileDialog::changedNumberRemovesOnlyTheLocalChannel()
{
    // Bert published a landline number; the user wrote the same number down as a local channel.
    VCommunicationChannel published;
    published.setContact(m_bert);
    published.setType(Vo::LandlinePhone);
    published.setId(QStringLiteral("+49301234567"));
    published.setRole(Vo::ContactModelRoles(532));
    published.setStatus(Vo::ChannelBusy);
    published.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(published));
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    QTRY_COMPARE(
        dialog->m_ui.m_PrivateTelephone1LineEdit->global(), QStringLiteral("+49301234567"));
    enter(dialog->m_ui.m_PrivateTelephone2LineEdit, QStringLiteral("+49301234567"));
    QCOMPARE(
        dialog->m_ui.m_PrivateTelephone2LineEdit->newPrivate(), QStringLiteral("+49301234567"));
    dialog->hasChanged();
    dialog->save();
    QVERIFY(sqlite(store(),
                QStringLiteral("SELECT count(*) FROM communicationChannels WHERE "
                               "account = 'local' AND id = '+49301234567'"))
        == QLatin1String("1"));
    // Now changed to another number: the local channel goes, the published one stays.
    enter(dialog->m_ui.m_PrivateTelephone2LineEdit, QStringLiteral("+49309876543"));
    dialog->hasChanged();
    dialog->save();
    const QString live = sqlite(store(),
        QStringLiteral("SELECT id, role, scope, status, account FROM communicationChannels WHERE "
                       "localId = %1 AND type = 10000 AND (remove IS NULL OR remove = 0) ORDER BY "
                       "account")
            .arg(m_bert.toLocalId()));
    QVERIFY2(live.contains(QStringLiteral("+49301234567|532|")), qPrintable(live));
    QVERIFY2(live.contains(QStringLiteral("+49309876543|533|2|4|local")), qPrintable(live));
    QVERIFY2(!live.contains(QStringLiteral("+49301234567|533")), qPrintable(live));
}

void tst_VProfileDialog::loadsChannelsByRole()
{
    const auto add = [](const VContact &contact, Vo::CommunicationChannelType type,
                         const QString &id, int role, const QString &account) {
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(type);
        channel.setId(id);
        channel.setRole(Vo::ContactModelRoles(role));
        channel.setStatus(Vo::ChannelBusy);
        channel.setAccountId(account);
        return VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    };
    QVERIFY(add(
        m_bert, Vo::LandlinePhone, QStringLiteral("+4930111222"), 533, QStringLiteral("local")));
    QVERIFY(add(
        m_bert, Vo::LandlinePhone, QStringLiteral("+4930222333"), 632, QStringLiteral("default")));
    QVERIFY(add(m_bert, Vo::Email, QStringLiteral("plain@example.org"), Vo::EmailRole,
        QStringLiteral("default")));
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    QTRY_COMPARE(
        dialog->m_ui.m_PrivateTelephone2LineEdit->newPrivate(), QStringLiteral("+4930111222"));
    QCOMPARE(dialog->m_ui.m_OfficeTelephone1LineEdit->global(), QStringLiteral("+4930222333"));
    for (VChannelLineEdit *edit : dialog->findChildren<VChannelLineEdit *>())
        QVERIFY(edit->text().isEmpty());
}

void tst_VProfileDialog::refusedWriteKeepsEdits()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    // The user's own record, as the contact models hand it out: write-protected.
    VContact own = VContact::currentUser();
    QVERIFY(own.isValid());
    own.setOwnUserWriteProtection(true);
    dialog->m_mapper->setContact(own);
    enter(dialog->m_ui.m_FirstNameLineEdit, QStringLiteral("Myself"));
    dialog->hasChanged();
    const QString before = sqlite(store(),
        QStringLiteral("SELECT count(*) FROM contactValues WHERE localId = %1")
            .arg(own.toLocalId()));
    dialog->save();
    QCOMPARE(sqlite(store(),
                 QStringLiteral("SELECT count(*) FROM contactValues WHERE localId = %1")
                     .arg(own.toLocalId())),
        before);
    QCOMPARE(dialog->m_statusBar->currentMessage(), QStringLiteral("Changes could not be saved"));
    QVERIFY(dialog->m_changed);
    QVERIFY(dialog->m_ui.m_SaveButton->isEnabled());
    QVERIFY(dialog->m_ui.m_SaveLabel->isEnabled());
}

void tst_VProfileDialog::switchingAsksAboutUnsavedEdits_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves") << true;
    QTest::newRow("No drops") << false;
}

void tst_VProfileDialog::switchingAsksAboutUnsavedEdits()
{
    QFETCH(bool, yes);
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    enter(dialog->m_ui.m_PrivateCityLineEdit, QStringLiteral("Potsdam"));
    dialog->hasChanged();
    QString text;
    bool noIsDefault = false;
    answer(yes, &text, &noIsDefault);
    dialog->selectContact(m_anna);
    QTRY_COMPARE(dialog->selectedContact(), m_anna);
    QCOMPARE(text, QStringLiteral("Do you want to save changes?"));
    QVERIFY(noIsDefault);
    QCOMPARE(
        privateValue(m_bert, Vo::PrivateCityRole), yes ? QStringLiteral("Potsdam") : QString());
    QVERIFY(!dialog->m_changed);
}

void tst_VProfileDialog::escapeReleaseAfterChildPressAsks()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    QPointer<VProfileDialog> guard(dialog);
    enter(dialog->m_ui.m_PrivateCityLineEdit, QStringLiteral("Potsdam"));
    dialog->hasChanged();
    QString text;
    answer(true, &text);
    // A child took the press; only the release reaches the window.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &release);
    QCOMPARE(text, QStringLiteral("Do you want to save changes?"));
    QCOMPARE(privateValue(m_bert, Vo::PrivateCityRole), QStringLiteral("Potsdam"));
    QTRY_VERIFY(guard.isNull()); // closed and deleted
}

void tst_VProfileDialog::addContactSelectsItAtItsFirstLayout()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    whenModalShows<VInputDialog>([](VInputDialog *input) {
        auto *edit = input->findChild<QLineEdit *>();
        QTest::keyClicks(edit, QStringLiteral("Zora"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    dialog->addContact();
    QCOMPARE(dialog->m_statusBar->currentMessage(), QStringLiteral("Create contact"));
    QTRY_COMPARE(dialog->selectedContact().nickname(), QStringLiteral("Zora"));
    const VContact zora = dialog->selectedContact();
    QVERIFY(zora.hasTag(QStringLiteral("addressbook")));
    QVERIFY(zora.hasTag(QStringLiteral("all")));
    QCOMPARE(
        sqlite(store(),
            QStringLiteral("SELECT systemTag FROM tags WHERE localId = %1 AND tag = 'addressbook'")
                .arg(zora.toLocalId())),
        QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        dialog->m_statusBar->currentMessage().contains(QStringLiteral("<b>Zora</b>")), 5000);
}

void tst_VProfileDialog::tagsAppliedReachStoreAndForm()
{
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    whenModalShows<VTagsEditDialog>([](VTagsEditDialog *tags) {
        tags->findChild<QLineEdit *>(QStringLiteral("m_lineEdit"))->setText(QStringLiteral("golf"));
        tags->findChild<QAbstractButton *>(QStringLiteral("m_arrowButtonEditToRight"))->click();
        tags->findChild<QAbstractButton *>(QStringLiteral("m_applyButton"))->click();
    });
    dialog->m_ui.m_TagsPushButton->click();
    QCOMPARE(sqlite(store(),
                 QStringLiteral("SELECT tag FROM tags WHERE localId = %1 AND tag = 'golf'")
                     .arg(m_bert.toLocalId())),
        QStringLiteral("golf"));
    QTRY_VERIFY(dialog->m_tagModel->tagList().contains(VTag(QStringLiteral("golf"))));
}

void tst_VProfileDialog::statusLineShortensLongNicknames_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("shown");
    const QString n35 = QStringLiteral("abcdefghij").repeated(3) + QStringLiteral("<&>xy");
    const QString n36 = n35 + QStringLiteral("z");
    QTest::newRow("35 whole") << n35 << n35.toHtmlEscaped();
    QTest::newRow("36 cut") << n36 << QString(n36.left(30) + QStringLiteral("..."));
}

void tst_VProfileDialog::statusLineShortensLongNicknames()
{
    QFETCH(QString, nickname);
    QFETCH(QString, shown);
    QVERIFY(m_anna.setNickname(nickname));
    VProfileDialog *dialog = openOn(m_anna);
    QVERIFY(dialog);
    QCOMPARE(dialog->m_statusBar->currentMessage(),
        QStringLiteral("Contact selected <b>%1</b>").arg(shown));
}

void tst_VProfileDialog::lettersInTheListReachTheSearchField()
{
    VProfileDialog *dialog = openOn(m_anna);
    QVERIFY(dialog);
    VContactAdressListView *list = dialog->m_ui.m_ContactListView;
    QTest::keyClick(list, Qt::Key_B);
    QCOMPARE(dialog->m_ui.m_SearchLineEdit->text(), QStringLiteral("b"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(dialog->m_ui.m_SearchLineEdit->text(), QStringLiteral("b"));
    // The list follows the search field: only Bert is left.
    QTRY_COMPARE(list->model()->rowCount(), 1);
}

void tst_VProfileDialog::selectedTagsSurviveContactChange()
{
    QVERIFY(m_anna.addTag(QStringLiteral("golf")));
    QVERIFY(m_bert.addTag(QStringLiteral("golf")));
    QVERIFY(m_bert.addTag(QStringLiteral("chess")));
    VProfileDialog *dialog = openOn(m_bert);
    QVERIFY(dialog);
    dialog->m_ui.m_TagView->setPreselectedTagList({ QStringLiteral("golf") });
    dialog->selectContact(m_anna);
    QTRY_COMPARE(dialog->selectedContact(), m_anna);
    const QModelIndexList selected = dialog->m_ui.m_TagView->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(dialog->m_tagModel->tagForIndex(selected.first()).text(), QStringLiteral("golf"));
}

void tst_VProfileDialog::geometryRestoredPerUser()
{
    VProfileDialog *dialog = openOn(m_anna);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QSize target = dialog->minimumSizeHint().expandedTo(QSize(700, 500)) + QSize(13, 11);
    dialog->resize(target);
    QTRY_COMPARE(dialog->size(), target);
    QPointer<VProfileDialog> guard(dialog);
    dialog->close();
    QTRY_VERIFY(guard.isNull());
    VProfileDialog *again = VProfileDialog::instance();
    QVERIFY(again->isVisible());
    QTRY_COMPARE(again->size(), target);
}

QTEST_MAIN(tst_VProfileDialog)
#include "tst_vprofiledialog.moc"
