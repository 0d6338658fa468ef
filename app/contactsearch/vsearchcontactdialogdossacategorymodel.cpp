#include "vsearchcontactdialogdossacategorymodel.h"

#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"

namespace vorlyn {

VSearchContactDialogDossaCategoryModel::VSearchContactDialogDossaCategoryModel(QObject *parent)
    : QAbstractListModel(parent)
{
    if (VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance()) {
        // Direct: the search page handles the same signal queued and reads the combo box then,
        // so the rows must follow at once. A category's change reaches the record on a later
        // pass of the event loop anyway.
        connect(dossa, &VSearchContactDialogDossa::signalOnChanged, this,
            &VSearchContactDialogDossaCategoryModel::slotOnCategoriesListChanged);
    }
    slotOnCategoriesListChanged();
}

VSearchContactDialogDossaCategoryModel::~VSearchContactDialogDossaCategoryModel() = default;

// The record reports a change of the list and a change of one category with the same signal.
// Only a changed list resets the rows: a reset would move the combo box back to its first
// category whenever a category's tags or suggestions arrive.
void VSearchContactDialogDossaCategoryModel::slotOnCategoriesListChanged()
{
    QList<QPointer<VSearchContactDialogDossaCategory>> categories;
    if (VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance()) {
        const auto list = dossa->categories();
        for (VSearchContactDialogDossaCategory *category : list)
            categories.append(category);
    }
    if (categories == m_categories) {
        if (!m_categories.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_categories.size()) - 1));
        return;
    }
    beginResetModel();
    m_categories = categories;
    endResetModel();
}

int VSearchContactDialogDossaCategoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant VSearchContactDialogDossaCategoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    VSearchContactDialogDossaCategory *category = m_categories.at(index.row());
    if (!category)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return category->name();
    case Qt::DecorationRole:
        return category->smallPicture();
    case VSearchContactDialogDossaCategoryModel::ProfileTypeRole:
    case Qt::UserRole:
        return category->id();
    default:
        return QVariant();
    }
}

} // namespace vorlyn
