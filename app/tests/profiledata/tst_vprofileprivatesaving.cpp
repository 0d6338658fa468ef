// Saving and discarding on the own profile data page over a real contact store file: global
// values of the own record, zip codes with their quote (read back from the file with the
// sqlite3 command line), channels of the right role, type and scope, the warnings of refused
// addresses and numbers, and a store that refuses writes.

#include "modaltestutil.h"
#include "profiledatatestutil.h"
#include "vcommunicationchannel.h"
#include "vcontactsignalmapper.h"
#include "velectiondialog.h"
#include "vfont.h"
#include "vlistview.h"
#include "vphoneedit.h"
#include "vprofileavatarsmall.h"
#include "vprofilecombobox.h"
#include "vprofileprivate.h"

#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using namespace vorlyn;
using namespace profiledatatest;

namespace {

// Runs SQL on the store file with the sqlite3 command line; its output, trimmed.
QString sqlite(const QString &sql, bool *ok = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { storeFile(), sql });
    const bool done = process.waitForFinished(10000) && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The own record's stored values of the role, per scope as the file holds them.
QString storedRow(int role)
{
    return sqlite(QStringLiteral("SELECT scope || ':' || value FROM contactValues WHERE "
                                 "localId = %1 AND valueName = %2 ORDER BY scope")
                      .arg(VContact::currentUser().toLocalId())
                      .arg(role));
}

} // namespace

class tst_VProfilePrivateSaving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savesTheGeneralSectionAsGlobalValues();
    void zipCodesAreStoredWithAQuote_data();
    void zipCodesAreStoredWithAQuote();
    void lineBreaksBecomeBlanksButAboutTextsKeepThem();
    void clearedFieldsRemoveTheirValue();
    void channels_data();
    void channels();
    void refusedAddressesAndNumbersWarnAndKeepTheStoredChannel_data();
    void refusedAddressesAndNumbersWarnAndKeepTheStoredChannel();
    void personalFederalStateWinsOverTheGeneralOne();
    void channelsOfBothSectionsAreSaved();
    void birthdayIsStoredAndRemoved();
    void onlyThePictureIsWritten_data();
    void onlyThePictureIsWritten();
    void discardShowsTheStoredPersonalValues();
    void discardedLanguagesAreNotSaved();
    void storeRefusalIsReportedOnceAndKeepsTheChanges();

private:
    VProfilePrivate *makeForm();
    QLineEdit *edit(const char *name) const;
    void type(const char *name, const QString &text);
    void choose(const char *box, int id);

    QPointer<VProfilePrivate> m_form;
};

void tst_VProfilePrivateSaving::initTestCase()
{
    VFont::init();
    feedReferenceData();
    QVERIFY(openFreshStore());
    bool ok = false;
    sqlite(QStringLiteral("SELECT 1"), &ok);
    QVERIFY2(ok, "the sqlite3 command line is needed");
}

void tst_VProfilePrivateSaving::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VProfilePrivateSaving::init()
{
    QVERIFY(openFreshStore());
    QVERIFY(VContact::currentUser().isValid());
}

void tst_VProfilePrivateSaving::cleanup()
{
    delete m_form.data();
}

VProfilePrivate *tst_VProfilePrivateSaving::makeForm()
{
    m_form = new VProfilePrivate(nullptr);
    auto *mapper = new VContactSignalMapper(m_form);
    mapper->setContact(VContact::currentUser());
    m_form->setContactSignalMapper(mapper);
    m_form->readCommunicationChannels();
    m_form->show();
    return m_form;
}

