#ifndef VORLYN_VTESTSEED_H
#define VORLYN_VTESTSEED_H

#include "vtestdirectory.h"
#include "vtestservice.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vorlyn {

// A seed for the test service, read from JSON, so that the daemon (vtestserviced --seed) starts
// with accounts, a filled user directory and scripted replies. The layout (every key optional):
//
//   { "accounts": [ { "userId": 100001, "email": "ada@example.org", "password": "secret",
//                     "credential": "md5", "activated": true, "country": "DE" } ],
//     "users":    [ { "id": 100001, "revision": 3, "status": 1, "clientType": 1,
//                     "clientVersion": 5, "temporaryFlag": 0, "temporaryDataCount": 0,
//                     "fields": [ { "field": 2, "value": "ada" },
//                                 { "field": 344, "type": 32, "value": "chess" } ],
//                     "languages": [ 49, 44 ],
//                     "picture": "<base64>", "pictureHash": "<base64>" } ],
//     "owners":   [ { "id": 100001, "known": [ 100002 ], "authWaiting": [], "authRequested": [],
//                     "block": [], "visible": [], "invisible": [], "hidden": [],
//                     "autoAccept": [],
//                     "otherUserData": [ { "type": 2, "id": 7, "revision": 1,
//                                          "fields": [ { "field": 1106, "value": "4711" } ],
//                                          "tags": [ { "name": "friends", "options": 0 } ] } ] } ],
//     "replies":  [ { "application": 7, "command": 19, "error": 8, "times": 1 },
//                   { "application": 7, "command": 44, "silent": true } ] }
//
// A field's "type" may be left out for the fields whose wire type is fixed
// (VTestDirectory::fieldType). A text or binary value is a string (sent as UTF-8) or
// { "base64": "..." }. Every number must be a whole number in the range of its wire type.
// Unknown keys are errors, so that a misspelt key does not go unnoticed. An account's
// "credential" says what the client sends for "password": "text" (the default) the text itself,
// "md5" its MD5 digest (16 bytes), as the program's login view does.
struct VTestSeed
{
    struct ScriptedReply
    {
        quint16 applicationId = 0;
        quint16 command = 0;
        VTestService::Reply reply;
        int times = -1;
    };

    QList<VTestService::Account> accounts;
    VTestDirectory directory;
    QList<ScriptedReply> replies;

    // Reads a seed; on failure returns false and names the place and the fault in error, e.g.
    // "users[0].fields[1].value: not a whole number from 0 to 255".
    static bool parse(const QByteArray &json, VTestSeed *seed, QString *error);
    static bool readFile(const QString &path, VTestSeed *seed, QString *error);

    // Adds count made-up users to the directory, ids from firstId up, with nickname, first and
    // last name, gender, age and one of the online states, and puts them on the owner's known
    // users list after the ones it has. For large contact lists in end-to-end runs.
    static void addGeneratedContacts(
        VTestDirectory &directory, quint32 ownerId, int count, quint32 firstId = 1000000);

    // Adds the accounts, the users, lists and records (replacing those with the same ids) and
    // the scripted replies to the service.
    void applyTo(VTestService &service) const;
};

} // namespace vorlyn

#endif
