#include "vprofileaddressbooks.h"

#include "vdebug.h"
#include "vforeigndatabase.h"
#include "vvcard.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace vorlyn {

namespace {

QString clientFolder()
{
    return QDir::homePath() + QLatin1String("/.thunderbird");
}

struct Section
{
    QString name;
    QHash<QString, QString> values;
};

// The file's sections in their order (QSettings would sort them by name).
QList<Section> readIni(const QString &path, bool *ok)
{
    QList<Section> sections;
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return sections;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({ line.mid(1, line.size() - 2), {} });
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !sections.isEmpty())
            sections.last().values.insert(
                line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

QString profileFolder(const QString &base, const Section &section)
{
    const QString path = section.values.value(QStringLiteral("Path"));
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path)
        || section.values.value(QStringLiteral("IsRelative"), QStringLiteral("1"))
            == QLatin1String("0"))
        return QDir::cleanPath(path);
    return QDir::cleanPath(base + QLatin1Char('/') + path);
}

Address fromVCard(const QString &text)
{
    Address person;
    const QList<VVCard> cards = VVCard::parse(text.toUtf8());
    if (cards.isEmpty())
        return person;
    const VVCard &card = cards.first();
    if (card.property("FN"))
        person.applyDisplayName(card.text("FN"));
    const QStringList name = card.components("N");
    if (name.size() > 1 && !name.at(1).isEmpty())
        person.firstName = name.at(1);
    if (!name.isEmpty() && !name.at(0).isEmpty())
        person.lastName = name.at(0);
    person.email = card.text("EMAIL");
    return person;
}

struct Card
{
    QHash<QString, QString> values;
};

void readBook(const QString &file, QList<Address> *persons)
{
    QList<QStringList> rows;
    if (VForeignDatabase::select(
            file, "SELECT card, name, value FROM properties ORDER BY rowid", 3, &rows)
        != VForeignDatabase::Read)
        return;
    QStringList order;
    QHash<QString, Card> cards;
    for (const QStringList &row : rows) {
        auto it = cards.find(row.at(0));
        if (it == cards.end()) {
            order.append(row.at(0));
            it = cards.insert(row.at(0), {});
        }
        // A repeated name keeps its first value.
        if (!it->values.contains(row.at(1)))
            it->values.insert(row.at(1), row.at(2));
    }
    static const QString primaryEmail = QStringLiteral("PrimaryEmail");
    static const QString displayName = QStringLiteral("DisplayName");
    static const QString firstName = QStringLiteral("FirstName");
    static const QString lastName = QStringLiteral("LastName");
    for (const QString &id : std::as_const(order)) {
        const QHash<QString, QString> &values = cards.value(id).values;
        if (!values.contains(primaryEmail) && !values.contains(displayName)
            && !values.contains(firstName) && !values.contains(lastName)) {
            persons->append(fromVCard(values.value(QStringLiteral("_vCard"))));
            continue;
        }
        Address person;
        person.email = values.value(primaryEmail);
        if (values.contains(displayName))
            person.applyDisplayName(values.value(displayName));
        if (!values.value(firstName).isEmpty())
            person.firstName = values.value(firstName);
        if (!values.value(lastName).isEmpty())
            person.lastName = values.value(lastName);
        persons->append(person);
    }
    VDEBUG("InviteFriends") << "Profile address book rows:" << rows.size()
                            << "cards:" << order.size();
}

} // namespace

QStringList VProfileAddressBooks::profileFolders()
{
    const QString base = clientFolder();
    bool ok = false;
    const QList<Section> sections = readIni(base + QLatin1String("/profiles.ini"), &ok);
    if (!ok)
        return {};
    QString installDefault;
    for (const Section &section : sections) {
        if (section.name.startsWith(QLatin1String("Install"))
            && !section.values.value(QStringLiteral("Default")).isEmpty()) {
            // An install section names its profile by path under the key Default.
            Section named = section;
            named.values.insert(
                QStringLiteral("Path"), section.values.value(QStringLiteral("Default")));
            installDefault = profileFolder(base, named);
            break;
        }
    }
    QStringList folders;
    QString markedDefault;
    for (const Section &section : sections) {
        if (!section.name.startsWith(QLatin1String("Profile")))
            continue;
        const QString folder = profileFolder(base, section);
        if (folder.isEmpty())
            continue;
        folders.append(folder);
        if (markedDefault.isEmpty()
            && section.values.value(QStringLiteral("Default")) == QLatin1String("1"))
            markedDefault = folder;
    }
    const QString first = folders.contains(installDefault) ? installDefault : markedDefault;
    if (!first.isEmpty()) {
        folders.removeOne(first);
        folders.prepend(first);
    }
    return folders;
}

bool VProfileAddressBooks::read(QList<Address> *persons)
{
    if (!QFile::exists(clientFolder() + QLatin1String("/profiles.ini")))
        return false;
    const QStringList folders = profileFolders();
    VDEBUG("InviteFriends") << "Mail client profiles:" << folders.size();
    for (const QString &folder : folders)
        readBook(folder + QLatin1String("/abook.sqlite"), persons);
    return true;
}

} // namespace vorlyn
