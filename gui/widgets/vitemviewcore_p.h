#ifndef VORLYN_VITEMVIEWCORE_P_H
#define VORLYN_VITEMVIEWCORE_P_H

// Internal to the widget library: what the program's list view and tree view (and their
// delegates) share.

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QValidator>

class QAbstractItemModel;
class QAbstractItemView;
class QDropEvent;
class QEvent;
class QLineEdit;
class QObject;

namespace vorlyn {

/*
 * The state and behaviour that VListView and VTreeView have in common: the skin background,
 * the row height that follows the program style, the selection look flags, the key handling,
 * the size hint that can follow the content (debounced by a 100 ms timer) and the view's own
 * drop-target marking. Each view owns one and forwards to it. GUI thread only.
 */
class VItemViewCore
{
public:
    // rowHeightMetric: the program style's pixel metric that gives the row height.
    VItemViewCore(QAbstractItemView *view, int rowHeightMetric, int styleType);
    ~VItemViewCore();

    // The row height of the program style, else the font height + 8.
    int computeItemHeight() const;
    void setItemHeight(int height);
    // On a style change: recomputes the row height unless it was set explicitly.
    void styleChanged();

    void setShowSelectedBold(bool on);
    void setShowSelectedBackground(bool on);
    void setEditValidator(QValidator *validator);

    // Paints the skin element behind the rows while the program style is active.
    void paintBackground() const;

    QSize sizeHint(QSize base) const;
    QSize minimumSizeHint(QSize base) const;
    void setFixedSizeHint(QSize size);
    void setFixedMinimumSizeHint(QSize size);

    // Fit to content. The views call sizeHintCouldChange() from their slot and adapt() from
    // the timer's slot with the number of rows they show.
    void setFitSizeHintAtContent(bool on);
    void connectModel(QAbstractItemModel *model);
    void disconnectModel();
    void sizeHintCouldChange();
    void adapt(int visibleRows);

    // Drop-target marking.
    void setDropIndicatorShown(bool on);
    void setDropIndicatorIndex(const QModelIndex &index);
    void dragEnteredOrMoved(QDropEvent *event);

    QAbstractItemView *m_view;
    int m_rowHeightMetric;

    bool m_showSelectedBold = true;
    bool m_showSelectedBackground = false;
    qint32 m_itemHeight = 0;
    QPointer<QValidator> m_editValidator;
    qint32 m_styleType;
    bool m_ignoreKeys = true;
    bool m_fitSizeHintAtContent = false;
    QSize m_fixedSizeHint = QSize(-1, -1);
    QSize m_fixedMinimumSizeHint = QSize(-1, -1);
    bool m_showDropIndicator = true;
    QPersistentModelIndex m_dropIndicatorIndex; // persistent: rows may go away during a drag
    bool m_itemHeightFixed = false;
    QTimer m_sizeHintTimer;
    Qt::ScrollBarPolicy m_savedVerticalScrollBarPolicy = Qt::ScrollBarAsNeeded;

private:
    void clearFittedSizeHint();
    void repaintRow(const QModelIndex &index) const;

    QPointer<QAbstractItemModel> m_connectedModel;
    QList<QMetaObject::Connection> m_modelConnections;
};

/*
 * What the two views' delegates share: the option prepared for the view's selection look, the
 * selected-state decoration, and the in-place line editor that selects the name before the last
 * dot and grows with the typed text inside the viewport.
 */
namespace VItemViewDelegateCore {

// The look of the view, read through its public accessors.
struct Look
{
    bool showSelectedBold = true;
    bool showSelectedBackground = false;
    bool showDropIndicator = true;
    QModelIndex dropIndicatorIndex;
};

// A copy of the option prepared for painting (forPaint) or for editor events; selected tells
// whether the row is painted as selected (also when its selection background is dropped).
QStyleOptionViewItem prepareOption(const QStyleOptionViewItem &option, const QModelIndex &index,
    const Look &look, bool forPaint, bool *selected = nullptr);
// The decoration of a selected item from Qt::UserRole + 1, or a null pixmap.
QPixmap selectedDecoration(const QStyleOptionViewItem &option, const QModelIndex &index);
// Gives a line editor the validator and makes it follow its text.
void prepareEditor(QWidget *editor, QValidator *validator);
// Widens a line editor to its text (at least 40 pixels), never beyond the viewport's right edge.
void growEditor(QLineEdit *editor, const QAbstractItemView *view);
// On focus-in of a line editor whose text has a dot: selects the text before the last dot.
void selectBeforeLastDot(QObject *watched, QEvent *event);

} // namespace VItemViewDelegateCore

} // namespace vorlyn

#endif
