#include "vimagecompressionsettings.h"

#include "vdebug.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QPalette>
#include <QPixmap>

namespace {

QString VImageCompressionSettings_group(int destination)
{
    switch (destination) {
    case VImageCompressionSettings::DestinationScreenshot:
        return QStringLiteral("screenshot");
    case VImageCompressionSettings::DestinationSlideshow:
        return QStringLiteral("slideshow");
    default:
        return QStringLiteral("unknown") + QString::number(destination);
    }
}

// One big button of the dialog: picture, white text in every colour group, the skin's styling.
void VImageCompressionSettings_dressButton(
    QPushButton *button, const QString &picture, const QString &pattern)
{
    const QPixmap pixmap(picture);
    button->setIcon(pixmap);
    button->setIconSize(pixmap.size());
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    vorlyn::VStyle::induceSpecialStyling(button, vorlyn::VStyle::VSpecialStylingType(1013));
    button->setText(
        pattern.arg(QStringLiteral("<span style=\"font-size:x-large; font-weight:600;\">"),
            QStringLiteral("</span><span style=\"font-size:small; font-weight:600;\"><br />"),
            QStringLiteral("</span>")));
}

} // namespace

// ---- settings ----

VImageCompressionSettings::VImageCompressionSettings() = default;

VImageCompressionSettings::VImageCompressionSettings(const VImageCompressionSettings &other)
    : QObject()
    , m_destination(other.m_destination)
    , m_impact(other.m_impact)
    , m_quality(other.m_quality)
    , m_maxSize(other.m_maxSize)
    , m_dontAsk(other.m_dontAsk)
{ }

VImageCompressionSettings &VImageCompressionSettings::operator=(
    const VImageCompressionSettings &other)
{
    m_destination = other.m_destination;
    m_impact = other.m_impact;
    m_quality = other.m_quality;
    m_maxSize = other.m_maxSize;
    m_dontAsk = other.m_dontAsk;
    return *this;
}

VImageCompressionSettings::~VImageCompressionSettings() = default;

void VImageCompressionSettings::setImpact(Impact impact)
{
    m_impact = impact;
    switch (impact) {
    case ImpactMedium:
        m_quality = 76;
        m_maxSize = NoSizeLimit;
        break;
    case ImpactHeavy:
        m_quality = 40;
        m_maxSize = 1024;
        break;
    default:
        m_quality = 100;
        m_maxSize = NoSizeLimit;
        break;
    }
}

bool VImageCompressionSettings::load(Destination destination, bool noDialog)
{
    if (destination != DestinationNone)
        m_destination = destination;
    if (m_destination == DestinationNone) {
        VDEBUG("vimagecompressionsettings") << "no destination in load";
        return false;
    }
    bool hadImpact = false;
    {
        vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        settings.beginGroup(QStringLiteral("imagecompression"));
        settings.beginGroup(VImageCompressionSettings_group(m_destination));
        hadImpact = settings.contains(QStringLiteral("impact"));
        m_dontAsk = settings.value(QStringLiteral("dontask"), false).toBool();
        const int fallback = m_destination == DestinationScreenshot ? 1 : 2;
        setImpact(Impact(settings.value(QStringLiteral("impact"), fallback).toInt()));
    }
    if (noDialog || m_dontAsk)
        return true;

    int chosen = 0;
    bool dontAskTicked = false;
    {
        VImageCompressionSettingsDialog dialog(nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.chosenImpact();
        dontAskTicked = dialog.m_dontAskCheckBox->isChecked();
    }
    m_dontAsk = dontAskTicked;
    // Screenshots are never shrunk: their compress choice is the medium level.
    if (m_destination == DestinationScreenshot && chosen == ImpactHeavy)
        chosen = ImpactMedium;
    setImpact(Impact(chosen));
    if (!hadImpact || m_dontAsk)
        save();
    return true;
}

void VImageCompressionSettings::save()
{
    if (m_destination == DestinationNone) {
        VDEBUG("vimagecompressionsettings") << "no destination in save";
        return;
    }
    vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.beginGroup(QStringLiteral("imagecompression"));
    settings.beginGroup(VImageCompressionSettings_group(m_destination));
    settings.setValue(QStringLiteral("dontask"), m_dontAsk);
    settings.setValue(QStringLiteral("impact"), int(m_impact));
    settings.setValue(QStringLiteral("quality"), m_quality);
    settings.setValue(QStringLiteral("maxsize"), m_maxSize);
}

// ---- dialog ----

VImageCompressionSettingsDialog::VImageCompressionSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    //: Überschrift des Dialogs, der vor dem Senden eines Bildes nach der Kompression fragt
    m_headerLabel->setText(tr("How should the image be transfered?"));
    vorlyn::VFont::adapt(m_headerLabel, vorlyn::VFont::Huge);
    VImageCompressionSettings_dressButton(m_pushButton1,
        QStringLiteral(":/imagecompression_compress.png"),
        tr("%1Compress%2Faster image transfer%3"));
    VImageCompressionSettings_dressButton(m_pushButton2,
        QStringLiteral(":/imagecompression_original.png"),
        tr("%1Original file%2Image transfer lasts longer%3"));
    connect(m_pushButton1, &QPushButton::clicked, this,
        &VImageCompressionSettingsDialog::onPushButton1Clicked);
    connect(m_pushButton2, &QPushButton::clicked, this,
        &VImageCompressionSettingsDialog::onPushButton2Clicked);
}

void VImageCompressionSettingsDialog::onPushButton1Clicked()
{
    m_impact = VImageCompressionSettings::ImpactHeavy;
    accept();
}

void VImageCompressionSettingsDialog::onPushButton2Clicked()
{
    m_impact = VImageCompressionSettings::ImpactNone;
    accept();
}
