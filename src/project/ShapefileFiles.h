#pragma once

// The files that make up one shapefile.

#include <string>
#include <vector>

namespace App::Shapefiles {

// Appends the path itself, then the same path with the extension "shx",
// "dbf", "prj" and "cpg" in that order; whether they exist is not tested.
// A path written on Windows keeps its backslashes, which also count as
// folder separators when the extension is found.
void appendShapefileFiles(const std::string& shapefilePath, std::vector<std::string>& paths);

}  // namespace App::Shapefiles
