#ifndef VORLYN_SHOWSETTINGSPAGE_H
#define VORLYN_SHOWSETTINGSPAGE_H

#include "vorlynapp_export.h"

#include <QPointer>
#include <QUndoCommand>

namespace vorlyn {

class VSimpleToolBoxButton;

/*
 * One page switch of the settings window's history: redo shows the target page and selects its
 * button, undo goes back to the page and button that were current before. Acts on the window
 * that VSettingsMain::instance() returns. Commands never merge. GUI thread only.
 */
class VORLYNAPP_EXPORT ShowSettingsPage : public QUndoCommand
{
public:
    ShowSettingsPage(VSimpleToolBoxButton *previousButton, VSimpleToolBoxButton *newButton,
        int previousIndex, int targetIndex);

    void undo() override;
    void redo() override;

    VSimpleToolBoxButton *previousButton() const { return m_previousButton; }
    VSimpleToolBoxButton *newButton() const { return m_newButton; }
    int previousIndex() const { return m_previousIndex; }
    int targetIndex() const { return m_targetIndex; }

private:
    QPointer<VSimpleToolBoxButton> m_previousButton;
    QPointer<VSimpleToolBoxButton> m_newButton;
    int m_previousIndex;
    int m_targetIndex;
};

} // namespace vorlyn

#endif
