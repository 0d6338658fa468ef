#ifndef VORLYN_VPROTOCOLEXTENDEDPROFILE_H
#define VORLYN_VPROTOCOLEXTENDEDPROFILE_H

// The kinds of extended profile. The number travels on the wire as an unsigned 32-bit value
// and through the feature launcher's signals.
namespace vprotocol_extendedprofile {

enum ProfileType {
    ChatCommunityProfile = 1,
    SingleProfile = 4,
};

} // namespace vprotocol_extendedprofile

#endif
