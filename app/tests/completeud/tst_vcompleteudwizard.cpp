#include "commtestsupport.h"
#include "completeudtestsupport.h"
#include "modaltestutil.h"

#include "vcompleteudwizard.h"
#include "vcompleteudwizardgeneraldatapage.h"
#include "vcompleteudwizardpage.h"
#include "vcomponentcommunication.h"
#include "vcountry.h"
#include "velectiondialog.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vsettings.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace completeudtest;

namespace {

const QByteArray OwnPasswordDigest
    = QCryptographicHash::hash("own-secret", QCryptographicHash::Md5);

QString settingsFile()
{
    return VDir::settingsDataPath() + QStringLiteral("/settings.ini");
}

QVariant storedTwirlChat()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(
        QString::number(OwnUserId) + QStringLiteral("/extendedprofiles/TwirlChat"));
}

// One argument as the service decoded it: type, field and value (numbers as unsigned, texts and
// bytes as bytes).
QString describe(const VTestArg &arg)
{
    const QString value = arg.type == 32 ? QString::fromUtf8(arg.value.toByteArray().toHex())
                                         : QString::number(arg.value.toULongLong());
    return QStringLiteral("%1/%2=%3").arg(arg.type).arg(arg.field).arg(value);
}

QString expected(quint8 type, quint16 field, const QVariant &value)
{
    return describe(VTestArg { type, field, value });
}

QString expectedText(quint16 field, const QString &text)
{
    return expected(32, field, text.toUtf8());
}

} // namespace

// The complete-user-data wizard on a real contact store, logged in at the local test service:
// the form shows and follows the own record, "Update" writes it back and sends the
// chat-community profile request, which the service records argument by argument.
class tst_VCompleteUdWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wizardAndCountryModelLiveTogether();
    void formShowsTheOwnRecord();
    void countryFallsBackToTheCurrentCountry_data();
    void countryFallsBackToTheCurrentCountry();
    void birthdayYearsOutsideTheListAreNotSelected_data();
    void birthdayYearsOutsideTheListAreNotSelected();
    void formFollowsChangesOfTheRecord();
    void updateStoresTheForm_data();
    void updateStoresTheForm();
    void addLanguageIgnoresCaseUpdateDoesNot_data();
    void addLanguageIgnoresCaseUpdateDoesNot();
    void pictureFromAFile_data();
    void pictureFromAFile();
    void chatProfileRequestReachesTheService_data();
    void chatProfileRequestReachesTheService();
    void endingWithoutUpdateStoresNothing_data();
    void endingWithoutUpdateStoresNothing();
    void execReturnsOneAfterUpdate();
    void storesOncePerPage();
    void pageRegistersEachFieldOnce();

private:
    VCompleteUdWizard *makeWizard();
    VCompleteUdWizardGeneralDataPage *page() const { return generalPage(m_wizard); }

    std::unique_ptr<VTestService> m_service;
    QPointer<VCompleteUdWizard> m_wizard;
    QTemporaryDir m_pictures;
};

void tst_VCompleteUdWizard::initTestCase()
{
    VFont::init();
    QVERIFY(m_pictures.isValid());
    feedReferenceData();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account own;
    own.userId = OwnUserId;
    own.email = QStringLiteral("own@example.org");
    own.password = OwnPasswordDigest;
    m_service->addAccount(own);
    commtest::useShortIntervals(*m_service);
    QVERIFY(openFreshStore());
    QVERIFY(commtest::loginOnlineAndWait(*m_service, OwnUserId, OwnPasswordDigest));
}

void tst_VCompleteUdWizard::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VCompleteUdWizard::init()
{
    QVERIFY(openFreshStore());
    QVERIFY(VContact::currentUser().isValid());
    QCOMPARE(VContact::currentUserVorlynId(), QString::number(OwnUserId));
    QFile::remove(settingsFile());
    VBaseData::setCurrentCountry(Austria);
    m_service->clearReceived();
}

