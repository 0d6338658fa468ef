#include "vcompleteudwizardgeneraldatapage.h"

#include "vavatarpicture.h"
#include "vcommmain.h"
#include "vcompleteudwizard.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vcountry.h"
#include "vdebug.h"
#include "vdir.h"
#include "velectiondialog.h"
#include "vfont.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vsettings.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QUrl>
#include <QWizard>

namespace vorlyn {

namespace {

// The chat-community profile request of APPL_EXPROFILES and its fields, which have no names in
// the protocol dictionary.
constexpr quint16 CreateProfileCommand = 2;
constexpr quint16 FieldFlags = 621;
constexpr quint16 FieldLanguageId = 860;
constexpr quint16 FieldProfileType = 841;
constexpr quint16 FieldCreateAndActivate = 842;
constexpr quint16 FieldPicture = 843;
constexpr quint16 FieldKey = 844;
constexpr quint16 FieldTextValue = 845;
constexpr quint16 FieldNumberValue = 846;
constexpr quint16 FieldSecondTextValue = 849;
constexpr quint32 AllChangeBits = 15;
constexpr quint32 ChatCommunityProfile = 1;
constexpr quint32 KeyNickname = 100;
constexpr quint32 KeyGender = 101;
constexpr quint32 KeyBirthday = 10001;
constexpr quint32 KeyCountry = 114;
constexpr quint32 KeyLanguages = 106;

// Pictures larger than this on either side are scaled down to fit a square of it.
constexpr int PictureLimit = 400;

bool isPictureSuffix(const QString &suffix)
{
    static const QStringList suffixes { QStringLiteral("bmp"), QStringLiteral("gif"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pbm"),
        QStringLiteral("pgm"), QStringLiteral("ppm"), QStringLiteral("xbm"),
        QStringLiteral("xpm") };
    return suffixes.contains(suffix.toLower());
}

} // namespace

VCompleteUdWizardGeneralDataPage::VCompleteUdWizardGeneralDataPage(QWidget *parent)
    : VCompleteUdWizardPage(parent)
    , m_mapper(new VContactSignalMapper(this))
    , m_defaultPicture(QStringLiteral(":/userpic-90x90.png"))
{
    setupUi(this);
    setAcceptDrops(true);
    leFirstname->setFocus();

    glbTitle->setFontType(VFont::VFontType(VFont::Huge | VFont::Bold));
    for (VLabel *caption : { glbL1, glbL2, glbL3, glbL4, glbL5, glbL6, glbL7, glbL8 })
        caption->setFontType(VFont::Bold);
    for (VLabel *caption : { gllbDay, glbMonth, glbYear })
        caption->setFontType(VFont::Default);
    for (QWidget *widget :
        std::initializer_list<QWidget *> { leFirstname, leLastname, leCity, leLanguages, cmbCountry,
            cmbDay, cmbMonth, cmbYear, rbMale, rbFemale, cbCreateTwirlChatProfile })
        VFont::adapt(widget, VFont::Bodytext);

    if (QSortFilterProxyModel *countries = VCompleteUdWizard::countriesModel())
        cmbCountry->setModel(countries);

    m_mapper->setContact(VContact::currentUser());
    // The mapper answers each connection with the current value at once.
    connect(m_mapper, &VContactSignalMapper::pictureChanged, this,
        &VCompleteUdWizardGeneralDataPage::pictureChanged);
    connect(m_mapper, &VContactSignalMapper::forenameChanged, this,
        &VCompleteUdWizardGeneralDataPage::forenameChanged);
    connect(m_mapper, &VContactSignalMapper::surnameChanged, this,
        &VCompleteUdWizardGeneralDataPage::surnameChanged);
    connect(m_mapper, &VContactSignalMapper::birthdayChanged, this,
        &VCompleteUdWizardGeneralDataPage::birthdayChanged);
    connect(m_mapper, &VContactSignalMapper::privateCountryIdChanged, this,
        &VCompleteUdWizardGeneralDataPage::privateCountryIdChanged);
    connect(m_mapper, &VContactSignalMapper::privateCityChanged, this,
        &VCompleteUdWizardGeneralDataPage::privateCityChanged);
    connect(m_mapper, &VContactSignalMapper::languageListChanged, this,
        &VCompleteUdWizardGeneralDataPage::languageListChanged);
    connect(m_mapper, &VContactSignalMapper::genderChanged, this,
        &VCompleteUdWizardGeneralDataPage::genderChanged);

    m_initialized = false;
    m_saved = false;
}

VCompleteUdWizardGeneralDataPage::~VCompleteUdWizardGeneralDataPage() = default;

void VCompleteUdWizardGeneralDataPage::initializePage()
{
    if (!m_initialized) {
        const VContact own = VContact::currentUser();
        const QPixmap picture = own.picture();
        lbPicview->setPixmap(picture.isNull() ? m_defaultPicture : picture);
        leFirstname->setText(own.forename());
        leLastname->setText(own.lastName());
        // The store answers 0 for a record without a country; only a stored value names one.
        const QVariant storedCountry = own.value(Vo::PrivateCountryIdRole);
        int countryId = storedCountry.isValid() ? storedCountry.toInt() : -1;
        if (countryId == -1)
            countryId = VCountry::current().id();
        selectCountry(countryId);
        leCity->setText(own.privateCity());
        showLanguages(own.languageList());
        const int gender = own.gender();
        if (gender == Vo::Male)
            rbMale->setChecked(true);
        else if (gender == Vo::Female)
            rbFemale->setChecked(true);
        showBirthday(own.birthday());
        m_initialized = true;
    }
    leFirstname->setFocus();
}

void VCompleteUdWizardGeneralDataPage::cleanupPage()
{
    leFirstname->setFocus();
}

bool VCompleteUdWizardGeneralDataPage::validatePage()
{
    return true;
}

bool VCompleteUdWizardGeneralDataPage::isComplete() const
{
    return true;
}

void VCompleteUdWizardGeneralDataPage::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasFormat(QStringLiteral("text/uri-list"))) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = data->urls();
    const QRect pictureArea(lbPicview->mapToGlobal(QPoint(0, 0)), lbPicview->size());
    const QFileInfo file(urls.size() == 1 ? urls.first().toLocalFile() : QString());
    if (urls.size() != 1 || !pictureArea.contains(QCursor::pos()) || file.filePath().isEmpty()
        || !file.isFile() || !isPictureSuffix(file.suffix())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void VCompleteUdWizardGeneralDataPage::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty()) {
        event->ignore();
        return;
    }
    const QString path = urls.first().toLocalFile();
    if (!path.isEmpty())
        loadPicture(path);
    event->acceptProposedAction();
}

