#ifndef VORLYN_SETTINGSPAGESTESTSUPPORT_H
#define VORLYN_SETTINGSPAGESTESTSUPPORT_H

// Shared by the tests of the list, contact list and tag pages: the skin packs beside the
// private copy of the test program (so the pages' pictures are the real ones), a fresh per-user
// store for every test, and the sqlite3 command line to look at the store's tags table.

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vdir.h"
#include "vstyle.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStringList>

namespace settingspagestest {

inline const QString UserId = QStringLiteral("8801");

inline bool installSkins()
{
    const QString link = QCoreApplication::applicationDirPath() + QStringLiteral("/skins");
    if (!QFileInfo::exists(link) && !QFile::link(QStringLiteral(VORLYN_SKINS_DIR), link))
        return false;
    return vorlyn::VStyle::init(QStringLiteral("heron"));
}

inline QString storeFile()
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + UserId
        + QStringLiteral(".userdb");
}

// Closes the store, removes its file and opens a new, empty one.
inline bool freshStore()
{
    vorlyn::VBaseUserModel::cleanup();
    QFile::remove(storeFile());
    return vorlyn::VBaseUserModel::initialize(UserId);
}

// Runs SQL on the store file through the sqlite3 command line; its output, trimmed.
inline QString sqlite(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { storeFile(), sql });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The nicknames of the contacts that carry the tag, sorted, as the tags table holds them.
inline QStringList carriers(const QString &tag)
{
    const QString ids = sqlite(QStringLiteral("SELECT localId FROM tags WHERE tag = '%1' "
                                              "ORDER BY localId;")
                                   .arg(tag));
    QStringList names;
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << vorlyn::VContact(id.toInt()).nickname();
    names.sort();
    return names;
}

// The whole tags table as text, to see that nothing was written.
inline QString tagsTable()
{
    return sqlite(QStringLiteral("SELECT localId, tag, systemTag, visibility FROM tags "
                                 "ORDER BY localId, lowerTag;"));
}

// The nicknames a contact model shows, sorted.
inline QStringList shownNicknames(const QAbstractItemModel *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << vorlyn::vModelIndexToContact(model->index(row, 0)).nickname();
    names.sort();
    return names;
}

// The user's value of the key in a settings file, read with a plain QSettings.
inline QVariant storedValue(const QString &file, const QString &key)
{
    QSettings settings(
        vorlyn::VDir::settingsDataPath(true) + QLatin1Char('/') + file + QStringLiteral(".ini"),
        QSettings::IniFormat);
    return settings.value(UserId + QLatin1Char('/') + key);
}

inline void storeValue(const QString &file, const QString &key, const QVariant &value)
{
    QSettings settings(
        vorlyn::VDir::settingsDataPath(true) + QLatin1Char('/') + file + QStringLiteral(".ini"),
        QSettings::IniFormat);
    settings.setValue(UserId + QLatin1Char('/') + key, value);
}

inline void clearSettings(const QString &file)
{
    QFile::remove(
        vorlyn::VDir::settingsDataPath(true) + QLatin1Char('/') + file + QStringLiteral(".ini"));
}

// The add-contact dialogs that exist as windows.
inline int addContactDialogs()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](QWidget *window) {
        return qobject_cast<vorlyn::VAddContactDialog *>(window) != nullptr;
    }));
}

} // namespace settingspagestest

#endif
