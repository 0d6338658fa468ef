#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETDOSSATWIRL_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETDOSSATWIRL_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofiledossatwirlform.h"

#include <QPointer>
#include <QWidget>

namespace vorlyn {

class VSearchContactDialogProfileInfoDossa;

/*
 * The read-only pane of a found chat-community profile, filled from its info when it is made. The
 * pane never owns its info; once the info is gone it shows empty fields. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileWidgetDossaTwirl
    : public QWidget,
      public Ui_VSearchContactDialogProfileDossaTwirlForm
{
    Q_OBJECT

public:
    VSearchContactDialogProfileWidgetDossaTwirl(
        VSearchContactDialogProfileInfoDossa *info, QWidget *parent = nullptr);
    ~VSearchContactDialogProfileWidgetDossaTwirl() override;

private Q_SLOTS:
    void slotOnInfosChanged();

private:
    QPointer<VSearchContactDialogProfileInfoDossa> m_info;
};

} // namespace vorlyn

#endif
