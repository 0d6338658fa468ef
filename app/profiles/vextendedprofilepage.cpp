#include "vextendedprofilepage.h"

#include "request.h"
#include "vcommmain.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vextendedprofilemessages.h"
#include "vextendedprofilepageform.h"
#include "vlanguage.h"
#include "vmessagebox.h"
#include "vprofileprivate.h"
#include "vprotocolmessage.h"
#include "vsettings.h"

#include <QCompleter>
#include <QStringListModel>

namespace vorlyn {

namespace {

using Messages = VExtendedProfileMessages;

constexpr int NicknameField = 100;
constexpr int GenderField = 101;
constexpr int PostalCodeField = 104;
constexpr int LanguagesField = 106;
constexpr int CityField = 107;
constexpr int ProvinceField = 108;
constexpr int StarSignField = 109;
constexpr int AboutMeField = 110;
constexpr int HobbiesField = 111;
constexpr int ActiveField = 113;
constexpr int CountryField = 114;
constexpr int HairColourField = 400;
constexpr int EyeColourField = 401;
constexpr int PhysiqueField = 402;
constexpr int SingleRelationshipField = 404;
constexpr int SingleInterestsField = 405;
constexpr int ChatInterestsField = 501;
constexpr int ChatRelationshipField = 503;
constexpr int BirthdayField = 10001;

bool vExtendedProfileIsSingle(vprotocol_extendedprofile::ProfileType type)
{
    return type == vprotocol_extendedprofile::SingleProfile;
}

} // namespace

VExtendedProfilePage::VExtendedProfilePage(vprotocol_extendedprofile::ProfileType type,
    std::unique_ptr<Ui_VExtendedProfileForm> form, QWidget *parent)
    : QWidget(parent)
    , m_form(std::move(form))
    , m_type(type)
{
    Ui_VExtendedProfileForm *ui = m_form.get();
    ui->setupUi(this);
    const bool single = vExtendedProfileIsSingle(type);
    const int interests = single ? SingleInterestsField : ChatInterestsField;
    // The order in which a save sends the texts.
    m_textFields = { { NicknameField, ui->m_NicknameLineEdit, false },
        { PostalCodeField, ui->m_ZipCodeLineEdit, false }, { CityField, ui->m_CityLineEdit, true },
        { ProvinceField, ui->m_ProvinceLineEdit, true },
        { LanguagesField, ui->m_LanguageLineEdit, true },
        { AboutMeField, ui->m_AboutMeTextEdit, false },
        { HobbiesField, ui->m_HobbiesLineEdit, true } };
    if (single) {
        m_textFields += { { StarSignField, ui->m_SignLineEdit, true },
            { HairColourField, ui->m_HaarfarbeLineEdit, true },
            { EyeColourField, ui->m_AugenfarbeLineEdit, true },
            { PhysiqueField, ui->m_FigurLineEdit, true } };
    }
    m_textFields.append({ interests, ui->m_InteressenTextEdit, true });
    m_suggestionFields = { LanguagesField, CityField, ProvinceField, HobbiesField };
    if (single)
        m_suggestionFields += { StarSignField, HairColourField, EyeColourField, PhysiqueField };

    m_settingFields = true;
    ui->m_GenderComboBox->setOnlyGlobal(true);
    ui->m_CountryComboBox->setOnlyGlobal(true);
    ui->m_BirthdayWidget->setOnlyGlobal(true);
    ui->m_CountryComboBox->setCountryId(0, Vo::ContactGlobalValue);
    ui->m_GenderComboBox->setGender(Vo::Gender(0), Vo::ContactGlobalValue);
    ui->m_FamilienstandComboBox->addItem(QString(), 0);
    for (int status = 1; status <= 5; ++status)
        ui->m_FamilienstandComboBox->addItem(vRelationshipStatusToString(status), status);

    connect(ui->m_Avatar, &VProfileAvatarSmall::hasAvatar, ui->m_RemoveAvatarPushButton,
        &QPushButton::setEnabled);
    connect(ui->m_Avatar, &VProfileAvatarSmall::changeAvatar, this,
        &VExtendedProfilePage::hasPictureChanged);
    connect(ui->m_ChangeAvatarPushButton, &QPushButton::clicked, this,
        &VExtendedProfilePage::changeAvatar);
    connect(ui->m_RemoveAvatarPushButton, &QPushButton::clicked, this,
        &VExtendedProfilePage::removeAvatar);
    for (const TextField &field : std::as_const(m_textFields)) {
        if (auto *edit = qobject_cast<QLineEdit *>(field.widget))
            connect(edit, &QLineEdit::textEdited, this, &VExtendedProfilePage::hasTagChanged);
        else if (auto *textEdit = qobject_cast<QTextEdit *>(field.widget))
            connect(textEdit, &QTextEdit::textChanged, this, &VExtendedProfilePage::hasTagChanged);
    }
    for (QComboBox *box : { static_cast<QComboBox *>(ui->m_GenderComboBox),
             static_cast<QComboBox *>(ui->m_CountryComboBox), ui->m_FamilienstandComboBox })
        connect(box, &QComboBox::currentIndexChanged, this, &VExtendedProfilePage::hasValueChanged);
    connect(ui->m_BirthdayWidget, &VBirthdayWidget::dateChanged, this,
        &VExtendedProfilePage::hasValueChanged);
    m_settingFields = false;

    m_activeChanged = m_valueChanged = m_tagChanged = m_pictureChanged = false;
    m_loadPending = false;
    m_active = m_savedActive = m_isNewProfile = true;
}

VExtendedProfilePage::~VExtendedProfilePage() = default;

QString VExtendedProfilePage::text(const char *source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

// --- State -----------------------------------------------------------------------------------

bool VExtendedProfilePage::hasChanges() const
{
    return m_activeChanged || m_valueChanged || m_tagChanged || m_pictureChanged;
}

void VExtendedProfilePage::markChanged(bool *flag)
{
    if (m_settingFields)
        return;
    if (!hasChanges())
        Q_EMIT sendCanSave(true);
    *flag = true;
}

void VExtendedProfilePage::hasTagChanged()
{
    markChanged(&m_tagChanged);
}

void VExtendedProfilePage::hasValueChanged()
{
    markChanged(&m_valueChanged);
}

void VExtendedProfilePage::hasPictureChanged()
{
    markChanged(&m_pictureChanged);
}

void VExtendedProfilePage::setActive(bool active)
{
    m_active = active;
    markChanged(&m_activeChanged);
}

void VExtendedProfilePage::setActiveAndSave(bool active)
{
    m_active = active;
    m_activeChanged = true;
    save();
}

const char *VExtendedProfilePage::settingKey() const
{
    return vExtendedProfileIsSingle(m_type) ? "Single" : "TwirlChat";
}

bool VExtendedProfilePage::readActiveSetting() const
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("extendedprofiles"));
    return settings.value(QLatin1String(settingKey()), false).toBool();
}

