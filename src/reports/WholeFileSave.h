#pragma once

// Saving a document file whole or not at all.

#include <string>

namespace App {

// Writes the bytes to a temporary file beside path and renames it over path
// only when every byte reached the disk. False, with path as it was and no
// temporary file left, when anything failed. QSaveFile alone is not enough:
// its commit does not see a failure of the last buffered write (a full disk
// under a small file), and would put a cut file in place.
bool saveWholeFile(const std::string& path, const std::string& bytes);

}  // namespace App
