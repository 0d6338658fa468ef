#ifndef VORLYN_VAUTHORIZATIONSENDREQUESTDIALOG_H
#define VORLYN_VAUTHORIZATIONSENDREQUESTDIALOG_H

#include "vauthorizationdialogforms.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vorlynapp_export.h"

#include <QDialog>

class tst_VAuthorizationDialogs;

namespace vorlyn {

class VContactSignalMapper;

/*
 * Asks a contact for the authorization that makes it a contact for good. The user writes a
 * message to the receiver; "Send" makes the contact permanent in the store and raises the
 * request on the component bus, where the contact synchronizer sends it; a confirmation page
 * follows. The request goes through the contact's channel of the service's own network, else
 * through its first channel; "Send" is enabled only while there is one. Modeless, deletes
 * itself when finished, closes on sign-out. GUI thread only.
 */
class VORLYNAPP_EXPORT VAuthorizationSendRequestDialog
    : public QDialog
    , public Ui::VAuthorizationSendRequestDialogForm
{
    Q_OBJECT

public:
    VAuthorizationSendRequestDialog(const VContact &contact, QWidget *parent);
    // The channel only names the contact: the channel is chosen again from the contact.
    VAuthorizationSendRequestDialog(const VCommunicationChannel &channel, QWidget *parent);
    ~VAuthorizationSendRequestDialog() override;

    VContact contact() const { return m_contact; }
    VCommunicationChannel channel() const { return m_channel; }
    bool isSent() const { return m_sent; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnSendButtonClicked();
    void readCorrectCommunicationChannelFromCurrentContact();

private:
    void construct();

    VCommunicationChannel m_channel;
    VContact m_contact;
    bool m_sent = false;
    VContactSignalMapper *m_mapper = nullptr;

    friend class ::tst_VAuthorizationDialogs;
};

} // namespace vorlyn

#endif
