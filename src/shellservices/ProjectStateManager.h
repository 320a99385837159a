#pragma once

// Whether a project is open, whether it is a multi-user project and in
// which edit mode, whether multi-user mode is on and whether a preplot run
// is going; turned into the eight enable flags of the main window's
// commands. Knows nothing of files or users: the main-window controller
// drives it.

#include <cstdint>

namespace App {

struct ProjectStateFlags {
    bool noMultiuserProject = false;  // 0: state None or Open
    bool readWriteIdle = false;       // 1: MultiuserReadWrite and no run
    bool multiuserProject = false;    // 2: MultiuserReadOnly or MultiuserReadWrite
    bool multiuserMode = false;       // 3
    bool readOnly = false;            // 4: MultiuserReadOnly
    bool editMode = false;            // 5: the current user holds the lock
    bool notReadOnly = false;         // 6: not MultiuserReadOnly
    bool processing = false;          // 7

    bool operator==(const ProjectStateFlags&) const = default;
};

class ProjectStateManager {
public:
    enum State : std::int32_t { None = 0, Open = 1, MultiuserReadOnly = 2, MultiuserReadWrite = 3 };

    ProjectStateManager() = default;

    State state() const { return state_; }
    bool multiuserMode() const { return multiuserMode_; }
    bool multiuserProject() const { return multiuserProject_; }
    bool processing() const { return processing_; }
    bool editMode() const { return editMode_; }

    void setMultiuserMode(bool on) { multiuserMode_ = on; }
    // MultiuserReadOnly for a multi-user project, else Open.
    void setOpenState(bool multiuserProject);
    // The same, when the flag of the open project changes.
    void open(bool multiuserProject) { setOpenState(multiuserProject); }
    // None; the edit mode and multi-user mode stay (the caller clears the
    // edit mode when it releases the lock).
    void close();
    // Multi-user projects only: 1 ReadOnly -> ReadWrite, 0 ReadWrite ->
    // ReadOnly; anything else changes nothing.
    void setReadWrite(int readWrite);
    void setEditMode(bool on) { editMode_ = on; }
    void setProcessing(bool on) { processing_ = on; }
    // A multi-user project may be opened only in multi-user mode.
    bool canProceed(bool multiuserProject) const { return multiuserMode_ || !multiuserProject; }
    bool isMultiuserProjectOpen() const { return state_ == MultiuserReadOnly || state_ == MultiuserReadWrite; }
    ProjectStateFlags enableFlags() const;

private:
    State state_ = None;
    bool multiuserMode_ = false;
    bool multiuserProject_ = false;
    bool processing_ = false;
    bool editMode_ = false;
};

}  // namespace App
