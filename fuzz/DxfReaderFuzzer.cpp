// DXF text: the entities read (and those passed over) from a file must be
// those of the same bytes in memory, and a second read appends exactly as
// many again.

#include "FuzzSupport.h"
#include "dxf/DXFFileReader.h"

#include <cstdlib>
#include <string>

namespace {

std::size_t recordCount(const App::DXFFileReader& r)
{
    return r.points.size() + r.lines.size() + r.circles.size() + r.arcs.size() + r.texts.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("fuzz.dxf", data, size);
    App::DXFFileReader fromFile;
    const bool read = fromFile.readEntities(path);
    App::DXFFileReader fromMemory;
    if (fromMemory.readEntitiesFromBuffer(std::string(reinterpret_cast<const char*>(data), size)) != read)
        std::abort();
    if (recordCount(fromFile) != recordCount(fromMemory) || fromFile.skipped.text() != fromMemory.skipped.text() ||
        fromFile.error != fromMemory.error)
        std::abort();
    const std::size_t once = recordCount(fromFile);
    if (fromFile.readEntities(path) != read || recordCount(fromFile) != 2 * once)
        std::abort();
    return 0;
}
