#include "vlineedit.h"

#include "vfont.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include <algorithm>

namespace {

const char *const VLineEdit_erasePicture = ":/bar_erase_left-14x14.png";

} // namespace

namespace vorlyn {

VLineEdit::VLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    adaptStyleSheet();
    setDefaultTextColor(VFont::color(VFont::DefaultText));
}

VLineEdit::~VLineEdit() = default;

void VLineEdit::setDefaultText(const QString &text)
{
    if (m_defaultText != text)
        m_defaultText = text;
}

QColor VLineEdit::defaultTextColor() const
{
    return palette().color(QPalette::Mid);
}

void VLineEdit::setDefaultTextColor(const QColor &color)
{
    if (defaultTextColor() == color)
        return;
    QPalette p = palette();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        p.setBrush(QPalette::ColorGroup(g), QPalette::Mid, QBrush(color));
    setPalette(p);
}

void VLineEdit::adaptStyleSheet()
{
    if (m_textColor.isValid()) {
        setStyleSheet(QStringLiteral(
            "vorlyn--VLineEdit { padding-left: %1px; padding-right: %2px; color: %3; }")
                          .arg(m_leftPadding)
                          .arg(m_rightPadding)
                          .arg(m_textColor.name()));
    } else {
        setStyleSheet(
            QStringLiteral("vorlyn--VLineEdit { padding-left: %1px; padding-right: %2px; }")
                .arg(m_leftPadding)
                .arg(m_rightPadding));
    }
    if (isVisible())
        update();
}

void VLineEdit::recalcPaddings()
{
    m_leftPadding = calcLeftPadding();
    m_rightPadding = calcRightPadding();
    adaptStyleSheet();
}

void VLineEdit::setTextColor(QColor color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    adaptStyleSheet();
}

void VLineEdit::setLeftIcon(const QPixmap &icon)
{
    if (icon.toImage() == m_leftIcon.toImage())
        return;
    m_leftIcon = icon;
    recalcPaddings();
}

void VLineEdit::setRightIcon(const QPixmap &icon)
{
    if (icon.toImage() == m_rightIcon.toImage())
        return;
    m_rightIcon = icon;
    recalcPaddings();
}

void VLineEdit::showEraseButton(bool on)
{
    m_eraseButton = on;
    recalcPaddings();
}

bool VLineEdit::dropDownActive() const
{
    return m_dropDownDelegate && m_dropDownModel && m_dropDownIndex.isValid()
        && m_dropDownIndex.model() == m_dropDownModel.data() && m_dropDownIndex.row() >= 0
        && m_dropDownIndex.column() >= 0;
}

QSize VLineEdit::calcDropDownSize() const
{
    if (!dropDownActive())
        return QSize(-1, -1);
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.font = font();
    return m_dropDownDelegate->sizeHint(option, m_dropDownIndex);
}

int VLineEdit::calcLeftPadding()
{
    if (dropDownActive() && m_dropDownPosition == DropDownLeft)
        return calcDropDownSize().width() + 10;
    if (m_leftIcon.isNull())
        return 3;
    return std::max(m_leftIcon.width() + 5, 18);
}

int VLineEdit::calcRightPadding()
{
    const bool rightDropDown = dropDownActive() && m_dropDownPosition == DropDownRight;
    if (eraseShown()) {
        if (rightDropDown)
            return calcDropDownSize().width() + 24;
        if (m_rightIcon.isNull())
            return 17;
        return std::max(m_rightIcon.width() + 16, 35);
    }
    if (rightDropDown)
        return calcDropDownSize().width() + 10;
    if (m_rightIcon.isNull())
        return 3;
    return std::max(m_rightIcon.width() + 3, 18);
}

int VLineEdit::eraseRightInset() const
{
    // The right icon stays outermost; the erase button sits left of it.
    return m_rightIcon.isNull() ? 4 : m_rightIcon.width() + 4;
}

