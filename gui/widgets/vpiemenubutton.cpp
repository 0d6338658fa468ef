#include "vpiemenubutton.h"

#include "vpiemenu.h"

#include <QMouseEvent>

namespace vorlyn {

VPieMenuButton::VPieMenuButton(QWidget *parent, const QPixmap &picture)
    : VButton(parent)
{
    connect(this, &QAbstractButton::pressed, this, &VPieMenuButton::showPieMenu);
    setIcon(QIcon(picture));
}

VPieMenuButton::~VPieMenuButton()
{
    delete m_pieMenu.data();
}

VPieMenu *VPieMenuButton::pieMenu()
{
    if (!m_pieMenu) {
        m_pieMenu = new VPieMenu(nullptr);
        m_pieMenu->setContact(m_contact);
    }
    return m_pieMenu;
}

void VPieMenuButton::setContact(const VContact &contact)
{
    m_contact = contact;
    if (m_pieMenu)
        m_pieMenu->setContact(contact);
}

void VPieMenuButton::showPieMenu()
{
    if (m_pieMenu && m_pieMenu->isVisible())
        return;
    setDown(false);
    pieMenu()->popup(this, QRect());
}

void VPieMenuButton::mousePressEvent(QMouseEvent *event)
{
    VButton::mousePressEvent(event);
    event->accept();
}

void VPieMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    VButton::mouseReleaseEvent(event);
    event->accept();
}

void VPieMenuButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    VButton::mouseDoubleClickEvent(event);
    event->accept();
}

void VPieMenuButton::mouseMoveEvent(QMouseEvent *event)
{
    VButton::mouseMoveEvent(event);
    event->accept();
}

} // namespace vorlyn
