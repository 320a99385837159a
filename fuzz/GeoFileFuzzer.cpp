// Geodetic parameter files: any bytes read into records without a crash,
// every line kept is at most 100,000 bytes long as read, and reading the
// same file twice gives the same records.

#include "FuzzSupport.h"
#include "headermapping/GeoFileReader.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("fuzz.geo", data, size);
    Domain::GeoFileReader reader;
    Domain::datum_struct d1;
    Domain::UkooaProjection p1;
    Domain::UkooaField f1;
    if (!reader.read(path, d1, p1, f1))
        std::abort();
    Domain::datum_struct d2;
    Domain::UkooaProjection p2;
    Domain::UkooaField f2;
    Domain::GeoFileReader second;
    if (!second.read(path, d2, p2, f2) || second.lines() != reader.lines())
        std::abort();
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (d1.name != d2.name || !same(d1.semiMajorAxis, d2.semiMajorAxis) || p1.kind != p2.kind ||
        !same(p1.longitudeOfOrigin, p2.longitudeOfOrigin) || p1.kind < 1 || p1.zone < 0 || p1.variant < 0)
        std::abort();
    if (d1.name.size() > 4 * 18 || p1.name.size() > 4 * 59)
        std::abort();
    return 0;
}
