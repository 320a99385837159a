// Shapefiles read as background graphics: the .shp, .shx, .dbf and .prj
// of one shapefile, the shapes clipped or not, every attribute of every
// object read. The input is three 32-bit little-endian lengths (of the
// .shp, .shx and .dbf), those files' bytes, and the .prj in the rest.

#include "FuzzSupport.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphics/ShapeFileReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t lengthAt(const std::uint8_t* data)
{
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    const bool clip = (data[0] & 1) != 0;
    data += 1;
    size -= 1;
    std::size_t lengths[3];
    for (int i = 0; i < 3; ++i)
        lengths[i] = lengthAt(data + 4 * i);
    data += 12;
    size -= 12;
    static const char* const names[] = {"fuzz.shp", "fuzz.shx", "fuzz.dbf"};
    std::string shp;
    for (int i = 0; i < 3; ++i) {
        const std::size_t n = std::min(lengths[i], size);
        const std::string path = FuzzSupport::writeInput(names[i], data, n);
        if (i == 0)
            shp = path;
        data += n;
        size -= n;
    }
    FuzzSupport::writeInput("fuzz.prj", data, size);

    const App::MapExtent extent = clip ? App::MapExtent(-10, 10, -10, 10) : App::MapExtent();
    App::GraphicsFileReaderSHP reader(shp, extent);
    if (!reader.read())
        return 0;
    std::vector<std::string> fields;
    reader.attributeFieldNames(fields);
    const std::size_t objects =
        reader.points.size() + reader.polylines.size() + reader.polygons.size() + reader.lines.size();
    // Attributes of every object, and of records past the end.
    for (std::size_t i = 0; i <= objects && i < 5000; ++i) {
        for (std::size_t f = 0; f <= fields.size() && f < 64; ++f) {
            std::string text;
            double number = 0.0;
            reader.readStringAttribute(static_cast<int>(i), static_cast<int>(f), text);
            reader.readDoubleAttribute(static_cast<int>(i), static_cast<int>(f), number);
        }
    }
    reader.mergePolylineParts();
    (void)reader.getExtents();
    reader.flattenLinesToPoints();
    return 0;
}
