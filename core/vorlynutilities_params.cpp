#include "vorlynutilities.h"

#include <QDir>
#include <QFile>

namespace vorlyn {

QStringList VorlynUtilities::splitParameterText(const QString &text)
{
    QStringList tokens;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            current += c;
        } else if (c.isSpace()) {
            if (!current.isEmpty()) {
                tokens << current;
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        tokens << current;
    return tokens;
}

const QStringList &VorlynUtilities::fetchParams()
{
    static QStringList params;
    static bool notBuilt = true;
    if (!notBuilt)
        return params;

    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (programFolder.isEmpty())
        return params; // no application object yet: try again later

    QFile file(QDir(programFolder).absoluteFilePath(QStringLiteral("params.txt")));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += QLatin1Char(' ');
        params = splitParameterText(text);
    }
    if (params.isEmpty())
        params = QCoreApplication::arguments();
    notBuilt = false;
    return params;
}

bool VorlynUtilities::hasStartParameter(const QString &name)
{
    return fetchParams().contains(name, Qt::CaseInsensitive);
}

QString VorlynUtilities::startParameterValue(const QString &name, const QString &defaultValue)
{
    const QStringList &params = fetchParams();
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (params.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i + 1 < params.size() ? params.at(i + 1) : defaultValue;
    }
    return defaultValue;
}

int VorlynUtilities::startParameterValueAsInt(const QString &name, int defaultValue)
{
    bool ok = false;
    const int value = startParameterValue(name, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

double VorlynUtilities::startParameterValueAsDouble(const QString &name, double defaultValue)
{
    bool ok = false;
    const double value = startParameterValue(name, QString()).toDouble(&ok);
    return ok ? value : defaultValue;
}

} // namespace vorlyn
