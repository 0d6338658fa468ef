// The two extended profile pages, logged in at the local test service with a real contact
// store: filling a new profile from the own record, loading an existing one, saving (sections
// and argument order as the service received them), suggestions, active state from the per-user
// setting, discarding, and the failures.

#include "commtestsupport.h"
#include "modaltestutil.h"
#include "profiledatatestutil.h"
#include "request.h"
#include "vbirthdaywidget.h"
#include "vcommmain.h"
#include "vextendedprofilemessages.h"
#include "vfont.h"
#include "vprofileavatarsmall.h"
#include "vprofilecombobox.h"
#include "vprofilesuglineedit.h"
#include "vsingleprofil.h"
#include "vtestextendedprofiles.h"
#include "vtestprotocol.h"
#include "vtestservice.h"
#include "vtwirlchatprofil.h"

#include <QComboBox>
#include <QCompleter>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace profiledatatest;
namespace ts = vorlyn::testservice;
using Messages = VExtendedProfileMessages;

namespace {

const QByteArray PagePasswordDigest = QCryptographicHash::hash("own", QCryptographicHash::Md5);
constexpr int Single = vprotocol_extendedprofile::SingleProfile;
constexpr int Chat = vprotocol_extendedprofile::ChatCommunityProfile;

QString settingsFile()
{
    return VDir::settingsDataPath() + QStringLiteral("/settings.ini");
}

QVariant storedActive(int type)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QString::number(OwnUserId) + QStringLiteral("/extendedprofiles/")
        + (type == Single ? QStringLiteral("Single") : QStringLiteral("TwirlChat")));
}

void storeActive(int type, bool active)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QString::number(OwnUserId) + QStringLiteral("/extendedprofiles/")
            + (type == Single ? QStringLiteral("Single") : QStringLiteral("TwirlChat")),
        active);
}

// One argument as "field=value", texts and numbers as text, bytes as their size.
QString argText(const VTestArg &arg)
{
    if (arg.type == ts::DT_BINARY && arg.field == Messages::PictureField)
        return QStringLiteral("%1=<%2 bytes>").arg(arg.field).arg(arg.value.toByteArray().size());
    const QString value = arg.value.typeId() == QMetaType::QByteArray
        ? QString::fromUtf8(arg.value.toByteArray())
        : arg.value.toString();
    return QStringLiteral("%1=%2").arg(arg.field).arg(value);
}

QStringList argTexts(const VTestMessage &message)
{
    QStringList texts;
    for (const VTestArg &arg : message.args)
        texts.append(argText(arg));
    return texts;
}

QStringList completions(QWidget *field)
{
    QCompleter *completer = nullptr;
    if (auto *suggestions = qobject_cast<VProfileSugLineEdit *>(field))
        completer = suggestions->completer();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        completer = edit->completer();
    if (!completer)
        return { QStringLiteral("<none>") };
    auto *model = qobject_cast<QStringListModel *>(completer->model());
    return model ? model->stringList() : QStringList { QStringLiteral("<other model>") };
}

} // namespace

// Sends the load of the own profile and hands the reply to the page, as the dialog does.
class TstProfileLoader : public QObject
{
    Q_OBJECT

public:
    QPointer<VExtendedProfilePage> page;
    int done = 0;
    int failed = 0;

    void load(vprotocol_extendedprofile::ProfileType type)
    {
        VCommMain::instance().sendMessage(Messages::loadOwnProfileRequest(type), nullptr, this,
            SLOT(onLoaded(vorlyn::Request *)), SLOT(onFailed(vorlyn::Request *)));
    }

public Q_SLOTS:
    void onLoaded(vorlyn::Request *request)
    {
        if (page)
            page->readProfile(request);
        VCommMain::instance().freeRequest(request);
        ++done;
    }
    void onFailed(vorlyn::Request *request)
    {
        VCommMain::instance().freeRequest(request);
        ++failed;
    }
};

