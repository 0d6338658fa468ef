#ifndef VORLYN_VORLYNPRODUCTADMESSAGEAPP_H
#define VORLYN_VORLYNPRODUCTADMESSAGEAPP_H

#include "vorlynproductadmessage.h"

#include <QVariant>

namespace vorlyn {

/*
 * An advertisement that opens a feature of the program through the feature launcher: the
 * payment pages, a settings page, the web folder, a chat with chosen contacts, a multi-message
 * or a web page in the desktop's browser. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynProductAdMessageApp : public VorlynProductAdMessage
{
    Q_OBJECT

public:
    enum Action {
        NoAction = -1,
        OpenPayment = 0,
        OpenSettingsPage = 1,
        OpenWebFolder = 2,
        StartMultiChat = 3,
        StartMultiMessage = 4,
        OpenUrl = 5,
    };
    Q_ENUM(Action)

    VorlynProductAdMessageApp(int id, const QString &text, int action, const QVariant &argument,
        const QIcon &icon, QObject *parent);
    ~VorlynProductAdMessageApp() override;

    int action() const { return m_action; }
    QVariant argument() const { return m_argument; }

    // Lets the user choose contacts of the service and opens a chat with them; nothing opens
    // when the choice is cancelled or empty.
    static void startMultiChat();

public Q_SLOTS:
    void excute() override;

private:
    int m_action;
    QVariant m_argument;
};

} // namespace vorlyn

#endif
