#include "vorlynlostpassword.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vmainconfig.h"
#include "vprotocolmessage.h"

namespace vorlyn {

VorlynLostpassword::VorlynLostpassword(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    swPages->setCurrentIndex(0);
    label->setFontType(VFont::Headline);
    for (VLabel *text : { label_2, label_5, lbText })
        text->setFontType(VFont::Bodytext);
    VCommMain &comm = VCommMain::instance();
    pbGetPW->setEnabled(comm.isConnectedToLoginServer());
    label_5->setTextFormat(Qt::RichText);
    lbText->setTextFormat(Qt::PlainText);
    connect(&comm, &VCommMain::onLoginSuccess, this, &VorlynLostpassword::onLoginSuccess);
    setAttribute(Qt::WA_DeleteOnClose);
}

VorlynLostpassword::~VorlynLostpassword() = default;

void VorlynLostpassword::checkIfUserExists(const QString &email)
{
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_CHECKIFUSERSEXISTS);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERCOUNT, 1u);
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_EMAIL, email);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FIRSTNAME, QString());
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LASTNAME, QString());
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(checkIfUserExistsSuccess(vorlyn::Request *)),
        SLOT(checkIfUserExistsFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

void VorlynLostpassword::sendResetPasswortEmail(quint32 userId)
{
    QString mandator;
    if (VMainConfig *config = VMainConfig::instance())
        mandator = config->mandator();
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SENDRESETPASSWORDMAIL);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, userId);
    message->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_LANGUAGEID, int(VLanguage::current().serverId()));
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_MANDATORID, mandator);
    message->addArg(
        VProtocolDef::DT_TEXT, VProtocolDef::DF_MAILSUBJECT, tr("vorlyn reset passwort"));
    // The server replaces "%a" with the user's name.
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MAILTEXT,
        QString(tr("Hello %a,\nclick the following link to set your new password:")
            + QStringLiteral("\n\n")));
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(sendResetPasswortEmailSuccess(vorlyn::Request *)),
        SLOT(sendResetPasswortEmailFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

void VorlynLostpassword::on_pbGetPW_clicked()
{
    const QString text = leId_EMail->text().trimmed();
    if (text.contains(QLatin1Char('@'))) {
        checkIfUserExists(text);
    } else {
        bool number = false;
        const quint32 userId = text.toUInt(&number, 10);
        if (!number) {
            // Neither an address nor a VorlynId: asking for user 0 would only mislead.
            VDEBUG("VorlynLostpassword")
                << "Lost password: the text is neither an e-mail address nor a "
                   "VorlynId";
            showFailure();
            return;
        }
        sendResetPasswortEmail(userId);
    }
    swPages->setEnabled(false);
}

void VorlynLostpassword::on_pbGoBack_clicked()
{
    done(QDialog::Accepted);
}

void VorlynLostpassword::onLoginSuccess()
{
    pbGetPW->setEnabled(true);
}

void VorlynLostpassword::checkIfUserExistsSuccess(Request *request)
{
    const VProtocolMessage *reply = request ? request->responseMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    if (args.isEmpty()) {
        VDEBUG("VorlynLostpassword") << "Lost password: user look-up answered without arguments";
        showFailure();
    } else if (args.at(0).variant().toUInt() == 0) {
        showResult(tr("there was no suitable users of this %1 e-mail address found")
                       .arg(leId_EMail->text()));
    } else {
        bool number = false;
        const quint32 userId = args.size() > 2 ? args.at(2).variant().toUInt(&number) : 0;
        if (!number || userId == 0) {
            VDEBUG("VorlynLostpassword")
                << "Lost password: user look-up found users but named no user id";
            showFailure();
        } else {
            sendResetPasswortEmail(userId);
        }
    }
    VCommMain::instance().freeRequest(request);
}

void VorlynLostpassword::checkIfUserExistsFailed(Request *request)
{
    VDEBUG("VorlynLostpassword") << "Lost password: user look-up failed";
    showFailure();
    VCommMain::instance().freeRequest(request);
}

void VorlynLostpassword::sendResetPasswortEmailSuccess(Request *request)
{
    VCommMain::instance().freeRequest(request);
    showResult(lbText->text());
}

void VorlynLostpassword::sendResetPasswortEmailFailed(Request *request)
{
    VDEBUG("VorlynLostpassword") << "Lost password: reset mail request failed";
    showFailure();
    VCommMain::instance().freeRequest(request);
}

void VorlynLostpassword::showResult(const QString &text)
{
    swPages->setEnabled(true);
    lbText->setText(text);
    swPages->setCurrentIndex(1);
}

void VorlynLostpassword::showFailure()
{
    showResult(tr("Failed to request e-mail please try again later"));
}

} // namespace vorlyn