void VLineEdit::calcBounds(QRect &erase, QRect &rightIcon, QRect &leftIcon, QRect &dropDown)
{
    const int w = width();
    const int h = height();
    const bool active = dropDownActive();
    erase = QRect();
    if (eraseShown()) {
        const int right = w - 1 - eraseRightInset();
        erase = QRect(QPoint(right - 13, 0), QPoint(right, h - 1));
    }
    leftIcon = QRect();
    if (!m_leftIcon.isNull() && !(active && m_dropDownPosition == DropDownLeft)) {
        leftIcon = QRect(
            5, std::max((h - m_leftIcon.height()) / 2, 0), m_leftIcon.width(), m_leftIcon.height());
    }
    rightIcon = QRect();
    if (!m_rightIcon.isNull() && !m_eraseButton
        && !(active && m_dropDownPosition == DropDownRight)) {
        rightIcon = QRect(
            QPoint(w - m_rightIcon.width() - 4, std::max((h - m_rightIcon.height()) / 2, 0)),
            QSize(m_rightIcon.width(), m_rightIcon.height()));
    }
    dropDown = QRect();
    if (active) {
        const QSize s = calcDropDownSize();
        if (m_dropDownPosition == DropDownRight) {
            const int shift = eraseShown() ? 14 : 0;
            dropDown = QRect(QPoint(w - s.width() - 11 - shift, std::max((h - s.height()) / 2, 0)),
                QPoint(w - 5 - shift, std::max(s.height(), h) - 1));
        } else {
            dropDown = QRect(QPoint(5, 0), QPoint(s.width() + 11, std::max(s.height(), h) - 1));
        }
    }
}

void VLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QStylePainter painter(this);
    painter.save();
    const int w = width();
    const int h = height();
    const bool active = dropDownActive();
    if (active) {
        const QSize s = calcDropDownSize();
        int x = 5;
        if (m_dropDownPosition == DropDownRight)
            x = w - s.width() - 11 - (eraseShown() ? 14 : 0);
        const QRect item(QPoint(x, std::max((h - s.height()) / 2, 0)), s);
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.font = font();
        option.rect = item;
        option.state = QStyle::State_Active;
        m_dropDownDelegate->paint(&painter, option, m_dropDownIndex);
        const int tx = item.right() + 2;
        const int ty = (h - 3) / 2;
        const QAbstractItemView *view = dropDownView();
        const bool enabled = view && view->isEnabled();
        const QColor color = option.palette.color(
            QPalette::Active, enabled ? QPalette::WindowText : QPalette::Window);
        painter.setPen(color);
        painter.setBrush(color);
        const QPoint triangle[3] = { QPoint(tx, ty), QPoint(tx + 4, ty), QPoint(tx + 2, ty + 2) };
        painter.drawPolygon(triangle, 3);
    }
    if (!m_leftIcon.isNull() && !(active && m_dropDownPosition == DropDownLeft)) {
        style()->drawItemPixmap(
            &painter, rect().adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_leftIcon);
    }
    if (!m_rightIcon.isNull() && !(active && m_dropDownPosition == DropDownRight)) {
        style()->drawItemPixmap(
            &painter, rect().adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, m_rightIcon);
    }
    if (eraseShown()) {
        style()->drawItemPixmap(&painter, rect().adjusted(0, 0, -eraseRightInset(), 0),
            Qt::AlignRight | Qt::AlignVCenter,
            QPixmap(QString::fromLatin1(VLineEdit_erasePicture)));
    } else if (text().isEmpty() && !m_defaultText.isEmpty() && !hasFocus()) {
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                                   .adjusted(2, 0, -2, 0);
        painter.setClipRect(contents);
        style()->drawItemText(&painter, contents, Qt::AlignLeft | Qt::AlignVCenter, palette(),
            false, m_defaultText, QPalette::Mid);
    }
    painter.restore();
}

