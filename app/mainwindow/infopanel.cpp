#include "infopanel.h"

#include "vcomponentlauncher.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstyle.h"

namespace vorlyn {

infoPanel::infoPanel(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    vlabel->setFontType(VFont::Bold);
    vlbSetupAccounts->setFontType(VFont::Link_hover);
    setAttribute(Qt::WA_DeleteOnClose);
    VStyle::induceSpecialStyling(wInfoPanel, VStyle::VSpecialStylingType(1010));
    setMinimumHeight(114);
}

infoPanel::~infoPanel() = default;

void infoPanel::storeNotToShowAgain()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.setValue(QStringLiteral("infopanel"), false);
}

void infoPanel::on_vbClose_clicked()
{
    storeNotToShowAgain();
    close();
}

void infoPanel::on_vlbSetupAccounts_clicked()
{
    storeNotToShowAgain();
    VComponentLauncher::emitOpenSettingsDialog(AccountsSettingsPage);
    close();
}

} // namespace vorlyn
