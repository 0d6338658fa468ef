#ifndef VORLYN_VTESTDIRECTORY_H
#define VORLYN_VTESTDIRECTORY_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace vorlyn {

// The user directory of the test service: the users of the service with their profile fields,
// profile revision, status and picture, and for each account (the owner, the user logged in)
// its server-side lists and the other-user-data records it stored. The service answers the
// contact downloads of a logged-in owner from it: the known users (application 1, 0x4002) and
// the user-data commands 2, 3, 12, 14, 18, 19, 21, 23, 25, 27, 36, 38, 43, 44, 46 and 56 of
// application 7, and the searches (command 4 by conditions, command 3 by VorlynId).
//
// What the owner changes arrives as the commands 1, 5 to 9, 11, 13, 20, 22, 24, 35, 37, 49 and
// 57 of application 7; apply() keeps it, so that the next download, also after a new login,
// reads it back. A change is made only when the whole request reads as its layout says: a
// refused request changes nothing.
//
// answer() and apply() turn a request into the error code and arguments of its answer, built
// here from the wire layout alone; they share no code with the client's message builders.
// Requests that do not read as their layout says (a count that does not match the ids that
// follow, a wrong field or type) are answered with REQERR_INVALIDMESSAGE; a single user or
// record that the directory does not hold with REQERR_UNKNOWNUSER. In answers about several
// users, the users the directory does not hold are left out, so the count always matches the
// records.
//
// A plain value; not thread-safe. The service owns one (VTestService::directory()).
class VTestDirectory
{
public:
    // Storage types of other-user-data records.
    enum StorageType : quint16 { VorlynUsers = 1, PersonalUsers = 2 };

    // The server-side lists of an owner.
    enum ListKind {
        KnownUsers, // the contact list: answer of the known-users request
        AuthWaiting, // users the owner asked for authorization, still unanswered (command 46)
        AuthRequested, // users who asked the owner for authorization (command 56)
        BlockList, // command 12
        VisibleList, // command 14, "visible while invisible"
        InvisibleList, // command 25
        HiddenList, // command 23
        AutoAcceptList, // command 36, file transfers accepted without asking
    };

    struct User
    {
        quint32 id = 0;
        // The profile revision, answered as field 271.
        quint32 revision = 0;
        // The protocol status (0 offline, 1 to 7 the online states).
        quint8 status = 0;
        quint16 clientType = 0;
        quint32 clientVersion = 0;
        // Sent in the known-users record only when set.
        std::optional<quint32> temporaryFlag;
        std::optional<quint16> temporaryDataCount;
        // Profile fields by field id; each argument carries its own type. Field 271 is
        // answered from the revision above and need not be held here.
        QMap<quint16, VTestArg> fields;
        // The picture file's bytes and its hash; a user without a hash has no picture.
        QByteArray picture;
        QByteArray pictureHash;
    };

    // One other-user-data record: storage type 1 holds the owner's data about the user whose
    // VorlynId is the id, type 2 an address-book entry. Fields are answered in this order.
    struct OtherUserData
    {
        quint16 storageType = VorlynUsers;
        quint32 id = 0;
        // Records whose revision is above the one the client sends count as new.
        quint32 revision = 1;
        QList<VTestArg> fields;
    };

