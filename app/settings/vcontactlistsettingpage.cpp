#include "vcontactlistsettingpage.h"

#include "vfont.h"
#include "vorlynutilitiesgui.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const char View2Key[] = "view2";
const char ViewKey[] = "view";
const char SortingKey[] = "sorting";
const char DoubleClickKey[] = "doubleClickOnContact";
const char ShowStatusTextKey[] = "showStatusText";
const char ShowTypeKey[] = "showRovedavovType";
const char ShowTypeInStatusKey[] = "showRovedavovTypeInStatusIcon";
const char ShowCameraKey[] = "showCamera";
const char ShowSystemTypeKey[] = "showSystemType";

// The item of the combo box whose value is the stored one; none when the stored text is no
// number or no item carries it.
void selectByValue(QComboBox *box, const QVariant &stored)
{
    bool ok = false;
    const int value = stored.toString().toInt(&ok);
    box->setCurrentIndex(ok ? box->findData(value) : -1);
}

// The current item's value; an empty text without a current item, which readers take as 0.
QVariant currentValue(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QVariant(QString()) : box->currentData();
}

} // namespace

void Ui_ContactListSettingPage::setupUi(QWidget *page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ContactListSettingPage"));
    page->setMinimumWidth(470);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    m_tabWidget = new QTabWidget(page);
    m_tabWidget->setObjectName(QStringLiteral("m_tabWidget"));
    m_tabWidget->setMinimumWidth(474);
    tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    m_tabWidget->addTab(tab, QString());
    pageLayout->addWidget(m_tabWidget);

    auto *tabLayout = new QVBoxLayout(tab);
    auto *grid = new QGridLayout;
    tabLayout->addLayout(grid);
    tabLayout->addStretch();

    auto makeLabel = [this](const char *name) {
        auto *label = new QLabel(tab);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    auto makeBox = [this](const char *name) {
        auto *box = new QCheckBox(tab);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto makeCombo = [this](const char *name) {
        auto *combo = new QComboBox(tab);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setMinimumWidth(163);
        return combo;
    };

    m_sortingLabel = makeLabel("m_sortingLabel");
    m_sortingComboBox = makeCombo("m_sortingComboBox");
    grid->addWidget(m_sortingLabel, 0, 0);
    grid->addWidget(m_sortingComboBox, 0, 1, Qt::AlignLeft);

    m_checkBoxesLabel = makeLabel("m_checkBoxesLabel");
    m_checkBoxesLabel->setMinimumWidth(163);
    m_checkBoxesLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    showStatusTextButton = makeBox("showStatusTextButton");
    showRovedavovTypeButton = makeBox("showRovedavovTypeButton");
    m_rovedavovInStatusIconCheckBox = makeBox("m_rovedavovInStatusIconCheckBox");
    showCameraButton = makeBox("showCameraButton");
    showSystemTypeButton = makeBox("showSystemTypeButton");
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(showStatusTextButton);
    boxes->addWidget(showRovedavovTypeButton);
    auto *indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(m_rovedavovInStatusIconCheckBox);
    boxes->addLayout(indented);
    boxes->addWidget(showCameraButton);
    boxes->addWidget(showSystemTypeButton);
    grid->addWidget(m_checkBoxesLabel, 1, 0);
    grid->addLayout(boxes, 1, 1);

    m_doubleClickLabel = makeLabel("m_doubleClickLabel");
    m_doubleClickComboBox = makeCombo("m_doubleClickComboBox");
    grid->addWidget(m_doubleClickLabel, 2, 0);
    grid->addWidget(m_doubleClickComboBox, 2, 1, Qt::AlignLeft);

    m_viewButtonLabel = makeLabel("m_viewButtonLabel");
    grid->addWidget(m_viewButtonLabel, 3, 0, 1, 2);
    auto *views = new QGridLayout;
    QPushButton **buttons[] = { &m_viewButton1, &m_viewButton2, &m_viewButton3, &m_viewButton4 };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(tab);
        button->setObjectName(QStringLiteral("m_viewButton%1").arg(i + 1));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setIconSize(QSize(200, 66));
        // 1 and 3 in the first row, 2 and 4 in the second.
        views->addWidget(button, i % 2, i / 2);
        *buttons[i] = button;
    }
    grid->addLayout(views, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    retranslateUi(page);
}

void Ui_ContactListSettingPage::retranslateUi(QWidget *)
{
    const char *context = "ContactListSettingPage";
    m_sortingLabel->setText(QCoreApplication::translate(context, "Sorting by:"));
    m_checkBoxesLabel->setText(QCoreApplication::translate(context, "Extended view options:"));
    showStatusTextButton->setText(QCoreApplication::translate(context, "show status text "));
    showRovedavovTypeButton->setText(QCoreApplication::translate(context, "show messenger type"));
    m_rovedavovInStatusIconCheckBox->setText(
        QCoreApplication::translate(context, "show in status"));
    showCameraButton->setText(QCoreApplication::translate(context, "show camera icon"));
    showSystemTypeButton->setText(QCoreApplication::translate(context, "show operating system"));
    m_doubleClickLabel->setText(QCoreApplication::translate(context, "On double click:"));
    m_viewButtonLabel->setText(QCoreApplication::translate(context, "Presentation options:"));
}

VContactListSettingPage::VContactListSettingPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("listsettings.res"));
    setupUi(this);
    m_tabWidget->setTabText(m_tabWidget->indexOf(tab), title());

    setMyOwnFont(true);
    VFont::adapt(this, VFont::Tab_Bodytext);
    const VFont::VFontType heading
        = VFont::VFontType(VFont::LittleBigger) | VFont::Bold | VFont::Black;
    VFont::adapt(m_sortingLabel, heading);
    VFont::adapt(m_viewButtonLabel, heading);
    VFont::adapt(m_checkBoxesLabel, VFont::Tab_Headline);
    VFont::adapt(m_doubleClickLabel, VFont::Tab_Headline);

    connect(showRovedavovTypeButton, &QAbstractButton::clicked, this,
        &VContactListSettingPage::refreshPage);

    m_sortingComboBox->addItem(tr("Nickname", "how to sort"), 0);
    m_sortingComboBox->addItem(tr("Online state", "how to sort"), 1);
    m_doubleClickComboBox->addItem(tr("Chat", "combo box in contactlist settingspage"), 1);
    m_doubleClickComboBox->addItem(tr("VoIP", "combo box in contactlist settingspage"), 3);
    m_doubleClickComboBox->addItem(tr("Video-Chat", "combo box in contactlist settingspage"), 4);
    m_doubleClickComboBox->addItem(tr("SMS", "combo box in contactlist settingspage"), 5);

    for (int number = 1; number <= 4; ++number)
        setupViewButton(viewButton(number), number);

    m_sortingLabel->setMinimumHeight(m_sortingComboBox->sizeHint().height());
    m_doubleClickLabel->setMinimumHeight(m_doubleClickComboBox->sizeHint().height());
}