class tst_VExtendedProfilePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsAsACleanNewProfile_data();
    void startsAsACleanNewProfile();
    void newProfileIsFilledFromTheOwnRecord_data();
    void newProfileIsFilledFromTheOwnRecord();
    void firstSaveCarriesEverySection_data();
    void firstSaveCarriesEverySection();
    void saveWithoutChangesSendsNothing();
    void activeToggleSendsFiveArgumentsAndWritesTheSetting_data();
    void activeToggleSendsFiveArgumentsAndWritesTheSetting();
    void activeAndSaveWithoutNicknameWarns();
    void existingProfileLoadsWithTheActiveStateOfTheSetting_data();
    void existingProfileLoadsWithTheActiveStateOfTheSetting();
    void loadReplyWithOnlyTheLeadingArgumentsChangesNoField();
    void suggestionsAreAskedOnceForAnExistingProfile();
    void suggestionsReachTheirFields_data();
    void suggestionsReachTheirFields();
    void listsAreNormalisedAndDiscardBringsTheTypedTextBack();
    void removedPictureSendsThePictureBitAlone();
    void failedSaveWarnsAndKeepsTheChanges();
    void discardOfANewProfileEmptiesTheOtherFields_data();
    void discardOfANewProfileEmptiesTheOtherFields();
    void editsMarkTheirFlagOnce();
    void pictureFromAFile_data();
    void pictureFromAFile();
    void discardOfAnExistingProfileRestoresTheSavedState();

private:
    VExtendedProfilePage *makePage(int type);
    template <typename T> T *child(const char *name) const
    {
        return m_page->findChild<T *>(QString::fromLatin1(name));
    }
    void fillOwnRecord();
    VTestMessage waitForSave(int count = 1);
    void loadExisting(int type);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<TstProfileLoader> m_loader;
    QPointer<VExtendedProfilePage> m_page;
};

void tst_VExtendedProfilePage::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    VFont::init();
    feedReferenceData();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account own;
    own.userId = OwnUserId;
    own.email = QStringLiteral("own@example.org");
    own.password = PagePasswordDigest;
    m_service->addAccount(own);
    commtest::useShortIntervals(*m_service);
    QVERIFY(openFreshStore());
    QVERIFY(commtest::loginOnlineAndWait(*m_service, OwnUserId, PagePasswordDigest));
    m_loader = std::make_unique<TstProfileLoader>();
}

void tst_VExtendedProfilePage::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_loader.reset();
    m_service.reset();
    VCommParameters::reset();
    VBaseUserModel::cleanup();
}

void tst_VExtendedProfilePage::init()
{
    QVERIFY(openFreshStore());
    QFile::remove(settingsFile());
    m_service->extendedProfiles().clear();
    m_service->clearReceived();
    m_service->clearReplies();
}

void tst_VExtendedProfilePage::cleanup()
{
    delete m_page.data();
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
}

VExtendedProfilePage *tst_VExtendedProfilePage::makePage(int type)
{
    if (type == Single)
        m_page = new VSingleProfil(nullptr);
    else
        m_page = new VTwirlChatProfil(nullptr);
    m_page->show();
    m_loader->page = m_page;
    return m_page;
}

void tst_VExtendedProfilePage::fillOwnRecord()
{
    const VContact own = ownRecord();
    QVERIFY(own.setNickname(QStringLiteral("Anna")));
    QVERIFY(own.setBirthday(QDate(1980, 5, 17)));
    QVERIFY(own.setGender(int(Vo::Female)));
    QVERIFY(own.setPrivateZipCode(QStringLiteral("\"8010")));
    QVERIFY(own.setPrivateCountryId(Austria));
    QVERIFY(own.setAboutMe(QStringLiteral("Ich segle.")));
    QVERIFY(own.setPrivateCity(QStringLiteral("Graz")));
    QVERIFY(own.setPrivateProvince(QStringLiteral("Steiermark")));
    QVERIFY(own.setLanguageList({ VLanguage(German) }));
    QVERIFY(own.setPicture(pngBytes(Qt::red)));
}

VTestMessage tst_VExtendedProfilePage::waitForSave(int count)
{
    const auto saves = [this] {
        return m_service->receivedCount(Messages::ExtendedProfiles, Messages::SaveProfileCommand);
    };
    if (!QTest::qWaitFor([&] { return saves() >= count; }, 10000))
        return VTestMessage();
    return m_service->received(Messages::ExtendedProfiles, Messages::SaveProfileCommand).last();
}

