#include "vorlynloginview.h"

#include "vcommunicationchannel.h"
#include "vdebug.h"
#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "voperatingsystem.h"
#include "vproxysettings.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QMovie>
#include <QTimer>

#include <openssl/evp.h>

namespace vorlyn {

namespace {

const int VorlynLoginView_minimumLength = 5;
const int VorlynLoginView_delay = 3000;

} // namespace

// Draws the rows of the status list a little higher than the standard.
class statusDelegate : public QItemDelegate
{
public:
    explicit statusDelegate(QObject *parent)
        : QItemDelegate(parent)
    { }
    ~statusDelegate() override = default;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QItemDelegate::sizeHint(option, index);
        size.setHeight(18);
        return size;
    }
};

bool VorlynLoginView::s_autoLoginStarted = false;

VorlynLoginView::VorlynLoginView(QWidget *parent)
    : VSexyBack(parent)
    , m_capsLockQuery(&VOperatingSystem::isCapsLockToggled)
{
    setupUi(this);
    m_formReady = true;
    setType(VStyle::VPE_LoginBack);
    m_autoLoginPending = false;
    m_loadingMovie = new QMovie(QStringLiteral(":/loadbrowser.mng"));
    m_loadingMovie->setCacheMode(QMovie::CacheNone);
    m_loadingMovie->setSpeed(300);
    imgAnimation->setMovie(m_loadingMovie);

    m_autoLoginTimer = new QTimer(this);
    m_autoLoginTimer->setObjectName(QStringLiteral("autoLoginTimer"));
    m_autoLoginTimer->setSingleShot(true);
    m_autoLoginTimer->setInterval(VorlynLoginView_delay);
    connect(m_autoLoginTimer, &QTimer::timeout, this, &VorlynLoginView::slotLogin);
    m_errorTimer = new QTimer(this);
    m_errorTimer->setObjectName(QStringLiteral("errorTimer"));
    m_errorTimer->setSingleShot(true);
    m_errorTimer->setInterval(VorlynLoginView_delay);
    connect(m_errorTimer, &QTimer::timeout, this, &VorlynLoginView::enableLogin);

    imgAnimation->hide();
    wProxSettings->hide();
    vsbExtBack->hide();
    vsbExtBack->setType(VStyle::VPE_ProxySettingsBack);
    resize(width(), 570);

    connect(
        inputVorlynId, &QComboBox::editTextChanged, this, &VorlynLoginView::slotVorlynIdChanged);
    connect(inputPassword, &QLineEdit::textChanged, this, &VorlynLoginView::slotPasswordChanged);
    connect(inputPassword, &QLineEdit::returnPressed, this, &VorlynLoginView::slotLogin);

    for (QWidget *field :
        { static_cast<QWidget *>(inputVorlynId), static_cast<QWidget *>(inputPassword),
            static_cast<QWidget *>(inputStatus), static_cast<QWidget *>(enableRememberPassword),
            static_cast<QWidget *>(enableAutoLogin), static_cast<QWidget *>(txtMessages),
            static_cast<QWidget *>(enableProxy), static_cast<QWidget *>(enableAuth),
            static_cast<QWidget *>(inputType), static_cast<QWidget *>(inputHost),
            static_cast<QWidget *>(inputPort), static_cast<QWidget *>(inputProxyUsername),
            static_cast<QWidget *>(inputProxyPassword) })
        VFont::adapt(field, VFont::Bodytext);
    for (VLabel *label : { txtVorlynId, txtPassword, txtStatus, txtProxyType, txtPort,
             txtProxyUsername, txtProxyPassword })
        label->setFontType(VFont::Bodytext);
    for (QWidget *link : { txtPrivateData, txtLostPassword, txtProxySettings })
        VFont::adapt(link, VFont::Link);

    inputStatus->view()->setItemDelegate(new statusDelegate(this));
    const struct
    {
        Vo::CommunicationChannelStatus channelStatus;
        VProtocolMessage::UserStatus userStatus;
    } statuses[] = {
        { Vo::ChannelOnline, VProtocolMessage::US_ONLINE },
        { Vo::ChannelAway, VProtocolMessage::US_AWAY },
        { Vo::ChannelDoNotDisturb, VProtocolMessage::US_DONOTDISTURB },
        { Vo::ChannelInvisible, VProtocolMessage::US_INVISIBLE },
        { Vo::ChannelOffline, VProtocolMessage::US_OFFLINE },
    };
    for (const auto &status : statuses) {
        inputStatus->addItem(VCommunicationChannel::statusIcon(
                                 status.channelStatus, Vo::CommunicationChannelType(-1)),
            VCommunicationChannel::statusString(status.channelStatus), int(status.userStatus));
    }
    inputStatus->setCurrentIndex(0);

    connect(btnLogin, &QAbstractButton::clicked, this, &VorlynLoginView::slotLogin);
    connect(btnRegister, &QAbstractButton::clicked, this, &VorlynLoginView::slotRegister);
    connect(enableProxy, &QAbstractButton::clicked, this, &VorlynLoginView::slotEnableProxy);
    connect(enableAuth, &QAbstractButton::clicked, this, &VorlynLoginView::slotEnableProxy);
    connect(btnSave, &QAbstractButton::clicked, this, &VorlynLoginView::slotSaveProxyData);
    // A password typed or set before the remembered one came from the keyring wins.
    connect(inputPassword, &QLineEdit::textChanged, this, [this] {
        m_pendingPasswordUser = 0;
        m_autoLoginAfterFill = false;
    });
    // What is typed or set into the proxy password field is the password from then on.
    connect(inputProxyPassword, &QLineEdit::textChanged, this,
        [this] { m_proxyPasswordLoaded = true; });
    connect(btnCancel, &QAbstractButton::clicked, this, &VorlynLoginView::slotCancel);

    // The combo box makes the first saved login current when it gets its model; the form starts
    // empty unless the last account names a saved login.
    inputVorlynId->setCurrentIndex(-1);
    inputVorlynId->clearEditText();
    loadLastAccount();
    // The proxy password waits in the keyring until the panel opens or a login needs it.
    loadProxySettings(false);
    slotEnableProxy();

    connect(VLoginUserDataModel::instance(), &VLoginUserDataModel::userUpdated, this,
        &VorlynLoginView::slotUserUpdated);
}

