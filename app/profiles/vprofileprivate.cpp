#include "vprofileprivate.h"

#include "request.h"
#include "vcommmain.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "velectiondialog.h"
#include "vfont.h"
#include "vinputdialog.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vpassworddialog.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"

#include <QDir>
#include <QFileDialog>

namespace vorlyn {

namespace {

// The change of the login e-mail address has no name in the protocol dictionary.
constexpr quint16 CmdChangeLoginEmail = 58;

QString vProfilePrivateShownZipCode(const QString &stored)
{
    return stored.startsWith(QLatin1Char('"')) ? stored.mid(1) : stored;
}

} // namespace

QString vOpenImageFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), QDir::homePath(),
        QObject::tr("Image files (%1)").arg(VorlynUtilities::supportedImageFormatsFilter()));
}

VProfilePrivate::VProfilePrivate(QWidget *parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    m_ui.m_PrivateCountryComboBox->setOnlyGlobal(true);
    m_ui.m_OfficeCountryComboBox->setOnlyGlobal(true);
    m_ui.m_CountryCombBox->setOnlyGlobal(true);
    m_ui.m_MaleComboBox->setOnlyGlobal(true);
    m_ui.m_BirthdayWidget->setOnlyGlobal(true);
    VFont::adapt(m_ui.m_WarnBirthdayCheckBox, VFont::Tab_Bodytext);
    m_ui.m_WarnBirthdayCheckBox->hide();

    connect(
        m_ui.m_LanguagePushButton, &QPushButton::clicked, this, &VProfilePrivate::chooseLanguage);

    for (QLineEdit *edit : { m_ui.m_PrivateStreetLineEdit, m_ui.m_PrivateCityLineEdit,
             m_ui.m_PrivatePlzLineEdit, m_ui.m_PrivateDistrictLineEdit, m_ui.m_PrivateFaxLineEdit,
             m_ui.m_PrivateHomepageLineEdit, m_ui.m_PrivateEmail1LineEdit,
             m_ui.m_PrivateEmail2LineEdit, static_cast<QLineEdit *>(m_ui.m_PrivateMobile1LineEdit),
             static_cast<QLineEdit *>(m_ui.m_PrivateMobile2LineEdit),
             static_cast<QLineEdit *>(m_ui.m_PrivatePhone1LineEdit),
             static_cast<QLineEdit *>(m_ui.m_PrivatePhone2LineEdit) })
        connect(edit, &QLineEdit::textEdited, this, &VProfilePrivate::hasPrivateChanged);
    connect(m_ui.m_PrivateCountryComboBox, &QComboBox::activated, this,
        &VProfilePrivate::hasPrivateChanged);
    connect(m_ui.m_BirthdayWidget, &VBirthdayWidget::dateChanged, this,
        &VProfilePrivate::hasPrivateChanged);
    connect(m_ui.m_WarnBirthdayCheckBox, &QCheckBox::clicked, this,
        &VProfilePrivate::hasPrivateChanged);

    for (QLineEdit *edit : { m_ui.m_CompanyLineEdit, m_ui.m_OfficeSectionLineEdit,
             m_ui.m_OfficeStreetLineEdit, m_ui.m_OfficePlzLineEdit, m_ui.m_OfficeCityLineEdit,
             m_ui.m_OfficeDistrictLineEdit, m_ui.m_OfficeFaxLineEdit, m_ui.m_OfficeHomepageLineEdit,
             static_cast<QLineEdit *>(m_ui.m_OfficePhone1LineEdit),
             static_cast<QLineEdit *>(m_ui.m_OfficePhone2LineEdit),
             static_cast<QLineEdit *>(m_ui.m_OfficeMobile1LineEdit),
             static_cast<QLineEdit *>(m_ui.m_OfficeMobile2LineEdit), m_ui.m_OfficeEmail1LineEdit,
             m_ui.m_OfficeEmail2LineEdit })
        connect(edit, &QLineEdit::textEdited, this, &VProfilePrivate::hasBusinessChanged);
    connect(m_ui.m_OfficeCountryComboBox, &QComboBox::activated, this,
        &VProfilePrivate::hasBusinessChanged);
    connect(m_ui.m_AboutOfficeTextEdit, &QTextEdit::textChanged, this,
        &VProfilePrivate::hasBusinessChanged);

    for (QLineEdit *edit : { m_ui.m_VorlynNameLineEdit, m_ui.m_FirstNameLineEdit,
             m_ui.m_MidNameLineEdit, m_ui.m_LastNameLineEdit, m_ui.m_StateLineEdit })
        connect(edit, &QLineEdit::textEdited, this, &VProfilePrivate::hasChanged);
    connect(m_ui.m_CountryCombBox, &QComboBox::activated, this, &VProfilePrivate::hasChanged);
    connect(m_ui.m_MaleComboBox, &QComboBox::activated, this, &VProfilePrivate::hasChanged);
    connect(m_ui.m_AboutMeTextEdit, &QTextEdit::textChanged, this, &VProfilePrivate::hasChanged);

    connect(m_ui.m_ChangePasswordPushButton, &QPushButton::clicked, this,
        &VProfilePrivate::changePassword);
    connect(
        m_ui.m_ChangeAvatarPushButton, &QPushButton::clicked, this, &VProfilePrivate::changeAvatar);
    connect(
        m_ui.m_RemoveAvatarPushButton, &QPushButton::clicked, this, &VProfilePrivate::removeAvatar);
    connect(m_ui.m_Avatar, &VProfileAvatarSmall::hasAvatar, m_ui.m_RemoveAvatarPushButton,
        &QPushButton::setEnabled);
    connect(m_ui.m_Avatar, &VProfileAvatarSmall::changeAvatar, this, [this] {
        // A dropped picture: the avatar holds it as its own.
        m_ownPicture = true;
        hasPictureChanged();
    });
    connect(m_ui.tabWidget, &QTabWidget::currentChanged, this, &VProfilePrivate::tabChanged);
    connect(m_ui.m_MailChangePushButton, &QPushButton::clicked, this, &VProfilePrivate::mailChange);
    m_ui.m_RemoveAvatarPushButton->setEnabled(false);
}

