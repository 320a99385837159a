#pragma once

// Shared set-up of the output tests: small models without geodesy for the
// record layouts, and projects on ED50 / UTM zone 31N from the reference
// EPSG database for whole runs.

#include "preplot/PreplotTestSupport.h"

#include "foundation/FileUtils.h"
#include "foundation/LogStream.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "preplot/PreplotData.h"
#include "output/PreplotOutputSnapshot.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace OutputTest {

// The text with each date or time in it masked, its length kept:
// "2026-12-19", "2026:12:19", "19/12/2026", "14:03:12".
inline std::string withoutDates(std::string text)
{
    const auto digits = [&](std::size_t at, std::size_t count) {
        return at + count <= text.size() &&
               std::all_of(text.begin() + at, text.begin() + at + count, [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto at = [&](std::size_t i, const char* separators) {
        return i < text.size() && std::strchr(separators, text[i]) != nullptr;
    };
    // Test code is not optimised: the library's search skips what holds no
    // digit.
    for (std::size_t i = text.find_first_of("0123456789"); i < text.size();
         i = text.find_first_of("0123456789", i + 1)) {
        if (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9')
            continue;
        // Every form has its first separator third or fifth.
        if (!at(i + 2, "/:") && !at(i + 4, "-:/"))
            continue;
        std::size_t length = 0;
        if (digits(i, 4) && at(i + 4, "-:/") && digits(i + 5, 2) && at(i + 7, "-:/") && digits(i + 8, 2))
            length = 10;
        else if (digits(i, 2) && at(i + 2, "/") && digits(i + 3, 2) && at(i + 5, "/") && digits(i + 6, 4))
            length = 10;
        else if (digits(i, 2) && at(i + 2, ":") && digits(i + 3, 2) && at(i + 5, ":") && digits(i + 6, 2))
            length = 8;
        if (length == 0)
            continue;
        text.replace(i, length, length, '#');
        i += length;
    }
    return text;
}

// The file's bytes; empty when it cannot be read.
inline std::string readBytes(const std::string& path)
{
    return TestSupport::bytesOf(path);
}

// The file's lines without their CR LF; a line not ended by CR LF is
// reported as a failure.
inline std::vector<std::string> readLines(const std::string& path)
{
    const std::string bytes = readBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << path << ": last line without CR LF";
            lines.push_back(bytes.substr(start));
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << path << ": bare LF in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// The lines that start with one of the letters.
inline std::vector<std::string> recordsOf(const std::vector<std::string>& lines, const std::string& letters)
{
    std::vector<std::string> records;
    for (const std::string& line : lines)
        if (!line.empty() && letters.find(line[0]) != std::string::npos)
            records.push_back(line);
    return records;
}

// A straight segment from (E1, N1) to (E2, N2) with SP numbers fsp to lsp.
inline PreplotLineSegment segment(double fsp, double lsp, double E1, double N1, double E2, double N2)
{
    PreplotLineSegment s;
    s.fsp = fsp;
    s.lsp = lsp;
    s.num_sp = static_cast<std::int32_t>(lsp - fsp) + 1;
    s.E1 = E1;
    s.N1 = N1;
    s.E2 = E2;
    s.N2 = N2;
    s.grid_len = std::hypot(E2 - E1, N2 - N1);
    s.grid_az = std::atan2(E2 - E1, N2 - N1);
    return s;
}

inline PreplotLine line(int num, const std::string& name, std::vector<PreplotLineSegment> segments)
{
    PreplotLine l;
    l.num = num;
    l.name = name;
    l.segments = std::move(segments);
    return l;
}

// A snapshot without geodesy: a 2D project in the folder with SP numbers
// from the lines, every shot written, output root "survey".
struct PlainModel {
    explicit PlainModel(int surveyType = 1) : data(folder.path("survey.mvprj"), "")
    {
        data.project = PreplotTest::lineProject(folder, surveyType);
        data.project.shot_points.output_interval = 1;
        data.project.output.crs_id_in_file_name = false;
        std::filesystem::create_directories(std::filesystem::path(data.project.outputPathPattern()).parent_path());
    }
    std::string root() const { return data.project.outputPathPattern(); }
    TestSupport::TempFolder folder;
    Domain::PreplotData data;
    PreplotTest::MemoryLog log;
};

// A plain model on WGS 84 / UTM 31N from the reference EPSG database;
// ready is false without that database.
struct GeoModel : PlainModel {
    explicit GeoModel(int surveyType = 1) : PlainModel(surveyType)
    {
        if (!PreplotTest::referenceDatabaseExists() || !PreplotTest::writeGeodeticFile(data.project))
            return;
        MarvolenProject project = data.project;
        data.setProject(project);
        ready = data.epsgModuleData && data.epsgModuleData->projection;
    }
    bool ready = false;
};

// The folder's files by name, their bytes with dates and times masked.
inline std::map<std::string, std::string> folderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder))
        files[e.path().filename().string()] = withoutDates(readBytes(e.path().string()));
    return files;
}

// Sets the model's aborted flag when a log line is written: a cancel once
// a writer has begun.
class AbortingSink : public LogStream {
public:
    AbortingSink(Domain::PreplotData& data, std::string trigger) : data(data), trigger(std::move(trigger)) {}
    void writeLine(const std::string& text) override
    {
        if (text == trigger)
            data.aborted = true;
    }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}

private:
    Domain::PreplotData& data;
    std::string trigger;
};

// How often another thread took the snapshot's geodesy lock while write
// ran on a thread of its own: 0 for a writer that holds it throughout. A
// write during which no try got the lock (a busy machine) is run again,
// up to 50 times, so that a free lock is not missed.
inline int geodesyTakenWhile(const Domain::PreplotOutputSnapshot& snapshot, const std::function<void()>& write)
{
    int taken = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::atomic<bool> started{false};
        std::atomic<bool> done{false};
        std::thread row([&] {
            started = true;
            write();
            done = true;
        });
        while (!started)
            std::this_thread::yield();
        while (!done) {
            const bool got = snapshot.geodesyMutex().try_lock();
            if (got)
                snapshot.geodesyMutex().unlock();
            // Only a try made before the write ended counts.
            if (!done)
                taken += got ? 1 : 0;
            std::this_thread::yield();
        }
        row.join();
        // A loaded machine may give one write no free moment: try again.
        if (taken > 0)
            break;
    }
    return taken;
}

using TestSupport::whenDiskFull;

}  // namespace OutputTest
