// The identity of one build of the test plug-in.
extern const unsigned short tstAppPluginId = TSTAPP_ID;
extern const char tstAppPluginName[] = TSTAPP_NAME;
