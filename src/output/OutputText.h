#pragma once

// User texts made safe for one field of a line-based file: a line break in
// a name or header value must never start a record of its own.

#include <string>
#include <vector>

namespace Domain {

// Every control character (below 32, and 127) as a blank.
std::string oneLine(const std::string& text);

// The text split at its line breaks (CR LF, CR or LF), each part with its
// other control characters as blanks; one empty part for an empty text.
std::vector<std::string> splitLines(const std::string& text);

// oneLine, with every comma as a blank too: one comma-separated field.
std::string csvField(const std::string& text);

}  // namespace Domain
