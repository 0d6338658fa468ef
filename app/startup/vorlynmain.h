#ifndef VORLYN_VORLYNMAIN_H
#define VORLYN_VORLYNMAIN_H

#include "im.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vorlynapp_export.h"
#include "vprotocolmessage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QNetworkProxy>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class tst_VorlynMainNotify;
class tst_VorlynMainLinks;
class tst_VorlynMainUserData;
class tst_VorlynMainAuth;
class QMenu;
class VStackedWidget;
class tst_VorlynMain;
class tst_VorlynMainStatus;
class tst_VorlynMainTray;

namespace vorlyn {

class Request;
class VSpeedTester;
class VStartScreen;
class VorlynLoginView;
class VorlynMainView;

/*
 * The main program's one top-level window and its controller for the whole run. Its central
 * stacked widget shows the login view while nobody is signed in and the main view after a
 * login. It drives every login through the login sequencer, doing the work of each step and
 * handing the sequencer the events of the server connection, the contact synchronizer and the
 * team data; it also keeps the tray icon, the sounds and the automatic away status and answers
 * the requests of other components to open links, dialogs and panels.
 *
 * GUI thread only. Only the server's disconnection reaches it queued; every other signal runs
 * its slot inside the emitting call, so the whole road from the login view's request to the
 * login request sent to the server runs within that one signal.
 */
class VORLYNAPP_EXPORT VorlynMain : public QMainWindow
{
    Q_OBJECT

public:
    // The program entry passes no parent. The login server address (an IP address; empty for
    // the configured server) is needed already here when the first start without any saved
    // login runs the registration inside the constructor.
    explicit VorlynMain(QWidget *parent = nullptr, const QString &loginServerAddress = QString());
    ~VorlynMain() override;

    QString loginServerAddress() const { return m_loginServerAddress; }
    void setLoginServerAddress(const QString &address) { m_loginServerAddress = address; }

    // For tests: where the away tick reads the idle seconds (the system's idle time by default;
    // an empty function restores it), and the away tick's interval (2000 ms), taken at the next
    // start of the away timer.
    static void setIdleTimeSource(std::function<int()> source);
    static void setAwayTickInterval(int milliseconds);
    static int awayTickInterval();

public Q_SLOTS:
    void slotOnMessageFromDoublette(const QString &message);

protected Q_SLOTS:
    void slotAbout();
    void slotSetup(int pageId);
    void slotSetup();
    void slotShowActivationDialog();
    void slotUnloadPlugins();
    void slotSignOut();
    void slotQuit();
    void slotQuitApp();
    void slotInitUserDB();
    void slotLoadUserSettings();
    void slotPrepareForLogin();
    void slotLoginToServer();
    void slotLoadPlugins();
    void slotChangeToContactList();
    void slotLoginSynchonizerError(const QString &text);
    void slotLogin(const QString &login, const QByteArray &password, const QString &plainPassword,
        vorlyn::VProtocolMessage::UserStatus status, const QNetworkProxy &proxy, bool notSaved,
        bool passwordChanged);
    void slotCancelLogin();
    void slotRegister(const QNetworkProxy &proxy);
    void slotLostPassword(const QNetworkProxy &proxy);
    void slotChangeStatus(const vorlyn::VProtocolMessage::UserStatus status);
    void slotTrayClicked();
    void slotTrayMenuPopup();
    void slotChangeOnline();
    void slotChangeAway();
    void slotChangeExAway();
    void slotChangeDnd();
    void slotChangeInvisible();
    void slotChangeOffline();
    void slotGotUserId(quint32 userId);
    void slotPreLoginSuccess();
    void slotLoginSuccess();
    void slotRelogin();
    void slotCurrentUserStatusChanged(vorlyn::VProtocolMessage::UserStatus status);
    void slotUserIsActivated();
    void slotLoginFailed(quint32 reason);
    void slotDisconnectedByServer(quint16 reason);
    void slotDisconnected();
    void slotLogout();
    void slotStandBy();
    void slotOfflineMessages();
    void slotGotModuleBlacklist();
    void slotStandByResume();
    void slotRegisterSuccess();
    void slotShowPasswordForgot();
    void slotOpenUrl(const QString &title, const QString &url, bool external, const QSize &size);
    void slotOpenApplication(const QString &title, const QString &application,
        const QStringList &arguments, const QString &url, bool external, const QSize &size);
    void slotOpenRegistration(
        const QString &title, const QString &url, bool external, const QSize &size);
    void slotOnGotExternLoginId(vorlyn::Request *request);
    void slotOpenPanel(const vorlyn::VComponentCommunication::VVorlynPanel &panel, bool activate);
    void slotAllVorlynUserStatesReady();
    void slotOwnUserDataAreReady();
    void slotRippleGetContactDataFrame(QWidget *parent,
        vorlyn::VComponentCommunication::AddContactHandler handler,
        const vorlyn::VContact &contact);
    void slotUnloadPlugin(quint16 id);
    void slotPlaySound(const QString &file);
    void slotValueChanged(const vorlyn::VContactList &contacts, const QSet<int> &roles);
    void slotCurrentUserChanged();
    void slotOpenImport();
    void slotReceiveMandatorInfo(const QString &url, int id, const QString &serverData);
    void onShowRequestAuthorizationDialog(const vorlyn::VContact &contact);
    void onShowReceiveRequestAuthorizationDialog(
        const vorlyn::VCommunicationChannel &channel, const QString &message);
    void onShowNegativeAuthorizationResponse(
        const vorlyn::VCommunicationChannel &channel, const QString &message);
    void onShowPositiveAuthorizationResponse(const vorlyn::VCommunicationChannel &channel);
    void onShowDeleteContactNote(const vorlyn::VCommunicationChannel &channel, const QString &text);
    void onShowImcommWarning(const vorlyn::Im::ErrorCode code, const QString &account);
    void removeFromAuthdialogList(const vorlyn::VCommunicationChannel &channel);
    void slotDisplayStateChaned(const QString &text);
    void slotShowSupportMenu();
    void slotDeleteUserDB();
    void slotSwitchFacebookConnectLoginMethod();
    void slotOpenVorlynDataPath();
    void slotGotVorlynTeamData();
    void slotSendStat(int type, const QList<quint32> &options, const QString &text);

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Without a tray to come back from, closing (also by Escape) minimises the window.
    void closeEvent(QCloseEvent *event) override;

private:
    friend class ::tst_VorlynMain;
    friend class ::tst_VorlynMainStatus;
    friend class ::tst_VorlynMainTray;