void VExtendedProfilePage::writeActiveSetting(bool active) const
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("extendedprofiles"));
    settings.setValue(QLatin1String(settingKey()), active);
}

void VExtendedProfilePage::initExistingProfile()
{
    m_isNewProfile = false;
    m_loadPending = true;
    m_active = m_savedActive = readActiveSetting();
}

void VExtendedProfilePage::setNewProfile(bool isNew)
{
    m_isNewProfile = isNew;
}

// --- Fields ----------------------------------------------------------------------------------

QString VExtendedProfilePage::fieldText(int fieldId) const
{
    for (const TextField &field : m_textFields) {
        if (field.fieldId != fieldId)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(field.widget))
            return edit->text();
        return static_cast<QTextEdit *>(field.widget)->toPlainText();
    }
    return QString();
}

void VExtendedProfilePage::setFieldText(int fieldId, const QString &value)
{
    for (const TextField &field : std::as_const(m_textFields)) {
        if (field.fieldId != fieldId)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(field.widget))
            edit->setText(value);
        else
            static_cast<QTextEdit *>(field.widget)->setPlainText(value);
        return;
    }
}

int VExtendedProfilePage::relationshipFieldId() const
{
    return vExtendedProfileIsSingle(m_type) ? SingleRelationshipField : ChatRelationshipField;
}

