#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETDOSSAFLIRT_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETDOSSAFLIRT_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofiledossaflirtform.h"

#include <QPointer>
#include <QWidget>

namespace vorlyn {

class VSearchContactDialogProfileInfoDossa;

/*
 * The read-only pane of a found single profile, filled from its info when it is made. The pane
 * never owns its info; once the info is gone it shows empty fields. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileWidgetDossaFlirt
    : public QWidget,
      public Ui_VSearchContactDialogProfileDossaFlirtForm
{
    Q_OBJECT

public:
    VSearchContactDialogProfileWidgetDossaFlirt(
        VSearchContactDialogProfileInfoDossa *info, QWidget *parent = nullptr);
    ~VSearchContactDialogProfileWidgetDossaFlirt() override;

private Q_SLOTS:
    void slotOnInfosChanged();

private:
    QPointer<VSearchContactDialogProfileInfoDossa> m_info;
};

} // namespace vorlyn

#endif
