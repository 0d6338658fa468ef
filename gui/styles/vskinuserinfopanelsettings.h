#ifndef VORLYN_VSKINUSERINFOPANELSETTINGS_H
#define VORLYN_VSKINUSERINFOPANELSETTINGS_H

#include "gui_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace vorlyn {

class VSkinUserInfoPanelSettingsBack;

/*
 * The signed-in user's list of user info panel backgrounds (the built-in ones first, then the
 * user's own), the selected one and their storage in the user's "skins" settings. One instance
 * per process (VSkinUserInfoPanel::settings()); it reloads when the user changes. Changes are
 * kept only by save(); load() discards them. GUI thread only.
 */
class GUI_EXPORT VSkinUserInfoPanelSettings : public QObject
{
    Q_OBJECT

public:
    // The most user backgrounds read from the settings; a larger stored count is cut to it.
    static constexpr int MaximumUserBacks = 100;

    VSkinUserInfoPanelSettings();
    ~VSkinUserInfoPanelSettings() override;

    const QList<VSkinUserInfoPanelSettingsBack *> &backs() const { return m_backs; }
    VSkinUserInfoPanelSettingsBack *selectedBack() const { return m_selectedBack; }
    bool isChanged() const { return m_changed; }

    void addBack(VSkinUserInfoPanelSettingsBack *back);
    void removeBack(int index);
    void removeBack(VSkinUserInfoPanelSettingsBack *back);
    void setSelectedBack(VSkinUserInfoPanelSettingsBack *back);

public Q_SLOTS:
    void load();
    void save();

Q_SIGNALS:
    void onChanged();

private:
    friend class VSkinUserInfoPanelSettingsBack;

    static QString stripSourceName(QString source);

    bool m_changed = false;
    QList<VSkinUserInfoPanelSettingsBack *> m_backs;
    QPointer<VSkinUserInfoPanelSettingsBack> m_selectedBack;
};

} // namespace vorlyn

#endif
