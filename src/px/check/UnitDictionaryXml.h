#pragma once

// The small XML reader of the units-of-measure dictionary files. It takes
// only what those files use: the XML declaration, comments, elements with
// quoted attributes, text, the five predefined entities and character
// references; it refuses a document type declaration, CDATA, processing
// instructions other than the declaration, mismatched tags and anything
// else, reporting the 1-based line. It never throws on bad input.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Domain {

class UnitDictionaryXmlHandler {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~UnitDictionaryXmlHandler() = default;
    // Names are given without their namespace prefix.
    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    // The decoded text between tags, in pieces as they come.
    virtual void text(const std::string& content) = 0;
};

// True when the document was read whole; else error and line say why and
// where. The handler has seen everything before the fault.
bool readUnitDictionaryXml(std::string_view document, UnitDictionaryXmlHandler& handler, std::string& error,
                           std::int32_t& line);

}  // namespace Domain
