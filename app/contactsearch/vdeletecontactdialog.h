#ifndef VORLYN_VDELETECONTACTDIALOG_H
#define VORLYN_VDELETECONTACTDIALOG_H

#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * Asks the user to confirm the deletion of a contact; "Delete" removes the contact from the
 * store. The statement for the removed user comes with the dialog's own work. Deletes itself
 * when finished. GUI thread only.
 */
class VORLYNAPP_EXPORT VDeleteContactDialog : public QDialog
{
    Q_OBJECT

public:
    VDeleteContactDialog(const VContact &contact, QWidget *parent);
    ~VDeleteContactDialog() override;

    VContact contact() const { return m_contact; }

    void accept() override;

private:
    VContact m_contact;
};

} // namespace vorlyn

#endif
