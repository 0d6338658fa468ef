#ifndef VORLYN_VSCONNECTIONSETTINGSPAGE_H
#define VORLYN_VSCONNECTIONSETTINGSPAGE_H

#include "ui_vsconnectionsettingspage.h"
#include "vorlynapp_export.h"
#include "vsettingswidget.h"

namespace vorlyn {

/*
 * The proxy through which the program reaches the service: whether one is used, its kind, host
 * and port, and proxy authentication. The values are the program-wide record (VProxySettings),
 * which the login view's proxy panel edits too; the password lives only in the keyring.
 * Without a keyring the password is not remembered. GUI thread only.
 */
class VORLYNAPP_EXPORT VSConnectionSettingsPage : public VSettingsWidget,
                                                  public Ui::vs_connectionsettingspage
{
    Q_OBJECT

public:
    explicit VSConnectionSettingsPage(QWidget *parent = nullptr);
    ~VSConnectionSettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

    // The keyring entry of the proxy password.
    static QString passwordKey();

protected Q_SLOTS:
    void on_cbEnableProxy_toggled(bool checked);
    void on_cbEnableAuth_toggled(bool checked);
};

} // namespace vorlyn

#endif