void tst_VCompleteUdWizard::cleanup()
{
    delete m_wizard.data();
    QVERIFY(!VCompleteUdWizard::isOpen());
}

VCompleteUdWizard *tst_VCompleteUdWizard::makeWizard()
{
    m_wizard = new VCompleteUdWizard(nullptr, Qt::Window);
    m_wizard->show();
    return m_wizard;
}

void tst_VCompleteUdWizard::wizardAndCountryModelLiveTogether()
{
    QVERIFY(!VCompleteUdWizard::isOpen());
    QVERIFY(!VCompleteUdWizard::countriesModel());

    QPointer<VCompleteUdWizard> first = makeWizard();
    QVERIFY(VCompleteUdWizard::isOpen());
    QPointer<QSortFilterProxyModel> countries = VCompleteUdWizard::countriesModel();
    QVERIFY(countries);
    QAbstractItemModelTester tester(
        countries, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(countries->parent(), first.data());
    QCOMPARE(first->windowTitle(), QStringLiteral("Complete user profile"));
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(first->pageIds(), QList<int> { 0 });
    QCOMPARE(page()->objectName(), QStringLiteral("generalDataPage"));
    QVERIFY(page()->acceptDrops());
    QVERIFY(page()->registeredFieldNames().isEmpty());
    // No standard buttons: the page brings its own.
    for (auto which :
        { QWizard::NextButton, QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton })
        QVERIFY(!first->button(which)->isVisible());

    // Every country with an empty first row, sorted by name.
    QStringList names;
    for (int row = 0; row < countries->rowCount(); ++row)
        names.append(countries->index(row, 0).data().toString());
    QCOMPARE(names, (QStringList { QString(), "Austria", "Germany", "Switzerland" }));
    QCOMPARE(countries->index(0, 0).data(Qt::UserRole).toInt(), -1);
    QCOMPARE(page()->cmbCountry->model(), countries.data());

    // A second wizard shares the model of the first; the model goes with the first.
    auto *second = new VCompleteUdWizard(nullptr, Qt::Window);
    QCOMPARE(VCompleteUdWizard::countriesModel(), countries.data());
    delete first.data();
    QVERIFY(!countries);
    QVERIFY(!VCompleteUdWizard::countriesModel());
    QVERIFY(VCompleteUdWizard::isOpen());
    delete second;
    QVERIFY(!VCompleteUdWizard::isOpen());

    makeWizard();
    QVERIFY(VCompleteUdWizard::countriesModel());
    QCOMPARE(VCompleteUdWizard::countriesModel()->parent(), m_wizard.data());
}

void tst_VCompleteUdWizard::formShowsTheOwnRecord()
{
    const VContact own = ownRecord();
    const int thisYear = QDate::currentDate().year();
    const QDate birthday(thisYear - 30, 2, 14);
    QVERIFY(own.setForename(QStringLiteral("Anna")));
    QVERIFY(own.setLastName(QStringLiteral("Ölberg")));
    QVERIFY(own.setPrivateCountryId(Switzerland));
    QVERIFY(own.setPrivateCity(QStringLiteral("Basel")));
    QVERIFY(own.setLanguageList({ VLanguage(German), VLanguage(English) }));
    QVERIFY(own.setGender(Vo::Female));
    QVERIFY(own.setBirthday(birthday));

    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();
    QCOMPARE(p->leFirstname->text(), QStringLiteral("Anna"));
    QCOMPARE(p->leLastname->text(), QStringLiteral("Ölberg"));
    QCOMPARE(p->cmbCountry->currentText(), QStringLiteral("Switzerland"));
    QCOMPARE(p->leCity->text(), QStringLiteral("Basel"));
    QCOMPARE(p->leLanguages->text(), QStringLiteral("English,German"));
    QVERIFY(p->rbFemale->isChecked());
    QVERIFY(!p->rbMale->isChecked());
    QVERIFY(!p->cbCreateTwirlChatProfile->isChecked());

    // Without a picture of its own the record shows the stand-in.
    QCOMPARE(
        p->lbPicview->pixmap().toImage(), QPixmap(QStringLiteral(":/userpic-90x90.png")).toImage());
    QVERIFY(!p->lbPicview->pixmap().isNull());

    // Days, month names of the system locale and the year list, each after an empty item.
    QCOMPARE(p->cmbDay->count(), 32);
    QCOMPARE(p->cmbDay->itemText(0), QString());
    QCOMPARE(p->cmbDay->itemText(31), QStringLiteral("31"));
    QCOMPARE(p->cmbMonth->count(), 13);
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(p->cmbMonth->itemText(month), QLocale::system().monthName(month));
    QCOMPARE(p->cmbYear->count(), 1 + 74);
    QCOMPARE(p->cmbYear->itemText(1), QString::number(thisYear - 80));
    QCOMPARE(p->cmbYear->itemText(74), QString::number(thisYear - 7));
    QCOMPARE(p->cmbDay->currentText(), QStringLiteral("14"));
    QCOMPARE(p->cmbMonth->currentIndex(), 2);
    QCOMPARE(p->cmbYear->currentText(), QString::number(thisYear - 30));
}

void tst_VCompleteUdWizard::countryFallsBackToTheCurrentCountry_data()
{
    QTest::addColumn<int>("ownCountry");
    QTest::addColumn<int>("currentCountry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("own country") << Switzerland << Germany << "Switzerland";
    QTest::newRow("none: the current country") << -1 << Germany << "Germany";
    QTest::newRow("none, current unknown: no row") << -1 << 999 << "";
}

void tst_VCompleteUdWizard::countryFallsBackToTheCurrentCountry()
{
    QFETCH(int, ownCountry);
    QFETCH(int, currentCountry);
    QFETCH(QString, shown);
    if (ownCountry != -1)
        QVERIFY(ownRecord().setPrivateCountryId(ownCountry));
    VBaseData::setCurrentCountry(currentCountry);
    makeWizard();
    QCOMPARE(page()->cmbCountry->currentText(), shown);
    QCOMPARE(page()->cmbCountry->currentIndex() == -1, shown.isEmpty());
}

void tst_VCompleteUdWizard::birthdayYearsOutsideTheListAreNotSelected_data()
{
    QTest::addColumn<int>("yearsBack");
    QTest::addColumn<bool>("listed");
    QTest::newRow("80 years back") << 80 << true;
    QTest::newRow("7 years back") << 7 << true;
    QTest::newRow("81 years back") << 81 << false;
    QTest::newRow("6 years back") << 6 << false;
}

void tst_VCompleteUdWizard::birthdayYearsOutsideTheListAreNotSelected()
{
    QFETCH(int, yearsBack);
    QFETCH(bool, listed);
    const QDate birthday(QDate::currentDate().year() - yearsBack, 7, 3);
    QVERIFY(ownRecord().setBirthday(birthday));
    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();
    QCOMPARE(p->cmbDay->currentText(), QStringLiteral("3"));
    QCOMPARE(p->cmbMonth->currentIndex(), 7);
    QCOMPARE(p->cmbYear->currentIndex() >= 1, listed);
    if (listed)
        QCOMPARE(p->cmbYear->currentText(), QString::number(birthday.year()));

    // "Update" stores only a complete birthday: the request then names none (0), and the record
    // keeps the one it had.
    QTest::mouseClick(p->cbCreateTwirlChatProfile, Qt::LeftButton);
    QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
    QTRY_COMPARE(m_service->receivedCount(testservice::APPL_EXPROFILES, 2), 1);
    const VTestMessage request = m_service->received(testservice::APPL_EXPROFILES, 2).first();
    QCOMPARE(request.args.value(10).value.toUInt(), 10001u);
    QCOMPARE(request.args.value(11).value.toLongLong(), listed ? birthday.toJulianDay() : 0);
    QCOMPARE(VContact::currentUser().birthday(), birthday);
}

void tst_VCompleteUdWizard::formFollowsChangesOfTheRecord()
{
    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();
    QVERIFY(p->rbMale->isChecked());
    const VContact own = ownRecord();

    QVERIFY(own.setForename(QStringLiteral("Berta")));
    QVERIFY(own.setLastName(QStringLiteral("Kranz")));
    QVERIFY(own.setPrivateCity(QStringLiteral("Graz")));
    QVERIFY(own.setPrivateCountryId(Austria));
    QVERIFY(own.setGender(Vo::Female));
    QVERIFY(own.setLanguageList({ VLanguage(French), VLanguage(German) }));
    QVERIFY(own.setBirthday(QDate(QDate::currentDate().year() - 20, 12, 31)));
    QTRY_COMPARE(p->leFirstname->text(), QStringLiteral("Berta"));
    QTRY_COMPARE(p->leLastname->text(), QStringLiteral("Kranz"));
    QTRY_COMPARE(p->leCity->text(), QStringLiteral("Graz"));
    QTRY_COMPARE(p->cmbCountry->currentText(), QStringLiteral("Austria"));
    QTRY_VERIFY(p->rbFemale->isChecked());
    QTRY_COMPARE(p->leLanguages->text(), QStringLiteral("French,German"));
    QTRY_COMPARE(p->cmbMonth->currentIndex(), 12);
    QCOMPARE(p->cmbDay->currentText(), QStringLiteral("31"));

    QVERIFY(own.setGender(Vo::Male));
    QTRY_VERIFY(p->rbMale->isChecked());

    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    QVERIFY(own.setPicture(bytes));
    QTRY_COMPARE(p->lbPicview->pixmap().size(), QSize(120, 90));
}

void tst_VCompleteUdWizard::updateStoresTheForm_data()
{
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QList<unsigned>>("stored");
    QTest::addColumn<bool>("female");
    QTest::addColumn<int>("storedGender");
    QTest::newRow("one language") << "German" << QList<unsigned> { German } << true << 2;
    QTest::newRow("twice written, stored once")
        << "English,French,English" << QList<unsigned> { English, French } << false << 1;
    QTest::newRow("unknown and blank-padded names are dropped")
        << "Klingon,German, French,,english" << QList<unsigned> { German } << false << 1;
    QTest::newRow("empty line: no languages") << "" << QList<unsigned> {} << true << 2;
}

void tst_VCompleteUdWizard::updateStoresTheForm()
{
    QFETCH(QString, languages);
    QFETCH(QList<unsigned>, stored);
    QFETCH(bool, female);
    QFETCH(int, storedGender);
    // An unknown gender shows "male" checked and stores it unless "female" is chosen.
    QCOMPARE(int(VContact::currentUser().gender()), 0);
    QVERIFY(ownRecord().setLanguageList({ VLanguage(French) }));
    QVERIFY(ownRecord().setForename(QStringLiteral("Old")));
    makeWizard();
    QSignalSpy finished(m_wizard.data(), &QDialog::finished);
    VCompleteUdWizardGeneralDataPage *p = page();
    QVERIFY(p->rbMale->isChecked());

    p->leFirstname->clear();
    QTest::keyClicks(p->leFirstname, QStringLiteral("Carla"));
    p->leLastname->setText(QString());
    p->leCity->setText(QStringLiteral("Zürich"));
    p->cmbCountry->setCurrentIndex(p->cmbCountry->findText(QStringLiteral("Switzerland")));
    p->leLanguages->setText(languages);
    if (female)
        QTest::mouseClick(p->rbFemale, Qt::LeftButton);
    const int year = QDate::currentDate().year() - 40;
    p->cmbDay->setCurrentIndex(p->cmbDay->findText(QStringLiteral("29")));
    p->cmbMonth->setCurrentIndex(2);
    p->cmbYear->setCurrentIndex(p->cmbYear->findText(QString::number(year)));
    const QDate birthday(year, 2, 29);

    QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), 1);
    QTRY_VERIFY(!m_wizard);

    const VContact own = VContact::currentUser();
    QCOMPARE(own.forename(), QStringLiteral("Carla"));
    QCOMPARE(own.lastName(), QString());
    QCOMPARE(own.privateCity(), QStringLiteral("Zürich"));
    QCOMPARE(own.privateCountryId(), Switzerland);
    QList<unsigned> ids;
    for (const VLanguage &language : own.languageList())
        ids.append(language.id());
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, stored);
    QCOMPARE(int(own.gender()), storedGender);
    // 29 February exists only in leap years; other years keep no birthday.
    QCOMPARE(own.birthday(), QDate::isLeapYear(year) ? birthday : QDate());
    // The stand-in picture is no picture of the user's.
    QVERIFY(own.picture().isNull());
    // Without the chat-community profile nothing goes to the service and nothing is noted.
    QVERIFY(!storedTwirlChat().isValid());
    QCOMPARE(m_service->receivedCount(testservice::APPL_EXPROFILES, 2), 0);
}

