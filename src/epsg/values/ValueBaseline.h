#pragma once

// The built-in history of EPSG field values: for a field of a record of an
// EPSG table (table and column named as in the EPSG database), the value it
// had at the dataset versions where it changed. Each change is a pair of
// rows, the older version with the old value and the next version with the
// new one; the rows of one key have non-decreasing versions in table order.
//
// The key is (table, field, code, code2, code3); code2 and code3 are 0
// except for "epsg_coordoperationparamvalue" rows, keyed by operation,
// method and parameter code. Values are the dataset's texts ("1.0",
// "1993-01-01", the empty text for an empty field).
//
// The history shipped holds the changes known here, not every change of
// the dataset; a value without rows is judged against the reference EPSG
// database. Constant-initialised and read-only: any thread may read it.

#include <cstdint>
#include <span>
#include <string_view>

namespace Domain::EPSG {

struct ValueBaseline {
    std::string_view table;
    std::string_view field;
    std::int32_t code = 0;
    std::int32_t code2 = 0;
    std::int32_t code3 = 0;
    std::string_view version;
    std::string_view value;
};

extern const std::span<const ValueBaseline> valueBaselineTable;

}  // namespace Domain::EPSG
