#pragma once

// Temporary folders, small files and zip archives built with minizip for the
// stream and archive tests.

#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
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

// The shared temporary folder: path() is the folder, file(name) a path in it.
class TempFolder : public TestSupport::TempFolder {
public:
    const fs::path& path() const { return folder(); }
    std::string file(const std::string& name) const { return TestSupport::TempFolder::path(name); }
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

// A zip archive written byte by byte, for what minizip will not write: names
// holding a NUL byte, and zip64 size fields.
struct RawZipEntry {
    std::string name;           // the stored name bytes
    std::string data;           // the stored bytes (deflated when method is 8)
    std::uint16_t method = 0;   // 0 stored, 8 deflated
    std::uint32_t crc = 0;      // of the uncompressed bytes
    std::uint64_t size = 0;     // uncompressed size
    // Sizes 0xFFFFFFFF in the headers, the real ones in zip64 extra fields;
    // without zip64Extra the extra fields are left out, as by a writer that
    // lost them.
    bool zip64 = false;
    bool zip64Extra = true;
};

// A stored entry of these bytes.
inline RawZipEntry storedEntry(const std::string& name, const std::string& bytes)
{
    RawZipEntry entry;
    entry.name = name;
    entry.data = bytes;
    entry.size = bytes.size();
    entry.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    return entry;
}

// A deflated entry that unpacks to copies * chunk.size() bytes, built from
// one compressed chunk repeated: each copy is flushed to a byte border with
// its history reset, so the copies decode alone. Gigabytes of input cost
// kilobytes and no compression time.
inline RawZipEntry repeatedEntry(const std::string& name, const std::string& chunk, std::uint64_t copies)
{
    z_stream z {};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string block(chunk.size() + 1024, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    z.avail_in = static_cast<uInt>(chunk.size());
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = static_cast<uInt>(block.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    block.resize(block.size() - z.avail_out);
    deflateEnd(&z);

    RawZipEntry entry;
    entry.name = name;
    entry.method = 8;
    entry.data.reserve(block.size() * copies + 2);
    const auto chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    uLong crc = 0;
    for (std::uint64_t i = 0; i < copies; ++i) {
        entry.data += block;
        crc = crc32_combine(crc, chunkCrc, static_cast<z_off_t>(chunk.size()));
    }
    entry.data += std::string("\x03\x00", 2);  // an empty last block
    entry.crc = static_cast<std::uint32_t>(crc);
    entry.size = chunk.size() * copies;
    return entry;
}

inline void putLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string rawZipBytes(const std::vector<RawZipEntry>& entries)
{
    constexpr std::uint32_t dosTime = (5 << 11) | (6 << 5) | 4;           // 05:06:08
    constexpr std::uint32_t dosDate = ((2021 - 1980) << 9) | (3 << 5) | 4;  // 2021-03-04
    std::string out;
    std::string directory;
    for (const RawZipEntry& e : entries) {
        const std::uint64_t offset = out.size();
        const std::uint64_t shownSize = e.zip64 ? 0xFFFFFFFFu : e.size;
        const std::uint64_t shownCompressed = e.zip64 ? 0xFFFFFFFFu : e.data.size();
        std::string extra;
        if (e.zip64 && e.zip64Extra) {
            putLittleEndian(extra, 0x0001, 2);
            putLittleEndian(extra, 16, 2);
            putLittleEndian(extra, e.size, 8);
            putLittleEndian(extra, e.data.size(), 8);
        }
        const auto header = [&](std::string& to, bool central) {
            putLittleEndian(to, central ? 0x02014b50 : 0x04034b50, 4);
            if (central)
                putLittleEndian(to, 45, 2);  // made by
            putLittleEndian(to, e.zip64 ? 45 : 20, 2);
            putLittleEndian(to, 0, 2);  // flags
            putLittleEndian(to, e.method, 2);
            putLittleEndian(to, dosTime, 2);
            putLittleEndian(to, dosDate, 2);
            putLittleEndian(to, e.crc, 4);
            putLittleEndian(to, shownCompressed, 4);
            putLittleEndian(to, shownSize, 4);
            putLittleEndian(to, e.name.size(), 2);
            putLittleEndian(to, extra.size(), 2);
            if (central) {
                putLittleEndian(to, 0, 2);  // comment
                putLittleEndian(to, 0, 2);  // disk
                putLittleEndian(to, 0, 2);  // internal attributes
                putLittleEndian(to, 0, 4);  // external attributes
                putLittleEndian(to, offset, 4);
            }
            to += e.name;
            to += extra;
        };
        header(out, false);
        out += e.data;
        header(directory, true);
    }
    const std::uint64_t directoryOffset = out.size();
    out += directory;
    putLittleEndian(out, 0x06054b50, 4);
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, entries.size(), 2);
    putLittleEndian(out, entries.size(), 2);
    putLittleEndian(out, directory.size(), 4);
    putLittleEndian(out, directoryOffset, 4);
    putLittleEndian(out, 0, 2);
    return out;
}

}  // namespace ZipTestSupport
