#ifndef VORLYN_VLISTVIEWMODELITEMDELEGATE_H
#define VORLYN_VLISTVIEWMODELITEMDELEGATE_H

#include "gui_export.h"

#include <QAbstractItemDelegate>
#include <QPointer>

class QAbstractItemView;
class VAbstractListViewModelItem;

/*
 * The item delegate of the generic list view model: hands painting, size hints and mouse
 * events to the cell under an index, and follows the pointer over the view's viewport (hover
 * moves) to tell cells when it enters, moves over and leaves them. GUI thread only.
 */
class GUI_EXPORT VListViewModelItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit VListViewModelItemDelegate(QObject *parent = nullptr);
    ~VListViewModelItemDelegate() override;

    void setModelView(QAbstractItemModel *model, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static VAbstractListViewModelItem *cellOf(const QModelIndex &index);

    QPointer<QAbstractItemModel> m_model;
    QPointer<QAbstractItemView> m_view;
    qint32 m_hoverRow = -1;
    qint32 m_hoverColumn = -1;
};

#endif
