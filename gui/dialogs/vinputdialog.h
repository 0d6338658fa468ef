#ifndef VORLYN_VINPUTDIALOG_H
#define VORLYN_VINPUTDIALOG_H

#include "gui_export.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;
class tst_VInputDialog;

namespace vorlyn {

class VSexyBack;
class VStatusBar;

// The widgets of the input dialog: prompt and input over the skin's background, the buttons on
// a status bar with the logo. The combo box and the spin box stay hidden.
class Ui_VInputDialogForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *vboxLayout1 = nullptr;
    QLabel *m_textLabel = nullptr;
    QLineEdit *m_lineEdit = nullptr;
    QComboBox *m_comboBox = nullptr;
    QSpinBox *m_spinBox = nullptr;
    VStatusBar *m_statusBar = nullptr;
    QWidget *m_statusBarWidget = nullptr;
    QGridLayout *gridLayout1 = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    void setupUi(QDialog *form);
    void retranslateUi(QDialog *form);
};

/*
 * A small modal dialog that asks for one line of text, centred on the primary screen. Only
 * getText() is public. GUI thread only; getText() runs a nested event loop.
 */
class GUI_EXPORT VInputDialog : public QDialog, private Ui_VInputDialogForm
{
    Q_OBJECT

public:
    // The entered text when Ok was pressed, otherwise an empty text; *ok tells which.
    static QString getText(QWidget *parent, const QString &title, const QString &label,
        QLineEdit::EchoMode mode = QLineEdit::Normal, const QString &text = QString(),
        bool *ok = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

private Q_SLOTS:
    void slotOnButtonClicked(QAbstractButton *button);

private:
    friend class ::tst_VInputDialog;

    VInputDialog(QWidget *parent, Qt::WindowFlags flags);
    ~VInputDialog() override;

    QString title() const;
    void setTitle(const QString &title);
    QString text() const;
    void setText(const QString &text);
    QMessageBox::StandardButtons buttons() const;
    void setButtons(QMessageBox::StandardButtons buttons);
    QMessageBox::StandardButton defaultButton() const;
    void setDefaultButton(QMessageBox::StandardButton button);
    QMessageBox::StandardButton pressedButton() const { return m_pressedButton; }
    void jamSize();
    void showEvent(QShowEvent *event) override;

    QMessageBox::StandardButton m_pressedButton = QMessageBox::NoButton;
    QWidget *m_currentInput = nullptr;
};

} // namespace vorlyn

#endif