QLineEdit *tst_VProfilePrivateSaving::edit(const char *name) const
{
    return m_form->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// What a user's typing does: the text changes and textEdited reports it.
void tst_VProfilePrivateSaving::type(const char *name, const QString &text)
{
    QLineEdit *target = edit(name);
    QVERIFY2(target, name);
    target->setText(text);
    Q_EMIT target->textEdited(text);
}

void tst_VProfilePrivateSaving::choose(const char *name, int id)
{
    auto *box = m_form->findChild<VProfileComboBox *>(QString::fromLatin1(name));
    QVERIFY2(box, name);
    const int index = box->findData(id, Qt::UserRole);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void tst_VProfilePrivateSaving::savesTheGeneralSectionAsGlobalValues()
{
    QVERIFY(ownRecord().setMiddleName(QStringLiteral("Maria")));
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    type("m_VorlynNameLineEdit", QStringLiteral("Anna"));
    type("m_FirstNameLineEdit", QStringLiteral("Anna"));
    type("m_LastNameLineEdit", QStringLiteral("Berg"));
    choose("m_MaleComboBox", int(Vo::Female));
    choose("m_CountryCombBox", Germany);
    type("m_StateLineEdit", QStringLiteral("Bayern"));
    m_form->findChild<QTextEdit *>("m_AboutMeTextEdit")->setPlainText(QStringLiteral("Hi"));
    QVERIFY(m_form->m_changed);

    QVERIFY(m_form->saveChanges());
    QCOMPARE(canSave.count(), 2);
    QCOMPARE(canSave.last().first().toBool(), false);
    QVERIFY(!m_form->m_changed);
    // Global values of the own record (scope 0 in the file), no private ones.
    QCOMPARE(storedRow(Vo::NicknameRole), QStringLiteral("0:Anna"));
    QCOMPARE(storedRow(Vo::ForenameRole), QStringLiteral("0:Anna"));
    QCOMPARE(storedRow(Vo::SurnameRole), QStringLiteral("0:Berg"));
    QCOMPARE(storedRow(Vo::MiddleNameRole), QStringLiteral("0:Maria"));
    QCOMPARE(storedRow(Vo::GenderRole), QStringLiteral("0:%1").arg(int(Vo::Female)));
    QCOMPARE(storedRow(Vo::PrivateCountryIdRole), QStringLiteral("0:%1").arg(Germany));
    QCOMPARE(storedRow(Vo::PrivateProvinceRole), QStringLiteral("0:Bayern"));
    QCOMPARE(storedRow(Vo::AboutMeRole), QStringLiteral("0:Hi"));
    const VContact own = VContact::currentUser();
    QCOMPARE(own.nickname(Vo::ContactGlobalValue), QStringLiteral("Anna"));
    QVERIFY(own.value(Vo::NicknameRole, Vo::ContactPrivateValue).isNull());
}

void tst_VProfilePrivateSaving::zipCodesAreStoredWithAQuote_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("role");
    QTest::newRow("personal") << "m_PrivatePlzLineEdit" << int(Vo::PrivateZipCodeRole);
    QTest::newRow("business") << "m_OfficePlzLineEdit" << int(Vo::OfficeZipCodeRole);
}

void tst_VProfilePrivateSaving::zipCodesAreStoredWithAQuote()
{
    QFETCH(QString, field);
    QFETCH(int, role);
    makeForm();
    type(qPrintable(field), QStringLiteral("01234"));
    QVERIFY(m_form->saveChanges());
    QCOMPARE(storedRow(role), QStringLiteral("0:\"01234"));
    QCOMPARE(edit(qPrintable(field))->text(), QStringLiteral("01234"));
    // Saving the same text again writes nothing new.
    type(qPrintable(field), QStringLiteral("01234"));
    QVERIFY(m_form->saveChanges());
    QCOMPARE(storedRow(role), QStringLiteral("0:\"01234"));
}

void tst_VProfilePrivateSaving::lineBreaksBecomeBlanksButAboutTextsKeepThem()
{
    makeForm();
    type("m_PrivateStreetLineEdit", QStringLiteral("Main\nStreet\r\n1"));
    type("m_CompanyLineEdit", QStringLiteral("Berg\nAG"));
    m_form->findChild<QTextEdit *>("m_AboutOfficeTextEdit")
        ->setPlainText(QStringLiteral("We make\nboats."));
    QVERIFY(m_form->saveChanges());
    const VContact own = VContact::currentUser();
    QCOMPARE(own.privateStreet(), QStringLiteral("Main Street  1"));
    QCOMPARE(own.officeName(), QStringLiteral("Berg AG"));
    QCOMPARE(own.aboutCompany(), QStringLiteral("We make\nboats."));
}

void tst_VProfilePrivateSaving::clearedFieldsRemoveTheirValue()
{
    const VContact own = ownRecord();
    QVERIFY(own.setPrivateCity(QStringLiteral("Graz")));
    QVERIFY(own.setAboutMe(QStringLiteral("about")));
    QVERIFY(own.setOfficeHomepage(QStringLiteral("https://example.org")));
    makeForm();
    type("m_PrivateCityLineEdit", QString());
    type("m_OfficeHomepageLineEdit", QString());
    m_form->findChild<QTextEdit *>("m_AboutMeTextEdit")->clear();
    QVERIFY(m_form->saveChanges());
    QCOMPARE(storedRow(Vo::PrivateCityRole), QString());
    QCOMPARE(storedRow(Vo::OfficeHomepageRole), QString());
    QCOMPARE(storedRow(Vo::AboutMeRole), QString());
}

void tst_VProfilePrivateSaving::channels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("scope");
    QTest::newRow("new personal e-mail")
        << "m_PrivateEmail1LineEdit" << int(Vo::Email) << int(Vo::PrivateEmailRole) << ""
        << "anna@home.example.org"
        << "anna@home.example.org" << 2;
    QTest::newRow("replaced personal e-mail") << "m_PrivateEmail1LineEdit" << int(Vo::Email)
                                              << int(Vo::PrivateEmailRole) << "old@example.org"
                                              << "new@example.org"
                                              << "new@example.org" << 2;
    QTest::newRow("cleared personal e-mail") << "m_PrivateEmail1LineEdit" << int(Vo::Email)
                                             << int(Vo::PrivateEmailRole) << "old@example.org"
                                             << ""
                                             << "" << 0;
    QTest::newRow("same personal e-mail") << "m_PrivateEmail2LineEdit" << int(Vo::Email)
                                          << int(Vo::PrivateSecondEmailRole) << "same@example.org"
                                          << "same@example.org"
                                          << "same@example.org" << 0;
    QTest::newRow("second business e-mail")
        << "m_OfficeEmail2LineEdit" << int(Vo::Email) << int(Vo::OfficeSecondEmailRole) << ""
        << "office@example.org"
        << "office@example.org" << 1;
    QTest::newRow("business landline") << "m_OfficePhone1LineEdit" << int(Vo::LandlinePhone)
                                       << int(Vo::OfficePhoneNumberRole) << ""
                                       << "+4930123456"
                                       << "+4930123456" << 1;
    QTest::newRow("personal mobile") << "m_PrivateMobile2LineEdit" << int(Vo::MobilePhone)
                                     << int(Vo::PrivateSecondMobilePhoneNumberRole) << ""
                                     << "+41791234567"
                                     << "+41791234567" << 2;
    QTest::newRow("cleared business mobile")
        << "m_OfficeMobile1LineEdit" << int(Vo::MobilePhone) << int(Vo::OfficeMobilePhoneNumberRole)
        << "+41791234567"
        << ""
        << "" << 0;
}

