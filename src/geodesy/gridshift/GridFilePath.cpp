/*
 * Builds the path of a grid file from a folder and a bare file name, refusing a name that could
 * lead elsewhere.
 */
#include "geodesy/gridshift/GridFilePath.h"

namespace Domain::EPSG {

bool gridFilePath(const std::string& folder, const std::string& fileName, std::string& path)
{
    path.clear();
    const std::size_t first = fileName.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = fileName.find_last_not_of(" \t");
    const std::string name = fileName.substr(first, last - first + 1);
    if (name == "." || name == "..")
        return false;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':')
            return false;
    }
    // The slash is added only where needed: "grids" and "grids/" both give "grids/a.gsb", and an
    // empty folder gives the bare name.
    path = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    return true;
}

}  // namespace Domain::EPSG
