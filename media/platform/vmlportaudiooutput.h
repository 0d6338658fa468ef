#ifndef VORLYN_VMLPORTAUDIOOUTPUT_H
#define VORLYN_VMLPORTAUDIOOUTPUT_H

#include "vmlaudiooutput.h"

namespace vorlyn {

/*
 * Sound output through PortAudio's blocking stream interface. PortAudio is set up once, on the
 * first sound, by the thread that plays it, and shut down when the last output factory that
 * holds the session is gone. Machines without a sound device (CI) get a failed open() with a
 * reason; nothing waits for a device that is not there.
 *
 * Threads: open, write, drain and close run in the player's thread of one sound; abort() may
 * come from any thread and only sets a flag, which write() checks before every block.
 */
class VMLPortAudioOutput
{
public:
    // A factory of PortAudio outputs sharing one PortAudio session.
    static VMLAudioOutputFactory factory();
};

} // namespace vorlyn

#endif
