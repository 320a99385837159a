// Goal: the golden revision 2.0 header (ED50 / UTM zone 31N, WGS 84, ED50
// to WGS 84) mapped into a fresh in-memory working database, its built-in
// rows included, and compared with the reference database in under 100 ms.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "foundation/AppDefinitions.h"
#include "foundation/TextEncoding.h"
#include "px/recordclasses/Px11HeaderLines.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The database is opened on the first call and kept until the program ends; callers borrow the
// pointer and must not delete it. Null means that the file was missing or the database reports an
// error, and later calls do not try to open it again.
Domain::EPSG::EPSG_DB* reference()
{
    static std::unique_ptr<Domain::EPSG::EPSG_DB> db = [] {
        const std::string path = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
        // With an error code passed, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec) ? Domain::EPSG::EPSG_DB::openReferenceDB(path, "")
                                                          : std::unique_ptr<Domain::EPSG::EPSG_DB>();
    }();
    return db && !db->hasError() ? db.get() : nullptr;
}

std::vector<std::string> goldenHeader()
{
    const std::string text =
        Utils::fromAnsi(TestSupport::bytesOf(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111"));
    std::vector<std::string> lines = Domain::px11TextLines(text);
    for (std::string& line : lines) {
        // Both texts hold three commas, so the fields after the masked date and time keep their
        // positions.
        const std::size_t masked = line.find(",*,*,");
        if (masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
    }
    return lines;
}

void BM_GoldenHeaderMappedIntoFreshDatabase(benchmark::State& state)
{
    // This first call also opens the reference database before the loop, so the opening is not
    // timed.
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::vector<std::string> lines = goldenHeader();
    for (auto _ : state) {
        Domain::Px11Header header;
        Domain::readPx11HeaderLines(lines, header);
        auto target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        // The mapper is given pointers to the target and header, so it is declared after both and
        // destroyed before them.
        Domain::Px11ToEPSGMapper mapper(target.get(), &header.hc, reference());
        mapper.mapHeader(false);
        // SkipWithError does not leave the body: this pass runs to its end, then the loop stops.
        if (mapper.hasRecordErrors() || mapper.getRefCodeMap().size() != 3)
            state.SkipWithError("the golden header did not map cleanly");
        benchmark::DoNotOptimize(mapper.firstProjectedCRSCode());
    }
}
BENCHMARK(BM_GoldenHeaderMappedIntoFreshDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
