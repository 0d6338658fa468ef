#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSASEARCHFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEDOSSASEARCHFORM_H

// The form of the partner-profile search page, written the way uic writes a form. Its widgets
// carry no layout: the page places them itself on every resize. retranslateUi sets the texts
// in the context "VSearchContactDialogPageDossaSearchForm".

#include "viconbutton.h"
#include "vlabel.h"
#include "vtagview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class Ui_VSearchContactDialogPageDossaSearchForm
{
public:
    QPushButton *m_startSearchButton1 = nullptr;
    vorlyn::VLabel *m_categoryPicture = nullptr;
    vorlyn::VLabel *m_headerLabel1 = nullptr;
    vorlyn::VLabel *m_categoryLabel = nullptr;
    vorlyn::VLabel *m_keywordLabel = nullptr;
    QComboBox *m_categoryCombo = nullptr;
    QLineEdit *m_keywordEdit = nullptr;
    vorlyn::VLabel *m_headerLabel2 = nullptr;
    vorlyn::VLabel *m_headerLabel3 = nullptr;
    QFrame *m_separatorLine1 = nullptr;
    QFrame *m_separatorLine2 = nullptr;
    vorlyn::VTagView *m_tagView = nullptr;
    vorlyn::VLabel *m_headerLabel4 = nullptr;
    vorlyn::VIconButton *m_toggleButton = nullptr;
    QPushButton *m_startSearchButton2 = nullptr;
    QCheckBox *m_onlyPictureCheck = nullptr;
    QCheckBox *m_onlyOnlineCheck = nullptr;
    vorlyn::VLabel *m_keywordHintLabel = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        if (form->objectName().isEmpty())
            form->setObjectName("VSearchContactDialogPageDossaSearchForm");
        form->resize(588, 463);
        m_startSearchButton1 = new QPushButton(form);
        m_startSearchButton1->setObjectName("m_startSearchButton1");
        m_startSearchButton1->setFixedWidth(146);
        m_startSearchButton1->setAutoDefault(true);
        m_startSearchButton1->setDefault(true);
        m_categoryPicture = new vorlyn::VLabel(form);
        m_categoryPicture->setObjectName("m_categoryPicture");
        m_categoryPicture->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_headerLabel1 = new vorlyn::VLabel(form);
        m_headerLabel1->setObjectName("m_headerLabel1");
        m_headerLabel1->setFontType(VFont::Headline);
        m_categoryLabel = new vorlyn::VLabel(form);
        m_categoryLabel->setObjectName("m_categoryLabel");
        m_categoryLabel->setFontType(VFont::Bodytext);
        m_keywordLabel = new vorlyn::VLabel(form);
        m_keywordLabel->setObjectName("m_keywordLabel");
        m_keywordLabel->setFontType(VFont::Bodytext);
        m_categoryCombo = new QComboBox(form);
        m_categoryCombo->setObjectName("m_categoryCombo");
        m_keywordEdit = new QLineEdit(form);
        m_keywordEdit->setObjectName("m_keywordEdit");
        m_headerLabel2 = new vorlyn::VLabel(form);
        m_headerLabel2->setObjectName("m_headerLabel2");
        m_headerLabel2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_headerLabel2->setFontType(VFont::Headline);
        m_headerLabel3 = new vorlyn::VLabel(form);
        m_headerLabel3->setObjectName("m_headerLabel3");
        m_headerLabel3->setFontType(VFont::Headline);
        m_separatorLine1 = new QFrame(form);
        m_separatorLine1->setObjectName("m_separatorLine1");
        m_separatorLine1->setFrameShape(QFrame::HLine);
        m_separatorLine1->setFrameShadow(QFrame::Sunken);
        m_separatorLine2 = new QFrame(form);
        m_separatorLine2->setObjectName("m_separatorLine2");
        m_separatorLine2->setFrameShape(QFrame::HLine);
        m_separatorLine2->setFrameShadow(QFrame::Sunken);
        m_tagView = new vorlyn::VTagView(form);
        m_tagView->setObjectName("m_tagView");
        m_headerLabel4 = new vorlyn::VLabel(form);
        m_headerLabel4->setObjectName("m_headerLabel4");
        m_headerLabel4->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_headerLabel4->setFontType(VFont::Headline);
        m_toggleButton = new vorlyn::VIconButton(form);
        m_toggleButton->setObjectName("m_toggleButton");
        m_toggleButton->setCursor(QCursor(Qt::PointingHandCursor));
        m_startSearchButton2 = new QPushButton(form);
        m_startSearchButton2->setObjectName("m_startSearchButton2");
        m_startSearchButton2->setFixedWidth(146);
        m_startSearchButton2->setAutoDefault(true);
        m_onlyPictureCheck = new QCheckBox(form);
        m_onlyPictureCheck->setObjectName("m_onlyPictureCheck");
        m_onlyOnlineCheck = new QCheckBox(form);
        m_onlyOnlineCheck->setObjectName("m_onlyOnlineCheck");
        m_keywordHintLabel = new vorlyn::VLabel(form);
        m_keywordHintLabel->setObjectName("m_keywordHintLabel");
        m_keywordHintLabel->setWordWrap(true);
        m_keywordHintLabel->setFontType(VFont::Bodytext_small);

        retranslateUi(form);

        QWidget::setTabOrder(m_categoryCombo, m_keywordEdit);
        QWidget::setTabOrder(m_keywordEdit, m_startSearchButton1);
        QWidget::setTabOrder(m_startSearchButton1, m_tagView);
        QWidget::setTabOrder(m_tagView, m_toggleButton);
        QWidget::setTabOrder(m_toggleButton, m_onlyOnlineCheck);
        QWidget::setTabOrder(m_onlyOnlineCheck, m_onlyPictureCheck);
        QWidget::setTabOrder(m_onlyPictureCheck, m_startSearchButton2);
    }

    void retranslateUi(QWidget *)
    {
        const char *const context = "VSearchContactDialogPageDossaSearchForm";
        m_startSearchButton1->setText(QCoreApplication::translate(context, "Start search"));
        m_headerLabel1->setText(QCoreApplication::translate(context, "Rummaging Search"));
        m_categoryLabel->setText(QCoreApplication::translate(context, "Category"));
        m_keywordLabel->setText(QCoreApplication::translate(context, "Keyword"));
        m_headerLabel2->setText(QCoreApplication::translate(context, "Search for tags"));
        m_headerLabel3->setText(QCoreApplication::translate(context, "Extended Search"));
        m_headerLabel4->setText(QCoreApplication::translate(context, "Newly created accounts"));
        m_startSearchButton2->setText(QCoreApplication::translate(context, "Start search"));
        m_onlyPictureCheck->setText(
            QCoreApplication::translate(context, "Show only contacts which have pictures"));
        m_onlyOnlineCheck->setText(
            QCoreApplication::translate(context, "Show only contacts which are currently online"));
        m_keywordHintLabel->setText(QCoreApplication::translate(context,
            "(e.g. interests, city, hobbies, sign of the zodiac ...) Separate terms with comma."));
    }
};

namespace Ui {
class VSearchContactDialogPageDossaSearchForm : public Ui_VSearchContactDialogPageDossaSearchForm
{
};
} // namespace Ui

#endif
