/*
 * Builds the message for a stored value that does not read; expected picks its ending: "a date"
 * gives "is not a date.", null gives "cannot be read."
 */
#include "db/UnreadableValue.h"

namespace DB {

std::string unreadableValueText(const std::string& fileKind, const std::string& file, const std::string& table,
                                const std::string& row, const std::string& column, const std::string& value,
                                const char* expected)
{
    return "Error reading " + fileKind + " \"" + file + "\", table " + table + ", " + row + ": " + column + " \"" +
           value + "\" " + (expected != nullptr ? std::string("is not ") + expected : std::string("cannot be read")) +
           ".";
}

}  // namespace DB
