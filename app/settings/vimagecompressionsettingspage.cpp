#include "vimagecompressionsettingspage.h"

#include "vfont.h"
#include "vorlynutilitiesgui.h"

#include <QIcon>

namespace vorlyn {

namespace {

// Shows one group's settings object in its widgets; each widget only when it differs.
void showGroup(const VImageCompressionSettings &settings, QCheckBox *compress, QComboBox *impact,
    QCheckBox *ask)
{
    const bool compressed = settings.impact() != VImageCompressionSettings::ImpactNone;
    if (compress->isChecked() != compressed)
        compress->setChecked(compressed);
    const int row = impact->findData(int(settings.impact()), Qt::UserRole);
    if (impact->currentIndex() != row)
        impact->setCurrentIndex(row);
    if (ask->isChecked() == settings.dontAsk())
        ask->setChecked(!settings.dontAsk());
}

void refreshGroup(QCheckBox *compress, QComboBox *impact)
{
    VorlynUtilitiesGui::widgetEnable(impact, compress->isChecked());
    if (!compress->isChecked() && impact->currentIndex() != 0)
        impact->setCurrentIndex(0);
}

void saveGroup(
    VImageCompressionSettings &settings, QCheckBox *compress, QComboBox *impact, QCheckBox *ask)
{
    settings.setDontAsk(!ask->isChecked());
    if (impact->currentIndex() >= 0 && compress->isChecked())
        settings.setImpact(
            VImageCompressionSettings::Impact(impact->currentData(Qt::UserRole).toInt()));
    else
        settings.setImpact(VImageCompressionSettings::ImpactNone);
    settings.save();
}

} // namespace

VImageCompressionSettingsPage::VImageCompressionSettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    setupUi(this);
    m_tabWidget->setTabText(0, title());
    setMyOwnFont(true);

    VFont::adapt(this, VFont::Tab_Bodytext);
    VFont::adapt(m_headerLabel1, VFont::Tab_Headline);
    VFont::adapt(m_headerLabel2, VFont::Tab_Headline);

    connect(m_compressCheckBox1, &QCheckBox::stateChanged, this,
        &VImageCompressionSettingsPage::refreshPage);
    connect(m_compressCheckBox2, &QCheckBox::stateChanged, this,
        &VImageCompressionSettingsPage::refreshPage);

    for (QComboBox *box : { m_impactComboBox1, m_impactComboBox2 }) {
        box->addItem(QIcon(), tr("None", "type of comression: none"), 0);
        box->addItem(QIcon(), tr("Medium", "type of comression: medium"), 1);
        box->addItem(QIcon(), tr("Heavy", "type of comression: heavy"), 2);
    }
}

VImageCompressionSettingsPage::~VImageCompressionSettingsPage() = default;

QString VImageCompressionSettingsPage::title()
{
    return tr("Image compression");
}

VSettingsWidget::VSettingsPageId VImageCompressionSettingsPage::id() const
{
    return VSettingsPageId(23);
}

void VImageCompressionSettingsPage::load()
{
    // The stored values are read once; later loads drop unsaved edits from the kept values.
    if (!m_screenshotSettings.isValid())
        m_screenshotSettings.load(VImageCompressionSettings::DestinationScreenshot, true);
    if (!m_pictureSettings.isValid())
        m_pictureSettings.load(VImageCompressionSettings::DestinationSlideshow, true);
    showGroup(m_screenshotSettings, m_compressCheckBox1, m_impactComboBox1, m_doAskCheckBox1);
    showGroup(m_pictureSettings, m_compressCheckBox2, m_impactComboBox2, m_doAskCheckBox2);
    refreshPage();
}

void VImageCompressionSettingsPage::save()
{
    saveGroup(m_screenshotSettings, m_compressCheckBox1, m_impactComboBox1, m_doAskCheckBox1);
    saveGroup(m_pictureSettings, m_compressCheckBox2, m_impactComboBox2, m_doAskCheckBox2);
}

void VImageCompressionSettingsPage::refreshPage()
{
    refreshGroup(m_compressCheckBox1, m_impactComboBox1);
    refreshGroup(m_compressCheckBox2, m_impactComboBox2);
}

} // namespace vorlyn
