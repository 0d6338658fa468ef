#include "vlistsettingpage.h"

#include "vlistsettingpagetabwidget.h"
#include "vlistsettingtabpage.h"

#include <QVBoxLayout>

namespace vorlyn {

VListSettingPage::VListSettingPage(QWidget *parent)
    : VSettingsWidget(parent)
    , m_tabWidget(new VListSettingPageTabWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabWidget);

    const struct
    {
        const char *kind;
        QString text;
    } tabs[] = {
        { "stealth", tr("Stealth Contacts") },
        { "fade out", tr("Hidden Contacts") },
        { "block", tr("Blocked Contacts") },
        { "auto accepting file transfers", tr("Auto Accept File Transfer") },
    };
    for (const auto &tab : tabs)
        m_tabWidget->addTab(new VListSettingTabPage(QString::fromLatin1(tab.kind)), tab.text);
}

VListSettingPage::~VListSettingPage() = default;

QString VListSettingPage::title()
{
    return tr("Lists");
}

VSettingsWidget::VSettingsPageId VListSettingPage::id() const
{
    return VSettingsPageId(25);
}

bool VListSettingPage::enableSaveButton() const
{
    return false;
}

bool VListSettingPage::isCancelButtonVisible() const
{
    return false;
}

bool VListSettingPage::isSaveButtonVisible() const
{
    return false;
}

// Every change is written at once: nothing to load or save.
void VListSettingPage::load() { }

void VListSettingPage::save() { }

} // namespace vorlyn
