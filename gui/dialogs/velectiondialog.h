#ifndef VORLYN_VELECTIONDIALOG_H
#define VORLYN_VELECTIONDIALOG_H

#include "gui_export.h"
#include "vlanguage.h"
#include "vlistview.h"

#include <QDialog>
#include <QSortFilterProxyModel>

class QDialogButtonBox;
class tst_VElectionDialog;

namespace vorlyn {

class VSexyBack;
class VStatusBar;

/*
 * The dialog in which the user ticks any number of entries in a grid of check boxes; it elects
 * the languages the user has mastered. It sizes itself so that the entries fill three columns.
 * GUI thread only.
 */
class GUI_EXPORT VElectionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VElectionDialog(QWidget *parent = nullptr);
    ~VElectionDialog() override;

    // Runs the dialog modally over every known language, the chosen ones ticked and first;
    // returns the ticked languages in the order of VLanguage::all(), or the given list when the
    // user cancels.
    static QList<VLanguage> electLanguages(const QList<VLanguage> &chosen, QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::tst_VElectionDialog;

    void refreshDialog();

    VSexyBack *m_sexyBack;
    VListView *m_listView;
    VStatusBar *m_statusBar;
    QDialogButtonBox *m_buttonBox;
    // The caption a caller gave (untranslated source and comment); kept across re-translation.
    const char *m_captionSource = nullptr;
    const char *m_captionComment = nullptr;
};

/*
 * Sorts the entries that were chosen before first, each group in the locale's alphabetical
 * order; ticking does not move an entry. Filters nothing.
 */
class GUI_EXPORT VElectionDialogProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit VElectionDialogProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

/*
 * Cells of equal size; a mouse release anywhere on an entry toggles its check.
 */
class GUI_EXPORT VElectionDialogDelegate : public VListViewDelegate
{
    Q_OBJECT

public:
    explicit VElectionDialogDelegate(VListView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
};

} // namespace vorlyn

#endif
