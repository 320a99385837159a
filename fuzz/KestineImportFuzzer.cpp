// A Kestine preplot project file imported into a new project: whatever the
// .ppf holds, the import ends, and no list of the open version is longer
// than the import's cap.

#include "FuzzSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool populator = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        return true;
    }();
    (void)populator;
    namespace fs = std::filesystem;
    const fs::path project = FuzzSupport::scratchFolder() / "project";
    std::error_code ec;
    fs::remove_all(project, ec);
    fs::create_directories(project);
    const std::string ppf = FuzzSupport::writeInput("fuzz.ppf", data, size);
    MarvolenProject target;
    target.project_file_path = (project / "imported.mvprj").string();
    App::KestineProjectImporter importer;
    if (!importer.importProject(ppf, target))
        return 0;
    // A list takes as many entries as its count says, up to the cap.
    const std::size_t cap = App::KestineProjectImporter::maxListCount;
    if (target.vessel.sources.size() > cap || target.geometry.excl_polyfile_parms.size() > cap ||
        target.graphics.graphics_files.size() > cap)
        std::abort();
    return 0;
}
