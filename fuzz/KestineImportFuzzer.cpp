// A Kestine preplot project file imported into a new project: whatever the
// .ppf holds, the import ends, and the project file it writes stays within
// what the .ppf can describe.

#include "FuzzSupport.h"
#include "epsg/builtin/EPSG_DB_Populator.h"
#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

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
    // Every entry of the project file comes from lines of the .ppf: a few
    // kilobytes of settings per version, the lists no longer than the file.
    const auto written = fs::file_size(target.project_file_path, ec);
    if (!ec && written > 200000 + 64 * size)
        std::abort();
    return 0;
}
