#ifndef VORLYN_VSEARCHCONTACTDIALOGPAGETARGETSEARCHFORM_H
#define VORLYN_VSEARCHCONTACTDIALOGPAGETARGETSEARCHFORM_H

#include "vfont.h"
#include "vlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

QT_BEGIN_NAMESPACE

// Form of the person search page: the simple search row, the no-account notice, the extended
// search grid with its filters, and the link to the partner-profile search.
class Ui_VSearchContactDialogPageTargetSearchForm
{
public:
    QVBoxLayout *verticalLayout_2 = nullptr;
    vorlyn::VLabel *m_extendedSearchLabel_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    vorlyn::VLabel *m_nickLabel = nullptr;
    QLineEdit *m_nickEdit = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    vorlyn::VLabel *m_rovedavovLabel = nullptr;
    QComboBox *m_rovedavovCombo = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QPushButton *m_startSearchButton1 = nullptr;
    QFrame *m_separatorLine = nullptr;
    QWidget *m_noAccountWidget = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    vorlyn::VLabel *label_2 = nullptr;
    vorlyn::VLabel *m_noAccountTextLabel = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *m_createAccountButton = nullptr;
    QPushButton *m_inviteFriendsButton = nullptr;
    vorlyn::VLabel *m_extendedSearchLabel = nullptr;
    QGridLayout *gridLayout = nullptr;
    vorlyn::VLabel *m_forenameLabel = nullptr;
    QLineEdit *m_forenameEdit = nullptr;
    vorlyn::VLabel *m_surnameLabel = nullptr;
    QLineEdit *m_surnameEdit = nullptr;
    vorlyn::VLabel *m_cityLabel = nullptr;
    QLineEdit *m_cityEdit = nullptr;
    vorlyn::VLabel *m_countryLabel = nullptr;
    QComboBox *m_countryCombo = nullptr;
    vorlyn::VLabel *m_ageLabel = nullptr;
    QComboBox *m_ageCombo = nullptr;
    vorlyn::VLabel *m_genderLabel = nullptr;
    QComboBox *m_genderCombo = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    QCheckBox *m_onlyOnlineCheck = nullptr;
    QCheckBox *m_onlyPictureCheck = nullptr;
    QPushButton *m_startSearchButton2 = nullptr;
    QFrame *m_separatorLine2 = nullptr;
    QWidget *m_searchProfilesContainerWidget = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchPicture = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    vorlyn::VLabel *label_8 = nullptr;
    vorlyn::VLabel *label_7 = nullptr;
    vorlyn::VLabel *m_labelRummageSearchText = nullptr;

