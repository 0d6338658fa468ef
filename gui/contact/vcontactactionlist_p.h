#ifndef VORLYN_VCONTACTACTIONLIST_P_H
#define VORLYN_VCONTACTACTIONLIST_P_H

// Two answers the contact action list needs: which application plug-ins are loaded, and which
// contacts the user picks for a conference or a multi chat. By default the plug-in loader and
// the add-contact dialog give them; a caller (a test, an embedding program) may put its own in
// their place, and an empty function restores the default.

#include "gui_export.h"
#include "vcontactlist.h"

#include <functional>

namespace vorlyn::contactactions {

// Whether the application plug-in with that application id is loaded.
using PluginQuery = std::function<bool(quint16 applicationId)>;
// Shows the contact chooser preset with *chosen (users of the service only); true when the user
// accepted, with *chosen then holding the choice.
using ParticipantChooser = std::function<bool(VContactList *chosen)>;

GUI_EXPORT void setPluginQuery(PluginQuery query);
GUI_EXPORT void setParticipantChooser(ParticipantChooser chooser);

} // namespace vorlyn::contactactions

#endif
