#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAPROPERTY_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAPROPERTY_H

#include "vorlynapp_export.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * One searchable field of a partner-profile category: its field id, display name and, for a
 * choice field, the choices by key. Owned by its category. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaProperty
{
public:
    virtual ~VSearchContactDialogDossaProperty();

    virtual int fieldId() const = 0;
    virtual QString name() const = 0;
    // Choice key to text; empty for a free-text property.
    virtual QMap<int, QString> choices() const = 0;
    // A choice property that also takes typed text.
    virtual bool isEditable() const = 0;
    // Texts offered while typing.
    virtual QStringList completions() const = 0;

protected:
    VSearchContactDialogDossaProperty() = default;
    Q_DISABLE_COPY_MOVE(VSearchContactDialogDossaProperty)
};

} // namespace vorlyn

#endif
