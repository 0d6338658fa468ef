#ifndef VORLYN_VADDCONTACTDIALOG_H
#define VORLYN_VADDCONTACTDIALOG_H

#include "gui_export.h"
#include "vcontactlist.h"

#include <QDialog>
#include <QModelIndex>

class QAction;
class QDialogButtonBox;
class QHBoxLayout;
class QVBoxLayout;
class tst_VAddContactDialog;

namespace vorlyn {

class VContactDynamicListModel;
class VContactListModel;
class VContactListView;
class VIconButton;
class VLabel;
class VLineEdit;
class VSexyBack;
class VTagModel;
class VTagView;

/*
 * Window-modal dialog in which the user picks contacts of the per-user store: the left list
 * offers the contacts not yet picked (narrowed by a filter text, a tag cloud and an online
 * switch), the right list holds the picked ones, and four arrow buttons move contacts across.
 * The caller fills the right list with initContactList(), runs exec() and reads contactList().
 * GUI thread only.
 */
class GUI_EXPORT VAddContactDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VAddContactDialog(QWidget *parent = nullptr);
    ~VAddContactDialog() override;

    void initContactList(const VContactList &contacts);
    VContactList contactList() const;
    void setNoEmptyList(bool on) { m_noEmptyList = on; }
    bool noEmptyList() const { return m_noEmptyList; }
    void setOnlyAddModus(bool on);
    bool isOnlyAddModus() const { return m_onlyAddModus; }
    void showOnlyVorlynContacts();

public Q_SLOTS:
    void accept() override;

protected Q_SLOTS:
    void btnMoveAllRightClicked();
    void btnMoveSelRightClicked();
    void btnMoveSelLeftClicked();
    void btnMoveAllLeftClicked();
    void onTagCloudButtonToggled(bool on);
    void doubleClickedListContacts(const QModelIndex &index);
    void doubleClickedListContactsChosen(const QModelIndex &index);
    void filterChanged(const QString &text);
    void updateButtons();
    void onActSortOnlineStatus(bool on);

protected:
    virtual void spawnToolBar();
    virtual void spawnStatusBar();
    virtual QDialogButtonBox *spawnButtonBox();
    bool event(QEvent *event) override;

private:
    friend class ::tst_VAddContactDialog;

    void setupForm();
    bool isOnlyRemoveAbleContactsSelected() const;

    QAction *m_actSortOnlineStatus;
    VTagModel *m_tagModel;
    VContactDynamicListModel *m_contactModel;
    VContactListModel *m_chosenContactModel;
    bool m_noEmptyList = true;
    bool m_onlyAddModus = false;
    VContactList m_initialContactList;

    // Widgets of the form.
    QVBoxLayout *m_verticalLayout3 = nullptr;
    VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *m_sexyBackLayout = nullptr;
    VSexyBack *m_bullBack = nullptr;
    QHBoxLayout *m_bullBackLayout = nullptr;
    VTagView *m_tagCloud = nullptr;
    QWidget *m_tagCloudSpacer = nullptr;
    VLineEdit *m_filterLineEdit = nullptr;
    VIconButton *m_tagCloudButton = nullptr;
    VContactListView *m_leftContactList = nullptr;
    VIconButton *m_moveButton1 = nullptr;
    VIconButton *m_moveButton2 = nullptr;
    VIconButton *m_moveButton3 = nullptr;
    VIconButton *m_moveButton4 = nullptr;
    VLabel *m_headerLabel = nullptr;
    VContactListView *m_rightContactList = nullptr;
};

} // namespace vorlyn

#endif
