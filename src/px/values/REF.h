#pragma once

// The values of the two list fields of P1/11-family records:
// REFDefinition, a definition field of four ";"-separated parts
// ("1;2&3;Water Depth;4"), and REF, a field of any number of ";"-separated
// values ("1.5;;abc"), each a Variant of data type 0 until the record's
// registration gives it a type. Both split with Utils::split and trim each
// part; neither fails: a definition of other than four parts is not set,
// and an integer that does not read becomes 0.

#include "px/values/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::Px11 {

struct REFDefinition {
    std::int32_t number = -1;
    std::vector<std::int32_t> numbers;
    std::string name;
    std::int32_t unitRef = -1;
    bool isSet = false;

    static REFDefinition fromText(std::string_view text);
    // Empty when not set; else number;n1&n2;name;unitRef.
    std::string toText() const;

    bool operator==(const REFDefinition&) const = default;
};

struct REF {
    std::vector<Variant> values;
    bool isSet = false;

    // An empty text gives a set REF without values.
    static REF fromText(std::string_view text);
    // The same into this REF, the room of its values and their texts kept
    // for the next line's.
    void readText(std::string_view text);
    // As a default REF, its room kept.
    void clear() noexcept
    {
        values.clear();
        isSet = false;
    }
    // The values' texts joined by ";".
    std::string toText() const;
};

}  // namespace Domain::Px11
