// The contact search: conditions become server requests, every answer becomes contacts of the
// store (users not known yet are deleted again at logout), the hits go back through the store's
// found signal, their pictures and states are queued for the lazy region. The "S: Search"
// region of the main loop works off one answer per pass. Everything runs in the synchronizer's
// thread; the store's search signals and the relays of found and searchEnded cross threads
// queued.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vimcommcontactsynchronizer.h"
#include "vprotocoldef.h"
#include "vsyncanswerreader.h"

#include "listemptytransition.h"

#include <QSignalTransition>
#include <QState>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

// One row of a search answer.
struct SearchHit
{
    quint32 vorlynId = 0;
    QString userName;
    QString firstName;
    QString lastName;
    Vo::Gender gender = Vo::Gender(0);
    quint32 age = 0;
};

QString searchText(VSyncAnswerReader &reader, int field)
{
    const std::optional<QVariant> value = reader.take(field, VProtocolDef::DT_TEXT);
    return value ? VSyncAnswerReader::utf8(*value) : QString();
}

quint32 searchNumber(VSyncAnswerReader &reader, int field)
{
    const std::optional<QVariant> value = reader.take(field, VProtocolDef::DT_UINT8);
    return value ? value->toUInt() : 0;
}

// The rows of the answer, in order, each VorlynId once. A row without its VorlynId ends the
// reading; other missing fields read as empty.
QList<SearchHit> readSearchHits(const Request *request)
{
    VSyncAnswerReader reader(request);
    QList<SearchHit> hits;
    if (!reader.isValid())
        return hits;
    const quint32 count = reader.count(VSynchronizerProtocolMessage::DF_USERCOUNT);
    QSet<quint32> seen;
    for (quint32 i = 0; i < count; ++i) {
        const std::optional<QVariant> id
            = reader.take(VSynchronizerProtocolMessage::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id || id->toUInt() == 0) {
            VSyncAnswerReader::stopped("Search", i, count);
            break;
        }
        SearchHit hit;
        hit.vorlynId = id->toUInt();
        hit.userName = searchText(reader, VSynchronizerProtocolMessage::DF_USERNAME);
        hit.firstName = searchText(reader, VSynchronizerProtocolMessage::DF_FIRSTNAME);
        hit.lastName = searchText(reader, VSynchronizerProtocolMessage::DF_LASTNAME);
        hit.gender = VProtocolDef::genderFromProtocol(
            int(searchNumber(reader, VSynchronizerProtocolMessage::DF_GENDER)));
        hit.age = searchNumber(reader, VSynchronizerProtocolMessage::DF_AGE);
        // The seventh argument of a row is read over, whatever it is.
        reader.skip(1);
        if (seen.contains(hit.vorlynId))
            continue;
        seen.insert(hit.vorlynId);
        hits.append(hit);
    }
    return hits;
}

VContact searchContactOf(quint32 vorlynId)
{
    return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(vorlynId), QString());
}

// Takes the heap copy of the search id out of a search request.
QUuid takeSearchId(Request *request)
{
    auto *id = static_cast<QUuid *>(request->userData());
    const QUuid copy = id ? *id : QUuid();
    delete id;
    return copy;
}

} // namespace

void VContactSynchronizer::initSearch()
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::searchGlobal, this, &VContactSynchronizer::startSearchGlobal);
    connect(store, &VBaseUserModel::signalSearchVorlynId, this,
        &VContactSynchronizer::startSearchVorlynId);
    connect(this, &VContactSynchronizer::found, store, &VBaseUserModel::found);
    connect(this, &VContactSynchronizer::searchEnded, store, &VBaseUserModel::searchEnded);
}

void VContactSynchronizer::createSearchStates(QState *parent)
{
    using Self = VContactSynchronizer;
    auto named = [](QState *state, const char *name) {
        state->setObjectName(QString::fromUtf8(name));
        return state;
    };
    auto onSignal = [this](QState *from, void (Self::*signal)(), QAbstractState *to) {
        watchTransition(from->addTransition(this, signal, to));
    };
    auto always
        = [this](QState *from, QAbstractState *to) { watchTransition(from->addTransition(to)); };
    auto guarded = [this](QState *from, QAbstractTransition *transition, QAbstractState *to) {
        transition->setTargetState(to);
        from->addTransition(transition);
        watchTransition(transition);
    };
    using ::vsynchronizer::Empty;
    using ::vsynchronizer::ListEmptyTransition;
    using ::vsynchronizer::NotEmpty;

    QState *search = named(new QState(parent), "S: Search");
    QState *init = named(new QState(search), "S: init");
    QState *idle = named(new QState(search), "S: idle");
    QState *received = named(new QState(search), "S: search result received");
    QState *saving = named(new QState(search), "S: saving search result");
    QState *requestHashes = named(new QState(search), "S: request image hashes");
    QState *parseHashes = named(new QState(search), "S: parse image hashes");
    search->setInitialState(init);

    addEntrySlot(received, "parseSearchResult");
    addEntrySlot(saving, "saveSearchResult");
    addEntrySlot(requestHashes, "requestImageHashesFromSearch");
    addEntrySlot(parseHashes, "parseImageHashesFromSearch");

    always(init, idle);
    onSignal(idle, &Self::private_searchResultReceived, idle);
    guarded(idle, new ListEmptyTransition<Request *>(&m_searchResults, NotEmpty), received);
    always(received, saving);
    guarded(saving, new ListEmptyTransition<VCommunicationChannel>(&m_searchImageChannels, Empty),
        idle);
    guarded(saving,
        new ListEmptyTransition<VCommunicationChannel>(&m_searchImageChannels, NotEmpty),
        requestHashes);
    onSignal(requestHashes, &Self::private_searchExtraRequestDataReceived, parseHashes);
    // A picture-hash request that failed would hold the region, and every later answer, here.
    onSignal(requestHashes, &Self::private_searchExtraRequestFailed, idle);
    always(parseHashes, idle);
}

