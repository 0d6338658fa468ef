#ifndef VORLYN_PARSEEXCEPTION_H
#define VORLYN_PARSEEXCEPTION_H

#include "vcore_export.h"

#include <QString>

/*
 * What a failed "eat" of AbstractParser throws, by value: the part of the input at which the
 * parse failed and what was expected there. The concrete parser or its caller catches it; it
 * never leaves the component that parses.
 */
class VCORE_EXPORT ParseException
{
public:
    ParseException(const QString &found, const QString &expected);
    ParseException(const ParseException &other);
    ParseException &operator=(const ParseException &other);
    ~ParseException();

    // "ParseException, found: <found> expected: <expected>", with blanks and line breaks made
    // visible.
    QString toString() const;

private:
    static QString highlight(const QString &text);

    QString m_found;
    QString m_expected;
};

#endif
