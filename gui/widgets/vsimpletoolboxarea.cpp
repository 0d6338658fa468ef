#include "vsimpletoolboxarea.h"

#include "vsimpletoolboxbutton.h"
#include "vstyle.h"

#include <QButtonGroup>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace vorlyn {

VSimpleToolBoxArea::VSimpleToolBoxArea(QWidget *parent, VSimpleToolBoxButton *owner)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_buttonGroup(new QButtonGroup(this))
    , m_owner(owner)
{
    m_layout->setSpacing(0);
}

VSimpleToolBoxArea::~VSimpleToolBoxArea() = default;

int VSimpleToolBoxArea::appendPosition() const
{
    return m_layout->count();
}

VSimpleToolBoxButton *VSimpleToolBoxArea::addButton(const QIcon &icon, const QString &text)
{
    auto *button = new VSimpleToolBoxButton();
    button->setIcon(icon);
    button->setText(text);
    m_layout->insertWidget(appendPosition(), button);
    m_buttons.append(button);
    m_buttonGroup->addButton(button);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBoxArea::addButton(
    const QIcon &icon, const QString &text, QObject *receiver, const char *member)
{
    VSimpleToolBoxButton *button = addButton(icon, text);
    if (receiver && member)
        connect(button, SIGNAL(clicked(bool)), receiver, member);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBoxArea::insertButton(
    int index, const QIcon &icon, const QString &text)
{
    m_buttons.removeIf([](const QPointer<VSimpleToolBoxButton> &b) { return b.isNull(); });
    if (index < 0 || index >= m_buttons.size())
        return VSimpleToolBoxArea::addButton(icon, text);
    auto *button = new VSimpleToolBoxButton();
    button->setIcon(icon);
    button->setText(text);
    const int position = m_layout->indexOf(m_buttons.at(index).data());
    m_layout->insertWidget(position, button);
    m_buttons.insert(index, button);
    m_buttonGroup->addButton(button);
    return button;
}

VSimpleToolBoxButton *VSimpleToolBoxArea::insertButton(
    int index, const QIcon &icon, const QString &text, QObject *receiver, const char *member)
{
    VSimpleToolBoxButton *button = insertButton(index, icon, text);
    if (receiver && member)
        connect(button, SIGNAL(clicked(bool)), receiver, member);
    return button;
}

void VSimpleToolBoxArea::setWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

QWidget *VSimpleToolBoxArea::widgetAt(int position) const
{
    QLayoutItem *item = m_layout->itemAt(position);
    return item ? item->widget() : nullptr;
}

VSimpleToolBoxButton *VSimpleToolBoxArea::buttonAt(int position) const
{
    return qobject_cast<VSimpleToolBoxButton *>(widgetAt(position));
}

void VSimpleToolBoxArea::hideArea()
{
    if (m_owner) {
        // An exclusive group refuses to uncheck its checked button; lift that for the moment.
        QButtonGroup *group = m_owner->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive)
            group->setExclusive(false);
        const bool blocked = m_owner->blockSignals(true);
        m_owner->setChecked(false);
        m_owner->blockSignals(blocked);
        if (exclusive)
            group->setExclusive(true);
    }
    hide();
}

void VSimpleToolBoxArea::showArea()
{
    if (m_owner && !m_owner->isChecked()) {
        const bool blocked = m_owner->blockSignals(true);
        m_owner->setChecked(true);
        m_owner->blockSignals(blocked);
    }
    show();
}

QList<QAbstractButton *> VSimpleToolBoxArea::buttonList() const
{
    return m_buttonGroup->buttons();
}

void VSimpleToolBoxArea::setFirstChecked(bool on)
{
    if (!on || m_layout->count() == 0)
        return;
    if (VSimpleToolBoxButton *button = buttonAt(0))
        button->click();
}

void VSimpleToolBoxArea::paintBackground(int element, QPaintEvent *event)
{
    if (!VStyle::isStyleFitForVorlyn())
        return;
    QStyleOption option(1);
    option.initFrom(this);
    option.rect = event->rect();
    option.state = QStyle::State_Mini;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    if (isActiveWindow())
        option.state |= QStyle::State_Active;
    if (underMouse())
        option.state |= QStyle::State_MouseOver;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, this);
}

void VSimpleToolBoxArea::paintEvent(QPaintEvent *event)
{
    paintBackground(VStyle::VPE_ToolBoxAreaBack, event);
}

} // namespace vorlyn
