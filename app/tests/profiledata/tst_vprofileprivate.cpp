// The own profile data page over a real contact store, logged in at the local test service for
// the change of the login e-mail address: loading from the mapper, change flags, tabs, the
// language and picture choices, and the address change end to end.

#include "commtestsupport.h"
#include "modaltestutil.h"
#include "profiledatatestutil.h"
#include "vcommunicationchannel.h"
#include "vcontactsignalmapper.h"
#include "velectiondialog.h"
#include "vfont.h"
#include "vinputdialog.h"
#include "vlistview.h"
#include "vpassworddialog.h"
#include "vprofileavatarsmall.h"
#include "vprofilecombobox.h"
#include "vprofileprivate.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtestuserdata.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace profiledatatest;
namespace ts = vorlyn::testservice;

namespace {

const QByteArray OwnPasswordDigest = QByteArrayLiteral("0123456789abcdef");

// Answers the next input dialog with the text (Ok), or cancels it for a null text.
void answerInput(const QString &text)
{
    whenModalShows<VInputDialog>([text](VInputDialog *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (text.isNull()) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        dialog->findChild<QLineEdit *>()->setText(text);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace

class tst_VProfilePrivate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fillsTheFormFromTheOwnRecord();
    void showsZipCodesWithoutTheirQuote_data();
    void showsZipCodesWithoutTheirQuote();
    void labelsShowPlainText();
    void typingMarksItsSectionOnce_data();
    void typingMarksItsSectionOnce();
    void choicesAndTextEditsMarkTheirSection();
    void storeChangesMarkNothing();
    void channelChangeRereadsAndDropsAnUnsavedPicture();
    void pictureFromAFile_data();
    void pictureFromAFile();
    void removingThePictureMarksOnlyThePicture();
    void removeButtonFollowsThePicture();
    void languages_data();
    void languages();
    void tabSwitchesReportNewAndPrevious();
    void mailChange_data();
    void mailChange();
    void mailChangeOfflineFails();
    void passwordButtonRunsThePasswordDialog();

private:
    VProfilePrivate *makeForm();
    QLineEdit *edit(const char *name) const;

    std::unique_ptr<VTestService> m_service;
    QTemporaryDir m_files;
    QPointer<VProfilePrivate> m_form;
    QPointer<VContactSignalMapper> m_mapper;
};

void tst_VProfilePrivate::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    VFont::init();
    QVERIFY(m_files.isValid());
    feedReferenceData();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account own;
    own.userId = OwnUserId;
    own.email = QStringLiteral("own@example.org");
    own.password = OwnPasswordDigest;
    m_service->addAccount(own);
    VTestService::Account ben;
    ben.userId = 100002;
    ben.email = QStringLiteral("ben@example.org");
    ben.password = OwnPasswordDigest;
    m_service->addAccount(ben);
    commtest::useShortIntervals(*m_service);
    QVERIFY(openFreshStore());
    QVERIFY(commtest::loginOnlineAndWait(*m_service, OwnUserId, OwnPasswordDigest));
}

void tst_VProfilePrivate::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VProfilePrivate::init()
{
    QVERIFY(openFreshStore());
    QVERIFY(VContact::currentUser().isValid());
    m_service->clearReceived();
    m_service->clearReplies();
}

void tst_VProfilePrivate::cleanup()
{
    delete m_form.data();
}

// The form with a mapper of the own record, as the own-profile dialog builds it.
VProfilePrivate *tst_VProfilePrivate::makeForm()
{
    m_form = new VProfilePrivate(nullptr);
    m_mapper = new VContactSignalMapper(m_form);
    m_mapper->setContact(VContact::currentUser());
    m_form->setContactSignalMapper(m_mapper);
    m_form->readCommunicationChannels();
    m_form->show();
    return m_form;
}

QLineEdit *tst_VProfilePrivate::edit(const char *name) const
{
    return m_form->findChild<QLineEdit *>(QString::fromLatin1(name));
}

void tst_VProfilePrivate::fillsTheFormFromTheOwnRecord()
{
    const VContact own = ownRecord();
    QVERIFY(own.setNickname(QStringLiteral("Anna")));
    QVERIFY(own.setForename(QStringLiteral("Anna")));
    QVERIFY(own.setMiddleName(QStringLiteral("Maria")));
    QVERIFY(own.setSurname(QStringLiteral("Berg")));
    QVERIFY(own.setGender(int(Vo::Female)));
    QVERIFY(own.setPrivateCountryId(Switzerland));
    QVERIFY(own.setPrivateProvince(QStringLiteral("Bern")));
    QVERIFY(own.setOfficeCountryId(Austria));
    QVERIFY(own.setAboutMe(QStringLiteral("line one\nline two")));
    QVERIFY(own.setAboutCompany(QStringLiteral("We make boats.")));
    QVERIFY(own.setOfficeName(QStringLiteral("Berg AG")));
    QVERIFY(own.setBirthday(QDate(1980, 5, 17)));
    QVERIFY(own.setLanguageList({ VLanguage(German), VLanguage(French) }));
    QVERIFY(own.addOrUpdateCommunicationChannelList(
        { channelOf(Vo::Email, QStringLiteral("anna@home.example.org"), Vo::PrivateEmailRole),
            channelOf(
                Vo::MobilePhone, QStringLiteral("+41791234567"), Vo::OfficeMobilePhoneNumberRole),
            channelOf(Vo::Email, QStringLiteral("login@example.org"), Vo::EmailRole) }));
    VCommunicationChannel service;
    service.setContact(own);
    service.setType(Vo::VorlynRovedavov);
    service.setId(QString::number(OwnUserId));
    service.setDefault(Vo::DefaultChannel);
    QVERIFY(own.addOrUpdateCommunicationChannel(service));

    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    QCOMPARE(edit("m_VorlynNameLineEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(edit("m_FirstNameLineEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(edit("m_MidNameLineEdit")->text(), QStringLiteral("Maria"));
    QCOMPARE(edit("m_LastNameLineEdit")->text(), QStringLiteral("Berg"));
    QCOMPARE(m_form->findChild<VProfileComboBox *>("m_MaleComboBox")->currentId(), int(Vo::Female));
    QCOMPARE(m_form->findChild<VProfileComboBox *>("m_CountryCombBox")->currentId(), Switzerland);
    QCOMPARE(m_form->findChild<VProfileComboBox *>("m_PrivateCountryComboBox")->currentId(),
        Switzerland);
    QCOMPARE(
        m_form->findChild<VProfileComboBox *>("m_OfficeCountryComboBox")->currentId(), Austria);
    QCOMPARE(edit("m_StateLineEdit")->text(), QStringLiteral("Bern"));
    QCOMPARE(edit("m_PrivateDistrictLineEdit")->text(), QStringLiteral("Bern"));
    QCOMPARE(edit("m_LanguagesLineEdit")->text(), QStringLiteral("German,French"));
    QCOMPARE(m_form->findChild<QTextEdit *>("m_AboutMeTextEdit")->toPlainText(),
        QStringLiteral("line one\nline two"));
    QCOMPARE(m_form->findChild<QTextEdit *>("m_AboutOfficeTextEdit")->toPlainText(),
        QStringLiteral("We make boats."));
    QCOMPARE(edit("m_CompanyLineEdit")->text(), QStringLiteral("Berg AG"));
    QCOMPARE(
        m_form->findChild<VBirthdayWidget *>("m_BirthdayWidget")->birthday(), QDate(1980, 5, 17));
    QCOMPARE(edit("m_PrivateEmail1LineEdit")->text(), QStringLiteral("anna@home.example.org"));
    QCOMPARE(edit("m_PrivateEmail2LineEdit")->text(), QString());
    QCOMPARE(edit("m_OfficeMobile1LineEdit")->text(), QStringLiteral("+41791234567"));
    QCOMPARE(
        m_form->findChild<QLabel *>("m_MailLabel")->text(), QStringLiteral("login@example.org"));
    QCOMPARE(m_form->findChild<VLabel *>("m_IdLabel")->text(), QString::number(OwnUserId));
    QVERIFY(m_form->findChild<QCheckBox *>("m_WarnBirthdayCheckBox")->isHidden());
    // Loading marks nothing.
    QVERIFY(!m_form->m_changed && !m_form->m_privateChanged && !m_form->m_businessChanged
        && !m_form->m_pictureChanged);
    QCOMPARE(canSave.count(), 0);
    QCOMPARE(m_form->currentTab(), 0);
}

void tst_VProfilePrivate::showsZipCodesWithoutTheirQuote_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("with quote") << "\"01234"
                                << "01234";
    QTest::newRow("without quote") << "01234"
                                   << "01234";
    QTest::newRow("two quotes, one goes") << "\"\"12"
                                          << "\"12";
    QTest::newRow("quote alone") << "\""
                                 << "";
}

void tst_VProfilePrivate::showsZipCodesWithoutTheirQuote()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(ownRecord().setPrivateZipCode(stored));
    QVERIFY(ownRecord().setOfficeZipCode(stored));
    makeForm();
    QCOMPARE(edit("m_PrivatePlzLineEdit")->text(), shown);
    QCOMPARE(edit("m_OfficePlzLineEdit")->text(), shown);
}

void tst_VProfilePrivate::labelsShowPlainText()
{
    const QString login = QStringLiteral("<b>x</b>@example.org");
    QVERIFY(
        ownRecord().addOrUpdateCommunicationChannel(channelOf(Vo::Email, login, Vo::EmailRole)));
    makeForm();
    auto *mail = m_form->findChild<QLabel *>("m_MailLabel");
    auto *id = m_form->findChild<VLabel *>("m_IdLabel");
    QCOMPARE(mail->textFormat(), Qt::PlainText);
    QCOMPARE(id->textFormat(), Qt::PlainText);
    QCOMPARE(mail->text(), login);
}

void tst_VProfilePrivate::typingMarksItsSectionOnce_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("flag");
    QTest::newRow("nickname") << "m_VorlynNameLineEdit" << 0 << "general";
    QTest::newRow("first name") << "m_FirstNameLineEdit" << 1 << "general";
    QTest::newRow("general state") << "m_StateLineEdit" << 1 << "general";
    QTest::newRow("company") << "m_CompanyLineEdit" << 2 << "business";
    QTest::newRow("office phone") << "m_OfficePhone2LineEdit" << 2 << "business";
    QTest::newRow("office e-mail") << "m_OfficeEmail1LineEdit" << 2 << "business";
    QTest::newRow("private street") << "m_PrivateStreetLineEdit" << 3 << "personal";
    QTest::newRow("private zip code") << "m_PrivatePlzLineEdit" << 3 << "personal";
    QTest::newRow("private mobile") << "m_PrivateMobile1LineEdit" << 3 << "personal";
}

void tst_VProfilePrivate::typingMarksItsSectionOnce()
{
    QFETCH(QString, widget);
    QFETCH(int, tab);
    QFETCH(QString, flag);
    makeForm();
    m_form->setCurrentTab(tab);
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    QLineEdit *target = m_form->findChild<QLineEdit *>(widget);
    QVERIFY(target);
    QTest::keyClicks(target, QStringLiteral("12"));
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), true);
    QCOMPARE(m_form->m_changed, flag == QLatin1String("general"));
    QCOMPARE(m_form->m_businessChanged, flag == QLatin1String("business"));
    QCOMPARE(m_form->m_privateChanged, flag == QLatin1String("personal"));
    QVERIFY(!m_form->m_pictureChanged);
    QTest::keyClicks(target, QStringLiteral("34"));
    QCOMPARE(canSave.count(), 1);
}