void tst_VCompleteUdWizard::addLanguageIgnoresCaseUpdateDoesNot_data()
{
    QTest::addColumn<bool>("acceptChoice");
    QTest::newRow("choice accepted") << true;
    QTest::newRow("choice cancelled") << false;
}

void tst_VCompleteUdWizard::addLanguageIgnoresCaseUpdateDoesNot()
{
    QFETCH(bool, acceptChoice);
    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();

    // "Update" compares names exactly: only the exactly written one is stored.
    p->leLanguages->setText(QStringLiteral("german,English"));
    QList<VLanguage> offered;
    whenModalShows<VElectionDialog>([&offered, acceptChoice](VElectionDialog *dialog) {
        offered.append(VLanguage());
        if (acceptChoice)
            static_cast<QDialog *>(dialog)->accept();
        else
            dialog->reject();
    });
    QTest::mouseClick(p->pbEditlang, Qt::LeftButton);
    QCOMPARE(offered.size(), 1);
    // The choice found both names without regard to case and keeps them when cancelled.
    QCOMPARE(p->leLanguages->text(), QStringLiteral("English,German"));

    p->leLanguages->setText(QStringLiteral("german,English"));
    QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
    const QList<VLanguage> stored = VContact::currentUser().languageList();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().id(), English);
}

