#include "vorlynutilities.h"

#include <QDateTime>
#include <QLocale>
#include <QRegExp>

#include <algorithm>
#include <cmath>

namespace vorlyn {

namespace {

// The pattern engine with the given case sensitivity and matching mode. A pattern the engine
// rejects stays invalid, and the callers let it match nothing.
QRegExp vorlynUtilitiesRegExp(const QString &pattern, Qt::CaseSensitivity cs, bool greedy)
{
    QRegExp regExp(pattern, cs);
    regExp.setMinimal(!greedy);
    return regExp;
}

// Every match from the start, each search starting where the previous one ended. An empty match
// does not move the search on by itself, so the next search starts one character later.
QStringList vorlynUtilitiesMatches(const QString &text, QRegExp regExp, int limit)
{
    QStringList matches;
    if (!regExp.isValid())
        return matches;
    int from = 0;
    while (from <= text.size() && (limit < 0 || matches.size() < limit)) {
        const int position = regExp.indexIn(text, from);
        if (position < 0)
            break;
        matches << regExp.cap(0);
        const int length = regExp.matchedLength();
        from = position + (length > 0 ? length : 1);
    }
    return matches;
}

QString vorlynUtilitiesReplace(
    const QString &text, const QRegExp &regExp, const QString &replacement)
{
    return regExp.isValid() ? regExp.replaceIn(text, replacement) : text;
}

} // namespace

QString VorlynUtilities::convertToPlainText(const QString &html)
{
    QString text = html;
    // Line breaks of the source carry no meaning in rich text.
    text.remove(QStringLiteral("\n\r"));
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));

    text = vorlynUtilitiesReplace(
        text, QRegExp(QStringLiteral("<br(?: /)?>"), Qt::CaseSensitive), QStringLiteral("\n"));
    text.replace(QStringLiteral("</p><p>"), QStringLiteral("\n"));
    text = vorlynUtilitiesReplace(
        text, vorlynUtilitiesRegExp(QStringLiteral("<.+>"), Qt::CaseSensitive, false), QString());

    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&")); // last: "&amp;lt;" stays "&lt;"
    return text;
}

QString VorlynUtilities::replaceAreaInString(const QString &text, const QString &areaBegin,
    const QString &areaEnd, const QString &replacement, Qt::CaseSensitivity cs)
{
    const QString pattern
        = QRegExp::escape(areaBegin) + QStringLiteral(".*") + QRegExp::escape(areaEnd);
    return vorlynUtilitiesReplace(text, vorlynUtilitiesRegExp(pattern, cs, false), replacement);
}

QString VorlynUtilities::removeAreaInString(
    const QString &text, const QString &areaBegin, const QString &areaEnd, Qt::CaseSensitivity cs)
{
    return replaceAreaInString(text, areaBegin, areaEnd, QString(), cs);
}

QString VorlynUtilities::stringBetween(const QString &text, int a, int b)
{
    return text.mid(std::min(a, b), std::abs(b - a));
}

QString VorlynUtilities::replaceMatchesOfRegExp(const QString &text, const QString &pattern,
    const QString &replacement, Qt::CaseSensitivity cs, bool greedy)
{
    return vorlynUtilitiesReplace(text, vorlynUtilitiesRegExp(pattern, cs, greedy), replacement);
}

QString VorlynUtilities::fetchFromRegExp(const QString &text, const QString &pattern,
    Qt::CaseSensitivity cs, bool greedy, int index, bool *ok)
{
    QStringList matches;
    if (index >= 0)
        matches
            = vorlynUtilitiesMatches(text, vorlynUtilitiesRegExp(pattern, cs, greedy), index + 1);
    const bool found = index >= 0 && matches.size() > index;
    if (ok)
        *ok = found;
    return found ? matches.at(index) : QString();
}

QStringList VorlynUtilities::fetchAllFromRegExp(
    const QString &text, const QString &pattern, Qt::CaseSensitivity cs, bool greedy)
{
    return vorlynUtilitiesMatches(text, vorlynUtilitiesRegExp(pattern, cs, greedy), -1);
}

