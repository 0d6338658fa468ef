#ifndef VORLYN_VVOIPEXTERNALDIALUPSETTINGSPAGEFORM_H
#define VORLYN_VVOIPEXTERNALDIALUPSETTINGSPAGEFORM_H

// The form of the dial-in page, written the way uic writes a form: setupUi builds the widgets
// into the given widget, retranslateUi sets the texts in the context
// "VVoipExternalDialupSettingsPageForm".

#include "vbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VVoipExternalDialupSettingsPageForm
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QWidget *m_tab1 = nullptr;
    QVBoxLayout *tab1Layout = nullptr;
    QHBoxLayout *headLayout = nullptr;
    QVBoxLayout *headTextLayout = nullptr;
    QCheckBox *m_activateCheckBox = nullptr;
    QLabel *label = nullptr;
    QWidget *m_cornerSpaceWidget = nullptr;
    QVBoxLayout *m_tutorialLayout = nullptr;
    QLabel *m_tutorialLabel0 = nullptr;
    QHBoxLayout *step1Layout = nullptr;
    QLabel *m_listLabel1 = nullptr;
    QLabel *m_tutorialLabel1 = nullptr;
    QHBoxLayout *m_comboBoxLayout = nullptr;
    QComboBox *m_countryComboBox = nullptr;
    QLabel *m_tutorialLabel12 = nullptr;
    QHBoxLayout *step2Layout = nullptr;
    QLabel *m_listLabel2 = nullptr;
    QLabel *m_tutorialLabel2 = nullptr;
    QLabel *m_tutorialLabel3 = nullptr;
    QWidget *m_expansionWidget = nullptr;
    VButton *m_tipsLinkButton = nullptr;
    QLabel *m_tipsLabel0 = nullptr;
    QLabel *m_tipsLabel1 = nullptr;
    QLabel *m_tipsLabel2 = nullptr;
    QLabel *m_tipsLabel3 = nullptr;
    QLabel *m_tipsLabel4 = nullptr;
    QWidget *m_tab2 = nullptr;
    QVBoxLayout *tab2Layout = nullptr;
    QLabel *m_cellPhoneTipLabel[12] = {};
    QWidget *m_tab3 = nullptr;
    QVBoxLayout *tab3Layout = nullptr;
    QLabel *m_iPhoneTipLabel[7] = {};

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VVoipExternalDialupSettingsPageForm");
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        m_tabWidget = new QTabWidget(form);
        m_tabWidget->setObjectName("m_tabWidget");

        // First tab: switch, steps and tips.
        m_tab1 = new QWidget();
        m_tab1->setObjectName("m_tab1");
        tab1Layout = new QVBoxLayout(m_tab1);
        headLayout = new QHBoxLayout();
        headTextLayout = new QVBoxLayout();
        m_activateCheckBox = new QCheckBox(m_tab1);
        m_activateCheckBox->setObjectName("m_activateCheckBox");
        headTextLayout->addWidget(m_activateCheckBox);
        label = new QLabel(m_tab1);
        label->setObjectName("label");
        label->setWordWrap(true);
        label->setIndent(20);
        headTextLayout->addWidget(label);
        headLayout->addLayout(headTextLayout, 1);
        m_cornerSpaceWidget = new QWidget(m_tab1);
        m_cornerSpaceWidget->setObjectName("m_cornerSpaceWidget");
        m_cornerSpaceWidget->setFixedSize(70, 50);
        headLayout->addWidget(m_cornerSpaceWidget, 0, Qt::AlignTop);
        tab1Layout->addLayout(headLayout);

        m_tutorialLayout = new QVBoxLayout();
        m_tutorialLayout->setObjectName("m_tutorialLayout");
        m_tutorialLayout->setSpacing(10);
        m_tutorialLabel0 = richLabel(m_tab1, "m_tutorialLabel0", false);
        m_tutorialLayout->addWidget(m_tutorialLabel0);
        step1Layout = new QHBoxLayout();
        m_listLabel1 = new QLabel(m_tab1);
        m_listLabel1->setObjectName("m_listLabel1");
        step1Layout->addWidget(m_listLabel1, 0, Qt::AlignTop);
        m_tutorialLabel1 = richLabel(m_tab1, "m_tutorialLabel1", true);
        step1Layout->addWidget(m_tutorialLabel1, 1);
        m_tutorialLayout->addLayout(step1Layout);
        m_comboBoxLayout = new QHBoxLayout();
        m_comboBoxLayout->setObjectName("m_comboBoxLayout");
        m_comboBoxLayout->setSpacing(16);
        m_comboBoxLayout->setContentsMargins(0, 0, 0, 0);
        m_countryComboBox = new QComboBox(m_tab1);
        m_countryComboBox->setObjectName("m_countryComboBox");
        m_comboBoxLayout->addWidget(m_countryComboBox);
        m_tutorialLabel12 = richLabel(m_tab1, "m_tutorialLabel12", false);
        m_comboBoxLayout->addWidget(m_tutorialLabel12, 1);
        m_tutorialLayout->addLayout(m_comboBoxLayout);
        step2Layout = new QHBoxLayout();
        m_listLabel2 = new QLabel(m_tab1);
        m_listLabel2->setObjectName("m_listLabel2");
        step2Layout->addWidget(m_listLabel2, 0, Qt::AlignTop);
        m_tutorialLabel2 = richLabel(m_tab1, "m_tutorialLabel2", true);
        step2Layout->addWidget(m_tutorialLabel2, 1);
        m_tutorialLayout->addLayout(step2Layout);
        m_tutorialLabel3 = richLabel(m_tab1, "m_tutorialLabel3", true);
        m_tutorialLayout->addWidget(m_tutorialLabel3);
        tab1Layout->addLayout(m_tutorialLayout);

        m_expansionWidget = new QWidget(m_tab1);
        m_expansionWidget->setObjectName("m_expansionWidget");
        m_expansionWidget->setMinimumHeight(59);
        tab1Layout->addWidget(m_expansionWidget);
        m_tipsLinkButton = new VButton(m_tab1);
        m_tipsLinkButton->setObjectName("m_tipsLinkButton");
        m_tipsLinkButton->setProperty("text", QString());
        m_tipsLinkButton->setProperty("underlineAtHover", true);
        m_tipsLinkButton->setProperty("shadeIconAtHover", false);
        m_tipsLinkButton->setProperty("drawTextAsLink", true);
        tab1Layout->addWidget(m_tipsLinkButton, 0, Qt::AlignLeft);
        m_tipsLabel0 = new QLabel(m_tab1);
        m_tipsLabel0->setObjectName("m_tipsLabel0");
        m_tipsLabel0->setTextFormat(Qt::PlainText);
        tab1Layout->addWidget(m_tipsLabel0);
        m_tipsLabel1 = new QLabel(m_tab1);
        m_tipsLabel1->setObjectName("m_tipsLabel1");
        m_tipsLabel1->setTextFormat(Qt::PlainText);
        m_tipsLabel1->setWordWrap(true);
        tab1Layout->addWidget(m_tipsLabel1);
        m_tipsLabel2 = richLabel(m_tab1, "m_tipsLabel2", false);
        tab1Layout->addWidget(m_tipsLabel2);
        m_tipsLabel3 = richLabel(m_tab1, "m_tipsLabel3", false);
        tab1Layout->addWidget(m_tipsLabel3);
        m_tipsLabel4 = richLabel(m_tab1, "m_tipsLabel4", false);
        tab1Layout->addWidget(m_tipsLabel4);
        tab1Layout->addStretch(1);
        m_tabWidget->addTab(m_tab1, QString());

        // Second tab: the cell phone tips.
        m_tab2 = new QWidget();
        m_tab2->setObjectName("m_tab2");
        tab2Layout = new QVBoxLayout(m_tab2);
        for (int i = 0; i < 12; ++i) {
            m_cellPhoneTipLabel[i] = richLabel(m_tab2,
                QByteArray("m_cellPhoneTipLabel" + QByteArray::number(i)).constData(), true);
            tab2Layout->addWidget(m_cellPhoneTipLabel[i]);
        }
        tab2Layout->addStretch(1);
        m_tabWidget->addTab(m_tab2, QString());

        // Third tab: the iPhone tips.
        m_tab3 = new QWidget();
        m_tab3->setObjectName("m_tab3");
        tab3Layout = new QVBoxLayout(m_tab3);
        for (int i = 0; i < 7; ++i) {
            m_iPhoneTipLabel[i] = richLabel(
                m_tab3, QByteArray("m_iPhoneTipLabel" + QByteArray::number(i)).constData(), true);
            tab3Layout->addWidget(m_iPhoneTipLabel[i]);
        }
        tab3Layout->addStretch(1);
        m_tabWidget->addTab(m_tab3, QString());

        verticalLayout->addWidget(m_tabWidget);
        retranslateUi(form);
        m_tabWidget->setCurrentIndex(0);
    }

    void retranslateUi(QWidget *)
    {
        const char *context = "VVoipExternalDialupSettingsPageForm";
        m_activateCheckBox->setText(QCoreApplication::translate(context, "Activate dial-in"));
        label->setText(QCoreApplication::translate(context,
            "With vorlyn Rovedavov you are also accessible via regular phones - and that at no "
            "charge."));
        m_listLabel1->setText(QCoreApplication::translate(context, "1."));
        m_listLabel2->setText(QCoreApplication::translate(context, "2."));
        m_tipsLabel0->setText(QCoreApplication::translate(context, "Tip"));
        m_tipsLabel1->setText(QCoreApplication::translate(context,
            "You are able to save both numbers at once in your cell phone / iPhone, without "
            "getting questioned for the id. For that enter following:"));
        m_tabWidget->setTabText(1, QCoreApplication::translate(context, "Tip - cell phone"));
        m_tabWidget->setTabText(2, QCoreApplication::translate(context, "Tip - iPhone"));
    }

private:
    static QLabel *richLabel(QWidget *parent, const char *name, bool wrap)
    {
        auto *label = new QLabel(parent);
        label->setObjectName(name);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(wrap);
        return label;
    }
};

#endif
