#include "vcontactfolder.h"

#include "vdebug.h"
#include "vvcard.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vorlyn {

QString VContactFolder::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/contacts");
}

bool VContactFolder::read(QList<Address> *persons)
{
    const QDir folder(path());
    if (!folder.exists())
        return false;
    const QStringList files
        = folder.entryList({ QStringLiteral("*.vcf") }, QDir::Files | QDir::Readable, QDir::Name);
    int cards = 0;
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const VVCard &card : VVCard::parse(file.readAll())) {
            ++cards;
            Address person;
            person.email = card.text("EMAIL");
            const QStringList n = card.components("N");
            person.firstName = n.value(1);
            person.lastName = n.value(0);
            persons->append(person);
        }
    }
    VDEBUG("InviteFriends") << "Contact files:" << files.size() << "cards:" << cards;
    return true;
}

} // namespace vorlyn