bool VorlynUtilities::isMatchingRegExp(QString text, QString pattern)
{
    if (pattern.startsWith(QLatin1Char('^')))
        pattern.remove(0, 1);
    if (pattern.endsWith(QLatin1Char('$')))
        pattern.chop(1);
    QRegExp regExp(pattern, Qt::CaseSensitive);
    return regExp.isValid() && regExp.exactMatch(text);
}

QString VorlynUtilities::trimAdLibitum(const QString &text, const QString &leadingCharacters,
    const QString &trailingCharacters, Qt::CaseSensitivity cs)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (!leadingCharacters.isEmpty()) {
        while (begin < end && leadingCharacters.contains(text.at(begin), cs))
            ++begin;
    }
    if (!trailingCharacters.isEmpty()) {
        while (end > begin && trailingCharacters.contains(text.at(end - 1), cs))
            --end;
    }
    return text.mid(begin, end - begin);
}

QString VorlynUtilities::trimSlashes(const QString &text)
{
    const QString slashes = QStringLiteral("\\/");
    return trimAdLibitum(text, slashes, slashes, Qt::CaseSensitive);
}

QString VorlynUtilities::removeLastSlash(const QString &text)
{
    return trimAdLibitum(text, QString(), QStringLiteral("\\/"), Qt::CaseSensitive);
}

bool VorlynUtilities::isEmail(QString text)
{
    static const QString localCharacters = QStringLiteral("a-z0-9!#$%&'*+/=?^_`{|}~-");
    static const QString pattern = QStringLiteral("^[") + localCharacters
        + QStringLiteral("]+(?:\\.[") + localCharacters
        + QStringLiteral("]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+"
                         "(?:[a-z]{2}|arpa|biz|com|info|int|name|net|org|pro|aero|asia|cat|coop|"
                         "edu|gov|jobs|mil|mobi|museum|tel|travel|post|bitnet)$");
    return isMatchingRegExp(text.toLower(), pattern);
}

bool VorlynUtilities::isPhoneNum(QString text)
{
    static const QStringList patterns {
        QStringLiteral(R"(^([a-zA-Z,#/ \.\(\)\-\+\*]*[0-9]){7}[0-9a-zA-Z,#/ \.\(\)\-\+\*]*$)"),
        QStringLiteral(
            R"(^(1\s*[-\/\.]?)?(\((\d{3})\)|(\d{3}))\s*([\s-./\\])?([0-9]*)([\s-./\\])?([0-9]*)$)"),
        QStringLiteral(
            R"(^(?:(?:[\+]?(?<CountryCode>[\d]{1,3}(?:[ ]+|[\-.])))?[(]?(?<AreaCode>[\d]{3})[\-/)]?(?:[ ]+)?)?(?<Number>[a-zA-Z2-9][a-zA-Z0-9 \-.]{6,})(?:(?:[ ]+|[xX]|(i:ext[\.]?)){1,2}(?<Ext>[\d]{1,5}))?$)"),
        QStringLiteral(R"((\+)?([-\._\(\) ]?[\d]{3,20}[-\._\(\) ]?){2,10})"),
        QStringLiteral(
            R"(^((\+)?(\d{2})[-])?(([\(])?((\d){3,5})([\)])?[-])|(\d{3,5})(\d{5,8}){1}?$)"),
        QStringLiteral(R"(^\(?([0-9]{3})\)?[\s\.\-]*([0-9]{3})[\s\.\-]*([0-9]{4})$)"),
        QStringLiteral(
            R"(^\(\d{1,2}(\s\d{1,2}){1,2}\)\s(\d{1,2}(\s\d{1,2}){1,2})((-(\d{1,4})){0,1})$)"),
        QStringLiteral(R"(((\(\d{3,4}\)|\d{3,4}-)\d{4,9}(-\d{1,5}|\d{0}))|(\d{4,12}))"),
        QStringLiteral(
            R"((\s+|)((\(\d{3}\) +)|(\d{3}-)|(\d{3} +))?\d{3}(-| +)\d{4}( +x\d{1,4})?(\s+|))"),
        QStringLiteral(R"(^0[1-6]{1}(([0-9]{2}){4})|((\s[0-9]{2}){4})|((-[0-9]{2}){4})$)"),
    };
    return std::any_of(patterns.cbegin(), patterns.cend(),
        [&text](const QString &pattern) { return isMatchingRegExp(text, pattern); });
}

