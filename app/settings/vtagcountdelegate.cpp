#include "vtagcountdelegate.h"

#include "vtagmodel.h"

namespace vorlyn {

VTagCountDelegate::VTagCountDelegate(QObject *parent)
    : VDefaultItemDelegate(parent)
{ }

VTagCountDelegate::~VTagCountDelegate() = default;

QString VTagCountDelegate::getDrawString(const QModelIndex &index) const
{
    return index.data(Qt::DisplayRole).toString()
        + QStringLiteral(" (%1)").arg(index.data(VTagModel::TagCountRole).toString());
}

} // namespace vorlyn
