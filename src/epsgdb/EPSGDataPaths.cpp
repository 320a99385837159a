/*
 * Builds the paths of the EPSG databases and grid files from the data folder. Fixed names are
 * joined to it; userDBPath may also bring an older user database to the present name by a copy,
 * and nadconFilePath refuses names that are not plain.
 */
#include "epsgdb/EPSGDataPaths.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "foundation/PathUtils.h"

namespace fs = std::filesystem;

namespace Domain::EPSG {

namespace {

bool fileExists(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

// Copies source to target through a temporary file beside the target, so
// that the target appears whole or not at all; leaves an existing target
// alone.
void copyWithoutOverwriting(const std::string& source, const std::string& target)
{
    const fs::path temporary = fs::path(target + ".copying");
    try {
        fs::copy_file(fs::path(source), temporary, fs::copy_options::overwrite_existing);
        // Looked at again after the copy, as a rename would replace a target made meanwhile.
        if (fileExists(target)) {
            fs::remove(temporary);
            return;
        }
        fs::rename(temporary, fs::path(target));
    } catch (...) {
        // The error code keeps a failed removal from replacing the exception being passed on.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace

std::string referenceDBPath(const std::string& dataFolder)
{
    const std::string current = dataFolder + "/EPSG/epsg_v10.db";
    if (fileExists(current))
        return current;
    // Returned without a look at the file, which may be missing too.
    return dataFolder + "/EPSG/epsg.db";
}

std::string userDBPath(const std::string& dataFolder)
{
    const std::string path = dataFolder + "/EPSG/epsg_user_v10.db";
    const std::string older = dataFolder + "/EPSG/epsg_user.db";
    if (!fileExists(path) && fileExists(older))
        copyWithoutOverwriting(older, path);
    return path;
}

std::string nadconFolder(const std::string& dataFolder)
{
    return dataFolder + "/Nadcon";
}

std::string ntv2Folder(const std::string& dataFolder)
{
    return dataFolder + "/NTv2";
}

std::string nadconFilePath(const std::string& dataFolder, const std::string& fileName)
{
    std::string path;
    if (!Utils::plainFileInFolder(nadconFolder(dataFolder), fileName, path))
        throw std::invalid_argument("Invalid characters in path");
    return Utils::fullPath(path);
}

}  // namespace Domain::EPSG
