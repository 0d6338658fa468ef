#ifndef VORLYN_VCHANNELINTERFACE_H
#define VORLYN_VCHANNELINTERFACE_H

#include "vorlynapp_export.h"

#include <QObject>
#include <QString>

namespace vorlyn {

/*
 * An editor bound to one communication channel of a contact: it keeps the published (global)
 * channel id, the private id as last loaded or saved (old) and the private id as now edited
 * (new; empty means no private id). Owners reach it from a QWidget with qobject_cast.
 */
class VORLYNAPP_EXPORT VChannelInterface
{
public:
    virtual QString global() const = 0;
    virtual QString newPrivate() const = 0;
    virtual QString oldPrivate() const = 0;
    // After saving: the edited private id becomes the stored one.
    virtual void acceptNewPrivate() = 0;
    virtual void setGlobal(const QString &text) = 0;
    // Loads a stored private id.
    virtual void setNewPrivate(const QString &text) = 0;
    virtual ~VChannelInterface();
};

} // namespace vorlyn

#define VChannelInterface_iid "net.vorlyn.VChannelInterface/1.0"
Q_DECLARE_INTERFACE(vorlyn::VChannelInterface, VChannelInterface_iid)

#endif
