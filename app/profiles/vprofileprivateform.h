#ifndef VORLYN_VPROFILEPRIVATEFORM_H
#define VORLYN_VPROFILEPRIVATEFORM_H

// The form of the own profile data page, written the way uic writes a form: setupUi builds the
// widgets into the given widget, retranslateUi sets the texts in the context
// "VProfilePrivateClass".

#include "vbirthdaywidget.h"
#include "vlabel.h"
#include "vphoneedit.h"
#include "vprofileavatarsmall.h"
#include "vprofilecombobox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VProfilePrivateClass
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *m_UserDataTab = nullptr;
    QWidget *m_GeneralTab = nullptr;
    QWidget *m_BusinessTab = nullptr;
    QWidget *m_PersonalTab = nullptr;

    // "User data"
    vorlyn::VLabel *m_VorlynNameLabel = nullptr;
    QLineEdit *m_VorlynNameLineEdit = nullptr;
    vorlyn::VLabel *m_MailTitleLabel = nullptr;
    QLabel *m_MailLabel = nullptr;
    QPushButton *m_MailChangePushButton = nullptr;
    vorlyn::VLabel *m_IdTitleLabel = nullptr;
    vorlyn::VLabel *m_IdLabel = nullptr;
    QPushButton *m_ChangePasswordPushButton = nullptr;
    vorlyn::VProfileAvatarSmall *m_Avatar = nullptr;
    QPushButton *m_ChangeAvatarPushButton = nullptr;
    QPushButton *m_RemoveAvatarPushButton = nullptr;

    // "General"
    vorlyn::VLabel *m_FirstNameLabel = nullptr;
    QLineEdit *m_FirstNameLineEdit = nullptr;
    vorlyn::VLabel *m_MidNameLabel = nullptr;
    QLineEdit *m_MidNameLineEdit = nullptr;
    vorlyn::VLabel *m_LastNameLabel = nullptr;
    QLineEdit *m_LastNameLineEdit = nullptr;
    vorlyn::VLabel *m_GenderLabel = nullptr;
    vorlyn::VProfileComboBox *m_MaleComboBox = nullptr;
    vorlyn::VLabel *m_CountryLabel = nullptr;
    vorlyn::VProfileComboBox *m_CountryCombBox = nullptr;
    vorlyn::VLabel *m_StateLabel = nullptr;
    QLineEdit *m_StateLineEdit = nullptr;
    vorlyn::VLabel *m_LanguagesLabel = nullptr;
    QLineEdit *m_LanguagesLineEdit = nullptr;
    QPushButton *m_LanguagePushButton = nullptr;
    vorlyn::VLabel *m_AboutMeLabel = nullptr;
    QTextEdit *m_AboutMeTextEdit = nullptr;

    // "Business"
    vorlyn::VLabel *m_CompanyLabel = nullptr;
    QLineEdit *m_CompanyLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeSectionLabel = nullptr;
    QLineEdit *m_OfficeSectionLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeStreetLabel = nullptr;
    QLineEdit *m_OfficeStreetLineEdit = nullptr;
    vorlyn::VLabel *m_OfficePlzLabel = nullptr;
    QLineEdit *m_OfficePlzLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeCityLabel = nullptr;
    QLineEdit *m_OfficeCityLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeDistrictLabel = nullptr;
    QLineEdit *m_OfficeDistrictLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeCountryLabel = nullptr;
    vorlyn::VProfileComboBox *m_OfficeCountryComboBox = nullptr;
    vorlyn::VLabel *m_OfficePhone1Label = nullptr;
    vorlyn::VPhoneEdit *m_OfficePhone1LineEdit = nullptr;
    vorlyn::VLabel *m_OfficePhone2Label = nullptr;
    vorlyn::VPhoneEdit *m_OfficePhone2LineEdit = nullptr;
    vorlyn::VLabel *m_OfficeMobile1Label = nullptr;
    vorlyn::VPhoneEdit *m_OfficeMobile1LineEdit = nullptr;
    vorlyn::VLabel *m_OfficeMobile2Label = nullptr;
    vorlyn::VPhoneEdit *m_OfficeMobile2LineEdit = nullptr;
    vorlyn::VLabel *m_OfficeEmail1Label = nullptr;
    QLineEdit *m_OfficeEmail1LineEdit = nullptr;
    vorlyn::VLabel *m_OfficeEmail2Label = nullptr;
    QLineEdit *m_OfficeEmail2LineEdit = nullptr;
    vorlyn::VLabel *m_OfficeFaxLabel = nullptr;
    QLineEdit *m_OfficeFaxLineEdit = nullptr;
    vorlyn::VLabel *m_OfficeHomepageLabel = nullptr;
    QLineEdit *m_OfficeHomepageLineEdit = nullptr;
    vorlyn::VLabel *m_AboutOfficeLabel = nullptr;
    QTextEdit *m_AboutOfficeTextEdit = nullptr;

    // "Personal"
    vorlyn::VLabel *m_PrivateStreetLabel = nullptr;
    QLineEdit *m_PrivateStreetLineEdit = nullptr;
    vorlyn::VLabel *m_PrivateCityLabel = nullptr;
    QLineEdit *m_PrivateCityLineEdit = nullptr;
    vorlyn::VLabel *m_PrivatePlzLabel = nullptr;
    QLineEdit *m_PrivatePlzLineEdit = nullptr;
    vorlyn::VLabel *m_PrivateDistrictLabel = nullptr;
    QLineEdit *m_PrivateDistrictLineEdit = nullptr;
    vorlyn::VLabel *m_PrivateCountryLabel = nullptr;
    vorlyn::VProfileComboBox *m_PrivateCountryComboBox = nullptr;
    vorlyn::VLabel *m_PrivatePhone1Label = nullptr;
    vorlyn::VPhoneEdit *m_PrivatePhone1LineEdit = nullptr;
    vorlyn::VLabel *m_PrivatePhone2Label = nullptr;
    vorlyn::VPhoneEdit *m_PrivatePhone2LineEdit = nullptr;
    vorlyn::VLabel *m_PrivateMobile1Label = nullptr;
    vorlyn::VPhoneEdit *m_PrivateMobile1LineEdit = nullptr;
    vorlyn::VLabel *m_PrivateMobile2Label = nullptr;
    vorlyn::VPhoneEdit *m_PrivateMobile2LineEdit = nullptr;
    vorlyn::VLabel *m_PrivateEmail1Label = nullptr;
    QLineEdit *m_PrivateEmail1LineEdit = nullptr;
    vorlyn::VLabel *m_PrivateEmail2Label = nullptr;
    QLineEdit *m_PrivateEmail2LineEdit = nullptr;
    vorlyn::VLabel *m_PrivateFaxLabel = nullptr;
    QLineEdit *m_PrivateFaxLineEdit = nullptr;
    vorlyn::VLabel *m_PrivateHomepageLabel = nullptr;
    QLineEdit *m_PrivateHomepageLineEdit = nullptr;
    vorlyn::VLabel *m_BirthdayLabel = nullptr;
    vorlyn::VBirthdayWidget *m_BirthdayWidget = nullptr;
    QCheckBox *m_WarnBirthdayCheckBox = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VProfilePrivateClass");
        form->resize(770, 641);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setSpacing(6);
        verticalLayout->setContentsMargins(12, 12, 12, 12);
        tabWidget = new QTabWidget(form);
        tabWidget->setObjectName("tabWidget");
        verticalLayout->addWidget(tabWidget);

        // User data: name, login address, service id and password on the left, the picture
        // with its two buttons on the right.
        m_UserDataTab = newTab("m_UserDataTab");
        auto *userGrid = newGrid(m_UserDataTab);
        m_VorlynNameLineEdit = newWidget<QLineEdit>(m_UserDataTab, "m_VorlynNameLineEdit");
        m_VorlynNameLineEdit->setCursorPosition(0);
        addRow(userGrid, 0, m_VorlynNameLabel, "m_VorlynNameLabel", m_VorlynNameLineEdit);
        m_MailLabel = newWidget<QLabel>(m_UserDataTab, "m_MailLabel");
        m_MailLabel->setTextFormat(Qt::PlainText);
        m_MailChangePushButton = newWidget<QPushButton>(m_UserDataTab, "m_MailChangePushButton");
        auto *mailRow = new QHBoxLayout;
        mailRow->addWidget(m_MailLabel, 1);
        mailRow->addWidget(m_MailChangePushButton);
        m_MailTitleLabel = newLabel(m_UserDataTab, "m_MailTitleLabel");
        userGrid->addWidget(m_MailTitleLabel, 1, 0);
        userGrid->addLayout(mailRow, 1, 1);
        m_IdLabel = newWidget<vorlyn::VLabel>(m_UserDataTab, "m_IdLabel");
        m_IdLabel->setTextFormat(Qt::PlainText);
        addRow(userGrid, 2, m_IdTitleLabel, "m_IdTitleLabel", m_IdLabel);
        m_ChangePasswordPushButton
            = newWidget<QPushButton>(m_UserDataTab, "m_ChangePasswordPushButton");
        userGrid->addWidget(m_ChangePasswordPushButton, 3, 1, Qt::AlignLeft);
        userGrid->setRowStretch(4, 1);
        m_Avatar = newWidget<vorlyn::VProfileAvatarSmall>(m_UserDataTab, "m_Avatar");
        m_Avatar->setFixedSize(108, 108);
        m_ChangeAvatarPushButton
            = newWidget<QPushButton>(m_UserDataTab, "m_ChangeAvatarPushButton");
        m_RemoveAvatarPushButton
            = newWidget<QPushButton>(m_UserDataTab, "m_RemoveAvatarPushButton");
        auto *pictureColumn = new QVBoxLayout;
        pictureColumn->addWidget(m_Avatar);
        pictureColumn->addWidget(m_ChangeAvatarPushButton);
        pictureColumn->addWidget(m_RemoveAvatarPushButton);
        pictureColumn->addStretch();
        userGrid->addLayout(pictureColumn, 0, 2, 5, 1);
        tabWidget->addTab(m_UserDataTab, QString());

        // General
        m_GeneralTab = newTab("m_GeneralTab");
        auto *generalGrid = newGrid(m_GeneralTab);
        m_FirstNameLineEdit = newWidget<QLineEdit>(m_GeneralTab, "m_FirstNameLineEdit");
        addRow(generalGrid, 0, m_FirstNameLabel, "m_FirstNameLabel", m_FirstNameLineEdit);
        m_MidNameLineEdit = newWidget<QLineEdit>(m_GeneralTab, "m_MidNameLineEdit");
        addRow(generalGrid, 1, m_MidNameLabel, "m_MidNameLabel", m_MidNameLineEdit);
        m_LastNameLineEdit = newWidget<QLineEdit>(m_GeneralTab, "m_LastNameLineEdit");
        addRow(generalGrid, 2, m_LastNameLabel, "m_LastNameLabel", m_LastNameLineEdit);
        m_MaleComboBox = newWidget<vorlyn::VProfileComboBox>(m_GeneralTab, "m_MaleComboBox");
        addRow(generalGrid, 3, m_GenderLabel, "m_GenderLabel", m_MaleComboBox);
        m_CountryCombBox = newWidget<vorlyn::VProfileComboBox>(m_GeneralTab, "m_CountryCombBox");
        addRow(generalGrid, 4, m_CountryLabel, "m_CountryLabel", m_CountryCombBox);
        m_StateLineEdit = newWidget<QLineEdit>(m_GeneralTab, "m_StateLineEdit");
        addRow(generalGrid, 5, m_StateLabel, "m_StateLabel", m_StateLineEdit);
        m_LanguagesLineEdit = newWidget<QLineEdit>(m_GeneralTab, "m_LanguagesLineEdit");
        m_LanguagesLineEdit->setReadOnly(true);
        m_LanguagesLineEdit->setMaximumHeight(20);
        m_LanguagePushButton = newWidget<QPushButton>(m_GeneralTab, "m_LanguagePushButton");
        auto *languageRow = new QHBoxLayout;
        languageRow->addWidget(m_LanguagesLineEdit, 1);
        languageRow->addWidget(m_LanguagePushButton);
        m_LanguagesLabel = newLabel(m_GeneralTab, "m_LanguagesLabel");
        generalGrid->addWidget(m_LanguagesLabel, 6, 0);
        generalGrid->addLayout(languageRow, 6, 1);
        m_AboutMeTextEdit = newWidget<QTextEdit>(m_GeneralTab, "m_AboutMeTextEdit");
        m_AboutMeTextEdit->setMaximumHeight(63);
        m_AboutMeTextEdit->setAcceptRichText(false);
        addRow(generalGrid, 7, m_AboutMeLabel, "m_AboutMeLabel", m_AboutMeTextEdit);
        m_AboutMeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        generalGrid->setRowStretch(8, 1);
        tabWidget->addTab(m_GeneralTab, QString());

        // Business
        m_BusinessTab = newTab("m_BusinessTab");
        auto *businessGrid = newGrid(m_BusinessTab);
        int row = 0;
        m_CompanyLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_CompanyLineEdit");
        addRow(businessGrid, row++, m_CompanyLabel, "m_CompanyLabel", m_CompanyLineEdit);
        m_OfficeSectionLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeSectionLineEdit");
        addRow(businessGrid, row++, m_OfficeSectionLabel, "m_OfficeSectionLabel",
            m_OfficeSectionLineEdit);
        m_OfficeStreetLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeStreetLineEdit");
        addRow(businessGrid, row++, m_OfficeStreetLabel, "m_OfficeStreetLabel",
            m_OfficeStreetLineEdit);
        m_OfficePlzLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficePlzLineEdit");
        addRow(businessGrid, row++, m_OfficePlzLabel, "m_OfficePlzLabel", m_OfficePlzLineEdit);
        m_OfficeCityLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeCityLineEdit");
        addRow(businessGrid, row++, m_OfficeCityLabel, "m_OfficeCityLabel", m_OfficeCityLineEdit);
        m_OfficeDistrictLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeDistrictLineEdit");
        addRow(businessGrid, row++, m_OfficeDistrictLabel, "m_OfficeDistrictLabel",
            m_OfficeDistrictLineEdit);
        m_OfficeCountryComboBox
            = newWidget<vorlyn::VProfileComboBox>(m_BusinessTab, "m_OfficeCountryComboBox");
        addRow(businessGrid, row++, m_OfficeCountryLabel, "m_OfficeCountryLabel",
            m_OfficeCountryComboBox);
        m_OfficePhone1LineEdit = newPhoneEdit(m_BusinessTab, "m_OfficePhone1LineEdit");
        addRow(businessGrid, row++, m_OfficePhone1Label, "m_OfficePhone1Label",
            m_OfficePhone1LineEdit);
        m_OfficePhone2LineEdit = newPhoneEdit(m_BusinessTab, "m_OfficePhone2LineEdit");
        addRow(businessGrid, row++, m_OfficePhone2Label, "m_OfficePhone2Label",
            m_OfficePhone2LineEdit);
        m_OfficeMobile1LineEdit = newPhoneEdit(m_BusinessTab, "m_OfficeMobile1LineEdit");
        addRow(businessGrid, row++, m_OfficeMobile1Label, "m_OfficeMobile1Label",
            m_OfficeMobile1LineEdit);
        m_OfficeMobile2LineEdit = newPhoneEdit(m_BusinessTab, "m_OfficeMobile2LineEdit");
        addRow(businessGrid, row++, m_OfficeMobile2Label, "m_OfficeMobile2Label",
            m_OfficeMobile2LineEdit);
        m_OfficeEmail1LineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeEmail1LineEdit");
        addRow(businessGrid, row++, m_OfficeEmail1Label, "m_OfficeEmail1Label",
            m_OfficeEmail1LineEdit);
        m_OfficeEmail2LineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeEmail2LineEdit");
        addRow(businessGrid, row++, m_OfficeEmail2Label, "m_OfficeEmail2Label",
            m_OfficeEmail2LineEdit);
        m_OfficeFaxLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeFaxLineEdit");
        addRow(businessGrid, row++, m_OfficeFaxLabel, "m_OfficeFaxLabel", m_OfficeFaxLineEdit);
        m_OfficeHomepageLineEdit = newWidget<QLineEdit>(m_BusinessTab, "m_OfficeHomepageLineEdit");
        addRow(businessGrid, row++, m_OfficeHomepageLabel, "m_OfficeHomepageLabel",
            m_OfficeHomepageLineEdit);
        m_AboutOfficeTextEdit = newWidget<QTextEdit>(m_BusinessTab, "m_AboutOfficeTextEdit");
        m_AboutOfficeTextEdit->setMaximumHeight(100);
        m_AboutOfficeTextEdit->setAcceptRichText(false);
        addRow(
            businessGrid, row++, m_AboutOfficeLabel, "m_AboutOfficeLabel", m_AboutOfficeTextEdit);
        m_AboutOfficeLabel->setTextFormat(Qt::RichText);
        m_AboutOfficeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        businessGrid->setRowStretch(row, 1);
        tabWidget->addTab(m_BusinessTab, QString());

        // Personal
        m_PersonalTab = newTab("m_PersonalTab");
        auto *personalGrid = newGrid(m_PersonalTab);
        row = 0;
        m_PrivateStreetLineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateStreetLineEdit");
        addRow(personalGrid, row++, m_PrivateStreetLabel, "m_PrivateStreetLabel",
            m_PrivateStreetLineEdit);
        m_PrivateCityLineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateCityLineEdit");
        addRow(
            personalGrid, row++, m_PrivateCityLabel, "m_PrivateCityLabel", m_PrivateCityLineEdit);
        m_PrivatePlzLineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivatePlzLineEdit");
        addRow(personalGrid, row++, m_PrivatePlzLabel, "m_PrivatePlzLabel", m_PrivatePlzLineEdit);
        m_PrivateDistrictLineEdit
            = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateDistrictLineEdit");
        addRow(personalGrid, row++, m_PrivateDistrictLabel, "m_PrivateDistrictLabel",
            m_PrivateDistrictLineEdit);
        m_PrivateCountryComboBox
            = newWidget<vorlyn::VProfileComboBox>(m_PersonalTab, "m_PrivateCountryComboBox");
        addRow(personalGrid, row++, m_PrivateCountryLabel, "m_PrivateCountryLabel",
            m_PrivateCountryComboBox);
        m_PrivatePhone1LineEdit = newPhoneEdit(m_PersonalTab, "m_PrivatePhone1LineEdit");
        addRow(personalGrid, row++, m_PrivatePhone1Label, "m_PrivatePhone1Label",
            m_PrivatePhone1LineEdit);
        m_PrivatePhone2LineEdit = newPhoneEdit(m_PersonalTab, "m_PrivatePhone2LineEdit");
        addRow(personalGrid, row++, m_PrivatePhone2Label, "m_PrivatePhone2Label",
            m_PrivatePhone2LineEdit);
        m_PrivateMobile1LineEdit = newPhoneEdit(m_PersonalTab, "m_PrivateMobile1LineEdit");
        addRow(personalGrid, row++, m_PrivateMobile1Label, "m_PrivateMobile1Label",
            m_PrivateMobile1LineEdit);
        m_PrivateMobile2LineEdit = newPhoneEdit(m_PersonalTab, "m_PrivateMobile2LineEdit");
        addRow(personalGrid, row++, m_PrivateMobile2Label, "m_PrivateMobile2Label",
            m_PrivateMobile2LineEdit);
        m_PrivateEmail1LineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateEmail1LineEdit");
        addRow(personalGrid, row++, m_PrivateEmail1Label, "m_PrivateEmail1Label",
            m_PrivateEmail1LineEdit);
        m_PrivateEmail2LineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateEmail2LineEdit");
        addRow(personalGrid, row++, m_PrivateEmail2Label, "m_PrivateEmail2Label",
            m_PrivateEmail2LineEdit);
        m_PrivateFaxLineEdit = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateFaxLineEdit");
        addRow(personalGrid, row++, m_PrivateFaxLabel, "m_PrivateFaxLabel", m_PrivateFaxLineEdit);
        m_PrivateHomepageLineEdit
            = newWidget<QLineEdit>(m_PersonalTab, "m_PrivateHomepageLineEdit");
        addRow(personalGrid, row++, m_PrivateHomepageLabel, "m_PrivateHomepageLabel",
            m_PrivateHomepageLineEdit);
        m_BirthdayWidget = newWidget<vorlyn::VBirthdayWidget>(m_PersonalTab, "m_BirthdayWidget");
        addRow(personalGrid, row++, m_BirthdayLabel, "m_BirthdayLabel", m_BirthdayWidget);
        m_WarnBirthdayCheckBox = newWidget<QCheckBox>(m_PersonalTab, "m_WarnBirthdayCheckBox");
        personalGrid->addWidget(m_WarnBirthdayCheckBox, row++, 1);
        personalGrid->setRowStretch(row, 1);
        tabWidget->addTab(m_PersonalTab, QString());

        retranslateUi(form);
        tabWidget->setCurrentIndex(0);
    }

    void retranslateUi(QWidget *form)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("VProfilePrivateClass", text);
        };
        form->setWindowTitle(tr("VProfilePrivate"));
        tabWidget->setTabText(tabWidget->indexOf(m_UserDataTab), tr("User data"));
        tabWidget->setTabText(tabWidget->indexOf(m_GeneralTab), tr("General"));
        tabWidget->setTabText(tabWidget->indexOf(m_BusinessTab), tr("Business"));
        tabWidget->setTabText(tabWidget->indexOf(m_PersonalTab), tr("Personal"));

        m_VorlynNameLabel->setText(tr("vorlyn Name"));
        m_MailTitleLabel->setText(tr("E-Mail"));
        m_MailChangePushButton->setText(tr("Change"));
        m_IdTitleLabel->setText(tr("ID"));
        m_ChangePasswordPushButton->setText(tr("Change password"));
        m_ChangeAvatarPushButton->setText(tr("Change picture"));
        m_RemoveAvatarPushButton->setText(tr("Remove picture"));

        m_FirstNameLabel->setText(tr("First name"));
        m_MidNameLabel->setText(tr("Midname"));
        m_LastNameLabel->setText(tr("Last name"));
        m_GenderLabel->setText(tr("Gender"));
        m_CountryLabel->setText(tr("Country"));
        m_StateLabel->setText(tr("Federal state"));
        m_LanguagesLabel->setText(tr("Languages"));
        m_LanguagePushButton->setText(tr("Change"));
        m_AboutMeLabel->setText(tr("About me"));

        m_CompanyLabel->setText(tr("Company"));
        m_OfficeSectionLabel->setText(tr("Division"));
        m_OfficeStreetLabel->setText(tr("Street"));
        m_OfficePlzLabel->setText(tr("Zip code"));
        m_OfficeCityLabel->setText(tr("City"));
        m_OfficeDistrictLabel->setText(tr("Federal state"));
        m_OfficeCountryLabel->setText(tr("Country"));
        m_OfficePhone1Label->setText(tr("Telephon Nr. I"));
        m_OfficePhone2Label->setText(tr("Telephon Nr. II"));
        m_OfficeMobile1Label->setText(tr("Mobile Nr. I"));
        m_OfficeMobile2Label->setText(tr("Mobile Nr. II"));
        m_OfficeEmail1Label->setText(tr("E-Mail I"));
        m_OfficeEmail2Label->setText(tr("E-Mail II"));
        m_OfficeFaxLabel->setText(tr("Fax"));
        m_OfficeHomepageLabel->setText(tr("Homepage"));
        m_AboutOfficeLabel->setText(tr("About my<br>Company"));

        m_PrivateStreetLabel->setText(tr("Street"));
        m_PrivateCityLabel->setText(tr("City"));
        m_PrivatePlzLabel->setText(tr("Zip code"));
        m_PrivateDistrictLabel->setText(tr("Federal state"));
        m_PrivateCountryLabel->setText(tr("Country"));
        m_PrivatePhone1Label->setText(tr("Telephon Nr. I"));
        m_PrivatePhone2Label->setText(tr("Telephon Nr. II"));
        m_PrivateMobile1Label->setText(tr("Mobile Nr. I"));
        m_PrivateMobile2Label->setText(tr("Mobile Nr. II"));
        m_PrivateEmail1Label->setText(tr("E-Mail I"));
        m_PrivateEmail2Label->setText(tr("E-Mail II"));
        m_PrivateFaxLabel->setText(tr("Fax"));
        m_PrivateHomepageLabel->setText(tr("Homepage"));
        m_BirthdayLabel->setText(tr("Date of birth"));
        m_WarnBirthdayCheckBox->setText(tr("Andere Personen auf Ihren Geburtstag hinweisen."));
    }

private:
    QWidget *newTab(const char *name)
    {
        auto *tab = new QWidget;
        tab->setObjectName(name);
        return tab;
    }

    static QGridLayout *newGrid(QWidget *tab)
    {
        auto *grid = new QGridLayout(tab);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        grid->setColumnStretch(1, 1);
        return grid;
    }

    template <typename W> static W *newWidget(QWidget *parent, const char *name)
    {
        auto *widget = new W(parent);
        widget->setObjectName(name);
        return widget;
    }

    static vorlyn::VPhoneEdit *newPhoneEdit(QWidget *parent, const char *name)
    {
        return newWidget<vorlyn::VPhoneEdit>(parent, name);
    }

    static vorlyn::VLabel *newLabel(QWidget *parent, const char *name)
    {
        auto *label = newWidget<vorlyn::VLabel>(parent, name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }

    static void addRow(
        QGridLayout *grid, int row, vorlyn::VLabel *&label, const char *labelName, QWidget *field)
    {
        label = newLabel(field->parentWidget(), labelName);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    }
};

#endif
