#ifndef VORLYN_VAUTHORIZATIONSENDRESPONSEDIALOG_H
#define VORLYN_VAUTHORIZATIONSENDRESPONSEDIALOG_H

#include "vauthorizationdialogforms.h"
#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

class tst_VAuthorizationDialogs;

namespace vorlyn {

class VContactSignalMapper;

/*
 * Shows the authorization request another user sent, with the sender's statement, and lets the
 * user accept it, reject it (contacts of other networks first get a page for an explanation)
 * or block the sender. The answers go to the component bus, where the contact synchronizer
 * sends them. Closing it by any way reports the channel once with authdialogClosed(), so the
 * main controller can open the next dialog for it. Modeless, deletes itself when finished,
 * closes on sign-out. GUI thread only.
 */
class VORLYNAPP_EXPORT VAuthorizationSendResponseDialog
    : public QDialog
    , public Ui::VAuthorizationSendResponseDialogForm
{
    Q_OBJECT

public:
    VAuthorizationSendResponseDialog(
        const VCommunicationChannel &channel, const QString &statement, QWidget *parent);
    ~VAuthorizationSendResponseDialog() override;

    VCommunicationChannel channel() const { return m_channel; }

Q_SIGNALS:
    void authdialogClosed(const vorlyn::VCommunicationChannel &channel);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnAcceptButtonClicked();
    void slotOnRejectButtonClicked();
    void slotOnSendRejectButtonClicked();
    void slotOnBlockButtonClicked();
    void slotOnProfileButtonClicked();

private:
    void reportClosed();

    VCommunicationChannel m_channel;
    QString m_rejectText;
    VContactSignalMapper *m_mapper = nullptr;
    bool m_ready = false; // set once the form is built
    bool m_closedReported = false;

    friend class ::tst_VAuthorizationDialogs;
};

} // namespace vorlyn

#endif