bool VorlynUtilities::isCreditcardNum(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('-'));
    if (text.size() < 8 || text.size() > 20)
        return false;

    int sum = 0;
    int weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const int product = (c.unicode() - '0') * weight;
        sum += product >= 10 ? product % 10 + 1 : product;
        weight = weight == 1 ? 2 : 1;
    }
    return sum % 10 == 0;
}

bool VorlynUtilities::isNumber(QString text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

QString VorlynUtilities::intToStr(qint64 value)
{
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

QString VorlynUtilities::fileSizeAsString(quint64 size, bool scaled, bool inKilobytes)
{
    if (inKilobytes) {
        const quint64 kilobytes = size / 1024 + (size % 1024 ? 1 : 0);
        return tr("%L1 KB", "filesize").arg(kilobytes);
    }
    if (!scaled)
        return tr("%L1 Byte", "filesize").arg(size);

    // One decimal, rounded half up.
    const auto inUnits = [size](quint64 unit) {
        const double tenths = double(size) / double(unit) * 10.0;
        const double whole = std::floor(tenths);
        return (tenths - whole >= 0.5 ? whole + 1.0 : whole) / 10.0;
    };
    if (size >= 1073741824ULL)
        return tr("%L1 GB", "filesize").arg(inUnits(1073741824ULL), 0, 'f', 1);
    if (size >= 1048576ULL)
        return tr("%L1 MB", "filesize").arg(inUnits(1048576ULL), 0, 'f', 1);
    if (size >= 1024ULL)
        return tr("%L1 KB", "filesize").arg(inUnits(1024ULL), 0, 'f', 1);
    return tr("%L1 Byte", "filesize").arg(size);
}

QString VorlynUtilities::dateTimeToHumanReadableTimeFormat(const QDateTime &moment, bool compact)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 seconds = moment.secsTo(now);
    if (seconds <= 59) {
        const int n = int(std::max<qint64>(seconds, 1));
        return tr("%1 s ago", "", n).arg(n);
    }
    if (seconds < 3600) {
        const int n = int(seconds / 60);
        return tr("%1 min ago", "", n).arg(n);
    }
    if (seconds < 86400) {
        const int n = int(seconds / 3600);
        return tr("%1 h ago", "", n).arg(n);
    }
    // Day and month names in the user's language.
    const QLocale locale;
    if (compact)
        return locale.toString(moment, QStringLiteral("ddd dd. MMM hh:mm"));

    const char *dateComment = "do only translate the text in singlequotes, the rest will be "
                              "replaced with the actual date and time. and no, don't remove the "
                              "singlequotes!";
    const qint64 days = moment.date().daysTo(now.date());
    QString format;
    if (days == 1) {
        format = tr("'Yesterday at' hh:mm",
            "do only translate the text in singlequotes, the rest will be replaced with the "
            "actual time. and no, don't remove the singlequotes!");
    } else if (days >= 5) {
        format = moment.date().year() == now.date().year()
            ? tr("dd.MMM. 'at' hh:mm", dateComment)
            : tr("dd.MMM.yy 'at' hh:mm", dateComment);
    } else {
        format = tr("ddd. 'at' hh:mm", dateComment);
    }
    return locale.toString(moment, format);
}

int VorlynUtilities::ageInYears(QDate birthday)
{
    const QDate today = QDate::currentDate();
    int years = today.year() - birthday.year();
    if (today.month() < birthday.month()
        || (today.month() == birthday.month() && today.day() < birthday.day()))
        --years;
    return years;
}

void VorlynUtilities::sortLocaleAware(QStringList &list)
{
    list.sort();
    // Neighbour swaps only: texts that compare equal for people keep the order of the first sort.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < list.size(); ++i) {
            if (QString::localeAwareCompare(list.at(i), list.at(i + 1)) > 0) {
                list.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}

Qt::LayoutDirection VorlynUtilities::layoutDirectionOfText(const QString &text)
{
    int leftToRight = 0;
    int rightToLeft = 0;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        switch (QChar::direction(char32_t(codePoint))) {
        case QChar::DirL:
        case QChar::DirLRE:
            ++leftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
            ++rightToLeft;
            break;
        case QChar::DirLRO:
            return Qt::LeftToRight;
        case QChar::DirRLO:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return rightToLeft > leftToRight ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace vorlyn
