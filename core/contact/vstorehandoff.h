#ifndef VORLYN_VSTOREHANDOFF_H
#define VORLYN_VSTOREHANDOFF_H

#include "vbaseusermodel.h"
#include "vhandoff.h"

namespace vorlyn {

/*
 * The contact store announces its changes from whichever thread made them. A receiver in
 * another thread gets the signal's arguments (a contact list, a tag) through Qt's posted-event
 * queue, whose lock orders the two sides out of ThreadSanitizer's sight (vhandoff.h). The store
 * marks its signal as passed on just before it emits it; a slot marks it as taken before it
 * touches the arguments. Both marks name the store, the one thing both ends know without reading
 * the arguments.
 */
inline void storeSignalPassedOn()
{
    handOffRelease(VBaseUserModel::instance());
}
inline void storeSignalTaken()
{
    handOffAcquire(VBaseUserModel::instance());
}

} // namespace vorlyn

#endif
