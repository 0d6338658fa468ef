#include "vcontactmenu.h"

#include "vcontact.h"
#include "vdebug.h"

namespace vorlyn {

namespace {

QPointer<VContactMenu> &VContactMenu_instance()
{
    static QPointer<VContactMenu> instance;
    return instance;
}

} // namespace

VContactMenu::VContactMenu(QWidget *parent)
    : QMenu(parent)
    , m_actionList(nullptr)
{
    m_actionList.setMenu(this);
    m_actionList.loadStandard();
}

VContactMenu::~VContactMenu() = default;

VContactMenu *VContactMenu::instance()
{
    QPointer<VContactMenu> &instance = VContactMenu_instance();
    if (!instance)
        instance = new VContactMenu;
    return instance;
}

void VContactMenu::setContactView(QAbstractItemView *view)
{
    if (view != m_contactView)
        m_contactView = view;
}

QModelIndex VContactMenu::actualIndex() const
{
    return m_contactView ? m_contactView->currentIndex() : QModelIndex();
}

QAction *VContactMenu::exec(const QPoint &globalPos)
{
    const QModelIndex index = actualIndex();
    const VContact contact = index.isValid() ? vModelIndexToContact(index) : VContact(-1);
    if (contact.isValid()) {
        m_actionList.setContact(contact);
        if (contact.isAddressContact())
            m_actionList.loadForAddressContact(false, false);
        else
            m_actionList.loadStandard();
    } else if (m_actionList.contact().isValid()) {
        // The contact of an earlier request may belong to another view: the menu keeps its
        // set of actions but offers none of them for that contact.
        VDEBUG("gui") << "No contact in the current row of the served view";
        m_actionList.setContact(VContact(-1));
    }
    return QMenu::exec(globalPos);
}

void VContactMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

} // namespace vorlyn
