#ifndef VORLYN_VPROFILEDIALOGFORM_H
#define VORLYN_VPROFILEDIALOGFORM_H

// The form of the address book, written the way uic writes a form: setupUi builds the widgets
// into the given widget, retranslateUi sets the texts in the context "VProfileDialogClass".

#include "vbirthdaywidget.h"
#include "vchannellineedit.h"
#include "vcontactadresslistview.h"
#include "vcontactavatar.h"
#include "vfont.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vlinkbutton.h"
#include "vprofilecombobox.h"
#include "vprofilelanguageslineedit.h"
#include "vprofilelineedit.h"
#include "vprofilephoneedit.h"
#include "vsexyback.h"
#include "vtagview.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VProfileDialogClass
{
public:
    QHBoxLayout *horizontalLayout = nullptr;
    QSplitter *splitter = nullptr;
    vorlyn::VSexyBack *m_LeftPane = nullptr;
    vorlyn::VLineEdit *m_SearchLineEdit = nullptr;
    vorlyn::VContactAdressListView *m_ContactListView = nullptr;
    vorlyn::VLabel *m_AddContactLabel = nullptr;
    vorlyn::VLinkButton *m_AddContactButton = nullptr;
    vorlyn::VSexyBack *m_RightPane = nullptr;
    QTabWidget *m_GeneralTabWidget = nullptr;
    QWidget *m_GeneralTab = nullptr;
    QTabWidget *m_DetailsTabWidget = nullptr;
    QWidget *m_PrivateTab = nullptr;
    QWidget *m_BusinessTab = nullptr;
    vorlyn::VLabel *m_SaveHintButton = nullptr;
    vorlyn::VLinkButton *m_SaveButton = nullptr;
    vorlyn::VLabel *m_SaveLabel = nullptr;

    vorlyn::VProfileLineEdit *m_VorlynNameLineEdit = nullptr;
    vorlyn::VLabel *m_IdLabel = nullptr;
    vorlyn::VContactAvatar *m_Avatar = nullptr;
    vorlyn::VProfileLineEdit *m_FirstNameLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_SecondNameLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_LastNameLineEdit = nullptr;
    vorlyn::VProfileComboBox *m_MaleComboBox = nullptr;
    vorlyn::VLabel *m_BirthdayLabel = nullptr;
    vorlyn::VBirthdayWidget *m_BirthdayWidget = nullptr;
    vorlyn::VTagView *m_TagView = nullptr;
    QPushButton *m_TagsPushButton = nullptr;

    vorlyn::VProfileLineEdit *m_PrivateStreetLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_PrivateCityLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_PrivatePlzLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_PrivateDistrictLineEdit = nullptr;
    vorlyn::VProfileComboBox *m_PrivateCountryComboBox = nullptr;
    vorlyn::VProfileLanguagesLineEdit *m_LanguagesLineEdit = nullptr;
    QPushButton *m_LanguagesPushButton = nullptr;
    vorlyn::VProfilePhoneEdit *m_PrivateTelephone1LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_PrivateTelephone2LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_PrivateMobile1LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_PrivateMobile2LineEdit = nullptr;
    vorlyn::VChannelLineEdit *m_PrivateEmail1LineEdit = nullptr;
    vorlyn::VChannelLineEdit *m_PrivateEmail2LineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_PrivateFaxLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_PrivateHomepageLineEdit = nullptr;

    vorlyn::VProfileLineEdit *m_CompanyLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeDepartment = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeStreetLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_OfficePlzLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeCityLineEdit = nullptr;
    vorlyn::VProfileComboBox *m_OfficeCountryComboBox = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeDistrictLineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_OfficeTelephone1LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_OfficeTelephone2LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_OfficeMobile1LineEdit = nullptr;
    vorlyn::VProfilePhoneEdit *m_OfficeMobile2LineEdit = nullptr;
    vorlyn::VChannelLineEdit *m_OfficeEmail1LineEdit = nullptr;
    vorlyn::VChannelLineEdit *m_OfficeEmail2LineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeFaxLineEdit = nullptr;
    vorlyn::VProfileLineEdit *m_OfficeHomepageLineEdit = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName("VProfileDialogClass");
        form->resize(1061, 622);
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Horizontal, form);
        splitter->setObjectName("splitter");
        splitter->setChildrenCollapsible(false);
        horizontalLayout->addWidget(splitter);

        // Left pane: search field, contact list, "create contact" row.
        m_LeftPane = new vorlyn::VSexyBack(splitter);
        m_LeftPane->setObjectName("m_LeftPane");
        m_LeftPane->setType(vorlyn::VStyle::VPE_LeftSideBack);
        auto *left = new QVBoxLayout(m_LeftPane);
        m_SearchLineEdit = new vorlyn::VLineEdit(m_LeftPane);
        m_SearchLineEdit->setObjectName("m_SearchLineEdit");
        m_SearchLineEdit->setLeftIcon(QPixmap(QStringLiteral(":/loupe-14x14.png")));
        m_SearchLineEdit->setProperty("showEraseButton", true);
        left->addWidget(m_SearchLineEdit);
        m_ContactListView = new vorlyn::VContactAdressListView(m_LeftPane);
        m_ContactListView->setObjectName("m_ContactListView");
        left->addWidget(m_ContactListView);
        auto *addRow = new QHBoxLayout;
        m_AddContactLabel = new vorlyn::VLabel(m_LeftPane);
        m_AddContactLabel->setObjectName("m_AddContactLabel");
        m_AddContactLabel->setPixmap(QPixmap(QStringLiteral(":/add_user-24x24.png")));
        m_AddContactLabel->setProperty("link", true);
        addRow->addWidget(m_AddContactLabel);
        m_AddContactButton = new vorlyn::VLinkButton(m_LeftPane);
        m_AddContactButton->setObjectName("m_AddContactButton");
        addRow->addWidget(m_AddContactButton);
        addRow->addStretch();
        left->addLayout(addRow);
        splitter->addWidget(m_LeftPane);

        // Right pane: the general tab, the private and business tabs, the save row.
        m_RightPane = new vorlyn::VSexyBack(splitter);
        m_RightPane->setObjectName("m_RightPane");
        m_RightPane->setType(vorlyn::VStyle::VPE_NormalBack);
        auto *right = new QVBoxLayout(m_RightPane);
        m_GeneralTabWidget = new QTabWidget(m_RightPane);
        m_GeneralTabWidget->setObjectName("m_GeneralTabWidget");
        m_GeneralTab = new QWidget;
        m_GeneralTab->setObjectName("m_GeneralTab");
        m_GeneralTabWidget->addTab(m_GeneralTab, QString());
        right->addWidget(m_GeneralTabWidget);
        m_DetailsTabWidget = new QTabWidget(m_RightPane);
        m_DetailsTabWidget->setObjectName("m_DetailsTabWidget");
        m_PrivateTab = new QWidget;
        m_PrivateTab->setObjectName("m_PrivateTab");
        m_BusinessTab = new QWidget;
        m_BusinessTab->setObjectName("m_BusinessTab");
        m_DetailsTabWidget->addTab(m_PrivateTab, QString());
        m_DetailsTabWidget->addTab(m_BusinessTab, QString());
        right->addWidget(m_DetailsTabWidget);
        auto *saveRow = new QHBoxLayout;
        m_SaveHintButton = new vorlyn::VLabel(m_RightPane);
        m_SaveHintButton->setObjectName("m_SaveHintButton");
        m_SaveHintButton->setFontType(vorlyn::VFont::Bodytext);
        saveRow->addWidget(m_SaveHintButton);
        saveRow->addStretch();
        m_SaveButton = new vorlyn::VLinkButton(m_RightPane);
        m_SaveButton->setObjectName("m_SaveButton");
        m_SaveButton->setUnderlineAtHover(true);
        m_SaveButton->setShadeIconAtHover(true);
        saveRow->addWidget(m_SaveButton);
        m_SaveLabel = new vorlyn::VLabel(m_RightPane);
        m_SaveLabel->setObjectName("m_SaveLabel");
        m_SaveLabel->setPixmap(QPixmap(QStringLiteral(":/save-24x24.png")));
        m_SaveLabel->setProperty("link", true);
        saveRow->addWidget(m_SaveLabel);
        right->addLayout(saveRow);
        splitter->addWidget(m_RightPane);

        // General data.
        auto *general = new QGridLayout(m_GeneralTab);
        int row = 0;
        m_VorlynNameLineEdit = lineEdit(m_GeneralTab, general, row++, "m_VorlynNameLineEdit");
        m_IdLabel = new vorlyn::VLabel(m_GeneralTab);
        m_IdLabel->setObjectName("m_IdLabel");
        m_IdLabel->setTextFormat(Qt::PlainText);
        addRow2(m_GeneralTab, general, row++, m_IdLabel);
        m_Avatar = new vorlyn::VContactAvatar(m_GeneralTab);
        m_Avatar->setObjectName("m_Avatar");
        m_Avatar->setFixedSize(108, 108);
        m_Avatar->setMouseTracking(true);
        general->addWidget(m_Avatar, 0, 2, 3, 1);
        m_FirstNameLineEdit = lineEdit(m_GeneralTab, general, row++, "m_FirstNameLineEdit");
        m_SecondNameLineEdit = lineEdit(m_GeneralTab, general, row++, "m_SecondNameLineEdit");
        m_LastNameLineEdit = lineEdit(m_GeneralTab, general, row++, "m_LastNameLineEdit");
        m_MaleComboBox = new vorlyn::VProfileComboBox(m_GeneralTab);
        m_MaleComboBox->setObjectName("m_MaleComboBox");
        addRow2(m_GeneralTab, general, row++, m_MaleComboBox);
        m_BirthdayWidget = new vorlyn::VBirthdayWidget(m_GeneralTab);
        m_BirthdayWidget->setObjectName("m_BirthdayWidget");
        m_BirthdayLabel = addRow2(m_GeneralTab, general, row++, m_BirthdayWidget);
        m_BirthdayLabel->setObjectName("m_BirthdayLabel");
        m_TagView = new vorlyn::VTagView(m_GeneralTab);
        m_TagView->setObjectName("m_TagView");
        addRow2(m_GeneralTab, general, row, m_TagView)->setTextFormat(Qt::RichText);
        m_TagsPushButton = new QPushButton(m_GeneralTab);
        m_TagsPushButton->setObjectName("m_TagsPushButton");
        general->addWidget(m_TagsPushButton, row++, 2);

        // Private data.
        auto *priv = new QGridLayout(m_PrivateTab);
        row = 0;
        m_PrivateStreetLineEdit = lineEdit(m_PrivateTab, priv, row++, "m_PrivateStreetLineEdit");
        m_PrivateCityLineEdit = lineEdit(m_PrivateTab, priv, row++, "m_PrivateCityLineEdit");
        m_PrivatePlzLineEdit = lineEdit(m_PrivateTab, priv, row++, "m_PrivatePlzLineEdit");
        m_PrivateDistrictLineEdit
            = lineEdit(m_PrivateTab, priv, row++, "m_PrivateDistrictLineEdit");
        m_PrivateCountryComboBox = new vorlyn::VProfileComboBox(m_PrivateTab);
        m_PrivateCountryComboBox->setObjectName("m_PrivateCountryComboBox");
        addRow2(m_PrivateTab, priv, row++, m_PrivateCountryComboBox);
        m_LanguagesLineEdit = new vorlyn::VProfileLanguagesLineEdit(m_PrivateTab);
        m_LanguagesLineEdit->setObjectName("m_LanguagesLineEdit");
        m_LanguagesLineEdit->setReadOnly(true);
        addRow2(m_PrivateTab, priv, row, m_LanguagesLineEdit);
        m_LanguagesPushButton = new QPushButton(m_PrivateTab);
        m_LanguagesPushButton->setObjectName("m_LanguagesPushButton");
        priv->addWidget(m_LanguagesPushButton, row++, 2);
        m_PrivateTelephone1LineEdit
            = phoneEdit(m_PrivateTab, priv, row++, "m_PrivateTelephone1LineEdit");
        m_PrivateTelephone2LineEdit
            = phoneEdit(m_PrivateTab, priv, row++, "m_PrivateTelephone2LineEdit");
        m_PrivateMobile1LineEdit = phoneEdit(m_PrivateTab, priv, row++, "m_PrivateMobile1LineEdit");
        m_PrivateMobile2LineEdit = phoneEdit(m_PrivateTab, priv, row++, "m_PrivateMobile2LineEdit");
        m_PrivateEmail1LineEdit = channelEdit(m_PrivateTab, priv, row++, "m_PrivateEmail1LineEdit");
        m_PrivateEmail2LineEdit = channelEdit(m_PrivateTab, priv, row++, "m_PrivateEmail2LineEdit");
        m_PrivateFaxLineEdit = lineEdit(m_PrivateTab, priv, row++, "m_PrivateFaxLineEdit");
        m_PrivateHomepageLineEdit
            = lineEdit(m_PrivateTab, priv, row++, "m_PrivateHomepageLineEdit");

        // Business data.
        auto *office = new QGridLayout(m_BusinessTab);
        row = 0;
        m_CompanyLineEdit = lineEdit(m_BusinessTab, office, row++, "m_CompanyLineEdit");
        m_OfficeDepartment = lineEdit(m_BusinessTab, office, row++, "m_OfficeDepartment");
        m_OfficeStreetLineEdit = lineEdit(m_BusinessTab, office, row++, "m_OfficeStreetLineEdit");
        m_OfficePlzLineEdit = lineEdit(m_BusinessTab, office, row++, "m_OfficePlzLineEdit");
        m_OfficeCityLineEdit = lineEdit(m_BusinessTab, office, row++, "m_OfficeCityLineEdit");
        m_OfficeCountryComboBox = new vorlyn::VProfileComboBox(m_BusinessTab);
        m_OfficeCountryComboBox->setObjectName("m_OfficeCountryComboBox");
        addRow2(m_BusinessTab, office, row++, m_OfficeCountryComboBox);
        m_OfficeDistrictLineEdit
            = lineEdit(m_BusinessTab, office, row++, "m_OfficeDistrictLineEdit");
        m_OfficeTelephone1LineEdit
            = phoneEdit(m_BusinessTab, office, row++, "m_OfficeTelephone1LineEdit");
        m_OfficeTelephone2LineEdit
            = phoneEdit(m_BusinessTab, office, row++, "m_OfficeTelephone2LineEdit");
        m_OfficeMobile1LineEdit
            = phoneEdit(m_BusinessTab, office, row++, "m_OfficeMobile1LineEdit");
        m_OfficeMobile2LineEdit
            = phoneEdit(m_BusinessTab, office, row++, "m_OfficeMobile2LineEdit");
        m_OfficeEmail1LineEdit
            = channelEdit(m_BusinessTab, office, row++, "m_OfficeEmail1LineEdit");
        m_OfficeEmail2LineEdit
            = channelEdit(m_BusinessTab, office, row++, "m_OfficeEmail2LineEdit");
        m_OfficeFaxLineEdit = lineEdit(m_BusinessTab, office, row++, "m_OfficeFaxLineEdit");
        m_OfficeHomepageLineEdit
            = lineEdit(m_BusinessTab, office, row++, "m_OfficeHomepageLineEdit");

        const QList<QWidget *> order { m_SearchLineEdit, m_AddContactButton, m_VorlynNameLineEdit,
            m_FirstNameLineEdit, m_SecondNameLineEdit, m_LastNameLineEdit, m_MaleComboBox,
            m_TagView, m_TagsPushButton, m_PrivateStreetLineEdit, m_PrivateCityLineEdit,
            m_PrivatePlzLineEdit, m_PrivateDistrictLineEdit, m_PrivateCountryComboBox,
            m_LanguagesLineEdit, m_LanguagesPushButton, m_PrivateTelephone1LineEdit,
            m_PrivateTelephone2LineEdit, m_PrivateMobile1LineEdit, m_PrivateMobile2LineEdit,
            m_PrivateEmail1LineEdit, m_PrivateEmail2LineEdit, m_PrivateFaxLineEdit,
            m_PrivateHomepageLineEdit, m_CompanyLineEdit, m_OfficeDepartment,
            m_OfficeStreetLineEdit, m_OfficePlzLineEdit, m_OfficeCityLineEdit,
            m_OfficeCountryComboBox, m_OfficeDistrictLineEdit, m_OfficeTelephone1LineEdit,
            m_OfficeTelephone2LineEdit, m_OfficeMobile1LineEdit, m_OfficeMobile2LineEdit,
            m_OfficeEmail1LineEdit, m_OfficeEmail2LineEdit, m_OfficeFaxLineEdit,
            m_OfficeHomepageLineEdit, m_ContactListView, m_SaveButton, m_GeneralTabWidget,
            m_DetailsTabWidget };
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));

        retranslateUi(form);
        m_GeneralTabWidget->setCurrentIndex(0);
        m_DetailsTabWidget->setCurrentIndex(0);
    }

    void retranslateUi(QWidget *form)
    {
        form->setWindowTitle(tr("Form"));
        m_AddContactButton->setText(tr("Neuen Kontakt anlegen"));
        m_GeneralTabWidget->setTabText(0, tr("General contact informations"));
        m_DetailsTabWidget->setTabText(0, tr("Private informations"));
        m_DetailsTabWidget->setTabText(1, tr("Business informations"));
        m_SaveHintButton->setText(tr("Änderungen der globalen Daten werden farblich markiert."));
        m_SaveButton->setText(tr("Änderungen sichern"));
        m_TagsPushButton->setText(tr("Tags verwalten"));
        m_LanguagesPushButton->setText(tr("Change"));
        const QList<QPair<QWidget *, const char *>> labels {
            { m_VorlynNameLineEdit, "vorlyn Name" },
            { m_IdLabel, "ID" },
            { m_FirstNameLineEdit, "First name" },
            { m_SecondNameLineEdit, "Mid name" },
            { m_LastNameLineEdit, "Last name" },
            { m_MaleComboBox, "Gender" },
            { m_BirthdayWidget, "Date of birth" },
            { m_TagView, "Tags<br>(catchwords)" },
            { m_PrivateStreetLineEdit, "Street" },
            { m_PrivateCityLineEdit, "City" },
            { m_PrivatePlzLineEdit, "Zip code" },
            { m_PrivateDistrictLineEdit, "Federal state" },
            { m_PrivateCountryComboBox, "Country" },
            { m_LanguagesLineEdit, "Languages" },
            { m_PrivateTelephone1LineEdit, "Telephone I" },
            { m_PrivateTelephone2LineEdit, "Telephone II" },
            { m_PrivateMobile1LineEdit, "Mobile I" },
            { m_PrivateMobile2LineEdit, "Mobile II" },
            { m_PrivateEmail1LineEdit, "Email I" },
            { m_PrivateEmail2LineEdit, "Email II" },
            { m_PrivateFaxLineEdit, "Fax" },
            { m_PrivateHomepageLineEdit, "Homepage" },
            { m_CompanyLineEdit, "Firma" },
            { m_OfficeDepartment, "Abteilung" },
            { m_OfficeStreetLineEdit, "Street" },
            { m_OfficePlzLineEdit, "Zip code" },
            { m_OfficeCityLineEdit, "City" },
            { m_OfficeCountryComboBox, "Country" },
            { m_OfficeDistrictLineEdit, "Federal state" },
            { m_OfficeTelephone1LineEdit, "Telephone I" },
            { m_OfficeTelephone2LineEdit, "Telephone II" },
            { m_OfficeMobile1LineEdit, "Mobile I" },
            { m_OfficeMobile2LineEdit, "Mobile II" },
            { m_OfficeEmail1LineEdit, "Email I" },
            { m_OfficeEmail2LineEdit, "Email II" },
            { m_OfficeFaxLineEdit, "Fax" },
            { m_OfficeHomepageLineEdit, "Homepage" },
        };
        for (const auto &[field, text] : labels) {
            if (auto *label
                = qobject_cast<QLabel *>(field->property("fieldLabel").value<QObject *>()))
                label->setText(tr(text));
        }
    }

