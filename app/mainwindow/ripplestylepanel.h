#ifndef VORLYN_RIPPLESTYLEPANEL_H
#define VORLYN_RIPPLESTYLEPANEL_H

#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vorlynapp_export.h"
#include "vstackedwidget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vorlyn {

class RippleContactData;
class RippleInformation;
class RippleMyData;
class RippleSaveChannel;
class RippleSaveQuestion;

/*
 * The main view's side panel: a stack of pages that walks the user through a contact action
 * of several steps (sending a screenshot or pictures, an SMS, a mail with a chat invitation)
 * and afterwards through saving the number or address as a contact. Its own five pages come
 * first, then the side-panel widgets of the application plug-ins, which stay owned by their
 * plug-ins. Everything reaches the panel through the component bus; it answers with bus
 * requests and with goBackToContactList() when the walk is over. GUI thread only.
 */
class VORLYNAPP_EXPORT rippleStylePanel : public VStackedWidget
{
    Q_OBJECT

public:
    // The pending action kinds, also handed to the pages' setType().
    enum ActionKind {
        NoAction = -1,
        MailWithContactData = 0,
        MailAboutService = 1,
        SendScreenshot = 4,
        SendPictures = 5,
        SendSms = 7,
    };

    explicit rippleStylePanel(QWidget *parent = nullptr);
    ~rippleStylePanel() override;

    // The page titles shared by the pages: "Save Number?" and "Save E-Mail?".
    static QString saveNumberTitle();
    static QString saveEmailTitle();
    // The title a page shows for a channel: the e-mail title for an e-mail channel.
    static QString titleFor(const VCommunicationChannel &channel);

    // The own name check runs once per program run; this forgets that it ran (for tests and
    // for a new sign-in).
    static void resetOwnNameCheck();

    RippleMyData *myDataPage() const;
    RippleSaveQuestion *saveQuestionPage() const;
    RippleSaveChannel *saveChannelPage() const;
    RippleContactData *contactDataPage() const;
    RippleInformation *informationPage() const;
    VCommunicationChannel channel() const { return m_channel; }
    int pendingType() const { return m_type; }

public Q_SLOTS:
    void gotoNext(int step);
    void gotoWidget(quint16 pluginId, qint32 index);
    void openSms(const VCommunicationChannel &channel);
    void openEmail(const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler);
    void openRippleSendPicture(const VCommunicationChannel &channel);
    void openRippleSendScreenshot(const VCommunicationChannel &channel);
    void showOtherProfile(VComponentCommunication::AddContactHandler handler);
    void showChatInformation();
    bool confirmOwnProfile();
    void setFoucsToWidget();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool checkOnline() const;
    void screenshotOrPictures(bool screenshot);
    void mailAboutService();
    void showPage(QWidget *page, bool focus);
    // The first side-panel widget of a loaded plug-in, or null.
    static QWidget *firstPluginWidget(quint16 pluginId);

    QList<QPointer<QWidget>> m_rippleWidgets;
    QPointer<RippleMyData> m_myData;
    QPointer<RippleContactData> m_contactData;
    QPointer<RippleSaveQuestion> m_saveQuestion;
    QPointer<RippleSaveChannel> m_saveChannel;
    QPointer<RippleInformation> m_information;
    VCommunicationChannel m_channel;
    int m_type = NoAction;
};

} // namespace vorlyn

#endif