void VExtendedProfilePage::selectRelationship(int status)
{
    QComboBox *box = m_form->m_FamilienstandComboBox;
    box->setCurrentIndex(box->findData(status));
}

void VExtendedProfilePage::setProfileValue(int fieldId, const QVariant &value)
{
    const bool wasSetting = std::exchange(m_settingFields, true);
    Ui_VExtendedProfileForm *ui = m_form.get();
    if (fieldId == GenderField) {
        m_gender = value.toInt();
        ui->m_GenderComboBox->setGender(Vo::Gender(m_gender), Vo::ContactGlobalValue);
    } else if (fieldId == CountryField) {
        m_countryId = value.toInt();
        ui->m_CountryComboBox->setCountryId(m_countryId, Vo::ContactGlobalValue);
    } else if (fieldId == relationshipFieldId()) {
        m_relationshipStatus = value.toInt();
        selectRelationship(m_relationshipStatus);
    } else if (fieldId == BirthdayField) {
        // Day 0 stands for no birthday.
        const qint64 day = value.toLongLong();
        m_birthday = day > 0 ? QDate::fromJulianDay(day) : QDate();
        ui->m_BirthdayWidget->setBirthday(m_birthday, Vo::ContactGlobalValue);
    } else if (fieldId != ActiveField) {
        for (const TextField &field : std::as_const(m_textFields)) {
            if (field.fieldId != fieldId)
                continue;
            const QString text = value.typeId() == QMetaType::QByteArray
                ? QString::fromUtf8(value.toByteArray())
                : value.toString();
            m_savedTexts.insert(fieldId, text);
            setFieldText(fieldId, text);
        }
    }
    m_settingFields = wasSetting;
}

// --- Loading ---------------------------------------------------------------------------------

void VExtendedProfilePage::loadDataFromServer()
{
    if (!m_loadPending || m_isNewProfile)
        return;
    m_loadPending = false;
    if (vExtendedProfileIsSingle(m_type))
        VDEBUG("profiles") << "Lade";
    requestSuggestions();
}

void VExtendedProfilePage::fillOwnValues()
{
    const bool wasSetting = std::exchange(m_settingFields, true);
    Ui_VExtendedProfileForm *ui = m_form.get();
    const VContact own = VContact::currentUser();
    ui->m_NicknameLineEdit->setText(own.nickname());
    ui->m_Avatar->setContact(own);
    ui->m_BirthdayWidget->setBirthday(own.birthday(), Vo::ContactGlobalValue);
    ui->m_GenderComboBox->setGender(own.gender(), Vo::ContactGlobalValue);
    const QString zip = own.privateZipCode();
    ui->m_ZipCodeLineEdit->setText(zip.startsWith(QLatin1Char('"')) ? zip.mid(1) : zip);
    ui->m_CountryComboBox->setCountryId(own.privateCountryId(), Vo::ContactGlobalValue);
    ui->m_AboutMeTextEdit->setPlainText(own.aboutMe());
    ui->m_CityLineEdit->setText(own.privateCity());
    ui->m_ProvinceLineEdit->setText(own.privateProvince());
    ui->m_LanguageLineEdit->setText(
        VLanguage::languageListToString(own.languageList(), QStringLiteral(", ")));
    m_settingFields = wasSetting;
}

void VExtendedProfilePage::fillFromOwnData()
{
    // The field that tells whether the suggestions have come already.
    VProfileSugLineEdit *probe
        = vExtendedProfileIsSingle(m_type) ? m_form->m_SignLineEdit : m_form->m_LanguageLineEdit;
    if (!probe->completer())
        requestSuggestions();
    fillOwnValues();
    m_isNewProfile = true;
    m_activeChanged = m_valueChanged = m_tagChanged = m_pictureChanged = true;
    Q_EMIT sendCanSave(true);
}

