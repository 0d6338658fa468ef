#ifndef VORLYN_VTAGSEDITDIALOG_H
#define VORLYN_VTAGSEDITDIALOG_H

#include "vcontact.h"
#include "vorlynapp_export.h"
#include "vtaglist.h"
#include "vtagseditdialogform.h"

#include <QDialog>

class tst_VTagsEditDialog;

namespace vorlyn {

class VContactTagModel;

/*
 * Edits the tags of one contact: every tag the user's contacts carry on the left, the
 * contact's own tags on the right, moved between the two by the arrow buttons, double clicks
 * and drag and drop; a new tag is typed under the left list. The store is written only by
 * Apply, which writes the difference between the right list and the contact's tags as stored at
 * that moment. Callers create it on the heap and run it modally. GUI thread only.
 */
class VORLYNAPP_EXPORT VTagsEditDialog : public QDialog, private Ui::VTagsEditDialogForm
{
    Q_OBJECT

public:
    explicit VTagsEditDialog(const VContact &contact, QWidget *parent = nullptr);
    ~VTagsEditDialog() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnArrowButtonAllToRightClicked();
    void slotOnArrowButtonSelectedToRightClicked();
    void slotOnArrowButtonSelectedToLeftClicked();
    void slotOnArrowButtonAllToLeftClicked();
    void slotOnArrowButtonEditToRightClicked();
    void slotOnApplyButtonClicked();
    void slotOnAfterLeftDndDropped();
    void slotOnAfterRightDndDropped();

private:
    friend class ::tst_VTagsEditDialog;

    void setupList(QListView *view, VContactTagModel *model);
    // The text of the line edit as a new tag, or an invalid tag when it cannot be one.
    VTag typedTag() const;
    // Appends the selected tags of one list to the other, then takes them out of the first.
    void moveSelected(QListView *fromView, VContactTagModel *from, VContactTagModel *to);

    VContact m_contact;
    VContactTagModel *m_allTagsModel = nullptr;
    VContactTagModel *m_contactTagsModel = nullptr;
    VTagList m_tagsAtOpening;
};

} // namespace vorlyn

#endif
