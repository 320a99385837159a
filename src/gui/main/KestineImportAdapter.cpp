#include "gui/main/KestineImportAdapter.h"

#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

namespace Gui {

bool KestineImportAdapter::importProject(MarvolenProject& project, const std::string& path)
{
    App::KestineProjectImporter importer;
    const bool imported = importer.importProject(path, project);
    warnings_ = importer.messages().warnings();
    return imported;
}

}  // namespace Gui
