#pragma once

// Small plain-text files as lists of lines.
//
// Files are 8-bit Windows-1252 text with CR LF line ends. Reading accepts LF
// and CR LF, takes a line that is valid UTF-8 as it is and any other line as
// Windows-1252, and reads lines of any length.

#include <string>
#include <vector>

namespace Utils {

// Writes every line, encoded as Windows-1252 and followed by CR LF, to the
// file: appended to its end when append is set, else replacing the file
// whole (AtomicOutputFile: the old file stays when anything fails, a link at
// the path is replaced); a missing file is created either way. True when the
// file was opened and every line reached it; false when it could not be
// opened or a write failed.
bool writeTextLines(const std::string& path, const std::vector<std::string>& lines, bool append);

// Appends the file's lines to lines (the list is not emptied first). A last
// line without line end counts; a line end at the end of the file adds no
// empty line. False, with the list unchanged, when the file cannot be opened
// or read.
bool readTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace Utils
