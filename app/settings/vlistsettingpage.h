#ifndef VORLYN_VLISTSETTINGPAGE_H
#define VORLYN_VLISTSETTINGPAGE_H

#include "vorlynapp_export.h"
#include "vsettingswidget.h"

#include <QPointer>

namespace vorlyn {

class VListSettingPageTabWidget;

/*
 * The list management page of the settings dialog: one tab each for the user's stealth,
 * hidden, blocked and automatic-file-acceptance contacts. Every change is written to the
 * contact store (and the acceptance options to the settings file) at once, so the page hides
 * the dialog's Save and Cancel and has nothing to load or save. GUI thread only.
 */
class VORLYNAPP_EXPORT VListSettingPage : public VSettingsWidget
{
    Q_OBJECT

public:
    explicit VListSettingPage(QWidget *parent = nullptr);
    ~VListSettingPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    bool enableSaveButton() const override;
    bool isCancelButtonVisible() const override;
    bool isSaveButtonVisible() const override;
    void load() override;
    void save() override;

private:
    QPointer<VListSettingPageTabWidget> m_tabWidget;
};

} // namespace vorlyn

#endif
