#include "vundomyprofile.h"

#include "vmyprofiledialog.h"

namespace vorlyn {

VUndoMyProfile::VUndoMyProfile(int newIndex, int currentStackIndex, int currentTab)
    : m_newIndex(newIndex)
    , m_oldIndex(VMyProfileDialog::logicalIndex(currentStackIndex, currentTab))
{ }

VUndoMyProfile::~VUndoMyProfile() = default;

void VUndoMyProfile::undo()
{
    VMyProfileDialog::activatePage(m_oldIndex);
}

void VUndoMyProfile::redo()
{
    VMyProfileDialog::activatePage(m_newIndex);
}

} // namespace vorlyn
