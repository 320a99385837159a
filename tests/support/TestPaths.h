#pragma once

// Paths that differ between checkouts and build folders (the test data, the
// reference-database tool), read at run time from "marvolen-test-paths.txt",
// which CMake writes into the build folder. The file is looked for in the
// test program's folder and the folders above it. Compiled tests then hold
// no absolute path, and ccache reuses them in every clone.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace TestSupport {

inline const std::map<std::string, std::string>& testPaths()
{
    static const std::map<std::string, std::string> paths = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
        for (; !folder.empty(); folder = folder.parent_path()) {
            std::ifstream in(folder / "marvolen-test-paths.txt");
            if (!in) {
                if (folder == folder.root_path())
                    break;
                continue;
            }
            std::map<std::string, std::string> found;
            std::string line;
            while (std::getline(in, line)) {
                const auto eq = line.find('=');
                if (eq != std::string::npos)
                    found[line.substr(0, eq)] = line.substr(eq + 1);
            }
            return found;
        }
        throw std::runtime_error("marvolen-test-paths.txt not found above the test program");
    }();
    return paths;
}

// The path recorded under name; throws when there is none.
inline std::string testPath(const std::string& name)
{
    const auto& paths = testPaths();
    const auto it = paths.find(name);
    if (it == paths.end())
        throw std::runtime_error("no test path \"" + name + "\" in marvolen-test-paths.txt");
    return it->second;
}

// The folder of the small test fixtures (tests/data).
inline std::string testDataDir()
{
    return testPath("test-data");
}

}  // namespace TestSupport
