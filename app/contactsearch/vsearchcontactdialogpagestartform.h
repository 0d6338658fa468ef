#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGESTARTFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGESTARTFORM_H

#include "vfont.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vsearchcontactdialogstartbutton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

QT_BEGIN_NAMESPACE

// Form of the search start page: three large buttons with a heading, a text and a link each,
// and the check box that skips the page from then on.
class Ui_VSearchContactDialogPageStartForm
{
public:
    QGridLayout *gridLayout = nullptr;
    vorlyn::VLabel *label = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    vorlyn::VSearchContactDialogStartButton *m_startButton1 = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    vorlyn::VLabel *label_8 = nullptr;
    vorlyn::VLabel *label_7 = nullptr;
    vorlyn::VLinkButton *m_linkLabel1 = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    vorlyn::VSearchContactDialogStartButton *m_startButton2 = nullptr;
    QVBoxLayout *vboxLayout1 = nullptr;
    vorlyn::VLabel *label_11 = nullptr;
    vorlyn::VLabel *label_12 = nullptr;
    vorlyn::VLinkButton *m_linkLabel2 = nullptr;
    QHBoxLayout *hboxLayout2 = nullptr;
    vorlyn::VSearchContactDialogStartButton *m_startButton3 = nullptr;
    QVBoxLayout *vboxLayout2 = nullptr;
    vorlyn::VLabel *label_13 = nullptr;
    vorlyn::VLabel *label_14 = nullptr;
    vorlyn::VLinkButton *m_linkLabel3 = nullptr;
    QCheckBox *m_checkBoxDontShowAgain = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        if (form->objectName().isEmpty())
            form->setObjectName(QString::fromUtf8("VSearchContactDialogPageStartForm"));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        int row = 0;
        auto spacer = [&] {
            gridLayout->addItem(
                new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
        };

        label = new vorlyn::VLabel(form);
        label->setObjectName(QString::fromUtf8("label"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setFontType(VFont::VFontType(VFont::Bold | VFont::Big | VFont::DarkGray));
        gridLayout->addWidget(label, row++, 0);
        spacer();

        auto addRow = [&](QHBoxLayout *&hbox, const char *hboxName,
                          vorlyn::VSearchContactDialogStartButton *&button, const char *buttonName,
                          QVBoxLayout *&vbox, const char *vboxName, vorlyn::VLabel *&headline,
                          const char *headlineName, vorlyn::VLabel *&text, const char *textName,
                          vorlyn::VLinkButton *&link, const char *linkName) {
            hbox = new QHBoxLayout();
            hbox->setObjectName(QString::fromUtf8(hboxName));
            hbox->setSpacing(30);
            button = new vorlyn::VSearchContactDialogStartButton(form);
            button->setObjectName(QString::fromUtf8(buttonName));
            button->setFixedSize(177, 77);
            hbox->addWidget(button);
            vbox = new QVBoxLayout();
            vbox->setObjectName(QString::fromUtf8(vboxName));
            vbox->setSpacing(4);
            headline = new vorlyn::VLabel(form);
            headline->setObjectName(QString::fromUtf8(headlineName));
            headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            headline->setWordWrap(true);
            headline->setFontType(VFont::Headline);
            vbox->addWidget(headline);
            text = new vorlyn::VLabel(form);
            text->setObjectName(QString::fromUtf8(textName));
            text->setWordWrap(true);
            text->setFontType(VFont::Bodytext);
            vbox->addWidget(text);
            link = new vorlyn::VLinkButton(form);
            link->setObjectName(QString::fromUtf8(linkName));
            link->setShadeIconAtHover(false);
            vbox->addWidget(link);
            hbox->addLayout(vbox);
            gridLayout->addLayout(hbox, row++, 0);
            spacer();
        };
        addRow(hboxLayout, "hboxLayout", m_startButton1, "m_startButton1", vboxLayout, "vboxLayout",
            label_8, "label_8", label_7, "label_7", m_linkLabel1, "m_linkLabel1");
        addRow(hboxLayout1, "hboxLayout1", m_startButton2, "m_startButton2", vboxLayout1,
            "vboxLayout1", label_11, "label_11", label_12, "label_12", m_linkLabel2,
            "m_linkLabel2");
        addRow(hboxLayout2, "hboxLayout2", m_startButton3, "m_startButton3", vboxLayout2,
            "vboxLayout2", label_13, "label_13", label_14, "label_14", m_linkLabel3,
            "m_linkLabel3");
        m_linkLabel3->setUnderlineAtHover(true);
        m_linkLabel3->setShadeIconAtHover(true);

        m_checkBoxDontShowAgain = new QCheckBox(form);
        m_checkBoxDontShowAgain->setObjectName(QString::fromUtf8("m_checkBoxDontShowAgain"));
        gridLayout->addWidget(m_checkBoxDontShowAgain, row++, 0);

        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget *form)
    {
        Q_UNUSED(form);
        const char *context = "VSearchContactDialogPageStartForm";
        label->setText(QCoreApplication::translate(context, "vorlyn Search", nullptr));
        label_8->setText(QCoreApplication::translate(context, "Rovedavov Search", nullptr));
        label_7->setText(QCoreApplication::translate(context,
            "You know someone and you want add them to your contact list? It doesn't matters "
            "whether vorlyn, ICQ, MSN etc.",
            nullptr));
        m_linkLabel1->setText(QCoreApplication::translate(context, "Search", nullptr));
        label_11->setText(QCoreApplication::translate(context, "Twirl Chat Search", nullptr));
        label_12->setText(QCoreApplication::translate(context,
            "You want to find new peoples in your surrounding and chat with them directly?",
            nullptr));
        m_linkLabel2->setText(QCoreApplication::translate(context, "Search", nullptr));
        label_13->setText(QCoreApplication::translate(context, "Flirt Chat", nullptr));
        label_14->setText(QCoreApplication::translate(context,
            "You want find singles or acquaintances. Want to flirt and have some fun?", nullptr));
        m_linkLabel3->setText(QCoreApplication::translate(context, "Search", nullptr));
        m_checkBoxDontShowAgain->setText(
            QCoreApplication::translate(context, "Do not show this page again", nullptr));
    }
};

namespace Ui {
class VSearchContactDialogPageStartForm : public Ui_VSearchContactDialogPageStartForm
{
};
} // namespace Ui

QT_END_NAMESPACE

#endif
