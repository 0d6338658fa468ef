#include "vsconnectionsettingspage.h"

#include "vdebug.h"
#include "vfont.h"
#include "vsecretstore.h"
#include "vsettings.h"

namespace vorlyn {

namespace {

constexpr int VSConnectionSettingsPage_defaultPort = 3128;

} // namespace

VSConnectionSettingsPage::VSConnectionSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    setupUi(this);
    for (QWidget *box :
        { static_cast<QWidget *>(cbEnableProxy), static_cast<QWidget *>(cbEnableAuth) })
        VFont::adapt(box, VFont::VFontType(VFont::Medium | VFont::Gray));
    for (QWidget *field : { static_cast<QWidget *>(cbProxyType), static_cast<QWidget *>(leHost),
             static_cast<QWidget *>(leProxyUsername), static_cast<QWidget *>(lePassword),
             static_cast<QWidget *>(lePort) })
        VFont::adapt(field, VFont::Bodytext);
}

VSConnectionSettingsPage::~VSConnectionSettingsPage() = default;

QString VSConnectionSettingsPage::title()
{
    return tr("Connection");
}

VSettingsWidget::VSettingsPageId VSConnectionSettingsPage::id() const
{
    return VSettingsPageId(3);
}

QString VSConnectionSettingsPage::passwordKey()
{
    return QStringLiteral("proxy/password");
}

void VSConnectionSettingsPage::on_cbEnableProxy_toggled(bool checked)
{
    Q_UNUSED(checked);
    const bool proxy = cbEnableProxy->isChecked();
    const bool auth = cbEnableAuth->isChecked();
    const QList<QWidget *> authWidgets { txtProxyUsername, leProxyUsername, txtProxyPassword,
        lePassword };
    if (!proxy && auth) {
        for (QWidget *widget : authWidgets)
            widget->setEnabled(false);
    }
    if (proxy && auth) {
        for (QWidget *widget : authWidgets)
            widget->setEnabled(true);
    }
    for (QWidget *widget : { static_cast<QWidget *>(cbEnableAuth),
             static_cast<QWidget *>(txtProxyType), static_cast<QWidget *>(cbProxyType),
             static_cast<QWidget *>(txtHost), static_cast<QWidget *>(txtPort),
             static_cast<QWidget *>(leHost), static_cast<QWidget *>(lePort) })
        widget->setEnabled(proxy);
}

void VSConnectionSettingsPage::on_cbEnableAuth_toggled(bool checked)
{
    Q_UNUSED(checked);
    const bool auth = cbEnableAuth->isChecked();
    for (QWidget *widget :
        { static_cast<QWidget *>(txtProxyUsername), static_cast<QWidget *>(leProxyUsername),
            static_cast<QWidget *>(txtProxyPassword), static_cast<QWidget *>(lePassword) })
        widget->setEnabled(auth);
}

void VSConnectionSettingsPage::load()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("proxy"));
    cbEnableProxy->setChecked(settings.value(QStringLiteral("enableProxy"), false).toBool());
    // A number outside the list leaves no entry current.
    const int type = settings.value(QStringLiteral("type"), 0).toInt();
    cbProxyType->setCurrentIndex(type >= 0 && type < cbProxyType->count() ? type : -1);
    leHost->setText(settings.value(QStringLiteral("hostname")).toString());
    lePort->setValue(
        settings.value(QStringLiteral("port"), VSConnectionSettingsPage_defaultPort).toInt());
    cbEnableAuth->setChecked(settings.value(QStringLiteral("enableAuth"), false).toBool());
    leProxyUsername->setText(settings.value(QStringLiteral("username")).toString());
    settings.endGroup();
    lePassword->setText(loadPassword());
}

QString VSConnectionSettingsPage::loadPassword()
{
    QString password;
    if (VSecretStore::read(passwordKey(), &password))
        return password;
    // Earlier versions kept the password in the file as Base64 of its Latin-1 bytes. It moves to
    // the keyring; without a keyring it stays where it is until the next save, so nothing is lost
    // by merely looking.
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("proxy"));
    const QVariant legacy = settings.value(QStringLiteral("password"));
    if (legacy.isValid()) {
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            legacy.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            VDEBUG("VSConnectionSettingsPage") << "The stored proxy password is not Base64";
        } else {
            password = QString::fromLatin1(*decoded);
            if (VSecretStore::write(passwordKey(), password))
                settings.remove(QStringLiteral("password"));
            else
                VDEBUG("VSConnectionSettingsPage") << "No keyring took the stored proxy password";
        }
    }
    settings.endGroup();
    return password;
}

void VSConnectionSettingsPage::save()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("proxy"));
    settings.setValue(QStringLiteral("enableProxy"), cbEnableProxy->isChecked());
    settings.setValue(QStringLiteral("type"), cbProxyType->currentIndex());
    settings.setValue(QStringLiteral("hostname"), leHost->text());
    settings.setValue(QStringLiteral("port"), lePort->value());
    settings.setValue(QStringLiteral("enableAuth"), cbEnableAuth->isChecked());
    settings.setValue(QStringLiteral("username"), leProxyUsername->text());
    const QString password = lePassword->text();
    const bool stored = password.isEmpty() ? VSecretStore::remove(passwordKey())
                                           : VSecretStore::write(passwordKey(), password);
    if (!stored)
        VDEBUG("VSConnectionSettingsPage") << "The proxy password is not remembered: no keyring";
    // The file never holds the password, not even in the older encoded form.
    settings.remove(QStringLiteral("password"));
    settings.endGroup();
}

} // namespace vorlyn
