#include "vssettingspage.h"

#include "vfont.h"
#include "vlanguage.h"
#include "vlanguagesmodel.h"
#include "vmessagebox.h"
#include "voperatingsystem.h"
#include "vsettings.h"

#include <QSortFilterProxyModel>

namespace vorlyn {

namespace {

// Minutes of idle time before the status turns Away, and the extra minutes before extended away.
constexpr int VSSettingsPage_defaultAwayTime = 5;
constexpr int VSSettingsPage_extendedAwayOffset = 5;

} // namespace

VSSettingsPage::VSSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    setupUi(this);

    m_languages = new VLanguagesModel(cbLanguages, false, true, true);
    m_languageProxy = new QSortFilterProxyModel(cbLanguages);
    m_languageProxy->setSortLocaleAware(true);
    m_languageProxy->setDynamicSortFilter(true);
    m_languageProxy->setSortRole(Qt::DisplayRole);
    m_languageProxy->setSourceModel(m_languages);
    m_languageProxy->sort(0, Qt::AscendingOrder);
    cbLanguages->setModel(m_languageProxy);

    for (QWidget *box :
        { static_cast<QWidget *>(cbSignOnComputerStart), static_cast<QWidget *>(cbHideMenu),
            static_cast<QWidget *>(cbShowTabs), static_cast<QWidget *>(cbHideNotActiveTabs),
            static_cast<QWidget *>(cbShowProductAd), static_cast<QWidget *>(cbShowNumberField) })
        VFont::adapt(box, VFont::VFontType(VFont::Medium | VFont::Gray));
    VFont::adapt(leAwayTime, VFont::Bodytext);
    VFont::adapt(cbLanguages, VFont::Bodytext);
    for (VLabel *label : { label_7, label, label_3, glHideMenuHint })
        label->setFontType(VFont::VFontType(VFont::Medium | VFont::Gray));
}

VSSettingsPage::~VSSettingsPage() = default;

QString VSSettingsPage::title()
{
    return tr("Settings");
}

VSettingsWidget::VSettingsPageId VSSettingsPage::id() const
{
    return VSettingsPageId(0);
}

void VSSettingsPage::load()
{
    cbSignOnComputerStart->setChecked(VOperatingSystem::isAutorunAtLogon());

    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("generalsettings"));
    const int awayTime
        = settings.value(QStringLiteral("awaytime"), VSSettingsPage_defaultAwayTime).toInt();
    leAwayTime->setText(QString::number(awayTime));

    const unsigned int current = VLanguage::current().id();
    int row = -1;
    for (int i = 0; i < m_languageProxy->rowCount(); ++i) {
        const QVariant id = m_languageProxy->index(i, 0).data(Qt::UserRole);
        if (id.isValid() && id.toUInt() == current) {
            row = i;
            break;
        }
    }
    cbLanguages->setCurrentIndex(row);

    cbShowProductAd->setChecked(
        settings.value(QStringLiteral("isvorlynproductadactive"), true).toBool());
    cbShowNumberField->setChecked(
        settings.value(QStringLiteral("isnumberfieldvisible"), true).toBool());
    settings.endGroup();

    VSettings view(QStringLiteral("vorlyn"), UserScope);
    view.beginGroup(QStringLiteral("view"));
    cbHideMenu->setChecked(view.value(QStringLiteral("autohideMenu"), false).toBool());
    cbShowTabs->setChecked(view.value(QStringLiteral("showtabs"), true).toBool());
    cbHideNotActiveTabs->setChecked(view.value(QStringLiteral("hideunactivetabs"), false).toBool());
    view.endGroup();
}

void VSSettingsPage::save()
{
    VOperatingSystem::changeAutorunAtLogon(cbSignOnComputerStart->isChecked());

    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("generalsettings"));
        // The text as typed; its readers take the number in it, 0 where there is none.
        const QString awayTime = leAwayTime->text();
        settings.setValue(QStringLiteral("awaytime"), awayTime);
        settings.setValue(
            QStringLiteral("extawaytime"), awayTime.toInt() + VSSettingsPage_extendedAwayOffset);
        settings.setValue(QStringLiteral("isvorlynproductadactive"), cbShowProductAd->isChecked());
        settings.setValue(QStringLiteral("isnumberfieldvisible"), cbShowNumberField->isChecked());
        settings.endGroup();
    }

    if (cbLanguages->currentIndex() >= 0) {
        const unsigned int chosen = cbLanguages->currentData(Qt::UserRole).toUInt();
        if (chosen != VLanguage::current().id()) {
            VMessageBox::information(this, tr("Language change"),
                tr("You have changed the language settings, this settings will activated after "
                   "relogin."),
                QMessageBox::Ok, QMessageBox::Ok);
            VLanguage::setCurrent(chosen, false);
        }
    }

    VSettings view(QStringLiteral("vorlyn"), UserScope);
    view.beginGroup(QStringLiteral("view"));
    view.setValue(QStringLiteral("autohideMenu"), cbHideMenu->isChecked());
    view.setValue(QStringLiteral("showtabs"), cbShowTabs->isChecked());
    view.setValue(QStringLiteral("hideunactivetabs"), cbHideNotActiveTabs->isChecked());
    view.endGroup();
}

} // namespace vorlyn
