#ifndef VORLYN_OWNRECORDTESTSUPPORT_H
#define VORLYN_OWNRECORDTESTSUPPORT_H

// Shared helpers of the tests that edit the signed-in user's own record: the reference tables
// and a fresh real contact store for that user.

#include "referencedatafeed.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vdir.h"

#include <QFile>
#include <QString>

namespace ownrecordtest {

constexpr quint32 OwnUserId = 100001;
constexpr int Germany = 230;
constexpr int Switzerland = 40;
constexpr int Austria = 14;
constexpr unsigned German = 1031;
constexpr unsigned English = 1033;
constexpr unsigned French = 1036;

inline void feedReferenceData()
{
    vorlyn::VBaseData::feedCountries({
        { Germany, "DE", "Germany", "49", "0", "00" },
        { Switzerland, "CH", "Switzerland", "41", "0", "00" },
        { Austria, "AT", "Austria", "43", "0", "00" },
    });
    vorlyn::VBaseData::provideLanguages({ { German, QStringLiteral("German") },
        { English, QStringLiteral("English") }, { French, QStringLiteral("French") } });
}

inline QString storeFile()
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + QString::number(OwnUserId)
        + QStringLiteral(".userdb");
}

// Closes the store, removes its file and opens a fresh one for the own user.
inline bool openFreshStore()
{
    vorlyn::VBaseUserModel::cleanup();
    QFile::remove(storeFile());
    return vorlyn::VBaseUserModel::initialize(QString::number(OwnUserId));
}

// The own record, writable (the plain handle refuses writes to it).
inline vorlyn::VContact ownRecord()
{
    vorlyn::VContact own = vorlyn::VContact::currentUser();
    own.setOwnUserWriteProtection(false);
    return own;
}

} // namespace ownrecordtest

#endif
