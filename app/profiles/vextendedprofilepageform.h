#ifndef VORLYN_VEXTENDEDPROFILEPAGEFORM_H
#define VORLYN_VEXTENDEDPROFILEPAGEFORM_H

// The forms of the two extended profile pages, written the way uic writes a form. Both share
// the upper tab (nickname, gender, birthday, country, picture, languages) and the frame of the
// lower tab; the single profile's lower tab holds more fields. Texts are translated in the
// contexts "VSingleProfilClass" and "VTwirlChatProfilClass".

#include "vbirthdaywidget.h"
#include "vfont.h"
#include "vlabel.h"
#include "vprofileavatarsmall.h"
#include "vprofilecombobox.h"
#include "vprofilesuglineedit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

class Ui_VExtendedProfileForm
{
public:
    virtual ~Ui_VExtendedProfileForm() = default;

    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *tabWidget_2 = nullptr;
    QWidget *tab = nullptr;
    QLineEdit *m_NicknameLineEdit = nullptr;
    vorlyn::VProfileComboBox *m_GenderComboBox = nullptr;
    vorlyn::VBirthdayWidget *m_BirthdayWidget = nullptr;
    vorlyn::VLabel *m_BirthdayNoteLabel = nullptr;
    vorlyn::VProfileComboBox *m_CountryComboBox = nullptr;
    vorlyn::VProfileAvatarSmall *m_Avatar = nullptr;
    QPushButton *m_ChangeAvatarPushButton = nullptr;
    QPushButton *m_RemoveAvatarPushButton = nullptr;
    vorlyn::VProfileSugLineEdit *m_LanguageLineEdit = nullptr;

    QTabWidget *m_DetailTabWidget = nullptr;
    QWidget *tab_2 = nullptr;
    QGridLayout *leftGrid = nullptr;
    QGridLayout *rightGrid = nullptr;
    vorlyn::VLabel *m_HintLabel = nullptr;
    QComboBox *m_FamilienstandComboBox = nullptr;
    vorlyn::VProfileSugLineEdit *m_HobbiesLineEdit = nullptr;
    QTextEdit *m_AboutMeTextEdit = nullptr;
    QLineEdit *m_ZipCodeLineEdit = nullptr;
    QLineEdit *m_CityLineEdit = nullptr;
    QTextEdit *m_InteressenTextEdit = nullptr;
    QLineEdit *m_ProvinceLineEdit = nullptr;
    // Single profile only.
    vorlyn::VProfileSugLineEdit *m_HaarfarbeLineEdit = nullptr;
    vorlyn::VProfileSugLineEdit *m_FigurLineEdit = nullptr;
    vorlyn::VProfileSugLineEdit *m_SignLineEdit = nullptr;
    vorlyn::VProfileSugLineEdit *m_AugenfarbeLineEdit = nullptr;

    // The labels by the object name of their field, for the translation.
    QList<QPair<vorlyn::VLabel *, const char *>> labels;

    virtual void setupUi(QWidget *form) = 0;
    virtual void retranslateUi(QWidget *form) = 0;

protected:
    template <typename W> static W *make(QWidget *parent, const char *name)
    {
        auto *widget = new W(parent);
        widget->setObjectName(name);
        return widget;
    }

