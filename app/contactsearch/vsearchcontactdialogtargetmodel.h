#ifndef VORLYN_VSEARCHCONTACTDIALOGTARGETMODEL_H
#define VORLYN_VSEARCHCONTACTDIALOGTARGETMODEL_H

#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QList>
#include <QSortFilterProxyModel>

#include <functional>

namespace vorlyn {


/*
 * Result model of the person search: a proxy over a contact search table model whose columns
 * are the roles below. startSearch() acts only on its first call; the signals follow the
 * search from its start to its end. The concrete model is installed with setFactory() by the
 * search results code; the search pages create their models through create(). GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogTargetModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Columns (roles) of the source model.
    enum Column {
        LocalIdColumn = 33,
        NicknameColumn = 34,
        ForenameColumn = 35,
        SurnameColumn = 36,
        FullNameColumn = 10032,
        GenderColumn = 234,
        SmallPictureColumn = 236,
        AgeColumn = 233,
        PrivateCityColumn = 333,
        PrivateCountryIdColumn = 336
    };

    using Factory = std::function<VSearchContactDialogTargetModel *(QObject *parent)>;

    ~VSearchContactDialogTargetModel() override;

    // A new model from the installed factory; null (and a debug line) when none is installed.
    static VSearchContactDialogTargetModel *create(QObject *parent);
    static void setFactory(Factory factory);

    virtual void startSearch(
        const QList<VContactSearchRequest> &requests, QFlags<Vo::SearchOption> options)
        = 0;

Q_SIGNALS:
    void signalOnStarted();
    void signalOnSomethingFound();
    void signalOnSearchSucceeded();
    void signalOnSearchFailed();
    // An info object for the clicked profile; the receiver takes it over.
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

protected:
    explicit VSearchContactDialogTargetModel(QObject *parent);
};

} // namespace vorlyn

#endif
