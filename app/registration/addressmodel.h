#ifndef VORLYN_ADDRESSMODEL_H
#define VORLYN_ADDRESSMODEL_H

#include "friend.h"
#include "vaddressreader.h"
#include "vorlynapp_export.h"

#include <QAbstractTableModel>

namespace vorlyn {

/*
 * One column over the persons the address books hold, each row with a check box, all ticked at
 * the start. The address books are read once, while the model is made; afterwards rows never
 * come or go, only their ticks change. GUI thread only.
 */
class VORLYNAPP_EXPORT AddressModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AddressModel(QObject *parent = nullptr);
    ~AddressModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display: "first last, address"; check state: Qt::Checked or Qt::Unchecked as an int.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the check state of a valid index can be set.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void selectAll();
    void deselectAll();
    // The ticked persons in row order (user id 0).
    QList<Friend> selectedFriends() const;

private:
    VAddressReader m_reader;
};

} // namespace vorlyn

#endif
