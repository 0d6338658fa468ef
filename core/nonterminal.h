#ifndef VORLYN_NONTERMINAL_H
#define VORLYN_NONTERMINAL_H

#include "vcore_export.h"

#include <QList>
#include <QMultiMap>
#include <QString>
#include <QVariant>

class QDataStream;
class QDebug;

/*
 * A named value that a parser records when it recognises a part of its grammar. A plain value.
 */
class VCORE_EXPORT NonTerminal
{
public:
    NonTerminal();
    NonTerminal(const QString &name, const QVariant &value);
    NonTerminal(const NonTerminal &other);
    NonTerminal &operator=(const NonTerminal &other);

    QString name() const;
    QVariant value() const;
    // The type name the value reports; a null text for an invalid value.
    QString type() const;

private:
    QString m_name;
    QVariant m_value;
};

// Dumps of parse results; there is nothing to read them back with.
VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const NonTerminal &nonTerminal);
VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const QList<NonTerminal> &list);
VCORE_EXPORT QDataStream &operator<<(
    QDataStream &stream, const QMultiMap<QString, NonTerminal> &map);
VCORE_EXPORT QDebug operator<<(QDebug debug, const NonTerminal &nonTerminal);

#endif
