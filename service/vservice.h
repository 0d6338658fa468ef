#ifndef VORLYN_VSERVICE_H
#define VORLYN_VSERVICE_H

#include "vservice_export.h"

namespace vorlyn {

/*
 * Runs the maintenance steps over the data that earlier releases left on this computer. The
 * program calls init() and then processFirstStep(), once, at start and before any window
 * exists, on its main thread.
 *
 * The settings file "servicemodule" remembers each step: under its name the result of its last
 * completed run (1 or more: done for good), under its name and "_entered" how many runs were
 * started and not completed. A step runs while it has no result of 1 or more and fewer than two
 * cut-short runs. On a fresh installation (no application data folder yet) no step runs and
 * every step is recorded as done.
 */
class VSERVICE_EXPORT VService
{
public:
    VService() = delete;

    // Reads the stored state of every registered step; writes nothing.
    static void init();
    // Runs the steps that are due, in the order they registered, and forgets them; a second
    // call finds nothing left to do.
    static void processFirstStep();
};

} // namespace vorlyn

#endif
