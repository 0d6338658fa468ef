#ifndef VORLYN_VHOBBIESMODEL_H
#define VORLYN_VHOBBIESMODEL_H

#include "vcore_export.h"

#include <QAbstractListModel>

namespace vorlyn {

/*
 * List of all hobbies, with an optional empty first row for no hobby. It keeps no copy of the
 * hobby table: every call reads the table in its iteration order, and a replaced table resets
 * the model. GUI thread only.
 */
class VCORE_EXPORT VHobbiesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VHobbiesModel(QObject *parent = nullptr, bool showNoneOfItItem = false);
    ~VHobbiesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool showNoneOfItItem() const { return m_showNoneOfItItem; }
    void setShowNoneOfItItem(bool show);

private Q_SLOTS:
    void slotOnAllHobbiesChanged();

private:
    bool m_showNoneOfItItem;
};

} // namespace vorlyn

#endif
