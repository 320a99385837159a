// A small preplot file (three CRSs with their axes, units, a preplot type
// with two extension fields, two lines) read line by line as a reader does:
// each record made by the factory and registered in file order, the
// deferred record checks run once the header is complete. The file as
// written registers without a message; each planted fault gives exactly
// its messages on its line.

#include "CheckFixtures.h"

#include "px/recordclasses/PxRecordClasses.h"
#include "px/header/Px11ReaderDefinitions.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using Domain::PxRecord;

// "line N: message", in the order the reader hands them on.
using LineMessages = std::vector<std::string>;

void collect(const PxRecord& record, std::span<const std::string> messages, LineMessages& out)
{
    for (const std::string& m : messages)
        out.push_back("line " + std::to_string(record.getLineNumber()) + ": " + m);
}

void collectAll(const PxRecord& record, LineMessages& out)
{
    collect(record, record.newMandatoryMessages(), out);
    collect(record, record.newVariantMessages(), out);
    collect(record, record.newReferenceMessages(), out);
}

LineMessages registerFile(const std::vector<std::string>& lines)
{
    static const bool registered = [] {
        Domain::registerPxRecordClasses();
        return true;
    }();
    (void)registered;
    std::int32_t fileType = 1, revision = 2;
    if (!lines.empty())
        PxCheckTest::identify(lines.front(), fileType, revision);
    Domain::PxRecordFactory factory(revision);
    Domain::PxRecordsRefData refs(fileType);
    Domain::PxRecordsVariantData variants;
    std::vector<std::unique_ptr<PxRecord>> deferred;
    std::map<std::int32_t, std::string> crsNames;
    LineMessages out;
    std::int32_t lineNumber = 0;
    for (const std::string& line : lines) {
        auto record = factory.createRecord(line, ++lineNumber);
        EXPECT_NE(record->getKind(), 0) << line;
        EXPECT_TRUE(Domain::isHeaderRecordKind(record->getKind())) << line;
        record->registerAndCheckBlanks(refs, variants, true);
        if (const std::int32_t crs = record->getCRSRef(); crs > 0)
            record->applyCRSContext(crs, crsNames[crs]);
        collectAll(*record, out);
        if (record->hasRecordChecks()) {
            record->clearMessages();
            deferred.push_back(std::move(record));
        }
    }
    // The header is complete at the end of the file.
    for (auto& record : deferred) {
        record->runRecordChecks(refs, variants);
        collectAll(*record, out);
    }
    return out;
}

std::vector<std::string> fileLines()
{
    return PxCheckTest::fileLines("preplot_p111_rev20.p111");
}

}  // namespace

TEST(PxRegistrationScenario, TheFileAsWrittenRegistersWithoutAMessage)
{
    EXPECT_EQ(registerFile(fileLines()), LineMessages{});
}

