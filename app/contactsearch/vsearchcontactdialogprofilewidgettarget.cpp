#include "vsearchcontactdialogprofilewidgettarget.h"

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
    }
    VSearchContactDialogProfileInfoBase::showPictures(m_avatarWidget, m_info);
    slotOnInfosChanged();
}

VSearchContactDialogProfileWidgetTarget::~VSearchContactDialogProfileWidgetTarget() = default;

void VSearchContactDialogProfileWidgetTarget::slotOnInfosChanged()
{
    VSearchContactDialogProfileInfoBase::showTexts(m_info, {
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
    });
}

} // namespace vorlyn