void VContactSynchronizer::startSearchGlobal(
    const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &id)
{
    if (requests.isEmpty())
        return;
    if (requests.first().channelType != Vo::VorlynRovedavov) {
        VImcommContactSynchronizer::emitQuestSearch(requests, options, id);
        return;
    }
    SYNCDEBUG << "Starting search Request" << requests;
    const QList<VSynchronizerProtocolMessage> messages = options.testFlag(Vo::TargetSearch)
        ? VSynchronizerProtocolMessage::createTargetSearchRequests(
            requests.first().value.toString(), options)
        : QList<VSynchronizerProtocolMessage> { VSynchronizerProtocolMessage::createSearchRequest(
            requests, options) };
    if (messages.isEmpty()) {
        // A target text without any word: nothing to ask, and nobody must wait for an end.
        Q_EMIT searchEnded(id);
        return;
    }
    m_activeSearches.insert(id, int(messages.size()));
    for (const VSynchronizerProtocolMessage &message : messages)
        sendSearchRequestMessage(message, id);
}

void VContactSynchronizer::startSearchVorlynId(quint32 vorlynId)
{
    const QUuid id = QUuid::createUuid();
    m_activeSearches.insert(id, 1);
    sendSearchRequestMessage(
        VSynchronizerProtocolMessage::createVorlynIdSearchRequest(vorlynId), id);
}

void VContactSynchronizer::sendSearchRequestMessage(
    const VSynchronizerProtocolMessage &message, const QUuid &id)
{
    auto *searchId = new QUuid(id);
    const Request *request
        = VCommMain::instance().sendMessage(new VSynchronizerProtocolMessage(message), searchId,
            this, SLOT(receiveSearchResult(Request *)), SLOT(receiveSearchFailed(Request *)),
            nullptr, Qt::AutoConnection);
    // A request that cannot go out has been failed already: its failure slot frees the id copy
    // and counts the search down.
    if (!request)
        SYNCDEBUG << "Search request not sent: command" << message.command().command();
}

void VContactSynchronizer::receiveSearchResult(Request *request)
{
    if (!request)
        return;
    SYNCDEBUG << "start";
    m_searchResults.append(request);
    Q_EMIT private_searchResultReceived();
}

void VContactSynchronizer::receiveSearchFailed(Request *request)
{
    if (!request)
        return;
    SYNCDEBUG << "Search request failed, error"
              << (request->responseMessage() ? request->responseMessage()->command().errorCode()
                                             : request->requestFlag());
    const QUuid id = takeSearchId(request);
    releaseAnswer(request);
    countDownSearch(id);
}

void VContactSynchronizer::countDownSearch(const QUuid &id)
{
    const auto it = m_activeSearches.find(id);
    if (it == m_activeSearches.end())
        return;
    if (--it.value() > 0)
        return;
    m_activeSearches.erase(it);
    Q_EMIT searchEnded(id);
}

