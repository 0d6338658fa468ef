#include "vinvitefriends.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommnetinterface.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vinvitefriendswizard.h"
#include "vlanguage.h"
#include "vmainconfig.h"
#include "vprofiledialog.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vsettings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace vorlyn {

namespace {

const char *const InviteArea = "InviteFriends";
const QString DontShowAgainKey = QStringLiteral("invitefriends/emailcontacts/dontShowAgain");
// Room left in a frame for the header, the command part and the cipher's padding.
const int FrameBudget = VCommNetInterface::MaxFrameSize - 4096;

QList<QVariant> replyArgs(Request *request)
{
    QList<QVariant> values;
    if (!request || !request->responseMessage())
        return values;
    for (const vprotocol::ProtocolArg &arg : request->responseMessage()->args())
        values.append(arg.variant());
    return values;
}

// The bytes an argument record takes at most on the wire: type, field and length words, then
// the value (texts as UTF-8).
qsizetype recordSize(const QString &text)
{
    return 16 + text.toUtf8().size();
}

// Sends the list in as few requests as fit into a frame each, every request with the same
// layout: the fixed arguments, then the entries of its part.
void sendInFrames(const QList<Friend> &list, qsizetype fixedSize,
    const std::function<qsizetype(const Friend &)> &entrySize,
    const std::function<VProtocolMessage *(const QList<Friend> &)> &build,
    const std::function<void(VProtocolMessage *)> &send)
{
    QList<Friend> part;
    qsizetype size = fixedSize;
    for (const Friend &entry : list) {
        const qsizetype bytes = entrySize(entry);
        if (!part.isEmpty() && size + bytes > FrameBudget) {
            send(build(part));
            part.clear();
            size = fixedSize;
        }
        part.append(entry);
        size += bytes;
    }
    if (!part.isEmpty() || list.isEmpty())
        send(build(part));
}

} // namespace

static VInviteFriends *s_instance = nullptr;

VInviteFriends *VInviteFriends::Instance()
{
    VDEBUG(InviteArea);
    if (!s_instance)
        s_instance = new VInviteFriends;
    return s_instance;
}

// Made without a parent and kept for the whole run: its windows must not outlive the
// application object, which a child of the application would make them do.
VInviteFriends::VInviteFriends()
    : QObject(nullptr)
{
    m_authDialog = new VInviteFriendsAuthDialog;
    m_wizard = new VInviteFriendsWizard;
    m_importWizard = nullptr;
    VDEBUG(InviteArea);
}

VInviteFriends::~VInviteFriends()
{
    delete m_wizard.data();
    delete m_importWizard.data();
    delete m_authDialog.data();
    if (s_instance == this)
        s_instance = nullptr;
}

bool VInviteFriends::initialize()
{
    VDEBUG(InviteArea);
    return true;
}

QDialog *VInviteFriends::inviteWizard() const
{
    return m_wizard.data();
}

QDialog *VInviteFriends::importWizard() const
{
    return m_importWizard.data();
}

void VInviteFriends::startRun()
{
    m_mailClientFriends.clear();
    m_userInputFriends.clear();
    m_existingUsers.clear();
}

void VInviteFriends::showWizard()
{
    m_wizard->initWizard();
    m_wizard->show();
    m_wizard->raise();
}

void VInviteFriends::openImportWizard(const QStringList &addresses)
{
    if (VSettings(QStringLiteral("vorlyn"), UserScope).value(DontShowAgainKey, false).toBool()) {
        removeUserImportMessages();
        return;
    }
    if (!m_importWizard) {
        // A new import run: nothing of an earlier run takes part in its sorting.
        startRun();
        m_importWizard = new VInviteFriendsWizard(addresses);
    }
    m_importWizard->show();
    m_importWizard->raise();
    Q_EMIT importWizardOpened(addresses);
}