void VLineEdit::mousePressEvent(QMouseEvent *event)
{
    QRect erase, rightIcon, leftIcon, dropDown;
    calcBounds(erase, rightIcon, leftIcon, dropDown);
    const QPoint pos = event->position().toPoint();
    if (erase.contains(pos)) {
        clear();
        QLineEdit::mousePressEvent(event);
        return;
    }
    QAbstractItemView *view = dropDownView();
    if (dropDownActive() && view && view->isEnabled() && dropDown.contains(pos)) {
        if (view->isVisible())
            hideDropDownPopup();
        else
            showDropDownPopup(m_popupBelow);
        return;
    }
    if (!m_rightIcon.isNull() && rightIcon.contains(pos)) {
        Q_EMIT onRightIconClicked();
        return;
    }
    if (!m_leftIcon.isNull() && leftIcon.contains(pos)) {
        Q_EMIT onLeftIconClicked();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void VLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    QRect erase, rightIcon, leftIcon, dropDown;
    calcBounds(erase, rightIcon, leftIcon, dropDown);
    if (!rightIcon.isNull())
        rightIcon = QRect(rightIcon.left(), 0, rightIcon.width(), height());
    if (!leftIcon.isNull())
        leftIcon = QRect(QPoint(0, 0), QPoint(leftIcon.right(), height() - 1));
    const QPoint pos = event->position().toPoint();
    bool arrow = pos.x() < 4 || pos.x() >= width() - 4 || erase.contains(pos);
    if (dropDownActive() && dropDown.contains(pos)) {
        arrow = true;
        update();
    }
    if ((!m_rightIcon.isNull() && rightIcon.contains(pos))
        || (!m_leftIcon.isNull() && leftIcon.contains(pos)))
        arrow = true;
    setCursor(arrow ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void VLineEdit::leaveEvent(QEvent *event)
{
    if (dropDownActive())
        update();
    QLineEdit::leaveEvent(event);
}

void VLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
}

void VLineEdit::setDropDown(QAbstractItemModel *model, QAbstractItemDelegate *delegate,
    QAbstractItemView *view, DropDownPosition position, bool popupBelow)
{
    if (QAbstractItemView *old = dropDownView()) {
        old->removeEventFilter(this);
        disconnect(old, &QAbstractItemView::activated, this, &VLineEdit::dropDownSelected);
    }
    m_dropDownModel = model;
    m_dropDownDelegate = delegate;
    m_dropDownView = view;
    m_dropDownPosition = position;
    m_dropDownIndex = QModelIndex();
    m_popupBelow = popupBelow;
    if (view) {
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::activated, this, &VLineEdit::dropDownSelected);
    }
    update();
}

void VLineEdit::setDropDownIndex(int row)
{
    if (!m_dropDownModel)
        return;
    setDropDownIndex(m_dropDownModel->index(row, 0));
}

void VLineEdit::setDropDownIndex(const QModelIndex &index)
{
    m_dropDownIndex = index;
    recalcPaddings();
}

int VLineEdit::currentDropDownIndex(QModelIndex *index) const
{
    if (index)
        *index = m_dropDownIndex;
    return m_dropDownIndex.isValid() ? m_dropDownIndex.row() : -1;
}

int VLineEdit::findDataInDropDown(const QVariant &value, int role, int flags)
{
    if (!m_dropDownModel)
        return -1;
    const QModelIndexList hits = m_dropDownModel->match(
        m_dropDownModel->index(0, 0), role, value, 1, Qt::MatchFlags(flags));
    return hits.isEmpty() ? -1 : hits.first().row();
}

void VLineEdit::showDropDownPopup(bool below)
{
    QAbstractItemView *view = dropDownView();
    if (!m_dropDownModel || !m_dropDownIndex.isValid() || !view)
        return;
    Q_EMIT onDropDownPopupShow();
    // The edit does not own its completer: taking it away leaves it alive.
    m_savedCompleter = completer();
    setCompleter(nullptr);
    const QSize hint = view->sizeHint();
    const QPoint corner = below ? mapToGlobal(QPoint(0, height()))
                                : mapToGlobal(QPoint(0, 0)) - QPoint(0, hint.height() + 2);
    view->setParent(this, Qt::Popup);
    view->setCurrentIndex(m_dropDownIndex);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->setGeometry(QRect(corner, hint));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAttribute(Qt::WA_MouseTracking);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    if (auto *frame = qobject_cast<QFrame *>(view))
        frame->setLineWidth(0);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->show();
}

void VLineEdit::hideDropDownPopup()
{
    // Also reached from the focus leaving a view that is being destroyed: hide it as a widget.
    if (auto *widget = qobject_cast<QWidget *>(m_dropDownView.data()))
        widget->hide();
    if (m_savedCompleter) {
        setCompleter(m_savedCompleter);
        m_savedCompleter = nullptr;
    }
    Q_EMIT onDropDownPopupHide();
}

void VLineEdit::dropDownSelected(const QModelIndex &index)
{
    hideDropDownPopup();
    m_dropDownIndex = index;
    update();
    Q_EMIT onDropDownSelected(index);
}

void VLineEdit::setDropDownEnabled(bool on)
{
    if (QAbstractItemView *view = dropDownView())
        view->setEnabled(on);
}

QAbstractItemView *VLineEdit::dropDownView() const
{
    return qobject_cast<QAbstractItemView *>(m_dropDownView.data());
}

bool VLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as QObjects and used as a widget only: the view may be half destroyed.
    auto *view = watched == m_dropDownView ? qobject_cast<QWidget *>(watched) : nullptr;
    if (view && view->isVisible()) {
        bool hide = false;
        switch (event->type()) {
        case QEvent::FocusOut:
            hide = true;
            break;
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            hide = mouse->buttons() != Qt::NoButton
                && !view->rect().contains(mouse->position().toPoint());
            break;
        }
        case QEvent::KeyPress:
            hide = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
            break;
        default:
            break;
        }
        if (hide)
            hideDropDownPopup();
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace vorlyn
