#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGETARGETRESULT_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGETARGETRESULT_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagetargetresultform.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QPointer>

class tst_VSearchContactDialogPageTargetResult;

namespace vorlyn {

class VSearchContactDialogView;

/*
 * The people found by a person search, in a paged result view; when the search ends without a
 * result, a link back to the search and a list of newly created accounts. The page's state is
 * its result view: a view stays alive, hidden, while a history state holds it (counted in the
 * state reference table), and is deleted once no state holds it and it is not shown. A model
 * without parent that the page is handed is deleted with the view that shows it. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageTargetResult
    : public VSearchContactDialogPageBase,
      protected Ui::VSearchContactDialogPageTargetResultForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageTargetResult(QWidget *parent);
    ~VSearchContactDialogPageTargetResult() override;

    // The address of a VSearchContactDialogTargetModel, as a qulonglong.
    void openPage(const QVariant &parameter) override;
    void retranslatePage() override;
    // The address of the shown view as a qulonglong, 0 without a view.
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;
    void releaseState(const QVariant &state) override;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshPage();
    void slotOnBackButtonClicked();
    void slotOnForwardButtonClicked();
    void slotOnRummageSearchClicked();
    void slotOnBackToSearchButtonClicked();
    void slotOnProfile(VSearchContactDialogProfileInfoBase *info);

private:
    friend class ::tst_VSearchContactDialogPageTargetResult;

    void placeView(VSearchContactDialogView *view, QAbstractItemModel *model);

    QPointer<VSearchContactDialogView> m_view;
    QPointer<VSearchContactDialogView> m_noobsView;
    bool m_nothingFound = false;
};

} // namespace vorlyn

#endif
