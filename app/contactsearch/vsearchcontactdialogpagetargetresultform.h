#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGETARGETRESULTFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGETARGETRESULTFORM_H

#include "vfont.h"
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

QT_BEGIN_NAMESPACE

// Form of the person search result page: the top bar with the paging buttons, the pool of the
// result view, the partner-search links, and the nothing-found view with the newly created
// accounts.
class Ui_VSearchContactDialogPageTargetResultForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    QWidget *m_sideWidgetTop = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    vorlyn::VLabel *label = nullptr;
    vorlyn::VIconButton *m_prevButton = nullptr;
    vorlyn::VLabel *m_pageOfPagesLabel = nullptr;
    vorlyn::VIconButton *m_nextButton = nullptr;
    QWidget *m_contactViewPool = nullptr;
    QWidget *m_rummageWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    vorlyn::VLabel *m_labelRummageSearchPicture1 = nullptr;
    vorlyn::VLabel *label_8 = nullptr;
    vorlyn::VLabel *label_7 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchText1 = nullptr;
    QWidget *m_subHeaderWidget = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    vorlyn::VLabel *m_subHeaderLabel = nullptr;
    QWidget *m_nothingFoundWidget = nullptr;
    QGridLayout *gridLayout1 = nullptr;
    vorlyn::VLinkButton *m_backLinkButton = nullptr;
    QFrame *m_separatorLine1 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchPicture2 = nullptr;
    vorlyn::VLabel *label_9 = nullptr;
    vorlyn::VLabel *label_10 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchText2 = nullptr;
    QFrame *m_separatorLine1_2 = nullptr;
    vorlyn::VLabel *m_headerLabel4 = nullptr;
    QWidget *m_noobsViewPool = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        using vorlyn::VLabel;
        const auto bigBold = VFont::VFontType(VFont::Bold | VFont::Big | VFont::DarkGray);
        auto name = [](QObject *object, const char *objectName) {
            object->setObjectName(QString::fromUtf8(objectName));
        };
        if (form->objectName().isEmpty())
            name(form, "VSearchContactDialogPageTargetResultForm");
        form->resize(631, 662);
        vboxLayout = new QVBoxLayout(form);
        name(vboxLayout, "vboxLayout");
        vboxLayout->setSpacing(0);
        vboxLayout->setContentsMargins(0, 0, 0, 0);

        m_sideWidgetTop = new QWidget(form);
        name(m_sideWidgetTop, "m_sideWidgetTop");
        m_sideWidgetTop->setFixedHeight(26);
        hboxLayout = new QHBoxLayout(m_sideWidgetTop);
        name(hboxLayout, "hboxLayout");
        hboxLayout->setSpacing(5);
        hboxLayout->setContentsMargins(29, 0, 34, 0);
        label = new VLabel(m_sideWidgetTop);
        name(label, "label");
        label->setFontType(bigBold);
        hboxLayout->addWidget(label);
        m_prevButton = new vorlyn::VIconButton(m_sideWidgetTop);
        name(m_prevButton, "m_prevButton");
        m_prevButton->setMinimumSize(24, 24);
        m_prevButton->setIcon(QIcon(QStringLiteral(":/arrow_backward-10x16.png")));
        hboxLayout->addWidget(m_prevButton);
        m_pageOfPagesLabel = new VLabel(m_sideWidgetTop);
        name(m_pageOfPagesLabel, "m_pageOfPagesLabel");
        m_pageOfPagesLabel->setFontType(VFont::Headline);
        m_pageOfPagesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hboxLayout->addWidget(m_pageOfPagesLabel, 1);
        m_nextButton = new vorlyn::VIconButton(m_sideWidgetTop);
        name(m_nextButton, "m_nextButton");
        m_nextButton->setMinimumSize(24, 24);
        m_nextButton->setIcon(QIcon(QStringLiteral(":/arrow_forward-10x16.png")));
        hboxLayout->addWidget(m_nextButton);
        vboxLayout->addWidget(m_sideWidgetTop);

        m_contactViewPool = new QWidget(form);
        name(m_contactViewPool, "m_contactViewPool");
        m_contactViewPool->setMinimumSize(100, 100);
        vboxLayout->addWidget(m_contactViewPool, 1);

        auto rummage = [&](QWidget *parent, QGridLayout *grid, int row, VLabel *&picture,
                           const char *pictureName, VLabel *&headline, const char *headlineName,
                           VLabel *&text, const char *textName, VLabel *&link,
                           const char *linkName, bool limitHeight) {
            picture = new VLabel(parent);
            name(picture, pictureName);
            picture->setPixmap(QPixmap(QStringLiteral(":/stoebern-60x60.png")));
            picture->setFixedWidth(100);
            if (limitHeight)
                picture->setMaximumHeight(150);
            picture->setAlignment(Qt::AlignCenter);
            grid->addWidget(picture, row, 0, 3, 1);
            headline = new VLabel(parent);
            name(headline, headlineName);
            headline->setFontType(bigBold);
            headline->setWordWrap(true);
            headline->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            grid->addWidget(headline, row, 1);
            text = new VLabel(parent);
            name(text, textName);
            text->setFontType(VFont::Bodytext);
            text->setWordWrap(true);
            grid->addWidget(text, row + 1, 1);
            link = new VLabel(parent);
            name(link, linkName);
            link->setTextFormat(Qt::RichText);
            link->setFontType(VFont::Bodytext);
            link->setWordWrap(true);
            link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(link, row + 2, 1);
        };

        m_rummageWidget = new QWidget(form);
        name(m_rummageWidget, "m_rummageWidget");
        gridLayout = new QGridLayout(m_rummageWidget);
        name(gridLayout, "gridLayout");
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        rummage(m_rummageWidget, gridLayout, 0, m_labelRummageSearchPicture1,
            "m_labelRummageSearchPicture1", label_8, "label_8", label_7, "label_7",
            m_labelRummageSearchText1, "m_labelRummageSearchText1", false);
        vboxLayout->addWidget(m_rummageWidget);

        m_subHeaderWidget = new QWidget(form);
        name(m_subHeaderWidget, "m_subHeaderWidget");
        m_subHeaderWidget->setFixedHeight(28);
        hboxLayout1 = new QHBoxLayout(m_subHeaderWidget);
        name(hboxLayout1, "hboxLayout1");
        hboxLayout1->setSpacing(0);
        hboxLayout1->setContentsMargins(29, 0, 34, 0);
        m_subHeaderLabel = new VLabel(m_subHeaderWidget);
        name(m_subHeaderLabel, "m_subHeaderLabel");
        m_subHeaderLabel->setFontType(VFont::Bodytext);
        hboxLayout1->addWidget(m_subHeaderLabel);
        vboxLayout->addWidget(m_subHeaderWidget);

        m_nothingFoundWidget = new QWidget(form);
        name(m_nothingFoundWidget, "m_nothingFoundWidget");
        m_nothingFoundWidget->setMinimumSize(100, 100);
        gridLayout1 = new QGridLayout(m_nothingFoundWidget);
        name(gridLayout1, "gridLayout1");
        gridLayout1->setContentsMargins(24, 0, 24, 0);
        m_backLinkButton = new vorlyn::VLinkButton(m_nothingFoundWidget);
        name(m_backLinkButton, "m_backLinkButton");
        m_backLinkButton->setMinimumSize(20, 20);
        gridLayout1->addWidget(m_backLinkButton, 0, 0, 1, 2);
        m_separatorLine1 = new QFrame(m_nothingFoundWidget);
        name(m_separatorLine1, "m_separatorLine1");
        m_separatorLine1->setFrameShape(QFrame::HLine);
        m_separatorLine1->setFrameShadow(QFrame::Sunken);
        gridLayout1->addWidget(m_separatorLine1, 1, 0, 1, 2);
        rummage(m_nothingFoundWidget, gridLayout1, 2, m_labelRummageSearchPicture2,
            "m_labelRummageSearchPicture2", label_9, "label_9", label_10, "label_10",
            m_labelRummageSearchText2, "m_labelRummageSearchText2", true);
        m_separatorLine1_2 = new QFrame(m_nothingFoundWidget);
        name(m_separatorLine1_2, "m_separatorLine1_2");
        m_separatorLine1_2->setFrameShape(QFrame::HLine);
        m_separatorLine1_2->setFrameShadow(QFrame::Sunken);
        gridLayout1->addWidget(m_separatorLine1_2, 5, 0, 1, 2);
        m_headerLabel4 = new VLabel(m_nothingFoundWidget);
        name(m_headerLabel4, "m_headerLabel4");
        m_headerLabel4->setMinimumHeight(30);
        m_headerLabel4->setFontType(VFont::Headline);
        m_headerLabel4->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        gridLayout1->addWidget(m_headerLabel4, 6, 0, 1, 2);
        m_noobsViewPool = new QWidget(m_nothingFoundWidget);
        name(m_noobsViewPool, "m_noobsViewPool");
        m_noobsViewPool->setMinimumHeight(100);
        gridLayout1->addWidget(m_noobsViewPool, 7, 0, 1, 2);
        vboxLayout->addWidget(m_nothingFoundWidget, 1);

        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget *form)
    {
        Q_UNUSED(form);
        const char *context = "VSearchContactDialogPageTargetResultForm";
        const QString getToKnow = QCoreApplication::translate(
            context, "Do you wanna get to know new people?", nullptr);
        const QString singles = QCoreApplication::translate(context,
            "You wann find singles in your surroundings, business contacts or acquaintances in "
            "the areas of Games, Flirt, Fun etc.",
            nullptr);
        const QString rummage = QCoreApplication::translate(
            context, "Just <a href=\"bullshit\"><b>rummage</b></a> at new faces.", nullptr);
        label->setText(QCoreApplication::translate(context, "Search Results", nullptr));
        m_pageOfPagesLabel->setText(QCoreApplication::translate(context, "textLabel", nullptr));
        label_8->setText(getToKnow);
        label_7->setText(singles);
        m_labelRummageSearchText1->setText(rummage);
        m_subHeaderLabel->setText(QCoreApplication::translate(context, "mung", nullptr));
        label_9->setText(getToKnow);
        label_10->setText(singles);
        m_labelRummageSearchText2->setText(rummage);
        m_headerLabel4->setText(
            QCoreApplication::translate(context, "Newly created accounts", nullptr));
    }
};

namespace Ui {
class VSearchContactDialogPageTargetResultForm : public Ui_VSearchContactDialogPageTargetResultForm
{
};
} // namespace Ui

QT_END_NAMESPACE

#endif
