#ifndef VORLYN_RIPPLECHATWIDGET_H
#define VORLYN_RIPPLECHATWIDGET_H

#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"

#include <QWidget>

class QDialogButtonBox;
class QFrame;
class QLabel;

namespace vorlyn {

class Request;
class VInputTextEdit;
class VLabel;

/*
 * The side-panel page that invites somebody known only by an e-mail address to chat: either a
 * short message sent with the address in the service's invitation mail, or, started through the
 * bus, the user's own mail client opened on an invitation that carries a chat link the server
 * hands out. Talks to the rest of the program only through the bus and the server connection.
 * GUI thread only.
 */
class RippleChatWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RippleChatWidget(QWidget *parent = nullptr);
    ~RippleChatWidget() override;

    VCommunicationChannel channel() const;

public Q_SLOTS:
    void setChannel(
        VCommunicationChannel channel, VComponentLauncher::EmailHandler handler);

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void cancel();
    void send();
    void getSendMailSucceeded(Request *request);
    void getSendMailFailed(Request *request);
    void textChanged();
    void showRippleMail(VCommunicationChannel channel);
    void receiveChatUrlSucceeded(Request *request);
    void receiveChatUrlFailed(Request *request);

private:
    QFrame *frame = nullptr;
    QLabel *label = nullptr;
    VLabel *label_2 = nullptr;
    QLabel *label_4 = nullptr;
    VLabel *label_3 = nullptr;
    VInputTextEdit *m_ChatTextEdit = nullptr;
    VLabel *m_MessageLabel = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    VCommunicationChannel m_channel;
};

} // namespace vorlyn

#endif
