#ifndef VORLYN_VSEARCHCONTACTDIALOG_H
#define VORLYN_VSEARCHCONTACTDIALOG_H

#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace vorlyn {

/*
 * The dialog that searches the service's users: a start page, and a search page for a text in
 * one kind of profile. This form carries the pages and what the opener hands them; the search
 * itself and its result view come with the contact search's own work. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the start page when startPage is true, else the search page.
    explicit VSearchContactDialog(bool startPage, QWidget *parent = nullptr);
    ~VSearchContactDialog() override;

    bool isStartPageShown() const;
    QString searchText() const;
    vprotocol_extendedprofile::ProfileType profileType() const { return m_type; }
    // Whether the last search page was asked to search at once.
    bool searchImmediately() const { return m_searchImmediately; }

public Q_SLOTS:
    // Switches to the search page of that profile kind with the text.
    void openSearchPage(
        bool searchImmediately, const QString &text, vprotocol_extendedprofile::ProfileType type);

private:
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_startPage;
    QPointer<QWidget> m_searchPage;
    QPointer<QLineEdit> m_text;
    QPointer<QLabel> m_typeLabel;
    vprotocol_extendedprofile::ProfileType m_type = vprotocol_extendedprofile::ChatCommunityProfile;
    bool m_searchImmediately = false;
};

} // namespace vorlyn

#endif