void tst_VProfilePrivateSaving::channels()
{
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, scope);
    const VContact own = ownRecord();
    if (!stored.isEmpty()) {
        VCommunicationChannel old = channelOf(Vo::CommunicationChannelType(type), stored, role);
        old.setScope(Vo::CommunicationChannelScope(scope));
        QVERIFY(own.addOrUpdateCommunicationChannel(old));
    }
    makeForm();
    QCOMPARE(edit(qPrintable(field))->text(), stored);
    BoxCollector boxes;
    this->type(qPrintable(field), typed);
    QVERIFY(m_form->saveChanges());
    QCOMPARE(boxes.texts, QStringList());

    const VCommunicationChannel now = own.communicationChannelForProfileRole(role);
    QCOMPARE(now.id(), expected);
    if (!expected.isEmpty()) {
        QCOMPARE(int(now.type()), type);
        QCOMPARE(int(now.role()), role);
        QCOMPARE(int(now.status()), int(Vo::ChannelBusy));
        if (scope != 0)
            QCOMPARE(int(now.scope()), scope);
    }
    // Exactly one channel of that role remains, or none.
    const QString rows = sqlite(QStringLiteral("SELECT COUNT(*) FROM communicationChannels WHERE "
                                               "localId = %1 AND role = %2 AND remove IS NULL")
                                    .arg(own.toLocalId())
                                    .arg(role));
    QCOMPARE(rows, expected.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    QTRY_COMPARE(edit(qPrintable(field))->text(), expected);
}

