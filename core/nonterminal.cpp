#include "nonterminal.h"

#include <QDataStream>
#include <QDebug>

NonTerminal::NonTerminal() = default;

NonTerminal::NonTerminal(const QString &name, const QVariant &value)
    : m_name(name)
    , m_value(value)
{ }

NonTerminal::NonTerminal(const NonTerminal &other) = default;

NonTerminal &NonTerminal::operator=(const NonTerminal &other) = default;

QString NonTerminal::name() const
{
    return m_name;
}

QVariant NonTerminal::value() const
{
    return m_value;
}

QString NonTerminal::type() const
{
    return QString::fromLatin1(m_value.typeName());
}

QDataStream &operator<<(QDataStream &stream, const NonTerminal &nonTerminal)
{
    return stream << nonTerminal.name() << " => " << nonTerminal.value();
}

QDataStream &operator<<(QDataStream &stream, const QList<NonTerminal> &list)
{
    for (const NonTerminal &nonTerminal : list)
        stream << nonTerminal;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const QMultiMap<QString, NonTerminal> &map)
{
    stream << "QMap(";
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stream << "(" << it.key() << ", " << it.value() << ")";
    return stream << ")";
}

QDebug operator<<(QDebug debug, const NonTerminal &nonTerminal)
{
    return debug << nonTerminal.name() << " => " << nonTerminal.value();
}
