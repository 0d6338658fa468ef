#ifndef VORLYN_VMYPROFILEDIALOG_H
#define VORLYN_VMYPROFILEDIALOG_H

#include "vorlynapp_export.h"

#include <QDialog>
#include <QPointer>

class QStackedWidget;

namespace vorlyn {

/*
 * The own-profile dialog: an overview, the profile, the public profile ("me") and the two
 * extended profiles (single, chat community). Its constructor makes it the class-wide instance.
 * This form carries the pages; their contents come with the profiles' own work. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VMyProfileDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page { OverviewPage = 0, ProfilePage, ProfileMePage, SinglePage, TwirlChatPage };

    explicit VMyProfileDialog(QWidget *parent = nullptr);
    ~VMyProfileDialog() override;

    // The dialog most recently made while it lives, else null.
    static VMyProfileDialog *instance();

    Page currentPage() const;

public Q_SLOTS:
    void showOverviewPage();
    void showProfilePage();
    void showProfileMePage();
    void showSinglePage();
    void showTwirlChatPage();

private:
    void showPage(Page page);

    QPointer<QStackedWidget> m_pages;
};

} // namespace vorlyn

#endif
