// The tray icon's menu and the main window's answers to the tray.
#include "vorlynmain.h"

namespace vorlyn {

void VorlynMain::createTrayMenu() { }

void VorlynMain::slotSetup(int pageId)
{
    Q_UNUSED(pageId)
}

void VorlynMain::slotSetup() { }

void VorlynMain::slotQuit() { }

void VorlynMain::slotTrayClicked() { }

void VorlynMain::slotTrayMenuPopup() { }

void VorlynMain::slotShowSupportMenu() { }

} // namespace vorlyn