void VInviteFriends::removeUserImportMessages()
{
    QList<VProtocolMessage *> messages;
    VCommMain &comm = VCommMain::instance();
    comm.getOfflineMessages(VProtocolDef::APPL_USERIMPORT, messages);
    if (!messages.isEmpty())
        comm.removeOfflineMessages(VProtocolDef::APPL_USERIMPORT, messages, true);
}

void VInviteFriends::checkFriendsFromMailClients()
{
    VDEBUG(InviteArea);
    sendCheckIfUsersExist(m_mailClientFriends);
}

void VInviteFriends::checkFriendsFromUserInput()
{
    VDEBUG(InviteArea);
    sendCheckIfUsersExist(m_userInputFriends);
}

void VInviteFriends::sendCheckIfUsersExist(const QList<Friend> &list)
{
    VDEBUG(InviteArea) << "CMD_CL_UD_CHECKIFUSERSEXISTS" << list.size();
    const auto build = [](const QList<Friend> &part) {
        auto *message = new VProtocolMessage(
            VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_CHECKIFUSERSEXISTS);
        message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERCOUNT, uint(part.size()));
        for (const Friend &entry : part) {
            message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_EMAIL, entry.email());
            message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FIRSTNAME, entry.firstName());
            message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LASTNAME, entry.lastName());
        }
        return message;
    };
    const auto entrySize = [](const Friend &entry) {
        return recordSize(entry.email()) + recordSize(entry.firstName())
            + recordSize(entry.lastName());
    };
    sendInFrames(list, 16, entrySize, build, [this](VProtocolMessage *message) {
        VCommMain::instance().sendMessage(message, nullptr, this,
            SLOT(checkIfUsersExistSucceeded(vorlyn::Request *)), SLOT(checkIfUsersExistFailed(vorlyn::Request *)),
            nullptr, Qt::AutoConnection);
    });
}

void VInviteFriends::sendMail(const QList<Friend> &list)
{
    VDEBUG(InviteArea) << "CMD_CL_RECO_SENDMAIL" << list.size();
    QString mandator;
    if (VMainConfig *config = VMainConfig::instance())
        mandator = config->mandator();
    const auto build = [this, mandator](const QList<Friend> &part) {
        auto *message = new VProtocolMessage(
            VProtocolDef::APPL_RECOMMENDATION, VProtocolDef::CMD_CL_RECO_SENDMAIL);
        message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_LANGUAGEID,
            uint(VLanguage::current().serverId()));
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FROMNAME, m_fromName);
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_FROMMAIL, m_fromMail);
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_INFOTEXT, m_infoText);
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LONGMANDATORID, mandator);
        message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_TOMAILCOUNT, uint(part.size()));
        for (const Friend &entry : part)
            message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_TOMAIL, entry.email());
        return message;
    };
    const qsizetype fixedSize = 32 + recordSize(m_fromName) + recordSize(m_fromMail)
        + recordSize(m_infoText) + recordSize(mandator);
    const auto entrySize = [](const Friend &entry) { return recordSize(entry.email()); };
    sendInFrames(list, fixedSize, entrySize, build, [this](VProtocolMessage *message) {
        VCommMain::instance().sendMessage(message, nullptr, this, SLOT(sendMailSucceeded(vorlyn::Request *)),
            SLOT(sendMailFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
    });
}

void VInviteFriends::sendRecoAuthRequest(quint32 userId, const QString &text)
{
    VDEBUG(InviteArea) << "CMD_CL_RECO_SENDRECOAUTHREQUEST";
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_RECOMMENDATION, VProtocolDef::CMD_CL_RECO_SENDRECOAUTHREQUEST);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_TOUSERID, userId);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_AUTHINFOTEXT, text);
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(recoAuthRequestSucceeded(vorlyn::Request *)), SLOT(recoAuthRequestFailed(vorlyn::Request *)), nullptr,
        Qt::AutoConnection);
}