    void createLoginView();
    void createMainView();
    // Takes the main view out of the stacked widget and deletes it later.
    void removeMainView();

    // Tray menu.
    void createTrayMenu();
    // Away timer, window title and geometry.
    void resetAwayTimer();
    void updateWindowTitle();
    void restoreWindowGeometry();
    void saveWindowGeometry();
    // Camera check and profile notices.
    void checkWebCamera();
    void sendExtendedProfileNotice();

    QPointer<VStackedWidget> m_stackedWidget;
    QPointer<VorlynMainView> m_mainView;
    QPointer<VorlynLoginView> m_loginView;
    QPointer<VStartScreen> m_startScreen;
    VSpeedTester *m_loginSpeedTester = nullptr;
    QPointer<QMenu> m_trayMenu;
    QAction *m_actShowWindow = nullptr;
    QAction *m_actSeparatorTop = nullptr;
    QAction *m_actSupportMenu = nullptr;
    QAction *m_actSettings = nullptr;
    QAction *m_actSeparatorStatus = nullptr;
    QAction *m_actStatusMenu = nullptr;
    QAction *m_actSignOut = nullptr;
    QAction *m_actSeparatorAbout = nullptr;
    QString m_loginServerAddress;
    bool m_startScreenPending = false;
    bool m_quitting = false;
    bool m_loginRunning = false;
    bool m_contactListShown = false;
    bool m_offlineByUser = false;
    bool m_userStatesReady = false;
    bool m_signingOut = false;
    int m_awayTimerId = -1;
    int m_lastIdleSeconds = -1;
    bool m_isAway = false;
    bool m_isExtAway = false;
    int m_statusBeforeAway = 1;
    QElapsedTimer m_loginTime;
    QList<VCommunicationChannel> m_authDialogChannels;

    // Contact change notices, links, user data and authorization dialogs.
public:
    // For tests: how long after a login success a contact going offline plays no tone
    // (60000 ms).
    static void setOfflineToneQuietTime(int milliseconds);

private Q_SLOTS:
    void slotOnExternLoginIdFailed(vorlyn::Request *request);

private:
    friend class ::tst_VorlynMainNotify;
    friend class ::tst_VorlynMainLinks;
    friend class ::tst_VorlynMainUserData;
    friend class ::tst_VorlynMainAuth;

    void restoreOrBlinkTrayPicture(const VContactList &contacts);
    void restoreTrayStatusPicture();
    void refreshTrayStatusPicture();
    void requestExternLoginId(
        const QString &url, const QString &title, bool external, const QSize &size);
    void openUrlWindow(const QString &url, const QString &title, bool external, const QSize &size);
};

} // namespace vorlyn

#endif
