// The units-of-measure dictionary files: the small XML reader over the raw
// bytes, and the same bytes read as both dictionary files of a folder.

#include "FuzzSupport.h"
#include "px/check/UnitDictionaries.h"
#include "px/check/UnitDictionaryXml.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Counts the events, checking that tags nest as the reader claims.
class NestingHandler : public Domain::UnitDictionaryXmlHandler {
public:
    void startElement(const std::string& name, const Attributes&) override { open_.push_back(name); }
    void endElement(const std::string& name) override
    {
        if (open_.empty() || open_.back() != name)
            std::abort();  // an end tag the reader let through unmatched
        open_.pop_back();
    }
    void text(const std::string&) override {}
    bool allClosed() const { return open_.empty(); }

private:
    std::vector<std::string> open_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    NestingHandler handler;
    std::string error;
    std::int32_t line = 0;
    if (Domain::readUnitDictionaryXml(document, handler, error, line) && !handler.allClosed())
        std::abort();  // a document read whole has every element closed

    static const std::filesystem::path folder = FuzzSupport::scratchFolder() / "UOM";
    std::filesystem::create_directories(folder);
    for (const char* name : {Domain::UnitDictionaries::POSC_FILE_NAME, Domain::UnitDictionaries::ENERGISTICS_FILE_NAME})
        FuzzSupport::writeInput(std::string("UOM/") + name, data, size);
    const auto dictionaries = Domain::UnitDictionaries::readFolder(folder.string());
    for (const Domain::POSC_UOM& unit : dictionaries->poscUnits())
        if (dictionaries->findPOSCId(unit.id) == nullptr)
            std::abort();
    for (const Domain::ENERGISTICS_UOM& unit : dictionaries->energisticsUnits())
        if (dictionaries->findEnergisticsSymbol(unit.symbol) == nullptr)
            std::abort();
    return 0;
}
