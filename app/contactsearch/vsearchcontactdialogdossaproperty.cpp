#include "vsearchcontactdialogdossaproperty.h"

namespace vorlyn {

VSearchContactDialogDossaProperty::VSearchContactDialogDossaProperty(QObject *parent)
    : QObject(parent)
{ }

VSearchContactDialogDossaProperty::~VSearchContactDialogDossaProperty() = default;

int VSearchContactDialogDossaProperty::fieldId() const
{
    return m_fieldId;
}

QString VSearchContactDialogDossaProperty::name() const
{
    return m_name;
}

QMap<int, QString> VSearchContactDialogDossaProperty::choices() const
{
    return m_choices;
}

bool VSearchContactDialogDossaProperty::isEditable() const
{
    return m_editable;
}

QStringList VSearchContactDialogDossaProperty::completions() const
{
    return m_suggestions;
}

} // namespace vorlyn
