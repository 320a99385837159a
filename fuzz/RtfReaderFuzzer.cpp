// RTF text read into the document model: whatever the bytes, reading ends,
// and the document it gives writes an RTF text that reads back to the same
// document.

#include "FuzzSupport.h"
#include "foundation/RtfDocument.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Utils::RtfDocument document = Utils::readRtf(text);
    (void)Utils::isRtf(text);
    const std::string written = Utils::writeRtf(document);
    if (!Utils::isRtf(written))
        std::abort();
    const Utils::RtfDocument again = Utils::readRtf(written);
    if (Utils::writeRtf(again) != written)
        std::abort();  // what the writer writes must read back whole
    return 0;
}
