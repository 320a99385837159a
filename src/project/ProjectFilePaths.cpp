#include "project/ProjectFilePaths.h"

#include <algorithm>

namespace App {

std::string localPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace App
