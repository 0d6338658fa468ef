#include "vadvertisement.h"

#include "request.h"
#include "vadvertisementdata.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vmainconfig.h"
#include "vorlynutilities.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VAdvertisement> s_vAdvertisement;

enum VAdvertisementSlot { ContactListSlot = 1, ChatSlot = 2, StartScreenSlot = 3 };

// The slot request's fields that the protocol dictionary does not name.
const quint16 s_adSlotCountField = 982;
const quint16 s_adSlotIdField = 983;
const quint16 s_getUrlsAndInfosCommand = 3;

} // namespace

VAdvertisement *VAdvertisement::instance()
{
    if (!s_vAdvertisement)
        s_vAdvertisement = new VAdvertisement;
    return s_vAdvertisement;
}

VAdvertisement::VAdvertisement()
{
    VCommMain *comm = VCommMain::instancePtr();
    connect(comm, &VCommMain::onLoginSuccess, this, &VAdvertisement::onLogin);
    connect(comm, &VCommMain::onLogout, this, &VAdvertisement::onLogout);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signIn, this,
        &VAdvertisement::onLogin);
}

VAdvertisement::~VAdvertisement()
{
    clearRecords();
}

QString VAdvertisement::startScreenUrl() const
{
    const VAdvertisementData *record = m_records.value(StartScreenSlot);
    return record ? record->pageUrl().toString(QUrl::FullyEncoded) : QString();
}

int VAdvertisement::startScreenValue() const
{
    const VAdvertisementData *record = m_records.value(StartScreenSlot);
    return record ? record->value() : -1;
}

QString VAdvertisement::startScreenData() const
{
    const VAdvertisementData *record = m_records.value(StartScreenSlot);
    return record ? QString::fromUtf8(record->serverData()) : QString();
}

void VAdvertisement::onLogin()
{
    if (m_received)
        return;
    VCommMain *comm = VCommMain::existingInstance();
    if (!comm || !comm->isOnline()) {
        VDEBUG("vadvertisement") << "login success but not online?";
        return;
    }
    if (VorlynUtilities::hasStartParameter(QStringLiteral("--gfjzkkvnmuzgyiosfhjcsnxkj"))
        && VContact::currentUserVorlynId().toUInt() < 400000)
        return;
    if (m_requestPending)
        return;
    m_requestPending = true;

    QString mandator;
    if (VMainConfig *config = VMainConfig::instance())
        mandator = config->mandator();
    auto *message = new VProtocolMessage(VProtocolDef::APPL_MANDATOR, s_getUrlsAndInfosCommand);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_LONGMANDATORID, mandator);
    message->addArg(VProtocolDef::DT_UINT16, s_adSlotCountField, 3);
    message->addArg(VProtocolDef::DT_UINT32, s_adSlotIdField, 1u);
    message->addArg(VProtocolDef::DT_UINT32, s_adSlotIdField, 2u);
    message->addArg(VProtocolDef::DT_UINT32, s_adSlotIdField, 3u);
    comm->sendMessage(message, nullptr, this, SLOT(soonGetUrlsAndInfosSucceeded(vorlyn::Request *)),
        SLOT(soonGetUrlsAndInfosFailed(vorlyn::Request *)));
}

void VAdvertisement::onLogout()
{
    m_received = false;
    m_enabled = false;
    m_requestPending = false;
    clearRecords();
}

void VAdvertisement::clearRecords()
{
    const QMap<int, VAdvertisementData *> records = m_records;
    m_records.clear();
    qDeleteAll(records);
}

void VAdvertisement::soonGetUrlsAndInfosFailed(Request *request)
{
    m_requestPending = false;
    VCommMain::instance().freeRequest(request);
}

void VAdvertisement::soonGetUrlsAndInfosSucceeded(Request *request)
{
    m_requestPending = false;
    readReply(request);
    VCommMain::instance().freeRequest(request);
    m_received = true;
}

void VAdvertisement::readReply(const Request *request)
{
    const VProtocolMessage *reply = request ? request->responseMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    qsizetype at = 0;
    const auto next = [&args, &at](QVariant *value) {
        if (at >= args.size())
            return false;
        *value = args.at(at++).variant();
        return true;
    };
    QVariant value;
    if (!next(&value))
        return;
    m_enabled = (value.toUInt() & 1u) == 0;
    if (!next(&value) || value.toInt() <= 0)
        return;
    const int count = value.toInt();
    for (int i = 0; i < count; ++i) {
        QVariant slot, number, address, interval, data;
        if (!next(&slot) || !next(&number) || !next(&address) || !next(&interval) || !next(&data))
            return;
        const QByteArray addressBytes = address.toByteArray();
        const QUrl pageUrl = addressBytes.contains('%') ? QUrl::fromEncoded(addressBytes)
                                                        : QUrl(QString::fromUtf8(addressBytes));
        auto *record = new VAdvertisementData(
            slot.toInt(), number.toInt(), pageUrl, interval.toInt(), data.toByteArray());
        delete m_records.value(record->slot());
        m_records.insert(record->slot(), record);

        if (!m_enabled || record->slot() == -1)
            continue;
        if (record->slot() == StartScreenSlot) {
            emit onStartScreenAdChanged(QString::fromUtf8(addressBytes), record->value(),
                QString::fromUtf8(record->serverData()));
        } else {
            connect(record, &VAdvertisementData::onChanged, this, &VAdvertisement::soonDataChanged);
            // The chat line loads only when a chat asks for it; that comes with the chat.
            if (record->slot() != ChatSlot)
                record->refresh();
        }
    }
}

void VAdvertisement::soonDataChanged()
{
    auto *record = qobject_cast<VAdvertisementData *>(sender());
    if (record && record->slot() == ContactListSlot)
        emit onContactListAdChanged();
}

} // namespace vorlyn
