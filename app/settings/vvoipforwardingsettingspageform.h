#ifndef VORLYN_VVOIPFORWARDINGSETTINGSPAGEFORM_H
#define VORLYN_VVOIPFORWARDINGSETTINGSPAGEFORM_H

// The forms of the call forwarding page and of its input dialog, written the way uic writes a
// form: setupUi builds the widgets into the given widget, retranslateUi sets the texts in the
// contexts "VVoipForwardingSettingsPageForm" and "VVoipForwardingSettingsPage_InputDialogForm".

#include "vphoneedit.h"
#include "vsexyback.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VVoipForwardingSettingsPageForm
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QWidget *m_tab = nullptr;
    QVBoxLayout *tabLayout = nullptr;
    QLabel *label = nullptr;
    QGridLayout *modeLayout = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *m_comboBox1 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_3 = nullptr;
    QComboBox *m_comboBox2 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_4 = nullptr;
    QComboBox *m_comboBox3 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *m_numbersLabel1 = nullptr;
    QLabel *m_numbersLabel2 = nullptr;
    QHBoxLayout *targetsLayout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_scrollAreaContents = nullptr;
    QVBoxLayout *buttonLayout = nullptr;
    QPushButton *m_addButton = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VVoipForwardingSettingsPageForm");
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        m_tabWidget = new QTabWidget(form);
        m_tabWidget->setObjectName("m_tabWidget");
        m_tab = new QWidget();
        m_tab->setObjectName("m_tab");
        tabLayout = new QVBoxLayout(m_tab);

        label = new QLabel(m_tab);
        label->setObjectName("label");
        tabLayout->addWidget(label);

        modeLayout = new QGridLayout();
        auto row = [this, &form](int r, QLabel *&text, const char *textName, QComboBox *&box,
                       const char *boxName, QLabel *&note, const char *noteName) {
            Q_UNUSED(form);
            text = new QLabel(m_tab);
            text->setObjectName(textName);
            box = new QComboBox(m_tab);
            box->setObjectName(boxName);
            note = new QLabel(m_tab);
            note->setObjectName(noteName);
            modeLayout->addWidget(text, r, 0);
            modeLayout->addWidget(box, r, 1);
            modeLayout->addWidget(note, r, 2);
        };
        row(0, label_2, "label_2", m_comboBox1, "m_comboBox1", label_5, "label_5");
        row(1, label_3, "label_3", m_comboBox2, "m_comboBox2", label_6, "label_6");
        row(2, label_4, "label_4", m_comboBox3, "m_comboBox3", label_7, "label_7");
        modeLayout->setColumnStretch(3, 1);
        tabLayout->addLayout(modeLayout);
        tabLayout->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

        m_numbersLabel1 = new QLabel(m_tab);
        m_numbersLabel1->setObjectName("m_numbersLabel1");
        tabLayout->addWidget(m_numbersLabel1);
        m_numbersLabel2 = new QLabel(m_tab);
        m_numbersLabel2->setObjectName("m_numbersLabel2");
        m_numbersLabel2->setTextFormat(Qt::RichText);
        m_numbersLabel2->setWordWrap(true);
        tabLayout->addWidget(m_numbersLabel2);

        targetsLayout = new QHBoxLayout();
        m_scrollArea = new QScrollArea(m_tab);
        m_scrollArea->setObjectName("m_scrollArea");
        m_scrollArea->setFrameShape(QFrame::NoFrame);
        m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollArea->setWidgetResizable(false);
        m_scrollArea->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        m_scrollAreaContents = new QWidget();
        m_scrollAreaContents->setObjectName("m_scrollAreaContents");
        m_scrollArea->setWidget(m_scrollAreaContents);
        targetsLayout->addWidget(m_scrollArea, 1);
        buttonLayout = new QVBoxLayout();
        m_addButton = new QPushButton(m_tab);
        m_addButton->setObjectName("m_addButton");
        buttonLayout->addWidget(m_addButton);
        buttonLayout->addStretch(1);
        targetsLayout->addLayout(buttonLayout);
        tabLayout->addLayout(targetsLayout, 1);

        m_tabWidget->addTab(m_tab, QString());
        verticalLayout->addWidget(m_tabWidget);
        retranslateUi(form);
        m_tabWidget->setCurrentIndex(0);
    }

    void retranslateUi(QWidget *)
    {
        const char *context = "VVoipForwardingSettingsPageForm";
        label->setText(
            QCoreApplication::translate(context, "State when calls should be forwarded."));
        label_2->setText(QCoreApplication::translate(context, "All the time"));
        label_3->setText(QCoreApplication::translate(context, "If offline"));
        label_4->setText(QCoreApplication::translate(context, "Call not taken"));
        label_7->setText(QCoreApplication::translate(context, "after 15 seconds"));
        m_numbersLabel1->setText(QCoreApplication::translate(context, "Numbers"));
        m_numbersLabel2->setText(QCoreApplication::translate(context,
            "Here you can decide wich numbers or vorlyn-ids should be forwarded.<br>All specified "
            "numbers will be called simultaneously!"));
        m_addButton->setText(QCoreApplication::translate(context, "Add"));
    }
};

