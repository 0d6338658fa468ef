#ifndef VORLYN_VCHATHTMLFILTER_H
#define VORLYN_VCHATHTMLFILTER_H

#include <QString>

namespace vorlyn {

// Reduces every anchor of html to its visible text: each opening and closing anchor tag is
// removed, whatever its spelling (any case, blanks after "<", a missing ">"), while the text and
// the other mark-up between them stay. A "<" that opens no tag the rich-text reader could take
// for an element (a name in quotes or written as an entity, a lone "<") is written as "&lt;",
// so no removal can join the pieces around it into a new anchor. Chat HTML from peers goes
// through here before it is shown in a view that opens links. Pure function; any thread.
QString vRemoveAnchors(const QString &html);

} // namespace vorlyn

#endif