void VExtendedProfilePage::readProfile(Request *request)
{
    Messages::OwnProfile profile;
    if (!request || !Messages::readOwnProfile(request->responseMessage(), &profile))
        VDEBUG("profiles") << "The extended profile reply is incomplete";
    // The page keeps the active state of its setting.
    setProfileValue(ActiveField, profile.active);
    if (profile.hasPicture) {
        m_picture = profile.picture;
        const bool wasSetting = std::exchange(m_settingFields, true);
        m_form->m_Avatar->setPictureData(m_picture);
        m_settingFields = wasSetting;
    }
    for (const Messages::FieldValue &value : std::as_const(profile.values))
        setProfileValue(int(value.fieldId), value.value);
    m_activeChanged = m_valueChanged = m_tagChanged = m_pictureChanged = false;
    Q_EMIT sendCanSave(false);
}

// --- Suggestions -----------------------------------------------------------------------------

void VExtendedProfilePage::requestSuggestions()
{
    VCommMain::instance().sendMessage(Messages::suggestionsRequest(m_type), nullptr, this,
        SLOT(receiveSuggestions(vorlyn::Request *)), nullptr, nullptr, Qt::AutoConnection);
}

void VExtendedProfilePage::receiveSuggestions(Request *request)
{
    const QList<Messages::SuggestionGroup> groups
        = Messages::readSuggestions(request->responseMessage());
    for (const Messages::SuggestionGroup &group : groups)
        setFieldCompleter(group.texts, int(group.fieldId));
    VCommMain::instance().freeRequest(request);
}

QWidget *VExtendedProfilePage::suggestionField(int fieldId) const
{
    if (!m_suggestionFields.contains(fieldId))
        return nullptr;
    for (const TextField &field : m_textFields) {
        if (field.fieldId == fieldId)
            return field.widget;
    }
    return nullptr;
}

void VExtendedProfilePage::setFieldCompleter(const QStringList &list, int fieldId)
{
    if (fieldId == 0 || list.isEmpty())
        return;
    QWidget *field = suggestionField(fieldId);
    if (!field)
        return;
    if (auto *suggestions = qobject_cast<VProfileSugLineEdit *>(field)) {
        auto *completer = new QCompleter(list, suggestions);
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        suggestions->setCompleter(completer);
        return;
    }
    // A plain line edit keeps its completer and takes the new list.
    auto *edit = static_cast<QLineEdit *>(field);
    if (QCompleter *completer = edit->completer()) {
        // The completer deletes the list model it owned.
        completer->setModel(new QStringListModel(list, completer));
        return;
    }
    auto *completer = new QCompleter(list, edit);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    edit->setCompleter(completer);
}

QStringList VExtendedProfilePage::normalizeList(const QStringList &list)
{
    return Messages::normalizeList(list);
}

// --- Picture ---------------------------------------------------------------------------------

void VExtendedProfilePage::changeAvatar()
{
    const QString path = vOpenImageFile(this);
    if (path.isEmpty())
        return;
    // A file that is no picture gives a null picture, which removes the shown one.
    m_form->m_Avatar->setAvatar(QPixmap(path));
    hasPictureChanged();
}

void VExtendedProfilePage::removeAvatar()
{
    m_form->m_Avatar->setAvatar(QPixmap());
    hasPictureChanged();
}

// --- Saving ----------------------------------------------------------------------------------

