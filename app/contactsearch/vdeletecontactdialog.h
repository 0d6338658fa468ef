#ifndef VORLYN_VDELETECONTACTDIALOG_H
#define VORLYN_VDELETECONTACTDIALOG_H

#include "vauthorizationdialogforms.h"
#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QDialog>

class tst_VAuthorizationDialogs;

namespace vorlyn {

/*
 * Asks the user to confirm the deletion of a contact. For contacts of the service's own network
 * the user can add a statement for the removed user; "Delete" removes the contact from the store
 * with that text, and the contact synchronizer tells the server. "Cancel", the window's close
 * button and sign-out leave the contact in place. Modeless, deletes itself when finished. GUI
 * thread only.
 */
class VORLYNAPP_EXPORT VDeleteContactDialog
    : public QDialog
    , public Ui::VDeleteContactDialog
{
    Q_OBJECT

public:
    VDeleteContactDialog(const VContact &contact, QWidget *parent);
    ~VDeleteContactDialog() override;

    VContact contact() const { return m_contact; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnDeleteButtonClicked();
    void slotOnCancelButtonClicked();

private:
    VContact m_contact;

    friend class ::tst_VAuthorizationDialogs;
};

} // namespace vorlyn

#endif