void tst_VProfilePrivate::choicesAndTextEditsMarkTheirSection()
{
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    auto *office = m_form->findChild<VProfileComboBox *>("m_OfficeCountryComboBox");
    Q_EMIT office->activated(1);
    QVERIFY(m_form->m_businessChanged);
    QVERIFY(!m_form->m_changed && !m_form->m_privateChanged);
    auto *gender = m_form->findChild<VProfileComboBox *>("m_MaleComboBox");
    Q_EMIT gender->activated(1);
    QVERIFY(m_form->m_changed);
    auto *birthday = m_form->findChild<VBirthdayWidget *>("m_BirthdayWidget");
    Q_EMIT birthday->dateChanged();
    QVERIFY(m_form->m_privateChanged);
    QCOMPARE(canSave.count(), 3);

    // The about texts report typing through textChanged.
    m_form->discardChanges();
    canSave.clear();
    auto *about = m_form->findChild<QTextEdit *>("m_AboutOfficeTextEdit");
    m_form->setCurrentTab(2);
    QTest::keyClicks(about, QStringLiteral("ab"));
    QVERIFY(m_form->m_businessChanged);
    QCOMPARE(canSave.count(), 1);
}

void tst_VProfilePrivate::storeChangesMarkNothing()
{
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    const VContact own = ownRecord();
    QVERIFY(own.setAboutMe(QStringLiteral("new about")));
    QVERIFY(own.setAboutCompany(QStringLiteral("new company text")));
    QVERIFY(own.setPrivateCity(QStringLiteral("Graz")));
    QVERIFY(own.setNickname(QStringLiteral("Nina")));
    QTRY_COMPARE(edit("m_PrivateCityLineEdit")->text(), QStringLiteral("Graz"));
    QTRY_COMPARE(m_form->findChild<QTextEdit *>("m_AboutMeTextEdit")->toPlainText(),
        QStringLiteral("new about"));
    QTRY_COMPARE(m_form->findChild<QTextEdit *>("m_AboutOfficeTextEdit")->toPlainText(),
        QStringLiteral("new company text"));
    QTRY_COMPARE(edit("m_VorlynNameLineEdit")->text(), QStringLiteral("Nina"));
    QCOMPARE(canSave.count(), 0);
    QVERIFY(!m_form->m_changed && !m_form->m_privateChanged && !m_form->m_businessChanged);
}

