// P1/11, P2/11 and P6/11 files read to the end, with the integrity checks
// off, or on against a databases folder (MARVOLEN_FUZZ_DATABASES, else the
// program's own) when it holds the reference EPSG database. The first
// byte picks the checks and the extension; the rest is the file. Each
// reading is held to two things:
//  - an input that is a fixture of tests/data/px (the seeds are) gives the
//    fixture's golden reading: FILE.reading without checks, and
//    FILE.databases.reading with them when MARVOLEN_FUZZ_DATABASES names
//    the folder the goldens were made against (the tests' reference
//    databases);
//  - the file cut at a place chosen from the input's bytes reads as
//    tests/px/reader/CutReading.h says a cut file must beside the whole
//    one: what was reported while reading the lines the cut leaves whole
//    is the whole file's, the lines read are those and the cut one, the
//    entities of those lines are the whole file's once its header was
//    complete within them, and a last line cut two fields or more short of
//    its record is reported invalid.
// A difference is printed and aborts.

#include "FuzzSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/reader/CutReading.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/ReadingOutcome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const char* const extensions[] = {".p111", ".p211", ".p611", ".txt"};

const std::string& databasesFolder()
{
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const char* given = std::getenv("MARVOLEN_FUZZ_DATABASES");
        const std::string dir = given && *given ? std::string(given) : App::defaultDatabasesDir();
        std::error_code ec;
        return fs::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixtures by their bytes and extension.
const std::map<std::string, fs::path>& fixtures()
{
    static const std::map<std::string, fs::path> found = [] {
        std::map<std::string, fs::path> all;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(MARVOLEN_PX_FIXTURES, ec)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".p111" || ext == ".p211" || ext == ".p611"))
                all.emplace(bytesOf(entry.path()) + ext, entry.path());
        }
        return all;
    }();
    return found;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A place in [1, size) from every byte of the input (FNV-1a).
std::size_t cutPlace(const std::uint8_t* data, std::size_t size, std::size_t fileSize)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ULL;
    return 1 + static_cast<std::size_t>(hash % (fileSize - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool checks = (data[0] & 1) != 0;
    const std::string ext = extensions[(data[0] >> 1) & 3];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = FuzzSupport::writeInput("fuzz" + ext, data + 1, size - 1);
    Domain::Px11CheckSwitches switches = checks ? Domain::Px11CheckSwitches() : PxReaderOutcome::noChecks();
    switches.rankPositionBaseCRS = checks && (data[0] & 8) != 0;
    const std::string databases = checks ? databasesFolder() : std::string();
    const auto read = [&](const std::string& file) { return PxReaderOutcome::readPx11(file, switches, databases); };
    const PxReaderOutcome::Reading whole = read(path);

    const auto fixture = fixtures().find(std::string(bytes) + ext);
    const bool goldenChecks = !checks || (!switches.rankPositionBaseCRS && !databases.empty()
                                          && std::getenv("MARVOLEN_FUZZ_DATABASES") != nullptr);
    if (fixture != fixtures().end() && goldenChecks) {
        const std::string golden = fixture->second.string() + (checks ? ".databases.reading" : ".reading");
        if (whole.outcome != bytesOf(golden))
            fail("the reading differs from " + golden);
    }

    if (bytes.size() > 1) {
        const std::size_t at = cutPlace(data, size, bytes.size());
        const std::string cutPath = FuzzSupport::writeInput("cut" + ext, data + 1, at);
        const std::string fault =
            PxReaderOutcome::cutReadingFault(PxReaderOutcome::cutAt(bytes, at), whole, read(cutPath));
        if (!fault.empty())
            fail("cut at byte " + std::to_string(at) + ": " + fault);
    }
    return 0;
}
