#ifndef VORLYN_VDESIGNSETTINGSPAGEUSERINFOPANELLISTVIEW_H
#define VORLYN_VDESIGNSETTINGSPAGEUSERINFOPANELLISTVIEW_H

#include "vorlynapp_export.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPixmap>

namespace vorlyn {

class VSkinUserInfoPanelSettingsBack;

/*
 * The header pictures of the header settings as a flat list. Only the row count is kept: it
 * follows the settings one event-loop pass after each change, and rows are always added or
 * removed at the end; every row's record is read anew from the settings. GUI thread only.
 */
class VORLYNAPP_EXPORT VDesignSettingsPageUserInfoPanelModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit VDesignSettingsPageUserInfoPanelModel(QObject *parent = nullptr);
    ~VDesignSettingsPageUserInfoPanelModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;
    QModelIndex buddy(const QModelIndex &index) const override;

    VSkinUserInfoPanelSettingsBack *backAt(const QModelIndex &index) const;
    QModelIndex indexOf(VSkinUserInfoPanelSettingsBack *back) const;

public Q_SLOTS:
    void refreshModel();

Q_SIGNALS:
    void onPictureDropped(QString path);

private:
    int m_rowCount = 0;
};

/*
 * Paints one header picture as a thumbnail with, for the own picture under the mouse, a delete
 * button in its top-right corner, and a frame around the selected one.
 */
class VORLYNAPP_EXPORT VDesignSettingsPageUserInfoPanelDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit VDesignSettingsPageUserInfoPanelDelegate(QObject *parent = nullptr);
    ~VDesignSettingsPageUserInfoPanelDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QRect deleteButtonRect(const QRect &itemRect) const;
    static QRect thumbnailRect(const QRect &itemRect);

private:
    friend class tst_VDesignSettingsPageUserInfoPanelList;

    QSize m_itemSize = QSize(138, 56);
    QPixmap m_deleteIcon;
    QPixmap m_deleteIconHovered;
    QPixmap m_deleteIconPressed;
};

/*
 * The list of header pictures on the design page. A click toggles a picture's selection, the
 * delete button or the Delete key removes an own picture after a question, and a picture file
 * dropped on the list is announced through onPictureDropped().
 */
class VORLYNAPP_EXPORT VDesignSettingsPageUserInfoPanelListView : public QListView
{
    Q_OBJECT

public:
    explicit VDesignSettingsPageUserInfoPanelListView(QWidget *parent = nullptr);
    ~VDesignSettingsPageUserInfoPanelListView() override;

    VSkinUserInfoPanelSettingsBack *selectedBack() const;
    QModelIndex indexOf(VSkinUserInfoPanelSettingsBack *back) const;
    QRect deleteButtonRect(const QModelIndex &index) const;

    QModelIndex hoverIndex() const { return m_hoverIndex; }
    bool isDeleteHovered() const { return m_deleteHovered; }
    bool isDeletePressed() const { return m_deletePressed; }

Q_SIGNALS:
    void onPictureDropped(QString path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void hoverStep(const QPoint &pos, bool &flag);
    bool deleteRequest(const QModelIndex &index);

    VDesignSettingsPageUserInfoPanelModel *m_model = nullptr;
    VDesignSettingsPageUserInfoPanelDelegate *m_delegate = nullptr;
    QPersistentModelIndex m_hoverIndex;
    bool m_deleteHovered = false;
    bool m_deletePressed = false;
    QPersistentModelIndex m_pressedIndex;
};

} // namespace vorlyn

#endif
