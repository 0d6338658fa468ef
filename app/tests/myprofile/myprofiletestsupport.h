#ifndef VORLYN_MYPROFILETESTSUPPORT_H
#define VORLYN_MYPROFILETESTSUPPORT_H

// Helpers of the own-profile tests: a fresh real contact store per test, the branding switch of
// the public profile page, and replies of the service built by hand where a test feeds a page
// directly.

#include "request.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vdir.h"
#include "vmandatorconfig.h"
#include "vprotocolmessage.h"

#include <QFile>
#include <QString>

namespace myprofiletest {

// Opens a fresh store for the user id and returns the own contact, writable.
inline vorlyn::VContact signInFreshStore(const QString &userId)
{
    vorlyn::VBaseUserModel::cleanup();
    const QString file = vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + userId
        + QStringLiteral(".userdb");
    for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(file + suffix);
    if (!vorlyn::VBaseUserModel::initialize(userId))
        return vorlyn::VContact(-1);
    vorlyn::VContact own = vorlyn::VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    return own;
}

// Loads a branding document that offers the public profile page or not.
inline bool setPublicPageOffered(bool offered)
{
    vorlyn::VMandatorConfig::instance()->unload();
    return vorlyn::VMandatorConfig::instance()->load(
        QStringLiteral("<vorlyn><mandator><functions><vorlynme active=\"%1\"/>"
                       "<vorlynmeurl active=\"%1\"/></functions></mandator></vorlyn>")
            .arg(offered ? QStringLiteral("true") : QStringLiteral("false")));
}

// A completed request carrying a reply the test builds.
class ReplyRequest : public vorlyn::Request
{
public:
    explicit ReplyRequest(vorlyn::VProtocolMessage *reply)
        : vorlyn::Request(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
    {
        setResponseMessage(reply);
    }
    ~ReplyRequest() override { freeMessages(); }
};

} // namespace myprofiletest

#endif
