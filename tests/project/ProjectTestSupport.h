#pragma once

// Helpers of the project tests: a temporary folder, file bytes, and the
// keys a project file holds per section.

#include "support/TempFolder.h"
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

// The shared temporary folder, its own path as text.
class TempFolder : public TestSupport::TempFolder {
public:
    std::string folder() const { return str(); }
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