VProfilePrivate::~VProfilePrivate() = default;

VContact VProfilePrivate::ownContact() const
{
    // This page is where the user edits his own record: the handle writes it.
    VContact own = m_mapper ? m_mapper->contact() : VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    return own;
}

void VProfilePrivate::setContactSignalMapper(VContactSignalMapper *mapper)
{
    if (m_mapper)
        m_mapper->disconnect(this);
    m_mapper = mapper;
    if (!mapper)
        return;
    using M = VContactSignalMapper;
    const auto text = [this, mapper](auto signal, QLineEdit *edit) {
        connect(mapper, signal, edit, [edit](const QString &value) { edit->setText(value); });
    };
    text(&M::privateStreetChanged, m_ui.m_PrivateStreetLineEdit);
    text(&M::privateCityChanged, m_ui.m_PrivateCityLineEdit);
    text(&M::privateProvinceChanged, m_ui.m_PrivateDistrictLineEdit);
    text(&M::privateFaxNumberChanged, m_ui.m_PrivateFaxLineEdit);
    text(&M::privateHomepageChanged, m_ui.m_PrivateHomepageLineEdit);
    connect(mapper, &M::privateZipCodeChanged, this, &VProfilePrivate::setPrivateZipCode);
    connect(mapper, &M::privateCountryIdChanged, m_ui.m_PrivateCountryComboBox,
        qOverload<int, Vo::ContactValueType>(&VProfileComboBox::setCountryId));
    connect(mapper, &M::privateCountryIdChanged, m_ui.m_CountryCombBox,
        qOverload<int, Vo::ContactValueType>(&VProfileComboBox::setCountryId));
    connect(
        mapper, &M::birthdayChanged, this, [this](const QDate &date) { setBirthdayShown(date); });
    connect(mapper, &M::birthdayNotificationChanged, m_ui.m_WarnBirthdayCheckBox,
        [this](bool on) { m_ui.m_WarnBirthdayCheckBox->setChecked(on); });
    text(&M::officeNameChanged, m_ui.m_CompanyLineEdit);
    text(&M::departmentChanged, m_ui.m_OfficeSectionLineEdit);
    text(&M::officeStreetChanged, m_ui.m_OfficeStreetLineEdit);
    text(&M::officeCityChanged, m_ui.m_OfficeCityLineEdit);
    text(&M::officeProvinceChanged, m_ui.m_OfficeDistrictLineEdit);
    text(&M::officeFaxNumberChanged, m_ui.m_OfficeFaxLineEdit);
    text(&M::officeHomepageChanged, m_ui.m_OfficeHomepageLineEdit);
    connect(mapper, &M::officeZipCodeChanged, this, &VProfilePrivate::setBusinessZipCode);
    connect(mapper, &M::officeCountryIdChanged, m_ui.m_OfficeCountryComboBox,
        qOverload<int, Vo::ContactValueType>(&VProfileComboBox::setCountryId));
    connect(mapper, &M::aboutCompanyChanged, this, &VProfilePrivate::setAboutCompany);
    text(&M::forenameChanged, m_ui.m_FirstNameLineEdit);
    text(&M::surnameChanged, m_ui.m_LastNameLineEdit);
    text(&M::middleNameChanged, m_ui.m_MidNameLineEdit);
    text(&M::nicknameChanged, m_ui.m_VorlynNameLineEdit);
    text(&M::privateProvinceChanged, m_ui.m_StateLineEdit);
    connect(mapper, &M::genderChanged, m_ui.m_MaleComboBox,
        [this](const Vo::Gender &gender, Vo::ContactValueType type) {
            m_ui.m_MaleComboBox->setGender(gender, type);
        });
    connect(mapper, &M::aboutMeChanged, this, &VProfilePrivate::setAboutMe);
    connect(mapper, &M::languageListChanged, this, &VProfilePrivate::setLanguageList);
    connect(
        mapper, &M::communicationChannelChanged, this, &VProfilePrivate::readCommunicationChannels);
}

