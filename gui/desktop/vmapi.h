#ifndef VORLYN_VMAPI_H
#define VORLYN_VMAPI_H

#include "gui_export.h"

namespace vorlyn {

/*
 * The mail client's message library, loaded at run time. Loading, initialising and keeping its
 * entry points is the platform message source's business (VMapiSource); once initialised the
 * library stays so until the process ends, and a failed attempt is tried anew on the next call.
 * GUI thread only.
 */
class GUI_EXPORT VMapi
{
public:
    virtual ~VMapi();

    // True when the library is loaded and initialised.
    static bool initialize();

private:
    VMapi() = default;
};

} // namespace vorlyn

#endif