void VCompleteUdWizardGeneralDataPage::on_pbLoadPic_clicked()
{
    choosePictureFile();
}

void VCompleteUdWizardGeneralDataPage::on_lbPicview_clicked()
{
    choosePictureFile();
}

void VCompleteUdWizardGeneralDataPage::choosePictureFile()
{
    const QString path
        = QFileDialog::getOpenFileName(this, tr("Open picture file"), VDir::myPicturesPath(),
            tr("Picture formats (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.xbm *.xpm)"));
    if (!path.isEmpty())
        loadPicture(path);
}

void VCompleteUdWizardGeneralDataPage::loadPicture(const QString &path)
{
    QPixmap picture;
    if (!picture.load(path)) {
        VDEBUG("registration") << "The chosen picture file cannot be decoded; picture unchanged";
        return;
    }
    if (picture.width() > PictureLimit || picture.height() > PictureLimit) {
        picture = picture.scaled(
            PictureLimit, PictureLimit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    lbPicview->setPixmap(picture);
}

void VCompleteUdWizardGeneralDataPage::on_pbEditlang_clicked()
{
    QStringList parts = leLanguages->text().toLower().split(QLatin1Char(','));
    m_languages.clear();
    const QList<VLanguage> languages = VLanguage::all();
    for (const VLanguage &language : languages) {
        if (parts.isEmpty())
            break;
        const int part = parts.indexOf(language.name().toLower());
        if (part >= 0) {
            m_languages.append(language);
            parts.removeAt(part);
        }
    }
    m_languages = VElectionDialog::electLanguages(m_languages, this);
    showLanguages(m_languages);
}

void VCompleteUdWizardGeneralDataPage::on_pbUpdate_clicked()
{
    store();
    // QWizard narrows done() to protected; it is QDialog's public slot.
    if (QDialog *owner = wizard())
        owner->done(1);
}

void VCompleteUdWizardGeneralDataPage::on_pbCancel_clicked()
{
    if (QWizard *owner = wizard())
        owner->close();
}

void VCompleteUdWizardGeneralDataPage::pictureChanged(const QPixmap &picture, Vo::ContactValueType)
{
    if (!picture.isNull())
        lbPicview->setPixmap(picture);
}

void VCompleteUdWizardGeneralDataPage::forenameChanged(const QString &text, Vo::ContactValueType)
{
    leFirstname->setText(text);
}

void VCompleteUdWizardGeneralDataPage::surnameChanged(const QString &text, Vo::ContactValueType)
{
    leLastname->setText(text);
}

void VCompleteUdWizardGeneralDataPage::birthdayChanged(const QDate &date, Vo::ContactValueType)
{
    showBirthday(date);
}

void VCompleteUdWizardGeneralDataPage::privateCountryIdChanged(int id, Vo::ContactValueType)
{
    selectCountry(id);
}

void VCompleteUdWizardGeneralDataPage::privateCityChanged(const QString &text, Vo::ContactValueType)
{
    leCity->setText(text);
}

void VCompleteUdWizardGeneralDataPage::languageListChanged(
    const QList<VLanguage> &languages, Vo::ContactValueType)
{
    showLanguages(languages);
}

void VCompleteUdWizardGeneralDataPage::genderChanged(const Vo::Gender &gender, Vo::ContactValueType)
{
    if (gender == Vo::Male)
        rbMale->setChecked(true);
    else if (gender == Vo::Female)
        rbFemale->setChecked(true);
}

void VCompleteUdWizardGeneralDataPage::showBirthday(const QDate &date)
{
    if (cmbDay->count() == 1) {
        for (int day = 1; day <= 31; ++day)
            cmbDay->addItem(QString::number(day), day);
    }
    if (cmbMonth->count() == 1) {
        const QLocale locale = QLocale::system();
        for (int month = 1; month <= 12; ++month)
            cmbMonth->addItem(locale.monthName(month, QLocale::LongFormat), month);
    }
    if (cmbYear->count() == 1) {
        const int thisYear = QDate::currentDate().year();
        for (int year = thisYear - 80; year <= thisYear - 7; ++year)
            cmbYear->addItem(QString::number(year), year);
    }
    if (!date.isValid())
        return;
    cmbDay->setCurrentIndex(cmbDay->findText(QString::number(date.day())));
    cmbMonth->setCurrentIndex(date.month());
    cmbYear->setCurrentIndex(cmbYear->findText(QString::number(date.year())));
}

void VCompleteUdWizardGeneralDataPage::selectCountry(int id)
{
    cmbCountry->setCurrentIndex(cmbCountry->findData(id, Qt::UserRole));
}

void VCompleteUdWizardGeneralDataPage::showLanguages(const QList<VLanguage> &languages)
{
    QStringList names;
    for (const VLanguage &language : languages) {
        if (language.isValid() && !language.name().isEmpty())
            names.append(language.name());
    }
    names.sort();
    leLanguages->setText(names.join(QLatin1Char(',')));
}

void VCompleteUdWizardGeneralDataPage::store()
{
    if (m_saved)
        return;
    m_saved = true;

    // The own record refuses writes through the plain handle; this form is its editor.
    VContact own = VContact::currentUser();
    own.setOwnUserWriteProtection(false);

    QByteArray storedPicture;
    const QPixmap shown = lbPicview->pixmap();
    if (!shown.isNull() && shown.cacheKey() != m_defaultPicture.cacheKey()) {
        const QByteArray bytes
            = VAvatarPicture::createLargePixmap(VAvatarPicture::pixmapToByteArray(shown));
        if (!bytes.isEmpty() && own.setPicture(bytes))
            storedPicture = bytes;
    }

    own.setForename(leFirstname->text());
    own.setLastName(leLastname->text());

    int gender = Vo::UnknownGender;
    if (rbMale->isChecked())
        gender = Vo::Male;
    else if (rbFemale->isChecked())
        gender = Vo::Female;
    if (gender != Vo::UnknownGender)
        own.setGender(gender);

    int countryId = -1;
    if (cmbCountry->currentIndex() >= 0) {
        countryId = cmbCountry->currentData(Qt::UserRole).toInt();
        own.setPrivateCountryName(VCountry(countryId).name());
    }

    own.setPrivateCity(leCity->text());

    QStringList parts = leLanguages->text().split(QLatin1Char(','));
    QList<VLanguage> languages;
    for (const VLanguage &language : VLanguage::all()) {
        const QString name = language.name();
        const int part = name.isEmpty() ? -1 : parts.indexOf(name);
        if (part >= 0) {
            parts.removeAt(part);
            languages.append(language);
        }
    }
    own.setLanguageList(languages);

    const QDate birthday(
        cmbYear->currentText().toInt(), cmbMonth->currentIndex(), cmbDay->currentText().toInt());
    if (birthday.isValid())
        own.setBirthday(birthday);

    if (!cbCreateTwirlChatProfile->isChecked())
        return;

    const QString languageName = languages.isEmpty() ? QString() : languages.first().name();
    auto *message = new VProtocolMessage(VProtocolDef::APPL_EXPROFILES, CreateProfileCommand);
    message->addArg(VProtocolDef::DT_UINT32, FieldFlags, AllChangeBits);
    message->addArg(
        VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, VContact::currentUserVorlynId().toUInt());
    message->addArg(VProtocolDef::DT_UINT32, FieldLanguageId, VLanguage::current().id());
    message->addArg(VProtocolDef::DT_UINT32, FieldProfileType, ChatCommunityProfile);
    message->addArg(VProtocolDef::DT_UINT8, FieldCreateAndActivate, 1);
    message->addArg(VProtocolDef::DT_BINARY, FieldPicture, storedPicture);
    message->addArg(VProtocolDef::DT_UINT32, FieldKey, KeyNickname);
    message->addArg(VProtocolDef::DT_TEXT, FieldTextValue, own.nickname());
    message->addArg(VProtocolDef::DT_UINT32, FieldKey, KeyGender);
    message->addArg(VProtocolDef::DT_UINT32, FieldNumberValue, gender);
    message->addArg(VProtocolDef::DT_UINT32, FieldKey, KeyBirthday);
    message->addArg(VProtocolDef::DT_UINT32, FieldNumberValue,
        birthday.isValid() ? quint32(birthday.toJulianDay()) : 0u);
    message->addArg(VProtocolDef::DT_UINT32, FieldKey, KeyCountry);
    message->addArg(VProtocolDef::DT_UINT32, FieldNumberValue, quint32(countryId));
    message->addArg(VProtocolDef::DT_UINT32, FieldKey, KeyLanguages);
    message->addArg(VProtocolDef::DT_TEXT, FieldTextValue, languageName);
    message->addArg(VProtocolDef::DT_TEXT, FieldSecondTextValue, languageName);
    // Nobody waits for the answer.
    VCommMain::instance().sendMessage(message);

    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("extendedprofiles"));
    settings.setValue(QStringLiteral("TwirlChat"), 1u);
    settings.endGroup();
}

} // namespace vorlyn
