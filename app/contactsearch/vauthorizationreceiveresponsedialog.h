#ifndef VORLYN_VAUTHORIZATIONRECEIVERESPONSEDIALOG_H
#define VORLYN_VAUTHORIZATIONRECEIVERESPONSEDIALOG_H

#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

namespace vorlyn {

/*
 * The dialog that shows a contact's answer to the user's authorization request: page 0 the
 * positive answer, page 1 the negative one with the contact's message. It reports its closing
 * with the channel and deletes itself when finished. GUI thread only.
 */
class VORLYNAPP_EXPORT VAuthorizationReceiveResponseDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page { PositivePage = 0, NegativePage = 1 };

    VAuthorizationReceiveResponseDialog(
        const VCommunicationChannel &channel, int page, const QString &message, QWidget *parent);
    ~VAuthorizationReceiveResponseDialog() override;

    VCommunicationChannel channel() const { return m_channel; }
    int page() const { return m_page; }

Q_SIGNALS:
    void authdialogClosed(const vorlyn::VCommunicationChannel &channel);

private:
    VCommunicationChannel m_channel;
    int m_page = PositivePage;
};

} // namespace vorlyn

#endif