void VInviteFriends::sendAnswer(
    quint32 userId, quint16 command, const char *success, const char *failed)
{
    // Only a requester whose request arrived gets an answer, and only one.
    if (m_answersEnabled == 0 || !m_pendingRequesters.remove(userId))
        return;
    m_answersEnabled = quint32(m_pendingRequesters.size());
    auto *message = new VProtocolMessage(VProtocolDef::APPL_RECOMMENDATION, command);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, userId);
    VCommMain::instance().sendMessage(
        message, nullptr, this, success, failed, nullptr, Qt::AutoConnection);
}

void VInviteFriends::sendRecoAuthRequestAllow(quint32 userId)
{
    VDEBUG(InviteArea) << "CMD_CL_RECO_ALLOWRECOAUTHREQUEST";
    sendAnswer(userId, VProtocolDef::CMD_CL_RECO_ALLOWRECOAUTHREQUEST,
        SLOT(sendRecoAuthRequestAllowSucceeded(vorlyn::Request *)),
        SLOT(sendRecoAuthRequestAllowFailed(vorlyn::Request *)));
}

void VInviteFriends::sendRecoAuthRequestReject(quint32 userId)
{
    VDEBUG(InviteArea) << "CMD_CL_RECO_REJECTRECOAUTHREQUEST";
    sendAnswer(userId, VProtocolDef::CMD_CL_RECO_REJECTRECOAUTHREQUEST,
        SLOT(sendRecoAuthRequestRejectSucceeded(vorlyn::Request *)),
        SLOT(sendRecoAuthRequestRejectFailed(vorlyn::Request *)));
}

void VInviteFriends::sendShowProfile(quint32 userId)
{
    VDEBUG(InviteArea) << "CMD_M_CL_SHOWBUDDYPROFILE";
    if (userId == 0)
        return;
    // The requester's profile opens in the contact profile dialog; a requester who is no
    // contact yet is kept only until sign-out.
    VContact contact = VContact::fromVorlynId(userId);
    if (!contact.isValid())
        contact = VContact::createContactFromVorlynId(userId, true);
    if (!contact.isValid())
        return;
    VProfileDialog *dialog = VProfileDialog::instance();
    dialog->selectContact(contact);
    dialog->show();
    dialog->raise();
}

void VInviteFriends::sendGetPublicUserData(quint32 userId, QObject *dialog)
{
    VDEBUG(InviteArea) << "CMD_CL_UD_GETPUBLICUSERDATA";
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETPUBLICUSERDATA);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, userId);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1u);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELD, 2u);
    VCommMain::instance().sendMessage(message, nullptr, dialog,
        SLOT(getPublicUserDataSucceeded(vorlyn::Request *)), SLOT(getPublicUserDataFailed(vorlyn::Request *)), nullptr,
        Qt::AutoConnection);
}

void VInviteFriends::prepareInvitations()
{
    m_requestFriends.clear();
    m_mailFriends.clear();
    // Rebuilt each time: a contact removed since the last sort is no contact any more.
    m_contactIds.clear();
    const VContactList contacts
        = VBaseUserModel::contactListByTagList(QStringList { QStringLiteral("contactlist") });
    for (const VContact &contact : contacts) {
        bool number = false;
        const quint32 id
            = contact.defaultCommunicationChannel(Vo::VorlynRovedavov).id().toUInt(&number, 10);
        if (number)
            m_contactIds.insert(id);
    }

    // One request per user and one mail per address, however often they were listed.
    QSet<quint32> requested;
    QSet<QString> mailed;
    const auto sort = [&](const QList<Friend> &source) {
        for (const Friend &entry : source) {
            const auto found = m_existingUsers.constFind(entry.email());
            if (found == m_existingUsers.cend()) {
                const QString key = entry.email().toLower();
                if (!mailed.contains(key)) {
                    mailed.insert(key);
                    m_mailFriends.append(entry);
                }
            } else if (!m_contactIds.contains(found->userId())
                && !requested.contains(found->userId())) {
                requested.insert(found->userId());
                m_requestFriends.append(*found);
            }
        }
    };
    sort(m_mailClientFriends);
    sort(m_userInputFriends);
}

