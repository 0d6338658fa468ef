#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEPROFILE_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEPROFILE_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpageprofileform.h"

#include <QPointer>

namespace vorlyn {

class VSearchContactDialogProfileInfoBase;

/*
 * The page of the contact search dialog that shows one found profile: the widget its info
 * object makes, a link back and the info's own action link. The page takes over the info it
 * is opened with and deletes it as soon as neither the page nor a saved history state holds
 * it any more. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageProfile
    : public VSearchContactDialogPageBase,
      private Ui::VSearchContactDialogPageProfileForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageProfile(QWidget *parent);
    ~VSearchContactDialogPageProfile() override;

    void openPage(const QVariant &parameters) override;
    void retranslatePage() override;
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;
    void releaseState(const QVariant &state) override;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotOnInfoChanged();
    void slotOnBackClicked();
    void slotOnChatClicked();

private:
    void takeOver(const QVariant &address);
    void refreshPage();

    QPointer<VSearchContactDialogProfileInfoBase> m_info;
    QPointer<QWidget> m_infoWidget;
};

} // namespace vorlyn

#endif
