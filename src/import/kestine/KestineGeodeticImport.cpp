// Copies the CRSs and coordinate operations that the imported versions name
// from the Kestine project's EPSG database (".gpf") into the project's own.

#include "import/kestine/KestineProjectImporter.h"

#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProject.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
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
    // operation finds its CRSs already copied. Every version's, not only
    // the open one's: a version switched to later needs its own.
    std::vector<std::pair<EntityType, int>> wanted;
    for (MarvolenProject& version : versions)
        for (const auto& [type, code] : codeFields(version))
            if (*code != 0 && std::find(wanted.begin(), wanted.end(), std::pair(type, *code)) == wanted.end())
                wanted.emplace_back(type, *code);

    // The project's own file is opened, and made when missing, whether or
    // not there is anything to copy. The .gpf belongs to the other program:
    // it is opened read-only, so that no upgrade or built-in rows are
    // written into it, and a missing one is not made (nothing is written
    // into the folder the import reads from).
    const std::string sourcePath = Utils::changeExtension(ppfPath, "gpf");
    std::error_code ec;
    const bool sourceExists = fs::is_regular_file(sourcePath, ec);
    if (!sourceExists && !wanted.empty())
        warn("The geodetic parameter file \"" + sourcePath + "\" was not found: the CRSs and coordinate operations "
             "the versions name are not imported. Choose the project CRS again on the Geodetic tab.");
    std::string failure;
    std::map<std::pair<EntityType, int>, int> received;
    {
        const std::unique_ptr<EPSG_DB> target = EPSG_DB::openWorkingDB(targetGpfPath, "", false);
        const std::unique_ptr<EPSG_DB> source =
            sourceExists ? EPSG_DB::openWorkingDB(sourcePath, "", true) : nullptr;
        for (const EPSG_DB* db : {source.get(), target.get()})
            if (db && failure.empty() && db->hasError())
                failure = "Unable to open the EPSG database \"" + db->path() + "\": " + db->errorText();
        // Each copy is a transaction of its own: what was copied before a
        // database error stays.
        if (source) {
            Importer importer(source.get(), target.get());
            for (const auto& [type, code] : wanted) {
                if (!failure.empty())
                    break;
                // The importer's log as history: a user CRS already copied as
                // part of an earlier entity is not copied a second time.
                if (const int copied = importer.importEntityWithLog(code, type, importer.getLog()); copied != 0)
                    received[{type, code}] = copied;
                else if (importer.failed())
                    failure = "Unable to copy " + entityTypeDisplayName(type) + " " + std::to_string(code) +
                              " from \"" + sourcePath + "\"" +
                              (importer.errorText().empty() ? std::string(".") : ": " + importer.errorText());
            }
        }
    }
    for (MarvolenProject& version : versions)
        for (const auto& [type, code] : codeFields(version)) {
            const auto found = received.find({type, *code});
            if (found != received.end())
                *code = found->second;
        }
    if (!failure.empty())
        throw std::runtime_error(failure);
}

}  // namespace App