// The service holds a profile of the type; the page is told so and gets the load reply.
void tst_VExtendedProfilePage::loadExisting(int type)
{
    m_page->initExistingProfile();
    const int before = m_loader->done + m_loader->failed;
    m_loader->load(vprotocol_extendedprofile::ProfileType(type));
    QTRY_COMPARE(m_loader->done + m_loader->failed, before + 1);
    QCOMPARE(m_loader->failed, 0);
}

void tst_VExtendedProfilePage::startsAsACleanNewProfile_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("single") << Single;
    QTest::newRow("chat community") << Chat;
}

void tst_VExtendedProfilePage::startsAsACleanNewProfile()
{
    QFETCH(int, type);
    makePage(type);
    QVERIFY(!m_page->hasChanges());
    QVERIFY(m_page->m_isNewProfile);
    QVERIFY(m_page->m_active);
    QCOMPARE(int(m_page->profileType()), type);
    auto *relationship = child<QComboBox>("m_FamilienstandComboBox");
    QCOMPARE(relationship->count(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(relationship->itemData(i).toInt(), i);
    QCOMPARE(relationship->itemText(0), QString());
    QVERIFY(!child<QPushButton>("m_RemoveAvatarPushButton")->isEnabled());
    auto *upper = child<QTabWidget>("tabWidget_2");
    QCOMPARE(upper->tabText(0),
        type == Single ? QStringLiteral("Singleprofil") : QStringLiteral("Twirlchat Profil"));
    QCOMPARE(child<QLineEdit>("m_HaarfarbeLineEdit") != nullptr, type == Single);
}

void tst_VExtendedProfilePage::newProfileIsFilledFromTheOwnRecord_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::newProfileIsFilledFromTheOwnRecord()
{
    QFETCH(int, type);
    fillOwnRecord();
    makePage(type);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    m_page->fillFromOwnData();
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), true);
    QVERIFY(m_page->hasChanges());
    QVERIFY(m_page->m_isNewProfile);
    QCOMPARE(child<QLineEdit>("m_NicknameLineEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(child<QLineEdit>("m_ZipCodeLineEdit")->text(), QStringLiteral("8010"));
    QCOMPARE(child<QLineEdit>("m_CityLineEdit")->text(), QStringLiteral("Graz"));
    QCOMPARE(child<QLineEdit>("m_ProvinceLineEdit")->text(), QStringLiteral("Steiermark"));
    QCOMPARE(child<QLineEdit>("m_LanguageLineEdit")->text(), QStringLiteral("German"));
    QCOMPARE(child<QTextEdit>("m_AboutMeTextEdit")->toPlainText(), QStringLiteral("Ich segle."));
    QCOMPARE(child<VProfileComboBox>("m_GenderComboBox")->currentId(), int(Vo::Female));
    QCOMPARE(child<VProfileComboBox>("m_CountryComboBox")->currentId(), Austria);
    QCOMPARE(child<VBirthdayWidget>("m_BirthdayWidget")->birthday(), QDate(1980, 5, 17));
    QVERIFY(!child<VProfileAvatarSmall>("m_Avatar")->isPictureEmpty());
    // The suggestions are asked for once.
    QTRY_COMPARE(
        m_service->receivedCount(Messages::SuggestionCache, Messages::SuggestionsCommand), 1);
    const VTestMessage asked
        = m_service->received(Messages::SuggestionCache, Messages::SuggestionsCommand).first();
    QCOMPARE(argTexts(asked),
        QStringList({ QStringLiteral("841=%1").arg(type),
            QStringLiteral("860=%1").arg(VLanguage::current().id()) }));
}

void tst_VExtendedProfilePage::firstSaveCarriesEverySection_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::firstSaveCarriesEverySection()
{
    QFETCH(int, type);
    fillOwnRecord();
    makePage(type);
    m_page->fillFromOwnData();
    child<VProfileSugLineEdit>("m_HobbiesLineEdit")->setText(QStringLiteral("Segeln, Lesen"));
    child<QComboBox>("m_FamilienstandComboBox")->setCurrentIndex(2);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    QSignalSpy newProfile(m_page, &VExtendedProfilePage::sendNewProfile);
    QVERIFY(m_page->save());
    QVERIFY(!m_page->m_isNewProfile);
    const VTestMessage save = waitForSave();
    const QStringList args = argTexts(save);
    const QString julian = QString::number(QDate(1980, 5, 17).toJulianDay());
    QStringList expected { QStringLiteral("621=15"), QStringLiteral("1=%1").arg(OwnUserId),
        QStringLiteral("860=%1").arg(VLanguage::current().id()),
        QStringLiteral("841=%1").arg(type) };
    QVERIFY(args.size() > 5);
    QVERIFY(args.at(4).startsWith(QStringLiteral("843=<")));
    expected << args.at(4) << QStringLiteral("842=1");
    expected << "844=100"
             << "845=Anna"
             << "844=104"
             << "845=8010"
             << "844=107"
             << "845=Graz"
             << "849=Graz"
             << "844=108"
             << "845=Steiermark"
             << "849=Steiermark"
             << "844=106"
             << "845=German"
             << "849=German"
             << "844=110"
             << "845=Ich segle."
             << "844=111"
             << "845=Segeln, Lesen"
             << "849=Segeln"
             << "849=Lesen";
    if (type == Single) {
        expected << "844=109"
                 << "845="
                 << "844=400"
                 << "845="
                 << "844=401"
                 << "845="
                 << "844=402"
                 << "845="
                 << "844=405"
                 << "845=";
    } else {
        expected << "844=501"
                 << "845=";
    }
    expected << "844=101" << QStringLiteral("846=%1").arg(int(Vo::Female))
             << QStringLiteral("844=%1").arg(type == Single ? 404 : 503) << "846=2"
             << "844=10001" << QStringLiteral("846=") + julian << "844=114"
             << QStringLiteral("846=%1").arg(Austria);
    QCOMPARE(args, expected);

    QTRY_COMPARE(newProfile.count(), 1);
    const QVariantList sent = newProfile.first();
    QVERIFY(!sent.at(0).toByteArray().isEmpty());
    QCOMPARE(sent.at(1).toString(), QStringLiteral("Anna"));
    QCOMPARE(sent.at(2).toDate(), QDate(1980, 5, 17));
    QCOMPARE(sent.at(3).value<Vo::Gender>(), Vo::Female);
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), false);
    QVERIFY(!m_page->hasChanges());
    QCOMPARE(storedActive(type).toBool(), true);
    const auto stored = m_service->extendedProfiles().ownProfile(OwnUserId, quint32(type));
    QVERIFY(stored);
    QCOMPARE(stored->texts.value(104), QStringLiteral("8010"));
}

