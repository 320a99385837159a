// NADCON grid pairs: the input is split into a latitude and a longitude
// file at an offset it gives itself; headers are read, the pair loaded and
// points shifted both ways inside and around the grid.

#include "FuzzSupport.h"
#include "geodesy/gridshift/NadCon.h"

#include <cmath>
#include <cstring>

using Domain::EPSG::NadCon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t split = 0;
    std::memcpy(&split, data, 4);
    data += 4;
    size -= 4;
    split = size == 0 ? 0 : split % static_cast<std::uint32_t>(size + 1);
    const std::string las = FuzzSupport::writeInput("fuzz.las", data, split);
    // The second file defaults to the first when the split leaves nothing.
    const std::string los = split == size ? FuzzSupport::writeInput("fuzz.los", data, split)
                                          : FuzzSupport::writeInput("fuzz.los", data + split, size - split);
    const auto header = NadCon::readHeader(las);
    NadCon::gridNorth(header);
    NadCon::gridSouth(header);
    NadCon::gridEast(header);
    NadCon::gridWest(header);

    bool ok = false;
    NadCon nadcon(las, los, ok);
    if (!ok)
        return 0;
    const double toRadians = 0.017453292519943295;
    const double lat0 = header.firstLatitude;
    const double lon0 = header.firstLongitude;
    for (int i = 0; i < 8; ++i) {
        double lat = (lat0 + 0.37 * i * header.rowSpacing) * toRadians;
        double lon = (lon0 + 0.61 * i * header.columnSpacing) * toRadians;
        nadcon.shift(lat, lon, 1);
        nadcon.shift(lat, lon, -1);
    }
    return 0;
}
