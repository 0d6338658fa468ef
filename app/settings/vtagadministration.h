#ifndef VORLYN_VTAGADMINISTRATION_H
#define VORLYN_VTAGADMINISTRATION_H

#include "vorlynapp_export.h"
#include "vsettingswidget.h"

#include <QItemSelection>
#include <QPointer>

class QLabel;
class QListView;
class QTabWidget;

namespace vorlyn {

class VAddContactDialog;
class VContactListModel;
class VContactListView;
class VIconButton;
class VTagModel;

// The widgets of the tag page.
class Ui_VTagAdministrationForm
{
public:
    QTabWidget *tabWidget = nullptr;
    QWidget *tab = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QListView *m_TagView = nullptr;
    VIconButton *m_AddTagButton = nullptr;
    VIconButton *m_RemoveTagButton = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *m_CurrentTagLabel = nullptr;
    VContactListView *m_ContactView = nullptr;
    VIconButton *m_AddContactButton = nullptr;
    VIconButton *m_RemoveContactButton = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

/*
 * The settings page on which the user manages the tags of the contacts in the per-user store:
 * the tags with their counts on the left, the contacts of the selected tag on the right. New
 * tags, removed tags and the contacts given or denied a tag are written to the store at once,
 * always under the tag's stored (untranslated) text; the page hides the dialog's Save and
 * Cancel and has nothing to load or save. GUI thread only; the live contact model behind the
 * tag list computes in a worker thread of its own.
 */
class VORLYNAPP_EXPORT VTagAdministration : public VSettingsWidget,
                                            private Ui_VTagAdministrationForm
{
    Q_OBJECT

public:
    explicit VTagAdministration(QWidget *parent = nullptr);
    ~VTagAdministration() override;

    QString title() override;
    VSettingsPageId id() const override;
    bool enableSaveButton() const override;
    bool isCancelButtonVisible() const override;
    bool isSaveButtonVisible() const override;
    void load() override;
    void save() override;

private slots:
    void selectionChangedOnTagView(
        const QItemSelection &selected, const QItemSelection &deselected);
    void selectionChangedOnContactView(
        const QItemSelection &selected, const QItemSelection &deselected);
    void addTag();
    void addContact();
    void removeTag();
    void removeContact();

private:
    // The stored text of the tag view's current tag; empty when there is none.
    QString currentTag() const;

    QPointer<VTagModel> m_tagModel;
    QPointer<VContactListModel> m_contactListModel;
    QPointer<VAddContactDialog> m_addContactDialog;
};

} // namespace vorlyn

#endif
