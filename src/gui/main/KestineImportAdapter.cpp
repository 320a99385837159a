/*
 * Runs the Kestine importer for one file and keeps its warnings and errors in the adapter for
 * later reading.
 */
#include "gui/main/KestineImportAdapter.h"

#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

#include <exception>

namespace Gui {

bool KestineImportAdapter::importProject(MarvolenProject& project, const std::string& path)
{
    App::KestineProjectImporter importer;
    bool imported = false;
    const auto keepMessages = [&] {
        warnings_ = importer.messages().warnings();
        errors_ = importer.messages().errors();
    };
    try {
        imported = importer.importProject(path, project);
    } catch (const std::exception&) {
        // The importer is local and is destroyed as the exception leaves, so its messages are
        // copied first.
        keepMessages();
        throw;
    }
    keepMessages();
    return imported;
}

}  // namespace Gui