VContactListSettingPage::~VContactListSettingPage() = default;

QString VContactListSettingPage::title()
{
    return tr("View", "title of settingspage for the contact-list");
}

VSettingsWidget::VSettingsPageId VContactListSettingPage::id() const
{
    return VSettingsPageId(24);
}

QPushButton *VContactListSettingPage::viewButton(int number) const
{
    switch (number) {
    case 1:
        return m_viewButton1;
    case 2:
        return m_viewButton2;
    case 3:
        return m_viewButton3;
    case 4:
        return m_viewButton4;
    default:
        return nullptr;
    }
}

void VContactListSettingPage::setupViewButton(QPushButton *button, int number)
{
    if (!button)
        return;
    VStyle::induceSpecialStyling(button, VStyle::VSpecialStylingType(1014));
    if (number < 1 || number > 4)
        return;
    const QString base = QStringLiteral(":/settingsdialog_contactlist_view%1").arg(number);
    const QPixmap normal(base + QStringLiteral(".png"));
    if (normal.isNull())
        return;
    const QPixmap pressed(base + QStringLiteral("_pressed.png"));
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(pressed, QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    button->setIconSize(normal.size());
    button->setMinimumSize(normal.size() + QSize(3, 3));
}

void VContactListSettingPage::load()
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    const int layout = settings.value(QLatin1String(View2Key), 0).toInt();
    if (layout >= 1 && layout <= 4)
        viewButton(layout)->setChecked(true);
    else if (settings.value(QLatin1String(ViewKey), 0).toInt() == 0)
        m_viewButton1->setChecked(true);
    else
        m_viewButton2->setChecked(true);

    showRovedavovTypeButton->setChecked(settings.value(QLatin1String(ShowTypeKey), true).toBool());
    m_rovedavovInStatusIconCheckBox->setChecked(
        settings.value(QLatin1String(ShowTypeInStatusKey), true).toBool());
    showSystemTypeButton->setChecked(
        settings.value(QLatin1String(ShowSystemTypeKey), false).toBool());
    showCameraButton->setChecked(settings.value(QLatin1String(ShowCameraKey), true).toBool());
    showStatusTextButton->setChecked(
        settings.value(QLatin1String(ShowStatusTextKey), true).toBool());

    selectByValue(m_doubleClickComboBox, settings.value(QLatin1String(DoubleClickKey), 1));
    selectByValue(m_sortingComboBox, settings.value(QLatin1String(SortingKey), 1));

    refreshPage();
}

void VContactListSettingPage::save()
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    for (int number = 1; number <= 4; ++number) {
        if (viewButton(number)->isChecked()) {
            settings.setValue(QLatin1String(View2Key), number);
            break;
        }
    }
    settings.setValue(QLatin1String(ShowTypeKey), showRovedavovTypeButton->isChecked());
    settings.setValue(
        QLatin1String(ShowTypeInStatusKey), m_rovedavovInStatusIconCheckBox->isChecked());
    settings.setValue(QLatin1String(ShowSystemTypeKey), showSystemTypeButton->isChecked());
    settings.setValue(QLatin1String(ShowCameraKey), showCameraButton->isChecked());
    settings.setValue(QLatin1String(ShowStatusTextKey), showStatusTextButton->isChecked());
    settings.setValue(QLatin1String(DoubleClickKey), currentValue(m_doubleClickComboBox));
    settings.setValue(QLatin1String(SortingKey), currentValue(m_sortingComboBox));
}

void VContactListSettingPage::refreshPage()
{
    VorlynUtilitiesGui::widgetEnable(
        m_rovedavovInStatusIconCheckBox, showRovedavovTypeButton->isChecked());
}

} // namespace vorlyn
