#pragma once

// Paths that differ between checkouts and build folders (the test data, the
// tools, the tests' own home and reference EPSG database), read at run time
// from "marvolen-test-paths.txt", which CMake writes into the build folder. The file is looked for in the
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

// The databases folder holding the tests' reference EPSG database
// (EPSG/epsg.db), which the test_home_setup test builds before the others
// run. Tests hand it to the code themselves; it never comes from the
// user's folders. It lies in the tests' own data folder, so code that looks
// in the default databases folder under ctest finds the same one.
inline std::string referenceDatabasesFolder()
{
    return testPath("reference-databases");
}

// Whether that database is there (ctest builds it first; a test program
// run on its own before any ctest run has none).
inline bool hasReferenceDatabase()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(referenceDatabasesFolder() + "/EPSG/epsg.db", ec);
}

}  // namespace TestSupport