void tst_VProfilePrivate::channelChangeRereadsAndDropsAnUnsavedPicture()
{
    QVERIFY(ownRecord().setPicture(pngBytes(Qt::red)));
    makeForm();
    auto *avatar = m_form->findChild<VProfileAvatarSmall *>("m_Avatar");
    auto *remove = m_form->findChild<QPushButton *>("m_RemoveAvatarPushButton");
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(avatar->isPictureEmpty());
    QVERIFY(m_form->m_pictureChanged);

    QVERIFY(ownRecord().addOrUpdateCommunicationChannelList(
        { channelOf(Vo::Email, QStringLiteral("second@example.org"), Vo::PrivateSecondEmailRole),
            channelOf(Vo::Email, QStringLiteral("newlogin@example.org"), Vo::EmailRole),
            channelOf(
                Vo::LandlinePhone, QStringLiteral("+43316123456"), Vo::OfficePhoneNumberRole) }));
    QTRY_COMPARE(edit("m_PrivateEmail2LineEdit")->text(), QStringLiteral("second@example.org"));
    QCOMPARE(edit("m_OfficePhone1LineEdit")->text(), QStringLiteral("+43316123456"));
    QCOMPARE(
        m_form->findChild<QLabel *>("m_MailLabel")->text(), QStringLiteral("newlogin@example.org"));
    // The removal was not saved: the stored picture is back.
    QVERIFY(!avatar->isPictureEmpty());
    QVERIFY(remove->isEnabled());
}

