#include "vsconnectionsettingspage.h"

#include "vfont.h"
#include "vproxysettings.h"

namespace vorlyn {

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
    return VProxySettings::passwordKey();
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
    const VProxySettings proxy = VProxySettings::load();
    cbEnableProxy->setChecked(proxy.enableProxy);
    // A number outside the list leaves no entry current.
    cbProxyType->setCurrentIndex(
        proxy.type >= 0 && proxy.type < cbProxyType->count() ? proxy.type : -1);
    leHost->setText(proxy.hostname);
    lePort->setValue(proxy.port);
    cbEnableAuth->setChecked(proxy.enableAuth);
    leProxyUsername->setText(proxy.username);
    lePassword->setText(VProxySettings::readPassword());
}

void VSConnectionSettingsPage::save()
{
    VProxySettings proxy;
    proxy.enableProxy = cbEnableProxy->isChecked();
    proxy.type = cbProxyType->currentIndex();
    proxy.hostname = leHost->text();
    proxy.port = lePort->value();
    proxy.enableAuth = cbEnableAuth->isChecked();
    proxy.username = leProxyUsername->text();
    proxy.password = lePassword->text();
    proxy.save();
}

} // namespace vorlyn
