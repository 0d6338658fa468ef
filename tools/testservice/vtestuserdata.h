#ifndef VORLYN_VTESTUSERDATA_H
#define VORLYN_VTESTUSERDATA_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace vorlyn {

// What the service keeps per account for the dial-in and call-forwarding settings, and the
// dial-in reference view:
// - user-data fields stored with the save request (application 7, command 1: a count, then that
//   many fields of any type) and answered to the read request (7/2: a count and the asked field
//   ids) with the count of the known asked fields and those fields, in the asked order;
// - the call-forwarding block stored with 7/59 and answered to 7/60 with the same arguments in
//   the same order (nothing before the first store);
// - the reference-data view "DIALINS" (application 21, command 2 with field 277 "DIALINS"), once
//   rows are given: a table with the columns COUNTRYCODE and NUMBER as one binary argument.
// User-data requests of another shape keep the service's plain answer.
//
// Besides, what belongs to the account itself, whoever else answers the account's user data:
// - the public-page fields (web name 967, page active 969, visitors see the profile 970 and the
//   galleries 971, friends visibility 975, friends see the birthday 976): a read asking only for
//   them is answered with all asked fields, those never stored with their start values (an
//   empty web name, 0); a save of only these fields and the password stores them;
// - a password (DF_PASSWORD, text) in such a save becomes the account's new password;
// - the change of the login e-mail address (7/58: the address, then the language), refused
//   with error 134 when another account has that address.
// A plain value of the service's thread.
class VTestUserData
{
public:
    struct Answer
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
        // What the service must change in the account (accountApply only).
        std::optional<QByteArray> passwordDigest;
        std::optional<QString> loginEmail;
    };

    // The public-page fields.
    static constexpr quint16 FieldWebName = 967;
    static constexpr quint16 FieldPageActive = 969;
    static constexpr quint16 FieldProfileVisible = 970;
    static constexpr quint16 FieldGalleriesVisible = 971;
    static constexpr quint16 FieldFriendsVisibility = 975;
    static constexpr quint16 FieldBirthdayVisible = 976;
    // The change of the login e-mail address and its refusal.
    static constexpr quint16 CmdChangeLoginEmail = 58;
    static constexpr quint32 ErrorEmailInUse = 134;

    static bool isPublicPageField(quint16 field);

    // Rows of (COUNTRYCODE, NUMBER) as the view delivers them; without a call the view is not
    // answered here.
    void setDialIns(const QList<QPair<QByteArray, QByteArray>> &rows);
    void setField(quint32 userId, const VTestArg &value);
    std::optional<VTestArg> field(quint32 userId, quint16 field) const;
    void setRedirects(quint32 userId, const QList<VTestArg> &args);
    QList<VTestArg> redirects(quint32 userId) const;
    void clear();

    // The web name of the account's public page (field 967); an empty name removes it.
    void setWebName(quint32 userId, const QString &name);
    QString webName(quint32 userId) const;
    // The account whose public page has this web name (compared without regard to letter
    // case), 0 when none has it.
    quint32 webNameOwner(const QString &name) const;

    // The answer to the account requests above, or nothing when the request is not one of them.
    // emailOwner names the account that has a login e-mail address (0: none). A successful
    // password save carries the MD5 digest of the new password's UTF-8 bytes (what the client
    // then logs in with), a successful address change the new address; the service applies
    // them to the account.
    std::optional<Answer> accountApply(quint32 userId, const VTestMessage &request,
        const std::function<quint32(const QString &)> &emailOwner);

    // The answer to the request of that user, or nothing when the request is not one of these.
    // A user-data request is only taken when takeUserData is true (the directory answers the
    // accounts it knows).
    std::optional<Answer> apply(quint32 userId, const VTestMessage &request, bool takeUserData);

    // The view's binary table: column and row counts (16 bits little-endian), a 4-byte cell
    // length width, the column names each with a zero byte and the text flag 1, then the cells.
    static QByteArray encodeTable(
        const QList<QByteArray> &columns, const QList<QList<QByteArray>> &rows);

private:
    std::optional<QList<QPair<QByteArray, QByteArray>>> m_dialIns;
    QHash<quint32, QHash<quint16, VTestArg>> m_fields;
    QHash<quint32, QList<VTestArg>> m_redirects;
};

} // namespace vorlyn

#endif
