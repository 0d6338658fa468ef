#ifndef VORLYN_PARTNERSESSIONTESTSUPPORT_H
#define VORLYN_PARTNERSESSIONTESTSUPPORT_H

// A signed-in session at the local test service with a real store, and the service's partner
// profiles, for the tests of the partner-profile search.

#include "commtestsupport.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vtestextendedprofiles.h"
#include "vtestservice.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace partnertest {

constexpr quint32 OwnId = 100001;
constexpr quint32 OtherId = 100002;

// A signed-in user with an empty store at a fresh service.
class Session
{
public:
    Session()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vorlyn/db"))
            .removeRecursively();
        service = std::make_unique<vorlyn::VTestService>();
    }

    ~Session()
    {
        vorlyn::commtest::destroyFacade();
        vorlyn::VBaseUserModel::cleanup();
        service.reset();
        vorlyn::VCommParameters::reset();
    }

    bool start()
    {
        if (!service->start(1))
            return false;
        service->addAccounts({ OwnId, OtherId }, QByteArrayLiteral("secret"));
        vorlyn::commtest::useShortIntervals(*service);
        if (!vorlyn::VBaseUserModel::initialize(QString::number(OwnId)))
            return false;
        return vorlyn::commtest::loginOnlineAndWait(*service, OwnId, QByteArrayLiteral("secret"));
    }

    vorlyn::VTestExtendedProfiles &profiles() { return service->extendedProfiles(); }

    // A partner profile of another user; its nickname is "<prefix><n>".
    qint64 addProfile(quint32 type, const QString &nickname, bool online = true,
        QDate birthday = QDate(), const QByteArray &picture = QByteArray())
    {
        vorlyn::VTestExtendedProfiles::Profile profile;
        profile.owner = OtherId;
        profile.type = type;
        profile.texts.insert(100, nickname);
        profile.numbers.insert(101, 2);
        if (birthday.isValid())
            profile.numbers.insert(10001, birthday.toJulianDay());
        profile.picture = picture;
        profile.online = online;
        profile.lastLogin = QDateTime(QDate(2024, 2, 20), QTime(8, 15));
        return profiles().addProfile(profile);
    }

    // The user's own profile of a type.
    void addOwnProfile(quint32 type)
    {
        vorlyn::VTestExtendedProfiles::Profile profile;
        profile.owner = OwnId;
        profile.type = type;
        profile.texts.insert(100, QStringLiteral("me"));
        profiles().addProfile(profile);
    }

    // Another user's active profile.
    qint64 addProfile(
        quint32 type, const QString &nickname, const QByteArray &picture, bool online = true)
    {
        vorlyn::VTestExtendedProfiles::Profile profile;
        profile.owner = OtherId;
        profile.type = type;
        profile.texts.insert(100, nickname);
        profile.numbers.insert(101, 2);
        profile.picture = picture;
        profile.online = online;
        profile.lastLogin = QDateTime(QDate(2024, 2, 20), QTime(8, 15));
        return profiles().addProfile(profile);
    }

    std::unique_ptr<vorlyn::VTestService> service;
};

} // namespace partnertest

#endif
