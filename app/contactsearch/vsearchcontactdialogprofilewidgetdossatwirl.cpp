#include "vsearchcontactdialogprofilewidgetdossatwirl.h"

#include "vsearchcontactdialogprofileinfodossa.h"

namespace vorlyn {

VSearchContactDialogProfileWidgetDossaTwirl::VSearchContactDialogProfileWidgetDossaTwirl(
    VSearchContactDialogProfileInfoDossa *info, QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    m_info = info;
    if (m_info) {
        connect(m_info, &VSearchContactDialogProfileInfoBase::signalOnChanged, this,
            &VSearchContactDialogProfileWidgetDossaTwirl::slotOnInfosChanged, Qt::QueuedConnection);
    }
    VSearchContactDialogProfileInfoBase::showPictures(m_avatarWidget, m_info);
    slotOnInfosChanged();
}

VSearchContactDialogProfileWidgetDossaTwirl::~VSearchContactDialogProfileWidgetDossaTwirl()
    = default;

void VSearchContactDialogProfileWidgetDossaTwirl::slotOnInfosChanged()
{
    // Keys are extended-profile field ids.
    VSearchContactDialogProfileInfoBase::showTexts(m_info, {
        { m_profile, 100 },
        { m_lineEdit1, 100 },
        { m_lineEdit2, 101 },
        { m_lineEdit3, 10000 },
        { m_lineEdit4, 114 },
        { m_lineEdit5, 106 },
        { m_lineEdit6, 503 },
        { m_lineEdit9, 111 },
        { m_textEdit1, 501 },
        { m_textEdit2, 110 },
        { m_lineEdit7, 104 },
        { m_lineEdit8, 107 },
        { m_lineEdit10, 108 },
    });
}

} // namespace vorlyn
