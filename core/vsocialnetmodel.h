#ifndef VORLYN_VSOCIALNETMODEL_H
#define VORLYN_VSOCIALNETMODEL_H

#include "vcore_export.h"

#include <QAbstractListModel>

// The social networks for a combo box: two rows, Twitter and Facebook. GUI thread.
class VCORE_EXPORT VSocialNetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VSocialNetModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static int indexToChannelType(int row);
};

#endif
