#ifndef VORLYN_VINPUTFONTTOOLBOX_H
#define VORLYN_VINPUTFONTTOOLBOX_H

#include "gui_export.h"

#include <QFrame>
#include <QTimer>

class QComboBox;
class QFontComboBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QTextCharFormat;
class QTextCursor;
class QToolButton;
class QVBoxLayout;
class tst_VInputFontToolBox;

// The form of the font tool box: its widgets, built in code.
class Ui_VInputFontToolBoxWidget
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QToolButton *btnBold = nullptr;
    QToolButton *btnItalic = nullptr;
    QToolButton *btnUnderline = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QFontComboBox *cmbFont = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;
    QPushButton *btnDefaultFont = nullptr;
    QSpacerItem *horizontalSpacer_3 = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

namespace vorlyn {

class VInputTextEdit;

/*
 * The popup with which the user sets bold, italic, underline, size and family of the message
 * text, or goes back to the default chat font. Every control acts on the edit at once; closing
 * the box hands the chosen format to the edit, which keeps and stores it. Internal to the widget
 * library: only the chat input area makes one (exported for its tests). GUI thread only.
 */
class GUI_EXPORT VInputFontToolBox : public QFrame, private Ui_VInputFontToolBoxWidget
{
    Q_OBJECT

public:
    VInputFontToolBox(VInputTextEdit *edit, QWidget *parent);
    ~VInputFontToolBox() override;

public Q_SLOTS:
    void setVisible(bool visible) override;
    void setCurrentInformations();

private Q_SLOTS:
    void on_btnBold_clicked();
    void on_btnItalic_clicked();
    void on_btnUnderline_clicked();
    void on_btnDefaultFont_clicked();
    void currentFontChanged(const QFont &font);
    void currentIndexChanged(const QString &text);
    void connectAgain();

private:
    friend class ::tst_VInputFontToolBox;

    void mergeFormatOnSelection(QTextCursor cursor, const QTextCharFormat &format);
    void selectFontSize(int pointSize);
    void connectCombos();
    void disconnectCombos();
    void makeFormatLink();
    void cutFormatLink();

    VInputTextEdit *textEdit;
    QMetaObject::Connection m_fontLink;
    QMetaObject::Connection m_sizeLink;
    QMetaObject::Connection m_formatLink;
    // Ends the format link a moment after the box closed; a new show stops it.
    QTimer m_linkEnd;
};

} // namespace vorlyn

#endif
