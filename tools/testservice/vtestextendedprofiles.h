#ifndef VORLYN_VTESTEXTENDEDPROFILES_H
#define VORLYN_VTESTEXTENDEDPROFILES_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlyn {

/*
 * The extended-profile server (application 61) and the suggestion cache (application 65) as
 * the test service plays them: a table of profiles, each with its id, owner, type, fields,
 * picture, online flag, last login, active flag and creation order, and per profile type the
 * suggestion groups and tags.
 *
 * - 61/4 lists the user's own profiles: a result set with the column "PROFILE_TYPE".
 * - 61/1 answers the user's own profile of the type (841): user id, type, active flag (842),
 *   profile id (847), the picture (843, when there is one), then per field in ascending id the
 *   key (844) and the value (845 text, 846 number). A type the user has no profile of is not
 *   this table's (apply() gives nothing), so that other tables may answer it.
 * - 61/2 saves by the change mask (621): picture (843; a set picture bit without it removes
 *   the picture), active flag (842), texts (844, 845 and the list items 849), numbers (844,
 *   846). The first save of a type creates the profile. A save without mask or type names
 *   no profile and is not the table's.
 * - 61/5 answers another profile (847): id, type, online flag, last login as
 *   "yyyy-MM-dd hh:mm", the picture when there is one, then field id and value pairs (100 and
 *   every text as text, 101 as a 32-bit number, 114, 404, 503 and 10001 as 64-bit numbers).
 * - 61/3 finds active profiles of a type (841): flags 1 online only, 2 with picture only;
 *   keywords (855 = 9) match any text field, text criteria (855 = 14 or 5) their own field,
 *   choices (855 = 19) their own number, age conditions (855 = 43, 31, 27) the birthday
 *   (10001, a Julian day). "SUM" is 65536 per matched choice or age condition plus one per
 *   matched keyword or text. Rows are ordered by "SUM" descending (then creation order) and
 *   paged by 857 (count) and 858 (first row).
 * - 61/7 lists the active profiles of a type (841), newest first: column "PID".
 * - 65/1 answers the suggestion groups of the type: a DT_UINT32 field id (844) followed by
 *   all of its texts (845). 65/2 answers the tags: text (845) and count (846) pairs.
 *
 * A request naming another user (DF_USERID) than the one logged in fails with
 * REQERR_INVALIDMESSAGE. Every find and profile-data request is counted. A plain value, used
 * by VTestService in its thread.
 */
class VTestExtendedProfiles
{
public:
    struct Profile
    {
        // 0: addProfile() picks the next id.
        qint64 id = 0;
        quint32 owner = 0;
        quint32 type = 0;
        QMap<quint32, QString> texts;
        // The items of list texts as the client sent them (849).
        QMap<quint32, QStringList> listItems;
        QMap<quint32, qint64> numbers;
        QByteArray picture;
        bool online = false;
        QDateTime lastLogin;
        bool active = true;
        // Set by addProfile() and the first save: 1 for the first profile, counting up.
        int creationOrder = 0;
    };

    // One find request as it came.
    struct FindRequest
    {
        quint32 flags = 0;
        quint32 type = 0;
        quint32 language = 0;
        quint32 firstRow = 0;
        quint32 rowCount = 0;
        QStringList keywords;
        QMap<quint32, QString> textCriteria;
        QMap<quint32, quint32> choiceCriteria;
        // The age condition code (0: none) and its Julian days.
        quint32 ageCondition = 0;
        QList<qint64> ageDays;
        // The profile ids answered, in reply order.
        QList<qint64> answered;
    };

    struct ProfileDataRequest
    {
        qint64 profileId = 0;
        quint32 flags = 0;
    };

    struct Answer
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
    };

    // Adds a profile; returns its id (the given one, or the next free one from 9000000001).
    qint64 addProfile(Profile profile);
    bool removeProfile(qint64 id);
    // Changes a stored profile in place (not its id or creation order); false when unknown.
    bool updateProfile(const Profile &profile);
    std::optional<Profile> profile(qint64 id) const;
    std::optional<Profile> ownProfile(quint32 owner, quint32 type) const;
    QList<Profile> profiles() const;

    void setSuggestions(quint32 type, const QList<QPair<quint32, QStringList>> &groups);
    void setTags(quint32 type, const QList<QPair<QString, qint64>> &tags);

    // A profile-data request for this profile fails with the code (0: answers again).
    void setProfileDataFailure(qint64 profileId, quint32 errorCode);

    QList<FindRequest> findRequests() const;
    QList<ProfileDataRequest> profileDataRequests() const;
    // The profile-data requests for the profile, with these flags (-1: any).
    int profileDataRequestCount(qint64 profileId, int flags = -1) const;
    // The saves that reached the table, as they came.
    QList<VTestMessage> saves() const;
    void clearRequests();
    // Forgets profiles, suggestions, tags, failures and counts.
    void clear();

    // The answer to a request of the table, or nothing when the request is not its.
    std::optional<Answer> apply(quint32 userId, const VTestMessage &request);

private:
    Answer listOwn(quint32 userId, const VTestMessage &request) const;
    std::optional<Answer> loadOwn(quint32 userId, const VTestMessage &request) const;
    std::optional<Answer> save(quint32 userId, const VTestMessage &request);
    Answer profileData(const VTestMessage &request);
    Answer find(const VTestMessage &request);
    Answer newest(const VTestMessage &request) const;
    Answer suggestions(const VTestMessage &request) const;
    Answer tags(const VTestMessage &request) const;
    int indexOf(qint64 id) const;
    int ownIndex(quint32 owner, quint32 type) const;

    QList<Profile> m_profiles;
    qint64 m_nextId = 9000000001LL;
    int m_nextCreationOrder = 1;
    QHash<quint32, QList<QPair<quint32, QStringList>>> m_suggestions;
    QHash<quint32, QList<QPair<QString, qint64>>> m_tags;
    QHash<qint64, quint32> m_profileDataFailures;
    QList<FindRequest> m_findRequests;
    QList<ProfileDataRequest> m_profileDataRequests;
    QList<VTestMessage> m_saves;
};

} // namespace vorlyn

#endif
