#include "vlistview.h"

#include "vitemviewcore_p.h"
#include "vstyle.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace vorlyn {

namespace {
// The program style's pixel metric for the row height of list views.
constexpr int VListView_RowHeightMetric = int(0xF0000002);
} // namespace

VListView::VListView(QWidget *parent)
    : QListView(parent)
    , m_core(std::make_unique<VItemViewCore>(
          this, VListView_RowHeightMetric, VStyle::VPE_ListViewBack))
{
    viewport()->setAutoFillBackground(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(0);
    QAbstractItemView::setDropIndicatorShown(false);
    setItemDelegate(new VListViewDelegate(this));
    connect(
        verticalScrollBar(), &QScrollBar::valueChanged, this, &VListView::slotOnScrollbarScrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &VListView::slotOnScrollbarScrolled);
    connect(&m_core->m_sizeHintTimer, &QTimer::timeout, this,
        &VListView::soonSizeHintAdaptionTimerTimeout);
}

VListView::~VListView() = default;

bool VListView::showSelectedBold() const
{
    return m_core->m_showSelectedBold;
}

bool VListView::showSelectedBackground() const
{
    return m_core->m_showSelectedBackground;
}

qint32 VListView::itemHeight() const
{
    return m_core->m_itemHeight;
}

int VListView::styleType() const
{
    return m_core->m_styleType;
}

bool VListView::ignoreKeys() const
{
    return m_core->m_ignoreKeys;
}

bool VListView::fitSizeHintAtContent() const
{
    return m_core->m_fitSizeHintAtContent;
}

QSize VListView::fixedSizeHint() const
{
    return m_core->m_fixedSizeHint;
}

QSize VListView::fixedMinimumSizeHint() const
{
    return m_core->m_fixedMinimumSizeHint;
}

bool VListView::showDropIndicator() const
{
    return m_core->m_showDropIndicator;
}

QModelIndex VListView::dropIndicatorIndex() const
{
    return m_core->m_dropIndicatorIndex;
}

QValidator *VListView::editValidator() const
{
    return m_core->m_editValidator;
}

void VListView::setShowSelectedBold(bool on)
{
    m_core->setShowSelectedBold(on);
}

void VListView::setShowSelectedBackground(bool on)
{
    m_core->setShowSelectedBackground(on);
}

void VListView::setIndentation(int indentation)
{
    if (indentation == m_indentation)
        return;
    m_indentation = indentation;
    if (viewport())
        viewport()->update();
}

void VListView::setItemHeight(int height)
{
    m_core->setItemHeight(height);
}

void VListView::setStyleType(int element)
{
    m_core->m_styleType = element;
    update();
}

void VListView::setIgnoreKeys(bool on)
{
    m_core->m_ignoreKeys = on;
}

void VListView::setEditValidator(QValidator *validator)
{
    m_core->setEditValidator(validator);
}

void VListView::setFixedSizeHint(QSize size)
{
    m_core->setFixedSizeHint(size);
}

void VListView::setFixedMinimumSizeHint(QSize size)
{
    m_core->setFixedMinimumSizeHint(size);
}

void VListView::setViewportMargins(int left, int top, int right, int bottom)
{
    QAbstractScrollArea::setViewportMargins(left, top, right, bottom);
}

void VListView::setFitSizeHintAtContent(bool on)
{
    m_core->setFitSizeHintAtContent(on);
}

void VListView::setDropIndicatorShown(bool on)
{
    m_core->setDropIndicatorShown(on);
}

void VListView::setDropIndicatorIndex(const QModelIndex &index)
{
    m_core->setDropIndicatorIndex(index);
}

QSize VListView::sizeHint() const
{
    return m_core->sizeHint(QAbstractScrollArea::sizeHint());
}

QSize VListView::minimumSizeHint() const
{
    return m_core->minimumSizeHint(QAbstractScrollArea::minimumSizeHint());
}

void VListView::setModel(QAbstractItemModel *model)
{
    m_core->disconnectModel();
    if (m_core->m_fitSizeHintAtContent)
        m_core->connectModel(model);
    QListView::setModel(model);
    soonSizeHintCouldChanged();
}

void VListView::keyPressEvent(QKeyEvent *event)
{
    // Keys the view does not accept explicitly also reach the parent widget.
    if (m_core->m_ignoreKeys)
        event->ignore();
    QListView::keyPressEvent(event);
}

void VListView::keyReleaseEvent(QKeyEvent *event)
{
    if (m_core->m_ignoreKeys)
        event->ignore();
    QWidget::keyReleaseEvent(event);
}

void VListView::paintEvent(QPaintEvent *event)
{
    m_core->paintBackground();
    QListView::paintEvent(event);
}

void VListView::dragEnterEvent(QDragEnterEvent *event)
{
    QAbstractItemView::dragEnterEvent(event);
    m_core->dragEnteredOrMoved(event);
}

void VListView::dragMoveEvent(QDragMoveEvent *event)
{
    QListView::dragMoveEvent(event);
    m_core->dragEnteredOrMoved(event);
}

void VListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_core->setDropIndicatorIndex(QModelIndex());
    QListView::dragLeaveEvent(event);
}

