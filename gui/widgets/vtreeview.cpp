#include "vtreeview.h"

#include "vitemviewcore_p.h"
#include "vstyle.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace vorlyn {

namespace {
// The program style's pixel metric for the row height of tree views.
constexpr int VTreeView_RowHeightMetric = int(0xF0000001);
} // namespace

VTreeView::VTreeView(QWidget *parent)
    : QTreeView(parent)
    , m_core(std::make_unique<VItemViewCore>(
          this, VTreeView_RowHeightMetric, VStyle::VPE_TreeViewBack))
{
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setUniformRowHeights(true);
    setIndentation(21);
    setItemsExpandable(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setRootIsDecorated(true);
    setFrameStyle(0);
    QAbstractItemView::setDropIndicatorShown(false);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    header()->hide();
    setItemDelegate(new VTreeViewDelegate(this));
    viewport()->setAutoFillBackground(false);
    connect(
        verticalScrollBar(), &QScrollBar::valueChanged, this, &VTreeView::slotOnScrollbarScrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &VTreeView::slotOnScrollbarScrolled);
    connect(&m_core->m_sizeHintTimer, &QTimer::timeout, this,
        &VTreeView::soonSizeHintAdaptionTimerTimeout);
}

VTreeView::~VTreeView() = default;

bool VTreeView::showSelectedBold() const
{
    return m_core->m_showSelectedBold;
}

void VTreeView::setShowSelectedBold(bool on)
{
    m_core->setShowSelectedBold(on);
}

bool VTreeView::showSelectedBackground() const
{
    return m_core->m_showSelectedBackground;
}

void VTreeView::setShowSelectedBackground(bool on)
{
    m_core->setShowSelectedBackground(on);
}

int VTreeView::itemHeight() const
{
    return m_core->m_itemHeight;
}

void VTreeView::setItemHeight(int height)
{
    m_core->setItemHeight(height);
}

int VTreeView::styleType() const
{
    return m_core->m_styleType;
}

void VTreeView::setStyleType(int element)
{
    m_core->m_styleType = element;
    update();
}

bool VTreeView::ignoreKeys() const
{
    return m_core->m_ignoreKeys;
}

void VTreeView::setIgnoreKeys(bool on)
{
    m_core->m_ignoreKeys = on;
}

bool VTreeView::fitSizeHintAtContent() const
{
    return m_core->m_fitSizeHintAtContent;
}

void VTreeView::setFitSizeHintAtContent(bool on)
{
    if (on == m_core->m_fitSizeHintAtContent)
        return;
    connectExpansion(on);
    m_core->setFitSizeHintAtContent(on);
}

void VTreeView::connectExpansion(bool on)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_expansionConnections))
        disconnect(connection);
    m_expansionConnections.clear();
    if (!on)
        return;
    m_expansionConnections << connect(
        this, &QTreeView::collapsed, this, &VTreeView::soonSizeHintCouldChanged)
                           << connect(this, &QTreeView::expanded, this,
                                  &VTreeView::soonSizeHintCouldChanged);
}

QSize VTreeView::fixedSizeHint() const
{
    return m_core->m_fixedSizeHint;
}

void VTreeView::setFixedSizeHint(QSize size)
{
    m_core->setFixedSizeHint(size);
}

QSize VTreeView::fixedMinimumSizeHint() const
{
    return m_core->m_fixedMinimumSizeHint;
}

void VTreeView::setFixedMinimumSizeHint(QSize size)
{
    m_core->setFixedMinimumSizeHint(size);
}

bool VTreeView::showDropIndicator() const
{
    return m_core->m_showDropIndicator;
}

void VTreeView::setDropIndicatorShown(bool on)
{
    m_core->setDropIndicatorShown(on);
}

QModelIndex VTreeView::dropIndicatorIndex() const
{
    return m_core->m_dropIndicatorIndex;
}

void VTreeView::setDropIndicatorIndex(const QModelIndex &index)
{
    m_core->setDropIndicatorIndex(index);
}

QValidator *VTreeView::editValidator() const
{
    return m_core->m_editValidator;
}

void VTreeView::setEditValidator(QValidator *validator)
{
    m_core->setEditValidator(validator);
}

QSize VTreeView::sizeHint() const
{
    return m_core->sizeHint(QAbstractScrollArea::sizeHint());
}

QSize VTreeView::minimumSizeHint() const
{
    return m_core->minimumSizeHint(QAbstractScrollArea::minimumSizeHint());
}

void VTreeView::setModel(QAbstractItemModel *model)
{
    m_core->disconnectModel();
    if (m_core->m_fitSizeHintAtContent)
        m_core->connectModel(model);
    QTreeView::setModel(model);
    soonSizeHintCouldChanged();
}

int VTreeView::visibleRowCount(const QModelIndex &parent) const
{
    const QAbstractItemModel *itemModel = model();
    if (!itemModel)
        return 0;
    int count = 0;
    for (int row = 0;; ++row) {
        const QModelIndex child = itemModel->index(row, 0, parent);
        if (!child.isValid())
            break;
        ++count;
        if (isExpanded(child))
            count += visibleRowCount(child);
    }
    return count;
}