void tst_VExtendedProfilePage::saveWithoutChangesSendsNothing()
{
    makePage(Single);
    QVERIFY(!m_page->save());
    QTest::qWait(50);
    QCOMPARE(m_service->receivedCount(Messages::ExtendedProfiles, Messages::SaveProfileCommand), 0);
}

void tst_VExtendedProfilePage::activeToggleSendsFiveArgumentsAndWritesTheSetting_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::activeToggleSendsFiveArgumentsAndWritesTheSetting()
{
    QFETCH(int, type);
    storeActive(type, true);
    makePage(type);
    m_page->initExistingProfile();
    QVERIFY(m_page->m_active);
    child<QLineEdit>("m_NicknameLineEdit")->setText(QStringLiteral("Anna"));
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    m_page->setActive(false);
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), true);
    QVERIFY(m_page->save());
    QCOMPARE(argTexts(waitForSave()),
        QStringList({ QStringLiteral("621=2"), QStringLiteral("1=%1").arg(OwnUserId),
            QStringLiteral("860=%1").arg(VLanguage::current().id()),
            QStringLiteral("841=%1").arg(type), QStringLiteral("842=0") }));
    QCOMPARE(storedActive(type).toBool(), false);
    QTRY_VERIFY(!m_page->hasChanges());
}

