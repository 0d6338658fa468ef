#ifndef VORLYN_VCONTACTLISTSETTINGPAGE_H
#define VORLYN_VCONTACTLISTSETTINGPAGE_H

#include "vorlynapp_export.h"
#include "vsettingswidget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vorlyn {

// The widgets of the contact list settings page.
class Ui_ContactListSettingPage
{
public:
    QTabWidget *m_tabWidget = nullptr;
    QWidget *tab = nullptr;
    QLabel *m_sortingLabel = nullptr;
    QComboBox *m_sortingComboBox = nullptr;
    QLabel *m_checkBoxesLabel = nullptr;
    QCheckBox *showStatusTextButton = nullptr;
    QCheckBox *showRovedavovTypeButton = nullptr;
    QCheckBox *m_rovedavovInStatusIconCheckBox = nullptr;
    QCheckBox *showCameraButton = nullptr;
    QCheckBox *showSystemTypeButton = nullptr;
    QLabel *m_doubleClickLabel = nullptr;
    QComboBox *m_doubleClickComboBox = nullptr;
    QLabel *m_viewButtonLabel = nullptr;
    QPushButton *m_viewButton1 = nullptr;
    QPushButton *m_viewButton2 = nullptr;
    QPushButton *m_viewButton3 = nullptr;
    QPushButton *m_viewButton4 = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};

/*
 * The settings page of the main contact list's look: sorting, the double-click action, the
 * extended row options and one of four row layouts. The values live in the user's
 * "contactlist" file; the contact list views read them again when the dialog announces saved
 * settings. The controls are the page's only state. GUI thread only.
 */
class VORLYNAPP_EXPORT VContactListSettingPage : public VSettingsWidget,
                                                 private Ui_ContactListSettingPage
{
    Q_OBJECT

public:
    explicit VContactListSettingPage(QWidget *parent = nullptr);
    ~VContactListSettingPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

private slots:
    void refreshPage();

private:
    void setupViewButton(QPushButton *button, int number);
    QPushButton *viewButton(int number) const;
};

} // namespace vorlyn

#endif
