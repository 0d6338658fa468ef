#include "vsearchcontactdialogdossamodelfind.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vextendedprofilemessages.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossaprofile.h"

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
    setCriteria(category ? category->id() : 0, onlineOnly, withPictureOnly, keywords, textCriteria,
        choiceCriteria, minAge, maxAge);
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

    VExtendedProfileMessages::FindCriteria criteria;
    criteria.profileType = vprotocol_extendedprofile::ProfileType(profileType());
    criteria.onlineOnly = m_onlineOnly;
    criteria.withPictureOnly = m_withPictureOnly;
    criteria.keywords = m_keywords;
    criteria.textCriteria = m_textCriteria;
    criteria.choiceCriteria = m_choiceCriteria;
    criteria.minAge = m_minAge;
    criteria.maxAge = m_maxAge;
    criteria.today = s_today.isValid() ? s_today : QDate::currentDate();
    VProtocolMessage *message
        = VExtendedProfileMessages::findRequest(criteria, first, last - first + 1);
    VCommMain::instance().sendMessage(message, rowsToUserData(first, last), this,
        SLOT(slotOnFindProfilesSucceeded(Request *)), SLOT(slotOnFindProfilesFailed(Request *)));
}

void VSearchContactDialogDossaModelFind::slotOnFindProfilesSucceeded(Request *request)
{
    int first = 0;
    int last = 0;
    rowsFromUserData(request->userData(), &first, &last);

    QList<VExtendedProfileMessages::FoundProfile> found;
    if (!VExtendedProfileMessages::readFoundProfiles(request->responseMessage(), &found)) {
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
    for (const VExtendedProfileMessages::FoundProfile &row : std::as_const(found)) {
        // Only the rows asked for: the others may hold profiles with requests on their way.
        if (i > last) {
            VDEBUG("contactsearch")
                << "find reply brings more rows than asked for" << first << last;
            break;
        }
        if (row.match < m_minimumMatch && m_receivedCount == 0)
            m_minimumMatch = matchOfChoicesAndAge();
        if (row.match < m_minimumMatch)
            break;
        appendNullRowsUpTo(i);
        deleteProfile(m_rows.at(i));
        m_rows[i] = new VSearchContactDialogDossaProfile(profileType(), row.profileId);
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
