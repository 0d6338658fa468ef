#ifndef VORLYN_VORLYNUSERINFOPANEL_H
#define VORLYN_VORLYNUSERINFOPANEL_H

#include "ui_vorlynuserinfopanel.h"
#include "vo.h"
#include "vorlynapp_export.h"
#include "vprotocolmessage.h"
#include "vsexyback.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class tst_VorlynUserInfoPanel;

namespace vorlyn {

class VContactSignalMapper;

/*
 * The strip at the top of the main view: the own picture and nickname, the status line with
 * its free text, call buttons and a small menu, in an expanded or a squeezed layout. It turns
 * a status chosen in the status line into a status request, lets the user change the own
 * picture, and hides the main menu bar while the mouse is elsewhere when the user asks for it.
 * The layout and the auto-hide flag are kept in the user's "vorlyn" settings, written only
 * while online. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynUserInfoPanel : public VSexyBack, public Ui::VUserInfoPanel
{
    Q_OBJECT

public:
    // Asks for the file of a new picture: parent, caption, folder, name filter; an empty
    // answer means none was chosen.
    using FileChooser = std::function<QString(
        QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;

    explicit VorlynUserInfoPanel(VSexyBack *parent);
    ~VorlynUserInfoPanel() override;

    // The main view's menu bar and its top-level menus; called once.
    void setMenuBar(QMenuBar *bar, const QList<QMenu *> &menus);
    bool isExpanded() const { return m_expanded; }
    bool autoHideMenu() const { return m_autoHideMenu; }

    // The key of the auto-hide flag in group "view" of the user's "vorlyn" settings. Every
    // reader and writer of the flag (the main view, the settings dialog) uses this spelling:
    // settings keys are case-sensitive here.
    static QString autoHideMenuKey();
    static QString ownInformationKey();

    // For tests: the interval of the menu-bar check (400 ms) and the file dialog.
    void setMenuTimerInterval(int milliseconds);
    void setFileChooser(FileChooser chooser);

public Q_SLOTS:
    void expand();
    void squeeze();
    void setAutoHideMenu(bool on);

Q_SIGNALS:
    void changeUserStatus(const vorlyn::VProtocolMessage::UserStatus status);

protected:
    void timerEvent(QTimerEvent *event) override;

protected Q_SLOTS:
    void onStatusSelected(Vo::CommunicationChannelStatus status);
    void onCurrentNicknameChanged(const QString &text);
    void on_vbUsername_clicked();
    void on_pbGotoPhone_clicked();
    void on_pbGotoPhone2_clicked();
    void on_vbOpenMenu_clicked();
    void changePicture();
    void editProfile();
    void gotoProfileWebpage();

private:
    friend class ::tst_VorlynUserInfoPanel;

    void saveSettings();
    void checkMenuBar();
    void popupMenu(QWidget *button);

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_actChangePicture;
    QPointer<QAction> m_actEditProfile;
    QPointer<QAction> m_actProfileWebpage;
    QPointer<QMenuBar> m_menuBar;
    QList<QPointer<QMenu>> m_menus;
    int m_menuTimer = -1;
    int m_menuTimerInterval = 400;
    VContactSignalMapper *m_nicknameMapper = nullptr;
    bool m_expanded = true;
    bool m_autoHideMenu = true;
    FileChooser m_fileChooser;
};

} // namespace vorlyn

#endif