VorlynLoginView::~VorlynLoginView()
{
    delete m_loadingMovie;
}

QByteArray VorlynLoginView::credentialDigest(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(utf8.constData(), size_t(utf8.size()), digest, &length, EVP_md5(), nullptr)
        != 1) {
        VDEBUG("VorlynLoginView") << "The credential digest failed";
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

void VorlynLoginView::setAutoLoginDelay(int milliseconds)
{
    m_autoLoginTimer->setInterval(milliseconds);
}

void VorlynLoginView::setErrorDelay(int milliseconds)
{
    m_errorTimer->setInterval(milliseconds);
}

void VorlynLoginView::setCapsLockQuery(std::function<bool()> query)
{
    m_capsLockQuery = query ? std::move(query) : &VOperatingSystem::isCapsLockToggled;
}

void VorlynLoginView::loadLastAccount()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("login"));
    const QString lastAccount = settings.value(QStringLiteral("lastAccount")).toString();
    settings.endGroup();
    if (lastAccount.isEmpty())
        return;
    bool number = false;
    const quint32 userId = lastAccount.toUInt(&number);
    if (!number)
        return;
    const VLoginUserData data = VLoginUserDataModel::instance()->findUser(userId);
    if (!data.isValid())
        return;
    inputVorlynId->setCurrentUser(data);
    slotVorlynIdChanged(inputVorlynId->currentText());
}

VLoginUserData VorlynLoginView::findSavedLogin(const QString &account) const
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    bool number = false;
    const quint32 userId = account.toUInt(&number, 10);
    if (number) {
        const VLoginUserData byId = model->findUser(userId);
        if (byId.isValid())
            return byId;
    }
    return model->findUser(account);
}

int VorlynLoginView::statusRow(int userStatus) const
{
    const int row = inputStatus->findData(userStatus);
    return row < 0 ? 0 : row;
}

void VorlynLoginView::clearLoginData()
{
    m_pendingPasswordUser = 0;
    m_autoLoginAfterFill = false;
    inputPassword->clear();
    inputStatus->setCurrentIndex(0);
    enableRememberPassword->setChecked(true);
    enableAutoLogin->setChecked(false);
    txtPrivateData->setEnabled(false);
}

