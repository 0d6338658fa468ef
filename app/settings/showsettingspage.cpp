#include "showsettingspage.h"

#include "vsettingsmain.h"
#include "vsimpletoolboxbutton.h"

namespace vorlyn {

ShowSettingsPage::ShowSettingsPage(VSimpleToolBoxButton *previousButton,
    VSimpleToolBoxButton *newButton, int previousIndex, int targetIndex)
    : m_previousButton(previousButton)
    , m_newButton(newButton)
    , m_previousIndex(previousIndex)
    , m_targetIndex(targetIndex)
{ }

void ShowSettingsPage::redo()
{
    VSettingsMain *dialog = VSettingsMain::instance();
    dialog->setCurrentPage(m_targetIndex);
    if (m_newButton) {
        // Checking a section button opens its area, which clicks the area's first page button:
        // that switch lands on the history before this one.
        m_newButton->setChecked(true);
        if (!m_previousButton) {
            m_newButton->showArea();
        } else if (m_previousButton->parentWidget() != m_newButton->parentWidget()) {
            m_newButton->showArea();
            m_previousButton->hideArea();
        }
    }
    dialog->setCurrentPageButton(m_newButton);
}

void ShowSettingsPage::undo()
{
    VSettingsMain *dialog = VSettingsMain::instance();
    dialog->setCurrentPage(m_previousIndex);
    if (m_previousButton) {
        m_previousButton->setChecked(true);
        if (m_newButton && m_previousButton->parentWidget() != m_newButton->parentWidget()) {
            m_previousButton->showArea();
            m_newButton->hideArea();
        }
    } else if (m_newButton) {
        m_newButton->hideArea();
    }
    dialog->setCurrentPageButton(m_previousButton);
}

} // namespace vorlyn
