#include "vsocialnetmodel.h"

#include "im.h"

#include <QPixmap>
#include <QSize>

using vorlyn::Im;

VSocialNetModel::VSocialNetModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int VSocialNetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

int VSocialNetModel::indexToChannelType(int row)
{
    switch (row) {
    case 0:
        return Im::Twitter;
    case 1:
        return Im::Facebook;
    case 2:
        return Im::LinkedIn;
    default:
        return -1;
    }
}

QVariant VSocialNetModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this)
        return QVariant();
    const int type = indexToChannelType(index.row());
    if (type < 0)
        return QVariant();
    const auto protocol = Im::RovedavovProtocol(type);
    switch (role) {
    case Qt::DisplayRole:
        return Im::rovedavovDisplayName(protocol);
    case Qt::DecorationRole:
        return QPixmap(Im::rovedavovIcon(protocol, true));
    case Qt::SizeHintRole:
        return QSize(24, 24);
    case Qt::UserRole:
    case Qt::UserRole + 1:
        return type;
    default:
        return QVariant();
    }
}
