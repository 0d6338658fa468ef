#include "vitemviewcore_p.h"

#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace vorlyn {

VItemViewCore::VItemViewCore(QAbstractItemView *view, int rowHeightMetric, int styleType)
    : m_view(view)
    , m_rowHeightMetric(rowHeightMetric)
    , m_styleType(styleType)
{
    m_itemHeight = computeItemHeight();
    m_sizeHintTimer.setInterval(100);
}

VItemViewCore::~VItemViewCore()
{
    disconnectModel();
}

int VItemViewCore::computeItemHeight() const
{
    QStyle *style = m_view->style();
    if (style) {
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        if (style->styleHint(VStyle::SH_ProgramStyle, &option, m_view) == 1)
            return style->pixelMetric(QStyle::PixelMetric(m_rowHeightMetric), &option, m_view);
    }
    return m_view->fontMetrics().height() + 8;
}

void VItemViewCore::setItemHeight(int height)
{
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    m_itemHeightFixed = true;
    if (m_view->viewport()) {
        m_view->doItemsLayout();
        m_view->viewport()->update();
    }
}

void VItemViewCore::styleChanged()
{
    if (m_itemHeightFixed || !m_view->style())
        return;
    m_itemHeight = computeItemHeight();
    m_view->doItemsLayout();
    if (m_view->viewport())
        m_view->viewport()->update();
}

void VItemViewCore::setShowSelectedBold(bool on)
{
    if (on == m_showSelectedBold)
        return;
    m_showSelectedBold = on;
    if (m_view->viewport())
        m_view->viewport()->update();
}

void VItemViewCore::setShowSelectedBackground(bool on)
{
    if (on == m_showSelectedBackground)
        return;
    m_showSelectedBackground = on;
    if (m_view->viewport())
        m_view->viewport()->update();
}

void VItemViewCore::setEditValidator(QValidator *validator)
{
    if (validator != m_editValidator)
        m_editValidator = validator;
}

void VItemViewCore::paintBackground() const
{
    if (!VStyle::isStyleFitForVorlyn())
        return;
    QWidget *viewport = m_view->viewport();
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.rect = viewport->rect();
    option.state = QStyle::State_None;
    if (m_view->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (m_view->isActiveWindow())
        option.state |= QStyle::State_Active;
    if (viewport->underMouse())
        option.state |= QStyle::State_MouseOver;
    QPainter painter(viewport);
    QApplication::style()->drawPrimitive(
        QStyle::PrimitiveElement(m_styleType), &option, &painter, m_view);
}

QSize VItemViewCore::sizeHint(QSize base) const
{
    if (m_fixedSizeHint.width() >= 0 && m_fixedSizeHint.height() >= 0)
        return m_fixedSizeHint;
    return base;
}

QSize VItemViewCore::minimumSizeHint(QSize base) const
{
    if (m_fixedMinimumSizeHint.width() >= 0 && m_fixedMinimumSizeHint.height() >= 0)
        return m_fixedMinimumSizeHint;
    return base;
}

void VItemViewCore::setFixedSizeHint(QSize size)
{
    if (size == m_fixedSizeHint)
        return;
    m_fixedSizeHint = size;
    m_view->updateGeometry();
}

void VItemViewCore::setFixedMinimumSizeHint(QSize size)
{
    if (size == m_fixedMinimumSizeHint)
        return;
    m_fixedMinimumSizeHint = size;
    m_view->updateGeometry();
}

void VItemViewCore::clearFittedSizeHint()
{
    if (m_fixedSizeHint == QSize(-1, -1))
        return;
    m_fixedSizeHint = QSize(-1, -1);
    m_view->updateGeometry();
}

void VItemViewCore::setFitSizeHintAtContent(bool on)
{
    if (on == m_fitSizeHintAtContent)
        return;
    m_fitSizeHintAtContent = on;
    if (!on) {
        disconnectModel();
        clearFittedSizeHint();
        return;
    }
    connectModel(m_view->model());
    sizeHintCouldChange();
}

void VItemViewCore::connectModel(QAbstractItemModel *model)
{
    disconnectModel();
    if (!model)
        return;
    m_connectedModel = model;
    auto couldChange = [this] { sizeHintCouldChange(); };
    m_modelConnections
        << QObject::connect(model, &QAbstractItemModel::modelReset, m_view, couldChange)
        << QObject::connect(model, &QAbstractItemModel::rowsInserted, m_view, couldChange)
        << QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_view, couldChange);
}

void VItemViewCore::disconnectModel()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        QObject::disconnect(connection);
    m_modelConnections.clear();
    m_connectedModel = nullptr;
}

