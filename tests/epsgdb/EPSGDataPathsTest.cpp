/*
 * Checks how paths of databases and grid files are built below a data folder, and what asking for
 * the user database does to the disk. The fixture makes a real temporary folder for a test, and
 * short texts serve as database files, so the choice of file and the copying are judged by names
 * and bytes. The grid tests use fixed folder names and look at the returned text or the exception.
 */
#include "epsgdb/EPSGDataPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace Domain::EPSG;

namespace {

class EPSGDataPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("epsg-paths-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        data = folder_.string();
    }
    void TearDown() override
    {
        // With the error code a failed removal is not thrown, so it cannot fail a test whose
        // checks have passed.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void writeFile(const std::string& relative, const std::string& content)
    {
        const fs::path path = folder_ / relative;
        fs::create_directories(path.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before the code under test opens it.
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string readFile(const std::string& relative) const
    {
        std::ifstream in(folder_ / relative, std::ios::binary);
        // A file that cannot be opened reads as an empty string, not as an error.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& relative) const { return fs::exists(folder_ / relative); }

    fs::path folder_;
    std::string data;
};

TEST_F(EPSGDataPathsTest, ReferenceDatabasePrefersTheVersion10File)
{
    EXPECT_EQ(referenceDBPath(data), data + "/EPSG/epsg.db");
    writeFile("EPSG/epsg.db", "old");
    EXPECT_EQ(referenceDBPath(data), data + "/EPSG/epsg.db");
    writeFile("EPSG/epsg_v10.db", "new");
    EXPECT_EQ(referenceDBPath(data), data + "/EPSG/epsg_v10.db");
}

TEST_F(EPSGDataPathsTest, UserDatabaseWithoutFilesCreatesNothing)
{
    EXPECT_EQ(userDBPath(data), data + "/EPSG/epsg_user_v10.db");
    EXPECT_FALSE(exists("EPSG"));
}

TEST_F(EPSGDataPathsTest, OlderUserDatabaseIsCopiedOnce)
{
    writeFile("EPSG/epsg_user.db", "user rows");
    EXPECT_EQ(userDBPath(data), data + "/EPSG/epsg_user_v10.db");
    EXPECT_EQ(readFile("EPSG/epsg_user_v10.db"), "user rows");
    EXPECT_EQ(readFile("EPSG/epsg_user.db"), "user rows");  // the older file stays

    // The new file is never overwritten by the older one.
    writeFile("EPSG/epsg_user.db", "changed later");
    // The two files now differ, so another copy would show as "changed later" in place of
    // "edited".
    writeFile("EPSG/epsg_user_v10.db", "edited");
    EXPECT_EQ(userDBPath(data), data + "/EPSG/epsg_user_v10.db");
    EXPECT_EQ(readFile("EPSG/epsg_user_v10.db"), "edited");

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_ / "EPSG"))
        ++entries;
    EXPECT_EQ(entries, 2);  // no temporary file left
}

TEST_F(EPSGDataPathsTest, FailedCopyLeavesNoPartialDatabase)
{
    writeFile("EPSG/epsg_user.db", "user rows");
    // The temporary name is taken by a folder the copy cannot replace.
    writeFile("EPSG/epsg_user_v10.db.copying/blocker", "x");
    // The folder holds a file, so removing it as if it were an empty folder fails too.
    EXPECT_THROW(userDBPath(data), fs::filesystem_error);
    EXPECT_FALSE(exists("EPSG/epsg_user_v10.db"));
    EXPECT_EQ(readFile("EPSG/epsg_user.db"), "user rows");
}

TEST_F(EPSGDataPathsTest, GridFolders)
{
    EXPECT_EQ(nadconFolder("/data"), "/data/Nadcon");
    EXPECT_EQ(ntv2Folder("/data"), "/data/NTv2");
    EXPECT_EQ(nadconFilePath("/data", "conus.las"), "/data/Nadcon/conus.las");
    // The trailing slash and the blanks around the name must not reach the result.
    EXPECT_EQ(nadconFilePath("/data/", " conus.las "), "/data/Nadcon/conus.las");
    // A relative data folder gives an absolute path.
    EXPECT_EQ(nadconFilePath("data", "conus.los"), (fs::current_path() / "data/Nadcon/conus.los").string());
}

TEST_F(EPSGDataPathsTest, GridFileNamesMustBeBareNames)
{
    // The last name needs its length: 9 characters of conus.las, the null and "/x" make 12, while
    // a plain literal would end at the null.
    const std::string refused[] = {
        "", ".", "..", "../conus.las", "../../etc/passwd", "sub/conus.las", "/etc/passwd",
        "..\\conus.las", "sub\\conus.las", "C:conus.las", "c:\\grids\\conus.las", "1:2.las",
        std::string("conus.las\0/x", 12),
    };
    for (const std::string& name : refused) {
        try {
            nadconFilePath("/data", name);
            ADD_FAILURE() << "accepted \"" << name << '"';
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid characters in path");
        }
    }
    // Near misses that must pass: "C.las" has no colon after its letter, and "conus..las" only
    // contains two dots.
    for (const char* name : {"conus.las", "NTV2_0.LAS", "a b.las", "C.las", "conus..las"})
        EXPECT_NO_THROW(nadconFilePath("/data", name)) << name;
}

}  // namespace
