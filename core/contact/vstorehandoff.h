#ifndef VORLYN_VSTOREHANDOFF_H
#define VORLYN_VSTOREHANDOFF_H

#include "vbaseusermodel.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vorlyn {

/*
 * The contact store announces its changes from whichever thread made them. A receiver in
 * another thread gets the signal's arguments (a contact list, a tag) through Qt's posted-event
 * queue: Qt copies them in the sender's thread and calls the slot in the receiver's thread, and
 * the queue's lock orders the two. Qt is not built with ThreadSanitizer, so that order is
 * invisible to it. The store marks its signal as passed on just before it emits it; a slot
 * marks it as taken before it touches the arguments. Both marks name the store, the one thing
 * both ends know without reading the arguments. Outside ThreadSanitizer builds they compile to
 * nothing.
 */
#if defined(__SANITIZE_THREAD__)
inline void storeSignalPassedOn()
{
    __tsan_release(VBaseUserModel::instance());
}
inline void storeSignalTaken()
{
    __tsan_acquire(VBaseUserModel::instance());
}
#else
inline void storeSignalPassedOn() { }
inline void storeSignalTaken() { }
#endif

} // namespace vorlyn

#endif
