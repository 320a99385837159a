/*
 * Runs a table of names through gridFilePath and checks that a plain file name is joined to the
 * folder with one slash, while a refused name gives false and an empty path.
 */
#include "geodesy/gridshift/GridFilePath.h"

#include <gtest/gtest.h>

#include <string>

using Domain::EPSG::gridFilePath;

TEST(GridFilePathTest, PlainNamesOnlyInsideTheFolder)
{
    struct Case {
        // A std::string, because one case holds a zero character and needs its length of 7 given.
        std::string name;
        const char* path;  // nullptr: refused
    };
    const Case cases[] = {
        {"BETA2007.gsb", "/data/NTv2/BETA2007.gsb"},
        {"  conus.las ", "/data/NTv2/conus.las"},
        {"name with blanks.gsb", "/data/NTv2/name with blanks.gsb"},
        {"..gsb", "/data/NTv2/..gsb"},
        {"../BETA2007.gsb", nullptr},
        {"..\\BETA2007.gsb", nullptr},
        {"sub/BETA2007.gsb", nullptr},
        {"/usr/share/proj/BETA2007.gsb", nullptr},
        {"C:\\grids\\BETA2007.gsb", nullptr},
        {"C:BETA2007.gsb", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {std::string("a\0b.gsb", 7), nullptr},
        {"a\nb.gsb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old text shows whether a refusal clears the output.
        std::string path = "left over";
        EXPECT_EQ(gridFilePath("/data/NTv2", c.name, path), c.path != nullptr);
        EXPECT_EQ(path, c.path != nullptr ? c.path : "");
    }
    std::string path;
    ASSERT_TRUE(gridFilePath("/data/NTv2/", "a.gsb", path));
    EXPECT_EQ(path, "/data/NTv2/a.gsb");
}
