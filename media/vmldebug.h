#ifndef VORLYN_VMLDEBUG_H
#define VORLYN_VMLDEBUG_H

#include <QDebug>

// The media library links no other library of ours, so it keeps its own copy of the debug line
// format: "VDEBUG <module> <file> <function> <line> <message items...>".
namespace vorlyn::vmldebug {

constexpr const char *baseName(const char *path)
{
    const char *base = path;
    for (const char *p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}

} // namespace vorlyn::vmldebug

#define VMLDEBUG                                                                                   \
    qDebug() << "VDEBUG"                                                                           \
             << "vmlm" << ::vorlyn::vmldebug::baseName(__FILE__) << __func__ << __LINE__

#endif
