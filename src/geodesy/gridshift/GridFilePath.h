#pragma once

// Grid-shift file names as an operation's parameter values give them: plain
// file names, looked up inside the grid folder only.

#include <string>

namespace Domain::EPSG {

// folder + "/" + the file name trimmed of blanks. False, with path empty,
// for a name that is empty, "." or "..", or holds a folder separator ("/"
// or "\"), a drive or stream colon or a control character, so a name from a
// database can never reach outside the folder.
bool gridFilePath(const std::string& folder, const std::string& fileName, std::string& path);

}  // namespace Domain::EPSG