void VItemViewCore::sizeHintCouldChange()
{
    const bool wasRunning = m_sizeHintTimer.isActive();
    m_sizeHintTimer.stop();
    if (!m_fitSizeHintAtContent) {
        clearFittedSizeHint();
        return;
    }
    m_sizeHintTimer.start();
    // The vertical scroll bar stays off while the size settles, so that it does not flicker.
    if (!wasRunning) {
        m_savedVerticalScrollBarPolicy = m_view->verticalScrollBarPolicy();
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void VItemViewCore::adapt(int visibleRows)
{
    m_sizeHintTimer.stop();
    m_view->setVerticalScrollBarPolicy(m_savedVerticalScrollBarPolicy);
    if (!m_fitSizeHintAtContent)
        return;
    const QSize minimum = m_view->minimumSizeHint();
    int height = visibleRows * m_itemHeight + 4;
    if (m_view->horizontalScrollBar() && m_view->horizontalScrollBar()->isVisible())
        height += m_view->horizontalScrollBar()->height();
    height = qMax(height, minimum.height());
    const int width = qMax(m_view->QAbstractScrollArea::sizeHint().width(), minimum.width());
    const QSize size(width, height);
    if (size != m_fixedSizeHint) {
        m_fixedSizeHint = size;
        m_view->updateGeometry();
    }
}

void VItemViewCore::repaintRow(const QModelIndex &index) const
{
    if (!index.isValid() || !m_view->viewport())
        return;
    const QRect rect = m_view->visualRect(index);
    if (rect.isValid())
        m_view->viewport()->update(rect);
}

void VItemViewCore::setDropIndicatorShown(bool on)
{
    if (on == m_showDropIndicator)
        return;
    m_showDropIndicator = on;
    if (!on)
        setDropIndicatorIndex(QModelIndex());
}

void VItemViewCore::setDropIndicatorIndex(const QModelIndex &index)
{
    QModelIndex target = index;
    if (!m_showDropIndicator)
        target = QModelIndex();
    if (target == m_dropIndicatorIndex)
        return;
    const QModelIndex old = m_dropIndicatorIndex;
    m_dropIndicatorIndex = target;
    repaintRow(old);
    repaintRow(target);
}

void VItemViewCore::dragEnteredOrMoved(QDropEvent *event)
{
    if (event->isAccepted())
        setDropIndicatorIndex(m_view->indexAt(event->position().toPoint()));
    else
        setDropIndicatorIndex(QModelIndex());
}

namespace VItemViewDelegateCore {

QStyleOptionViewItem prepareOption(const QStyleOptionViewItem &option, const QModelIndex &index,
    const Look &look, bool forPaint, bool *selected)
{
    QStyleOptionViewItem prepared(option);
    if (!look.showSelectedBackground)
        prepared.showDecorationSelected = false;
    // The drop target looks like a selected row.
    if (forPaint && !(prepared.state & QStyle::State_Selected)
        && (prepared.state & QStyle::State_MouseOver) && look.showDropIndicator && index.isValid()
        && index == look.dropIndicatorIndex)
        prepared.state |= QStyle::State_Selected;
    const bool isSelected = prepared.state & QStyle::State_Selected;
    if (selected)
        *selected = isSelected;
    if (isSelected) {
        if (!look.showSelectedBackground)
            prepared.state &= ~QStyle::State_Selected;
        if (look.showSelectedBold)
            prepared.font.setWeight(QFont::Bold);
    }
    return prepared;
}

QPixmap selectedDecoration(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QVariant value = index.data(Qt::UserRole + 1);
    if (!value.isValid())
        return QPixmap();
    if (value.userType() == QMetaType::QIcon)
        return value.value<QIcon>().pixmap(option.decorationSize, QIcon::Selected, QIcon::On);
    return value.value<QPixmap>();
}

void prepareEditor(QWidget *editor, QValidator *validator)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (lineEdit && validator)
        lineEdit->setValidator(validator);
}

void growEditor(QLineEdit *editor, const QAbstractItemView *view)
{
    if (!editor || !view)
        return;
    const QFontMetrics metrics(editor->font());
    const int width = qMax(40,
        metrics.horizontalAdvance(QLatin1Char('W')) + metrics.horizontalAdvance(editor->text()));
    const QRect geometry = editor->geometry();
    // The editor lives in the viewport: it never reaches past the viewport's right edge.
    const int right = qMin(geometry.left() + width - 1, view->viewport()->rect().right());
    const QRect grown(geometry.topLeft(), QPoint(right, geometry.bottom()));
    if (grown != geometry)
        editor->setGeometry(grown);
}

void selectBeforeLastDot(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn)
        return;
    auto *lineEdit = qobject_cast<QLineEdit *>(watched);
    if (!lineEdit)
        return;
    const int dot = int(lineEdit->text().lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return;
    // The name without its extension; the cursor stays at the dot.
    lineEdit->setSelection(0, dot);
}

} // namespace VItemViewDelegateCore

} // namespace vorlyn
