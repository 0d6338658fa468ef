#ifndef VORLYN_VAUTHORIZATIONSENDREQUESTDIALOG_H
#define VORLYN_VAUTHORIZATIONSENDREQUESTDIALOG_H

#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QDialog>

class QLineEdit;

namespace vorlyn {

/*
 * The dialog in which the user asks a contact for the authorization to see his status, with a
 * message of his own. It deletes itself when finished.
 *
 * So far it only takes the message: sending it comes with the authorization work. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VAuthorizationSendRequestDialog : public QDialog
{
    Q_OBJECT

public:
    VAuthorizationSendRequestDialog(const VContact &contact, QWidget *parent);
    ~VAuthorizationSendRequestDialog() override;

    VContact contact() const { return m_contact; }
    QString message() const;

private:
    VContact m_contact;
    QLineEdit *m_message = nullptr;
};

} // namespace vorlyn

#endif