void tst_VExtendedProfilePage::activeAndSaveWithoutNicknameWarns()
{
    makePage(Chat);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    BoxCollector boxes;
    m_page->setActiveAndSave(true);
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.first(),
        QStringLiteral("<b><b>No nickname.</b></b><br><br>You must insert a nickname."));
    QVERIFY(m_page->hasChanges());
    QCOMPARE(canSave.count(), 0);
    QTest::qWait(50);
    QCOMPARE(m_service->receivedCount(Messages::ExtendedProfiles, Messages::SaveProfileCommand), 0);
    QVERIFY(!storedActive(Chat).isValid());
}

void tst_VExtendedProfilePage::existingProfileLoadsWithTheActiveStateOfTheSetting_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::existingProfileLoadsWithTheActiveStateOfTheSetting()
{
    QFETCH(int, type);
    VTestExtendedProfiles::Profile profile;
    profile.owner = OwnUserId;
    profile.type = quint32(type);
    profile.active = true;
    profile.texts = { { 100, QStringLiteral("Sunny") }, { 104, QStringLiteral("1010") },
        { 107, QStringLiteral("Wien") }, { 111, QStringLiteral("Tanzen, Kochen") },
        { 110, QStringLiteral("Über mich: viel") } };
    profile.numbers = { { 101, 1 }, { 114, Germany }, { 10001, QDate(1990, 1, 2).toJulianDay() },
        { type == Single ? 404 : 503, 7 } };
    profile.picture = pngBytes(Qt::blue);
    m_service->extendedProfiles().addProfile(profile);
    // The server calls it active, the setting does not: the setting wins.
    storeActive(type, false);
    makePage(type);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    loadExisting(type);
    QVERIFY(!m_page->m_active);
    QVERIFY(!m_page->m_isNewProfile);
    QCOMPARE(child<QLineEdit>("m_NicknameLineEdit")->text(), QStringLiteral("Sunny"));
    QCOMPARE(child<QLineEdit>("m_ZipCodeLineEdit")->text(), QStringLiteral("1010"));
    QCOMPARE(child<QLineEdit>("m_CityLineEdit")->text(), QStringLiteral("Wien"));
    QCOMPARE(child<QLineEdit>("m_HobbiesLineEdit")->text(), QStringLiteral("Tanzen, Kochen"));
    QCOMPARE(
        child<QTextEdit>("m_AboutMeTextEdit")->toPlainText(), QStringLiteral("Über mich: viel"));
    QCOMPARE(child<VProfileComboBox>("m_GenderComboBox")->currentId(), 1);
    QCOMPARE(child<VProfileComboBox>("m_CountryComboBox")->currentId(), Germany);
    QCOMPARE(child<VBirthdayWidget>("m_BirthdayWidget")->birthday(), QDate(1990, 1, 2));
    // A relationship code the box does not offer leaves it without a selection.
    QCOMPARE(child<QComboBox>("m_FamilienstandComboBox")->currentIndex(), -1);
    QVERIFY(child<QPushButton>("m_RemoveAvatarPushButton")->isEnabled());
    QVERIFY(!m_page->hasChanges());
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), false);
}

void tst_VExtendedProfilePage::loadReplyWithOnlyTheLeadingArgumentsChangesNoField()
{
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { ts::DT_UINT32, 1, uint(OwnUserId) },
        { ts::DT_UINT32, 841, uint(Single) }, { ts::DT_UINT8, 842, 1u },
        { ts::DT_INT64, 847, qlonglong(9000000001LL) } };
    m_service->setReply(Messages::ExtendedProfiles, Messages::LoadOwnProfileCommand, reply, 1);
    // The profile exists; the scripted answer replaces its values.
    VTestExtendedProfiles::Profile profile;
    profile.owner = OwnUserId;
    profile.type = quint32(Single);
    profile.texts = { { 100, QStringLiteral("Sunny") } };
    m_service->extendedProfiles().addProfile(profile);
    fillOwnRecord();
    makePage(Single);
    m_page->fillFromOwnData();
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    loadExisting(Single);
    QCOMPARE(child<QLineEdit>("m_NicknameLineEdit")->text(), QStringLiteral("Anna"));
    QVERIFY(!m_page->hasChanges());
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), false);
}

