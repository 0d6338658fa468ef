#include "vpassworddialog.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vsexyback.h"
#include "vstatusbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <openssl/evp.h>

namespace vorlyn {

namespace {

const char AlertPicture[] = ":/alert-128x128.png";
const int MinimumPasswordLength = 5;

} // namespace

VPasswordDialog::VPasswordDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *back = new VSexyBack(this);
    setupUi(back);
    const QPixmap alert(QString::fromLatin1(AlertPicture));
    m_Label->setPixmap(alert);
    m_Label->setMinimumSize(alert.size());
    layout->addWidget(back);

    auto *statusBar = new VStatusBar(this);
    statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(statusBar);
    auto *buttons = new QWidget(statusBar);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch();
    m_okButton = new QPushButton(tr("Ok"), buttons);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    buttonLayout->addWidget(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &VPasswordDialog::accept);
    statusBar->addWidget(buttons, 1);

    retranslate();
    setFixedSize(450, 270);
}

VPasswordDialog::~VPasswordDialog() = default;

QByteArray VPasswordDialog::passwordDigest(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(utf8.constData(), size_t(utf8.size()), digest, &length, EVP_md5(), nullptr)
        != 1) {
        VDEBUG("VPasswordDialog") << "The password digest failed";
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

void VPasswordDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        retranslate();
        return;
    }
    QDialog::changeEvent(event);
}

void VPasswordDialog::retranslate()
{
    setWindowTitle(QCoreApplication::translate("Form_passwordDialog", "Change Password"));
    m_okButton->setText(tr("Ok"));
}

void VPasswordDialog::accept()
{
    if (isWaitingForAnswer())
        return;
    VLoginUserData account
        = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());
    if (!account.isValid()) {
        VDEBUG("VPasswordDialog") << "No saved login account for the signed-in user";
        return;
    }
    const QByteArray current = passwordDigest(lineEdit_CurrentPW->text());
    if (current.isEmpty() || current != account.password()) {
        warn(tr("The current password is wrong."));
        return;
    }
    const QString newPassword = lineEdit_newPW->text();
    if (newPassword != lineEdit_confirmPW->text()) {
        warn(tr("In new password and confirm password must be the same password."));
        return;
    }
    if (newPassword.size() < MinimumPasswordLength) {
        warn(tr("The password must have minimum 5 characters."));
        return;
    }
    const QByteArray digest = passwordDigest(newPassword);
    if (digest.isEmpty())
        return;

    auto *message
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SAVEUSERDATA);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1u);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_PASSWORD, newPassword);
    // The digest is kept until the server confirms the change; without a connection the failure
    // arrives before sendMessage returns.
    m_pendingDigest = digest;
    m_okButton->setEnabled(false);
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(doOnPasswordChanged(vorlyn::Request *)),
        SLOT(doOnPasswordChangeFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

void VPasswordDialog::doOnPasswordChanged(Request *request)
{
    VCommMain::instance().freeRequest(request);
    const QByteArray digest = m_pendingDigest;
    m_pendingDigest.clear();
    m_okButton->setEnabled(true);
    VLoginUserData account
        = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());
    if (account.isValid())
        account.setPW(digest);
    else
        VDEBUG("VPasswordDialog") << "The saved login account is gone; no digest kept";
    QDialog::accept();
}

void VPasswordDialog::doOnPasswordChangeFailed(Request *request)
{
    const quint32 code = request && request->responseMessage()
        ? request->responseMessage()->command().errorCode()
        : 0;
    VCommMain::instance().freeRequest(request);
    VDEBUG("VPasswordDialog") << "The server did not change the password, error" << code;
    m_pendingDigest.clear();
    m_okButton->setEnabled(true);
    warn(tr("The password could not be changed. Your current password stays valid."));
}

void VPasswordDialog::warn(const QString &text)
{
    VMessageBox::warning(
        this, QString(), tr("Change password"), text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace vorlyn
