// Every P1/11-family fixture read to its end, without checks and with every
// check against the reference EPSG database: what the reading leaves (the
// records reported with their messages, the integrity errors, the header
// and rejected entities, the counts) equals the golden file beside the
// fixture, FILE.reading or FILE.databases.reading. A change of the reader
// that alters a finding, its order or its text shows here.
//
// With MARVOLEN_WRITE_GOLDEN set, a golden file that is missing or differs
// is written instead (and the test still fails), to be looked at and
// committed.

#include "ReaderTestSupport.h"
#include "ReadingOutcome.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using PxReaderTest::databasesFolder;
using PxReaderTest::fixtures;

namespace {

namespace fs = std::filesystem;

void expectGolden(const fs::path& fixture, const std::string& suffix, const std::string& outcome)
{
    const std::string golden = fixture.string() + suffix;
    const bool exists = fs::is_regular_file(golden);
    const std::string expected = exists ? TestSupport::bytesOf(golden) : std::string();
    if (exists && outcome == expected)
        return;
    if (std::getenv("MARVOLEN_WRITE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << outcome;
        ADD_FAILURE() << "written " << golden;
        return;
    }
    ASSERT_TRUE(exists) << "no golden file " << golden;
    // The first line that differs, so that a failure says what changed.
    std::size_t at = 0;
    while (at < outcome.size() && at < expected.size() && outcome[at] == expected[at])
        ++at;
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    ADD_FAILURE() << golden << " differs from the reading at byte " << at << ":\n  golden:  "
                  << expected.substr(from, expected.find('\n', from) - from) << "\n  reading: "
                  << outcome.substr(from, outcome.find('\n', from) - from);
}

}  // namespace

TEST(Px11GoldenFindings, ReadingsWithoutChecksEqualGoldenFiles)
{
    const std::vector<fs::path> files = fixtures();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        expectGolden(file, ".reading", PxReaderOutcome::readOutcome(file.string(), PxReaderOutcome::noChecks(), ""));
}

TEST(Px11GoldenFindings, ReadingsWithEveryCheckEqualGoldenFiles)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    for (const fs::path& file : fixtures())
        expectGolden(file, ".databases.reading",
                     PxReaderOutcome::readOutcome(file.string(), Domain::Px11CheckSwitches(), databasesFolder()));
}

// The reader's fuzz seeds are fixtures too: each seed, less the byte that
// picks the checks and the extension, is the bytes of a fixture of the
// same name, so that the golden files hold every seed's findings.
TEST(Px11GoldenFindings, EveryFuzzSeedIsAFixture)
{
    std::set<std::string> fixtureNames;
    for (const fs::path& file : fixtures())
        fixtureNames.insert(file.filename().string());
    const fs::path seeds = fs::path(TestSupport::testDataDir()) / ".." / ".." / "fuzz" / "seeds" / "Px11ReaderFuzzer";
    ASSERT_TRUE(fs::is_directory(seeds)) << seeds;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(seeds)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with("-checked"))
            name.resize(name.size() - 8);
        ++seen;
        ASSERT_TRUE(fixtureNames.count(name)) << entry.path() << " has no fixture";
        std::string fixture;
        for (const fs::path& file : fixtures())
            if (file.filename() == name)
                fixture = TestSupport::bytesOf(file.string());
        EXPECT_EQ(TestSupport::bytesOf(entry.path().string()).substr(1), fixture) << entry.path();
    }
    EXPECT_GT(seen, 0);
}
