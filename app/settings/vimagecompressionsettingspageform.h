#ifndef VORLYN_VIMAGECOMPRESSIONSETTINGSPAGEFORM_H
#define VORLYN_VIMAGECOMPRESSIONSETTINGSPAGEFORM_H

// The form of the image compression page, written the way uic writes a form: setupUi builds the
// widgets into the given widget, retranslateUi sets the texts in the context
// "VImageCompressionSettingsPageForm".

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VImageCompressionSettingsPageForm
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QWidget *m_tab = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *m_headerLabel1 = nullptr;
    QCheckBox *m_compressCheckBox1 = nullptr;
    QComboBox *m_impactComboBox1 = nullptr;
    QCheckBox *m_doAskCheckBox1 = nullptr;
    QFrame *line = nullptr;
    QLabel *m_headerLabel2 = nullptr;
    QCheckBox *m_compressCheckBox2 = nullptr;
    QComboBox *m_impactComboBox2 = nullptr;
    QCheckBox *m_doAskCheckBox2 = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VImageCompressionSettingsPageForm");
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        m_tabWidget = new QTabWidget(form);
        m_tabWidget->setObjectName("m_tabWidget");
        m_tab = new QWidget();
        m_tab->setObjectName("m_tab");
        gridLayout = new QGridLayout(m_tab);
        gridLayout->setObjectName("gridLayout");

        m_headerLabel1 = new QLabel(m_tab);
        m_headerLabel1->setObjectName("m_headerLabel1");
        m_headerLabel1->setMinimumHeight(24);
        gridLayout->addWidget(m_headerLabel1, 0, 0, 1, 3);
        m_compressCheckBox1 = new QCheckBox(m_tab);
        m_compressCheckBox1->setObjectName("m_compressCheckBox1");
        gridLayout->addWidget(m_compressCheckBox1, 1, 0);
        m_impactComboBox1 = new QComboBox(m_tab);
        m_impactComboBox1->setObjectName("m_impactComboBox1");
        m_impactComboBox1->setMinimumWidth(200);
        gridLayout->addWidget(m_impactComboBox1, 1, 1);
        m_doAskCheckBox1 = new QCheckBox(m_tab);
        m_doAskCheckBox1->setObjectName("m_doAskCheckBox1");
        gridLayout->addWidget(m_doAskCheckBox1, 2, 0, 1, 3);

        line = new QFrame(m_tab);
        line->setObjectName("line");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(line, 3, 0, 1, 3);

        m_headerLabel2 = new QLabel(m_tab);
        m_headerLabel2->setObjectName("m_headerLabel2");
        m_headerLabel2->setMinimumHeight(24);
        gridLayout->addWidget(m_headerLabel2, 4, 0, 1, 3);
        m_compressCheckBox2 = new QCheckBox(m_tab);
        m_compressCheckBox2->setObjectName("m_compressCheckBox2");
        gridLayout->addWidget(m_compressCheckBox2, 5, 0);
        m_impactComboBox2 = new QComboBox(m_tab);
        m_impactComboBox2->setObjectName("m_impactComboBox2");
        m_impactComboBox2->setMinimumWidth(200);
        gridLayout->addWidget(m_impactComboBox2, 5, 1);
        m_doAskCheckBox2 = new QCheckBox(m_tab);
        m_doAskCheckBox2->setObjectName("m_doAskCheckBox2");
        gridLayout->addWidget(m_doAskCheckBox2, 6, 0, 1, 3);

        gridLayout->addItem(
            new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
        gridLayout->addItem(
            new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);

        m_tabWidget->addTab(m_tab, QString());
        verticalLayout->addWidget(m_tabWidget);

        retranslateUi(form);
        m_tabWidget->setCurrentIndex(0);
    }

    void retranslateUi(QWidget *)
    {
        m_headerLabel1->setText(QCoreApplication::translate(
            "VImageCompressionSettingsPageForm", "When sending screenshots"));
        m_compressCheckBox1->setText(
            QCoreApplication::translate("VImageCompressionSettingsPageForm", "Compress"));
        m_doAskCheckBox1->setText(QCoreApplication::translate(
            "VImageCompressionSettingsPageForm", "Ask before every action"));
        // Set by the form as it stands, not translated.
        m_headerLabel2->setText(QStringLiteral("When sending pictures"));
        m_compressCheckBox2->setText(
            QCoreApplication::translate("VImageCompressionSettingsPageForm", "Compress"));
        m_doAskCheckBox2->setText(QCoreApplication::translate(
            "VImageCompressionSettingsPageForm", "Ask before every action"));
    }
};

#endif
