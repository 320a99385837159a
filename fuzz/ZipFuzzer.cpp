// Zip archives: listing, reading an entry line by line with seeks and
// counts, and unpacking into a folder, which must never write outside it.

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
    App::ZLibExtractor extractor(nullptr);
    extractor.extract(archive, destination.string());
    // Nothing may land beside the destination.
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path() != destination)
            std::abort();
    return 0;
}