void tst_VExtendedProfilePage::suggestionsAreAskedOnceForAnExistingProfile()
{
    makePage(Chat);
    // A new profile asks nothing here.
    m_page->loadDataFromServer();
    m_page->initExistingProfile();
    m_page->loadDataFromServer();
    m_page->loadDataFromServer();
    QTest::qWait(100);
    QCOMPARE(m_service->receivedCount(Messages::SuggestionCache, Messages::SuggestionsCommand), 1);
}

void tst_VExtendedProfilePage::suggestionsReachTheirFields_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::suggestionsReachTheirFields()
{
    QFETCH(int, type);
    const bool single = type == Single;
    m_service->extendedProfiles().setSuggestions(quint32(type),
        { { 107, { QStringLiteral("Graz"), QStringLiteral("Linz") } },
            { 107, { QStringLiteral("Wien") } }, { 100, { QStringLiteral("Nick") } },
            { 110, { QStringLiteral("About") } },
            { quint32(single ? 405 : 501), { QStringLiteral("Kunst") } },
            { 111, { QStringLiteral("Segeln"), QStringLiteral("Lesen") } },
            { 108, { QStringLiteral("Tirol") } }, { 106, { QStringLiteral("Deutsch") } },
            { 109, { QStringLiteral("Löwe") } }, { 400, { QStringLiteral("blond") } } });
    makePage(type);
    m_page->initExistingProfile();
    m_page->loadDataFromServer();
    QTRY_COMPARE(completions(child<QLineEdit>("m_CityLineEdit")), QStringList { "Wien" });
    QCOMPARE(
        completions(child<QLineEdit>("m_HobbiesLineEdit")), QStringList({ "Segeln", "Lesen" }));
    QCOMPARE(completions(child<QLineEdit>("m_ProvinceLineEdit")), QStringList { "Tirol" });
    QCOMPARE(completions(child<QLineEdit>("m_LanguageLineEdit")), QStringList { "Deutsch" });
    QCOMPARE(completions(child<QLineEdit>("m_NicknameLineEdit")), QStringList { "<none>" });
    QCOMPARE(completions(child<QLineEdit>("m_ZipCodeLineEdit")), QStringList { "<none>" });
    QCOMPARE(child<QTextEdit>("m_InteressenTextEdit")->findChild<QCompleter *>(), nullptr);
    if (single) {
        QCOMPARE(completions(child<QLineEdit>("m_SignLineEdit")), QStringList { "Löwe" });
        QCOMPARE(completions(child<QLineEdit>("m_HaarfarbeLineEdit")), QStringList { "blond" });
        QCOMPARE(completions(child<QLineEdit>("m_FigurLineEdit")), QStringList { "<none>" });
    }
    QCOMPARE(child<QLineEdit>("m_CityLineEdit")->completer()->completionMode(),
        QCompleter::UnfilteredPopupCompletion);
}

void tst_VExtendedProfilePage::listsAreNormalisedAndDiscardBringsTheTypedTextBack()
{
    VTestExtendedProfiles::Profile profile;
    profile.owner = OwnUserId;
    profile.type = quint32(Single);
    profile.texts = { { 100, QStringLiteral("Sunny") } };
    m_service->extendedProfiles().addProfile(profile);
    makePage(Single);
    loadExisting(Single);
    const QString typed = QStringLiteral(" Segeln ,Lesen,, Segeln, Kochen ");
    auto *hobbies = child<QLineEdit>("m_HobbiesLineEdit");
    hobbies->setText(typed);
    Q_EMIT hobbies->textEdited(typed);
    QVERIFY(m_page->save());
    const QStringList args = argTexts(waitForSave());
    const int at = int(args.indexOf(QStringLiteral("844=111")));
    QVERIFY(at > 0);
    QCOMPARE(args.mid(at, 5),
        QStringList(
            { "844=111", "845=Segeln, Lesen, Kochen", "849=Segeln", "849=Lesen", "849=Kochen" }));
    QCOMPARE(hobbies->text(), QStringLiteral("Segeln, Lesen, Kochen"));
    QTRY_VERIFY(!m_page->hasChanges());
    m_page->discardChanges();
    QCOMPARE(hobbies->text(), typed);
    QVERIFY(!m_page->hasChanges());
}

