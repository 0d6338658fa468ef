#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGESTART_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGESTART_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagestartform.h"

class tst_VSearchContactDialog;

namespace vorlyn {

/*
 * First page of the contact search dialog: the person search, the chat-community search and
 * the flirt search as large buttons. With "Do not show this page again" ticked, the choice is
 * stored per user ("settings", group "searchdialog", key "startpage") when the dialog goes, and
 * the next dialog opens that search page at once. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogPageStart : public VSearchContactDialogPageBase,
                                                       protected Ui::VSearchContactDialogPageStartForm
{
    Q_OBJECT

public:
    explicit VSearchContactDialogPageStart(QWidget *parent);
    ~VSearchContactDialogPageStart() override;

    void openPage(const QVariant &parameters) override;
    void retranslatePage() override;
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;
    void releaseState(const QVariant &state) override;

    // Asks for the page the user's setting chooses, or for this page.
    void selectInitialPage();

private Q_SLOTS:
    void slotOnSomeClicked();

private:
    friend class ::tst_VSearchContactDialog;

    void switchToChoice(int choice);

    int m_choice = 0;
    bool m_opened = false;
};

} // namespace vorlyn

#endif
