#include "vsnotifysettingspage.h"

#include "vfont.h"
#include "vsettings.h"

namespace vorlyn {

namespace {

constexpr int VSNotifySettingsPage_defaultCloseTime = 8;

} // namespace

VSNotifySettingsPage::VSNotifySettingsPage(QWidget *parent)
    : VSettingsWidget(parent)
{
    setupUi(this);
    for (QWidget *box :
        { static_cast<QWidget *>(cbOnAuth), static_cast<QWidget *>(cbOnUnAuthMessage),
            static_cast<QWidget *>(cbRequestAcceptedOrDenied),
            static_cast<QWidget *>(cbBalloonAdviceAutoClose),
            static_cast<QWidget *>(cbBalloonAdvicePlaySound) })
        VFont::adapt(box, VFont::VFontType(VFont::Medium | VFont::Gray));
    VFont::adapt(sbBalloonAdviceAutoCloseTime, VFont::Bodytext);
}

VSNotifySettingsPage::~VSNotifySettingsPage() = default;

QString VSNotifySettingsPage::title()
{
    return tr("Notifications");
}

VSettingsWidget::VSettingsPageId VSNotifySettingsPage::id() const
{
    return VSettingsPageId(4);
}

void VSNotifySettingsPage::load()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("notifications"));
    cbOnAuth->setChecked(settings.value(QStringLiteral("onnewauthorization"), true).toBool());
    cbOnUnAuthMessage->setChecked(
        settings.value(QStringLiteral("onmessagetounauthuser"), true).toBool());
    cbRequestAcceptedOrDenied->setChecked(
        settings.value(QStringLiteral("onauthresponse"), true).toBool());
    settings.endGroup();
    cbBalloonAdviceAutoClose->setChecked(
        settings.value(QStringLiteral("balloonadviceautoclose"), false).toBool());
    sbBalloonAdviceAutoCloseTime->setValue(settings
                                               .value(QStringLiteral("balloonadviceautoclosetime"),
                                                   VSNotifySettingsPage_defaultCloseTime)
                                               .toInt());
    cbBalloonAdvicePlaySound->setChecked(
        settings.value(QStringLiteral("balloonadviceplaysound"), true).toBool());
}

void VSNotifySettingsPage::save()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("notifications"));
    settings.setValue(QStringLiteral("onnewauthorization"), cbOnAuth->isChecked());
    settings.setValue(QStringLiteral("onmessagetounauthuser"), cbOnUnAuthMessage->isChecked());
    settings.setValue(QStringLiteral("onauthresponse"), cbRequestAcceptedOrDenied->isChecked());
    settings.endGroup();
    settings.setValue(
        QStringLiteral("balloonadviceautoclose"), cbBalloonAdviceAutoClose->isChecked());
    settings.setValue(
        QStringLiteral("balloonadviceautoclosetime"), sbBalloonAdviceAutoCloseTime->value());
    settings.setValue(
        QStringLiteral("balloonadviceplaysound"), cbBalloonAdvicePlaySound->isChecked());
}

} // namespace vorlyn
