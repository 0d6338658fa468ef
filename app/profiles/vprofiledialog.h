#ifndef VORLYN_VPROFILEDIALOG_H
#define VORLYN_VPROFILEDIALOG_H

#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QDialog>
#include <QPointer>

class QLabel;

namespace vorlyn {

/*
 * The address book: the user's contacts with the data of the one selected. This form shows the
 * selected contact's name; the book's lists and data pages come with the profiles' own work.
 * One dialog, created on first use. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileDialog : public QDialog
{
    Q_OBJECT

public:
    ~VProfileDialog() override;

    // The dialog, created (without parent) on first use.
    static VProfileDialog *instance();
    // The dialog when it exists, else null.
    static VProfileDialog *existingInstance();

    VContact selectedContact() const { return m_contact; }

public Q_SLOTS:
    // Selects and shows that contact.
    void selectContact(const VContact &contact);

private:
    VProfileDialog();

    VContact m_contact;
    QPointer<QLabel> m_name;
};

} // namespace vorlyn

#endif
