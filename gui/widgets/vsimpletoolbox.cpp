#include "vsimpletoolbox.h"

#include "vsimpletoolboxbutton.h"
#include "vstyle.h"

#include <QFrame>
#include <QIcon>
#include <QVBoxLayout>

namespace vorlyn {

VSimpleToolBox::VSimpleToolBox(QWidget *parent)
    : VSimpleToolBoxArea(parent, nullptr)
{
    layout()->setContentsMargins(0, 0, 0, 0);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setBrush(line->backgroundRole(), QBrush(Qt::white));
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    layout()->addWidget(line);
    layout()->addStretch();
    setMinimumWidth(185);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

VSimpleToolBox::~VSimpleToolBox() = default;

int VSimpleToolBox::appendPosition() const
{
    return layout()->count() - 2;
}

namespace {

QIcon VSimpleToolBox_icon(const QPixmap &normal, const QPixmap &active)
{
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(active, QIcon::Active, QIcon::Off);
    return icon;
}

} // namespace

VSimpleToolBoxButton *VSimpleToolBox::addButton(const QIcon &icon, const QString &text)
{
    VSimpleToolBoxButton *button = VSimpleToolBoxArea::addButton(icon, text);
    button->setDrawHighlight(true);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBox::addButton(
    const QIcon &icon, const QString &text, QObject *receiver, const char *member)
{
    VSimpleToolBoxButton *button = VSimpleToolBoxArea::addButton(icon, text, receiver, member);
    button->setDrawHighlight(true);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBox::insertButton(
    int index, const QIcon &icon, const QString &text)
{
    VSimpleToolBoxButton *button = VSimpleToolBoxArea::insertButton(index, icon, text);
    button->setDrawHighlight(true);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBox::insertButton(
    int index, const QIcon &icon, const QString &text, QObject *receiver, const char *member)
{
    VSimpleToolBoxButton *button
        = VSimpleToolBoxArea::insertButton(index, icon, text, receiver, member);
    button->setDrawHighlight(true);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBox::addButton(
    const QPixmap &normal, const QPixmap &active, const QString &text)
{
    return addButton(VSimpleToolBox_icon(normal, active), text);
}

VSimpleToolBoxButton *VSimpleToolBox::addButton(const QPixmap &normal, const QPixmap &active,
    const QString &text, QObject *receiver, const char *member)
{
    return addButton(VSimpleToolBox_icon(normal, active), text, receiver, member);
}

VSimpleToolBoxButton *VSimpleToolBox::insertButton(
    int index, const QPixmap &normal, const QPixmap &active, const QString &text)
{
    return insertButton(index, VSimpleToolBox_icon(normal, active), text);
}

VSimpleToolBoxButton *VSimpleToolBox::insertButton(int index, const QPixmap &normal,
    const QPixmap &active, const QString &text, QObject *receiver, const char *member)
{
    return insertButton(index, VSimpleToolBox_icon(normal, active), text, receiver, member);
}

VSimpleToolBoxArea *VSimpleToolBox::createArea(VSimpleToolBoxButton *button)
{
    auto *area = new VSimpleToolBoxArea(this, button);
    area->hide();
    const int position = layout()->indexOf(button);
    layout()->insertWidget(position < 0 ? appendPosition() : position + 1, area);
    connect(button, &QAbstractButton::toggled, area, &QWidget::setVisible);
    connect(button, &QAbstractButton::toggled, area, &VSimpleToolBoxArea::setFirstChecked);
    m_areas.append(area);
    return area;
}

QList<QAbstractButton *> VSimpleToolBox::buttonList() const
{
    QList<QAbstractButton *> list = VSimpleToolBoxArea::buttonList();
    for (const QPointer<VSimpleToolBoxArea> &area : m_areas) {
        if (area)
            list += area->buttonList();
    }
    return list;
}

void VSimpleToolBox::paintEvent(QPaintEvent *event)
{
    paintBackground(VStyle::VPE_LeftSideBack, event);
}

} // namespace vorlyn
