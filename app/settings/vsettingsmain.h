#ifndef VORLYN_VSETTINGSMAIN_H
#define VORLYN_VSETTINGSMAIN_H

#include "ui_vsettingsmain.h"
#include "vorlynapp_export.h"
#include "vsimpletoolboxbutton.h"
#include "vtoolbar.h"

#include <QDialog>
#include <QPointer>

class QUndoStack;
class tst_VSettingsMain;

namespace vorlyn {

class VSettingsWidget;
class VSimpleToolBoxArea;
class VSimpleToolBoxButton;
class VToolBar;

/*
 * The program's one settings window: a tool box of sections with their page buttons on the
 * left, the pages in a stack on the right, Back and Forward over a history of page switches.
 * It builds its own pages and borrows those of the application plug-ins, which outlive it and
 * are detached again when it dies. Loads every page when built and after every close, saves
 * every page on Save. A single instance, created on first use, destroyed when closed. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VSettingsMain : public QDialog, public Ui_settingsmainform
{
    Q_OBJECT

public:
    // The dialog, built (hidden) when none exists.
    static VSettingsMain *instance();
    ~VSettingsMain() override;

    // The id of the page shown, -1 while the stack is empty.
    int currentPageId() const;
    // Shows the page at that stack index and sets Save and Cancel as the page asks.
    void setCurrentPage(int index);
    VSimpleToolBoxButton *currentPageButton() const { return m_currentPageButton; }
    void setCurrentPageButton(VSimpleToolBoxButton *button) { m_currentPageButton = button; }
    QUndoStack *undoStack() const { return m_undoStack; }

public Q_SLOTS:
    // Brings the window up at the page with that id; -1 is the first page.
    void openSettingsDialog(int pageId);

protected Q_SLOTS:
    void on_saveButton_clicked();
    void on_cancelButton_clicked();
    void undo(bool checked);
    void redo(bool checked);
    void showSettingsWidget();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class ::tst_VSettingsMain;

    VSettingsMain();

    void buildPages();
    void addPage(
        VSimpleToolBoxArea *area, const QString &icon, const QString &text, VSettingsWidget *page);
    void mergePluginPages();
    // Pushes a switch to the page at index selected by button, unless exactly that switch is
    // the one in place.
    void pushSwitch(int index, VSimpleToolBoxButton *button);
    void updateHistoryActions();
    void bringUp();
    void loadAllPages();

    QPointer<VSimpleToolBoxButton> m_currentPageButton;
    QPointer<VToolBar> m_toolBar;
    QUndoStack *m_undoStack = nullptr;
    VSimpleToolBoxArea *m_generalArea = nullptr;
    VSimpleToolBoxArea *m_accountsArea = nullptr;
    VSimpleToolBoxArea *m_phoneArea = nullptr;
    VSimpleToolBoxArea *m_applicationArea = nullptr;
    VSimpleToolBoxArea *m_contactListArea = nullptr;
};

} // namespace vorlyn

#endif