void VInviteFriends::sendInvitations()
{
    for (const Friend &entry : std::as_const(m_requestFriends))
        requestAuthorization(entry.userId(), entry.email(), m_infoText);
    if (!m_mailFriends.isEmpty())
        sendMail(m_mailFriends);
}

void VInviteFriends::requestAuthorization(quint32 userId, const QString &email, const QString &text)
{
    const QString id = QString::number(userId);
    // A contact that already holds this user's channel is used again.
    VContact contact = VContact::contactOf(Vo::VorlynRovedavov, id);
    if (!contact.isValid()) {
        contact = VContact::createNewContact(QString(), QStringLiteral("all"));
        if (!contact.isValid())
            return;
        contact.addCommunicationChannel(Vo::VorlynRovedavov, id, VContact::currentUserVorlynId());
        contact.setDefaultCommunicationChannel(Vo::VorlynRovedavov, id, QString(),
            Vo::DefaultCommunicationChannel(400));
    }
    if (!email.isEmpty() && !contact.communicationChannel(Vo::Email, email).isValid()) {
        contact.addCommunicationChannel(Vo::Email, email, QStringLiteral("default"));
        contact.setCommunicationChannelScope(
            Vo::Email, email, QString(), Vo::CommunicationChannelScope(2));
        contact.setDefaultCommunicationChannel(
            Vo::Email, email, QString(), Vo::DefaultCommunicationChannel(400));
    }
    VComponentCommunication::emitRequestAuthorization(
        contact.communicationChannel(Vo::VorlynRovedavov, id), text);
}

void VInviteFriends::refreshSummaries()
{
    for (VInviteFriendsWizard *wizard : { m_wizard.data(), m_importWizard.data() }) {
        if (wizard && wizard->isVisible() && wizard->currentId() == VInviteFriendsWizard::PageSummary)
            wizard->currentPage()->initializePage();
    }
}

void VInviteFriends::checkIfUsersExistSucceeded(Request *request)
{
    VDEBUG(InviteArea);
    // The answers of all checks of a run add up; a run starts with none.
    const QList<QVariant> values = replyArgs(request);
    for (qsizetype i = 1; i + 3 < values.size(); i += 4) {
        Friend found;
        found.setEmail(values.at(i).toString());
        found.setUserId(values.at(i + 1).toUInt());
        found.setFirstName(values.at(i + 2).toString());
        found.setLastName(values.at(i + 3).toString());
        m_existingUsers.insert(found.email(), found);
    }
    VCommMain::instance().freeRequest(request);
    refreshSummaries();
}