void tst_VProfilePrivateSaving::refusedAddressesAndNumbersWarnAndKeepTheStoredChannel_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("business e-mail I")
        << "m_OfficeEmail1LineEdit" << int(Vo::OfficeEmailRole) << "no address"
        << "<b>Invalid email address</b><br><br>The first office email address is invalid.";
    QTest::newRow("business mobile II")
        << "m_OfficeMobile2LineEdit" << int(Vo::OfficeSecondMobilePhoneNumberRole) << "12"
        << "<b>Invalid phone number</b><br><br>The second business mobile phone "
           "number<br>is invalid.";
    QTest::newRow("personal e-mail II")
        << "m_PrivateEmail2LineEdit" << int(Vo::PrivateSecondEmailRole) << "a@b"
        << "<b>Invalid email address</b><br><br>The second private email address<br>is invalid.";
    QTest::newRow("personal phone I")
        << "m_PrivatePhone1LineEdit" << int(Vo::PrivatePhoneNumberRole) << "abc"
        << "<b>Invalid Phone number</b><br><br>The first private phone number<br>is invalid.";
}

void tst_VProfilePrivateSaving::refusedAddressesAndNumbersWarnAndKeepTheStoredChannel()
{
    QFETCH(QString, field);
    QFETCH(int, role);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    const VContact own = ownRecord();
    const bool email = field.contains(QLatin1String("Email"));
    const QString old = email ? QStringLiteral("kept@example.org") : QStringLiteral("+4930999999");
    QVERIFY(own.addOrUpdateCommunicationChannel(
        channelOf(email ? Vo::Email : Vo::MobilePhone, old, role)));
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    BoxCollector boxes;
    type(qPrintable(field), typed);
    // Another field of the same section is still stored.
    const bool business = field.startsWith(QLatin1String("m_Office"));
    type(business ? "m_CompanyLineEdit" : "m_PrivateCityLineEdit", QStringLiteral("Other"));
    QVERIFY(m_form->saveChanges());
    QCOMPARE(boxes.texts, QStringList { text });
    QCOMPARE(own.communicationChannelForProfileRole(role).id(), old);
    QCOMPARE(business ? own.officeName() : own.privateCity(), QStringLiteral("Other"));
    // The flags are cleared all the same; the refused text stays in its field.
    QVERIFY(!m_form->m_businessChanged && !m_form->m_privateChanged);
    QCOMPARE(canSave.last().first().toBool(), false);
    QCOMPARE(edit(qPrintable(field))->text(), typed);
}

void tst_VProfilePrivateSaving::personalFederalStateWinsOverTheGeneralOne()
{
    makeForm();
    type("m_StateLineEdit", QStringLiteral("from general"));
    type("m_PrivateDistrictLineEdit", QStringLiteral("from personal"));
    choose("m_CountryCombBox", Austria);
    choose("m_PrivateCountryComboBox", Switzerland);
    QVERIFY(m_form->saveChanges());
    QCOMPARE(storedRow(Vo::PrivateProvinceRole), QStringLiteral("0:from personal"));
    QCOMPARE(VContact::currentUser().privateCountryId(), Switzerland);
}

// Writing the business channels must not put the stored personal ones back into their fields
// before the personal section is saved.
void tst_VProfilePrivateSaving::channelsOfBothSectionsAreSaved()
{
    const VContact own = ownRecord();
    QVERIFY(own.addOrUpdateCommunicationChannel(
        channelOf(Vo::Email, QStringLiteral("old@example.org"), Vo::PrivateEmailRole)));
    makeForm();
    type("m_OfficeEmail1LineEdit", QStringLiteral("work@example.org"));
    type("m_PrivateEmail1LineEdit", QStringLiteral("home@example.org"));
    type("m_PrivatePhone2LineEdit", QStringLiteral("+4930123456"));
    QVERIFY(m_form->saveChanges());
    QCOMPARE(own.communicationChannelForProfileRole(Vo::OfficeEmailRole).id(),
        QStringLiteral("work@example.org"));
    QCOMPARE(own.communicationChannelForProfileRole(Vo::PrivateEmailRole).id(),
        QStringLiteral("home@example.org"));
    QCOMPARE(own.communicationChannelForProfileRole(Vo::PrivateSecondPhoneNumberRole).id(),
        QStringLiteral("+4930123456"));
    QCOMPARE(edit("m_PrivateEmail1LineEdit")->text(), QStringLiteral("home@example.org"));
}

