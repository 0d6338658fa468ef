#include "vcolorpicker.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vorlyn {

namespace {

constexpr int cellSide = 20;
constexpr int colorBarHeight = 4;

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(cellSide - 6, cellSide - 6);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::darkGray));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

VColorPicker::VColorPicker(QWidget *parent, int columns, bool enableColorDialog)
    : QToolButton(parent)
    , m_columns(columns)
    , m_colorDialog(enableColorDialog)
{
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &VColorPicker::showPopup);
}

VColorPicker::~VColorPicker() = default;

void VColorPicker::setStandardColors()
{
    insertColor(Qt::black, tr("Black"));
    insertColor(Qt::white, tr("White"));
    insertColor(Qt::red, tr("Red"));
    insertColor(Qt::darkRed, tr("Dark red"));
    insertColor(Qt::green, tr("Green"));
    insertColor(Qt::darkGreen, tr("Dark green"));
    insertColor(Qt::blue, tr("Blue"));
    insertColor(Qt::darkBlue, tr("Dark blue"));
    insertColor(Qt::cyan, tr("Cyan"));
    insertColor(Qt::darkCyan, tr("Dark cyan"));
    insertColor(Qt::magenta, tr("Magenta"));
    insertColor(Qt::darkMagenta, tr("Dark magenta"));
    insertColor(Qt::yellow, tr("Yellow"));
    insertColor(Qt::darkYellow, tr("Dark yellow"));
    insertColor(Qt::gray, tr("Gray"));
    insertColor(Qt::darkGray, tr("Dark gray"));
    insertColor(Qt::lightGray, tr("Light gray"));
}

void VColorPicker::insertColor(const QColor &color, const QString &text, int index)
{
    if (!color.isValid() || indexOf(color) >= 0)
        return;
    const Entry entry { color, text.isEmpty() ? color.name() : text };
    if (index < 0 || index > m_colors.size())
        m_colors.append(entry);
    else
        m_colors.insert(index, entry);
    // The grid is built again at the next opening.
    if (m_popup) {
        m_popup->hide();
        m_popup->deleteLater();
        m_popup = nullptr;
    }
}

QColor VColorPicker::color(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors.at(index).color : QColor();
}

QString VColorPicker::colorName(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors.at(index).name : QString();
}

int VColorPicker::indexOf(const QColor &color) const
{
    for (int i = 0; i < m_colors.size(); ++i) {
        if (m_colors.at(i).color == color)
            return i;
    }
    return -1;
}

int VColorPicker::effectiveColumns() const
{
    if (m_columns > 0)
        return m_columns;
    return qMax(1, int(std::ceil(std::sqrt(double(m_colors.size())))));
}

void VColorPicker::setCurrentColor(const QColor &color)
{
    if (!color.isValid() || color == m_current)
        return;
    m_current = color;
    update();
    emit colorChanged(m_current);
}

void VColorPicker::chooseColor(const QColor &color)
{
    if (m_popup)
        m_popup->hide();
    if (!color.isValid())
        return;
    // A choice is reported even when it is the colour shown already: the user asked for it.
    m_current = color;
    update();
    emit colorChanged(m_current);
}

void VColorPicker::chooseFromDialog()
{
    if (m_popup)
        m_popup->hide();
    QColorDialog dialog(m_current, window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(tr("Choose a colour"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return;
    insertColor(chosen, tr("Custom"));
    chooseColor(chosen);
}

void VColorPicker::buildPopup()
{
    m_popup = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    m_popup->setFrameStyle(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(m_popup);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    column->addLayout(grid);

    const int columnCount = effectiveColumns();
    for (int i = 0; i < m_colors.size(); ++i) {
        const Entry &entry = m_colors.at(i);
        auto *cell = new QToolButton(m_popup);
        cell->setAutoRaise(true);
        cell->setFixedSize(cellSide, cellSide);
        cell->setIcon(swatch(entry.color));
        cell->setIconSize(QSize(cellSide - 6, cellSide - 6));
        cell->setToolTip(entry.name);
        cell->setProperty("color", entry.color);
        cell->setCheckable(true);
        const QColor color = entry.color;
        connect(cell, &QToolButton::clicked, this, [this, color] { chooseColor(color); });
        grid->addWidget(cell, i / columnCount, i % columnCount);
    }

    if (m_colorDialog) {
        auto *more = new QToolButton(m_popup);
        more->setText(tr("More..."));
        more->setAutoRaise(true);
        more->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        more->setProperty("opensColorDialog", true);
        // Queued: the popup closes first, and the dialog runs outside the click's handling.
        connect(more, &QToolButton::clicked, this, &VColorPicker::chooseFromDialog,
            Qt::QueuedConnection);
        column->addWidget(more);
    }
}

void VColorPicker::showPopup()
{
    if (!m_popup)
        buildPopup();
    const auto cells = m_popup->findChildren<QToolButton *>();
    for (QToolButton *cell : cells) {
        if (cell->property("color").isValid())
            cell->setChecked(cell->property("color").value<QColor>() == m_current);
    }

    const QSize size = m_popup->sizeHint();
    m_popup->resize(size);
    QPoint position = mapToGlobal(rect().bottomLeft());
    const QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = this->screen();
    const QRect available = screen->availableGeometry();
    if (position.y() + size.height() > available.bottom() + 1)
        position.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    position.setX(qBound(available.left(), position.x(), available.right() + 1 - size.width()));
    position.setY(qMax(available.top(), position.y()));
    m_popup->move(position);
    m_popup->show();
    m_popup->raise();
}

QSize VColorPicker::sizeHint() const
{
    // Room for the colour bar below the icon.
    const QSize hint = QToolButton::sizeHint();
    return icon().isNull() ? hint : hint + QSize(0, colorBarHeight);
}

void VColorPicker::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect content
        = style()
              ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this)
              .adjusted(2, 2, -2, -2);
    QPainter painter(this);
    QColor shown = m_current;
    if (!isEnabled())
        shown.setAlpha(96);
    if (icon().isNull()) {
        painter.fillRect(content, shown);
        return;
    }
    painter.fillRect(QRect(content.left(), content.bottom() + 1 - colorBarHeight, content.width(),
                         colorBarHeight),
        shown);
}

} // namespace vorlyn
