#ifndef VORLYN_VMYPROFILEDIALOG_H
#define VORLYN_VMYPROFILEDIALOG_H

#include "vorlynapp_export.h"

#include "vmyprofiledialogform.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QAction;
class QStackedLayout;
class QUndoStack;

namespace vorlyn {

class Request;
class VContactSignalMapper;
class VInformationWidget;
class VOverviewPage;
class VProfileMe;
class VProfilePrivate;
class VSingleProfil;
class VStatusBar;
class VToolBar;
class VTwirlChatProfil;

/*
 * The window "My Profile" in which the signed-in user looks at and edits the own profile: a
 * tool box chooses the overview, the public profile page (while the branding offers it), the
 * profile data form with its four tabs, or one of the two extended profiles. Every page switch,
 * from the tool box, an overview link, a form tab or the main window, is a command on an undo
 * stack that the Back and Forward actions walk; before a page is left its unsaved changes are
 * offered for saving. At most one dialog is open; a closed one is hidden and kept until the
 * next sign-out. GUI thread only.
 */
class VORLYNAPP_EXPORT VMyProfileDialog : public QWidget
{
    Q_OBJECT

public:
    // The kind of page shown, as the main window asks for it.
    enum Page { OverviewPage = 0, ProfilePage, ProfileMePage, SinglePage, TwirlChatPage };

    explicit VMyProfileDialog(QWidget *parent = nullptr);
    ~VMyProfileDialog() override;

    // The open dialog, null when none.
    static VMyProfileDialog *instance();

    Page currentPage() const;
    // The logical index of the page shown (overview 0, public page 1, the form's tabs from P,
    // then the single and the chat-community page).
    int currentLogicalIndex() const;
    // The logical index of a stack index and form tab of the newest dialog.
    static int logicalIndex(int stackIndex, int tab);
    // Shows the logical page on the newest dialog; run by every page-switch command, with the
    // recording of tool-box and tab changes off.
    static void activatePage(int logicalIndex);

    // How long "Changes saved" stays before the page title returns (2000 ms).
    void setSavedMessageDuration(int milliseconds) { m_savedMessageMs = milliseconds; }

    QUndoStack *undoStack() const { return m_undoStack; }
    VToolBar *toolBar() const { return m_toolBar; }
    VStatusBar *statusBar() const { return m_statusBar; }
    QAction *saveAction() const { return m_saveAction; }
    VInformationWidget *informationWidget() const { return m_informationWidget; }
    VOverviewPage *overviewPage() const { return m_overviewPage; }
    VProfileMe *profileMePage() const { return m_profileMePage; }
    VProfilePrivate *profileForm() const { return m_profileForm; }
    VSingleProfil *singlePage() const { return m_singlePage; }
    VTwirlChatProfil *twirlChatPage() const { return m_twirlChatPage; }
    const Ui::VMyProfileDialogClass &form() const { return ui; }

    // The title of the public profile page, on its tool-box button and in the status bar.
    static QString publicPageTitle();

public Q_SLOTS:
    void showOverviewPage();
    void showProfilePage();
    void showSinglePage();
    void showTwirlChatPage();
    void showProfileMePage();

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void regulatedClose();
    void createSingleProfile(bool existing = false);
    void createTwirlChatProfile(bool existing = false);
    void receiveOverview(vorlyn::Request *request);
    void receiveOverviewFailed(vorlyn::Request *request);
    void receiveSingle(vorlyn::Request *request);
    void receiveSingleFailed(vorlyn::Request *request);
    void receiveTwirlChat(vorlyn::Request *request);
    void receiveTwirlChatFailed(vorlyn::Request *request);
    void redo();
    void save();
    void setSaveLabelEnabled(bool enabled);
    void setStatusMessage(bool keepHeld = false);
    void showProfilePage(int newTab, int oldTab);
    void toolboxChanged(bool checked);
    void undo();
    void onSignOut();

private:
    void askToSaveCurrentPage();
    void loadExtendedPage(int which);
    void setSaveControlsVisible(bool visible);
    void showSavedMessage();
    void push(int logicalIndex);
    // A warning with the headline "Fehler", shown once the event loop runs again (never from
    // inside the constructor that sent the failed request).
    void warnLater(const QString &text);
    static int profileStackIndex();

    VProfilePrivate *m_profileForm = nullptr;
    VTwirlChatProfil *m_twirlChatPage = nullptr;
    VSingleProfil *m_singlePage = nullptr;
    VInformationWidget *m_informationWidget = nullptr;
    VOverviewPage *m_overviewPage = nullptr;
    VProfileMe *m_profileMePage = nullptr;
    QAction *m_saveAction = nullptr;
    QStackedLayout *m_pages = nullptr;
    VContactSignalMapper *m_contactSignalMapper = nullptr;
    VToolBar *m_toolBar = nullptr;
    VStatusBar *m_statusBar = nullptr;
    Ui::VMyProfileDialogClass ui;
    QUndoStack *m_undoStack = nullptr;
    bool m_recordUndo = true;
    bool m_holdStatusMessage = false;
    int m_savedMessageMs = 2000;

    static QPointer<VMyProfileDialog> s_instance;
    static QPointer<QAbstractButton> s_overviewButton;
    static QPointer<QAbstractButton> s_profileMeButton;
    static QPointer<QAbstractButton> s_profileButton;
    static QPointer<QAbstractButton> s_singleButton;
    static QPointer<QAbstractButton> s_twirlChatButton;
    static int s_singleIndex;
    static QPointer<QStackedLayout> s_pages;
    static QPointer<QWidget> s_dataWidget;
    static QPointer<VProfilePrivate> s_profileForm;
};

} // namespace vorlyn

#endif