void tst_VProfilePrivateSaving::birthdayIsStoredAndRemoved()
{
    makeForm();
    auto *birthday = m_form->findChild<VBirthdayWidget *>("m_BirthdayWidget");
    QMetaObject::invokeMethod(birthday, "setBirthday", Q_ARG(QDate, QDate(1980, 5, 17)));
    Q_EMIT birthday->dateChanged();
    QVERIFY(m_form->saveChanges());
    QCOMPARE(VContact::currentUser().birthday(Vo::ContactGlobalValue), QDate(1980, 5, 17));

    birthday->reset();
    Q_EMIT birthday->dateChanged();
    QVERIFY(m_form->saveChanges());
    QVERIFY(!VContact::currentUser().birthday().isValid());
    QCOMPARE(storedRow(Vo::BirthdayRole), QString());
}

void tst_VProfilePrivateSaving::onlyThePictureIsWritten_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("new picture") << false;
    QTest::newRow("removed picture") << true;
}

void tst_VProfilePrivateSaving::onlyThePictureIsWritten()
{
    QFETCH(bool, remove);
    QVERIFY(ownRecord().setPicture(pngBytes(Qt::red)));
    QVERIFY(ownRecord().setNickname(QStringLiteral("Anna")));
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    auto *avatar = m_form->findChild<VProfileAvatarSmall *>("m_Avatar");
    // A text the program set is no edit: it is not saved.
    edit("m_VorlynNameLineEdit")->setText(QStringLiteral("Not saved"));
    if (remove) {
        QTest::mouseClick(
            m_form->findChild<QPushButton *>("m_RemoveAvatarPushButton"), Qt::LeftButton);
    } else {
        avatar->setAvatar(QPixmap::fromImage([] {
            QImage image(50, 50, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        }()));
        Q_EMIT avatar->changeAvatar();
    }
    const QByteArray chosen = avatar->pictureData();
    QVERIFY(m_form->m_pictureChanged);
    QVERIFY(m_form->saveChanges());
    QCOMPARE(canSave.count(), 2);
    QCOMPARE(canSave.last().first().toBool(), false);
    const VContact own = VContact::currentUser();
    QCOMPARE(own.nickname(), QStringLiteral("Anna"));
    const QImage stored = own.picture().toImage();
    if (remove) {
        QVERIFY(stored.isNull());
    } else {
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.pixelColor(stored.width() / 2, stored.height() / 2).blue() > 200, true);
        QCOMPARE(QImage::fromData(chosen).size(), stored.size());
    }
    QCOMPARE(avatar->isPictureEmpty(), remove);
}