void VorlynLoginView::showLoginData(const VLoginUserData &data)
{
    // Before the view was first shown, a password that must come from the keyring is filled in
    // once the window is up: a locked or slow keyring must not hold up the first window.
    if (data.passwordKnown() || m_shown)
        inputPassword->setText(QString::fromLatin1(data.password()));
    else
        m_pendingPasswordUser = data.userId();
    inputStatus->setCurrentIndex(statusRow(data.status()));
    enableRememberPassword->setChecked(true);
    enableAutoLogin->setChecked(data.autoLoginEnabled());
    txtPrivateData->setEnabled(true);
}

void VorlynLoginView::slotVorlynIdChanged(const QString &text)
{
    clearLoginData();
    const VLoginUserData data = findSavedLogin(text);
    if (data.isValid())
        showLoginData(data);
}

void VorlynLoginView::setMessage(const QString &text, VFont::VFontType fontType)
{
    txtMessages->setFontType(fontType);
    txtMessages->setText(text);
}

void VorlynLoginView::slotPasswordChanged(const QString &text)
{
    setMessage(QString(), VFont::Default);
    btnLogin->setEnabled(inputVorlynId->currentText().size() >= VorlynLoginView_minimumLength
        && text.size() >= VorlynLoginView_minimumLength);
}

void VorlynLoginView::fillPendingPassword()
{
    const quint32 userId = m_pendingPasswordUser;
    if (userId == 0)
        return;
    m_pendingPasswordUser = 0;
    const bool autoLogin = m_autoLoginAfterFill;
    m_autoLoginAfterFill = false;
    const VLoginUserData shown = findSavedLogin(inputVorlynId->currentText());
    if (shown.isValid() && shown.userId() == userId)
        inputPassword->setText(QString::fromLatin1(shown.password()));
    if (autoLogin)
        startAutoLogin(m_autoLoginForced);
}

void VorlynLoginView::doLogin()
{
    m_autoLoginAfterFill = false;
    fillPendingPassword();
    const QString password = inputPassword->text();
    if (password.isEmpty())
        return;
    const QString account = inputVorlynId->currentText();
    const VLoginUserData saved = findSavedLogin(account);
    if (!saved.isValid()
        && (account.size() < VorlynLoginView_minimumLength
            || password.size() < VorlynLoginView_minimumLength))
        return;

    disableLogin();

    const QByteArray typed = password.toLatin1();
    const QByteArray savedCredential = saved.password();
    QByteArray credential;
    QString plainPassword;
    if (typed != savedCredential) {
        credential = credentialDigest(password);
        plainPassword = password;
    } else {
        credential = typed;
    }
    const auto status
        = VProtocolMessage::UserStatus(inputStatus->currentData(Qt::UserRole).toInt());
    Q_EMIT login(account, credential, plainPassword, status, currentProxy(), !saved.isValid(),
        credential != savedCredential);
}

void VorlynLoginView::slotLogin()
{
    QObject *caller = sender();
    bool start = false;
    if (caller == btnLogin) {
        if (btnLogin->text() == tr("&Cancel")) {
            enableLogin();
            Q_EMIT cancelLogin();
            setMessage(QString(), VFont::Default);
            m_autoLoginPending = false;
            return;
        }
        start = true;
    } else if (caller) {
        // The countdown, or Return in the password field: only an automatic login that is
        // still pending starts here.
        start = m_autoLoginPending;
    } else {
        start = true;
    }
    if (!start)
        return;
    m_autoLoginPending = false;
    doLogin();
}

void VorlynLoginView::slotRegister()
{
    Q_EMIT registerNewAccount(currentProxy());
}

void VorlynLoginView::slotUserUpdated(quint32 userId)
{
    // Only the login the form shows may fill the form: the credential of another account must
    // never go out under this account's name.
    const VLoginUserData shown = findSavedLogin(inputVorlynId->currentText());
    if (!shown.isValid() || shown.userId() != userId)
        return;
    inputPassword->setText(QString::fromLatin1(shown.password()));
    enableAutoLogin->setChecked(shown.autoLoginEnabled());
}

