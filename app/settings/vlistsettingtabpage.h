#ifndef VORLYN_VLISTSETTINGTABPAGE_H
#define VORLYN_VLISTSETTINGTABPAGE_H

#include "vcontactlist.h"
#include "vorlynapp_export.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace vorlyn {

class VAddContactDialog;
class VContactDynamicListModel;
class VContactListView;
class VIconButton;
class VLinkButton;

/*
 * One tab of the list management page: the contacts of one of the user's lists (stealth,
 * hidden, blocked, automatic file acceptance) with buttons to add and remove contacts. The
 * list is a system tag in the per-user contact store; every change goes to the store at once
 * through the store's list operations, and the list's live model follows the store by itself.
 * The automatic-acceptance tab also edits its three options in the user's "settings" file.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VListSettingTabPage : public QWidget
{
    Q_OBJECT

public:
    // listKind: "stealth", "fade out", "block" or "auto accepting file transfers".
    explicit VListSettingTabPage(const QString &listKind, QWidget *parent = nullptr);
    ~VListSettingTabPage() override;

    QString listKind() const { return m_listKind; }

private slots:
    void selectionChangedOnContactView();
    void addContact();
    void removeContact();
    void openAutoAcceptDirectoryDialog();
    void setAutoAcceptForAll(bool on);
    void setCreateSubfolderForEveryContact(bool on);

private:
    void setupForm();
    void setupAutoAcceptOptions();
    // The kind's store operation: on puts the contacts on the list, off takes them off.
    void applyToList(const VContactList &contacts, bool on) const;

    QString m_listKind;
    QPointer<VContactListView> m_contactView;
    QPointer<VContactDynamicListModel> m_contactModel;
    QStringList m_exclusionTagList;
    QPointer<VIconButton> m_addContactButton;
    QPointer<VIconButton> m_removeContactButton;
    QPointer<VLinkButton> m_targetDirectoryButton;
    QPointer<VAddContactDialog> m_addContactDialog;
    QPointer<QCheckBox> m_autoAcceptForAllButton;
    QPointer<QCheckBox> m_subfolderForEveryContactButton;
};

} // namespace vorlyn

#endif
