#include "vsearchcontactdialogdossamodelfind.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vlanguage.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vserverdataresultset.h"

namespace vorlyn {

namespace {

// Rows one find request asks for at most.
constexpr int RowsPerRequest = 10;
// What a choice or age condition adds to a row's match value; a keyword or text adds one.
constexpr quint32 ConditionMatch = 65536;

// The request carries its first and last row as its user data.
static_assert(sizeof(void *) >= 8, "two row numbers travel in the user data pointer");

void *rowsToUserData(int first, int last)
{
    return reinterpret_cast<void *>(quintptr((quint64(quint32(first)) << 32) | quint32(last)));
}

void rowsFromUserData(void *userData, int *first, int *last)
{
    const quint64 value = quint64(quintptr(userData));
    *first = int(quint32(value >> 32));
    *last = int(quint32(value));
}

// Text fields the server compares as a whole; the others by list item.
bool isWholeTextField(quint32 fieldId)
{
    switch (fieldId) {
    case 100:
    case 101:
    case 102:
    case 104:
    case 110:
    case 113:
    case 114:
    case 404:
    case 10001:
        return true;
    default:
        return false;
    }
}

} // namespace

QDate VSearchContactDialogDossaModelFind::s_today;

VSearchContactDialogDossaModelFind::VSearchContactDialogDossaModelFind(QObject *parent)
    : VSearchContactDialogDossaModelBase(parent)
{ }

VSearchContactDialogDossaModelFind::~VSearchContactDialogDossaModelFind() = default;

void VSearchContactDialogDossaModelFind::setToday(const QDate &today)
{
    s_today = today;
}

void VSearchContactDialogDossaModelFind::setCriteria(VSearchContactDialogDossaCategory *category,
    bool onlineOnly, bool withPictureOnly, const QStringList &keywords,
    const QMap<quint32, QString> &textCriteria, const QMap<quint32, quint32> &choiceCriteria,
    int minAge, int maxAge)
{
    setCriteria(category ? category->id() : 0, onlineOnly, withPictureOnly, keywords,
        textCriteria, choiceCriteria, minAge, maxAge);
}

void VSearchContactDialogDossaModelFind::setCriteria(int profileType, bool onlineOnly,
    bool withPictureOnly, const QStringList &keywords, const QMap<quint32, QString> &textCriteria,
    const QMap<quint32, quint32> &choiceCriteria, int minAge, int maxAge)
{
    setProfileType(profileType);
    m_onlineOnly = onlineOnly;
    m_withPictureOnly = withPictureOnly;
    m_keywords = keywords;
    m_textCriteria = textCriteria;
    m_choiceCriteria = choiceCriteria;
    m_minAge = minAge < 0 ? -1 : minAge;
    m_maxAge = maxAge < 0 ? -1 : maxAge;
    m_minimumMatch
        = matchOfChoicesAndAge() + quint32(m_keywords.size()) + quint32(m_textCriteria.size());
    Q_EMIT signalOnStarted();
}

quint32 VSearchContactDialogDossaModelFind::matchOfChoicesAndAge() const
{
    const bool age = m_minAge >= 0 || m_maxAge >= 0;
    return (quint32(m_choiceCriteria.size()) + (age ? 1 : 0)) * ConditionMatch;
}

int VSearchContactDialogDossaModelFind::rowCountHint(bool estimate) const
{
    if (estimate)
        return qMax(int(m_rows.size()) + RowsPerRequest, 100);
    return m_totalCount >= 0 ? m_totalCount : -1;
}

void VSearchContactDialogDossaModelFind::appendNullRowsUpTo(int row)
{
    while (m_rows.size() <= row)
        m_rows.append(nullptr);
}

void VSearchContactDialogDossaModelFind::fetchRow(int row)
{
    if (row < 0)
        return;
    int first = row;
    int last = row + RowsPerRequest - 1;
    if (m_totalCount >= 0 && last >= m_totalCount)
        last = m_totalCount - 1;

    beginRowCountChange();
    appendNullRowsUpTo(last);
    endRowCountChange();
    if (first > last)
        return;

    // Rows already there further down: ask for the missing rows just before them instead.
    for (int r = first; r <= last; ++r) {
        if (m_rows.at(r)) {
            last = r - 1;
            first = qMax(0, last - RowsPerRequest + 1);
            break;
        }
    }
    if (last < first)
        return;
    for (int r = last; r >= first; --r) {
        if (m_rows.at(r)) {
            first = r + 1;
            break;
        }
    }
    if (first > last)
        return;

    // Placeholders keep the rows from being asked for again while the request is on its way.
    for (int r = first; r <= last; ++r)
        m_rows[r] = new VSearchContactDialogDossaProfile();

    auto *message = new VProtocolMessage();
    message->setCommand(VProtocolDef::APPL_EXPROFILES, 3);
    message->addArg(VProtocolDef::DT_UINT32, 621,
        QVariant(uint((m_onlineOnly ? 1 : 0) | (m_withPictureOnly ? 2 : 0))));
    message->addArg(VProtocolDef::DT_UINT32, 841, QVariant(uint(profileType())));
    message->addArg(VProtocolDef::DT_UINT32, 860, QVariant(uint(VLanguage::current().id())));
    message->addArg(VProtocolDef::DT_UINT32, 857, QVariant(uint(last - first + 1)));
    message->addArg(VProtocolDef::DT_UINT32, 858, QVariant(uint(first)));
    for (const QString &keyword : std::as_const(m_keywords)) {
        message->addArg(VProtocolDef::DT_UINT32, 855, QVariant(uint(9)));
        message->addArg(VProtocolDef::DT_TEXT, 849, keyword.toUtf8());
    }
    for (auto it = m_textCriteria.cbegin(); it != m_textCriteria.cend(); ++it) {
        const bool whole = isWholeTextField(it.key());
        message->addArg(VProtocolDef::DT_UINT32, 855, QVariant(uint(whole ? 14 : 5)));
        message->addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(it.key())));
        message->addArg(VProtocolDef::DT_TEXT, whole ? 856 : 849, it.value().toUtf8());
    }
    for (auto it = m_choiceCriteria.cbegin(); it != m_choiceCriteria.cend(); ++it) {
        message->addArg(VProtocolDef::DT_UINT32, 855, QVariant(uint(19)));
        message->addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(it.key())));
        message->addArg(VProtocolDef::DT_UINT32, 846, QVariant(uint(it.value())));
    }
    const QDate today = s_today.isValid() ? s_today : QDate::currentDate();
    const auto yearsAgo
        = [&today](int years) { return uint(today.addYears(-years).toJulianDay()); };
    if (m_minAge >= 0 || m_maxAge >= 0) {
        const uint condition = m_minAge >= 0 && m_maxAge >= 0 ? 43 : (m_minAge >= 0 ? 31 : 27);
        message->addArg(VProtocolDef::DT_UINT32, 855, QVariant(condition));
        message->addArg(VProtocolDef::DT_UINT32, 844, QVariant(uint(10001)));
        if (m_minAge >= 0 && m_maxAge >= 0) {
            message->addArg(VProtocolDef::DT_UINT32, 846, QVariant(yearsAgo(m_maxAge) - 1));
            message->addArg(VProtocolDef::DT_UINT32, 846, QVariant(yearsAgo(m_minAge) + 1));
        } else {
            message->addArg(VProtocolDef::DT_UINT32, 846,
                QVariant(yearsAgo(m_minAge >= 0 ? m_minAge : m_maxAge)));
        }
    }
    VCommMain::instance().sendMessage(message, rowsToUserData(first, last), this,
        SLOT(slotOnFindProfilesSucceeded(Request *)), SLOT(slotOnFindProfilesFailed(Request *)));
}

