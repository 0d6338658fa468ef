#ifndef VORLYN_ABSTRACTPARSER_H
#define VORLYN_ABSTRACTPARSER_H

#include "nonterminal.h"
#include "parseexception.h"
#include "vcore_export.h"

#include <QMultiMap>
#include <QString>
#include <QStringList>

class QRegularExpression;

/*
 * Base of hand-written top-down parsers over a text. It keeps the input not yet consumed and
 * offers look-ahead tests and "eat" operations that consume from the front of it; a concrete
 * parser implements parse() with them and records what it recognised with
 * addNonTerminalValue(). A failed eat throws ParseException and consumes nothing.
 *
 * A parser object belongs to one thread.
 */
class VCORE_EXPORT AbstractParser
{
public:
    explicit AbstractParser(const QString &inputString);
    AbstractParser(const AbstractParser &other);
    AbstractParser &operator=(const AbstractParser &other);
    virtual ~AbstractParser();

    // The entry point of the grammar.
    virtual void parse() = 0;

    void setInputString(const QString &inputString);
    QString inputString() const;
    void setCaseSensitivity(const Qt::CaseSensitivity &caseSensitivity);
    Qt::CaseSensitivity caseSensitivity() const;
    // Several values per name; among them the newest comes first.
    QMultiMap<QString, NonTerminal> parseResult() const;

    // Above 3, every successful eat writes a debug line with what it consumed.
    static int parserDebug;

protected:
    bool lookaheadMatches(const QString &text) const;
    bool lookaheadMatches(const QRegularExpression &regExp) const;
    bool lookaheadMatches(const QStringList &texts) const;

    QString eat(const QString &text);
    QString eat(const char *text);
    QString eat(const QRegularExpression &regExp);
    QString eat(int count);
    // The first entry the input starts with wins, so list longer alternatives first.
    QString eat(const QStringList &texts);
    QString eat(const QStringList &texts, int &index);
    // -1 for no bound; the digits as a decimal number, 0 when they do not fit an int.
    int eatDigits(int min, int max);

    QString highlightString(const QString &text) const;
    void addNonTerminalValue(const NonTerminal &nonTerminal);

private:
    QMultiMap<QString, NonTerminal> m_parseResult;
    QString m_inputString;
    Qt::CaseSensitivity m_caseSensitivity;
};

#endif
