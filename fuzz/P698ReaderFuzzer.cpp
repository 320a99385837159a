// P6/98 files: reading the file must give what the same bytes give line by
// line in memory (LF or CR LF ends, a last line without one) in the
// encoding decided for all of them, and a second reader of the same file
// the same again.

#include "FuzzSupport.h"
#include "ukooa/P698Reader.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t nodeCount(const Domain::P698Reader& r)
{
    std::size_t n = 0;
    for (const auto& group : r.perimeterNodes)
        for (const auto& [number, nodes] : group)
            n += nodes.size();
    return n;
}

bool sameHeader(const Domain::P698Reader& a, const Domain::P698Reader& b)
{
    return a.header.surveyName == b.header.surveyName && a.header.textLines == b.header.textLines &&
           a.header.binGridDefinition == b.header.binGridDefinition && a.header.binExtent == b.header.binExtent &&
           a.header.projection.name == b.header.projection.name && nodeCount(a) == nodeCount(b) &&
           a.perimeterTexts == b.perimeterTexts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("fuzz.p6", data, size);
    Domain::P698Reader fromFile(path);
    if (!fromFile.read())
        std::abort();
    Domain::P698Reader fromMemory("");
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fromMemory.setEncoding(Domain::P698Reader::encodingOf(bytes));
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        fromMemory.readLine(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    if (!sameHeader(fromFile, fromMemory))
        std::abort();
    Domain::P698Reader again(path);
    if (!again.read() || !sameHeader(fromFile, again))
        std::abort();
    return 0;
}
