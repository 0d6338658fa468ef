// The chat plug-in's library. Its root object, ChatPlugin, with the entry points that Qt's
// plug-in loader calls, comes from the plug-in's classes, which are linked in whole.
#include "chatplugin.h"