void tst_VProfilePrivateSaving::discardShowsTheStoredPersonalValues()
{
    const VContact own = ownRecord();
    QVERIFY(own.setBirthday(QDate(1975, 12, 24)));
    QVERIFY(own.setPrivateZipCode(QStringLiteral("\"8010")));
    QVERIFY(own.setPrivateCity(QStringLiteral("Graz")));
    QVERIFY(own.setPrivateCountryId(Austria));
    QVERIFY(own.addOrUpdateCommunicationChannel(
        channelOf(Vo::Email, QStringLiteral("kept@example.org"), Vo::PrivateEmailRole)));
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    type("m_PrivatePlzLineEdit", QStringLiteral("9999"));
    type("m_PrivateCityLineEdit", QStringLiteral("Wien"));
    type("m_PrivateEmail1LineEdit", QStringLiteral("typed@example.org"));
    choose("m_PrivateCountryComboBox", Germany);
    auto *birthday = m_form->findChild<VBirthdayWidget *>("m_BirthdayWidget");
    birthday->reset();
    Q_EMIT birthday->dateChanged();
    QCOMPARE(canSave.count(), 1);

    m_form->discardChanges();
    QCOMPARE(canSave.count(), 1);
    QVERIFY(!m_form->m_privateChanged);
    QCOMPARE(edit("m_PrivatePlzLineEdit")->text(), QStringLiteral("8010"));
    QCOMPARE(edit("m_PrivateCityLineEdit")->text(), QStringLiteral("Graz"));
    QCOMPARE(edit("m_PrivateEmail1LineEdit")->text(), QStringLiteral("kept@example.org"));
    QCOMPARE(
        m_form->findChild<VProfileComboBox *>("m_PrivateCountryComboBox")->currentId(), Austria);
    QCOMPARE(birthday->birthday(), QDate(1975, 12, 24));
    // The store is untouched.
    QCOMPARE(storedRow(Vo::PrivateZipCodeRole), QStringLiteral("0:\"8010"));
}

void tst_VProfilePrivateSaving::discardedLanguagesAreNotSaved()
{
    QVERIFY(ownRecord().setLanguageList({ VLanguage(German) }));
    makeForm();
    whenModalShows<VElectionDialog>([](VElectionDialog *dialog) {
        QAbstractItemModel *model = dialog->findChild<VListView *>()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == QLatin1String("French"))
                model->setData(index, Qt::Checked, Qt::CheckStateRole);
        }
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(m_form->findChild<QPushButton *>("m_LanguagePushButton"), Qt::LeftButton);
    QCOMPARE(edit("m_LanguagesLineEdit")->text().split(QLatin1Char(',')).size(), 2);
    m_form->discardChanges();
    QCOMPARE(edit("m_LanguagesLineEdit")->text(), QStringLiteral("German"));

    type("m_FirstNameLineEdit", QStringLiteral("Anna"));
    QVERIFY(m_form->saveChanges());
    QCOMPARE(VContact::currentUser().languageList(), VLanguageList { VLanguage(German) });
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("Anna"));
}

void tst_VProfilePrivateSaving::storeRefusalIsReportedOnceAndKeepsTheChanges()
{
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    // The store file refuses every new value and channel from now on.
    bool ok = false;
    sqlite(QStringLiteral(
               "CREATE TRIGGER refuseValues BEFORE INSERT ON contactValues BEGIN SELECT "
               "RAISE(ABORT, 'refused'); END; CREATE TRIGGER refuseChannels BEFORE INSERT ON "
               "communicationChannels BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
        &ok);
    QVERIFY(ok);
    type("m_FirstNameLineEdit", QStringLiteral("Anna"));
    type("m_CompanyLineEdit", QStringLiteral("Berg AG"));
    type("m_PrivateEmail1LineEdit", QStringLiteral("anna@example.org"));
    QCOMPARE(canSave.count(), 3);
    BoxCollector boxes;
    QVERIFY(!m_form->saveChanges());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().contains(QStringLiteral("Changes not saved")));
    // Nothing is announced as saved; the edits stay marked and in their fields.
    QCOMPARE(canSave.count(), 3);
    QVERIFY(m_form->m_changed && m_form->m_businessChanged && m_form->m_privateChanged);
    QCOMPARE(edit("m_FirstNameLineEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(VContact::currentUser().forename(), QString());

    // Once the store takes writes again, the same edits are saved.
    sqlite(QStringLiteral("DROP TRIGGER refuseValues; DROP TRIGGER refuseChannels;"), &ok);
    QVERIFY(ok);
    QVERIFY(m_form->saveChanges());
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(canSave.last().first().toBool(), false);
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("Anna"));
    QCOMPARE(VContact::currentUser().officeName(), QStringLiteral("Berg AG"));
    QCOMPARE(VContact::currentUser().communicationChannelForProfileRole(Vo::PrivateEmailRole).id(),
        QStringLiteral("anna@example.org"));
}

QTEST_MAIN(tst_VProfilePrivateSaving)

#include "tst_vprofileprivatesaving.moc"
