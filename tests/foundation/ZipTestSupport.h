#pragma once

// Temporary folders, small files and zip archives built with minizip for the
// stream and archive tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unzip.h>
#include <zip.h>

namespace ZipTestSupport {

namespace fs = std::filesystem;

// A fresh folder removed at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter {0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "marvolen-streams-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (info)
            name += std::string("-") + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ZipEntry {
    std::string name;
    std::string data;
    int method = Z_DEFLATED;  // 0 stores the bytes as they are
};

// A fixed time stamp: 2021-03-04 05:06:08.
inline zip_fileinfo fixedZipTime()
{
    zip_fileinfo info {};
    info.tmz_date.tm_year = 2021;
    info.tmz_date.tm_mon = 2;
    info.tmz_date.tm_mday = 4;
    info.tmz_date.tm_hour = 5;
    info.tmz_date.tm_min = 6;
    info.tmz_date.tm_sec = 8;
    return info;
}

inline void makeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr) << path;
    for (const ZipEntry& entry : entries) {
        const zip_fileinfo info = fixedZipTime();
        ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        entry.method, entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        if (!entry.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Names and contents of every entry, in directory order.
inline std::vector<std::pair<std::string, std::string>> readZip(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> result;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return result;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[1024] = {};
        unz_file_info64 info {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string data;
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            char block[4096];
            int got = 0;
            while ((got = unzReadCurrentFile(zip, block, sizeof block)) > 0)
                data.append(block, static_cast<std::size_t>(got));
            unzCloseCurrentFile(zip);
        }
        result.emplace_back(name, data);
    }
    unzClose(zip);
    return result;
}

}  // namespace ZipTestSupport
