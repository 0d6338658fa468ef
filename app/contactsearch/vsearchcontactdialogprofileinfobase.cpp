#include "vsearchcontactdialogprofileinfobase.h"

#include "vcontactavatar.h"
#include "vorlynutilitiesgui.h"

namespace vorlyn {

VSearchContactDialogProfileInfoBase::VSearchContactDialogProfileInfoBase(QObject *parent)
    : QObject(parent)
{ }

VSearchContactDialogProfileInfoBase::~VSearchContactDialogProfileInfoBase() = default;

void VSearchContactDialogProfileInfoBase::showPictures(
    VContactAvatar *avatar, const VSearchContactDialogProfileInfoBase *info)
{
    if (info) {
        avatar->setReplacementPictures(info->picture(), info->picture(), info->largePicture());
        avatar->setSignaler(info->signaler());
    } else {
        avatar->resetReplacementPictures();
        avatar->setSignaler(nullptr);
    }
    avatar->setStretchPicture(false);
    avatar->center();
}

void VSearchContactDialogProfileInfoBase::showTexts(const VSearchContactDialogProfileInfoBase *info,
    std::initializer_list<std::pair<QWidget *, int>> fields)
{
    const QMap<int, QString> infos = info ? info->infos() : QMap<int, QString>();
    for (const auto &[widget, key] : fields)
        VorlynUtilitiesGui::widgetText(widget, infos.value(key));
}

bool VSearchContactDialogProfileInfoBase::hasAction() const
{
    return false;
}

void VSearchContactDialogProfileInfoBase::doAction() { }

QPixmap VSearchContactDialogProfileInfoBase::actionIcon() const
{
    return QPixmap();
}

QString VSearchContactDialogProfileInfoBase::actionText() const
{
    return QString();
}

QWidget *VSearchContactDialogProfileInfoBase::createWidget(QWidget *parent)
{
    Q_UNUSED(parent);
    return nullptr;
}

} // namespace vorlyn
