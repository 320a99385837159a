// P1/11, P2/11 and P6/11 files read to the end, with the integrity checks
// off, or on against the reference EPSG database when it is there. The
// first byte picks the checks and the extension, and whether the file is
// read a second time with every shortcut of the reading off (no waiting
// line parked straight from its bytes, no check run ahead): its header,
// reports and counts must be the first reading's.

#include "FuzzSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/ReadingOutcome.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const std::string& databasesFolder()
{
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string dir = App::defaultDatabasesDir();
        std::error_code ec;
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {"fuzz.p111", "fuzz.p211", "fuzz.p611", "fuzz.txt"};
    const bool checks = (data[0] & 1) != 0;
    const std::string path = FuzzSupport::writeInput(extensions[(data[0] >> 1) & 3], data + 1, size - 1);
    Domain::Px11CheckSwitches switches = checks ? Domain::Px11CheckSwitches() : PxReaderOutcome::noChecks();
    switches.rankPositionBaseCRS = checks && (data[0] & 8) != 0;
    const bool twice = (data[0] & 16) != 0;
    const auto read = [&](bool withShortcuts) {
        return PxReaderOutcome::readOutcome(path, switches, checks ? databasesFolder() : std::string(),
                                            withShortcuts);
    };
    const std::string first = read(true);
    if (twice && read(false) != first)
        std::abort();
    return 0;
}
