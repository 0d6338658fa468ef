// The identity of one build of the test plug-in.
extern const unsigned short tstAppPluginId = TSTAPP_ID;
extern const char tstAppPluginName[] = TSTAPP_NAME;

// The panel's id on the component bus and its place among the panels; a plug-in that does not
// say keeps the defaults of a panel that does not care.
#ifndef TSTAPP_PANEL_ID
#define TSTAPP_PANEL_ID -1
#endif
#ifndef TSTAPP_PANEL_INDEX
#define TSTAPP_PANEL_INDEX 0xFFFF
#endif
extern const int tstAppPanelId = TSTAPP_PANEL_ID;
extern const int tstAppPanelIndex = TSTAPP_PANEL_INDEX;
