#ifndef VORLYN_VLANGUAGE_P_H
#define VORLYN_VLANGUAGE_P_H

// Internal to vcore: reading the names of the files in the translations folder, shared by the
// language code and the language list model.

#include "vdir.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace vorlyn {

// The translations folder's readable files, unsorted.
inline QStringList vlanguageTranslationFiles()
{
    return QDir(VDir::translationsPath(false))
        .entryList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// A translation file's name, lower-cased, read as "<module>_<locale>.qm": the module, the locale
// ("de_at") and its language ("de"). False when the name is not of that form.
inline bool vlanguageSplitTranslationFile(
    const QString &fileName, QString *module, QString *locale, QString *language)
{
    const QString lower = fileName.toLower();
    const qsizetype underscore = lower.indexOf(QLatin1Char('_'));
    if (lower.size() < 3 || underscore < 0)
        return false;
    const QString rest = lower.mid(underscore + 1);
    if (!rest.contains(QLatin1String(".qm")))
        return false;
    *module = lower.left(underscore);
    *locale = rest.left(rest.size() - 3);
    *language = locale->section(QLatin1Char('_'), 0, 0);
    return true;
}

} // namespace vorlyn

#endif