    void setupUi(QWidget *form)
    {
        using vorlyn::VFont;
        using vorlyn::VLabel;
        auto name = [](QObject *object, const char *objectName) {
            object->setObjectName(QString::fromUtf8(objectName));
        };
        auto spacer = [](QBoxLayout *layout) {
            layout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
        };
        auto label = [&](QWidget *parent, const char *objectName, VFont::VFontType type) {
            auto *l = new VLabel(parent);
            name(l, objectName);
            l->setFontType(type);
            return l;
        };
        if (form->objectName().isEmpty())
            name(form, "VSearchContactDialogPageTargetSearchForm");
        form->resize(654, 531);
        verticalLayout_2 = new QVBoxLayout(form);
        name(verticalLayout_2, "verticalLayout_2");
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(24, 0, 24, 0);

        m_extendedSearchLabel_2 = label(form, "m_extendedSearchLabel_2", VFont::Headline);
        m_extendedSearchLabel_2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        verticalLayout_2->addWidget(m_extendedSearchLabel_2);
        spacer(verticalLayout_2);

        horizontalLayout_4 = new QHBoxLayout();
        name(horizontalLayout_4, "horizontalLayout_4");
        horizontalLayout_4->setSpacing(8);
        verticalLayout_6 = new QVBoxLayout();
        name(verticalLayout_6, "verticalLayout_6");
        m_nickLabel = label(form, "m_nickLabel", VFont::Bodytext);
        verticalLayout_6->addWidget(m_nickLabel);
        m_nickEdit = new QLineEdit(form);
        name(m_nickEdit, "m_nickEdit");
        verticalLayout_6->addWidget(m_nickEdit);
        horizontalLayout_4->addLayout(verticalLayout_6, 1);
        verticalLayout_5 = new QVBoxLayout();
        name(verticalLayout_5, "verticalLayout_5");
        m_rovedavovLabel = label(form, "m_rovedavovLabel", VFont::Bodytext);
        verticalLayout_5->addWidget(m_rovedavovLabel);
        m_rovedavovCombo = new QComboBox(form);
        name(m_rovedavovCombo, "m_rovedavovCombo");
        verticalLayout_5->addWidget(m_rovedavovCombo);
        horizontalLayout_4->addLayout(verticalLayout_5);
        verticalLayout_7 = new QVBoxLayout();
        name(verticalLayout_7, "verticalLayout_7");
        verticalLayout_7->addStretch();
        m_startSearchButton1 = new QPushButton(form);
        name(m_startSearchButton1, "m_startSearchButton1");
        m_startSearchButton1->setMinimumWidth(80);
        m_startSearchButton1->setAutoDefault(true);
        verticalLayout_7->addWidget(m_startSearchButton1);
        horizontalLayout_4->addLayout(verticalLayout_7);
        verticalLayout_2->addLayout(horizontalLayout_4);
        spacer(verticalLayout_2);

        m_separatorLine = new QFrame(form);
        name(m_separatorLine, "m_separatorLine");
        m_separatorLine->setFrameShape(QFrame::HLine);
        m_separatorLine->setFrameShadow(QFrame::Sunken);
        verticalLayout_2->addWidget(m_separatorLine);

        m_noAccountWidget = new QWidget(form);
        name(m_noAccountWidget, "m_noAccountWidget");
        m_noAccountWidget->setFixedHeight(180);
        gridLayout_3 = new QGridLayout(m_noAccountWidget);
        name(gridLayout_3, "gridLayout_3");
        verticalLayout_3 = new QVBoxLayout();
        name(verticalLayout_3, "verticalLayout_3");
        label_2 = new VLabel(m_noAccountWidget);
        name(label_2, "label_2");
        label_2->setPixmap(QPixmap(QStringLiteral(":/alert-128x128.png")));
        label_2->setFixedSize(91, 91);
        label_2->setScaledContents(true);
        label_2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        verticalLayout_3->addWidget(label_2);
        verticalLayout_3->addStretch();
        gridLayout_3->addLayout(verticalLayout_3, 0, 0);
        m_noAccountTextLabel = label(m_noAccountWidget, "m_noAccountTextLabel", VFont::Bodytext);
        m_noAccountTextLabel->setWordWrap(true);
        m_noAccountTextLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        gridLayout_3->addWidget(m_noAccountTextLabel, 0, 1);
        horizontalLayout_3 = new QHBoxLayout();
        name(horizontalLayout_3, "horizontalLayout_3");
        horizontalLayout_3->addStretch();
        m_createAccountButton = new QPushButton(m_noAccountWidget);
        name(m_createAccountButton, "m_createAccountButton");
        m_createAccountButton->setMinimumWidth(150);
        horizontalLayout_3->addWidget(m_createAccountButton);
        m_inviteFriendsButton = new QPushButton(m_noAccountWidget);
        name(m_inviteFriendsButton, "m_inviteFriendsButton");
        m_inviteFriendsButton->setMinimumWidth(150);
        horizontalLayout_3->addWidget(m_inviteFriendsButton);
        horizontalLayout_3->addStretch();
        gridLayout_3->addLayout(horizontalLayout_3, 1, 0, 1, 2);
        verticalLayout_2->addWidget(m_noAccountWidget);

        m_extendedSearchLabel = label(form, "m_extendedSearchLabel", VFont::Headline);
        verticalLayout_2->addWidget(m_extendedSearchLabel);
        gridLayout = new QGridLayout();
        name(gridLayout, "gridLayout");
        gridLayout->setHorizontalSpacing(12);
        gridLayout->setVerticalSpacing(6);
        auto gridLabel = [&](const char *objectName, int row, int column) {
            VLabel *l = label(form, objectName, VFont::Bodytext);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridLayout->addWidget(l, row, column);
            return l;
        };
        auto gridInput = [&](QWidget *input, const char *objectName, int row, int column) {
            name(input, objectName);
            input->setMinimumWidth(195);
            gridLayout->addWidget(input, row, column);
        };
        m_forenameLabel = gridLabel("m_forenameLabel", 0, 0);
        gridInput(m_forenameEdit = new QLineEdit(form), "m_forenameEdit", 0, 1);
        m_surnameLabel = gridLabel("m_surnameLabel", 0, 2);
        gridInput(m_surnameEdit = new QLineEdit(form), "m_surnameEdit", 0, 3);
        m_cityLabel = gridLabel("m_cityLabel", 1, 0);
        gridInput(m_cityEdit = new QLineEdit(form), "m_cityEdit", 1, 1);
        m_countryLabel = gridLabel("m_countryLabel", 1, 2);
        gridInput(m_countryCombo = new QComboBox(form), "m_countryCombo", 1, 3);
        m_ageLabel = gridLabel("m_ageLabel", 2, 0);
        gridInput(m_ageCombo = new QComboBox(form), "m_ageCombo", 2, 1);
        m_genderLabel = gridLabel("m_genderLabel", 2, 2);
        gridInput(m_genderCombo = new QComboBox(form), "m_genderCombo", 2, 3);
        verticalLayout_2->addLayout(gridLayout);
        spacer(verticalLayout_2);

        horizontalLayout = new QHBoxLayout();
        name(horizontalLayout, "horizontalLayout");
        horizontalLayout->setSpacing(0);
        vboxLayout = new QVBoxLayout();
        name(vboxLayout, "vboxLayout");
        vboxLayout->setSpacing(2);
        m_onlyOnlineCheck = new QCheckBox(form);
        name(m_onlyOnlineCheck, "m_onlyOnlineCheck");
        vboxLayout->addWidget(m_onlyOnlineCheck);
        m_onlyPictureCheck = new QCheckBox(form);
        name(m_onlyPictureCheck, "m_onlyPictureCheck");
        vboxLayout->addWidget(m_onlyPictureCheck);
        horizontalLayout->addLayout(vboxLayout, 1);
        m_startSearchButton2 = new QPushButton(form);
        name(m_startSearchButton2, "m_startSearchButton2");
        m_startSearchButton2->setAutoDefault(true);
        horizontalLayout->addWidget(m_startSearchButton2, 0, Qt::AlignBottom);
        verticalLayout_2->addLayout(horizontalLayout);
        spacer(verticalLayout_2);

        m_separatorLine2 = new QFrame(form);
        name(m_separatorLine2, "m_separatorLine2");
        m_separatorLine2->setFrameShape(QFrame::HLine);
        m_separatorLine2->setFrameShadow(QFrame::Raised);
        verticalLayout_2->addWidget(m_separatorLine2);

        m_searchProfilesContainerWidget = new QWidget(form);
        name(m_searchProfilesContainerWidget, "m_searchProfilesContainerWidget");
        m_searchProfilesContainerWidget->setMinimumHeight(75);
        verticalLayout_4 = new QVBoxLayout(m_searchProfilesContainerWidget);
        name(verticalLayout_4, "verticalLayout_4");
        verticalLayout_4->setSpacing(0);
        verticalLayout_4->setContentsMargins(0, 0, 0, 0);
        horizontalLayout_2 = new QHBoxLayout();
        name(horizontalLayout_2, "horizontalLayout_2");
        m_labelRummageSearchPicture = new VLabel(m_searchProfilesContainerWidget);
        name(m_labelRummageSearchPicture, "m_labelRummageSearchPicture");
        m_labelRummageSearchPicture->setPixmap(QPixmap(QStringLiteral(":/stoebern-60x60.png")));
        m_labelRummageSearchPicture->setFixedWidth(100);
        m_labelRummageSearchPicture->setMaximumHeight(150);
        m_labelRummageSearchPicture->setAlignment(Qt::AlignCenter);
        m_labelRummageSearchPicture->enableLink(true);
        horizontalLayout_2->addWidget(m_labelRummageSearchPicture);
        verticalLayout = new QVBoxLayout();
        name(verticalLayout, "verticalLayout");
        label_8 = label(m_searchProfilesContainerWidget, "label_8",
            VFont::VFontType(VFont::Bold | VFont::Big | VFont::DarkGray));
        label_8->setWordWrap(true);
        label_8->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        verticalLayout->addWidget(label_8);
        label_7 = label(m_searchProfilesContainerWidget, "label_7", VFont::Bodytext);
        label_7->setWordWrap(true);
        verticalLayout->addWidget(label_7);
        m_labelRummageSearchText
            = label(m_searchProfilesContainerWidget, "m_labelRummageSearchText", VFont::Bodytext);
        m_labelRummageSearchText->setTextFormat(Qt::RichText);
        m_labelRummageSearchText->setWordWrap(true);
        m_labelRummageSearchText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        verticalLayout->addWidget(m_labelRummageSearchText);
        horizontalLayout_2->addLayout(verticalLayout, 1);
        verticalLayout_4->addLayout(horizontalLayout_2);
        verticalLayout_2->addWidget(m_searchProfilesContainerWidget);
        verticalLayout_2->addStretch();

        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget *form)
    {
        Q_UNUSED(form);
        const char *c = "VSearchContactDialogPageTargetSearchForm";
        auto tr = [c](const char *text) { return QCoreApplication::translate(c, text, nullptr); };
        m_extendedSearchLabel_2->setText(tr("Target Search"));
        m_nickLabel->setText(tr("vorlyn-ID/Name/eMail"));
        m_rovedavovLabel->setText(tr("Rovedavov"));
        m_noAccountTextLabel->setText(tr("TextLabel"));
        m_createAccountButton->setText(tr("Configure account"));
        m_inviteFriendsButton->setText(tr("Invite friends"));
        m_extendedSearchLabel->setText(tr("Extended Search"));
        m_forenameLabel->setText(tr("Forename"));
        m_surnameLabel->setText(tr("Surname"));
        m_cityLabel->setText(tr("City"));
        m_countryLabel->setText(tr("Country"));
        m_ageLabel->setText(tr("Age"));
        m_genderLabel->setText(tr("Gender"));
        m_onlyOnlineCheck->setText(tr("Show only contacts which are currently online"));
        m_onlyPictureCheck->setText(tr("Show only contacts which have pictures"));
        m_startSearchButton2->setText(tr("Start search"));
        label_8->setText(tr("Do you wanna get to know new people?"));
        label_7->setText(tr("You wann find singles in your surroundings, business contacts or "
                            "acquaintances in the areas of Games, Flirt, Fun etc."));
        m_labelRummageSearchText->setText(
            tr("Just <a href=\"bullshit\"><b>rummage</b></a> at new faces."));
    }
};

namespace Ui {
class VSearchContactDialogPageTargetSearchForm : public Ui_VSearchContactDialogPageTargetSearchForm
{
};
} // namespace Ui

QT_END_NAMESPACE

#endif