    // The result of answer(): error code 0 with the arguments, or an error code alone.
    struct Answer
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
    };

    // Adds the user or replaces the one with the same id.
    void addUser(const User &user);
    bool removeUser(quint32 id);
    bool hasUser(quint32 id) const;
    std::optional<User> user(quint32 id) const;
    QList<quint32> userIds() const;

    // Sets one profile field; false when the user is not held.
    bool setField(quint32 userId, quint8 type, quint16 field, const QVariant &value);
    bool setRevision(quint32 userId, quint32 revision);
    bool setStatus(quint32 userId, quint8 status);
    // The spoken languages (field 345) as a binary list of language ids.
    bool setLanguages(quint32 userId, const QList<quint16> &languageIds);
    // Sets the picture; an empty hash takes the MD5 digest of the bytes. Empty bytes and an
    // empty hash remove the picture.
    bool setPicture(quint32 userId, const QByteArray &picture, const QByteArray &hash = {});

    void setList(quint32 ownerId, ListKind kind, const QList<quint32> &userIds);
    QList<quint32> list(quint32 ownerId, ListKind kind) const;

    // Adds the record or replaces the owner's record of the same storage type and id.
    void addOtherUserData(quint32 ownerId, const OtherUserData &record);
    bool removeOtherUserData(quint32 ownerId, quint16 storageType, quint32 id);
    QList<OtherUserData> otherUserData(quint32 ownerId) const;

    // True when the directory holds the user or any list or record of him as owner: only such
    // an owner's requests are answered from the directory.
    bool knowsOwner(quint32 ownerId) const;
    bool isEmpty() const;
    void clear();
    // Takes over the other directory's users, lists and records, replacing those with the same
    // ids; lists the other directory does not hold stay as they are.
    void merge(const VTestDirectory &other);

    // The text that came with the latest authorization request, rejection or deletion from
    // one user to another; nothing when there is none. An answer to a request, and the
    // withdrawal of a request, remove the request's text.
    std::optional<QString> lastText(quint32 toUserId, quint32 fromUserId) const;

    // Whether (application, command) is one of the downloads, searches or changes handled
    // here.
    static bool handles(quint16 applicationId, quint16 command);
    // Whether the command is one of the changes that apply() keeps.
    static bool changesState(quint16 applicationId, quint16 command);
    // The answer to a download or search of the owner, or nothing when the command is not
    // one of them (the changes included: answer() never changes the directory).
    std::optional<Answer> answer(quint32 ownerId, const VTestMessage &request) const;
    // Keeps a change of the owner and answers it, or answers a download or search as
    // answer() does; nothing when the command is not one of the directory's.
    //  1 own profile fields (the revision goes up by one; fields 1 and 271 are the
    //    directory's own and are not taken); 20 own picture (no bytes remove it);
    //  5 authorization request: the other user stands in the owner's AuthWaiting list and
    //    the owner in his AuthRequested list; 57 takes the request back;
    //  6 allowance: both leave those lists and enter each other's KnownUsers list;
    //  7 rejection: both leave those lists;
    //  8 and 9 add to and remove from the BlockList; 11 removes from the KnownUsers list;
    //  13, 24, 35 and 22 replace the visible, invisible, auto-accept and hidden list;
    //  37 stores an other-user-data record under the owner's next revision (one above his
    //    highest record's), so that a new-ids request with the client's last revision finds
    //    it; 49 deletes one.
    std::optional<Answer> apply(quint32 ownerId, const VTestMessage &request);

    // The packed form of a binary list: columns (field id, type) and rows of values by field
    // id. Text columns take a QString as UTF-8 bytes, or a QByteArray as it is.
    static QByteArray binaryList(
        const QList<QPair<quint16, quint8>> &columns, const QList<QMap<quint16, QVariant>> &rows);
    // A tag list (field 831): column 1 the tag text, column 2 its option bits.
    static QByteArray tagList(const QList<QPair<QString, quint8>> &tags);
    // A language list (field 345): column 162 the language id.
    static QByteArray languageList(const QList<quint16> &languageIds);
    // The wire type of a profile field as the client reads it, 0 when there is no fixed one.
    static quint8 fieldType(quint16 field);

private:
    struct Owner
    {
        QHash<int, QList<quint32>> lists;
        QList<OtherUserData> otherUserData;
    };

    QList<VTestArg> basicRecord(quint32 userId) const;
    std::optional<VTestArg> profileField(const User &user, quint16 field) const;
    Answer search(const VTestMessage &request) const;
    User &ownUser(quint32 ownerId);
    void addToList(quint32 ownerId, ListKind kind, quint32 userId);
    void removeFromList(quint32 ownerId, ListKind kind, quint32 userId);

    QMap<quint32, User> m_users;
    QMap<quint32, Owner> m_owners;
    // Texts by (to user, from user).
    QMap<QPair<quint32, quint32>, QString> m_texts;
};

} // namespace vorlyn

#endif
