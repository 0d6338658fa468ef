#include "vregisterwizardactivationpage.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vdebug.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"
#include "vregisterwizard.h"
#include "vsettings.h"

#include <QCryptographicHash>
#include <QNetworkProxy>

namespace vorlyn {

namespace {

// The user's own record, writable: this page fills it for the new account.
VContact vregisterWizardOwnRecord()
{
    VContact self = VContact::currentUser();
    self.setOwnUserWriteProtection(false);
    return self;
}

} // namespace

VRegisterWizardActivationPage::VRegisterWizardActivationPage(bool activationOnly, QWidget *parent)
    : VRegisterWizardPage(parent)
    , m_activationOnly(activationOnly)
{
    setupUi(this);
    m_signedIn = false;
    const auto bigBold = VFont::VFontType(VFont::Huge | VFont::Bold);
    lbTitle->setFontType(bigBold);
    lbTitle2->setFontType(bigBold);
    lbSubtitle->setFontType(VFont::Big);
    lbSubtitle2->setFontType(VFont::Big);
    glbChangeEmail->setUnderlineAtHover(true);
    glbChangeEmail->setShadeIconAtHover(true);
    VFont::adapt(glbChangeEmail, VFont::VFontType(VFont::Big | VFont::Bold | VFont::Blue));
    glbSendEmailAgain->setUnderlineAtHover(true);
    glbSendEmailAgain->setShadeIconAtHover(true);
    infotext_emailexample->setFontType(VFont::Bodytext);
    // Nothing to send before the account is signed in.
    activation->setEnabled(false);
}

VRegisterWizardActivationPage::~VRegisterWizardActivationPage() = default;

void VRegisterWizardActivationPage::initializePage()
{
    VCommMain &comm = VCommMain::instance();
    if (m_activationOnly) {
        activation->setEnabled(true);
        glbChangeEmail->setText(VContact::currentUser().privateEmail());
        m_signedIn = true;
        connect(&comm, &VCommMain::onUserIsActivated, this,
            &VRegisterWizardActivationPage::doOnUserIsActivated, Qt::UniqueConnection);
        return;
    }

    activation->setEnabled(false);
    connect(&comm, &VCommMain::onRegisterSuccess, this,
        &VRegisterWizardActivationPage::doOnRegisterSuccess, Qt::UniqueConnection);
    connect(&comm, &VCommMain::onRegisterFailed, this,
        &VRegisterWizardActivationPage::doOnRegisterFailed, Qt::UniqueConnection);
    connect(&comm, &VCommMain::onLoginSuccess, this,
        &VRegisterWizardActivationPage::doOnLoginSuccess, Qt::UniqueConnection);
    connect(&comm, &VCommMain::onLoginFailed, this, &VRegisterWizardActivationPage::doOnLoginFailed,
        Qt::UniqueConnection);
    connect(&comm, &VCommMain::onUserIsActivated, this,
        &VRegisterWizardActivationPage::doOnUserIsActivated, Qt::UniqueConnection);

    const QString email = field(QStringLiteral("ud_email")).toString();
    glbChangeEmail->setText(email);
    if (!comm.registerUser(field(QStringLiteral("ud_vorlynname")).toString(), QString(), QString(),
            field(QStringLiteral("ud_password")).toString(), email, nullptr, QHostAddress())) {
        VDEBUG("registration") << "Can not regiser!";
        showError(tr("Registration is right now not possible, please contact the vorlyn support"));
        VRegisterWizard::closeToLogin();
    }
}

bool VRegisterWizardActivationPage::validatePage()
{
    return false;
}

bool VRegisterWizardActivationPage::isComplete() const
{
    return false;
}

void VRegisterWizardActivationPage::showError(const QString &text)
{
    VMessageBox::critical(this, tr("Registration error"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void VRegisterWizardActivationPage::doOnRegisterSuccess(quint32 userId)
{
    const QByteArray digest = QCryptographicHash::hash(
        field(QStringLiteral("ud_password")).toString().toUtf8(), QCryptographicHash::Md5);
    const QString id = QString::number(userId);
    {
        VSettings core(QStringLiteral("core"), ProgramScope);
        core.beginGroup(QStringLiteral("login"));
        core.setValue(QStringLiteral("lastAccount"), id);
        core.endGroup();
    }
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(userId);
    saved.setPW(digest);
    saved.setEMail(field(QStringLiteral("ud_email")).toString());

    if (VContact::currentUser().isValid())
        VBaseUserModel::cleanup();
    if (!VBaseUserModel::initialize(id))
        VDEBUG("registration") << "The new account's contact store did not open";

    VCommMain &comm = VCommMain::instance();
    QNetworkProxy proxy = comm.usingProxy();
    if (!comm.login(id, digest, VProtocolDef::US_ONLINE, &proxy, QHostAddress(), QString()))
        VDEBUG("registration") << "Sign-in with the new account could not start";
}

void VRegisterWizardActivationPage::doOnRegisterFailed(quint32 error)
{
    VDEBUG("registration") << "Registration refused, code" << error;
    showError(tr("Registration is right now not possible, please contact the vorlyn support"));
    VRegisterWizard::closeToLogin();
}

void VRegisterWizardActivationPage::doOnLoginSuccess()
{
    // The signal also comes for the bare connection to the login server.
    if (m_signedIn || !VCommMain::instance().isOnline())
        return;
    const VContact self = vregisterWizardOwnRecord();
    self.setPrivateCountryId(VCountry::current().id());
    self.setPrivateEmail(field(QStringLiteral("ud_email")).toString());
    activation->setEnabled(true);
    m_signedIn = true;
}

void VRegisterWizardActivationPage::doOnLoginFailed(quint32 reason)
{
    VDEBUG("registration") << "Sign-in with the new account failed, reason" << reason;
    showError(tr("There are some problems occurred during registeration, please contact the "
                 "vorlyn support"));
    VRegisterWizard::closeToLogin();
}

void VRegisterWizardActivationPage::doOnUserIsActivated()
{
    Q_EMIT completeChanged();
    if (m_activationOnly)
        VRegisterWizard::closeOnActivationSuccess();
    else
        VRegisterWizard::closeOnRegisterSuccess();
}

void VRegisterWizardActivationPage::sendActivationMail()
{
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SENDACTIVATIONMAIL);
    message->addArg(
        VProtocolDef::DT_TEXT, VProtocolDef::DF_EMAIL, VContact::currentUser().privateEmail());
    message->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_LANGUAGEID, int(VLanguage::current().serverId()));
    VCommMain::instance().sendMessage(message, nullptr, this, nullptr,
        SLOT(doOnSendActivationMailFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

void VRegisterWizardActivationPage::doOnSendActivationMailFailed(Request *request)
{
    VDEBUG("registration") << "Activation mail request failed";
    showError(tr("Failed sending new activation email, please contact the vorlyn support"));
    VCommMain::instance().freeRequest(request);
}

void VRegisterWizardActivationPage::openChangeOfAddress()
{
    mainWidget->setCurrentWidget(changeEmail);
    leEMail->setText(VContact::currentUser().privateEmail());
    leEMail->selectAll();
    leEMail->setFocus();
}

void VRegisterWizardActivationPage::on_glbChangeEmail_clicked()
{
    openChangeOfAddress();
}

void VRegisterWizardActivationPage::on_pbChangeEmail_clicked()
{
    openChangeOfAddress();
}

void VRegisterWizardActivationPage::on_glbSendEmailAgain_clicked()
{
    sendActivationMail();
}

void VRegisterWizardActivationPage::on_pbSendActivationEmailAgain_clicked()
{
    sendActivationMail();
}

void VRegisterWizardActivationPage::on_leEMail_textChanged(const QString &text)
{
    pbSendActivationEmailToNewEmail->setEnabled(VorlynUtilities::isEmail(text));
}

void VRegisterWizardActivationPage::on_pbSendActivationEmailToNewEmail_clicked()
{
    if (vregisterWizardOwnRecord().setPrivateEmail(leEMail->text())) {
        sendActivationMail();
        mainWidget->setCurrentWidget(activation);
        return;
    }
    VDEBUG("registration") << "The own record refused the new address";
    showError(tr("There is an error occurred during send activation email please contact the "
                 "vorlyn support"));
    VRegisterWizard::closeToLogin();
}

} // namespace vorlyn
