#ifndef VORLYN_VAUTHORIZATIONSENDRESPONSEDIALOG_H
#define VORLYN_VAUTHORIZATIONSENDRESPONSEDIALOG_H

#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * The dialog that shows an authorization request a contact sent over a channel, with his
 * message, and lets the user grant or refuse it. It reports its closing with the channel and
 * deletes itself when finished.
 *
 * So far the answer is only the dialog's result: sending it comes with the authorization work.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VAuthorizationSendResponseDialog : public QDialog
{
    Q_OBJECT

public:
    VAuthorizationSendResponseDialog(
        const VCommunicationChannel &channel, const QString &message, QWidget *parent);
    ~VAuthorizationSendResponseDialog() override;

    VCommunicationChannel channel() const { return m_channel; }

Q_SIGNALS:
    void authdialogClosed(const vorlyn::VCommunicationChannel &channel);

private:
    VCommunicationChannel m_channel;
};

} // namespace vorlyn

#endif
