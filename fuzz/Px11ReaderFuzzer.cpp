// P1/11, P2/11 and P6/11 files read to the end, with the integrity checks
// off, or on against the reference EPSG database when it is there. The
// first byte picks the checks and the extension.

#include "FuzzSupport.h"
#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/reader/Px11Reader.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class QuietObserver : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats&) override
    {
    }
    void recordReported(const Domain::PxRecord&) override {}
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>&) override {}
    bool canCancel() override { return false; }
};

Domain::Px11CheckSwitches noChecks()
{
    Domain::Px11CheckSwitches s;
    s.checkBlankFields = s.checkMandatoryRecords = s.checkDefinedCounts = s.checkUnitSources = false;
    s.checkUnits = s.checkTimeReferenceSystems = s.checkExampleTimeConversions = s.checkCRSRecordSets = false;
    s.checkWGS84 = s.checkTransformationPresence = s.checkGeodetics = s.compareWithEPSG = false;
    s.checkExamplePointConversions = s.rankExampleBaseCRS = s.checkBinGridExamples = false;
    s.checkTowedObjectCounts = s.checkM1Perimeters = s.checkB6Positions = s.checkM6Perimeters = false;
    s.checkX1Relations = s.checkP1Positions = false;
    return s;
}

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
    Domain::Px11CheckSwitches switches = checks ? Domain::Px11CheckSwitches() : noChecks();
    switches.rankPositionBaseCRS = checks && (data[0] & 8) != 0;
    QuietObserver observer;
    Domain::Px11Reader reader(path, switches, checks ? databasesFolder() : std::string(), &observer);
    reader.start();
    while (!reader.isFinished())
        reader.step();
    reader.finish();
    (void)reader.getHeader();
    return 0;
}
