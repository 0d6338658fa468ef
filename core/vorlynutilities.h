#ifndef VORLYN_VORLYNUTILITIES_H
#define VORLYN_VORLYNUTILITIES_H

#include "vcore_export.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QDate;
class QDateTime;
class QDir;
class QFileInfo;
class QFont;
class QPainter;
class QPalette;
class QPoint;
class QPointF;
class QRect;
class QSize;
class QTextDocument;
class QWidget;

namespace vorlyn {

/*
 * Static helpers used all over the system. No instances. The state they keep: the start-parameter
 * list, built once (on the main thread, right after the application object exists) and only read
 * afterwards; the program version read from "version.vrs" (under a lock); and one text document
 * reused for measuring and drawing rich text (GUI thread only).
 *
 * Patterns are QRegExp patterns in the default syntax, where "." also matches a line break; a
 * pattern the engine rejects matches nothing.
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

    static QString trUtf8(const char *text, const char *comment = nullptr, int n = -1)
    {
        return tr(text, comment, n);
    }

    // Rich text and areas.
    static QString convertToPlainText(const QString &html);
    static QString replaceAreaInString(const QString &text, const QString &areaBegin,
        const QString &areaEnd, const QString &replacement, Qt::CaseSensitivity cs);
    static QString removeAreaInString(const QString &text, const QString &areaBegin,
        const QString &areaEnd, Qt::CaseSensitivity cs);
    static QString stringBetween(const QString &text, int a, int b);

    // Pattern matches; "\\1" to "\\9" in a replacement stand for the captured groups.
    static QString replaceMatchesOfRegExp(const QString &text, const QString &pattern,
        const QString &replacement, Qt::CaseSensitivity cs, bool greedy);
    static QString fetchFromRegExp(const QString &text, const QString &pattern,
        Qt::CaseSensitivity cs, bool greedy, int index, bool *ok);
    static QStringList fetchAllFromRegExp(
        const QString &text, const QString &pattern, Qt::CaseSensitivity cs, bool greedy);
    static bool isMatchingRegExp(QString text, QString pattern);

    // Trimming.
    static QString trimAdLibitum(const QString &text, const QString &leadingCharacters,
        const QString &trailingCharacters, Qt::CaseSensitivity cs);
    static QString trimSlashes(const QString &text);
    static QString removeLastSlash(const QString &text);

    // Checks.
    static bool isEmail(QString text);
    static bool isPhoneNum(QString text);
    static bool isCreditcardNum(QString text);
    static bool isNumber(QString text);

    // Numbers, sizes and times.
    static QString intToStr(qint64 value);
    static QString fileSizeAsString(quint64 size, bool scaled, bool inKilobytes);
    static QString dateTimeToHumanReadableTimeFormat(const QDateTime &moment, bool compact);
    static int ageInYears(QDate birthday);

    // Order and direction.
    static void sortLocaleAware(QStringList &list);
    static Qt::LayoutDirection layoutDirectionOfText(const QString &text);

    // Files and folders.
    static QByteArray readFile(QString path);
    static bool writeFile(QString path, QByteArray data);
    static bool createEmptyFile(QString path);
    static bool recursiveRemoveDir(QDir dir);

    // The program's version from "version.vrs" beside the program: "0.0.0.0" and 0 when the file
    // is missing or invalid. The number packs the four parts into its four bytes, first highest.
    static QString vorlynVersionString();
    static unsigned int vorlynVersionNumber();

    // Image formats of the installed image readers.
    static QString supportedImageFormatsFilter();
    static bool isSupportedImageFile(QFileInfo file);

    // Text that may be rich text (GUI thread only).
    static QSize sizeOfHtmlText(QString text, QFont font, Qt::Alignment alignment, int width);
    static void drawHtmlText(QPainter *painter, QString text, QRect rect, Qt::Alignment alignment,
        const QPalette &palette);

    // An Escape shortcut on the widget's window that calls slot (SLOT(...)), close() when null.
    static void closeViaEscKey(QWidget *widget, const char *slot = nullptr);

    // Geometry: lengths, and directions in degrees [0, 360) counted anticlockwise on screen.
    static double vectorLength2d(QPointF v);
    static double vectorLength2d(QPoint v);
    static double vectorLength2d(QPointF a, QPointF b);
    static double vectorLength2d(QPoint a, QPoint b);
    static double vectorAngle2d(QPointF v);
    static double vectorAngle2d(QPoint v);
    static double vectorAngle2d(QPointF a, QPointF b);
    static double vectorAngle2d(QPoint a, QPoint b);

    static void sleep(unsigned long seconds);
    static void msleep(unsigned long milliseconds);
    static void usleep(unsigned long microseconds);

private:
    static const QStringList &fetchParams();

    static QTextDocument *s_textDocument;
};

} // namespace vorlyn

#endif