void VorlynLoginView::on_txtPrivateData_clicked()
{
    const VLoginUserData current = inputVorlynId->currentUser();
    if (!current.isValid())
        return;
    const QMessageBox::StandardButton answer = VMessageBox::question(this, tr("Remove Login Data"),
        tr("Would you really like to remove the currently selected\nlogin data?\n\nThe account "
           "as well as your login details will\nbe removed and cannot be restored."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    clearLoginData();
    VLoginUserDataModel::instance()->removeUser(current);
}

void VorlynLoginView::on_txtLostPassword_clicked()
{
    Q_EMIT lostPasswort(currentProxy());
}

void VorlynLoginView::on_inputVorlynId_login(quint32)
{
    doLogin();
}

void VorlynLoginView::loadProxySettings(bool withPassword)
{
    const VProxySettings proxy = VProxySettings::load();
    enableProxy->setChecked(proxy.enableProxy);
    // A type outside the list leaves no entry current; the proxy is then a SOCKS 5 proxy.
    inputType->setCurrentIndex(
        proxy.type >= 0 && proxy.type < inputType->count() ? proxy.type : -1);
    inputHost->setText(proxy.hostname);
    inputPort->setValue(proxy.port);
    enableAuth->setChecked(proxy.enableAuth);
    inputProxyUsername->setText(proxy.username);
    inputProxyPassword->clear();
    m_proxyPasswordLoaded = false;
    if (withPassword)
        loadProxyPassword();
}

void VorlynLoginView::loadProxyPassword() const
{
    if (m_proxyPasswordLoaded)
        return;
    m_proxyPasswordLoaded = true;
    inputProxyPassword->setText(VProxySettings::readPassword());
}

void VorlynLoginView::slotEnableProxy()
{
    const bool proxy = enableProxy->isChecked();
    for (QWidget *field : { static_cast<QWidget *>(txtProxyType), static_cast<QWidget *>(inputType),
             static_cast<QWidget *>(txtPort), static_cast<QWidget *>(inputHost),
             static_cast<QWidget *>(inputPort), static_cast<QWidget *>(enableAuth) })
        field->setEnabled(proxy);
    const bool auth = proxy && enableAuth->isChecked();
    for (QWidget *field :
        { static_cast<QWidget *>(txtProxyUsername), static_cast<QWidget *>(inputProxyUsername),
            static_cast<QWidget *>(txtProxyPassword), static_cast<QWidget *>(inputProxyPassword) })
        field->setEnabled(auth);
}

void VorlynLoginView::slotSaveProxyData()
{
    // A password never read from the keyring is not what the field shows.
    loadProxyPassword();
    VProxySettings proxy;
    proxy.enableProxy = enableProxy->isChecked();
    proxy.type = inputType->currentIndex();
    proxy.hostname = inputHost->text();
    proxy.port = inputPort->value();
    proxy.enableAuth = enableAuth->isChecked();
    proxy.username = inputProxyUsername->text();
    proxy.password = inputProxyPassword->text();
    proxy.save();
    closeProxyPanel();
}

void VorlynLoginView::slotCancel()
{
    closeProxyPanel();
}

void VorlynLoginView::on_txtProxySettings_clicked()
{
    loadProxySettings();
    slotEnableProxy();
    if (!wProxSettings->isHidden()) {
        closeProxyPanel();
    } else {
        vsbExtBack->show();
        wProxSettings->show();
    }
}

void VorlynLoginView::closeProxyPanel()
{
    wProxSettings->hide();
    vsbExtBack->hide();
}

void VorlynLoginView::startAnimation()
{
    imgAnimation->show();
    m_loadingMovie->start();
}

void VorlynLoginView::stopAnimation()
{
    imgAnimation->hide();
    m_loadingMovie->stop();
}

void VorlynLoginView::disableLogin()
{
    // A pending error delay must not re-open the form while the new login runs.
    m_errorTimer->stop();
    for (QWidget *field :
        { static_cast<QWidget *>(inputVorlynId), static_cast<QWidget *>(inputPassword),
            static_cast<QWidget *>(inputStatus), static_cast<QWidget *>(enableRememberPassword),
            static_cast<QWidget *>(enableAutoLogin), static_cast<QWidget *>(btnRegister) })
        field->setEnabled(false);
    setMessage(tr("Connecting..."), VFont::Default);
    btnLogin->setText(tr("&Cancel"));
    startAnimation();
}

void VorlynLoginView::enableLogin()
{
    for (QWidget *field :
        { static_cast<QWidget *>(inputVorlynId), static_cast<QWidget *>(inputPassword),
            static_cast<QWidget *>(inputStatus), static_cast<QWidget *>(enableRememberPassword),
            static_cast<QWidget *>(enableAutoLogin), static_cast<QWidget *>(btnRegister),
            static_cast<QWidget *>(btnLogin) })
        field->setEnabled(true);
    btnLogin->setText(tr("&Login"));
    stopAnimation();
}

void VorlynLoginView::startAutoLogin(bool forced)
{
    if (s_autoLoginStarted || (!enableAutoLogin->isChecked() && !forced))
        return;
    if (m_pendingPasswordUser != 0) {
        // The countdown starts once the remembered password came from the keyring.
        m_autoLoginAfterFill = true;
        m_autoLoginForced = forced;
        return;
    }
    if (inputVorlynId->currentText().size() < VorlynLoginView_minimumLength
        || inputPassword->text().size() < VorlynLoginView_minimumLength)
        return;
    setMessage(tr("Login will start in 3 seconds."), VFont::Default);
    m_autoLoginTimer->start();
    btnLogin->setText(tr("&Cancel"));
    startAnimation();
    s_autoLoginStarted = true;
    m_autoLoginPending = true;
}

void VorlynLoginView::saveLoginData(quint32 userId)
{
    // Read the form first: every stored value makes the model report a change, which refills
    // the form from the saved login and would overwrite the choices not stored yet.
    const QString password = inputPassword->text();
    const int status = inputStatus->currentData(Qt::UserRole).toInt();
    const bool autoLogin = enableAutoLogin->isChecked();

    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    VLoginUserData data = model->findUser(userId);
    const bool newLogin = !data.isValid();
    if (newLogin)
        data = model->addUser(userId);

    if (enableRememberPassword->isChecked()) {
        if (password.toLatin1() != data.password())
            data.setPW(credentialDigest(password));
    } else {
        inputPassword->clear();
        data.setPW(QByteArray());
    }
    data.setStatus(status);
    data.setAutoLoginEnabled(autoLogin);

    {
        VSettings settings(QStringLiteral("core"), ProgramScope);
        settings.beginGroup(QStringLiteral("login"));
        settings.setValue(QStringLiteral("lastAccount"), userId);
        settings.endGroup();
    }

    inputVorlynId->setCurrentUser(data);
    if (newLogin)
        model->sort(0, Qt::AscendingOrder);
    enableLogin();
}

void VorlynLoginView::showLoginError(const QString &text)
{
    btnLogin->setEnabled(false);
    stopAnimation();
    setMessage(text, VFont::VFontType(VFont::Bold) | VFont::Red);
    m_errorTimer->start();
}

void VorlynLoginView::showLoginProgress(const QString &text)
{
    setMessage(text, VFont::Black);
}

void VorlynLoginView::selectRegisteredAccount(quint32 userId)
{
    VLoginUserData data = VLoginUserDataModel::instance()->findUser(userId);
    inputVorlynId->setCurrentUser(data);
    data.setAutoLoginEnabled(true);
}

QNetworkProxy VorlynLoginView::currentProxy() const
{
    if (!enableProxy->isChecked())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(
        inputType->currentIndex() == 0 ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy,
        inputHost->text(), quint16(inputPort->value()));
    if (enableAuth->isChecked()) {
        loadProxyPassword();
        proxy.setUser(inputProxyUsername->text());
        proxy.setPassword(inputProxyPassword->text());
    }
    return proxy;
}

bool VorlynLoginView::event(QEvent *event)
{
    if (m_formReady && event->type() != QEvent::Paint) {
        const QString warning = tr("Caps lock is active");
        if (m_capsLockQuery()) {
            // Set once: setting the icon again on every event would post layout requests that
            // come back here.
            if (inputPassword->toolTip() != warning) {
                inputPassword->setToolTip(warning);
                inputPassword->setRightIcon(QPixmap(QStringLiteral(":/caps_lock-16x16.png")));
            }
        } else if (!inputPassword->toolTip().isEmpty()) {
            inputPassword->setToolTip(QString());
            inputPassword->setRightIcon(QPixmap());
        }
    }
    return VSexyBack::event(event);
}

void VorlynLoginView::keyPressEvent(QKeyEvent *event)
{
    VSexyBack::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        doLogin();
}

void VorlynLoginView::showEvent(QShowEvent *event)
{
    VSexyBack::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        if (m_pendingPasswordUser != 0)
            QTimer::singleShot(0, this, &VorlynLoginView::fillPendingPassword);
    }
    if (inputVorlynId->currentText().isEmpty())
        inputVorlynId->setFocus(Qt::OtherFocusReason);
    else
        btnLogin->setFocus(Qt::OtherFocusReason);
}

} // namespace vorlyn
