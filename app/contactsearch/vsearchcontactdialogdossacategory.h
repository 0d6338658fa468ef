#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORY_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORY_H

#include "vorlynapp_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace vorlyn {

class VSearchContactDialogDossaModelBase;
class VSearchContactDialogDossaProperty;

/*
 * One partner-profile search category (1 chat community, 4 flirt): its name, pictures, tag
 * counts and searchable properties, and the searches in it. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaCategory : public QObject
{
    Q_OBJECT

public:
    ~VSearchContactDialogDossaCategory() override;

    virtual int id() const = 0;
    virtual QString name() const = 0;
    virtual QPixmap picture() const = 0;
    virtual QPixmap smallPicture() const = 0;
    // Tag text to hit count.
    virtual QMap<QString, int> tags() const = 0;
    virtual QList<VSearchContactDialogDossaProperty *> properties() const = 0;
    // The property with that field id, or null.
    virtual VSearchContactDialogDossaProperty *property(int fieldId) const = 0;

    // A new model of the category's newly created accounts, without parent.
    virtual VSearchContactDialogDossaModelBase *createNoobsModel() = 0;
    // A new search model without parent. conditions maps a property to the text entered for
    // it; ageFrom and ageTo are -1 for no bound.
    virtual VSearchContactDialogDossaModelBase *startSearch(const QStringList &keywords,
        const QMap<VSearchContactDialogDossaProperty *, QString> &conditions, bool onlyOnline,
        bool onlyPicture, int ageFrom, int ageTo)
        = 0;

Q_SIGNALS:
    void signalOnChanged();

protected:
    explicit VSearchContactDialogDossaCategory(QObject *parent = nullptr);
};

} // namespace vorlyn

#endif
