// Zip archives: listing, reading an entry line by line with seeks and
// counts, and unpacking into a folder, which must never write outside it
// nor more than the size limit.

#include "FuzzSupport.h"
#include "foundation/StreamSource.h"
#include "foundation/ZipArchive.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive = FuzzSupport::writeInput("fuzz.zip", data, size);
    const std::vector<std::string> names = App::listZipEntries(archive);
    for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
        App::StreamSource source(archive + ">" + names[i]);
        if (!source.isOpen())
            continue;
        for (int n = 0; n < 64 && !source.atEnd(); ++n)
            source.readLine();
        source.countLinesTo(source.size());
        source.seek(source.size() / 2);
        source.readFixedLine(17);
        source.seek(0);
        source.readLine();
    }

    const fs::path root = FuzzSupport::scratchFolder() / "unzip";
    const fs::path destination = root / "inside";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(destination);
    constexpr std::uintmax_t limit = std::uintmax_t{64} << 20;
    App::ZLibExtractor extractor(nullptr);
    extractor.setSizeLimit(limit);
    extractor.extract(archive, destination.string());
    // Nothing may land beside the destination.
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path() != destination)
            std::abort();
    std::uintmax_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(destination))
        if (entry.is_regular_file(ec))
            written += entry.file_size(ec);
    if (written > limit)
        std::abort();
    return 0;
}
