#ifndef VORLYN_VDEBUGDIALOG_H
#define VORLYN_VDEBUGDIALOG_H

#include "gui_export.h"

#include <QDialog>

class QComboBox;
class VDebugMessageView;

/*
 * The developer's window over the program's debug messages: a text filter, a module choice and
 * switches for five columns above the message table. Opening it makes the debug message model
 * keep its messages as rows. The window deletes itself when closed. GUI thread only.
 */
class GUI_EXPORT VDebugDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VDebugDialog(QWidget *parent = nullptr);
    ~VDebugDialog() override;

private Q_SLOTS:
    void addItem(const QString &module);
    void hideTimeColumn(bool show);
    void hideTypeColumn(bool show);
    void hideModuleColumn(bool show);
    void hideFileColumn(bool show);
    void hideLineColumn(bool show);

private:
    void showColumn(int column, bool show);

    QComboBox *m_moduleBox;
    VDebugMessageView *m_messageView;
};

#endif
