#ifndef VORLYN_VOVERVIEWPAGEFORM_H
#define VORLYN_VOVERVIEWPAGEFORM_H

// The form of the own-profile overview, written the way uic writes a form: setupUi builds the
// widgets into the given widget, retranslateUi sets the texts in the context
// "VOverviewPageClass".

#include "vfont.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "voverviewprofile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VOverviewPageClass
{
public:
    QGridLayout *gridLayout_4 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    vorlyn::VLabel *vlabel = nullptr;
    vorlyn::VLabel *vlabel_2 = nullptr;

    vorlyn::VOverviewProfile *m_VorlynMeWidget = nullptr;
    QWidget *widget = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    vorlyn::VLinkButton *m_VorlynMeButton2 = nullptr;
    vorlyn::VLabel *vlabel_3 = nullptr;
    vorlyn::VLinkButton *m_VorlynMeButton = nullptr;

    vorlyn::VOverviewProfile *m_OwnProfileWidget = nullptr;
    QWidget *widget_4 = nullptr;
    QGridLayout *gridLayout = nullptr;
    vorlyn::VLinkButton *m_ProfileButton2 = nullptr;
    vorlyn::VLabel *label_2 = nullptr;
    vorlyn::VLinkButton *m_ProfileButton = nullptr;

    vorlyn::VOverviewProfile *m_SingleWidget = nullptr;
    QWidget *widget_6 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    vorlyn::VLinkButton *m_SingleButton2 = nullptr;
    vorlyn::VLabel *label_6 = nullptr;
    QCheckBox *m_SingleCheckBox = nullptr;
    vorlyn::VLinkButton *m_SingleButton = nullptr;

    vorlyn::VOverviewProfile *m_TwirlChatWidget = nullptr;
    QWidget *widget_5 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    vorlyn::VLinkButton *m_TwirlChatButton2 = nullptr;
    vorlyn::VLabel *label_4 = nullptr;
    QCheckBox *m_TwirlChatCheckBox = nullptr;
    vorlyn::VLinkButton *m_TwirlChatButton = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VOverviewPageClass");
        form->resize(842, 519);
        gridLayout_4 = new QGridLayout(form);
        gridLayout_4->setObjectName("gridLayout_4");
        gridLayout_4->setSpacing(6);
        gridLayout_4->setContentsMargins(11, 11, 11, 11);

        verticalLayout = new QVBoxLayout;
        verticalLayout->setSpacing(6);
        vlabel = new vorlyn::VLabel(form);
        vlabel->setObjectName("vlabel");
        vlabel->setFontType(vorlyn::VFont::Headline);
        vlabel->setIndent(15);
        vlabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        verticalLayout->addWidget(vlabel);
        vlabel_2 = new vorlyn::VLabel(form);
        vlabel_2->setObjectName("vlabel_2");
        vlabel_2->setFontType(vorlyn::VFont::Bodytext);
        vlabel_2->setWordWrap(true);
        vlabel_2->setIndent(15);
        vlabel_2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        vlabel_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        verticalLayout->addWidget(vlabel_2);
        gridLayout_4->addLayout(verticalLayout, 0, 0, 1, 2);

        addRow(form, 1, m_VorlynMeWidget, "m_VorlynMeWidget", widget, "widget", gridLayout_5,
            "gridLayout_5", m_VorlynMeButton2, "m_VorlynMeButton2", vlabel_3, "vlabel_3", nullptr,
            nullptr, m_VorlynMeButton, "m_VorlynMeButton");
        addRow(form, 2, m_OwnProfileWidget, "m_OwnProfileWidget", widget_4, "widget_4", gridLayout,
            "gridLayout", m_ProfileButton2, "m_ProfileButton2", label_2, "label_2", nullptr,
            nullptr, m_ProfileButton, "m_ProfileButton");
        addRow(form, 3, m_SingleWidget, "m_SingleWidget", widget_6, "widget_6", gridLayout_2,
            "gridLayout_2", m_SingleButton2, "m_SingleButton2", label_6, "label_6",
            &m_SingleCheckBox, "m_SingleCheckBox", m_SingleButton, "m_SingleButton");
        addRow(form, 4, m_TwirlChatWidget, "m_TwirlChatWidget", widget_5, "widget_5", gridLayout_3,
            "gridLayout_3", m_TwirlChatButton2, "m_TwirlChatButton2", label_4, "label_4",
            &m_TwirlChatCheckBox, "m_TwirlChatCheckBox", m_TwirlChatButton, "m_TwirlChatButton");

        gridLayout_4->addItem(
            new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *)
    {
        vlabel->setText(tr("Profile overview for %2 (vorlyn ID %1)"));
        vlabel_2->setText(tr("You are able to create several independent profiles in vorlyn. This "
                             "way, other users can find you easier."));
        m_VorlynMeButton2->setText(tr("Contact Profile Page"));
        vlabel_3->setText(tr("Hier kannst du angeben, was Besucher deiner Profilepage sehen "
                             "dürfen und wie sie mit Dir in Kontakt treten können."));
        m_VorlynMeButton->setText(tr("Profil konfigurieren"));
        m_ProfileButton2->setText(tr("vorlyn Profile"));
        label_2->setText(tr("Hier können Sie allgemeine Daten zu Ihrer Person angeben, aber auch "
                            "private Daten hinterlegen, die nur von Ihren Kontakten gesehen "
                            "werden können."));
        m_ProfileButton->setText(tr("Profil konfigurieren"));
        m_SingleButton2->setText(tr("Flirt Profile"));
        label_6->setText(tr("Erstellen Sie ein Profil, um mit anderen Leuten zu flirten oder neue "
                            "Freunde zu finden."));
        m_SingleCheckBox->setText(tr("Aktiv"));
        m_SingleButton->setText(tr("Profil konfigurieren"));
        m_TwirlChatButton2->setText(tr("Twirl Chat Profile"));
        label_4->setText(tr("Erstellen Sie ein Profil, damit andere Leute Sie finden und direkt "
                            "mit Ihnen chatten können."));
        m_TwirlChatCheckBox->setText(tr("Aktiv"));
        m_TwirlChatButton->setText(tr("Profil konfigurieren"));
    }

private:
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("VOverviewPageClass", text);
    }

    static vorlyn::VLinkButton *linkButton(QWidget *parent, const char *name)
    {
        auto *button = new vorlyn::VLinkButton(parent);
        button->setObjectName(name);
        button->setUnderlineAtHover(true);
        button->setShadeIconAtHover(true);
        return button;
    }

    // One row: the card in column 0, the box with title link, explanation, the active check box
    // (extended profiles only) and the configure link in column 1.
    void addRow(QWidget *form, int row, vorlyn::VOverviewProfile *&card, const char *cardName,
        QWidget *&box, const char *boxName, QGridLayout *&grid, const char *gridName,
        vorlyn::VLinkButton *&title, const char *titleName, vorlyn::VLabel *&explanation,
        const char *explanationName, QCheckBox **checkBox, const char *checkBoxName,
        vorlyn::VLinkButton *&configure, const char *configureName)
    {
        card = new vorlyn::VOverviewProfile(form);
        card->setObjectName(cardName);
        gridLayout_4->addWidget(card, row, 0);
        box = new QWidget(form);
        box->setObjectName(boxName);
        grid = new QGridLayout(box);
        grid->setObjectName(gridName);
        grid->setSpacing(6);
        grid->setVerticalSpacing(3);
        grid->setContentsMargins(5, 5, 5, 5);
        // Rows with a check box have three columns, the others two.
        const int columns = checkBox ? 3 : 2;
        title = linkButton(box, titleName);
        grid->addWidget(title, 0, 0, 1, columns - 1);
        explanation = new vorlyn::VLabel(box);
        explanation->setObjectName(explanationName);
        explanation->setFontType(vorlyn::VFont::Bodytext);
        explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        explanation->setWordWrap(true);
        explanation->setMargin(2);
        grid->addWidget(explanation, 1, 0, 1, columns);
        if (checkBox) {
            *checkBox = new QCheckBox(box);
            (*checkBox)->setObjectName(checkBoxName);
            (*checkBox)->setEnabled(false);
            grid->addWidget(*checkBox, 2, 0);
            grid->addItem(
                new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1);
        } else {
            grid->addItem(
                new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
        }
        configure = linkButton(box, configureName);
        configure->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->addWidget(configure, 2, columns - 1);
        gridLayout_4->addWidget(box, row, 1);
    }
};

namespace Ui {
class VOverviewPageClass : public Ui_VOverviewPageClass
{
};
} // namespace Ui

#endif
