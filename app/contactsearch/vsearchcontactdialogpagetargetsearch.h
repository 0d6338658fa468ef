#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGETARGETSEARCH_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGETARGETSEARCH_H

#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagetargetsearchform.h"

class tst_VSearchContactDialogPageTargetSearch;
class tst_VSearchContactDialog_X11;

namespace vorlyn {

/*
 * The person search page: a simple search for one text on a messenger network (for networks
 * other than the service and ICQ the text is a buddy id that is added at once), an extended
 * search by personal data, and a notice when the user has no account on the chosen network.
 * A search creates a person search model and hands it to the result page. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageTargetSearch
    : public VSearchContactDialogPageBase,
      protected Ui::VSearchContactDialogPageTargetSearchForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageTargetSearch(QWidget *parent);
    ~VSearchContactDialogPageTargetSearch() override;

    // A map with "searchtext" and "searchimmediately"; anything else is ignored.
    void openPage(const QVariant &parameters) override;
    void retranslatePage() override;
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;
    void releaseState(const QVariant &state) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshPage();
    void slotOnSimpleSearchButtonClicked();
    void slotOnExtendedSearchButtonClicked();
    void slotOnRummageSearchClicked();
    void slotOnRovedavovChanged();
    void slotOnCreateAccountButtonClicked();
    void slotOnInviteFriendsButtonClicked();

private:
    friend class ::tst_VSearchContactDialogPageTargetSearch;
    friend class ::tst_VSearchContactDialog_X11;

    int currentType() const;
    static bool hasRovedavovAccount(int type);
    void addRovedavovContact(int type, QString id);
    void startSearch(const QList<VContactSearchRequest> &conditions, Vo::SearchOptions flags);

    bool m_showNoAccountMessage = false;
};

} // namespace vorlyn

#endif
