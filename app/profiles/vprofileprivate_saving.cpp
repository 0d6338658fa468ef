// Saving and discarding the edits of the own profile data page.

#include "vprofileprivate.h"

#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"

#include <QSignalBlocker>

#include <utility>

namespace vorlyn {

namespace {

constexpr int BusinessChannelScope = 1;
constexpr int PersonalChannelScope = 2;

QString vProfilePrivateOneLine(QString text)
{
    text.replace(QChar(0x0d), QLatin1Char(' '));
    text.replace(QChar(0x0a), QLatin1Char(' '));
    return text;
}

QString vProfilePrivateWithoutQuote(const QString &stored)
{
    return stored.startsWith(QLatin1Char('"')) ? stored.mid(1) : stored;
}

} // namespace

// The stored value of the role is removed; true when it is gone.
bool VProfilePrivate::removeStored(int role)
{
    const VContact own = ownContact();
    own.removeValue(role);
    return own.value(role).isNull();
}

bool VProfilePrivate::saveLine(int role, QLineEdit *edit)
{
    const VContact own = ownContact();
    QString text = vProfilePrivateOneLine(edit->text());
    const QString stored = own.value(role).toString();
    if (text.isEmpty())
        return stored.isEmpty() || removeStored(role);
    if (role == Vo::PrivateZipCodeRole || role == Vo::OfficeZipCodeRole)
        text.prepend(QLatin1Char('"'));
    return text == stored || own.setValue(QVariant(text), role);
}

// The about texts keep their line breaks.
bool VProfilePrivate::saveText(int role, QTextEdit *edit)
{
    const VContact own = ownContact();
    const QString text = edit->toPlainText();
    const QString stored = own.value(role).toString();
    if (text.isEmpty())
        return stored.isEmpty() || removeStored(role);
    return text == stored || own.setValue(QVariant(text), role);
}

bool VProfilePrivate::saveCountry(int role, VProfileComboBox *box)
{
    const VContact own = ownContact();
    const int id = box->currentId();
    const int stored
        = role == Vo::OfficeCountryIdRole ? own.officeCountryId() : own.privateCountryId();
    if (id == stored)
        return true;
    return role == Vo::OfficeCountryIdRole ? own.setOfficeCountryId(id)
                                           : own.setPrivateCountryId(id);
}

// The e-mail address or phone number of the field joins the section's channel list when it
// differs from the stored channel of its role; an empty field removes that channel. A value that
// fails its check is refused with a warning and changes nothing. False when the store refused
// the removal.
bool VProfilePrivate::collectChannel(
    const ChannelField &field, int scope, QList<VCommunicationChannel> *list)
{
    const VContact own = ownContact();
    QString value = field.edit->text();
    if (!value.isEmpty()) {
        bool valid = false;
        if (field.type == Vo::Email) {
            valid = VorlynUtilities::isEmail(value);
        } else {
            // Phone numbers are checked and kept as the parser reads them, so the user's
            // separators do not count.
            value = static_cast<VPhoneEdit *>(field.edit)->info().parsedNumber();
            valid = !value.isEmpty() && VorlynUtilities::isPhoneNum(value);
        }
        if (!valid) {
            VMessageBox::warning(this, QString(), tr(field.headline), tr(field.detail),
                QMessageBox::Ok, QMessageBox::Ok);
            return true;
        }
    }
    const VCommunicationChannel stored = own.communicationChannelForProfileRole(field.role);
    if (value == stored.id())
        return true;
    m_channelsWritten = true;
    if (value.isEmpty())
        return own.removeCommunicationChannel(field.type, stored.id(), QString());
    VCommunicationChannel channel;
    channel.setContact(own);
    channel.setType(field.type);
    channel.setId(value);
    channel.setScope(Vo::CommunicationChannelScope(scope));
    channel.setRole(Vo::ContactModelRoles(field.role));
    channel.setStatus(Vo::ChannelBusy);
    list->append(channel);
    return true;
}

bool VProfilePrivate::writeChannels(const QList<VCommunicationChannel> &list)
{
    if (list.isEmpty())
        return true;
    m_channelsWritten = true;
    return ownContact().addOrUpdateCommunicationChannelList(list);
}

bool VProfilePrivate::savePicture()
{
    if (!m_ownPicture)
        return true;
    const VContact own = ownContact();
    bool ok = true;
    if (m_ui.m_Avatar->isPictureEmpty()) {
        own.removePicture();
        ok = own.value(Vo::PictureRole).toByteArray().isEmpty();
    } else {
        ok = own.setPicture(m_ui.m_Avatar->pictureData());
    }
    m_ownPicture = false;
    m_ui.m_Avatar->setContact(own);
    return ok;
}

bool VProfilePrivate::saveGeneral()
{
    const VContact own = ownContact();
    bool ok = saveLine(Vo::NicknameRole, m_ui.m_VorlynNameLineEdit);
    ok = saveLine(Vo::ForenameRole, m_ui.m_FirstNameLineEdit) && ok;
    ok = saveLine(Vo::MiddleNameRole, m_ui.m_MidNameLineEdit) && ok;
    ok = saveLine(Vo::SurnameRole, m_ui.m_LastNameLineEdit) && ok;
    const int gender = m_ui.m_MaleComboBox->currentId();
    if (gender != int(own.gender()))
        ok = own.setGender(gender) && ok;
    ok = saveCountry(Vo::PrivateCountryIdRole, m_ui.m_CountryCombBox) && ok;
    ok = saveText(Vo::AboutMeRole, m_ui.m_AboutMeTextEdit) && ok;
    ok = saveLine(Vo::PrivateProvinceRole, m_ui.m_StateLineEdit) && ok;
    const VLanguageList stored = own.languageList();
    if (m_languages.isEmpty() && !stored.isEmpty())
        ok = removeStored(Vo::LanguageIdBinaryListRole) && ok;
    else if (!m_languages.isEmpty() && m_languages != stored)
        ok = own.setLanguageList(m_languages) && ok;
    return ok;
}

bool VProfilePrivate::saveBusiness()
{
    const int scope = BusinessChannelScope;
    QList<VCommunicationChannel> channels;
    bool ok = saveLine(Vo::OfficeCityRole, m_ui.m_OfficeCityLineEdit);
    ok = saveLine(Vo::DepartmentRole, m_ui.m_OfficeSectionLineEdit) && ok;
    ok = saveCountry(Vo::OfficeCountryIdRole, m_ui.m_OfficeCountryComboBox) && ok;
    ok = collectChannel({ m_ui.m_OfficeEmail1LineEdit, Vo::Email, Vo::OfficeEmailRole,
                            QT_TR_NOOP("Invalid email address"),
                            QT_TR_NOOP("The first office email address is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::OfficeFaxNumberRole, m_ui.m_OfficeFaxLineEdit) && ok;
    ok = saveLine(Vo::OfficeHomepageRole, m_ui.m_OfficeHomepageLineEdit) && ok;
    ok = collectChannel({ m_ui.m_OfficeMobile1LineEdit, Vo::MobilePhone,
                            Vo::OfficeMobilePhoneNumberRole, QT_TR_NOOP("Invalid phone number"),
                            QT_TR_NOOP("The first business mobile phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::OfficeNameRole, m_ui.m_CompanyLineEdit) && ok;
    ok = collectChannel({ m_ui.m_OfficeEmail2LineEdit, Vo::Email, Vo::OfficeSecondEmailRole,
                            QT_TR_NOOP("Invalid email address"),
                            QT_TR_NOOP("The second business email address<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = collectChannel(
             { m_ui.m_OfficeMobile2LineEdit, Vo::MobilePhone, Vo::OfficeSecondMobilePhoneNumberRole,
                 QT_TR_NOOP("Invalid phone number"),
                 QT_TR_NOOP("The second business mobile phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = collectChannel({ m_ui.m_OfficePhone2LineEdit, Vo::LandlinePhone,
                            Vo::OfficeSecondPhoneNumberRole, QT_TR_NOOP("Invalid phone number"),
                            QT_TR_NOOP("The second business phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::OfficeProvinceRole, m_ui.m_OfficeDistrictLineEdit) && ok;
    ok = saveLine(Vo::OfficeStreetRole, m_ui.m_OfficeStreetLineEdit) && ok;
    ok = collectChannel({ m_ui.m_OfficePhone1LineEdit, Vo::LandlinePhone, Vo::OfficePhoneNumberRole,
                            QT_TR_NOOP("Invalid phone number"),
                            QT_TR_NOOP("The first business phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::OfficeZipCodeRole, m_ui.m_OfficePlzLineEdit) && ok;
    ok = saveText(Vo::AboutCompanyRole, m_ui.m_AboutOfficeTextEdit) && ok;
    return writeChannels(channels) && ok;
}

bool VProfilePrivate::savePersonal()
{
    const VContact own = ownContact();
    const int scope = PersonalChannelScope;
    QList<VCommunicationChannel> channels;
    bool ok = saveLine(Vo::PrivateCityRole, m_ui.m_PrivateCityLineEdit);
    ok = saveCountry(Vo::PrivateCountryIdRole, m_ui.m_PrivateCountryComboBox) && ok;
    ok = collectChannel({ m_ui.m_PrivateEmail1LineEdit, Vo::Email, Vo::PrivateEmailRole,
                            QT_TR_NOOP("Invalid email address"),
                            QT_TR_NOOP("The first private email address<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::PrivateFaxNumberRole, m_ui.m_PrivateFaxLineEdit) && ok;
    ok = saveLine(Vo::PrivateHomepageRole, m_ui.m_PrivateHomepageLineEdit) && ok;
    ok = collectChannel({ m_ui.m_PrivateMobile1LineEdit, Vo::MobilePhone,
                            Vo::PrivateMobilePhoneNumberRole, QT_TR_NOOP("Invalid Phone number"),
                            QT_TR_NOOP("The first private phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = collectChannel({ m_ui.m_PrivateEmail2LineEdit, Vo::Email, Vo::PrivateSecondEmailRole,
                            QT_TR_NOOP("Invalid email address"),
                            QT_TR_NOOP("The second private email address<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = collectChannel(
             { m_ui.m_PrivateMobile2LineEdit, Vo::MobilePhone,
                 Vo::PrivateSecondMobilePhoneNumberRole, QT_TR_NOOP("Invalid Phone number"),
                 QT_TR_NOOP("The second private mobile phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = collectChannel({ m_ui.m_PrivatePhone2LineEdit, Vo::LandlinePhone,
                            Vo::PrivateSecondPhoneNumberRole, QT_TR_NOOP("Invalid Phone number"),
                            QT_TR_NOOP("The second private phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::PrivateProvinceRole, m_ui.m_PrivateDistrictLineEdit) && ok;
    ok = saveLine(Vo::PrivateStreetRole, m_ui.m_PrivateStreetLineEdit) && ok;
    ok = collectChannel({ m_ui.m_PrivatePhone1LineEdit, Vo::LandlinePhone,
                            Vo::PrivatePhoneNumberRole, QT_TR_NOOP("Invalid Phone number"),
                            QT_TR_NOOP("The first private phone number<br>is invalid.") },
             scope, &channels)
        && ok;
    ok = saveLine(Vo::PrivateZipCodeRole, m_ui.m_PrivatePlzLineEdit) && ok;
    const QDate birthday = m_ui.m_BirthdayWidget->birthday();
    const QDate stored = own.birthday();
    if (birthday.isValid() && birthday != stored)
        ok = own.setBirthday(birthday) && ok;
    else if (!birthday.isValid() && stored.isValid())
        ok = removeStored(Vo::BirthdayRole) && ok;
    return writeChannels(channels) && ok;
}

bool VProfilePrivate::saveChanges()
{
    bool failed = false;
    {
        // Each write makes the mapper hand the stored value back to the form at once: a
        // section would then read another section's fields after they were overwritten (the
        // private province of the general tab, every channel field after a channel write).
        // The form is refreshed from the store once everything is written.
        const QSignalBlocker blocker(m_mapper.data());
        const auto save = [&failed](bool *flag, auto section) {
            if (!*flag)
                return;
            const bool ok = section();
            *flag = !ok;
            failed = failed || !ok;
        };
        save(&m_pictureChanged, [this] { return savePicture(); });
        save(&m_changed, [this] { return saveGeneral(); });
        save(&m_businessChanged, [this] { return saveBusiness(); });
        save(&m_privateChanged, [this] { return savePersonal(); });
    }
    const bool channelsWritten = std::exchange(m_channelsWritten, false);
    if (failed) {
        VDEBUG("profiles") << "The contact store refused a change of the own profile";
        VMessageBox::warning(this, QString(), tr("Changes not saved"),
            tr("Some of your changes could not be stored.<br>Please try again."), QMessageBox::Ok,
            QMessageBox::Ok);
        // The form keeps the user's edits for another try.
        return false;
    }
    if (m_mapper)
        m_mapper->setContact(m_mapper->contact());
    if (channelsWritten)
        readCommunicationChannels();
    Q_EMIT sendCanSave(false);
    return true;
}

void VProfilePrivate::discardChanges()
{
    const VContact own = ownContact();
    if (m_privateChanged) {
        m_ui.m_PrivateStreetLineEdit->setText(own.privateStreet());
        m_ui.m_PrivateCityLineEdit->setText(own.privateCity());
        m_ui.m_PrivatePlzLineEdit->setText(vProfilePrivateWithoutQuote(own.privateZipCode()));
        m_ui.m_PrivateDistrictLineEdit->setText(own.privateProvince());
        m_ui.m_PrivateCountryComboBox->setCountryId(own.privateCountryId(), Vo::ContactGlobalValue);
        m_ui.m_PrivateFaxLineEdit->setText(own.privateFaxNumber());
        m_ui.m_PrivateHomepageLineEdit->setText(own.privateHomepage());
        setBirthdayShown(own.birthday());
        m_ui.m_WarnBirthdayCheckBox->setChecked(own.birthdayNotification());
    }
    if (m_businessChanged) {
        m_ui.m_CompanyLineEdit->setText(own.officeName());
        m_ui.m_OfficeSectionLineEdit->setText(own.department());
        m_ui.m_OfficeStreetLineEdit->setText(own.officeStreet());
        m_ui.m_OfficeCityLineEdit->setText(own.officeCity());
        m_ui.m_OfficePlzLineEdit->setText(vProfilePrivateWithoutQuote(own.officeZipCode()));
        m_ui.m_OfficeDistrictLineEdit->setText(own.officeProvince());
        m_ui.m_OfficeCountryComboBox->setCountryId(own.officeCountryId(), Vo::ContactGlobalValue);
        m_ui.m_OfficeFaxLineEdit->setText(own.officeFaxNumber());
        m_ui.m_OfficeHomepageLineEdit->setText(own.officeHomepage());
        setAboutCompany(own.aboutCompany());
    }
    if (m_changed) {
        m_ui.m_CountryCombBox->setCountryId(own.privateCountryId(), Vo::ContactGlobalValue);
        m_ui.m_FirstNameLineEdit->setText(own.forename());
        m_ui.m_MidNameLineEdit->setText(own.middleName());
        m_ui.m_MaleComboBox->setGender(own.gender(), Vo::ContactGlobalValue);
        m_ui.m_LastNameLineEdit->setText(own.surname());
        m_ui.m_StateLineEdit->setText(own.privateProvince());
        setAboutMe(own.aboutMe());
        m_ui.m_VorlynNameLineEdit->setText(own.nickname());
        setLanguageList(own.languageList());
    }
    if (m_pictureChanged) {
        m_ownPicture = false;
        m_ui.m_Avatar->setContact(own);
    }
    readCommunicationChannels();
    m_changed = false;
    m_privateChanged = false;
    m_businessChanged = false;
    m_pictureChanged = false;
}

} // namespace vorlyn
