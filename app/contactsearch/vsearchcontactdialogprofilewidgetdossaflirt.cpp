#include "vsearchcontactdialogprofilewidgetdossaflirt.h"

#include "vorlynutilitiesgui.h"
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

VSearchContactDialogProfileWidgetDossaFlirt::~VSearchContactDialogProfileWidgetDossaFlirt()
    = default;

void VSearchContactDialogProfileWidgetDossaFlirt::slotOnInfosChanged()
{
    // Keys are extended-profile field ids.
    const QMap<int, QString> infos = m_info ? m_info->infos() : QMap<int, QString>();
    const std::pair<QWidget *, int> rows[] = {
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
    };
    for (const auto &[widget, fieldId] : rows)
        VorlynUtilitiesGui::widgetText(widget, infos.value(fieldId));
}

} // namespace vorlyn