void VTreeView::keyPressEvent(QKeyEvent *event)
{
    // Keys the view does not accept explicitly also reach the parent widget.
    if (m_core->m_ignoreKeys)
        event->ignore();
    QTreeView::keyPressEvent(event);
}

void VTreeView::keyReleaseEvent(QKeyEvent *event)
{
    if (m_core->m_ignoreKeys)
        event->ignore();
    QWidget::keyReleaseEvent(event);
}

void VTreeView::paintEvent(QPaintEvent *event)
{
    m_core->paintBackground();
    QTreeView::paintEvent(event);
}

void VTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    QAbstractItemView::dragEnterEvent(event);
    m_core->dragEnteredOrMoved(event);
}

void VTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeView::dragMoveEvent(event);
    m_core->dragEnteredOrMoved(event);
}

void VTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_core->setDropIndicatorIndex(QModelIndex());
    QTreeView::dragLeaveEvent(event);
}

void VTreeView::dropEvent(QDropEvent *event)
{
    m_core->setDropIndicatorIndex(QModelIndex());
    QTreeView::dropEvent(event);
}

void VTreeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        m_core->styleChanged();
        return;
    }
    QFrame::changeEvent(event);
}

void VTreeView::slotOnScrollbarScrolled()
{
    viewport()->update();
}

void VTreeView::soonSizeHintCouldChanged()
{
    m_core->sizeHintCouldChange();
}

void VTreeView::soonSizeHintAdaptionTimerTimeout()
{
    m_core->adapt(m_core->m_fitSizeHintAtContent ? visibleRowCount(rootIndex()) : 0);
}

// ---------------------------------------------------------------------------------------------
// VTreeViewDelegate

VTreeViewDelegate::VTreeViewDelegate(VTreeView *view)
    : QItemDelegate(view)
    , m_treeView(view)
{
    setClipping(true);
    connect(
        this, &QAbstractItemDelegate::closeEditor, this, &VTreeViewDelegate::slotOnEditorClosed);
}

VTreeViewDelegate::~VTreeViewDelegate() = default;

void VTreeViewDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_decoration = QPixmap();
    VItemViewDelegateCore::Look look;
    look.showSelectedBold = m_treeView->showSelectedBold();
    look.showSelectedBackground = m_treeView->showSelectedBackground();
    look.showDropIndicator = m_treeView->showDropIndicator();
    look.dropIndicatorIndex = m_treeView->dropIndicatorIndex();
    bool selected = false;
    const QStyleOptionViewItem copy
        = VItemViewDelegateCore::prepareOption(option, index, look, true, &selected);
    if (selected)
        m_decoration = VItemViewDelegateCore::selectedDecoration(option, index);
    m_hideText = index.isValid() && index == m_editedIndex;
    QItemDelegate::paint(painter, copy, index);
    m_hideText = false;
    m_decoration = QPixmap();
}

QSize VTreeViewDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(m_treeView->itemHeight());
    return size;
}

QWidget *VTreeViewDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_editedIndex = index;
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        connect(lineEdit, &QLineEdit::textChanged, const_cast<VTreeViewDelegate *>(this),
            &VTreeViewDelegate::slotOnEditorTextChanged);
        VItemViewDelegateCore::prepareEditor(lineEdit, m_treeView->editValidator());
    }
    return editor;
}

void VTreeViewDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::setEditorData(editor, index);
}

void VTreeViewDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QItemDelegate::setModelData(editor, model, index);
}

void VTreeViewDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
    VItemViewDelegateCore::growEditor(qobject_cast<QLineEdit *>(editor), m_treeView);
}

bool VTreeViewDelegate::eventFilter(QObject *watched, QEvent *event)
{
    VItemViewDelegateCore::selectBeforeLastDot(watched, event);
    return QItemDelegate::eventFilter(watched, event);
}

void VTreeViewDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, const QString &text) const
{
    QItemDelegate::drawDisplay(painter, option, rect, m_hideText ? QString() : text);
}

void VTreeViewDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, const QPixmap &pixmap) const
{
    QItemDelegate::drawDecoration(
        painter, option, rect, m_decoration.isNull() ? pixmap : m_decoration);
}

void VTreeViewDelegate::drawFocus(QPainter *, const QStyleOptionViewItem &, const QRect &) const { }

void VTreeViewDelegate::drawCheck(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, Qt::CheckState state) const
{
    QItemDelegate::drawCheck(painter, option, rect, state);
}

void VTreeViewDelegate::slotOnEditorTextChanged()
{
    VItemViewDelegateCore::growEditor(qobject_cast<QLineEdit *>(sender()), m_treeView);
}

void VTreeViewDelegate::slotOnEditorClosed()
{
    m_editedIndex = QPersistentModelIndex();
}

} // namespace vorlyn
