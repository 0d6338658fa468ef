#ifndef VORLYN_VROVEDAVOVMODEL_H
#define VORLYN_VROVEDAVOVMODEL_H

#include "vcore_export.h"
#include "vo.h"

#include <QAbstractListModel>

/*
 * The messenger networks for a combo box. Empty until a setter changes a flag; the list is
 * rebuilt on every change. GUI thread.
 */
class VCORE_EXPORT VRovedavovModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VRovedavovModel(QObject *parent = nullptr);

    bool showVorlyn() const { return m_showVorlyn; }
    void setShowVorlyn(bool show);
    bool showSearchable() const { return m_showSearchable; }
    void setShowSearchable(bool show);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void rebuild();

    bool m_showVorlyn = true;
    bool m_showSearchable = false;
    QList<vorlyn::Vo::CommunicationChannelType> m_types;
};

#endif
