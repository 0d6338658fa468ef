#include "ripplestylepanel.h"

#include <QCoreApplication>

namespace vorlyn {

QString rippleStylePanel::saveNumberTitle()
{
    return QCoreApplication::translate("rippleStylePanel", "Save Number?");
}

QString rippleStylePanel::saveEmailTitle()
{
    return QCoreApplication::translate("rippleStylePanel", "Save E-Mail?");
}

QString rippleStylePanel::titleFor(const VCommunicationChannel &channel)
{
    return channel.type() == Vo::Email ? saveEmailTitle() : saveNumberTitle();
}

} // namespace vorlyn