void tst_VProfilePrivate::pictureFromAFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a picture") << "blue.png" << true << true;
    QTest::newRow("no picture") << "broken.png" << false << true;
    QTest::newRow("cancelled") << "" << false << false;
}

void tst_VProfilePrivate::pictureFromAFile()
{
    QFETCH(QString, file);
    QFETCH(bool, picture);
    QFETCH(bool, marked);
    QVERIFY(writePicture(m_files.filePath(QStringLiteral("blue.png")), Qt::blue));
    QFile broken(m_files.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    QString caption;
    QString folder;
    QStringList filters;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(m_files.filePath(file));
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(m_form->findChild<QPushButton *>("m_ChangeAvatarPushButton"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Open"));
    QCOMPARE(folder, QDir::homePath());
    QCOMPARE(filters.size(), 1);
    QVERIFY(filters.first().startsWith(QStringLiteral("Image files (")));
    QVERIFY(filters.first().contains(QStringLiteral("*.png")));
    auto *avatar = m_form->findChild<VProfileAvatarSmall *>("m_Avatar");
    QCOMPARE(!avatar->isPictureEmpty(), picture);
    QCOMPARE(m_form->m_pictureChanged, marked);
    QCOMPARE(canSave.count(), marked ? 1 : 0);
    QVERIFY(!m_form->m_changed && !m_form->m_privateChanged && !m_form->m_businessChanged);
    QCOMPARE(m_form->findChild<QPushButton *>("m_RemoveAvatarPushButton")->isEnabled(), picture);
}

void tst_VProfilePrivate::removingThePictureMarksOnlyThePicture()
{
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    auto *avatar = m_form->findChild<VProfileAvatarSmall *>("m_Avatar");
    avatar->setAvatar(QPixmap::fromImage(QImage(20, 20, QImage::Format_RGB32)));
    auto *remove = m_form->findChild<QPushButton *>("m_RemoveAvatarPushButton");
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(m_form->m_pictureChanged);
    QVERIFY(!m_form->m_changed && !m_form->m_privateChanged && !m_form->m_businessChanged);
    QCOMPARE(canSave.count(), 1);
}

void tst_VProfilePrivate::removeButtonFollowsThePicture()
{
    makeForm();
    auto *remove = m_form->findChild<QPushButton *>("m_RemoveAvatarPushButton");
    QVERIFY(!remove->isEnabled());
    auto *avatar = m_form->findChild<VProfileAvatarSmall *>("m_Avatar");
    avatar->setAvatar(QPixmap::fromImage(QImage(20, 20, QImage::Format_RGB32)));
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(!remove->isEnabled());
}

void tst_VProfilePrivate::languages_data()
{
    QTest::addColumn<QStringList>("tick");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("marked");
    QTest::newRow("one more") << QStringList { "French" } << true << "French,German" << true;
    QTest::newRow("same again") << QStringList() << true << "German" << false;
    QTest::newRow("cancelled") << QStringList { "French" } << false << "German" << false;
}

void tst_VProfilePrivate::languages()
{
    QFETCH(QStringList, tick);
    QFETCH(bool, accept);
    QFETCH(QString, shown);
    QFETCH(bool, marked);
    QVERIFY(ownRecord().setLanguageList({ VLanguage(German) }));
    makeForm();
    QSignalSpy canSave(m_form, &VProfilePrivate::sendCanSave);
    bool offered = false;
    whenModalShows<VElectionDialog>([&](VElectionDialog *dialog) {
        offered = true;
        QAbstractItemModel *model = dialog->findChild<VListView *>()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (tick.contains(index.data().toString()))
                model->setData(index, Qt::Checked, Qt::CheckStateRole);
        }
        if (accept)
            static_cast<QDialog *>(dialog)->accept();
        else
            dialog->reject();
    });
    m_form->setCurrentTab(1);
    QTest::mouseClick(m_form->findChild<QPushButton *>("m_LanguagePushButton"), Qt::LeftButton);
    QVERIFY(offered);
    // The dialog answers in the order of the language table.
    QStringList names = edit("m_LanguagesLineEdit")->text().split(QLatin1Char(','));
    names.sort();
    QCOMPARE(names.join(QLatin1Char(',')), shown);
    QCOMPARE(m_form->m_changed, marked);
    QCOMPARE(canSave.count(), marked ? 1 : 0);
}

void tst_VProfilePrivate::tabSwitchesReportNewAndPrevious()
{
    makeForm();
    QSignalSpy tabs(m_form, &VProfilePrivate::sendTabChanged);
    m_form->setCurrentTab(1);
    m_form->setCurrentTab(3);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.at(0), QVariantList({ 1, 0 }));
    QCOMPARE(tabs.at(1), QVariantList({ 3, 1 }));
    QCOMPARE(m_form->currentTab(), 3);
}

void tst_VProfilePrivate::mailChange_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<quint32>("scriptedError");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("accountAddress");
    const QString old = QStringLiteral("own@example.org");
    QTest::newRow("cancelled") << QString() << 0u << false << QString() << old;
    QTest::newRow("empty answer") << "" << 0u << false << QString() << old;
    QTest::newRow("not an address")
        << "own-at-example" << 0u << false << "Warning|This is not a valid mail address." << old;
    QTest::newRow("free address")
        << "own.new@example.org" << 0u << true
        << "Erster Schritt|Wir schicken dir jetzt eine Mail. Du musst den Link darin aktivieren. "
           "Danach ist die Mailaenderung endgueltig."
        << "own.new@example.org";
    QTest::newRow("another account has it")
        << "ben@example.org" << 0u << true << "Warning|This mail address is already in use." << old;
    QTest::newRow("another error") << "own.other@example.org" << quint32(ts::REQERR_COMMANDFAILED)
                                   << true << "Failure|The mail address change is failed." << old;
}

