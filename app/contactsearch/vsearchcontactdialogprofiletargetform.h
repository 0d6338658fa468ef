#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILETARGETFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILETARGETFORM_H

// The form of a found service user's pane, written the way uic writes a form: the header row
// with the user's name, read-only fields in a grid of four columns and the picture at the
// right. retranslateUi sets the texts in the context "VSearchContactDialogProfileTargetForm".
// The header shows a name that a stranger chose: it is plain text.

#include "vcontactavatar.h"
#include "vlabel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTextEdit>
#include <QWidget>

class Ui_VSearchContactDialogProfileTargetForm
{
public:
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *headerLayout = nullptr;
    vorlyn::VLabel *vlabel = nullptr;
    vorlyn::VLabel *m_profileName = nullptr;
    QSpacerItem *headerSpacer = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    vorlyn::VLabel *vlabel_2 = nullptr;
    QLineEdit *m_lineEdit1 = nullptr;
    vorlyn::VLabel *vlabel_3 = nullptr;
    QLineEdit *m_lineEdit2 = nullptr;
    vorlyn::VLabel *vlabel_4 = nullptr;
    QLineEdit *m_lineEdit3 = nullptr;
    vorlyn::VLabel *vlabel_5 = nullptr;
    QLineEdit *m_lineEdit4 = nullptr;
    vorlyn::VLabel *vlabel_6 = nullptr;
    QLineEdit *m_lineEdit5 = nullptr;
    vorlyn::VLabel *vlabel_7 = nullptr;
    QLineEdit *m_lineEdit7 = nullptr;
    vorlyn::VLabel *vlabel_8 = nullptr;
    QLineEdit *m_lineEdit6 = nullptr;
    vorlyn::VLabel *vlabel_9 = nullptr;
    QLineEdit *m_lineEdit8 = nullptr;
    vorlyn::VLabel *vlabel_10 = nullptr;
    QTextEdit *m_textEdit1 = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        if (form->objectName().isEmpty())
            form->setObjectName("VSearchContactDialogProfileTargetForm");
        form->resize(520, 320);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName("gridLayout");

        headerLayout = new QHBoxLayout();
        headerLayout->setObjectName("headerLayout");
        headerLayout->setSpacing(4);
        vlabel = headline(form, "vlabel");
        headerLayout->addWidget(vlabel);
        m_profileName = headline(form, "m_profileName");
        headerLayout->addWidget(m_profileName);
        headerSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        headerLayout->addItem(headerSpacer);
        gridLayout->addLayout(headerLayout, 0, 0, 1, 4);
        verticalSpacer = new QSpacerItem(20, 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
        gridLayout->addItem(verticalSpacer, 1, 0, 1, 1);

        vlabel_2 = fieldLabel(form, "vlabel_2");
        gridLayout->addWidget(vlabel_2, 2, 0, 1, 1);
        m_lineEdit1 = lineEdit(form, "m_lineEdit1");
        gridLayout->addWidget(m_lineEdit1, 2, 1, 1, 1);
        vlabel_3 = fieldLabel(form, "vlabel_3");
        gridLayout->addWidget(vlabel_3, 3, 0, 1, 1);
        m_lineEdit2 = lineEdit(form, "m_lineEdit2");
        gridLayout->addWidget(m_lineEdit2, 3, 1, 1, 1);
        vlabel_4 = fieldLabel(form, "vlabel_4");
        gridLayout->addWidget(vlabel_4, 4, 0, 1, 1);
        m_lineEdit3 = lineEdit(form, "m_lineEdit3");
        gridLayout->addWidget(m_lineEdit3, 4, 1, 1, 1);
        vlabel_5 = fieldLabel(form, "vlabel_5");
        gridLayout->addWidget(vlabel_5, 5, 0, 1, 1);
        m_lineEdit4 = lineEdit(form, "m_lineEdit4");
        gridLayout->addWidget(m_lineEdit4, 5, 1, 1, 1);
        vlabel_6 = fieldLabel(form, "vlabel_6");
        gridLayout->addWidget(vlabel_6, 6, 0, 1, 1);
        m_lineEdit5 = lineEdit(form, "m_lineEdit5");
        gridLayout->addWidget(m_lineEdit5, 6, 1, 1, 1);
        vlabel_7 = fieldLabel(form, "vlabel_7");
        gridLayout->addWidget(vlabel_7, 6, 2, 1, 1);
        m_lineEdit7 = lineEdit(form, "m_lineEdit7");
        gridLayout->addWidget(m_lineEdit7, 6, 3, 1, 1);
        vlabel_8 = fieldLabel(form, "vlabel_8");
        gridLayout->addWidget(vlabel_8, 7, 0, 1, 1);
        m_lineEdit6 = lineEdit(form, "m_lineEdit6");
        gridLayout->addWidget(m_lineEdit6, 7, 1, 1, 1);
        vlabel_9 = fieldLabel(form, "vlabel_9");
        gridLayout->addWidget(vlabel_9, 7, 2, 1, 1);
        m_lineEdit8 = lineEdit(form, "m_lineEdit8");
        gridLayout->addWidget(m_lineEdit8, 7, 3, 1, 1);
        vlabel_10 = fieldLabel(form, "vlabel_10");
        vlabel_10->setAlignment(Qt::AlignRight | Qt::AlignTop);
        gridLayout->addWidget(vlabel_10, 8, 0, 1, 1);
        m_textEdit1 = new QTextEdit(form);
        m_textEdit1->setObjectName("m_textEdit1");
        m_textEdit1->setReadOnly(true);
        m_textEdit1->setAcceptRichText(false);
        gridLayout->addWidget(m_textEdit1, 8, 1, 1, 3);

        m_avatarWidget = new vorlyn::VContactAvatar(form);
        m_avatarWidget->setObjectName("m_avatarWidget");
        m_avatarWidget->setFixedSize(121, 121);
        gridLayout->addWidget(m_avatarWidget, 2, 2, 4, 2);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *const context = "VSearchContactDialogProfileTargetForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Form"));
        vlabel->setText(QCoreApplication::translate(context, "Profile"));
        vlabel_2->setText(QCoreApplication::translate(context, "Vorlyn Name"));
        vlabel_3->setText(QCoreApplication::translate(context, "Vorlyn Id"));
        vlabel_4->setText(QCoreApplication::translate(context, "First name"));
        vlabel_5->setText(QCoreApplication::translate(context, "Last name"));
        vlabel_6->setText(QCoreApplication::translate(context, "Gender"));
        vlabel_7->setText(QCoreApplication::translate(context, "Languages"));
        vlabel_8->setText(QCoreApplication::translate(context, "City"));
        vlabel_9->setText(QCoreApplication::translate(context, "Country"));
        vlabel_10->setText(QCoreApplication::translate(context, "About me"));
    }

private:
    static vorlyn::VLabel *headline(QWidget *form, const char *name)
    {
        auto *label = new vorlyn::VLabel(form);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setFontType(vorlyn::VFont::Headline);
        return label;
    }
    static vorlyn::VLabel *fieldLabel(QWidget *form, const char *name)
    {
        auto *label = new vorlyn::VLabel(form);
        label->setObjectName(name);
        label->setFontType(vorlyn::VFont::Bodytext);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    static QLineEdit *lineEdit(QWidget *form, const char *name)
    {
        auto *edit = new QLineEdit(form);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    }
};

namespace Ui {
class VSearchContactDialogProfileTargetForm : public Ui_VSearchContactDialogProfileTargetForm
{
};
} // namespace Ui

#endif
