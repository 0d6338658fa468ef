#ifndef VORLYN_VCOMMUNICATIONCHANNELSETTINGSREADER_P_H
#define VORLYN_VCOMMUNICATIONCHANNELSETTINGSREADER_P_H

#include "vcore_export.h"

#include <QObject>

namespace vorlyn {

/*
 * The one user setting the channel's status icons follow: whether they show the messenger
 * type ("contactlist", key "showRovedavovTypeInStatusIcon", true when missing). Made on first
 * use, never deleted; re-reads the setting whenever the components announce changed settings.
 * GUI thread.
 */
class VCORE_EXPORT VCommunicationChannelSettingsReader : public QObject
{
    Q_OBJECT

public:
    static VCommunicationChannelSettingsReader *instance();

    bool showRovedavovTypeInStatusIcon() const { return m_showRovedavovTypeInStatusIcon; }

private Q_SLOTS:
    // Reads the setting again; the bus's atSettingsChanged() calls it.
    void onComponentCommunicationSettingsChanged();

private:
    VCommunicationChannelSettingsReader();

    bool m_showRovedavovTypeInStatusIcon = false;
};

} // namespace vorlyn

#endif