bool VExtendedProfilePage::save()
{
    if (!hasChanges())
        return false;
    Ui_VExtendedProfileForm *ui = m_form.get();
    if (ui->m_NicknameLineEdit->text().isEmpty()) {
        VMessageBox::warning(this, QString(), text("<b>No nickname.</b>"),
            text("You must insert a nickname."), QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    m_isNewProfile = false;
    Messages::SaveData data;
    data.profileType = m_type;
    data.changes = (m_pictureChanged ? Messages::PictureChanged : 0)
        | (m_activeChanged ? Messages::ActiveChanged : 0)
        | (m_tagChanged ? Messages::TextsChanged : 0)
        | (m_valueChanged ? Messages::IntegersChanged : 0);
    if (m_pictureChanged) {
        m_picture = ui->m_Avatar->pictureData();
        data.picture = m_picture;
    }
    if (m_activeChanged) {
        m_savedActive = m_active;
        writeActiveSetting(m_active);
        data.active = m_active;
    }
    if (m_tagChanged) {
        for (const TextField &field : std::as_const(m_textFields))
            m_savedTexts.insert(field.fieldId, fieldText(field.fieldId));
        const bool wasSetting = std::exchange(m_settingFields, true);
        for (const TextField &field : std::as_const(m_textFields)) {
            QString value = fieldText(field.fieldId);
            if (field.list) {
                value = Messages::joinList(normalizeList(value.split(QLatin1Char(','))));
                setFieldText(field.fieldId, value);
            }
            data.texts.append({ field.fieldId, value, field.list });
        }
        m_settingFields = wasSetting;
    }
    if (m_valueChanged) {
        m_gender = ui->m_GenderComboBox->currentId();
        m_relationshipStatus = ui->m_FamilienstandComboBox->currentData().toInt();
        m_birthday = ui->m_BirthdayWidget->birthday();
        m_countryId = ui->m_CountryComboBox->currentId();
        data.integers = { { GenderField, quint32(m_gender) },
            { relationshipFieldId(), quint32(m_relationshipStatus) },
            { BirthdayField, m_birthday.isValid() ? quint32(m_birthday.toJulianDay()) : 0u },
            { CountryField, quint32(m_countryId) } };
    }
    VProtocolMessage *message = Messages::saveRequest(data);
    if (!message)
        return false;
    VCommMain::instance().sendMessage(message, nullptr, this, SLOT(saveSuccess(vorlyn::Request *)),
        SLOT(saveFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
    return true;
}

void VExtendedProfilePage::saveSuccess(Request *request)
{
    VCommMain::instance().freeRequest(request);
    Q_EMIT sendCanSave(false);
    Q_EMIT sendNewProfile(
        m_picture, m_savedTexts.value(NicknameField), m_birthday, Vo::Gender(m_gender));
    m_activeChanged = m_valueChanged = m_tagChanged = m_pictureChanged = false;
}

void VExtendedProfilePage::saveFailed(Request *request)
{
    const quint32 code = request && request->responseMessage()
        ? request->responseMessage()->command().errorCode()
        : 0;
    VDEBUG("profiles") << "The extended profile was not saved, error" << code;
    VCommMain::instance().freeRequest(request);
    VMessageBox::warning(this, QString(), text("Fehler"),
        text("Das Speichern des erweiterten Profiles ist fehlgeschlagen."), QMessageBox::Ok,
        QMessageBox::Ok);
}

void VExtendedProfilePage::discardChanges()
{
    Ui_VExtendedProfileForm *ui = m_form.get();
    const bool wasSetting = std::exchange(m_settingFields, true);
    if (m_isNewProfile) {
        fillOwnValues();
        selectRelationship(0);
        QList<int> emptied { HobbiesField,
            vExtendedProfileIsSingle(m_type) ? SingleInterestsField : ChatInterestsField };
        if (vExtendedProfileIsSingle(m_type))
            emptied += { HairColourField, PhysiqueField, StarSignField, EyeColourField };
        for (const int fieldId : std::as_const(emptied))
            setFieldText(fieldId, QString());
    } else {
        m_active = m_savedActive;
        for (const TextField &field : std::as_const(m_textFields))
            setFieldText(field.fieldId, m_savedTexts.value(field.fieldId));
        ui->m_GenderComboBox->setGender(Vo::Gender(m_gender), Vo::ContactGlobalValue);
        ui->m_CountryComboBox->setCountryId(m_countryId, Vo::ContactGlobalValue);
        selectRelationship(m_relationshipStatus);
        ui->m_BirthdayWidget->setBirthday(m_birthday, Vo::ContactGlobalValue);
        ui->m_Avatar->setPictureData(m_picture);
    }
    m_settingFields = wasSetting;
    m_activeChanged = m_valueChanged = m_tagChanged = m_pictureChanged = false;
}

} // namespace vorlyn
