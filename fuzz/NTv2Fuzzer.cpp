// NTv2 grid files, binary and ASCII: opened (with and without the values
// loaded, with an extent taken from the input), points shifted both ways,
// the ASCII text written and read back.

#include "FuzzSupport.h"
#include "geodesy/gridshift/NTv2GridFile.h"

#include <cstring>

using Domain::EPSG::NTv2GridFile;
using Domain::EPSG::NTv2GridFilePtr;
using Domain::EPSG::NTv2Point;

namespace {

void exercise(const std::string& path, const double* extent)
{
    int code = 0;
    NTv2GridFilePtr grid(NTv2GridFile::open(path, true, true, extent, &code));
    if (!grid)
        return;
    for (const auto& sub : grid->subFiles) {
        if (!sub.active)
            continue;
        NTv2Point points[3] = {{sub.lonMin, sub.latMin},
                               {(sub.lonMin + sub.lonMax) / 2, (sub.latMin + sub.latMax) / 2},
                               {sub.lonMax + sub.lonInc / 2, sub.latMax}};
        NTv2GridFile::forward(grid.get(), 0.0, 3, points);
        NTv2GridFile::inverse(grid.get(), 0.0, 3, points);
    }
    const std::string ascii = FuzzSupport::scratchFolder().string() + "/back.gsa";
    if (NTv2GridFile::writeAscii(grid.get(), ascii) == 0) {
        NTv2GridFilePtr again(NTv2GridFile::open(ascii, true, true, nullptr, &code));
        if (!again)
            __builtin_trap();  // what was written must read back
    }
    NTv2GridFilePtr lazy(NTv2GridFile::open(path, false, false, nullptr, &code));
    if (lazy && !lazy->subFiles.empty()) {
        const auto& sub = lazy->subFiles.front();
        NTv2Point point{(sub.lonMin + sub.lonMax) / 2, (sub.latMin + sub.latMax) / 2};
        NTv2GridFile::forward(lazy.get(), 0.0, 1, &point);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the form, the next 32 an extent.
    if (size < 1)
        return 0;
    const bool binary = (data[0] & 1) == 0;
    double extent[4] = {};
    const bool withExtent = (data[0] & 2) != 0 && size >= 33;
    if (withExtent)
        std::memcpy(extent, data + 1, sizeof extent);
    const std::size_t skip = withExtent ? 33 : 1;
    const std::string path =
        FuzzSupport::writeInput(binary ? "fuzz.gsb" : "fuzz.gsa", data + skip, size - skip);
    exercise(path, withExtent && binary ? extent : nullptr);
    return 0;
}
