#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETTARGET_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEWIDGETTARGET_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofiletargetform.h"

#include <QPointer>
#include <QWidget>

namespace vorlyn {

class VSearchContactDialogProfileInfoTarget;

/*
 * The read-only pane of a found service user, filled from its info and refilled on a later
 * pass of the event loop whenever the info changes. The pictures and the zoom of the avatar
 * are those the info had when the pane was made. The pane never owns its info; once the info
 * is gone it shows empty fields. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileWidgetTarget
    : public QWidget,
      public Ui_VSearchContactDialogProfileTargetForm
{
    Q_OBJECT

public:
    VSearchContactDialogProfileWidgetTarget(
        VSearchContactDialogProfileInfoTarget *info, QWidget *parent = nullptr);
    ~VSearchContactDialogProfileWidgetTarget() override;

private Q_SLOTS:
    void slotOnInfosChanged();

private:
    QPointer<VSearchContactDialogProfileInfoTarget> m_info;
};

} // namespace vorlyn

#endif
