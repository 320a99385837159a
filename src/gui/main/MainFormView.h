#pragma once

// What the main-window controller tells the main window.

#include <string>

namespace Gui {

class MainFormView {
public:
    virtual ~MainFormView() = default;

    // A project or version was opened and its data loaded.
    virtual void projectLoaded() = 0;
    // The project's geodetic set-up was reloaded.
    virtual void geodeticsChanged() = 0;
    virtual void processStarted() = 0;
    virtual void processFinished() = 0;
    // Asks for the name under which an edited input file is saved; false
    // when the user cancels.
    virtual bool askProjectFileName(std::string& path) = 0;
    // The current user, the multi-user mode or the edit mode changed.
    virtual void userChanged() = 0;
    // The geodetic tab of the setup frame holds unsaved CRS edits.
    virtual bool hasUnsavedGeodeticEdits() = 0;
    // A message for the plot window's status.
    virtual void showPlotMessage(const std::string& text) = 0;
};

}  // namespace Gui
