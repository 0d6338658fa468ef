#ifndef VORLYN_VSSETTINGSPAGE_H
#define VORLYN_VSSETTINGSPAGE_H

#include "ui_vssettingspage.h"
#include "vorlynapp_export.h"
#include "vsettingswidget.h"

class QSortFilterProxyModel;
class tst_VSSettingsPage;

namespace vorlyn {

class VLanguagesModel;

/*
 * The settings window's first page: the program language (among the languages that have
 * translation files beside the program), sign-in at logon, the idle time before the status turns
 * Away, and the main window's menu, tab, product-information and number-field options. Values
 * live in the user's "settings" and "vorlyn" files and in the autostart entry. GUI thread only.
 */
class VORLYNAPP_EXPORT VSSettingsPage : public VSettingsWidget, public Ui::vs_settingspage
{
    Q_OBJECT

public:
    explicit VSSettingsPage(QWidget *parent = nullptr);
    ~VSSettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

private:
    friend class ::tst_VSSettingsPage;

    QSortFilterProxyModel *m_languageProxy;
    VLanguagesModel *m_languages;
};

} // namespace vorlyn

#endif
