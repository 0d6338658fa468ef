#ifndef VORLYN_VSEARCHCONTACTDIALOGFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGFORM_H

#include "vsexyback.h"
#include "vstatusbar.h"
#include "vtoolbar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

QT_BEGIN_NAMESPACE

// Form of the contact search dialog: tool bar, painted background with the page stack, and a
// status bar.
class Ui_VSearchContactDialogForm
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    vorlyn::VToolBar *m_toolBar = nullptr;
    vorlyn::VSexyBack *m_sexyBack = nullptr;
    QGridLayout *gridLayout = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_pageStupid = nullptr;
    QGridLayout *gridLayout1 = nullptr;
    vorlyn::VStatusBar *m_statusBar = nullptr;

    void setupUi(QDialog *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QString::fromUtf8("VSearchContactDialogForm"));
        form->setMinimumSize(300, 200);
        form->setAutoFillBackground(true);
        vboxLayout = new QVBoxLayout(form);
        vboxLayout->setObjectName(QString::fromUtf8("vboxLayout"));
        vboxLayout->setSpacing(0);
        vboxLayout->setContentsMargins(0, 0, 0, 0);
        m_toolBar = new vorlyn::VToolBar(form);
        m_toolBar->setObjectName(QString::fromUtf8("m_toolBar"));
        m_toolBar->setShowBackwardPeanut(true);
        m_toolBar->setShowForwardPeanut(true);
        vboxLayout->addWidget(m_toolBar);
        m_sexyBack = new vorlyn::VSexyBack(form);
        m_sexyBack->setObjectName(QString::fromUtf8("m_sexyBack"));
        gridLayout = new QGridLayout(m_sexyBack);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        m_stackedWidget = new QStackedWidget(m_sexyBack);
        m_stackedWidget->setObjectName(QString::fromUtf8("m_stackedWidget"));
        m_pageStupid = new QWidget();
        m_pageStupid->setObjectName(QString::fromUtf8("m_pageStupid"));
        m_pageStupid->setMinimumSize(300, 200);
        gridLayout1 = new QGridLayout(m_pageStupid);
        gridLayout1->setObjectName(QString::fromUtf8("gridLayout1"));
        m_stackedWidget->addWidget(m_pageStupid);
        gridLayout->addWidget(m_stackedWidget, 0, 0);
        vboxLayout->addWidget(m_sexyBack);
        m_statusBar = new vorlyn::VStatusBar(form);
        m_statusBar->setObjectName(QString::fromUtf8("m_statusBar"));
        m_statusBar->setSizeGripEnabled(false);
        vboxLayout->addWidget(m_statusBar);
        retranslateUi(form);
        m_stackedWidget->setCurrentIndex(0);
    }

    void retranslateUi(QDialog *form)
    {
        form->setWindowTitle(
            QCoreApplication::translate("VSearchContactDialogForm", "Search Contacts", nullptr));
    }
};

namespace Ui {
class VSearchContactDialogForm : public Ui_VSearchContactDialogForm
{
};
} // namespace Ui

QT_END_NAMESPACE

#endif
