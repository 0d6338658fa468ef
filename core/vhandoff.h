#ifndef VORLYN_VHANDOFF_H
#define VORLYN_VHANDOFF_H

/*
 * Hand-offs of an object between threads that pass through Qt's event queue: a queued signal
 * or a posted call carries the pointer, and Qt's own lock orders the two sides. Qt is not built
 * with ThreadSanitizer, so that order is invisible to it; these marks state it. The sending
 * side releases the object just before it lets go of it, the receiving side acquires it before
 * it touches it. Outside ThreadSanitizer builds they compile to nothing.
 */

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vorlyn {

#if defined(__SANITIZE_THREAD__)
inline void handOffRelease(const void *object)
{
    if (object)
        __tsan_release(const_cast<void *>(object));
}
inline void handOffAcquire(const void *object)
{
    if (object)
        __tsan_acquire(const_cast<void *>(object));
}
#else
inline void handOffRelease(const void *) { }
inline void handOffAcquire(const void *) { }
#endif

} // namespace vorlyn

#endif