    vorlyn::VLabel *label(QWidget *parent, const char *text,
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
    {
        auto *l = new vorlyn::VLabel(parent);
        l->setFontType(vorlyn::VFont::Tab_Bodytext);
        l->setAlignment(alignment);
        labels.append({ l, text });
        return l;
    }

    void addRow(QGridLayout *grid, int row, const char *text, QWidget *field,
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
    {
        grid->addWidget(label(field->parentWidget(), text, alignment), row, 0);
        grid->addWidget(field, row, 1);
    }

    QTextEdit *textEdit(QWidget *parent, const char *name)
    {
        auto *edit = make<QTextEdit>(parent, name);
        edit->setMinimumHeight(48);
        edit->setAcceptRichText(false);
        return edit;
    }

    void setupCommon(QWidget *form, const char *objectName)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(objectName);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setSpacing(6);
        verticalLayout->setContentsMargins(11, 11, 11, 11);

        tabWidget_2 = make<QTabWidget>(form, "tabWidget_2");
        tab = make<QWidget>(nullptr, "tab");
        auto *upper = new QGridLayout(tab);
        auto *fields = new QGridLayout;
        fields->setHorizontalSpacing(10);
        fields->setVerticalSpacing(8);
        m_NicknameLineEdit = make<QLineEdit>(tab, "m_NicknameLineEdit");
        addRow(fields, 0, "Nickname", m_NicknameLineEdit);
        m_GenderComboBox = make<vorlyn::VProfileComboBox>(tab, "m_GenderComboBox");
        auto *genderRow = new QHBoxLayout;
        genderRow->addWidget(m_GenderComboBox);
        genderRow->addStretch();
        fields->addWidget(label(tab, "Geschlecht"), 1, 0);
        fields->addLayout(genderRow, 1, 1);
        m_BirthdayWidget = make<vorlyn::VBirthdayWidget>(tab, "m_BirthdayWidget");
        m_BirthdayWidget->setFixedHeight(20);
        addRow(fields, 2, "Geburtstag", m_BirthdayWidget);
        m_BirthdayNoteLabel
            = label(tab, "Datum wird anderen nicht angezeigt", Qt::AlignLeft | Qt::AlignTop);
        m_BirthdayNoteLabel->setObjectName("m_BirthdayNoteLabel");
        fields->addWidget(m_BirthdayNoteLabel, 3, 0, 1, 2);
        m_CountryComboBox = make<vorlyn::VProfileComboBox>(tab, "m_CountryComboBox");
        addRow(fields, 4, "Land", m_CountryComboBox);
        upper->addLayout(fields, 0, 0);

        m_Avatar = make<vorlyn::VProfileAvatarSmall>(tab, "m_Avatar");
        m_Avatar->setFixedSize(108, 108);
        m_ChangeAvatarPushButton = make<QPushButton>(tab, "m_ChangeAvatarPushButton");
        m_RemoveAvatarPushButton = make<QPushButton>(tab, "m_RemoveAvatarPushButton");
        m_RemoveAvatarPushButton->setEnabled(false);
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(m_ChangeAvatarPushButton);
        buttons->addWidget(m_RemoveAvatarPushButton);
        buttons->addStretch();
        auto *picture = new QHBoxLayout;
        picture->addWidget(m_Avatar, 0, Qt::AlignTop);
        picture->addLayout(buttons);
        upper->addLayout(picture, 0, 1);

        auto *languages = new QHBoxLayout;
        m_LanguageLineEdit = make<vorlyn::VProfileSugLineEdit>(tab, "m_LanguageLineEdit");
        languages->addWidget(label(tab, "Sprachen"));
        languages->addWidget(m_LanguageLineEdit, 1);
        upper->addLayout(languages, 1, 0, 1, 2);
        tabWidget_2->addTab(tab, QString());
        verticalLayout->addWidget(tabWidget_2);

        m_DetailTabWidget = make<QTabWidget>(form, "m_DetailTabWidget");
        tab_2 = make<QWidget>(nullptr, "tab_2");
        auto *lower = new QVBoxLayout(tab_2);
        auto *columns = new QHBoxLayout;
        leftGrid = new QGridLayout;
        rightGrid = new QGridLayout;
        for (QGridLayout *grid : { leftGrid, rightGrid }) {
            grid->setHorizontalSpacing(10);
            grid->setVerticalSpacing(8);
        }
        columns->addLayout(leftGrid);
        columns->addLayout(rightGrid);
        lower->addLayout(columns);
        m_HintLabel = label(tab_2, "Mehrere Begriffe bitte mit Komma trennen.", Qt::AlignLeft);
        m_HintLabel->setObjectName("m_HintLabel");
        lower->addWidget(m_HintLabel);
        m_DetailTabWidget->addTab(tab_2, QString());
        verticalLayout->addWidget(m_DetailTabWidget);

        m_FamilienstandComboBox = make<QComboBox>(tab_2, "m_FamilienstandComboBox");
        m_HobbiesLineEdit = make<vorlyn::VProfileSugLineEdit>(tab_2, "m_HobbiesLineEdit");
        m_AboutMeTextEdit = textEdit(tab_2, "m_AboutMeTextEdit");
        m_ZipCodeLineEdit = make<QLineEdit>(tab_2, "m_ZipCodeLineEdit");
        m_ZipCodeLineEdit->setMaximumWidth(60);
        m_CityLineEdit = make<QLineEdit>(tab_2, "m_CityLineEdit");
        m_InteressenTextEdit = textEdit(tab_2, "m_InteressenTextEdit");
        m_ProvinceLineEdit = make<QLineEdit>(tab_2, "m_ProvinceLineEdit");
    }

    // Postal code and city in one row.
    void addPlaceRow(QGridLayout *grid, int row)
    {
        auto *place = new QHBoxLayout;
        place->addWidget(m_ZipCodeLineEdit);
        place->addWidget(m_CityLineEdit, 1);
        grid->addWidget(label(tab_2, "PLZ / Ort"), row, 0);
        grid->addLayout(place, row, 1);
    }

    void retranslateCommon(
        QWidget *form, const char *context, const char *title, const char *upperTitle)
    {
        const auto tr
            = [context](const char *text) { return QCoreApplication::translate(context, text); };
        form->setWindowTitle(tr(title));
        tabWidget_2->setTabText(tabWidget_2->indexOf(tab), tr(upperTitle));
        m_DetailTabWidget->setTabText(m_DetailTabWidget->indexOf(tab_2), tr("Zusätzliche Infos"));
        m_ChangeAvatarPushButton->setText(tr("Bild ändern"));
        m_RemoveAvatarPushButton->setText(tr("Bild entfernen"));
        for (const auto &[l, text] : std::as_const(labels))
            l->setText(tr(text));
    }
};

class Ui_VSingleProfilClass : public Ui_VExtendedProfileForm
{
public:
    void setupUi(QWidget *form) override
    {
        setupCommon(form, "VSingleProfilClass");
        addRow(leftGrid, 0, "Familienstand", m_FamilienstandComboBox);
        addRow(leftGrid, 1, "Hobbies", m_HobbiesLineEdit);
        m_HaarfarbeLineEdit = make<vorlyn::VProfileSugLineEdit>(tab_2, "m_HaarfarbeLineEdit");
        addRow(leftGrid, 2, "Haarfarbe", m_HaarfarbeLineEdit);
        addRow(leftGrid, 3, "Über mich", m_AboutMeTextEdit, Qt::AlignRight | Qt::AlignTop);
        addPlaceRow(leftGrid, 4);
        m_FigurLineEdit = make<vorlyn::VProfileSugLineEdit>(tab_2, "m_FigurLineEdit");
        addRow(rightGrid, 0, "Figur", m_FigurLineEdit);
        m_SignLineEdit = make<vorlyn::VProfileSugLineEdit>(tab_2, "m_SignLineEdit");
        addRow(rightGrid, 1, "Sternzeichen", m_SignLineEdit);
        m_AugenfarbeLineEdit = make<vorlyn::VProfileSugLineEdit>(tab_2, "m_AugenfarbeLineEdit");
        addRow(rightGrid, 2, "Augenfarbe", m_AugenfarbeLineEdit);
        addRow(rightGrid, 3, "Interessen", m_InteressenTextEdit, Qt::AlignRight | Qt::AlignTop);
        addRow(rightGrid, 4, "Bundesland", m_ProvinceLineEdit);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form) override
    {
        retranslateCommon(form, "VSingleProfilClass", "VSingleProfil", "Singleprofil");
    }
};

class Ui_VTwirlChatProfilClass : public Ui_VExtendedProfileForm
{
public:
    void setupUi(QWidget *form) override
    {
        setupCommon(form, "VTwirlChatProfilClass");
        addRow(leftGrid, 0, "Familienstand", m_FamilienstandComboBox);
        addRow(leftGrid, 1, "Interessen", m_InteressenTextEdit, Qt::AlignRight | Qt::AlignTop);
        addPlaceRow(leftGrid, 2);
        addRow(rightGrid, 0, "Hobbies", m_HobbiesLineEdit);
        addRow(rightGrid, 1, "Über mich", m_AboutMeTextEdit, Qt::AlignRight | Qt::AlignTop);
        addRow(rightGrid, 2, "Bundesland", m_ProvinceLineEdit);
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form) override
    {
        retranslateCommon(form, "VTwirlChatProfilClass", "VTwirlChatProfil", "Twirlchat Profil");
    }
};

#endif
