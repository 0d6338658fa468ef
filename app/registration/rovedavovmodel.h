#ifndef VORLYN_ROVEDAVOVMODEL_H
#define VORLYN_ROVEDAVOVMODEL_H

#include "vorlynapp_export.h"

#include <QAbstractItemModel>

#include <memory>

class RovedavovItem;

/*
 * The messenger page's tree: two networks, each with six sample contacts that can be ticked.
 * The tree is fixed sample data, made in the constructor. GUI thread only.
 */
class VORLYNAPP_EXPORT RovedavovModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit RovedavovModel(QObject *parent = nullptr);
    ~RovedavovModel() override;

    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    RovedavovItem *node(const QModelIndex &index) const;

    std::unique_ptr<RovedavovItem> m_root;
};

#endif