void tst_VExtendedProfilePage::removedPictureSendsThePictureBitAlone()
{
    VTestExtendedProfiles::Profile profile;
    profile.owner = OwnUserId;
    profile.type = quint32(Chat);
    profile.texts = { { 100, QStringLiteral("Sunny") } };
    profile.picture = pngBytes(Qt::blue);
    m_service->extendedProfiles().addProfile(profile);
    makePage(Chat);
    loadExisting(Chat);
    QSignalSpy newProfile(m_page, &VExtendedProfilePage::sendNewProfile);
    QTest::mouseClick(child<QPushButton>("m_RemoveAvatarPushButton"), Qt::LeftButton);
    QVERIFY(m_page->hasChanges());
    QVERIFY(m_page->save());
    QCOMPARE(argTexts(waitForSave()),
        QStringList({ QStringLiteral("621=1"), QStringLiteral("1=%1").arg(OwnUserId),
            QStringLiteral("860=%1").arg(VLanguage::current().id()),
            QStringLiteral("841=%1").arg(Chat) }));
    QTRY_COMPARE(newProfile.count(), 1);
    QVERIFY(newProfile.first().first().toByteArray().isEmpty());
    QVERIFY(m_service->extendedProfiles().ownProfile(OwnUserId, Chat)->picture.isEmpty());
}

void tst_VExtendedProfilePage::failedSaveWarnsAndKeepsTheChanges()
{
    m_service->failNext(
        Messages::ExtendedProfiles, Messages::SaveProfileCommand, ts::REQERR_COMMANDFAILED);
    fillOwnRecord();
    makePage(Single);
    m_page->fillFromOwnData();
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    QSignalSpy newProfile(m_page, &VExtendedProfilePage::sendNewProfile);
    BoxCollector boxes;
    QVERIFY(m_page->save());
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.first(),
        QStringLiteral(
            "<b>Fehler</b><br><br>Das Speichern des erweiterten Profiles ist fehlgeschlagen."));
    QVERIFY(m_page->hasChanges());
    QVERIFY(!m_page->m_isNewProfile);
    QCOMPARE(canSave.count(), 0);
    QCOMPARE(newProfile.count(), 0);
    // A second try goes through.
    QVERIFY(m_page->save());
    QTRY_COMPARE(newProfile.count(), 1);
    QVERIFY(!m_page->hasChanges());
}

void tst_VExtendedProfilePage::discardOfANewProfileEmptiesTheOtherFields_data()
{
    startsAsACleanNewProfile_data();
}

