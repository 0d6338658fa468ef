#include "parseexception.h"

ParseException::ParseException(const QString &found, const QString &expected)
    : m_found(found)
    , m_expected(expected)
{ }

ParseException::ParseException(const ParseException &other) = default;

ParseException &ParseException::operator=(const ParseException &other) = default;

ParseException::~ParseException() = default;

QString ParseException::highlight(const QString &text)
{
    QString visible = text;
    visible.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
    visible.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    visible.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    visible.replace(QLatin1Char(' '), QStringLiteral("<SP>"));
    return visible + QStringLiteral("<EOF>");
}

QString ParseException::toString() const
{
    return QStringLiteral("ParseException, found: ") + highlight(m_found)
        + QStringLiteral(" expected: ") + highlight(m_expected);
}
