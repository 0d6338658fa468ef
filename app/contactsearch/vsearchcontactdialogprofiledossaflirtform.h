#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEDOSSAFLIRTFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEDOSSAFLIRTFORM_H

// The form of a found single profile's pane, written the way uic writes a form: the header row
// with the nickname, read-only fields in a grid of four columns and the picture at the right.
// retranslateUi sets the texts in the context "VSearchContactDialogProfileDossaFlirtForm". The
// header shows a name that a stranger chose: it is plain text.

#include "vcontactavatar.h"
#include "vlabel.h"
#include "vlineedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTextEdit>
#include <QWidget>

class Ui_VSearchContactDialogProfileDossaFlirtForm
{
public:
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *headerLayout = nullptr;
    vorlyn::VLabel *vlabel = nullptr;
    vorlyn::VLabel *m_profile = nullptr;
    QSpacerItem *headerSpacer = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QHBoxLayout *avatarLayout = nullptr;
    QSpacerItem *avatarSpacerLeft = nullptr;
    vorlyn::VContactAvatar *m_avatarWidget = nullptr;
    QSpacerItem *avatarSpacerRight = nullptr;
    QHBoxLayout *zipCityLayout = nullptr;
    vorlyn::VLabel *vlabel_2 = nullptr;
    vorlyn::VLabel *vlabel_3 = nullptr;
    vorlyn::VLabel *vlabel_4 = nullptr;
    vorlyn::VLabel *vlabel_5 = nullptr;
    vorlyn::VLabel *vlabel_6 = nullptr;
    vorlyn::VLabel *vlabel_7 = nullptr;
    vorlyn::VLabel *vlabel_8 = nullptr;
    vorlyn::VLabel *vlabel_9 = nullptr;
    vorlyn::VLabel *vlabel_10 = nullptr;
    vorlyn::VLabel *vlabel_11 = nullptr;
    vorlyn::VLabel *vlabel_12 = nullptr;
    vorlyn::VLabel *vlabel_13 = nullptr;
    vorlyn::VLabel *vlabel_14 = nullptr;
    QLineEdit *m_lineEdit1 = nullptr;
    QLineEdit *m_lineEdit2 = nullptr;
    QLineEdit *m_lineEdit3 = nullptr;
    QLineEdit *m_lineEdit4 = nullptr;
    QLineEdit *m_lineEdit5 = nullptr;
    QLineEdit *m_lineEdit6 = nullptr;
    QLineEdit *m_lineEdit8 = nullptr;
    QLineEdit *m_lineEdit9 = nullptr;
    QLineEdit *m_lineEdit10 = nullptr;
    QLineEdit *m_lineEdit11 = nullptr;
    QLineEdit *m_lineEdit12 = nullptr;
    vorlyn::VLineEdit *m_lineEdit7 = nullptr;
    QTextEdit *m_textEdit1 = nullptr;
    QTextEdit *m_textEdit2 = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VSearchContactDialogProfileDossaFlirtForm");
        form->resize(560, 400);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName("gridLayout");