// The headers the builder writes under the three revisions (the golden
// files of its tests, identification date and time masked, comments in
// Windows-1252) register without a message as well.
TEST(PxRegistrationScenario, TheBuildersHeadersRegisterWithoutAMessage)
{
    for (const char* name : {"ed50_utm31_rev10.p111", "ed50_utm31_rev11.p111", "ed50_utm31_rev20.p111"}) {
        std::ifstream in(TestSupport::testDataDir() + "/px/" + name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        ASSERT_GT(lines.size(), 40u) << name;
        EXPECT_EQ(registerFile(lines), LineMessages{}) << name;
    }
}

TEST(PxRegistrationScenario, EachPlantedFaultOnItsLine)
{
    const std::vector<std::string> valid = fileLines();
    const auto lineOf = [&](const char* match) { return PxCheckTest::lineOf(valid, match); };
    const auto at = [](std::int32_t line, const std::string& text) {
        return "line " + std::to_string(line) + ": " + text;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        LineMessages expected;
    };
    std::vector<Case> cases;
    const std::string wgs84 = "HC,1,3,0,CRS Number/EPSG Code/Name/Source                  ,3,4326,WGS 84,";
    {
        // WGS 84's identification moved below its definition: each record
        // of the definition uses an undefined CRS, and the first compares
        // its code and name with what no record registered.
        std::vector<std::string> lines = valid;
        const auto from = static_cast<std::size_t>(lineOf(wgs84.c_str()) - 1);
        const std::string moved = lines[from];
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from));
        const auto to = static_cast<std::size_t>(PxCheckTest::lineOf(lines, "HC,1,7,0") - 1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(to), moved);
        const std::int32_t first = PxCheckTest::lineOf(lines, ",3,4326,2,Geographic 2D,WGS 84");
        LineMessages expected = {at(first, "Reference CRSREF value 3 is not defined"),
                                 at(first, "Field 7 \"EPSG CRS Code\" , EPSG code for CRSREF 3 :\n"
                                           "    expected: \"0\"\n    found:    \"4326\""),
                                 at(first, "Field 10 \"CRS Name\" , name for CRSREF 3 :\n"
                                           "    expected: \"\"\n    found:    \"WGS 84\"")};
        for (std::int32_t line = first + 1; line <= first + 6; ++line)
            expected.push_back(at(line, "Reference CRSREF value 3 is not defined"));
        cases.push_back({"CRS used before its identification", lines, expected});
    }
    const std::int32_t example = lineOf("Example Point Conversion                          ,1,test point,2,");
    const std::int32_t line1 = lineOf("N1,0,1,1001"), line2 = lineOf("N1,0,1,1002");
    const std::int32_t points[3] = {line1 + 1, line1 + 2, line2 + 1};
    {
        // Easting and northing read as text without a data type, so every
        // northing of that CRS counts as not given.
        const char* axis = "Coordinate System Axis 2                          ,2,";
        const std::int32_t line = lineOf(axis);
        LineMessages expected = {at(line, "Mandatory field 12 \"Unit Code\" is blank"),
                                 at(line, "Mandatory field 13 \"Units of Measure Name\" is blank"),
                                 at(line, "UNITREF is blank"), at(line, "Reference UNITREF is blank"),
                                 at(example, "Field 10 \"Coordinate 2\"  is not given but the referenced CRS requires it")};
        for (std::int32_t p : points)
            for (const char* field : {"Field 7", "Field 15"})
                expected.push_back(at(p, std::string(field) +
                                             " \"CRS A Coordinate 2\"  is not given but the referenced CRS requires it"));
        cases.push_back({"axis without unit",
                         PxCheckTest::mutated(valid, axis, "HC,1,6,1,Coordinate System Axis 2,2,2,2,Northing,north,N,,"),
                         expected});
    }
    cases.push_back({"coordinate 3 on a 2-D CRS",
                     PxCheckTest::mutated(valid, "N1,1,1002,1,2001",
                                          "N1,1,1002,1,2001,500000.0,6000025.0,,54.14717051,3.00000000,,1.0;S1,"
                                          "2002,500025.0,6000025.0,12.5,54.14717076,3.00038287,,1.0;S1"),
                     {at(points[2], "Field 16 \"CRS A Coordinate 3\"  is given but the referenced CRS only has 2 dimensions")}});
    cases.push_back({"wrong unit name",
                     PxCheckTest::mutated(valid, "False easting", "HC,1,5,2,False easting,2,8806,500000.0,1,metres"),
                     {at(lineOf("False easting"), "Field 10 \"Units of Measure Name\" , name for UNITREF 1 :\n"
                                                  "    expected: \"metre\"\n    found:    \"metres\"")}});
    const char* utm = ",2,23031,ED50 / UTM zone 31N,10.076";
    cases.push_back(
        {"blank EPSG date",
         PxCheckTest::mutated(valid, utm,
                              "HC,1,3,0,CRS Number/EPSG Code/Name/Source,2,23031,ED50 / UTM zone 31N,10.076,,EPSG,"),
         {at(lineOf(utm), "Mandatory Field 10 \"Date of EPSG-compliant database referenced\"  is blank")}});
    {
        // One definition, two values on every line: each line details and
        // each point once.
        const std::string count = "1 additional fields expected but 2 given";
        LineMessages expected = {at(line1, count), at(line2, count)};
        for (std::int32_t p : points)
            expected.insert(expected.end(), 2, at(p, count));
        cases.push_back({"two extension values for one definition",
                         PxCheckTest::mutated(valid, "H1,4,0,0",
                                              "H1,4,0,0,Preplot Record Type Definition,1,,,2,3D,2,3,1,1,1,3,1,"
                                              "1;;Base Feather;3"),
                         expected});
    }
    for (const Case& c : cases)
        EXPECT_EQ(registerFile(c.lines), c.expected) << c.name;
}
