#ifndef VORLYN_VSEARCHCONTACTDIALOGTARGETMODEL_H
#define VORLYN_VSEARCHCONTACTDIALOGTARGETMODEL_H

#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QList>
#include <QRect>
#include <QSortFilterProxyModel>

#include <functional>

namespace vorlyn {

class VContact;

/*
 * Result model of the person search: runs one search of the contact store through a contact
 * search table (its child and source, with the columns below) and answers the search result
 * roles of the result view for every column of a row; the ordinary roles stay empty. The card
 * actions show the found user's profile, ask for an authorization request (closing the search
 * dialog first) and zoom the avatar. startSearch() acts only on its first call: a new search
 * needs a new model. The search pages create their models through create(), which makes this
 * model unless another factory is installed with setFactory(). GUI thread only.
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

    explicit VSearchContactDialogTargetModel(QObject *parent = nullptr);
    ~VSearchContactDialogTargetModel() override;

    // A new model from the installed factory (this model unless another one is installed);
    // null (and a debug line) when the factory was cleared.
    static VSearchContactDialogTargetModel *create(QObject *parent);
    static void setFactory(Factory factory);

    virtual void startSearch(
        const QList<VContactSearchRequest> &requests, QFlags<Vo::SearchOption> options);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void signalOnStarted();
    void signalOnSomethingFound();
    void signalOnSearchSucceeded();
    void signalOnSearchFailed();
    // An info object for the clicked profile; the receiver takes it over.
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

public Q_SLOTS:
    void slotOnProfile(const QModelIndex &index);
    void slotOnChat(const QModelIndex &index);
    void slotOnAdd(const QModelIndex &index);
    void slotOnZoom(const QModelIndex &index, QRect rect);

private Q_SLOTS:
    void slotOnSourceSomethingFound();
    void slotOnSourceSearchEnded();

private:
    VContact contactOf(const QModelIndex &index) const;
    QVariant sourceValue(const QModelIndex &index, int role) const;

    bool m_searchStarted = false;
    bool m_searchEnded = false;
};

} // namespace vorlyn

#endif
