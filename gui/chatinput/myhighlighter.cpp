#include "myhighlighter.h"

#include <QBrush>
#include <QColor>
#include <QRegExp>
#include <QTextCharFormat>

namespace vorlyn {

namespace {

QList<QRegExp> compiled(const QStringList &patterns)
{
    QList<QRegExp> expressions;
    for (const QString &pattern : patterns)
        expressions << QRegExp(pattern);
    return expressions;
}

bool matchesAny(const QList<QRegExp> &expressions, const QString &word)
{
    for (const QRegExp &expression : expressions) {
        if (expression.indexIn(word) >= 0)
            return true;
    }
    return false;
}

} // namespace

struct MyHighlighter::Expressions
{
    QList<QRegExp> uris;
    QList<QRegExp> phones;
    QList<QRegExp> sips;
};

MyHighlighter::MyHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_uriPatterns {
        QStringLiteral("^(https?://|ftps?://|mailto:|sftp://|sips?:|aaas?://|acap://|cap://|cid://"
                       "|crid://|data://)"),
        QStringLiteral("^(dav://|dict://|dns://|fax://|file://|go://|gopher://|h323://|icap://"
                       "|im://|imap://|info://|ipp://)"),
        QStringLiteral("^(iris://|iris.beep://|iris.xpcs?://|iris.lwz://|ldap://|mid://|modem://"
                       "|msrps?://|mtqp://)"),
        QStringLiteral("^(mupdate://|news://|nfs://|nntp://|opaquelocktoken://|pop://|pres://"
                       "|rtsp://|service://|shttp://)"),
        QStringLiteral("^(snmp://|soap.beeps?://|tag://|tel://|telnet://|tftp://|thismessage://"
                       "|tip://|tv://|urn://|vemmi://)"),
        QStringLiteral("^(xmlrpc.beeps?|xmpp://|z39.50[r,s]://)"),
        QStringLiteral("\\.(info|name|net|arpa)($|/|:)"),
        QStringLiteral("\\.(aero|asia|coop|jobs|mobi|museum|travel)($|/|:)"),
        QStringLiteral("\\.[a-z]{2,3}($|/|:)"),
    }
    , m_phonePatterns {
        QStringLiteral("^\\+?\\d{2,}[/,-]?\\d{3,}$"),
        QStringLiteral("^\\+?\\(\\d{2,}\\)\\d{3,}$"),
    }
    , m_sipPatterns {
        QStringLiteral("^1\\d{4}$"),
        QStringLiteral("^\\d{6,7}$"),
    }
    , m_options(VInputTextEdit::HighlightUrls | VInputTextEdit::HighlightPhoneNumbers)
    , m_expressions(new Expressions { compiled(m_uriPatterns), compiled(m_phonePatterns),
                                      compiled(m_sipPatterns) })
{ }

MyHighlighter::~MyHighlighter() = default;

int MyHighlighter::firstMatchingUriPattern(const QString &word) const
{
    for (qsizetype i = 0; i < m_expressions->uris.size(); ++i) {
        if (m_expressions->uris.at(i).indexIn(word) >= 0)
            return int(i);
    }
    return -1;
}

bool MyHighlighter::isPhoneOrSipNumber(const QString &word) const
{
    return matchesAny(m_expressions->phones, word) || matchesAny(m_expressions->sips, word);
}

QString MyHighlighter::wordEndPattern()
{
    return QStringLiteral("(,|\\.|\\?|!)?( |$|\\r|\\n|\\t|\\v|<)");
}

void MyHighlighter::highlightBlock(const QString &text)
{
    QList<QRegExp> patterns;
    if (m_options.testFlag(VInputTextEdit::HighlightPhoneNumbers))
        patterns << m_expressions->phones;
    const qsizetype firstUri = patterns.size();
    if (m_options.testFlag(VInputTextEdit::HighlightUrls))
        patterns << m_expressions->uris;
    if (patterns.isEmpty())
        return;

    QTextCharFormat format;
    format.setFontUnderline(true);
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format.setForeground(QBrush(QColor(QStringLiteral("#336699"))));

    const QStringList words = QRegExp(QStringLiteral("\\s+")).splitString(text, Qt::SkipEmptyParts);
    int position = 0;
    for (const QString &word : words) {
        const QString trimmed = withoutTrailingPunctuation(word);
        const bool hasStop = trimmed.contains(QLatin1Char('.'));
        bool matched = false;
        for (qsizetype i = 0; i < patterns.size() && !matched; ++i) {
            if (i >= firstUri && !hasStop)
                continue;
            matched = patterns.at(i).indexIn(trimmed) >= 0;
        }
        if (!matched)
            continue;

        const QString escaped = QRegExp::escape(word);
        const int found = QRegExp(escaped + wordEndPattern()).indexIn(text, position);
        if (found > 0) {
            const int blank = QRegExp(QStringLiteral("\\s") + escaped + wordEndPattern())
                                  .indexIn(text, position);
            const int start = blank >= 0 ? blank + 1 : 1;
            setFormat(start, int(trimmed.size()), format);
            position = start + int(word.size());
        } else {
            setFormat(0, int(trimmed.size()), format);
            position = int(word.size());
        }
    }
}

QString MyHighlighter::withoutTrailingPunctuation(const QString &word)
{
    if (!word.isEmpty()) {
        const QChar last = word.back();
        if (last == QLatin1Char('.') || last == QLatin1Char(',') || last == QLatin1Char('?')
            || last == QLatin1Char('!'))
            return word.left(word.size() - 1);
    }
    return word;
}

} // namespace vorlyn
