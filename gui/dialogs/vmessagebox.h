#ifndef VORLYN_VMESSAGEBOX_H
#define VORLYN_VMESSAGEBOX_H

#include "gui_export.h"
#include "vstyle.h"

#include <QDialog>
#include <QMap>
#include <QMessageBox>

class QAbstractButton;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class tst_VMessageBox;

namespace vorlyn {

class VSexyBack;

// The widgets of the message box: the painted background, the group box that carries the
// kind's picture, the text and the button box.
class Ui_VMessageBoxForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *m_textLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    void setupUi(QDialog *form);
    void retranslateUi(QDialog *form);
};

/*
 * The program's modal message dialog: a picture, a rich text and centred buttons of at least
 * 90 pixels on the skin's background. The static functions build a box, run it and answer the
 * standard button the user chose, or a cancelling one when the box was closed without a button.
 * Links in the text open only for web, mail and the program's own addresses. GUI thread only;
 * the button styles nominated for the next box are process-wide.
 */
class GUI_EXPORT VMessageBox : public QDialog, private Ui_VMessageBoxForm
{
    Q_OBJECT

public:
    using ButtonTexts = QMap<QMessageBox::StandardButton, QString>;
    using ButtonStyles = QMap<QMessageBox::StandardButton, VStyle::VSpecialStylingType>;

    explicit VMessageBox(QWidget *parent = nullptr);
    ~VMessageBox() override;

    QString title() const;
    void setTitle(const QString &title);
    QString text() const;
    void setText(const QString &text);
    QString icon() const;
    void setIcon(const QString &path);

    QMessageBox::StandardButtons buttons() const;
    void setButtons(QMessageBox::StandardButtons buttons);
    QMessageBox::StandardButton defaultButton() const;
    void setDefaultButton(QMessageBox::StandardButton button);
    ButtonTexts buttonTexts() const;
    void setButtonTexts(const ButtonTexts &texts);
    ButtonStyles buttonStyles() const;
    void setButtonStyles(const ButtonStyles &styles);

    QMessageBox::StandardButton pressedButton() const { return m_pressedButton; }

    // Styles for the buttons of the next box that one of the static functions shows.
    static void nominateNextButtonStyles(ButtonStyles styles);

    static QMessageBox::StandardButton critical(const QString &icon, QWidget *parent,
        const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton critical(const QString &icon, QWidget *parent,
        const QString &title, const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title,
        const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());

    static QMessageBox::StandardButton information(const QString &icon, QWidget *parent,
        const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton information(const QString &icon, QWidget *parent,
        const QString &title, const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title,
        const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());

    static QMessageBox::StandardButton question(const QString &icon, QWidget *parent,
        const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton question(const QString &icon, QWidget *parent,
        const QString &title, const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title,
        const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());

    static QMessageBox::StandardButton warning(const QString &icon, QWidget *parent,
        const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton warning(const QString &icon, QWidget *parent,
        const QString &title, const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title,
        const QString &headline, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        const ButtonTexts &buttonTexts = ButtonTexts());

private Q_SLOTS:
    void slotOnButtonClicked(QAbstractButton *button);
    void soonLinkActivated(const QString &link);

private:
    friend class ::tst_VMessageBox;

    static QMessageBox::StandardButton execDialog(const QString &icon, QWidget *parent,
        const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, const ButtonTexts &buttonTexts);
    static QString oneTextFromTwo(const QString &headline, const QString &text);
    static QMessageBox::StandardButton buttonForCancel(QMessageBox::StandardButton pressed,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

    QMessageBox::StandardButton m_pressedButton = QMessageBox::NoButton;
    static ButtonStyles s_nextButtonStyles;
};

} // namespace vorlyn

#endif
