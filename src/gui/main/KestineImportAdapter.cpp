#include "gui/main/KestineImportAdapter.h"

#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

#include <exception>

namespace Gui {

bool KestineImportAdapter::importProject(MarvolenProject& project, const std::string& path)
{
    App::KestineProjectImporter importer;
    bool imported = false;
    try {
        imported = importer.importProject(path, project);
    } catch (const std::exception&) {
        warnings_ = importer.messages().warnings();
        throw;
    }
    warnings_ = importer.messages().warnings();
    return imported;
}

}  // namespace Gui
