// Comma-delimited coordinate files read as background graphics: one
// polygon, also after an error, with only finite vertices.

#include "FuzzSupport.h"
#include "graphics/GraphicsFileReaders.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("fuzz.csv", data, size);
    App::GraphicsFileReaderCSV reader(path);
    const bool ok = reader.read();
    if (reader.polygons.size() != 1 || ok == reader.hasErrors())
        std::abort();
    for (const App::GR_Point& p : reader.polygons[0].points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            std::abort();
    (void)reader.getExtents();
    return 0;
}
