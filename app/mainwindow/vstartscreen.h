#ifndef VORLYN_VSTARTSCREEN_H
#define VORLYN_VSTARTSCREEN_H

#include "ui_vstartscreen.h"
#include "vorlynapp_export.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class tst_VStartScreen;

namespace vorlyn {

class VContactSignalMapper;
class VToolBar;

/*
 * The start screen: greets the signed-in user by nickname, shows the service's start page and
 * turns the page's three program links into requests to open the address manager, the contact
 * search or the web widget builder. Its check box asks not to show the screen again: it writes
 * the screen's id under "startscreen/nostartscreen" of the user's "vorlyn" settings. A top-level
 * window that deletes itself when closed. GUI thread only.
 */
class VORLYNAPP_EXPORT VStartScreen : public QWidget
{
    Q_OBJECT

public:
    VStartScreen(const QString &url, int startScreenId, QWidget *parent = nullptr);
    ~VStartScreen() override;

private Q_SLOTS:
    void beforeNavigate(QUrl &url, bool &cancel);
    void checkBoxClicked(bool checked);
    void setNickname(const QString &nickname);
    void toggleCheckBox();

private:
    friend class ::tst_VStartScreen;

    Ui_VStartScreenClass m_form;
    VToolBar *m_toolBar = nullptr;
    QLabel *m_nicknameLabel = nullptr;
    VContactSignalMapper *m_contactMapper = nullptr;
    int m_startScreenId = 0;
    QString m_url;
};

} // namespace vorlyn

#endif
