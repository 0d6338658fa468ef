#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELBASE_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELBASE_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QAbstractListModel>

namespace vorlyn {

class VSearchContactDialogDossaCategory;

/*
 * Base of the partner-profile result models (a search, the newly created accounts). The
 * signals follow the search from its start to its end, as those of the person search model
 * do. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaModelBase : public QAbstractListModel
{
    Q_OBJECT

public:
    ~VSearchContactDialogDossaModelBase() override;

    virtual VSearchContactDialogDossaCategory *category() const = 0;

Q_SIGNALS:
    void signalOnStarted();
    void signalOnSomethingFound();
    void signalOnSearchSucceeded();
    void signalOnSearchFailed();
    // An info object for the clicked profile; the receiver takes it over.
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

protected:
    explicit VSearchContactDialogDossaModelBase(QObject *parent = nullptr);
};

} // namespace vorlyn

#endif
