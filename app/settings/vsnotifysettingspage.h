#ifndef VORLYN_VSNOTIFYSETTINGSPAGE_H
#define VORLYN_VSNOTIFYSETTINGSPAGE_H

#include "ui_vsnotifysettingspage.h"
#include "vorlynapp_export.h"
#include "vsettingswidget.h"

namespace vorlyn {

/*
 * The user's choices on authorization notices and on the balloon advice: whether a balloon
 * closes by itself, after how many seconds, and whether it plays a sound. The balloon keys stand
 * at the top level of the user's section of "settings", where the balloons and the sound player
 * read them. GUI thread only.
 */
class VORLYNAPP_EXPORT VSNotifySettingsPage : public VSettingsWidget,
                                              public Ui::vs_notifysettingspage
{
    Q_OBJECT

public:
    explicit VSNotifySettingsPage(QWidget *parent = nullptr);
    ~VSNotifySettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;
};

} // namespace vorlyn

#endif
