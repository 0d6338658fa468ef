#ifndef VORLYN_VLISTVIEW_H
#define VORLYN_VLISTVIEW_H

#include "gui_export.h"

#include <QItemDelegate>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QValidator>

#include <memory>

namespace vorlyn {

class VItemViewCore;
class VListViewDelegate;

/*
 * The program's list view: the skin element behind the rows, one row height that follows the
 * program style, bold and optionally background-less selection, an indentation of its own, its
 * own drop-target marking, in-place renaming with an editor that grows with the text, and a
 * size hint that can follow the number of rows. GUI thread only.
 */
class GUI_EXPORT VListView : public QListView
{
    Q_OBJECT
    Q_PROPERTY(bool showSelectedBold READ showSelectedBold WRITE setShowSelectedBold)
    Q_PROPERTY(
        bool showSelectedBackground READ showSelectedBackground WRITE setShowSelectedBackground)
    Q_PROPERTY(qint32 itemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(bool ignoreKeys READ ignoreKeys WRITE setIgnoreKeys)

public:
    explicit VListView(QWidget *parent = nullptr);
    ~VListView() override;

    bool showSelectedBold() const;
    bool showSelectedBackground() const;
    qint32 itemHeight() const;
    int indentation() const { return m_indentation; }
    int styleType() const;
    bool ignoreKeys() const;
    bool fitSizeHintAtContent() const;
    QSize fixedSizeHint() const;
    QSize fixedMinimumSizeHint() const;
    bool showDropIndicator() const;
    QModelIndex dropIndicatorIndex() const;
    QValidator *editValidator() const;

    void setShowSelectedBold(bool on);
    void setShowSelectedBackground(bool on);
    void setIndentation(int indentation);
    void setItemHeight(int height);
    void setStyleType(int element);
    void setIgnoreKeys(bool on);
    void setEditValidator(QValidator *validator);
    void setFixedSizeHint(QSize size);
    void setFixedMinimumSizeHint(QSize size);
    void setViewportMargins(int left, int top, int right, int bottom);
    void setFitSizeHintAtContent(bool on);
    // The view's own drop-target marking; Qt's drop indicator stays off.
    void setDropIndicatorShown(bool on);
    void setDropIndicatorIndex(const QModelIndex &index);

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
    int visibleChildren(const QModelIndex &parent) const;

    std::unique_ptr<VItemViewCore> m_core;
    qint32 m_indentation = 15;
};

/*
 * The list view's delegate: the view's row height, bold selection, indentation and drop-target
 * look, and the growing in-place line editor.
 */
class GUI_EXPORT VListViewDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VListViewDelegate(VListView *view);
    ~VListViewDelegate() override;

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
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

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
    QStyleOptionViewItem prepared(
        const QStyleOptionViewItem &option, const QModelIndex &index, bool forPaint) const;

    VListView *m_listView;
    mutable QPersistentModelIndex m_editedIndex;
    mutable bool m_hideText = false;
    mutable QPixmap m_decoration;
};

} // namespace vorlyn

#endif
