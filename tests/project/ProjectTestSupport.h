#pragma once

// Helpers of the project tests: a temporary folder, file bytes, and the
// keys a project file holds per section.

#include "foundation/IniFile.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ProjectTest {

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("marvolen_project_" + std::to_string(getpid()) + "_" + std::to_string(stamp) + "_" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string folder() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file as an INI object, to look at its sections and keys.
inline App::IniFile loadIni(const std::string& path)
{
    App::IniFile ini;
    std::string error;
    ini.loadFromFile(path, error);
    return ini;
}

inline std::vector<std::string> keysOf(const std::string& path, const std::string& section)
{
    return loadIni(path).keyNames(section);
}

}  // namespace ProjectTest
