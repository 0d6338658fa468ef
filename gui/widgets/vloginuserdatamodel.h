#ifndef VORLYN_VLOGINUSERDATAMODEL_H
#define VORLYN_VLOGINUSERDATAMODEL_H

#include "gui_export.h"
#include "vloginuserdata.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

namespace vorlyn {

/*
 * The process-wide list of the accounts that ever signed in on this computer, loaded from the
 * program-wide settings file "core" at its creation; every change is written back at once.
 * Remembered passwords live in the user's keyring, never in the file. GUI thread only.
 */
class GUI_EXPORT VLoginUserDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static VLoginUserDataModel *instance(QObject *parent = nullptr);
    ~VLoginUserDataModel() override;

    VLoginUserData findUser(quint32 userId);
    VLoginUserData findUser(QString eMail);
    VLoginUserData addUser(quint32 userId);
    void removeUser(const VLoginUserData &data);
    void removeUser(quint32 userId);
    QModelIndex indexOf(const VLoginUserData &data);
    QList<VLoginUserData> userDataList() const;
    QList<quint32> userIdList() const;
    QList<QString> userIdStingList() const;
    QList<QString> emailList() const;
    bool gotAnyActivatedUser() const;

    QModelIndex index(
        int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // "%1 (%2)" with e-mail and user id, or the id alone when the e-mail is empty.
    static QString toolTipText(const VLoginUserData &data);

Q_SIGNALS:
    void userAdded(quint32 userId);
    void userRemoved(quint32 userId);
    void userUpdated(quint32 userId);

protected:
    explicit VLoginUserDataModel(QObject *parent = nullptr);

    void loadUserData();
    void saveUserData();
    void userDataUpdated(VPrivateLoginUserData *data);

private:
    friend class VPrivateLoginUserData;

    static VLoginUserDataModel *s_instance;

    QList<VPrivateLoginUserData *> m_rows;
    QHash<quint32, VPrivateLoginUserData *> m_byId;
};

} // namespace vorlyn

#endif
