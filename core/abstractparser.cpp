#include "abstractparser.h"

#include "vdebug.h"

#include <QRegularExpression>

int AbstractParser::parserDebug = 0;

namespace {

// QString::startsWith says a null input does not start with an empty text; every input starts
// with the empty text here.
bool abstractParserStartsWith(const QString &input, const QString &text, Qt::CaseSensitivity cs)
{
    return text.isEmpty() || input.startsWith(text, cs);
}

} // namespace

AbstractParser::AbstractParser(const QString &inputString)
    : m_inputString(inputString)
    , m_caseSensitivity(Qt::CaseInsensitive)
{ }

AbstractParser::AbstractParser(const AbstractParser &other) = default;

AbstractParser &AbstractParser::operator=(const AbstractParser &other) = default;

AbstractParser::~AbstractParser() = default;

void AbstractParser::setInputString(const QString &inputString)
{
    m_inputString = inputString;
}

QString AbstractParser::inputString() const
{
    return m_inputString;
}

void AbstractParser::setCaseSensitivity(const Qt::CaseSensitivity &caseSensitivity)
{
    m_caseSensitivity = caseSensitivity;
}

Qt::CaseSensitivity AbstractParser::caseSensitivity() const
{
    return m_caseSensitivity;
}

QMultiMap<QString, NonTerminal> AbstractParser::parseResult() const
{
    return m_parseResult;
}

bool AbstractParser::lookaheadMatches(const QString &text) const
{
    return abstractParserStartsWith(m_inputString, text, m_caseSensitivity);
}

bool AbstractParser::lookaheadMatches(const QRegularExpression &regExp) const
{
    const QRegularExpressionMatch match = regExp.match(m_inputString);
    return match.hasMatch() && match.capturedStart() == 0;
}

bool AbstractParser::lookaheadMatches(const QStringList &texts) const
{
    for (const QString &text : texts) {
        if (abstractParserStartsWith(m_inputString, text, m_caseSensitivity))
            return true;
    }
    return false;
}

QString AbstractParser::eat(const QString &text)
{
    if (!abstractParserStartsWith(m_inputString, text, m_caseSensitivity))
        throw ParseException(m_inputString.left(text.size() + 20), text);
    m_inputString.remove(0, text.size());
    if (parserDebug > 3)
        VDEBUG("core") << "ate(QString):" << highlightString(text);
    return text;
}

QString AbstractParser::eat(const char *text)
{
    return eat(QString::fromLatin1(text));
}

QString AbstractParser::eat(const QRegularExpression &regExp)
{
    const QRegularExpressionMatch match = regExp.match(m_inputString);
    if (!match.hasMatch() || match.capturedStart() != 0)
        throw ParseException(m_inputString.left(20), QStringLiteral("Regexp:") + regExp.pattern());
    const QString eaten = match.captured(0);
    m_inputString.remove(0, match.capturedLength());
    if (parserDebug > 3)
        VDEBUG("core") << "ate(RegExp):" << highlightString(eaten);
    return eaten;
}

QString AbstractParser::eat(int count)
{
    // A negative count asks for nothing (QString::left would hand out everything).
    const QString eaten = count > 0 ? m_inputString.left(count) : QString();
    m_inputString.remove(0, eaten.size());
    if (parserDebug > 3)
        VDEBUG("core") << "ate:" << highlightString(eaten) << QString();
    return eaten;
}

QString AbstractParser::eat(const QStringList &texts)
{
    int index = 0;
    return eat(texts, index);
}

QString AbstractParser::eat(const QStringList &texts, int &index)
{
    index = 0;
    for (const QString &text : texts) {
        if (abstractParserStartsWith(m_inputString, text, m_caseSensitivity)) {
            m_inputString.remove(0, text.size());
            if (parserDebug > 3)
                VDEBUG("core") << "ate(QString):" << highlightString(text);
            return text;
        }
        ++index;
    }
    throw ParseException(
        m_inputString.left(20), QStringLiteral("exspected any of:") + texts.join(QLatin1Char(',')));
}

int AbstractParser::eatDigits(int min, int max)
{
    QString pattern;
    if (min == -1)
        pattern = QStringLiteral("[0-9]+");
    else if (max == -1)
        pattern = QStringLiteral("[0-9]{%1,}").arg(min);
    else
        pattern = QStringLiteral("[0-9]{%1,%2}").arg(min).arg(max);

    const QString digits = eat(QRegularExpression(pattern));
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

QString AbstractParser::highlightString(const QString &text) const
{
    QString visible = text;
    visible.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
    visible.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    visible.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    return visible + QStringLiteral("<EOF>");
}

void AbstractParser::addNonTerminalValue(const NonTerminal &nonTerminal)
{
    m_parseResult.insert(nonTerminal.name(), nonTerminal);
}
