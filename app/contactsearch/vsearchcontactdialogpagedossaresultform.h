#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSARESULTFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSARESULTFORM_H

// The form of the partner-profile result page, written the way uic writes a form: a header
// with the paging buttons, a sub-header, the pool of the result view and the nothing-found
// panel with the newly created accounts. retranslateUi sets the texts in the context
// "VSearchContactDialogPageDossaResultForm".

#include "viconbutton.h"
#include "vlabel.h"
#include "vlinkbutton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VSearchContactDialogPageDossaResultForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    QWidget *m_sideWidgetTop = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VIconButton *m_prevButton = nullptr;
    vorlyn::VLabel *m_pageOfPagesLabel = nullptr;
    vorlyn::VIconButton *m_nextButton = nullptr;
    QWidget *m_subHeaderWidget = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    vorlyn::VLabel *m_subHeaderLabel = nullptr;
    QWidget *m_contactViewPool = nullptr;
    QWidget *m_nothingFoundWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    vorlyn::VLinkButton *m_backLinkButton = nullptr;
    QFrame *m_separatorLine1 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchPicture = nullptr;
    vorlyn::VLabel *label_8 = nullptr;
    vorlyn::VLabel *label_7 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchText = nullptr;
    QFrame *m_separatorLine1_2 = nullptr;
    vorlyn::VLabel *m_headerLabel4 = nullptr;
    QWidget *m_noobsViewPool = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        if (form->objectName().isEmpty())
            form->setObjectName("VSearchContactDialogPageDossaResultForm");
        form->resize(634, 524);
        vboxLayout = new QVBoxLayout(form);
        vboxLayout->setObjectName("vboxLayout");
        vboxLayout->setSpacing(0);
        vboxLayout->setContentsMargins(0, 0, 0, 0);

        m_sideWidgetTop = new QWidget(form);
        m_sideWidgetTop->setObjectName("m_sideWidgetTop");
        m_sideWidgetTop->setFixedHeight(40);
        hboxLayout = new QHBoxLayout(m_sideWidgetTop);
        hboxLayout->setObjectName("hboxLayout");
        hboxLayout->setSpacing(5);
        hboxLayout->setContentsMargins(29, 0, 34, 0);
        label = new vorlyn::VLabel(m_sideWidgetTop);
        label->setObjectName("label");
        label->setFontType(VFont::Delegate_selUsername);
        hboxLayout->addWidget(label);
        m_prevButton = new vorlyn::VIconButton(m_sideWidgetTop);
        m_prevButton->setObjectName("m_prevButton");
        m_prevButton->setMinimumSize(QSize(24, 24));
        m_prevButton->setIcon(QIcon(QStringLiteral(":/arrow_backward-10x16.png")));
        hboxLayout->addWidget(m_prevButton);
        m_pageOfPagesLabel = new vorlyn::VLabel(m_sideWidgetTop);
        m_pageOfPagesLabel->setObjectName("m_pageOfPagesLabel");
        m_pageOfPagesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pageOfPagesLabel->setFontType(VFont::Headline);
        hboxLayout->addWidget(m_pageOfPagesLabel);
        m_nextButton = new vorlyn::VIconButton(m_sideWidgetTop);
        m_nextButton->setObjectName("m_nextButton");
        m_nextButton->setMinimumSize(QSize(24, 24));
        m_nextButton->setIcon(QIcon(QStringLiteral(":/arrow_forward-10x16.png")));
        hboxLayout->addWidget(m_nextButton);
        vboxLayout->addWidget(m_sideWidgetTop);

        m_subHeaderWidget = new QWidget(form);
        m_subHeaderWidget->setObjectName("m_subHeaderWidget");
        m_subHeaderWidget->setFixedHeight(28);
        hboxLayout1 = new QHBoxLayout(m_subHeaderWidget);
        hboxLayout1->setObjectName("hboxLayout1");
        hboxLayout1->setSpacing(0);
        hboxLayout1->setContentsMargins(29, 0, 34, 0);
        m_subHeaderLabel = new vorlyn::VLabel(m_subHeaderWidget);
        m_subHeaderLabel->setObjectName("m_subHeaderLabel");
        m_subHeaderLabel->setFontType(VFont::Bodytext);
        hboxLayout1->addWidget(m_subHeaderLabel);
        vboxLayout->addWidget(m_subHeaderWidget);

        m_contactViewPool = new QWidget(form);
        m_contactViewPool->setObjectName("m_contactViewPool");
        m_contactViewPool->setMinimumSize(QSize(100, 100));
        vboxLayout->addWidget(m_contactViewPool);

        m_nothingFoundWidget = new QWidget(form);
        m_nothingFoundWidget->setObjectName("m_nothingFoundWidget");
        m_nothingFoundWidget->setMinimumSize(QSize(100, 100));
        gridLayout = new QGridLayout(m_nothingFoundWidget);
        gridLayout->setObjectName("gridLayout");
        gridLayout->setContentsMargins(
            24, gridLayout->contentsMargins().top(), 24, gridLayout->contentsMargins().bottom());
        m_backLinkButton = new vorlyn::VLinkButton(m_nothingFoundWidget);
        m_backLinkButton->setObjectName("m_backLinkButton");
        gridLayout->addWidget(m_backLinkButton, 0, 0, 1, 2);
        m_separatorLine1 = new QFrame(m_nothingFoundWidget);
        m_separatorLine1->setObjectName("m_separatorLine1");
        m_separatorLine1->setFrameShape(QFrame::HLine);
        m_separatorLine1->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(m_separatorLine1, 1, 0, 1, 2);
        m_labelRummageSearchPicture = new vorlyn::VLabel(m_nothingFoundWidget);
        m_labelRummageSearchPicture->setObjectName("m_labelRummageSearchPicture");
        m_labelRummageSearchPicture->setFixedWidth(100);
        m_labelRummageSearchPicture->setMaximumHeight(150);
        m_labelRummageSearchPicture->setPixmap(QPixmap(QStringLiteral(":/stoebern-60x60.png")));
        m_labelRummageSearchPicture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        gridLayout->addWidget(m_labelRummageSearchPicture, 2, 0, 3, 1);
        label_8 = new vorlyn::VLabel(m_nothingFoundWidget);
        label_8->setObjectName("label_8");
        label_8->setWordWrap(true);
        label_8->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label_8->setFontType(VFont::Headline);
        gridLayout->addWidget(label_8, 2, 1, 1, 1);
        label_7 = new vorlyn::VLabel(m_nothingFoundWidget);
        label_7->setObjectName("label_7");
        label_7->setWordWrap(true);
        label_7->setFontType(VFont::Bodytext);
        gridLayout->addWidget(label_7, 3, 1, 1, 1);
        m_labelRummageSearchText = new vorlyn::VLabel(m_nothingFoundWidget);
        m_labelRummageSearchText->setObjectName("m_labelRummageSearchText");
        m_labelRummageSearchText->setTextFormat(Qt::RichText);
        m_labelRummageSearchText->setWordWrap(true);
        m_labelRummageSearchText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_labelRummageSearchText->setFontType(VFont::Bodytext);
        gridLayout->addWidget(m_labelRummageSearchText, 4, 1, 1, 1);
        m_separatorLine1_2 = new QFrame(m_nothingFoundWidget);
        m_separatorLine1_2->setObjectName("m_separatorLine1_2");
        m_separatorLine1_2->setFrameShape(QFrame::HLine);
        m_separatorLine1_2->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(m_separatorLine1_2, 5, 0, 1, 2);
        m_headerLabel4 = new vorlyn::VLabel(m_nothingFoundWidget);
        m_headerLabel4->setObjectName("m_headerLabel4");
        m_headerLabel4->setMinimumHeight(30);
        m_headerLabel4->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_headerLabel4->setFontType(VFont::Headline);
        gridLayout->addWidget(m_headerLabel4, 6, 0, 1, 2);
        m_noobsViewPool = new QWidget(m_nothingFoundWidget);
        m_noobsViewPool->setObjectName("m_noobsViewPool");
        m_noobsViewPool->setMinimumHeight(100);
        gridLayout->addWidget(m_noobsViewPool, 7, 0, 1, 2);
        vboxLayout->addWidget(m_nothingFoundWidget);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *)
    {
        const char *const context = "VSearchContactDialogPageDossaResultForm";
        label->setText(QCoreApplication::translate(context, "Search Results"));
        m_pageOfPagesLabel->setText(QCoreApplication::translate(context, "textLabel"));
        m_subHeaderLabel->setText(QCoreApplication::translate(
            context, "mung", "in german: die sortierung erfolgt nach anzahl der treffer."));
        label_8->setText(
            QCoreApplication::translate(context, "Do you wanna get to know new people?"));
        label_7->setText(QCoreApplication::translate(context,
            "You wann find singles in your surroundings, business contacts or acquaintances "
            "in the areas of Games, Flirt, Fun etc."));
        m_labelRummageSearchText->setText(QCoreApplication::translate(
            context, "Just <a href=\"bullshit\"><b>rummage</b></a> at new faces."));
        m_headerLabel4->setText(QCoreApplication::translate(context, "Newly created accounts"));
    }
};

namespace Ui {
class VSearchContactDialogPageDossaResultForm : public Ui_VSearchContactDialogPageDossaResultForm
{
};
} // namespace Ui

#endif