void VListView::dropEvent(QDropEvent *event)
{
    m_core->setDropIndicatorIndex(QModelIndex());
    QListView::dropEvent(event);
}

void VListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        m_core->styleChanged();
        return;
    }
    QFrame::changeEvent(event);
}

void VListView::slotOnScrollbarScrolled()
{
    viewport()->update();
}

void VListView::soonSizeHintCouldChanged()
{
    m_core->sizeHintCouldChange();
}

void VListView::soonSizeHintAdaptionTimerTimeout()
{
    m_core->adapt(visibleChildren(rootIndex()));
}

int VListView::visibleChildren(const QModelIndex &parent) const
{
    return model() ? model()->rowCount(parent) : 0;
}

// ---------------------------------------------------------------------------------------------
// VListViewDelegate

VListViewDelegate::VListViewDelegate(VListView *view)
    : QItemDelegate(view)
    , m_listView(view)
{
    setClipping(true);
    connect(
        this, &QAbstractItemDelegate::closeEditor, this, &VListViewDelegate::slotOnEditorClosed);
}

VListViewDelegate::~VListViewDelegate() = default;

QStyleOptionViewItem VListViewDelegate::prepared(
    const QStyleOptionViewItem &option, const QModelIndex &index, bool forPaint) const
{
    VItemViewDelegateCore::Look look;
    look.showSelectedBold = m_listView->showSelectedBold();
    look.showSelectedBackground = m_listView->showSelectedBackground();
    look.showDropIndicator = m_listView->showDropIndicator();
    look.dropIndicatorIndex = m_listView->dropIndicatorIndex();
    bool selected = false;
    QStyleOptionViewItem copy
        = VItemViewDelegateCore::prepareOption(option, index, look, forPaint, &selected);
    copy.rect.setLeft(copy.rect.left() + m_listView->indentation() - 5);
    if (forPaint && selected)
        m_decoration = VItemViewDelegateCore::selectedDecoration(option, index);
    return copy;
}

void VListViewDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_decoration = QPixmap();
    const QStyleOptionViewItem copy = prepared(option, index, true);
    m_hideText = index.isValid() && index == m_editedIndex;
    QItemDelegate::paint(painter, copy, index);
    m_hideText = false;
    m_decoration = QPixmap();
}

QSize VListViewDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    if (!m_listView->showSelectedBackground())
        copy.showDecorationSelected = false;
    if (m_listView->showSelectedBold())
        copy.font.setWeight(QFont::Bold);
    QSize size = QItemDelegate::sizeHint(copy, index);
    size.setHeight(m_listView->itemHeight());
    size.rwidth() += m_listView->indentation() - 5;
    return size;
}

QWidget *VListViewDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_editedIndex = index;
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        connect(lineEdit, &QLineEdit::textChanged, const_cast<VListViewDelegate *>(this),
            &VListViewDelegate::slotOnEditorTextChanged);
        VItemViewDelegateCore::prepareEditor(lineEdit, m_listView->editValidator());
    }
    return editor;
}

void VListViewDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::setEditorData(editor, index);
}

void VListViewDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QItemDelegate::setModelData(editor, model, index);
}

void VListViewDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
    VItemViewDelegateCore::growEditor(qobject_cast<QLineEdit *>(editor), m_listView);
}

bool VListViewDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The check box is hit where it is drawn.
    return QItemDelegate::editorEvent(event, model, prepared(option, index, false), index);
}

bool VListViewDelegate::eventFilter(QObject *watched, QEvent *event)
{
    VItemViewDelegateCore::selectBeforeLastDot(watched, event);
    return QItemDelegate::eventFilter(watched, event);
}

void VListViewDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, const QString &text) const
{
    QItemDelegate::drawDisplay(painter, option, rect, m_hideText ? QString() : text);
}

void VListViewDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, const QPixmap &pixmap) const
{
    QItemDelegate::drawDecoration(
        painter, option, rect, m_decoration.isNull() ? pixmap : m_decoration);
}

void VListViewDelegate::drawFocus(QPainter *, const QStyleOptionViewItem &, const QRect &) const { }

void VListViewDelegate::drawCheck(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, Qt::CheckState state) const
{
    QItemDelegate::drawCheck(painter, option, rect, state);
}

void VListViewDelegate::slotOnEditorTextChanged()
{
    VItemViewDelegateCore::growEditor(qobject_cast<QLineEdit *>(sender()), m_listView);
}

void VListViewDelegate::slotOnEditorClosed()
{
    m_editedIndex = QPersistentModelIndex();
}

} // namespace vorlyn
