#pragma once

// The Kestine preplot project import behind the main window's interface:
// one App::KestineProjectImporter per import, its warnings and errors kept
// for the window to show.

#include "gui/main/MainFormController.h"

#include <string>
#include <vector>

namespace Gui {

class KestineImportAdapter : public KestineProjectImporter {
public:
    bool importProject(MarvolenProject& project, const std::string& path) override;
    std::vector<std::string> warnings() const override { return warnings_; }
    std::vector<std::string> errors() const override { return errors_; }

private:
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

}  // namespace Gui
