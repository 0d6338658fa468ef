#ifndef VORLYN_VVCARD_H
#define VORLYN_VVCARD_H

#include "vorlynapp_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * One card of a vCard text (versions 2.1, 3.0 and 4.0), as the address books of other programs
 * keep their contacts: folded lines are joined, quoted-printable values (with their soft line
 * breaks) and base64 values are decoded, CHARSET parameters are honoured, group prefixes
 * ("item1.EMAIL") are kept apart from the property name. Values keep their escapes until they
 * are asked for with text() or components(), which undo them by the rules of the card's
 * version. Nested cards (2.1 AGENT) are skipped. Reading never fails: what cannot be read as a
 * property is left out. Any thread.
 */
class VORLYNAPP_EXPORT VVCard
{
public:
    struct Property
    {
        QByteArray group; // as written, empty when there is none
        QByteArray name; // upper case
        QList<QPair<QByteArray, QByteArray>> parameters; // names upper case, values unquoted
        QString value; // decoded, escapes still in place
    };

    // Every card of the text, in order. A card that the text does not end is kept as far as it
    // goes. UTF-8 (with or without byte-order mark) and UTF-16 with byte-order mark are read.
    static QList<VVCard> parse(const QByteArray &bytes);

    // The VERSION value as written ("2.1", "3.0", "4.0"), empty when the card has none.
    QByteArray version() const { return m_version; }
    const QList<Property> &properties() const { return m_properties; }

    // The first property of that name (upper case), or null.
    const Property *property(const QByteArray &name) const;
    // The unescaped value of the first property of that name; empty when there is none.
    QString text(const QByteArray &name) const;
    // The components of the first structured property of that name (N: family name, given
    // name, additional names, prefixes, suffixes), split at unescaped semicolons and each
    // unescaped; empty when there is none.
    QStringList components(const QByteArray &name) const;

private:
    QString unescaped(const QString &value) const;

    QByteArray m_version;
    QList<Property> m_properties;
};

} // namespace vorlyn

#endif
