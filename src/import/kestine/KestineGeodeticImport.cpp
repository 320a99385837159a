// Copies the CRSs and coordinate operations that the imported versions name
// from the Kestine project's EPSG database (".gpf") into the project's own.

#include "import/kestine/KestineProjectImporter.h"

#include "db/SQLiteTransaction.h"
#include "epsg/db/EPSG_DB.h"
#include "epsg/services/CRSManager.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProject.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace App {

namespace {

using Domain::EPSG::EntityType;

// The five code fields of a version with the kind of entity each names.
std::array<std::pair<EntityType, std::int32_t*>, 5> codeFields(MarvolenProject& project)
{
    GeodeticParms& g = project.geodetic;
    return {{{EntityType::CRS, &g.selected_crs_code},
             {EntityType::CRS, &g.selected_crs_code_2},
             {EntityType::CoordOp, &g.selected_op_code},
             {EntityType::CoordOp, &g.selected_op_wgs84_input_code},
             {EntityType::CoordOp, &g.selected_op_wgs84_output_code}}};
}

}  // namespace

void KestineProjectImporter::importGeodeticParameters(const std::string& ppfPath, const std::string& targetGpfPath,
                                                      std::vector<MarvolenProject>& versions)
{
    using namespace Domain::EPSG;
    // Each entity once, in the order the versions name them, so that an
    // operation finds its CRSs already copied.
    std::vector<std::pair<EntityType, int>> wanted;
    for (MarvolenProject& version : versions)
        for (const auto& [type, code] : codeFields(version))
            if (*code != 0 && std::find(wanted.begin(), wanted.end(), std::pair(type, *code)) == wanted.end())
                wanted.emplace_back(type, *code);
    if (wanted.empty())
        return;

    const std::string sourcePath = Utils::changeExtension(ppfPath, "gpf");
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) {
        warn("The geodetic parameter file \"" + sourcePath +
             "\" was not found: the CRSs and transformations of the project were not copied.");
        return;
    }
    const std::string unable = "The CRSs and transformations of the project could not be copied from \"" +
                               sourcePath + "\": ";
    std::map<std::pair<EntityType, int>, int> received;
    try {
        const std::unique_ptr<EPSG_DB> source = EPSG_DB::openWorkingDB(sourcePath, "", true);
        if (source->hasError()) {
            warn(unable + source->errorText());
            return;
        }
        const std::unique_ptr<EPSG_DB> target = EPSG_DB::openWorkingDB(targetGpfPath, "", false);
        if (target->hasError()) {
            warn(unable + target->errorText());
            return;
        }
        CRSManager manager;
        DB::SQLiteTransaction transaction(target->connection());
        const std::uint64_t mark = target->connection().rollbackCount();
        for (const auto& [type, code] : wanted) {
            const int copied = manager.importEntityWithLog(source.get(), target.get(), type, code);
            if (target->connection().rollbackCount() != mark) {
                // The database refused a copy and everything copied before
                // it went back with it.
                warn(unable + manager.getLastError());
                return;
            }
            if (copied == 0)
                warn(manager.getLastError());
            else
                received[{type, code}] = copied;
        }
        transaction.commit();
    } catch (const std::exception& error) {
        warn(unable + error.what());
        return;
    }
    for (MarvolenProject& version : versions)
        for (const auto& [type, code] : codeFields(version)) {
            const auto found = received.find({type, *code});
            if (found != received.end())
                *code = found->second;
        }
}

}  // namespace App
