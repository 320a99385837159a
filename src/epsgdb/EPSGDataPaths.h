#pragma once

// Where the EPSG databases and the grid-shift files lie below the program's
// data folder (given without a trailing separator):
//   EPSG/epsg_v10.db or EPSG/epsg.db   reference database
//   EPSG/epsg_user_v10.db              user database
//   Nadcon, NTv2                       grid-shift files
// The results are plain concatenations; only referenceDBPath and
// userDBPath look at the files.

#include <string>

namespace Domain::EPSG {

// folder + "/EPSG/epsg_v10.db" when that file exists, else
// folder + "/EPSG/epsg.db".
std::string referenceDBPath(const std::string& dataFolder);

// folder + "/EPSG/epsg_user_v10.db". When that file is missing and the
// older "EPSG/epsg_user.db" exists, the older file is first copied to the
// new name. The copy is made under a temporary name and then renamed, so a
// copy that fails leaves no partial database behind; an existing file is
// never overwritten. A failed copy throws std::filesystem::filesystem_error.
std::string userDBPath(const std::string& dataFolder);

// folder + "/Nadcon" and folder + "/NTv2".
std::string nadconFolder(const std::string& dataFolder);
std::string ntv2Folder(const std::string& dataFolder);

// The absolute, normalised path of the grid file in the NADCON folder. The
// name comes from a database or a file and must be a plain file name
// (Utils::plainFileInFolder); any other throws
// std::invalid_argument("Invalid characters in path").
std::string nadconFilePath(const std::string& dataFolder, const std::string& fileName);

}  // namespace Domain::EPSG
