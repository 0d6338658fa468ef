#include "vstatusviewitem.h"

#include "vcommunicationchannel.h"

namespace vorlyn {

VStatusViewItem::VStatusViewItem() = default;

VStatusViewItem::~VStatusViewItem() = default;

QString VStatusViewItem::text() const
{
    return QString();
}

VStatusViewLineItem::VStatusViewLineItem() = default;

VStatusViewLineItem::~VStatusViewLineItem() = default;

int VStatusViewLineItem::type() const
{
    return LineKind;
}

VStatusViewStatusItem::VStatusViewStatusItem(int status)
    : m_status(status)
{ }

VStatusViewStatusItem::~VStatusViewStatusItem() = default;

int VStatusViewStatusItem::type() const
{
    return StatusKind;
}

QString VStatusViewStatusItem::text() const
{
    // Extended away is offered and shown as away.
    const int shown = m_status == Vo::ChannelExtendedAway ? int(Vo::ChannelAway) : m_status;
    return VCommunicationChannel::statusString(Vo::CommunicationChannelStatus(shown));
}

VStatusViewTextItem::VStatusViewTextItem(const QString &text)
    : m_text(text)
{ }

VStatusViewTextItem::~VStatusViewTextItem() = default;

int VStatusViewTextItem::type() const
{
    return TextKind;
}

QString VStatusViewTextItem::text() const
{
    return m_text;
}

} // namespace vorlyn
