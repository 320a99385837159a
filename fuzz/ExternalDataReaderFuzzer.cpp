// User-described data files read through the external-data reader: text
// in fixed-width or delimited fields by a letter format, and DXF files
// through the graphics readers. The input's first line describes the file
// (type, flags, delimiter, start record, format), the rest is the file.
// The records in compact form must read as the whole records do.

#include "FuzzSupport.h"
#include "graphics/GraphicsFileReaders.h"
#include "externaldata/ExternalDataReader.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Bit-equal, so that a NaN read twice compares equal.
bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same(const Domain::ExdatData& a, const Domain::ExdatData& b)
{
    return a.Name == b.Name && same(a.SP, b.SP) && same(a.X, b.X) && same(a.Y, b.Y) && same(a.Z, b.Z) &&
           same(a.PointNumber, b.PointNumber) && same(a.Value, b.Value) && same(a.Time, b.Time) &&
           same(a.TimeOffset, b.TimeOffset) && same(a.Latitude, b.Latitude) && same(a.Longitude, b.Longitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        App::installGraphicsReaders();
        return true;
    }();
    (void)installed;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos || end < 4)
        return 0;
    const std::string_view head = input.substr(0, end);
    const std::string_view body = input.substr(end + 1);
    // type, flags, delimiter, start record, then the format letters.
    const unsigned char flags = static_cast<unsigned char>(head[1]);
    Domain::ExdatParms parms;
    parms.Type = (head[0] - '0') & 3;
    parms.Delimited = (flags & 1) != 0;
    parms.ColonAsDelimiter = (flags & 2) != 0;
    parms.PolylineEndpointsOnly = (flags & 4) != 0;
    parms.WithLineNames = (flags & 8) != 0;
    parms.WithPointNumbers = (flags & 16) != 0;
    parms.Delimiter = std::string(1, head[2] == '^' ? '\t' : head[2]);
    parms.StartRecord = static_cast<unsigned char>(head[3]) % 8;
    parms.Format = std::string(head.substr(4));
    const bool dxf = (flags & 32) != 0;
    parms.DataFilePath = FuzzSupport::writeInput(dxf ? "fuzz.dxf" : "fuzz.txt",
                                                 reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    Domain::ExternalDataReader reader(parms);
    reader.setReferenceYear(2024);
    if ((flags & 64) != 0)
        reader.disableShotIncrementCheck();
    std::vector<Domain::ExdatData> records;
    const App::MapExtent window = (flags & 128) != 0 ? App::MapExtent(0, 1000, 0, 1000) : App::MapExtent();
    const bool ok = reader.readInWindow(records, window);
    if (!ok && !records.empty())
        std::abort();  // a failed read hands out nothing
    if (ok != !reader.hasErrors())
        std::abort();

    Domain::ExternalDataReader compactReader(parms);
    compactReader.setReferenceYear(2024);
    if ((flags & 64) != 0)
        compactReader.disableShotIncrementCheck();
    Domain::ExdatRecords compact;
    if (compactReader.readInWindow(compact, window) != ok || compact.size() != records.size())
        std::abort();
    std::size_t i = 0;
    compact.forEach([&](const Domain::ExdatData& record) {
        if (!same(record, records[i]) || !same(compact.at(i), records[i]))
            std::abort();
        ++i;
        return true;
    });
    const std::vector<Domain::ExdatData> taken = compact.takeAll();
    if (taken.size() != records.size() || !compact.empty())
        std::abort();
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (!same(taken[k], records[k]))
            std::abort();
    }
    return 0;
}
