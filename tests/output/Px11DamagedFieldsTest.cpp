// The check tool on damaged copies of the example's P1/11 and P6/11 files:
// a field blank, a word, "25.0abc", or the record cut short, in the object
// summary, a preplot type attribute, the CRS records, the survey
// configuration and a bin grid parameter. Each gives a message on the
// record's own line that names the field; none passes, none crashes.

#include "ExampleRun.h"
#include "RealRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace px11_damaged_fields_test {

// Lines split at CR LF, and joined again.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find("\r\n", from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\r\n" : "") + lines[i];
    return text;
}

// Field n (from 1) of a record line replaced, or the record cut after it
// when cut is set.
std::string damaged(const std::string& line, std::size_t field, const std::string& value, bool cut)
{
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        const std::size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (cut)
        fields.resize(field);
    else
        fields.at(field - 1) = value;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i > 0 ? "," : "") + fields[i];
    return out;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The block the tool prints for a line, up to the blank line after it.
std::string blockOf(const std::string& report, int line)
{
    const std::size_t at = report.find("Line " + std::to_string(line) + ": ");
    if (at == std::string::npos)
        return {};
    return report.substr(at, report.find("\n\n", at) - at);
}

struct Record {
    const char* suffix;  // of the output file
    const char* starts;  // the record line's start
    std::size_t field;
    const char* name;  // the field's name as the message gives it
    bool optional;     // blank is no fault
};

}  // namespace px11_damaged_fields_test

// The example run once for each test, and what the tool is run with.
class Px11DamagedFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database";
        root = OutputTest::runBundledExample(folder);
        ASSERT_FALSE(HasFailure());
    }
    TestSupport::ToolResult check(const std::string& path) const
    {
        return TestSupport::runTool(
            {TestSupport::testPath("px11check-tool"), path, "--databases", TestSupport::referenceDatabasesFolder()});
    }
    TestSupport::TempFolder folder;
    std::string root;
};

TEST_F(Px11DamagedFields, EveryDamagedFieldIsNamedOnItsRecord)
{
    using namespace px11_damaged_fields_test;

    const Record records[] = {
        {".P111", "HC,2,3,0,Source 1 ", 6, "Object Reference Number", false},
        {".P111", "HC,2,3,0,Source 1 ", 8, "Object Type Reference Code", false},
        {".P111", "HC,2,3,0,Source 1 ", 13, "Across Offset", true},
        {".P111", "HC,2,3,0,Vessel ", 17, "Number of Objects Towed By", true},
        {".P111", "H1,4,0,1,Source Separation ", 8, "Attribute Value", false},
        {".P111", "H1,4,0,1,Number of Streamers ", 8, "Attribute Value", false},
        {".P111", "H1,4,0,1,Source Separation ", 9, "Attribute Units", false},
        {".P111", "HC,1,3,0,CRS Number/EPSG Code/Name/Source                  ,2,", 6, "CRS Number", false},
        {".P111", "HC,1,4,0,CRS Number/EPSG Code/Type/Name                    ,2,", 8, "CRS Type Code", false},
        {".P111", "HC,2,0,0", 8, "Number of Positioning Objects Defined", false},
        {".P111", "HC,2,0,0", 9, "Offset Mode Unit Code", false},
        {".P611", "HC,1,8,4,Bin grid origin Easting", 8, "Parameter Value", false},
        {".P611", "HC,1,8,4,Bin width on I-axis", 8, "Parameter Value", false},
        {".P611", "HC,1,8,4,Bin grid origin Easting", 7, "Coordinate Operation Parameter Code", false},
    };
    struct Damage {
        const char* name;
        const char* value;
        bool cut;
    };
    const Damage damages[] = {
        {"blank", "", false}, {"a word", "abc", false}, {"a number and letters", "25.0abc", false}, {"cut", "", true}};
    for (const Record& record : records) {
        const std::vector<std::string> good = splitLines(TestSupport::bytesOf(root + record.suffix));
        const auto found = std::find_if(good.begin(), good.end(),
                                        [&](const std::string& l) { return l.starts_with(record.starts); });
        ASSERT_NE(found, good.end()) << record.starts;
        const int line = static_cast<int>(found - good.begin()) + 1;
        for (const Damage& damage : damages) {
            if (damage.cut ? record.field < 6 : (record.optional && *damage.value == '\0'))
                continue;
            SCOPED_TRACE(std::string(record.starts) + " field " + std::to_string(record.field) + ": " + damage.name);
            std::vector<std::string> lines = good;
            // Cut before the field: the record lacks it and all after.
            lines[line - 1] = damaged(*found, damage.cut ? record.field - 1 : record.field, damage.value, damage.cut);
            const std::string path = folder.file(std::string("damaged") + record.suffix, joined(lines));
            const TestSupport::ToolResult r = check(path);
            ASSERT_TRUE(r.ran);
            EXPECT_EQ(r.exitCode, 1) << r.err << r.out;
            const std::string block = blockOf(r.out, line);
            EXPECT_NE(lowered(block).find(lowered("field " + std::to_string(record.field) + " \"" + record.name)),
                      std::string::npos)
                << block << "\n---\n"
                << r.out;
        }
    }
}

// A value that does not read is never used as a number: a source
// separation of "25.0abc" is told once, and not compared with the sources'
// offsets as 25 (which would be a finding: they are 50 apart).
TEST_F(Px11DamagedFields, AValueThatDoesNotReadIsNotUsedAsANumber)
{
    using namespace px11_damaged_fields_test;

    std::vector<std::string> lines = splitLines(TestSupport::bytesOf(root + ".P111"));
    for (std::string& l : lines)
        if (l.starts_with("H1,4,0,1,Source Separation "))
            l = damaged(l, 8, "25.0abc", false);
    const TestSupport::ToolResult r = check(folder.file("separation.p111", joined(lines)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Field 8 \"Attribute Value\" is not a number: \"25.0abc\""), std::string::npos) << r.out;
    // One record with a message, and no finding drawn from the value.
    EXPECT_NE(r.out.find("Records with messages: 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Integrity errors: 0 "), std::string::npos) << r.out;
}
