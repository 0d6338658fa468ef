#ifndef VORLYN_VVOIP_H
#define VORLYN_VVOIP_H

namespace vorlyn::VVoip {

// The kind of a call: of a call handler, of the holder of the call lock and of a call history
// row. 0 stands for no kind.
enum VoipType {
    NoVoipType = 0,
    SipVoipType = 1,
    PeerVoipType = 2,
    ConferenceVoipType = 3,
    WidgetVoipType = 10,
    FlashVoipType = 11,
};

} // namespace vorlyn::VVoip

#endif
