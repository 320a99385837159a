#pragma once

// A stored value that does not read as what its column holds (a date that
// names no day, month 13): the row is refused instead of being read as some
// other value that a later save would write back. The message names the
// file, the table, the row and the value:
//   Error reading EPSG database "<file>", table epsg_datum, code 6230:
//   revision_date "2021-02-30" is not a date.

#include <stdexcept>
#include <string>

namespace DB {

class UnreadableValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Error reading <fileKind> \"<file>\", table <table>, <row>: <column>
// \"<value>\" is not <expected>." ("cannot be read" without expected).
std::string unreadableValueText(const std::string& fileKind, const std::string& file, const std::string& table,
                                const std::string& row, const std::string& column, const std::string& value,
                                const char* expected);

}  // namespace DB