void tst_VProfilePrivate::mailChange()
{
    QFETCH(QString, answer);
    QFETCH(quint32, scriptedError);
    QFETCH(bool, sent);
    QFETCH(QString, box);
    QFETCH(QString, accountAddress);
    if (scriptedError != 0)
        m_service->failNext(ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail, scriptedError);
    makeForm();
    BoxCollector boxes;
    answerInput(answer);
    QTest::mouseClick(m_form->findChild<QPushButton *>("m_MailChangePushButton"), Qt::LeftButton);
    if (!box.isEmpty())
        QTRY_COMPARE(boxes.texts.size(), 1);
    // Nothing more comes: one box at most.
    QTest::qWait(100);
    QCOMPARE(boxes.texts.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QCOMPARE(boxes.titles.first() + QLatin1Char('|') + boxes.texts.first(), box);

    const QList<VTestMessage> requests
        = m_service->received(ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (sent) {
        const VTestMessage &request = requests.first();
        QCOMPARE(request.args.size(), 2);
        QCOMPARE(request.args.at(0).type, quint8(ts::DT_TEXT));
        QCOMPARE(request.args.at(0).field, quint16(ts::DF_EMAIL));
        QCOMPARE(QString::fromUtf8(request.args.at(0).value.toByteArray()), answer);
        QCOMPARE(request.args.at(1).type, quint8(ts::DT_UINT16));
        QCOMPARE(request.args.at(1).field, quint16(ts::DF_LANGUAGEID));
        QCOMPARE(request.args.at(1).value.toUInt(), uint(VLanguage::current().serverId()));
    }
    QCOMPARE(m_service->account(OwnUserId)->email, accountAddress);
    // The form shows no new address of its own: that follows the stored login channel.
    QCOMPARE(m_form->findChild<QLabel *>("m_MailLabel")->text(), QString());

    // Back to the start address for the next row.
    if (accountAddress != QLatin1String("own@example.org")) {
        answerInput(QStringLiteral("own@example.org"));
        QTest::mouseClick(
            m_form->findChild<QPushButton *>("m_MailChangePushButton"), Qt::LeftButton);
        QTRY_COMPARE(boxes.texts.size(), 2);
        QCOMPARE(m_service->account(OwnUserId)->email, QStringLiteral("own@example.org"));
    }
}

void tst_VProfilePrivate::mailChangeOfflineFails()
{
    QVERIFY(commtest::destroyFacade());
    makeForm();
    BoxCollector boxes;
    answerInput(QStringLiteral("own.offline@example.org"));
    QTest::mouseClick(m_form->findChild<QPushButton *>("m_MailChangePushButton"), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.titles.first() + QLatin1Char('|') + boxes.texts.first(),
        QStringLiteral("Failure|The mail address change is failed."));
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, VTestUserData::CmdChangeLoginEmail), 0);
    QVERIFY(commtest::loginOnlineAndWait(*m_service, OwnUserId, OwnPasswordDigest));
}

void tst_VProfilePrivate::passwordButtonRunsThePasswordDialog()
{
    makeForm();
    bool shown = false;
    QString title;
    whenModalShows<VPasswordDialog>([&](VPasswordDialog *dialog) {
        shown = true;
        title = dialog->windowTitle();
        dialog->reject();
    });
    QTest::mouseClick(
        m_form->findChild<QPushButton *>("m_ChangePasswordPushButton"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("Change Password"));
    QVERIFY(!m_form->m_changed);
}

QTEST_MAIN(tst_VProfilePrivate)

#include "tst_vprofileprivate.moc"