void VSearchContactDialogDossaModelFind::slotOnFindProfilesSucceeded(Request *request)
{
    int first = 0;
    int last = 0;
    rowsFromUserData(request->userData(), &first, &last);

    VServerDataResultSet found;
    VProtocolMessage *reply = request->responseMessage();
    if (reply)
        reply->beginArgs();
    if (!reply || !found.load(reply)) {
        VCommMain::instance().freeRequest(request);
        VDEBUG("contactsearch") << "find reply without a result set for rows" << first << last;
        // The rows become missing again, so that they are asked for the next time they show.
        beginRowCountChange();
        appendNullRowsUpTo(last);
        for (int r = first; r <= last; ++r) {
            VSearchContactDialogDossaProfile *profile = m_rows.at(r);
            if (profile && !profile->hasId()) {
                deleteProfile(profile);
                m_rows[r] = nullptr;
            }
        }
        endRowCountChange();
        return;
    }
    VCommMain::instance().freeRequest(request);

    int i = first;
    beginRowCountChange();
    for (found.first(); found.neof(); found.next()) {
        // Only the rows asked for: the others may hold profiles with requests on their way.
        if (i > last) {
            VDEBUG("contactsearch") << "find reply brings more rows than asked for" << first
                                    << last;
            break;
        }
        const qint64 profileId = found.value(QStringLiteral("PID"), false).toLongLong();
        const quint32 match = found.value(QStringLiteral("SUM"), false).toUInt();
        if (match < m_minimumMatch && m_receivedCount == 0)
            m_minimumMatch = matchOfChoicesAndAge();
        if (match < m_minimumMatch)
            break;
        appendNullRowsUpTo(i);
        deleteProfile(m_rows.at(i));
        m_rows[i] = new VSearchContactDialogDossaProfile(profileType(), profileId);
        ++m_receivedCount;
        ++i;
    }
    endRowCountChange();

    Q_EMIT signalOnSomethingFound();
    if (i - 1 < last) {
        beginRowCountChange();
        m_totalCount = i;
        endRowCountChange();
        if (m_totalCount > 0)
            Q_EMIT signalOnSearchSucceeded();
        else
            Q_EMIT signalOnSearchFailed();
    }
}

void VSearchContactDialogDossaModelFind::slotOnFindProfilesFailed(Request *request)
{
    int first = 0;
    int last = 0;
    rowsFromUserData(request->userData(), &first, &last);
    VCommMain::instance().freeRequest(request);
    VDEBUG("contactsearch") << "find request for rows" << first << last << "failed";
    beginRowCountChange();
    appendNullRowsUpTo(last);
    endRowCountChange();
    if (m_totalCount == -1)
        Q_EMIT signalOnSearchFailed();
}

} // namespace vorlyn
