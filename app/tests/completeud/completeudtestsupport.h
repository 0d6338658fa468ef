#ifndef VORLYN_COMPLETEUDTESTSUPPORT_H
#define VORLYN_COMPLETEUDTESTSUPPORT_H

// Shared helpers of the complete-user-data wizard's tests: the reference tables, a fresh real
// contact store for the signed-in user and picture files of a given size.

#include "referencedatafeed.h"
#include "vbaseusermodel.h"
#include "vcompleteudwizard.h"
#include "vcompleteudwizardgeneraldatapage.h"
#include "vcontact.h"
#include "vdir.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

namespace completeudtest {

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

inline bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image.save(path);
}

inline vorlyn::VCompleteUdWizardGeneralDataPage *generalPage(vorlyn::VCompleteUdWizard *wizard)
{
    return qobject_cast<vorlyn::VCompleteUdWizardGeneralDataPage *>(wizard->page(0));
}

} // namespace completeudtest

#endif