class Ui_VVoipForwardingSettingsPage_InputDialogForm
{
public:
    QVBoxLayout *outerLayout = nullptr;
    vorlyn::VSexyBack *m_sexyBack = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *radioLayout = nullptr;
    QRadioButton *m_radioButtonPhone = nullptr;
    QRadioButton *m_radioButtonVorlyn = nullptr;
    QGridLayout *editLayout = nullptr;
    vorlyn::VPhoneEdit *m_lineEditPhone = nullptr;
    QLineEdit *m_lineEditVorlyn = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VVoipForwardingSettingsPage_InputDialogForm");
        form->setFixedSize(369, 181);
        outerLayout = new QVBoxLayout(form);
        outerLayout->setContentsMargins(0, 0, 0, 0);
        m_sexyBack = new vorlyn::VSexyBack(form);
        m_sexyBack->setObjectName("m_sexyBack");
        outerLayout->addWidget(m_sexyBack);
        verticalLayout = new QVBoxLayout(m_sexyBack);

        label = new QLabel(m_sexyBack);
        label->setObjectName("label");
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        verticalLayout->addWidget(label);

        radioLayout = new QHBoxLayout();
        m_radioButtonPhone = new QRadioButton(m_sexyBack);
        m_radioButtonPhone->setObjectName("m_radioButtonPhone");
        m_radioButtonPhone->setChecked(true);
        radioLayout->addWidget(m_radioButtonPhone);
        m_radioButtonVorlyn = new QRadioButton(m_sexyBack);
        m_radioButtonVorlyn->setObjectName("m_radioButtonVorlyn");
        radioLayout->addWidget(m_radioButtonVorlyn);
        radioLayout->addStretch(1);
        verticalLayout->addLayout(radioLayout);

        // The two editors lie at the same place; one of them is visible at a time.
        editLayout = new QGridLayout();
        m_lineEditPhone = new vorlyn::VPhoneEdit(m_sexyBack);
        m_lineEditPhone->setObjectName("m_lineEditPhone");
        editLayout->addWidget(m_lineEditPhone, 0, 0);
        m_lineEditVorlyn = new QLineEdit(m_sexyBack);
        m_lineEditVorlyn->setObjectName("m_lineEditVorlyn");
        m_lineEditVorlyn->setMaxLength(9);
        editLayout->addWidget(m_lineEditVorlyn, 0, 0);
        verticalLayout->addLayout(editLayout);
        verticalLayout->addStretch(1);

        m_buttonBox = new QDialogButtonBox(m_sexyBack);
        m_buttonBox->setObjectName("m_buttonBox");
        m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        m_buttonBox->setCenterButtons(true);
        verticalLayout->addWidget(m_buttonBox);

        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        const char *context = "VVoipForwardingSettingsPage_InputDialogForm";
        form->setWindowTitle(QCoreApplication::translate(context, "Add forwarding number."));
        label->setText(QCoreApplication::translate(context, "Add forwarding number."));
        m_radioButtonPhone->setText(QCoreApplication::translate(context, "Telephone"));
        m_radioButtonVorlyn->setText(QCoreApplication::translate(context, "vorlyn ID"));
    }
};

#endif
