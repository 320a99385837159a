#include "project/ShapefileFiles.h"

namespace App::Shapefiles {

namespace {

// The path without the extension of its file name; "/" and "\" both end a
// folder name.
std::string withoutExtension(const std::string& path)
{
    const auto nameStart = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart))
        return path;
    return path.substr(0, dot);
}

}  // namespace

void appendShapefileFiles(const std::string& shapefilePath, std::vector<std::string>& paths)
{
    paths.push_back(shapefilePath);
    const std::string base = withoutExtension(shapefilePath);
    for (const char* extension : {"shx", "dbf", "prj", "cpg"})
        paths.push_back(base + "." + extension);
}

}  // namespace App::Shapefiles