void VContactSynchronizer::parseSearchResult()
{
    m_searchImageChannels.clear();
    if (m_searchResults.isEmpty())
        return;
    Request *request = m_searchResults.takeFirst();
    m_currentSearchId = takeSearchId(request);
    const QList<SearchHit> hits = readSearchHits(request);
    releaseAnswer(request);

    // The hits' service channels; a user the store does not know yet gets a new contact.
    const QString ownId = VBaseUserModel::currentUserVorlynId();
    int newHits = 0;
    for (const SearchHit &hit : hits) {
        const VContact contact = searchContactOf(hit.vorlynId);
        VCommunicationChannel channel;
        if (contact.isValid()) {
            channel = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
        } else {
            channel.setType(Vo::VorlynRovedavov);
            channel.setAccountId(ownId);
            channel.setRole(Vo::AccountIdRole);
            channel.setDefault(Vo::DefaultChannel);
            channel.setStatus(Vo::ChannelStatusUnknown);
            ++newHits;
        }
        channel.setId(QString::number(hit.vorlynId));
        channel.setContact(contact);
        m_searchImageChannels.append(channel);
    }
    SYNCDEBUG << "Found " << hits.size() << " users (" << newHits << " new)";

    if (newHits > 0) {
        const VContactList created
            = VBaseUserModel::createContactList(newHits, QString(), VBaseUserModel::NoSenderId);
        int next = 0;
        for (VCommunicationChannel &channel : m_searchImageChannels) {
            if (channel.contact().isValid())
                continue;
            if (next >= created.size())
                break;
            const VContact contact = created.at(next++);
            channel.setContact(contact);
            m_globalValuesToStore.insert(
                qMakePair(contact, Vo::InternalDeleteAfterLogoutRole), true);
        }
    }
    // The new contacts are found through their channels below.
    VBaseUserModel::addOrUpdateCommunicationChannelList(
        m_searchImageChannels, VBaseUserModel::Synchronizer);

    for (const SearchHit &hit : hits) {
        const VContact contact = searchContactOf(hit.vorlynId);
        if (!contact.isValid())
            continue;
        m_globalValuesToStore.insert(qMakePair(contact, Vo::VorlynIdRole), hit.vorlynId);
        m_globalValuesToStore.insert(qMakePair(contact, Vo::UserNameRole), hit.userName);
        m_globalValuesToStore.insert(qMakePair(contact, Vo::FirstNameRole), hit.firstName);
        m_globalValuesToStore.insert(qMakePair(contact, Vo::LastNameRole), hit.lastName);
        m_globalValuesToStore.insert(qMakePair(contact, Vo::GenderRole), int(hit.gender));
        m_globalValuesToStore.insert(qMakePair(contact, Vo::AgeRole), hit.age);
    }
}

void VContactSynchronizer::saveSearchResult()
{
    if (!m_globalValuesToStore.isEmpty())
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
    m_globalValuesToStore.clear();

    const VContact own = VBaseUserModel::currentUser();
    VContactList hits;
    for (const VCommunicationChannel &channel : std::as_const(m_searchImageChannels)) {
        const VContact contact = channel.contact();
        if (!contact.isValid()) {
            SYNCDEBUG << "WTF BUG Contact not valid:" << contact.toLocalId();
            continue;
        }
        hits.append(contact);
        if (channel.status() != Vo::ChannelWaitingForAuthorization && contact != own)
            m_statusChannels.append(channel);
    }
    if (!hits.isEmpty())
        VBaseUserModel::addTagByContactList(
            hits, QStringLiteral("vorlyn"), Vo::SystemTag, VBaseUserModel::NoSenderId);
    Q_EMIT found(hits, m_currentSearchId);
    countDownSearch(m_currentSearchId);
}

void VContactSynchronizer::requestImageHashesFromSearch()
{
    const Request *request = VCommMain::instance().sendMessage(
        new VSynchronizerProtocolMessage(
            VSynchronizerProtocolMessage::createImageHashRequest(m_searchImageChannels)),
        nullptr, this, SLOT(receiveSearchImageHashRequest(Request *)),
        SLOT(receiveSearchImageHashFailed(Request *)), nullptr, Qt::AutoConnection);
    if (!request) {
        SYNCDEBUG << "Picture hash request for search hits not sent";
        // Raised once the state's transitions listen.
        QMetaObject::invokeMethod(
            this, &VContactSynchronizer::private_searchExtraRequestFailed, Qt::QueuedConnection);
    }
}

void VContactSynchronizer::receiveSearchImageHashRequest(Request *request)
{
    if (!request)
        return;
    m_searchImageHashRequests.append(request);
    Q_EMIT private_searchExtraRequestDataReceived();
}

void VContactSynchronizer::receiveSearchImageHashFailed(Request *request)
{
    if (!request)
        return;
    SYNCDEBUG << "Picture hash request for search hits failed, error"
              << (request->responseMessage() ? request->responseMessage()->command().errorCode()
                                             : request->requestFlag());
    releaseAnswer(request);
    Q_EMIT private_searchExtraRequestFailed();
}

void VContactSynchronizer::parseImageHashesFromSearch()
{
    if (m_searchImageHashRequests.isEmpty())
        return;
    Request *request = m_searchImageHashRequests.takeFirst();
    VSyncAnswerReader reader(request);
    const quint32 count
        = reader.isValid() ? reader.count(VSynchronizerProtocolMessage::DF_USERCOUNT) : 0;
    for (quint32 i = 0; i < count; ++i) {
        const std::optional<QVariant> id
            = reader.take(VSynchronizerProtocolMessage::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped("Search picture hash", i, count);
            break;
        }
        const std::optional<QVariant> hash
            = reader.take(VSynchronizerProtocolMessage::DF_HASHVALUE, 0);
        const QByteArray newHash = hash ? VSyncAnswerReader::bytes(*hash) : QByteArray();
        const VContact contact = searchContactOf(id->toUInt());
        if (!contact.isValid())
            continue;
        const QVariant stored = VBaseUserModel::globalValue(contact, Vo::PictureHashRole);
        if (!stored.isNull() && VSyncAnswerReader::bytes(stored) == newHash)
            continue;
        m_imageHashes.insert(
            VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov), newHash);
    }
    releaseAnswer(request);
    Q_EMIT private_recheckQueues();
}

} // namespace vorlyn
