#pragma once

// A temporary folder for one test, removed with everything in it at the end,
// and the byte-level file helpers the tests use with it.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace TestSupport {

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path()
            / ("marvolen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_"
               + std::to_string(stamp));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Tests may take away write rights; give them back so removal works.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& folder() const { return path_; }
    std::string str() const { return path_.string(); }
    // The path of a file in the folder.
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file in the folder with the given bytes and returns its path.
    std::string file(const std::string& name, const std::string& bytes = "") const
    {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string bytesOf(const std::string& path)
{
    // Test code is not optimised: the stream copies the file in one call.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace TestSupport
