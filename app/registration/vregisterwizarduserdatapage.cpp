#include "vregisterwizarduserdatapage.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vfont.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"
#include "vregisterwizard.h"

#include <QEvent>
#include <QWizard>

namespace vorlyn {

VRegisterWizardUserDataPage::VRegisterWizardUserDataPage(QWidget *parent)
    : VRegisterWizardPage(parent)
{
    setupUi(this);
    leVorlynName->setFocus();
    m_addressChecked = false;

    lbTitle->setFontType(VFont::VFontType(VFont::Huge | VFont::Bold));
    lbSubtitle->setFontType(VFont::VFontType(VFont::Big | VFont::Bold));
    lbSubtitle->setWordWrap(false);
    for (VLinkButton *link : { glbSignIn, glbCancel }) {
        link->setTextElideMode(Qt::ElideRight);
        link->setUnderlineAtHover(true);
        link->setShadeIconAtHover(true);
        VFont::adapt(
            link, VFont::VFontType(VFont::Big | VFont::Bold | VFont::Blue | VFont::Underlined));
    }
    for (QLineEdit *field : { leVorlynName, leEMail, lePw, lePWRetry })
        VFont::adapt(field, VFont::Bodytext);
    lbErrorMessage->setFontType(VFont::Advice_big);
    label_8->setFontType(VFont::Advice_big);
    for (VLabel *label : { label_3, label_5, label_7, label_6 })
        label->setTextFormat(Qt::RichText);

    lbErrorMessage->hide();
    infotext_email->hide();
    infotext_pw->hide();

    for (QLineEdit *field : { leVorlynName, leEMail, lePw })
        field->installEventFilter(this);

    VCommMain &comm = VCommMain::instance();
    pbCreateAccount->setEnabled(comm.isConnectedToLoginServer());
    connect(
        &comm, &VCommMain::onLoginSuccess, this, &VRegisterWizardUserDataPage::doOnLoginSuccess);
}

VRegisterWizardUserDataPage::~VRegisterWizardUserDataPage() = default;

QString VRegisterWizardUserDataPage::errorStyleSheet()
{
    return QStringLiteral("* { border-width: 1px; border-style: solid; border-color: rgb(%1); }")
        .arg(QStringLiteral("255, 131, 22"));
}

bool VRegisterWizardUserDataPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn
        && (watched == leVorlynName || watched == leEMail || watched == lePw)) {
        infotext_nickname->setVisible(watched == leVorlynName);
        infotext_email->setVisible(watched == leEMail);
        infotext_pw->setVisible(watched == lePw);
    }
    return VRegisterWizardPage::eventFilter(watched, event);
}

void VRegisterWizardUserDataPage::showEvent(QShowEvent *event)
{
    VRegisterWizardPage::showEvent(event);
    // The pages share one dialog, which keeps one default button: this page's while it shows.
    pbCreateAccount->setDefault(true);
    leVorlynName->setFocus();
}

void VRegisterWizardUserDataPage::initializePage()
{
    registerFieldOnce(QStringLiteral("ud_vorlynname"), leVorlynName, true);
    registerFieldOnce(QStringLiteral("ud_email"), leEMail, true);
    registerFieldOnce(QStringLiteral("ud_password"), lePw, true);
    leVorlynName->setFocus();
}

void VRegisterWizardUserDataPage::cleanupPage()
{
    leVorlynName->setFocus();
    for (QLineEdit *field : { leVorlynName, leEMail, lePw, lePWRetry })
        field->setStyleSheet(QString());
    m_addressChecked = false;
}

void VRegisterWizardUserDataPage::markError(QLineEdit *field, const QString &text, bool selectAll)
{
    field->setStyleSheet(errorStyleSheet());
    field->setFocus();
    if (selectAll)
        field->selectAll();
    lbErrorMessage->setText(text);
    lbErrorMessage->show();
}

bool VRegisterWizardUserDataPage::validatePage()
{
    for (QLineEdit *field : { leVorlynName, lePw, lePWRetry, leEMail })
        field->setStyleSheet(QString());
    lbErrorMessage->hide();

    if (leVorlynName->text().isEmpty()) {
        markError(leVorlynName, tr("Please enter a valid username."), false);
        return false;
    }
    if (!VorlynUtilities::isEmail(leEMail->text())) {
        markError(leEMail, tr("This EMail adress is not a valid."), true);
        return false;
    }
    if (lePw->text().size() < 5) {
        markError(lePw, tr("Your password is to short."), true);
        return false;
    }
    if (lePWRetry->text() != lePw->text()) {
        markError(lePWRetry, tr("Your password retry dosen't match."), true);
        return false;
    }
    if (!VRegisterWizardPage::validatePage())
        return false;

    if (m_addressChecked)
        return true;
    sendCheckIfUserExists();
    return m_addressChecked;
}

void VRegisterWizardUserDataPage::sendCheckIfUserExists()
{
    lbErrorMessage->hide();
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_CHECKIFUSERSEXISTS);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERCOUNT, 1u);
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_EMAIL, leEMail->text());
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FIRSTNAME, QString());
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LASTNAME, QString());
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(doOnCheckIfUserExistsSuccess(vorlyn::Request *)),
        SLOT(doOnCheckIfUserExistsFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

bool VRegisterWizardUserDataPage::isComplete() const
{
    return m_addressChecked;
}

int VRegisterWizardUserDataPage::nextId() const
{
    return 1;
}

void VRegisterWizardUserDataPage::on_glbSignIn_clicked()
{
    VRegisterWizard::closeToLogin();
}

void VRegisterWizardUserDataPage::on_glbCancel_clicked()
{
    VRegisterWizard::closeToLogin();
}

void VRegisterWizardUserDataPage::on_pbCreateAccount_clicked()
{
    validatePage();
}

void VRegisterWizardUserDataPage::doOnLoginSuccess()
{
    pbCreateAccount->setEnabled(true);
    Q_EMIT completeChanged();
}

void VRegisterWizardUserDataPage::doOnCheckIfUserExistsSuccess(Request *request)
{
    const VProtocolMessage *reply = request ? request->responseMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    if (!args.isEmpty()) {
        if (args.first().variant().toUInt() != 0) {
            leEMail->setStyleSheet(errorStyleSheet());
            leEMail->setFocus();
            leEMail->selectAll();
            lbErrorMessage->setText(
                tr("This EMail adress already exists, please enter another EMail adress."));
            lbErrorMessage->show();
            m_addressChecked = false;
        } else {
            leEMail->setStyleSheet(QString());
            m_addressChecked = true;
            if (QWizard *owner = wizard())
                owner->next();
        }
    }
    VCommMain::instance().freeRequest(request);
}

void VRegisterWizardUserDataPage::doOnCheckIfUserExistsFailed(Request *request)
{
    VDEBUG("registration") << "Address check failed";
    VCommMain::instance().freeRequest(request);
}

} // namespace vorlyn
