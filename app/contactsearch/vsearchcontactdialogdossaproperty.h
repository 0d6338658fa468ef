#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAPROPERTY_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAPROPERTY_H

#include "vorlynapp_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * One searchable field of a partner-profile category: its field id, display name, for a choice
 * field the choices by id, and the suggestions offered while typing free text. Built by the
 * categories record and owned by its category; the suggestions come from the server. GUI
 * thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaProperty : public QObject
{
    Q_OBJECT

public:
    ~VSearchContactDialogDossaProperty() override;

    virtual int fieldId() const;
    virtual QString name() const;
    // Choice id to text; empty for a property that takes free text.
    virtual QMap<int, QString> choices() const;
    // The suggestions for free text.
    QStringList suggestions() const { return m_suggestions; }
    // A choice property that also takes typed text.
    virtual bool isEditable() const;
    // The texts the search page offers while typing: the suggestions.
    virtual QStringList completions() const;

protected:
    explicit VSearchContactDialogDossaProperty(QObject *parent = nullptr);

private:
    friend class VSearchContactDialogDossa;
    friend class VSearchContactDialogDossaCategory;

    int m_fieldId = -1;
    QString m_name;
    QMap<int, QString> m_choices;
    QStringList m_suggestions;
    bool m_editable = true;
};

} // namespace vorlyn

#endif
