#include "vdebug.h"

namespace vorlyn::vdebug {

QByteArray functionName(const char *prettyFunction)
{
    const QByteArray text(prettyFunction);
    // The parameter list starts at the first '(' that is not the one of "operator()".
    qsizetype open = text.indexOf('(');
    const qsizetype op = text.indexOf("operator()");
    if (op >= 0 && op + 8 == open)
        open = text.indexOf('(', op + 10);
    QByteArray head = open >= 0 ? text.left(open) : text;
    // Return types and qualifiers come before the last blank that is outside template brackets.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const char c = head.at(i);
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == ' ' && depth == 0)
            start = i + 1;
    }
    head = head.mid(start);
    head.replace(' ', "");
    while (head.startsWith('*') || head.startsWith('&'))
        head.remove(0, 1);
    return head.isEmpty() ? QByteArray("?") : head;
}

} // namespace vorlyn::vdebug
