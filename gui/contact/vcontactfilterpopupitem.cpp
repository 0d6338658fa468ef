#include "vcontactfilterpopupitem.h"

#include "vcommunicationchannel.h"

#include <QElapsedTimer>
#include <QSharedData>

namespace vorlyn {

namespace {
int s_reloadInterval = 45000;
}

class VContactFilterPopupItemData : public QSharedData
{
public:
    VContact contact;
    QString nickname;
    QString forename;
    QString surname;
    QStringList emailAddresses;
    QElapsedTimer loadTime;
    bool stale = true;
};

VContactFilterPopupItem::VContactFilterPopupItem()
    : d(new VContactFilterPopupItemData)
{ }

VContactFilterPopupItem::VContactFilterPopupItem(const VContact &contact)
    : d(new VContactFilterPopupItemData)
{
    d->contact = contact;
}

VContactFilterPopupItem::VContactFilterPopupItem(const VContactFilterPopupItem &other) = default;
VContactFilterPopupItem &VContactFilterPopupItem::operator=(const VContactFilterPopupItem &other)
    = default;
VContactFilterPopupItem::~VContactFilterPopupItem() = default;

VContact VContactFilterPopupItem::contact() const
{
    return d->contact;
}

bool VContactFilterPopupItem::isValid() const
{
    return d->contact.isValid();
}

int VContactFilterPopupItem::reloadInterval()
{
    return s_reloadInterval;
}

void VContactFilterPopupItem::setReloadInterval(int milliseconds)
{
    s_reloadInterval = qMax(0, milliseconds);
}

void VContactFilterPopupItem::ensureLoaded() const
{
    if (!d->contact.isValid())
        return;
    if (!d->stale && d->loadTime.isValid() && d->loadTime.elapsed() < s_reloadInterval)
        return;
    d->nickname = d->contact.nickname();
    d->forename = d->contact.forename();
    d->surname = d->contact.surname();
    d->emailAddresses.clear();
    const QList<VCommunicationChannel> channels = d->contact.communicationChannelList(Vo::Email);
    for (const VCommunicationChannel &channel : channels)
        d->emailAddresses << channel.id();
    d->stale = false;
    d->loadTime.start();
}

QString VContactFilterPopupItem::nickname() const
{
    ensureLoaded();
    return d->nickname;
}

QString VContactFilterPopupItem::forename() const
{
    ensureLoaded();
    return d->forename;
}

QString VContactFilterPopupItem::surname() const
{
    ensureLoaded();
    return d->surname;
}

QStringList VContactFilterPopupItem::emailAddresses() const
{
    ensureLoaded();
    return d->emailAddresses;
}

} // namespace vorlyn
