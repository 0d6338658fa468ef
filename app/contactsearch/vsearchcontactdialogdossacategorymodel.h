#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORYMODEL_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSACATEGORYMODEL_H

#include "vorlynapp_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace vorlyn {

class VSearchContactDialogDossaCategory;

/*
 * The partner-profile categories of the process-wide category singleton as a list: display
 * role the name, decoration role the small picture, user role the id. It follows the
 * singleton's changes. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaCategoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VSearchContactDialogDossaCategoryModel(QObject *parent = nullptr);
    ~VSearchContactDialogDossaCategoryModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void reload();

    QList<QPointer<VSearchContactDialogDossaCategory>> m_categories;
};

} // namespace vorlyn

#endif
