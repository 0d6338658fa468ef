#ifndef VORLYN_VMYPROFILEDIALOGFORM_H
#define VORLYN_VMYPROFILEDIALOGFORM_H

// The form of the own-profile dialog, written the way uic writes a form: setupUi builds the
// widgets into the given widget, retranslateUi sets the texts in the context
// "VMyProfileDialogClass".

#include "vlabel.h"
#include "vlinkbutton.h"
#include "vsexyback.h"
#include "vsimpletoolbox.h"
#include "vsimpletoolboxbutton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VMyProfileDialogClass
{
public:
    QHBoxLayout *horizontalLayout = nullptr;
    QSplitter *splitter = nullptr;
    vorlyn::VSexyBack *m_EmptyWidget2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    vorlyn::VSimpleToolBox *toolBox = nullptr;
    vorlyn::VSexyBack *m_Widget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *m_DataWidget = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    vorlyn::VLinkButton *m_SaveButton = nullptr;
    vorlyn::VLabel *m_SaveLabel = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VMyProfileDialogClass");
        form->resize(691, 443);
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName("horizontalLayout");
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Horizontal, form);
        splitter->setObjectName("splitter");
        splitter->setChildrenCollapsible(false);
        horizontalLayout->addWidget(splitter);

        m_EmptyWidget2 = new vorlyn::VSexyBack(splitter);
        m_EmptyWidget2->setObjectName("m_EmptyWidget2");
        m_EmptyWidget2->setType(vorlyn::VStyle::VPE_LeftSideBack);
        m_EmptyWidget2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        m_EmptyWidget2->setMaximumWidth(200);
        verticalLayout_2 = new QVBoxLayout(m_EmptyWidget2);
        verticalLayout_2->setObjectName("verticalLayout_2");
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        toolBox = new vorlyn::VSimpleToolBox(m_EmptyWidget2);
        toolBox->setObjectName("toolBox");
        verticalLayout_2->addWidget(toolBox);
        splitter->addWidget(m_EmptyWidget2);

        m_Widget = new vorlyn::VSexyBack(splitter);
        m_Widget->setObjectName("m_Widget");
        verticalLayout = new QVBoxLayout(m_Widget);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setSpacing(15);
        verticalLayout->setContentsMargins(15, 15, 15, 20);
        m_DataWidget = new QWidget(m_Widget);
        m_DataWidget->setObjectName("m_DataWidget");
        verticalLayout->addWidget(m_DataWidget);
        verticalLayout->addItem(
            new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        hboxLayout1 = new QHBoxLayout;
        hboxLayout1->setObjectName("hboxLayout1");
        hboxLayout1->setSpacing(5);
        hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_SaveButton = new vorlyn::VLinkButton(m_Widget);
        m_SaveButton->setObjectName("m_SaveButton");
        m_SaveButton->setTextElideMode(Qt::ElideRight);
        m_SaveButton->setUnderlineAtHover(true);
        m_SaveButton->setShadeIconAtHover(true);
        hboxLayout1->addWidget(m_SaveButton);
        m_SaveLabel = new vorlyn::VLabel(m_Widget);
        m_SaveLabel->setObjectName("m_SaveLabel");
        m_SaveLabel->setEnabled(false);
        m_SaveLabel->setFixedHeight(24);
        m_SaveLabel->setPixmap(QPixmap(QStringLiteral(":/save-24x24.png")));
        m_SaveLabel->setProperty("link", true);
        hboxLayout1->addWidget(m_SaveLabel);
        verticalLayout->addLayout(hboxLayout1);
        splitter->addWidget(m_Widget);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *) { m_SaveButton->setText(tr("Änderungen sichern")); }

private:
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("VMyProfileDialogClass", text);
    }
};

namespace Ui {
class VMyProfileDialogClass : public Ui_VMyProfileDialogClass
{
};
} // namespace Ui

#endif
