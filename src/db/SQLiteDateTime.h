#pragma once

// The fixed text forms of date-time values in the databases, whatever the
// locale: "yyyy-mm-dd hh:mm:ss.zzz" for a date-time, "yyyy-mm-dd" for a date.

#include "foundation/DateTimeUtils.h"

#include <string>

namespace DB {

// "yyyy-mm-dd hh:mm:ss.zzz", rounded to the millisecond.
std::string dateTimeText(TDateTime value);

// Reads "yyyy-mm-dd hh:mm:ss.zzz". A text that does not give all seven
// numbers reads as 0 (the null date-time); numbers that make no valid date or
// time (month 13, minute 60) throw std::invalid_argument.
TDateTime parseDateTimeText(const std::string& text);

// Reads "yyyy-mm-dd" (anything after it is ignored) as that date at
// midnight; 0 when the three numbers are not there; an invalid date throws
// std::invalid_argument.
TDateTime parseDateText(const std::string& text);

// Reads exactly "yyyy-mm-dd", or a date-time "yyyy-mm-dd hh:mm:ss" (".zzz"
// optional) as its date at midnight. False, with date left alone, for any
// other text: digits missing or added, other separators, text after it, a
// date or time that does not exist.
bool tryParseDateText(const std::string& text, TDateTime& date);

}  // namespace DB
