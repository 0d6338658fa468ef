#include "vsettingsmain.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QPointer<VSettingsMain> s_settingsMain;

} // namespace

VSettingsMain *VSettingsMain::instance()
{
    if (!s_settingsMain)
        s_settingsMain = new VSettingsMain();
    return s_settingsMain.data();
}

VSettingsMain::VSettingsMain()
    : QDialog(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Settings"));
    m_page = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
}

VSettingsMain::~VSettingsMain() = default;

void VSettingsMain::openSettingsDialog(int pageId)
{
    m_pageId = pageId < 0 ? 0 : pageId;
    m_page->setText(tr("Page %1").arg(m_pageId));
    show();
    raise();
    activateWindow();
}

} // namespace vorlyn