void VProfilePrivate::setBirthdayShown(const QDate &date)
{
    // The editor's own slot for a shown date; its global date stays as it is.
    QMetaObject::invokeMethod(m_ui.m_BirthdayWidget, "setBirthday", Q_ARG(QDate, date));
}

void VProfilePrivate::readCommunicationChannels()
{
    const VContact own = ownContact();
    const QList<QPair<int, QLineEdit *>> rows {
        { Vo::PrivateEmailRole, m_ui.m_PrivateEmail1LineEdit },
        { Vo::PrivateSecondEmailRole, m_ui.m_PrivateEmail2LineEdit },
        { Vo::PrivateMobilePhoneNumberRole, m_ui.m_PrivateMobile1LineEdit },
        { Vo::PrivateSecondMobilePhoneNumberRole, m_ui.m_PrivateMobile2LineEdit },
        { Vo::PrivatePhoneNumberRole, m_ui.m_PrivatePhone1LineEdit },
        { Vo::PrivateSecondPhoneNumberRole, m_ui.m_PrivatePhone2LineEdit },
        { Vo::OfficePhoneNumberRole, m_ui.m_OfficePhone1LineEdit },
        { Vo::OfficeSecondPhoneNumberRole, m_ui.m_OfficePhone2LineEdit },
        { Vo::OfficeMobilePhoneNumberRole, m_ui.m_OfficeMobile1LineEdit },
        { Vo::OfficeSecondMobilePhoneNumberRole, m_ui.m_OfficeMobile2LineEdit },
        { Vo::OfficeEmailRole, m_ui.m_OfficeEmail1LineEdit },
        { Vo::OfficeSecondEmailRole, m_ui.m_OfficeEmail2LineEdit },
    };
    for (const auto &[role, edit] : rows)
        edit->setText(own.communicationChannelForProfileRole(role).id());
    m_ui.m_IdLabel->setText(own.defaultCommunicationChannel(Vo::VorlynRovedavov).id());
    m_ownPicture = false;
    m_ui.m_Avatar->setContact(own);
    m_ui.m_MailLabel->setText(own.communicationChannelForProfileRole(Vo::EmailRole).id());
}

// --- Change flags and tabs -------------------------------------------------------------------

void VProfilePrivate::markChanged(bool *flag)
{
    if (!*flag)
        Q_EMIT sendCanSave(true);
    *flag = true;
}

void VProfilePrivate::hasChanged()
{
    markChanged(&m_changed);
}

void VProfilePrivate::hasPrivateChanged()
{
    markChanged(&m_privateChanged);
}

void VProfilePrivate::hasBusinessChanged()
{
    markChanged(&m_businessChanged);
}

void VProfilePrivate::hasPictureChanged()
{
    markChanged(&m_pictureChanged);
}

void VProfilePrivate::tabChanged(int index)
{
    Q_EMIT sendTabChanged(index, m_lastTab);
    m_lastTab = index;
}

int VProfilePrivate::currentTab() const
{
    return m_ui.tabWidget->currentIndex();
}

void VProfilePrivate::setCurrentTab(int index)
{
    m_ui.tabWidget->setCurrentIndex(index);
}

