#include "vchathtmlfilter.h"

namespace vorlyn {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

int skipSpace(const QString &html, int pos)
{
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;
    return pos;
}

// The end of a tag whose name ends before pos: behind the first ">" outside an attribute value
// in quotes; when a quote is left open, behind the first ">" at all; the end of the text when
// there is none.
int tagEnd(const QString &html, int pos)
{
    const int size = int(html.size());
    const int plainEnd = int(html.indexOf(QLatin1Char('>'), pos));
    bool afterEquals = false;
    while (pos < size) {
        const QChar c = html.at(pos);
        if (c == QLatin1Char('>'))
            return pos + 1;
        if (afterEquals && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            const int close = int(html.indexOf(c, pos + 1));
            if (close < 0)
                return plainEnd < 0 ? size : plainEnd + 1;
            pos = close + 1;
            afterEquals = false;
            continue;
        }
        if (c == QLatin1Char('='))
            afterEquals = true;
        else if (!c.isSpace())
            afterEquals = false;
        ++pos;
    }
    return size;
}

} // namespace

QString vRemoveAnchors(const QString &html)
{
    QString result;
    result.reserve(html.size());
    const int size = int(html.size());
    int pos = 0;
    while (pos < size) {
        const int open = int(html.indexOf(QLatin1Char('<'), pos));
        if (open < 0) {
            result.append(QStringView(html).mid(pos));
            break;
        }
        result.append(QStringView(html).mid(pos, open - pos));
        // The reader skips blanks after "<" and, for a closing tag, after the "/".
        int name = skipSpace(html, open + 1);
        if (name < size && html.at(name) == QLatin1Char('/'))
            name = skipSpace(html, name + 1);
        const QChar first = name < size ? html.at(name) : QChar();
        if (first == QLatin1Char('!')) {
            // A comment or declaration: never an element.
            result.append(QLatin1Char('<'));
            pos = open + 1;
        } else if (isAsciiLetter(first)) {
            const bool anchor = (first == QLatin1Char('a') || first == QLatin1Char('A'))
                && !(name + 1 < size && isAsciiLetterOrDigit(html.at(name + 1)));
            if (!anchor) {
                // Another element: its name stays as it is, the rest is scanned on.
                result.append(QLatin1Char('<'));
                pos = open + 1;
                continue;
            }
            pos = tagEnd(html, name + 1);
        } else {
            // No plain element name follows: quoted or entity names are refused, since the
            // reader would decode them into any name, "a" included.
            result.append(QLatin1String("&lt;"));
            pos = open + 1;
        }
    }
    return result;
}

} // namespace vorlyn
