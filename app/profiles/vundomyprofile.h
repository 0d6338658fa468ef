#ifndef VORLYN_VUNDOMYPROFILE_H
#define VORLYN_VUNDOMYPROFILE_H

#include "vorlynapp_export.h"

#include <QUndoCommand>

namespace vorlyn {

/*
 * One page switch of the own-profile dialog as an undo command: redo shows the new logical
 * page, undo the one shown when the command was made. Commands never merge and carry no text.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VUndoMyProfile : public QUndoCommand
{
public:
    // The logical page to show, and the stack index and form tab shown now.
    VUndoMyProfile(int newIndex, int currentStackIndex, int currentTab);
    ~VUndoMyProfile() override;

    void undo() override;
    void redo() override;

    int newIndex() const { return m_newIndex; }
    int oldIndex() const { return m_oldIndex; }

private:
    int m_newIndex;
    int m_oldIndex;
};

} // namespace vorlyn

#endif