// --- Values shown ----------------------------------------------------------------------------

void VProfilePrivate::setLanguageList(const VLanguageList &languages)
{
    m_languages = languages;
    m_ui.m_LanguagesLineEdit->setText(
        VLanguage::languageListToString(m_languages, QStringLiteral(",")));
}

void VProfilePrivate::setAboutMe(const QString &text)
{
    disconnect(m_ui.m_AboutMeTextEdit, &QTextEdit::textChanged, this, &VProfilePrivate::hasChanged);
    m_ui.m_AboutMeTextEdit->setPlainText(text);
    connect(m_ui.m_AboutMeTextEdit, &QTextEdit::textChanged, this, &VProfilePrivate::hasChanged);
}

void VProfilePrivate::setAboutCompany(const QString &text)
{
    disconnect(m_ui.m_AboutOfficeTextEdit, &QTextEdit::textChanged, this,
        &VProfilePrivate::hasBusinessChanged);
    m_ui.m_AboutOfficeTextEdit->setPlainText(text);
    connect(m_ui.m_AboutOfficeTextEdit, &QTextEdit::textChanged, this,
        &VProfilePrivate::hasBusinessChanged);
}

void VProfilePrivate::setPrivateZipCode(const QString &text)
{
    m_ui.m_PrivatePlzLineEdit->setText(vProfilePrivateShownZipCode(text));
}

void VProfilePrivate::setBusinessZipCode(const QString &text)
{
    m_ui.m_OfficePlzLineEdit->setText(vProfilePrivateShownZipCode(text));
}

// --- Languages, picture, password ------------------------------------------------------------

void VProfilePrivate::chooseLanguage()
{
    const VLanguageList chosen = VElectionDialog::electLanguages(m_languages, nullptr);
    if (chosen == m_languages)
        return;
    setLanguageList(chosen);
    hasChanged();
}

void VProfilePrivate::changeAvatar()
{
    const QString path = vOpenImageFile(this);
    if (path.isEmpty())
        return;
    // A file that does not load gives a null picture, which clears the shown one.
    m_ui.m_Avatar->setAvatar(QPixmap(path));
    m_ownPicture = true;
    hasPictureChanged();
}

void VProfilePrivate::removeAvatar()
{
    m_ui.m_Avatar->setAvatar(QPixmap());
    m_ownPicture = true;
    hasPictureChanged();
}

void VProfilePrivate::changePassword()
{
    VPasswordDialog dialog;
    dialog.exec();
}

// --- Login e-mail address --------------------------------------------------------------------

void VProfilePrivate::mailChange()
{
    const QString address = VInputDialog::getText(
        this, tr("Change mail"), tr("Please insert your new mail address."), QLineEdit::Normal);
    if (address.isEmpty())
        return;
    if (!VorlynUtilities::isEmail(address)) {
        VMessageBox::warning(this, tr("Warning"), tr("This is not a valid mail address."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    auto *message = new VProtocolMessage(VProtocolDef::APPL_USERDATA, CmdChangeLoginEmail);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_EMAIL, address);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_LANGUAGEID,
        uint(VLanguage::current().serverId()));
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(mailChangeSuccess(vorlyn::Request *)), SLOT(mailChangeFailed(vorlyn::Request *)),
        nullptr, Qt::AutoConnection);
}

void VProfilePrivate::mailChangeSuccess(Request *request)
{
    VMessageBox::information(this, tr("Erster Schritt"),
        tr("Wir schicken dir jetzt eine Mail. Du musst den Link darin aktivieren. Danach ist die "
           "Mailaenderung endgueltig."),
        QMessageBox::Ok, QMessageBox::Ok);
    VCommMain::instance().freeRequest(request);
}

void VProfilePrivate::mailChangeFailed(Request *request)
{
    const VProtocolMessage *response = request ? request->responseMessage() : nullptr;
    const quint32 code = response ? response->command().errorCode() : 0;
    VDEBUG("profiles") << "The login address change failed with the code" << code;
    if (code == VProtocolDef::REQERR_EMAILALREADYINUSE)
        VMessageBox::warning(this, tr("Warning"), tr("This mail address is already in use."),
            QMessageBox::Ok, QMessageBox::Ok);
    else
        VMessageBox::warning(this, tr("Failure"), tr("The mail address change is failed."),
            QMessageBox::Ok, QMessageBox::Ok);
    if (request)
        VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