void tst_VCompleteUdWizard::pictureFromAFile_data()
{
    QTest::addColumn<bool>("byLabel");
    QTest::addColumn<QSize>("fileSize");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("800 x 600 is scaled") << false << QSize(800, 600) << false << QSize(400, 300);
    QTest::newRow("400 x 400 stays") << false << QSize(400, 400) << false << QSize(400, 400);
    QTest::newRow("tall, by the picture") << true << QSize(300, 900) << false << QSize(133, 400);
    QTest::newRow("small, by the picture") << true << QSize(50, 40) << false << QSize(50, 40);
    QTest::newRow("undecodable: nothing changes") << false << QSize() << true << QSize();
}

void tst_VCompleteUdWizard::pictureFromAFile()
{
    QFETCH(bool, byLabel);
    QFETCH(QSize, fileSize);
    QFETCH(bool, broken);
    QFETCH(QSize, shown);
    const QString path = m_pictures.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
    if (broken) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG not really");
    } else {
        QVERIFY(writePicture(path, fileSize.width(), fileSize.height()));
    }
    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();
    const QImage before = p->lbPicview->pixmap().toImage();

    QString caption;
    whenModalShows<QFileDialog>([&caption, path](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    if (byLabel)
        QTest::mouseClick(p->lbPicview, Qt::LeftButton);
    else
        QTest::mouseClick(p->pbLoadPic, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Open picture file"));
    if (broken) {
        QCOMPARE(p->lbPicview->pixmap().toImage(), before);
        QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
        QVERIFY(VContact::currentUser().picture().isNull());
        return;
    }
    QCOMPARE(p->lbPicview->pixmap().size(), shown);

    QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
    const QPixmap stored = VContact::currentUser().picture();
    QVERIFY(!stored.isNull());
    QVERIFY(qAbs(double(stored.width()) / stored.height() - double(shown.width()) / shown.height())
        < 0.02);
}

void tst_VCompleteUdWizard::chatProfileRequestReachesTheService_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("bare record") << false;
    QTest::newRow("full form") << true;
}

void tst_VCompleteUdWizard::chatProfileRequestReachesTheService()
{
    QFETCH(bool, full);
    const VContact own = ownRecord();
    QVERIFY(own.setNickname(QStringLiteral("annä")));
    const QDate birthday(QDate::currentDate().year() - 25, 5, 17);
    const QString picturePath = m_pictures.filePath(QStringLiteral("profile.png"));
    if (full) {
        QVERIFY(own.setLanguageList({ VLanguage(French), VLanguage(German) }));
        QVERIFY(own.setPrivateCountryId(Germany));
        QVERIFY(own.setBirthday(birthday));
        QVERIFY(writePicture(picturePath, 800, 600));
    }
    makeWizard();
    VCompleteUdWizardGeneralDataPage *p = page();
    if (full) {
        QTest::mouseClick(p->rbFemale, Qt::LeftButton);
        whenModalShows<QFileDialog>([picturePath](QFileDialog *dialog) {
            dialog->selectFile(picturePath);
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(p->pbLoadPic, Qt::LeftButton);
        QCOMPARE(p->lbPicview->pixmap().size(), QSize(400, 300));
    } else {
        // No country at all: the empty row.
        p->cmbCountry->setCurrentIndex(-1);
    }
    QTest::mouseClick(p->cbCreateTwirlChatProfile, Qt::LeftButton);
    QVERIFY(p->cbCreateTwirlChatProfile->isChecked());
    QTest::mouseClick(p->pbUpdate, Qt::LeftButton);

    QTRY_COMPARE(m_service->receivedCount(testservice::APPL_EXPROFILES, 2), 1);
    const VTestMessage request = m_service->received(testservice::APPL_EXPROFILES, 2).first();
    QByteArray pictureBytes;
    if (full) {
        pictureBytes = request.args.value(5).value.toByteArray();
        QImage sent;
        QVERIFY(sent.loadFromData(pictureBytes));
        QCOMPARE(sent.width() * 3, sent.height() * 4);
        QVERIFY(!VContact::currentUser().picture().isNull());
    } else {
        QVERIFY(VContact::currentUser().picture().isNull());
    }
    // The first of the stored languages in the order of all languages.
    QString language;
    for (const VLanguage &known : VLanguage::all()) {
        if (full && (known.id() == French || known.id() == German)) {
            language = known.name();
            break;
        }
    }
    const QStringList expectedArgs {
        expected(6, 621, 15),
        expected(6, 1, OwnUserId),
        expected(6, 860, VLanguage::current().id()),
        expected(6, 841, 1),
        expected(2, 842, 1),
        expected(32, 843, pictureBytes),
        expected(6, 844, 100),
        expectedText(845, QStringLiteral("annä")),
        expected(6, 844, 101),
        expected(6, 846, full ? 2 : 1),
        expected(6, 844, 10001),
        expected(6, 846, full ? quint64(birthday.toJulianDay()) : 0),
        expected(6, 844, 114),
        expected(6, 846, full ? quint64(Germany) : quint64(0xFFFFFFFFu)),
        expected(6, 844, 106),
        expectedText(845, language),
        expectedText(849, language),
    };
    QStringList sentArgs;
    for (const VTestArg &arg : request.args)
        sentArgs.append(describe(arg));
    QCOMPARE(sentArgs, expectedArgs);
    QCOMPARE(storedTwirlChat(), QVariant(QStringLiteral("1")));
}

void tst_VCompleteUdWizard::endingWithoutUpdateStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel") << "cancel" << 0;
    QTest::newRow("window closed") << "close" << 0;
    QTest::newRow("signed out") << "signout" << 1;
}

void tst_VCompleteUdWizard::endingWithoutUpdateStoresNothing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QVERIFY(ownRecord().setForename(QStringLiteral("Kept")));
    makeWizard();
    QSignalSpy finished(m_wizard.data(), &QDialog::finished);
    VCompleteUdWizardGeneralDataPage *p = page();
    p->leFirstname->setText(QStringLiteral("Changed"));
    p->leLanguages->setText(QStringLiteral("German"));
    QTest::mouseClick(p->cbCreateTwirlChatProfile, Qt::LeftButton);
    if (how == QLatin1String("cancel"))
        QTest::mouseClick(p->pbCancel, Qt::LeftButton);
    else if (how == QLatin1String("close"))
        QVERIFY(m_wizard->close());
    else
        VComponentCommunication::emitSignOut();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QTRY_VERIFY(!m_wizard);
    QVERIFY(!VCompleteUdWizard::isOpen());
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("Kept"));
    QVERIFY(VContact::currentUser().languageList().isEmpty());
    QVERIFY(!storedTwirlChat().isValid());
}

