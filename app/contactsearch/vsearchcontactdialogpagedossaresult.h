#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSARESULT_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSARESULT_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagedossaresultform.h"

#include <QPointer>

namespace vorlyn {

class VSearchContactDialogProfileInfoBase;
class VSearchContactDialogView;

/*
 * The page of the contact search dialog that shows one partner-profile search: its results
 * page by page, or a nothing-found notice with the newly created accounts of the searched
 * category. Each saved state of the page holds one result view, so going back in the history
 * shows a search as it was left; a view is deleted once no state holds it and it is not shown.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageDossaResult
    : public VSearchContactDialogPageBase,
      private Ui::VSearchContactDialogPageDossaResultForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageDossaResult(QWidget *parent);
    ~VSearchContactDialogPageDossaResult() override;

    void openPage(const QVariant &parameters) override;
    void retranslatePage() override;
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
    void slotOnProfile(vorlyn::VSearchContactDialogProfileInfoBase *info);

private:
    void dropCurrentView();
    void placeView(QWidget *view, QWidget *pool, const QMargins &margins);
    void connectView();

    VSearchContactDialogView *m_view = nullptr;
    QPointer<VSearchContactDialogView> m_noobsView;
    bool m_nothingFound = false;
    int m_pageCount = -1;
};

} // namespace vorlyn

#endif
