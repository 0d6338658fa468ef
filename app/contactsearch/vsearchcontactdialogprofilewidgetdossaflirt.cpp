#include "vsearchcontactdialogprofilewidgetdossaflirt.h"

#include "vsearchcontactdialogprofileinfodossa.h"

namespace vorlyn {

VSearchContactDialogProfileWidgetDossaFlirt::VSearchContactDialogProfileWidgetDossaFlirt(
    VSearchContactDialogProfileInfoDossa *info, QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    m_info = info;
    if (m_info) {
        connect(m_info, &VSearchContactDialogProfileInfoBase::signalOnChanged, this,
            &VSearchContactDialogProfileWidgetDossaFlirt::slotOnInfosChanged, Qt::QueuedConnection);
    }
    VSearchContactDialogProfileInfoBase::showPictures(m_avatarWidget, m_info);
    slotOnInfosChanged();
}

VSearchContactDialogProfileWidgetDossaFlirt::~VSearchContactDialogProfileWidgetDossaFlirt()
    = default;

void VSearchContactDialogProfileWidgetDossaFlirt::slotOnInfosChanged()
{
    // Keys are extended-profile field ids.
    VSearchContactDialogProfileInfoBase::showTexts(m_info, {
        { m_profile, 100 },
        { m_lineEdit1, 100 },
        { m_lineEdit2, 101 },
        { m_lineEdit3, 10000 },
        { m_lineEdit4, 114 },
        { m_lineEdit5, 106 },
        { m_lineEdit6, 404 },
        { m_lineEdit10, 402 },
        { m_lineEdit7, 401 },
        { m_lineEdit11, 400 },
        { m_textEdit1, 405 },
        { m_textEdit2, 110 },
        { m_lineEdit8, 104 },
        { m_lineEdit9, 107 },
        { m_lineEdit12, 111 },
    });
}

} // namespace vorlyn