        headerLayout = new QHBoxLayout();
        headerLayout->setObjectName("headerLayout");
        headerLayout->setSpacing(4);
        vlabel = headline(form, "vlabel");
        headerLayout->addWidget(vlabel);
        m_profile = headline(form, "m_profile");
        headerLayout->addWidget(m_profile);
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
        gridLayout->addWidget(vlabel_6, 5, 2, 1, 1);
        m_lineEdit5 = lineEdit(form, "m_lineEdit5");
        gridLayout->addWidget(m_lineEdit5, 5, 3, 1, 1);
        vlabel_7 = fieldLabel(form, "vlabel_7");
        gridLayout->addWidget(vlabel_7, 6, 0, 1, 1);
        m_lineEdit6 = lineEdit(form, "m_lineEdit6");
        gridLayout->addWidget(m_lineEdit6, 6, 1, 1, 1);
        vlabel_8 = fieldLabel(form, "vlabel_8");
        gridLayout->addWidget(vlabel_8, 6, 2, 1, 1);
        m_lineEdit10 = lineEdit(form, "m_lineEdit10");
        gridLayout->addWidget(m_lineEdit10, 6, 3, 1, 1);
        vlabel_9 = fieldLabel(form, "vlabel_9");
        gridLayout->addWidget(vlabel_9, 7, 0, 1, 1);
        m_lineEdit7 = lineEdit<vorlyn::VLineEdit>(form, "m_lineEdit7");
        gridLayout->addWidget(m_lineEdit7, 7, 1, 1, 1);
        vlabel_10 = fieldLabel(form, "vlabel_10");
        gridLayout->addWidget(vlabel_10, 7, 2, 1, 1);
        m_lineEdit11 = lineEdit(form, "m_lineEdit11");
        gridLayout->addWidget(m_lineEdit11, 7, 3, 1, 1);
        vlabel_11 = fieldLabel(form, "vlabel_11", true);
        gridLayout->addWidget(vlabel_11, 8, 0, 1, 1);
        m_textEdit1 = textEdit(form, "m_textEdit1");
        gridLayout->addWidget(m_textEdit1, 8, 1, 1, 1);
        vlabel_12 = fieldLabel(form, "vlabel_12", true);
        gridLayout->addWidget(vlabel_12, 8, 2, 1, 1);
        m_textEdit2 = textEdit(form, "m_textEdit2");
        gridLayout->addWidget(m_textEdit2, 8, 3, 1, 1);
        vlabel_14 = fieldLabel(form, "vlabel_14");
        gridLayout->addWidget(vlabel_14, 9, 2, 1, 1);
        m_lineEdit12 = lineEdit(form, "m_lineEdit12");
        gridLayout->addWidget(m_lineEdit12, 9, 3, 1, 1);
        vlabel_13 = fieldLabel(form, "vlabel_13");
        gridLayout->addWidget(vlabel_13, 9, 0, 1, 1);
        zipCityLayout = new QHBoxLayout();
        zipCityLayout->setObjectName("zipCityLayout");
        m_lineEdit8 = lineEdit(form, "m_lineEdit8");
        m_lineEdit8->setMaximumWidth(110);
        zipCityLayout->addWidget(m_lineEdit8);
        m_lineEdit9 = lineEdit(form, "m_lineEdit9");
        zipCityLayout->addWidget(m_lineEdit9);
        gridLayout->addLayout(zipCityLayout, 9, 1, 1, 1);

        avatarLayout = new QHBoxLayout();
        avatarLayout->setObjectName("avatarLayout");
        avatarSpacerLeft = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        avatarLayout->addItem(avatarSpacerLeft);
        m_avatarWidget = new vorlyn::VContactAvatar(form);
        m_avatarWidget->setObjectName("m_avatarWidget");
        m_avatarWidget->setFixedSize(88, 88);
        avatarLayout->addWidget(m_avatarWidget);
        avatarSpacerRight = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        avatarLayout->addItem(avatarSpacerRight);
        gridLayout->addLayout(avatarLayout, 2, 2, 3, 2);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *const context = "VSearchContactDialogProfileDossaFlirtForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Form"));
        vlabel->setText(QCoreApplication::translate(context, "Profile"));
        vlabel_2->setText(QCoreApplication::translate(context, "Nickname"));
        vlabel_3->setText(QCoreApplication::translate(context, "Gender"));
        vlabel_4->setText(QCoreApplication::translate(context, "Age"));
        vlabel_5->setText(QCoreApplication::translate(context, "Country"));
        vlabel_6->setText(QCoreApplication::translate(context, "Languages"));
        vlabel_7->setText(QCoreApplication::translate(context, "Family status"));
        vlabel_8->setText(QCoreApplication::translate(context, "Physique"));
        vlabel_9->setText(QCoreApplication::translate(context, "Eye color"));
        vlabel_10->setText(QCoreApplication::translate(context, "Hair color"));
        vlabel_11->setText(QCoreApplication::translate(context, "Interests"));
        vlabel_12->setText(QCoreApplication::translate(context, "About me"));
        vlabel_13->setText(QCoreApplication::translate(context, "Zip code / City"));
        vlabel_14->setText(QCoreApplication::translate(context, "Hobbies"));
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
    static vorlyn::VLabel *fieldLabel(QWidget *form, const char *name, bool top = false)
    {
        auto *label = new vorlyn::VLabel(form);
        label->setObjectName(name);
        label->setFontType(vorlyn::VFont::Bodytext);
        label->setAlignment(Qt::AlignRight | (top ? Qt::AlignTop : Qt::AlignVCenter));
        return label;
    }
    template <typename Edit = QLineEdit> static Edit *lineEdit(QWidget *form, const char *name)
    {
        auto *edit = new Edit(form);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    }
    static QTextEdit *textEdit(QWidget *form, const char *name)
    {
        auto *edit = new QTextEdit(form);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setAcceptRichText(false);
        return edit;
    }
};

namespace Ui {
class VSearchContactDialogProfileDossaFlirtForm
    : public Ui_VSearchContactDialogProfileDossaFlirtForm
{
};
} // namespace Ui

#endif