void tst_VCompleteUdWizard::execReturnsOneAfterUpdate()
{
    auto *wizard = new VCompleteUdWizard(nullptr, Qt::Window);
    m_wizard = wizard;
    wizard->setWindowModality(Qt::ApplicationModal);
    whenModalShows<VCompleteUdWizard>([](VCompleteUdWizard *shown) {
        VCompleteUdWizardGeneralDataPage *p = generalPage(shown);
        p->leCity->setText(QStringLiteral("Wien"));
        QTest::mouseClick(p->pbUpdate, Qt::LeftButton);
    });
    QCOMPARE(wizard->exec(), 1);
    // exec() deletes a wizard that deletes itself on close.
    QVERIFY(!m_wizard);
    QCOMPARE(VContact::currentUser().privateCity(), QStringLiteral("Wien"));
}

void tst_VCompleteUdWizard::storesOncePerPage()
{
    makeWizard();
    QPointer<VCompleteUdWizardGeneralDataPage> p = page();
    p->leFirstname->setText(QStringLiteral("First"));
    p->cbCreateTwirlChatProfile->setChecked(true);
    p->on_pbUpdate_clicked();
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("First"));
    // The wizard is closing; until it is gone a second "Update" changes nothing.
    QVERIFY(p);
    p->leFirstname->setText(QStringLiteral("Second"));
    p->on_pbUpdate_clicked();
    QCOMPARE(VContact::currentUser().forename(), QStringLiteral("First"));
    QTRY_VERIFY(!m_wizard);
    QTRY_COMPARE(m_service->receivedCount(testservice::APPL_EXPROFILES, 2), 1);
}

void tst_VCompleteUdWizard::pageRegistersEachFieldOnce()
{
    QWizard wizard;
    auto *base = new VCompleteUdWizardPage;
    auto *edit = new QLineEdit(base);
    auto *box = new QLineEdit(base);
    wizard.addPage(base);
    base->registerFieldOnce(QStringLiteral("city"), edit, true);
    base->registerFieldOnce(QStringLiteral("city"), box, true);
    base->registerFieldOnce(QStringLiteral("note"), box, false);
    QCOMPARE(base->registeredFieldNames(), (QStringList { "city*", "note" }));
    edit->setText(QStringLiteral("Linz"));
    // The first registration holds; a mandatory field keeps the page incomplete while empty.
    QCOMPARE(wizard.field(QStringLiteral("city")).toString(), QStringLiteral("Linz"));
    edit->clear();
    QVERIFY(!base->isComplete());
}

QTEST_MAIN(tst_VCompleteUdWizard)
#include "tst_vcompleteudwizard.moc"