void VInviteFriends::checkIfUsersExistFailed(Request *request)
{
    VDEBUG(InviteArea) << "failed" << (request ? request->requestFlag() : 0u);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::receivedRecoAuthRequest(Request *request)
{
    const VProtocolMessage *push = request ? request->requestMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args
        = push ? push->args() : QList<vprotocol::ProtocolArg>();
    bool number = false;
    const quint32 userId = args.size() >= 2 ? args.at(0).variant().toUInt(&number) : 0;
    if (!number || userId == 0) {
        VCommMain::instance().requestFailed(request, 0, nullptr);
        return;
    }
    const QString message = args.at(1).variant().toString();
    VCommMain::instance().requestSucceeded(request, nullptr);

    m_pendingRequesters.insert(userId);
    m_answersEnabled = quint32(m_pendingRequesters.size());
    // One window per request: the one made at start serves the first.
    VInviteFriendsAuthDialog *dialog = m_authDialog;
    if (!dialog || dialog->userId() != 0)
        dialog = new VInviteFriendsAuthDialog;
    m_authDialog = dialog;
    dialog->setRequest(userId, message);
    dialog->show();
    dialog->raise();
}

void VInviteFriends::openInviteFriends(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendRecoAuthRequestAllowSucceeded(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendRecoAuthRequestAllowFailed(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendRecoAuthRequestRejectSucceeded(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendRecoAuthRequestRejectFailed(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::recoAuthRequestSucceeded(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::recoAuthRequestFailed(Request *request)
{
    VDEBUG(InviteArea) << (request ? request->requestFlag() : 0u);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendMailSucceeded(Request *request)
{
    VDEBUG(InviteArea);
    VCommMain::instance().freeRequest(request);
}

void VInviteFriends::sendMailFailed(Request *request)
{
    const quint32 code = request ? request->requestFlag() : 0;
    if (code == 5)
        VDEBUG(InviteArea) << "REQERR_INVALIDMESSAGE";
    VDEBUG(InviteArea) << "Error" << code;
    VCommMain::instance().freeRequest(request);
}

VInviteFriendsAuthDialog::VInviteFriendsAuthDialog()
    : QDialog(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Authorization request"));
    setFixedSize(430, 260);

    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/autorisierung")));
    row->addWidget(picture);
    auto *column = new QVBoxLayout;
    row->addLayout(column);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setTextFormat(Qt::RichText);
    column->addWidget(m_nameLabel);
    auto *explanation = new QLabel(tr("Wants to add you to his contact list which is only "
                                      "possible when you agree. If you agree, the contact will "
                                      "also be added to your contact list. You can delete the "
                                      "contact at any time."),
        this);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    column->addSpacing(8);
    auto *left = new QLabel(tr("The following message has been left for you:"), this);
    left->setWordWrap(true);
    column->addWidget(left);
    column->addSpacing(2);
    m_messageBox = new QTextEdit(this);
    m_messageBox->setMaximumHeight(100);
    m_messageBox->setAcceptRichText(false);
    m_messageBox->setReadOnly(true);
    column->addWidget(m_messageBox);
    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto *profile = new QPushButton(tr("Show profile"), this);
    auto *accept = new QPushButton(tr("Accept"), this);
    auto *decline = new QPushButton(tr("Decline"), this);
    profile->setObjectName(QStringLiteral("showProfile"));
    accept->setObjectName(QStringLiteral("accept"));
    decline->setObjectName(QStringLiteral("decline"));
    buttons->addWidget(profile);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(decline);

    connect(profile, &QPushButton::clicked, this, &VInviteFriendsAuthDialog::sendShowProfile);
    connect(accept, &QPushButton::clicked, this, &VInviteFriendsAuthDialog::sendRecoAuthRequestAllow);
    connect(
        decline, &QPushButton::clicked, this, &VInviteFriendsAuthDialog::sendRecoAuthRequestReject);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);
}

void VInviteFriendsAuthDialog::showName(const QString &name)
{
    // The name comes from the server: shown as text, never as markup.
    m_nameLabel->setText(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>"));
}

void VInviteFriendsAuthDialog::setRequest(quint32 userId, const QString &message)
{
    m_userId = userId;
    m_message = message;
    m_messageBox->setPlainText(message);
    showName(QString::number(userId));
    VInviteFriends::Instance()->sendGetPublicUserData(userId, this);
}

void VInviteFriendsAuthDialog::getPublicUserDataSucceeded(Request *request)
{
    const QList<QVariant> values = replyArgs(request);
    if (values.size() >= 2)
        showName(values.at(1).toString());
    VCommMain::instance().freeRequest(request);
}

void VInviteFriendsAuthDialog::getPublicUserDataFailed(Request *request)
{
    showName(QString::number(m_userId));
    VCommMain::instance().freeRequest(request);
}

void VInviteFriendsAuthDialog::sendShowProfile()
{
    VInviteFriends::Instance()->sendShowProfile(m_userId);
    close();
}

void VInviteFriendsAuthDialog::sendRecoAuthRequestAllow()
{
    VInviteFriends::Instance()->sendRecoAuthRequestAllow(m_userId);
    close();
}

void VInviteFriendsAuthDialog::sendRecoAuthRequestReject()
{
    VInviteFriends::Instance()->sendRecoAuthRequestReject(m_userId);
    close();
}

} // namespace vorlyn