private:
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("VProfileDialogClass", text);
    }

    // Puts a field label in column 0 and the field in column 1 of the row; the field knows its
    // label, so that retranslateUi finds it.
    static vorlyn::VLabel *addRow2(QWidget *parent, QGridLayout *grid, int row, QWidget *field)
    {
        auto *label = new vorlyn::VLabel(parent);
        label->setFontType(vorlyn::VFont::Medium | vorlyn::VFont::Gray);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(field);
        field->setProperty("fieldLabel", QVariant::fromValue<QObject *>(label));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        return label;
    }

    static vorlyn::VProfileLineEdit *lineEdit(
        QWidget *parent, QGridLayout *grid, int row, const char *name)
    {
        auto *edit = new vorlyn::VProfileLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        addRow2(parent, grid, row, edit);
        return edit;
    }

    static vorlyn::VProfilePhoneEdit *phoneEdit(
        QWidget *parent, QGridLayout *grid, int row, const char *name)
    {
        auto *edit = new vorlyn::VProfilePhoneEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        addRow2(parent, grid, row, edit);
        return edit;
    }

    static vorlyn::VChannelLineEdit *channelEdit(
        QWidget *parent, QGridLayout *grid, int row, const char *name)
    {
        auto *edit = new vorlyn::VChannelLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        addRow2(parent, grid, row, edit);
        return edit;
    }
};

namespace Ui {
class VProfileDialogClass : public Ui_VProfileDialogClass
{
};
} // namespace Ui

#endif
