/*
 * Walks one state manager through opening, locking, running and closing a project, and compares
 * the state and eight flags with a table after each step. The flags are turned into a string of
 * digits so that a row can be compared in one go. A second test covers canProceed() with a manager
 * of its own.
 */
#include "shellservices/ProjectStateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using App::ProjectStateFlags;
using App::ProjectStateManager;

// The flags as a string of eight digits in their order, so a table row
// reads like the flag table.
std::string stateFlagDigits(const ProjectStateFlags& f)
{
    // The order here fixes the meaning of every digit in the table. For example, 10000010 means
    // noMultiuserProject and notReadOnly are set and the rest are clear.
    const bool bits[] = {f.noMultiuserProject, f.readWriteIdle, f.multiuserProject, f.multiuserMode,
                         f.readOnly,           f.editMode,      f.notReadOnly,      f.processing};
    std::string text;
    for (bool b : bits)
        text += b ? '1' : '0';
    return text;
}

struct StateStep {
    const char* event;
    std::function<void(ProjectStateManager&)> apply;
    ProjectStateManager::State state;
    const char* flags;  // noMU rwIdle MUproj MUmode readOnly edit notRO processing
};

// One manager walked through construction, opening, edit-mode switches,
// runs and closing; after every step the state and all eight flags.
TEST(ProjectStateManager, StateTableStepByStep)
{
    using S = ProjectStateManager;
    // The rows build on each other, so moving or inserting one changes what later rows must
    // expect: multiuser mode, switched on in the second row, stays on to the end. While a run is
    // active in the read/write state, readWriteIdle drops and processing rises, taking 01110110 to
    // 00110111. A setReadWrite() value other than 0 or 1 changes nothing.
    const std::vector<StateStep> steps = {
        {"construction", [](S&) {}, S::None, "10000010"},
        {"multiuser mode on", [](S& m) { m.setMultiuserMode(true); }, S::None, "10010010"},
        {"single-user project opened", [](S& m) { m.setOpenState(false); }, S::Open, "10010010"},
        {"read/write on a single-user project", [](S& m) { m.setReadWrite(1); }, S::Open, "10010010"},
        {"run starts", [](S& m) { m.setProcessing(true); }, S::Open, "10010011"},
        {"run ends", [](S& m) { m.setProcessing(false); }, S::Open, "10010010"},
        {"multiuser project opened", [](S& m) { m.setOpenState(true); }, S::MultiuserReadOnly, "00111000"},
        {"read-only again", [](S& m) { m.setReadWrite(0); }, S::MultiuserReadOnly, "00111000"},
        {"lock taken", [](S& m) {
             m.setReadWrite(1);
             // Edit mode is a flag of its own: it outlives open(false) and close() in later rows
             // until setEditMode(false).
             m.setEditMode(true);
         },
         S::MultiuserReadWrite, "01110110"},
        {"read/write twice", [](S& m) { m.setReadWrite(1); }, S::MultiuserReadWrite, "01110110"},
        {"run starts read/write", [](S& m) { m.setProcessing(true); }, S::MultiuserReadWrite, "00110111"},
        {"run ends read/write", [](S& m) { m.setProcessing(false); }, S::MultiuserReadWrite, "01110110"},
        {"other value", [](S& m) { m.setReadWrite(2); }, S::MultiuserReadWrite, "01110110"},
        {"multiuser flag cleared", [](S& m) { m.open(false); }, S::Open, "10010110"},
        {"flag set again", [](S& m) { m.open(true); }, S::MultiuserReadOnly, "00111100"},
        {"close keeps edit mode", [](S& m) { m.close(); }, S::None, "10010110"},
        {"lock released", [](S& m) { m.setEditMode(false); }, S::None, "10010010"},
        {"close clears processing", [](S& m) {
             // The rows before left the project closed, so it is opened again to have a run that
             // close() can end.
             m.setOpenState(false);
             m.setProcessing(true);
             m.close();
         },
         S::None, "10010010"},
    };
    ProjectStateManager manager;
    for (const StateStep& step : steps) {
        step.apply(manager);
        // The event name is printed on failure, because the line number is the same for all rows.
        EXPECT_EQ(manager.state(), step.state) << step.event;
        EXPECT_EQ(stateFlagDigits(manager.enableFlags()), step.flags) << step.event;
    }
}

TEST(ProjectStateManager, CanProceedNeedsMultiuserModeForMultiuserProjects)
{
    ProjectStateManager manager;
    EXPECT_TRUE(manager.canProceed(false));
    // Just one combination is refused: a multiuser project while multiuser mode is still off, as
    // it is after construction.
    EXPECT_FALSE(manager.canProceed(true));
    manager.setMultiuserMode(true);
    EXPECT_TRUE(manager.canProceed(false));
    EXPECT_TRUE(manager.canProceed(true));
}

}  // namespace
