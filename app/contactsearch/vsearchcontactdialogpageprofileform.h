#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGEPROFILEFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGEPROFILEFORM_H

// The form of the search profile page, written the way uic writes a form: a grid with the
// profile's container across the top and the two links below. The form sets no texts.

#include "vlinkbutton.h"

#include <QGridLayout>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QWidget>

class Ui_VSearchContactDialogPageProfileForm
{
public:
    QGridLayout *gridLayout = nullptr;
    QWidget *m_infoDemonstratorContainer = nullptr;
    vorlyn::VLinkButton *m_backLinkButton = nullptr;
    QSpacerItem *spacerItem = nullptr;
    vorlyn::VLinkButton *m_chatLinkButton = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VSearchContactDialogPageProfileForm");
        form->resize(608, 422);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName("gridLayout");
        gridLayout->setContentsMargins(15, 12, 15, 22);
        m_infoDemonstratorContainer = new QWidget(form);
        m_infoDemonstratorContainer->setObjectName("m_infoDemonstratorContainer");
        m_infoDemonstratorContainer->setSizePolicy(
            QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
        gridLayout->addWidget(m_infoDemonstratorContainer, 0, 0, 1, 3);
        m_backLinkButton = new vorlyn::VLinkButton(form);
        m_backLinkButton->setObjectName("m_backLinkButton");
        m_backLinkButton->setMinimumSize(QSize(20, 20));
        gridLayout->addWidget(m_backLinkButton, 1, 0, 1, 1);
        spacerItem = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(spacerItem, 1, 1, 1, 1);
        m_chatLinkButton = new vorlyn::VLinkButton(form);
        m_chatLinkButton->setObjectName("m_chatLinkButton");
        m_chatLinkButton->setMinimumSize(QSize(20, 20));
        gridLayout->addWidget(m_chatLinkButton, 1, 2, 1, 1);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *) { }
};

namespace Ui {
class VSearchContactDialogPageProfileForm : public Ui_VSearchContactDialogPageProfileForm
{
};
} // namespace Ui

#endif
