// Every P1/11-family fixture cut short at each line's end and at places
// inside its lines: the reading of the cut file keeps what it must of the
// whole file's (CutReading.h), without checks, and at line ends with every
// check against the reference EPSG database.

#include "CutReading.h"
#include "ReaderTestSupport.h"
#include "ReadingOutcome.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using PxReaderTest::databasesFolder;
using PxReaderTest::fixtures;

namespace {

namespace fs = std::filesystem;

// After each line feed, and with insideLines inside each line too: after
// its first byte, in its middle, before its last comma (its last field cut
// away), before its carriage return and before its line feed (the
// carriage return kept, as a last line keeps it).
std::set<std::size_t> cutPlaces(const std::string& bytes, bool insideLines)
{
    std::set<std::size_t> places;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        places.insert(end + 1);
        if (insideLines) {
            places.insert(start + 1);
            places.insert(start + line.size() / 2);
            if (const std::size_t comma = line.rfind(','); comma != std::string_view::npos)
                places.insert(start + comma);
            if (line.ends_with('\r'))
                places.insert(end - 1);
            places.insert(end);
        }
        start = end + 1;
    }
    std::erase_if(places, [&](std::size_t at) { return at == 0 || at >= bytes.size(); });
    return places;
}

void expectCutsKeepTheWholeReading(const Domain::Px11CheckSwitches& switches, const std::string& databases,
                                   bool insideLines)
{
    const TestSupport::TempFolder folder;
    const std::vector<fs::path> files = fixtures();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::string bytes = TestSupport::bytesOf(file.string());
        const PxReaderOutcome::Reading whole = PxReaderOutcome::readPx11(file.string(), switches, databases);
        ASSERT_TRUE(whole.started) << file;
        const std::string cutFile = (folder.folder() / ("cut" + file.extension().string())).string();
        int faults = 0;
        for (const std::size_t at : cutPlaces(bytes, insideLines)) {
            std::ofstream(cutFile, std::ios::binary | std::ios::trunc) << bytes.substr(0, at);
            const PxReaderOutcome::Cut cut = PxReaderOutcome::cutAt(bytes, at);
            const std::string fault = PxReaderOutcome::cutReadingFault(
                cut, whole, PxReaderOutcome::readPx11(cutFile, switches, databases));
            EXPECT_EQ(fault, "") << file.filename() << " cut at byte " << at << " after line " << cut.wholeLines;
            // One file's first few faults say enough.
            if (!fault.empty() && ++faults == 3)
                break;
        }
    }
}

}  // namespace

TEST(Px11CutReading, FilesCutAnywhereKeepTheWholeFilesFindings)
{
    expectCutsKeepTheWholeReading(PxReaderOutcome::noChecks(), "", true);
}

// A checked reading opens the databases: the cuts at line ends alone, which
// are where the header checks and the position checks may stand.
TEST(Px11CutReading, FilesCutAtLineEndsKeepTheWholeFilesChecks)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    expectCutsKeepTheWholeReading(Domain::Px11CheckSwitches(), databasesFolder(), false);
}
