#ifndef VORLYN_VORLYNUTILITIES_H
#define VORLYN_VORLYNUTILITIES_H

#include "vcore_export.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * Static helpers used all over the system. No instances, no state except the start-parameter
 * list, which is built once (on the main thread, right after the application object exists)
 * and only read afterwards.
 */
class VCORE_EXPORT VorlynUtilities
{
    Q_DECLARE_TR_FUNCTIONS(vorlyn::VorlynUtilities)

public:
    VorlynUtilities() = delete;

    // Start parameters: the tokens of "params.txt" beside the program or, when that file
    // yields none, the command line. Names compare without regard to letter case.
    static bool hasStartParameter(const QString &name);
    static QString startParameterValue(const QString &name, const QString &defaultValue = QString());
    static int startParameterValueAsInt(const QString &name, int defaultValue = 0);
    static double startParameterValueAsDouble(const QString &name, double defaultValue = 0.0);

    // Splits parameter-file text into tokens (quotes group words, either quote closes).
    static QStringList splitParameterText(const QString &text);

private:
    static const QStringList &fetchParams();
};

} // namespace vorlyn

#endif
