#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORYMODEL_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORYMODEL_H

#include "vorlynapp_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace vorlyn {

class VSearchContactDialogDossaCategory;

/*
 * The partner-profile categories of the categories record as a list for the search page's
 * combo box: display role the name, decoration role the small icon, the profile type under role
 * 32 and Qt::UserRole. It follows the record's changes as they are signalled. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaCategoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The profile type's role: Qt 4's user role, the number the search pages were made for.
    // Qt 6 moved Qt::UserRole to 256; the type answers under both.
    enum { ProfileTypeRole = 32 };

    explicit VSearchContactDialogDossaCategoryModel(QObject *parent = nullptr);
    ~VSearchContactDialogDossaCategoryModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private Q_SLOTS:
    void slotOnCategoriesListChanged();

private:
    QList<QPointer<VSearchContactDialogDossaCategory>> m_categories;
};

} // namespace vorlyn

#endif
