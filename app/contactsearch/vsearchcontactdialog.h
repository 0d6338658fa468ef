#ifndef VORLYN_VSEARCHCONTACTDIALOG_H
#define VORLYN_VSEARCHCONTACTDIALOG_H

#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"
#include "vsearchcontactdialogform.h"
#include "vsearchcontactdialoghistory.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QVariant>

#include <functional>

class tst_VSearchContactDialog;

namespace vorlyn {

class VSearchContactDialogPageBase;

/*
 * The window in which the user looks for people: a tool bar with back and forward, a stack of
 * pages and the history of visited pages. Pages ask for another page by its class name; every
 * switch passes through a queued connection. The start page is built in; the search, result
 * and profile pages are built in too; tests put pages of their own in with setPageFactory().
 * Deletes itself when closed. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialog : public QDialog, protected Ui::VSearchContactDialogForm
{
    Q_OBJECT

public:
    // Places of the pages, in the order the dialog creates them.
    enum PagePlace {
        StartPage = 0,
        TargetSearchPage = 1,
        TargetResultPage = 2,
        DossaSearchPage = 3,
        DossaResultPage = 4,
        ProfilePage = 5,
        PagePlaceCount = 6
    };
    using PageFactory = std::function<VSearchContactDialogPageBase *(QWidget *parent)>;

    // With showStartPage false no page is chosen: the caller calls openSearchPage() at once.
    explicit VSearchContactDialog(bool showStartPage, QWidget *parent = nullptr);
    ~VSearchContactDialog() override;

    // Installs (or, with an empty factory, removes) the page that dialogs built from now on
    // create at that place. The start page's place is taken by the built-in start page; the
    // person search and its result page are installed from the start.
    static void setPageFactory(PagePlace place, PageFactory factory);

    // Closes the first search dialog that is the active window, if any.
    static void closeActiveSearchDialog();

    // Switches to the person search (targetSearch true) or the partner-profile search of the
    // profile type, and searches the text at once.
    void openSearchPage(
        bool targetSearch, const QString &text, vprotocol_extendedprofile::ProfileType type);

    QList<VSearchContactDialogPageBase *> pages() const { return m_pages; }
    VSearchContactDialogPageBase *currentPage() const;
    const VSearchContactDialogHistory &history() const { return m_history; }

    // What the opener asked for: the start page (until another page is shown or asked for),
    // and the arguments of the last openSearchPage() call; searchImmediately() is its
    // person-search flag, under the name the main view has known it by.
    bool isStartPageShown() const;
    QString searchText() const { return m_requestedText; }
    vprotocol_extendedprofile::ProfileType profileType() const { return m_requestedType; }
    bool searchImmediately() const { return m_requestedTargetSearch; }

Q_SIGNALS:
    void signalOnSwitchToPage(const QString &className, const QVariant &parameters);

protected:
    bool event(QEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void slotOnBackwardActionTriggered();
    void slotOnForwardActionTriggered();
    void slotOnToolbarActionTriggered1();
    void slotOnToolbarActionTriggered2();
    void slotOnToolbarActionTriggered3();
    void slotOnPageSwitchToPageEmited(const QString &className, const QVariant &parameters);
    void soonOnPageCloseSearchDialogEmitted();

private:
    friend class ::tst_VSearchContactDialog;

    QList<VSearchContactDialogPageBase *> m_pages;
    VSearchContactDialogHistory m_history;
    bool m_startPageWanted = false;
    QString m_requestedText;
    vprotocol_extendedprofile::ProfileType m_requestedType
        = vprotocol_extendedprofile::ChatCommunityProfile;
    bool m_requestedTargetSearch = false;

    static QSet<VSearchContactDialog *> s_openDialogs;
};

} // namespace vorlyn

#endif
