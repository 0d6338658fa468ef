#ifndef VORLYN_VDEBUG_H
#define VORLYN_VDEBUG_H

#include "vcore_export.h"

#include <QByteArray>
#include <QDebug>

namespace vorlyn::vdebug {

// The file's base name: absolute __FILE__ paths would put the build machine's folders into
// every log line.
constexpr const char *baseName(const char *path)
{
    const char *base = path;
    for (const char *p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}

// The qualified function name without return type and parameter list, so that the debug line
// stays a list of blank-separated fields ("vorlyn::VDir::createFolder").
VCORE_EXPORT QByteArray functionName(const char *prettyFunction);

} // namespace vorlyn::vdebug

// One debug line of a module: "VDEBUG <module> <file> <function> <line> <message items...>".
// The module is a plain C string so the stream does not quote it.
#define VDEBUG(module)                                                                             \
    qDebug() << "VDEBUG" << (module) << ::vorlyn::vdebug::baseName(__FILE__)                      \
             << ::vorlyn::vdebug::functionName(Q_FUNC_INFO).constData() << __LINE__

#endif