void tst_VExtendedProfilePage::discardOfANewProfileEmptiesTheOtherFields()
{
    QFETCH(int, type);
    fillOwnRecord();
    makePage(type);
    m_page->fillFromOwnData();
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    child<QLineEdit>("m_NicknameLineEdit")->setText(QStringLiteral("Changed"));
    child<QLineEdit>("m_HobbiesLineEdit")->setText(QStringLiteral("Segeln"));
    child<QTextEdit>("m_InteressenTextEdit")->setPlainText(QStringLiteral("Kunst"));
    child<QComboBox>("m_FamilienstandComboBox")->setCurrentIndex(3);
    if (type == Single)
        child<QLineEdit>("m_SignLineEdit")->setText(QStringLiteral("Löwe"));
    m_page->discardChanges();
    QCOMPARE(child<QLineEdit>("m_NicknameLineEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(child<QLineEdit>("m_HobbiesLineEdit")->text(), QString());
    QCOMPARE(child<QTextEdit>("m_InteressenTextEdit")->toPlainText(), QString());
    QCOMPARE(child<QComboBox>("m_FamilienstandComboBox")->currentIndex(), 0);
    if (type == Single)
        QCOMPARE(child<QLineEdit>("m_SignLineEdit")->text(), QString());
    QCOMPARE(child<QLineEdit>("m_CityLineEdit")->text(), QStringLiteral("Graz"));
    QVERIFY(!m_page->hasChanges());
    QCOMPARE(canSave.count(), 0);
}

void tst_VExtendedProfilePage::editsMarkTheirFlagOnce()
{
    makePage(Single);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    QTest::keyClicks(child<QLineEdit>("m_NicknameLineEdit"), QStringLiteral("An"));
    QCOMPARE(canSave.count(), 1);
    QVERIFY(m_page->hasChanges());
    auto *relationship = child<QComboBox>("m_FamilienstandComboBox");
    relationship->setCurrentIndex(4);
    QTest::keyClicks(child<QTextEdit>("m_AboutMeTextEdit"), QStringLiteral("x"));
    QCOMPARE(canSave.count(), 1);
    QVERIFY(m_page->save());
    const QStringList args = argTexts(waitForSave());
    // Texts and choices changed: mask 4 + 8.
    QCOMPARE(args.first(), QStringLiteral("621=12"));
    QVERIFY(args.contains(QStringLiteral("845=An")));
    QVERIFY(args.contains(QStringLiteral("845=x")));
    const int at = int(args.indexOf(QStringLiteral("844=404")));
    QVERIFY(at > 0);
    QCOMPARE(args.at(at + 1), QStringLiteral("846=4"));
}

void tst_VExtendedProfilePage::pictureFromAFile_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("a picture") << true;
    QTest::newRow("cancelled") << false;
}

void tst_VExtendedProfilePage::pictureFromAFile()
{
    QFETCH(bool, choose);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("blue.png"));
    QVERIFY(writePicture(file, Qt::blue));
    makePage(Chat);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        if (!choose) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(child<QPushButton>("m_ChangeAvatarPushButton"), Qt::LeftButton);
    QCOMPARE(m_page->hasChanges(), choose);
    QCOMPARE(canSave.count(), choose ? 1 : 0);
    QCOMPARE(child<QPushButton>("m_RemoveAvatarPushButton")->isEnabled(), choose);
    if (!choose)
        return;
    child<QLineEdit>("m_NicknameLineEdit")->setText(QStringLiteral("Anna"));
    QVERIFY(m_page->save());
    const QStringList args = argTexts(waitForSave());
    QCOMPARE(args.first(), QStringLiteral("621=1"));
    QCOMPARE(args.size(), 5);
    QVERIFY(args.at(4).startsWith(QStringLiteral("843=<")));
    QTRY_VERIFY(!m_service->extendedProfiles().ownProfile(OwnUserId, Chat)->picture.isEmpty());
}

void tst_VExtendedProfilePage::discardOfAnExistingProfileRestoresTheSavedState()
{
    VTestExtendedProfiles::Profile profile;
    profile.owner = OwnUserId;
    profile.type = quint32(Chat);
    profile.texts = { { 100, QStringLiteral("Sunny") }, { 107, QStringLiteral("Wien") } };
    profile.numbers = { { 503, 3 }, { 114, Germany } };
    m_service->extendedProfiles().addProfile(profile);
    storeActive(Chat, true);
    makePage(Chat);
    loadExisting(Chat);
    QSignalSpy canSave(m_page, &VExtendedProfilePage::sendCanSave);
    m_page->setActive(false);
    child<QLineEdit>("m_CityLineEdit")->setText(QStringLiteral("Linz"));
    child<QComboBox>("m_FamilienstandComboBox")->setCurrentIndex(1);
    QCOMPARE(canSave.count(), 1);
    m_page->discardChanges();
    QVERIFY(m_page->m_active);
    QCOMPARE(child<QLineEdit>("m_CityLineEdit")->text(), QStringLiteral("Wien"));
    QCOMPARE(child<QComboBox>("m_FamilienstandComboBox")->currentData().toInt(), 3);
    QCOMPARE(child<VProfileComboBox>("m_CountryComboBox")->currentId(), Germany);
    QVERIFY(!m_page->hasChanges());
    QCOMPARE(canSave.count(), 1);
}

QTEST_MAIN(tst_VExtendedProfilePage)

#include "tst_vextendedprofilepage.moc"
