/*
 * Keeps the project's state and derives the command flags from it; MultiuserReadWrite is reached
 * only through setReadWrite, after the project was opened as a multi-user one.
 */
#include "shellservices/ProjectStateManager.h"

namespace App {

// Opening again while in MultiuserReadWrite drops back to MultiuserReadOnly, so read-write has to
// be requested anew.
void ProjectStateManager::setOpenState(bool multiuserProject)
{
    state_ = multiuserProject ? MultiuserReadOnly : Open;
    multiuserProject_ = multiuserProject;
}

void ProjectStateManager::close()
{
    state_ = None;
    multiuserProject_ = false;
    processing_ = false;
}

void ProjectStateManager::setReadWrite(int readWrite)
{
    if (!multiuserProject_)
        return;
    if (readWrite == 1 && state_ == MultiuserReadOnly)
        state_ = MultiuserReadWrite;
    else if (readWrite == 0 && state_ == MultiuserReadWrite)
        state_ = MultiuserReadOnly;
}

ProjectStateFlags ProjectStateManager::enableFlags() const
{
    ProjectStateFlags flags;
    flags.noMultiuserProject = !isMultiuserProjectOpen();
    // During a run in read-write both this flag and readOnly are false; processing is then the one
    // to test.
    flags.readWriteIdle = state_ == MultiuserReadWrite && !processing_;
    flags.multiuserProject = isMultiuserProjectOpen();
    flags.multiuserMode = multiuserMode_;
    flags.readOnly = state_ == MultiuserReadOnly;
    flags.editMode = editMode_;
    flags.notReadOnly = state_ != MultiuserReadOnly;
    flags.processing = processing_;
    return flags;
}

}  // namespace App
