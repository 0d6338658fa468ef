#ifndef VORLYN_VCONTACTFILTERMENUMODEL_H
#define VORLYN_VCONTACTFILTERMENUMODEL_H

#include "vcontactfiltermenuaction.h"
#include "vorlynapp_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace vorlyn {

class VContactFilterMenu;

/*
 * The rows of the action popup: every entry ever added, of which those whose visibility flags
 * contain every bit of the current visibility flag are shown, one row each, in the order of
 * adding. The entries are held by guarded pointers, so a deleted entry reads as absent. The
 * rows are read-only. GUI thread only.
 */
class VORLYNAPP_EXPORT VContactFilterMenuModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The role that carries the entry itself, as a QPointer<VContactFilterMenuAction>.
    static constexpr int ActionRole = 3698;

    explicit VContactFilterMenuModel(QObject *parent = nullptr);
    ~VContactFilterMenuModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void addAction(QPointer<VContactFilterMenuAction> action);
    void updateVisibleActions();

    int visibilityFlag() const { return m_visibilityFlag; }
    // The widest entry measured so far in pixels; 0 before the first entry.
    int width() const { return m_width; }

private:
    friend class VContactFilterMenu;

    // The entry of a shown row while it is alive and visible, else null.
    VContactFilterMenuAction *liveAction(const QModelIndex &index) const;

    QList<QPointer<VContactFilterMenuAction>> m_actions;
    QList<QPointer<VContactFilterMenuAction>> m_visibleActions;
    int m_visibilityFlag = -1;
    int m_width = 0;
};

} // namespace vorlyn

Q_DECLARE_METATYPE(QPointer<vorlyn::VContactFilterMenuAction>)

#endif
