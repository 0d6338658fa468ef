#include "vsearchcontactdialogprofilewidgettarget.h"

#include "vorlynutilitiesgui.h"
#include "vsearchcontactdialogprofileinfotarget.h"

namespace vorlyn {

VSearchContactDialogProfileWidgetTarget::VSearchContactDialogProfileWidgetTarget(
    VSearchContactDialogProfileInfoTarget *info, QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    m_info = info;
    if (m_info) {
        connect(m_info, &VSearchContactDialogProfileInfoBase::signalOnChanged, this,
            &VSearchContactDialogProfileWidgetTarget::slotOnInfosChanged, Qt::QueuedConnection);
        m_avatarWidget->setReplacementPictures(
            m_info->picture(), m_info->picture(), m_info->largePicture());
        m_avatarWidget->setSignaler(m_info->signaler());
    } else {
        m_avatarWidget->resetReplacementPictures();
        m_avatarWidget->setSignaler(nullptr);
    }
    m_avatarWidget->setStretchPicture(false);
    m_avatarWidget->center();
    slotOnInfosChanged();
}

VSearchContactDialogProfileWidgetTarget::~VSearchContactDialogProfileWidgetTarget() = default;

void VSearchContactDialogProfileWidgetTarget::slotOnInfosChanged()
{
    const QMap<int, QString> infos = m_info ? m_info->infos() : QMap<int, QString>();
    const std::pair<QWidget *, int> rows[] = {
        { m_profileName, Vo::NicknameRole },
        { m_lineEdit1, Vo::NicknameRole },
        { m_lineEdit2, Vo::VorlynIdRole },
        { m_lineEdit3, Vo::ForenameRole },
        { m_lineEdit4, Vo::LastNameRole },
        { m_lineEdit5, Vo::GenderRole },
        { m_lineEdit7, Vo::LanguageIdBinaryListRole },
        { m_lineEdit6, Vo::PrivateCityRole },
        { m_lineEdit8, Vo::PrivateCountryIdRole },
        { m_textEdit1, Vo::AboutMeRole },
    };
    for (const auto &[widget, key] : rows)
        VorlynUtilitiesGui::widgetText(widget, infos.value(key));
}

} // namespace vorlyn
