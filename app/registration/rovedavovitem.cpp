#include "rovedavovitem.h"

RovedavovItem::RovedavovItem(const QString &text, RovedavovItem *parent)
    : m_text(text)
    , m_parent(parent)
{ }

RovedavovItem::~RovedavovItem()
{
    qDeleteAll(m_children);
}

int RovedavovItem::row() const
{
    if (!m_parent)
        return 0;
    return int(m_parent->m_children.indexOf(const_cast<RovedavovItem *>(this)));
}
