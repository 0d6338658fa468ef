#ifndef VORLYN_VTREEVIEW_H
#define VORLYN_VTREEVIEW_H

#include "gui_export.h"

#include <QItemDelegate>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QSize>
#include <QTreeView>
#include <QValidator>

#include <memory>

namespace vorlyn {

class VItemViewCore;

/*
 * The program's tree view: a skin element behind its rows, one row height from the program
 * style, and its own drop indicator; rows are renamed in place with a line editor that grows
 * with the text, and the size hint can follow the number of visible rows. What it shares with
 * the list view lives in one core object. GUI thread only.
 */
class GUI_EXPORT VTreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(bool showSelectedBold READ showSelectedBold WRITE setShowSelectedBold)
    Q_PROPERTY(
        bool showSelectedBackground READ showSelectedBackground WRITE setShowSelectedBackground)
    Q_PROPERTY(qint32 itemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(bool ignoreKeys READ ignoreKeys WRITE setIgnoreKeys)

public:
    explicit VTreeView(QWidget *parent = nullptr);
    ~VTreeView() override;

    bool showSelectedBold() const;
    void setShowSelectedBold(bool on);
    bool showSelectedBackground() const;
    void setShowSelectedBackground(bool on);
    int itemHeight() const;
    void setItemHeight(int height);
    int styleType() const;
    void setStyleType(int element);
    bool ignoreKeys() const;
    void setIgnoreKeys(bool on);
    bool fitSizeHintAtContent() const;
    void setFitSizeHintAtContent(bool on);
    QSize fixedSizeHint() const;
    void setFixedSizeHint(QSize size);
    QSize fixedMinimumSizeHint() const;
    void setFixedMinimumSizeHint(QSize size);
    bool showDropIndicator() const;
    // The view's own drop indicator; Qt's stays off.
    void setDropIndicatorShown(bool on);
    QModelIndex dropIndicatorIndex() const;
    void setDropIndicatorIndex(const QModelIndex &index);
    QValidator *editValidator() const;
    void setEditValidator(QValidator *validator);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void slotOnScrollbarScrolled();
    void soonSizeHintCouldChanged();
    void soonSizeHintAdaptionTimerTimeout();

private:
    // The rows shown below parent: each child row, plus the rows below it when it is expanded.
    int visibleRowCount(const QModelIndex &parent) const;
    void connectExpansion(bool on);

    std::unique_ptr<VItemViewCore> m_core;
    QList<QMetaObject::Connection> m_expansionConnections;
};

/*
 * The tree view's delegate: the view's row height, bold selection and drop-target look, and
 * the growing in-place line editor.
 */
class GUI_EXPORT VTreeViewDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VTreeViewDelegate(VTreeView *view);
    ~VTreeViewDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QString &text) const override;
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QPixmap &pixmap) const override;
    void drawFocus(
        QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;
    void drawCheck(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        Qt::CheckState state) const override;

private Q_SLOTS:
    void slotOnEditorTextChanged();
    void slotOnEditorClosed();

private:
    VTreeView *m_treeView;
    mutable QPersistentModelIndex m_editedIndex;
    mutable bool m_hideText = false;
    mutable QPixmap m_decoration;
};

} // namespace vorlyn

#endif
