#ifndef VORLYN_VORLYNLOGINVIEW_H
#define VORLYN_VORLYNLOGINVIEW_H

#include "ui_vorlynloginview.h"
#include "vloginuserdata.h"
#include "vorlynapp_export.h"
#include "vprotocolmessage.h"
#include "vsexyback.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>

#include <functional>

class QMovie;
class QTimer;
class tst_VorlynLoginView;

namespace vorlyn {

/*
 * The page the main controller shows while nobody is signed in: the account (a user id or an
 * e-mail address), the password, the status to sign in with and the saved-login options. It
 * turns the password into the credential digest and hands everything to the main controller
 * through login(); it never talks to the server itself. It also runs the automatic login
 * countdown once per program run, shows the progress and error texts of the login sequence,
 * warns while Caps Lock is on and holds the fold-out proxy fields.
 *
 * A password field filled from a saved login holds the saved credential, one Latin-1 character
 * per byte, so that an untouched field gives back exactly the saved bytes. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynLoginView : public VSexyBack, public Ui::VorlynLoginView
{
    Q_OBJECT

public:
    explicit VorlynLoginView(QWidget *parent);
    ~VorlynLoginView() override;

    // The MD5 digest (16 raw bytes) of the UTF-8 encoding of the password: the form in which a
    // password travels and is kept.
    static QByteArray credentialDigest(const QString &password);

    void startAutoLogin(bool forced);
    void saveLoginData(quint32 userId);
    void showLoginError(const QString &text);
    void showLoginProgress(const QString &text);
    void selectRegisteredAccount(quint32 userId);
    QNetworkProxy currentProxy() const;

    // For tests: the delays of the automatic login and of the error line (milliseconds), and
    // the Caps Lock query (VOperatingSystem by default).
    void setAutoLoginDelay(int milliseconds);
    void setErrorDelay(int milliseconds);
    void setCapsLockQuery(std::function<bool()> query);

Q_SIGNALS:
    void login(const QString &account, const QByteArray &credential, const QString &password,
        vorlyn::VProtocolMessage::UserStatus status, const QNetworkProxy &proxy, bool newAccount,
        bool credentialChanged);
    void registerNewAccount(const QNetworkProxy &proxy);
    void lostPasswort(const QNetworkProxy &proxy);
    void cancelLogin();

public Q_SLOTS:
    void disableLogin();
    void enableLogin();

protected Q_SLOTS:
    void slotVorlynIdChanged(const QString &text);
    void slotPasswordChanged(const QString &text);
    void slotLogin();
    void slotRegister();
    void slotUserUpdated(quint32 userId);
    void on_txtPrivateData_clicked();
    void on_txtLostPassword_clicked();
    void on_inputVorlynId_login(quint32 userId);
    // The proxy panel.
    void slotEnableProxy();
    void slotSaveProxyData();
    void slotCancel();
    void on_txtProxySettings_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::tst_VorlynLoginView;

    void doLogin();
    void loadLastAccount();
    // Reads the saved proxy record into the panel's fields; the password (from the keyring) only
    // when asked for, else on first use through loadProxyPassword().
    void loadProxySettings(bool withPassword = true);
    void loadProxyPassword() const;
    // Fills in the password of the shown saved login that showLoginData() left for later.
    void fillPendingPassword();
    void closeProxyPanel();
    // The saved login named by the account text: by user id first, then by e-mail address.
    VLoginUserData findSavedLogin(const QString &account) const;
    void showLoginData(const VLoginUserData &data);
    void clearLoginData();
    void setMessage(const QString &text, VFont::VFontType fontType);
    void startAnimation();
    void stopAnimation();
    int statusRow(int userStatus) const;

    static bool s_autoLoginStarted;

    QMovie *m_loadingMovie = nullptr;
    bool m_formReady = false;
    bool m_autoLoginPending = false;
    bool m_shown = false;
    quint32 m_pendingPasswordUser = 0;
    bool m_autoLoginAfterFill = false;
    bool m_autoLoginForced = false;
    mutable bool m_proxyPasswordLoaded = false;
    QTimer *m_autoLoginTimer = nullptr;
    QTimer *m_errorTimer = nullptr;
    std::function<bool()> m_capsLockQuery;
};

} // namespace vorlyn

#endif
