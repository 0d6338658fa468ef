#ifndef VORLYN_VWAITDIALOG_H
#define VORLYN_VWAITDIALOG_H

#include "gui_export.h"

#include <QDialog>
#include <QPixmap>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace vorlyn {

class VSexyBack;

// The widgets of the wait dialog: picture and text side by side over the skin's background,
// an endless busy bar below them and an empty button box.
class Ui_VWaitDialogForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *vboxLayout1 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *m_textLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    void setupUi(QDialog *form);
    void retranslateUi(QDialog *form);
};

/*
 * A small modal dialog that tells the user an operation is running: a picture, a rich text and
 * an endless busy bar, centred on the primary screen. It has no buttons and never closes
 * itself; whoever opens it closes or deletes it when the operation ends. GUI thread only.
 */
class GUI_EXPORT VWaitDialog : public QDialog, private Ui_VWaitDialogForm
{
    Q_OBJECT

public:
    explicit VWaitDialog(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~VWaitDialog() override;

    QString title() const;
    void setTitle(const QString &title);
    QString text() const;
    void setText(const QString &text);
    // The label's picture; a null pixmap when none is set.
    QPixmap picture() const;
    void setPicture(const QPixmap &picture);
};

} // namespace vorlyn

#endif
