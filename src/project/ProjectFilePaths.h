#pragma once

// Paths stored in the project file. A project written on Windows holds
// paths with "\" as separator; they are read with "/", the separator here.
// Drive letters stay as written: such a path names no file on this system
// until the project's files are relinked.

#include <string>

namespace App {

// The path with every "\" turned into "/".
std::string localPath(std::string path);

}  // namespace App
