// Mandatory records, extents, unit codes, summary counts, towed objects and
// the dataset versions stamped on the geodetic records.

#include "CheckFixtures.h"

namespace PxHeaderChecksTest {

using PxCheckTest::Finding;

// Switches on a single check through a pointer to its member. With nullptr everything stays off;
// the extent and unit code tests pass that and still expect findings, so those checks do not
// depend on a switch.
Domain::Px11CheckSwitches only(bool Domain::Px11CheckSwitches::*member)
{
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    if (member)
        switches.*member = true;
    return switches;
}

std::string missing(const char* label)
{
    return std::string("Mandatory record missing: \"") + label + "\"";
}

TEST(Px11MandatoryRecords, ByFileTypeAndRevision)
{
    const std::vector<std::string> valid = PxCheckTest::fileLines("valid_p111_rev20.p111");
    const auto switches = only(&Domain::Px11CheckSwitches::checkMandatoryRecords);
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Finding> expected;
    };
    const auto without = [&](const char* match) { return PxCheckTest::mutated(valid, match, ""); };
    const std::string ogp20 = "OGP,OGP P1,1,2.0,1,2024:05:17,10:20:30,check.p111,ZELK Limited";
    std::vector<std::string> p6 = {"IOGP,IOGP P6,6,2.0,1,2024:05:17,10:20:30,grid.p611,ZELK"};
    const std::vector<Case> cases = {
        {"valid P1/11 2.0", valid, {}},
        {"no H1,0,1,0", without("H1,0,1,0"), {{56, 0, missing("H1,0,1,0 - File Processing Details")}}},
        {"1.1 with IOGP only",
         [&] {
             auto lines = valid;
             lines.front().replace(lines.front().find("2.0"), 3, "1.1");
             return lines;
         }(),
         {{2, 0, missing("OGP - File Identification Record")}}},
        {"2.0 with OGP only", PxCheckTest::mutated(valid, "IOGP,IOGP P1", ogp20),
         {{1, 0, missing("IOGP - File Identification Record v2")}}},
        {"P2/11 without H1 records",
         [&] {
             // Without H1,0,1,0 a P1/11 file gets a finding, as the second case shows. With file
             // type 2 in the first line the H1 records are not asked for.
             auto lines = without("H1,0,");
             lines.front() = "IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,check.p211,ZELK Limited";
             return lines;
         }(),
         {}},
        {"unknown file type",
         [&] {
             // HC,0,1,0 is missing here, which the P6/11 list below does report; with file type 0
             // nothing is said about it.
             auto lines = without("HC,0,1,0");
             lines.front() = "IOGP,IOGP P1,0,2.0,1,2024:05:17,10:20:30,check.p111,ZELK Limited";
             return lines;
         }(),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PxCheckTest::checkLines(c.lines, switches), c.expected);
    }

    // A P6/11 2.0 file: its own rows in table order, then the bin grid rule.
    p6.insert(p6.end(), {
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,3,,6,Engineering,Bin grid",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,4,,6,Engineering,Second grid",
        "H6,3,0,0,Bin Grid Attribute,1,3,1,1,metre", "H6,3,0,0,Bin Grid Attribute,2,3,1,1,metre",
        "H6,3,0,0,Bin Grid Attribute,3,3,1,1,metre", "H6,3,0,0,Bin Grid Attribute,3,3,1,1,metre",
        "H6,3,0,0,Bin Grid Attribute,4,3,1,1,metre", "H6,3,0,0,Bin Grid Attribute,5,3,1,1,metre",
    });
    // CRS 4 gets the attributes 1 to 6 once each and is complete. CRS 3 also has six records, but
    // attribute 3 occurs twice, leaving 1, 2, 3, 4 and 5. Different attributes are counted, not
    // records, hence "expected 6, found 5".
    for (int a = 1; a <= 6; ++a)
        p6.push_back("H6,3,0,0,Bin Grid Attribute," + std::to_string(a) + ",4,1,1,metre");
    const auto findings = PxCheckTest::checkLines(p6, switches);
    const std::vector<Finding> expected = {
        {7, 0, missing("HC,0,1,0 - Project Name")},
        {9, 0, missing("HC,0,3,0 - Geographic Extent")},
        {10, 0, missing("HC,0,4,0 - Client")},
        {16, 0, missing("HC,1,0,0 - Reference Systems Summary Information")},
        {17, 0, missing("HC,1,1,0 - Units of Measure Definition")},
        {18, 0, missing("HC,1,1,1 - Example Unit Conversion")},
        {21, 0, missing("HC,1,3,0 - Coordinate Reference System Implicit Identification")},
        {35, 0, missing("HC,1,6,0 - Coordinate System Details")},
        {36, 0, missing("HC,1,6,1 - Coordinate Axis Details")},
        {43, 0, missing("HC,1,9,0 - Example Point Conversion")},
        {156, 0, missing("H6,0,0,0 - File Contents Description")},
        {157, 0, missing("H6,0,1,0 - File Processing Details")},
        {23, 2, missing("H6,3,0,0 - Bin Grid Attributes") + " (expected 6, found 5)"},
    };
    EXPECT_EQ(findings, expected);
}

TEST(Px11MandatoryRecords, AFaultyLineStillCounts)
{
    auto lines = PxCheckTest::fileLines("valid_p111_rev20.p111");
    // A summary line with a count that does not read.
    lines = PxCheckTest::mutated(lines, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,x,1,2,1");
    auto models = PxCheckTest::readHeader(lines);
    // The unreadable count puts the record into the invalid set instead of the header. The
    // mandatory check has to look at both sets, or a badly written record would also be called
    // missing.
    EXPECT_TRUE(models->header.hc.referenceSystemsSummaryInformation.empty());
    EXPECT_EQ(models->invalid.hc.referenceSystemsSummaryInformation.size(), 1u);
    EXPECT_EQ(PxCheckTest::checkLines(lines, only(&Domain::Px11CheckSwitches::checkMandatoryRecords)),
              std::vector<Finding>{});
}

TEST(Px11HeaderValues, GeographicExtent)
{
    const char* const E180 = "Easternmost Longitude should be within +/- 180";
    const char* const W180 = "Westernmost Longitude should be within +/- 180";
    const char* const ORDER = "Easternmost Longitude should be greater than Westernmost Longitude";
    const char* const S90 = "Southernmost Latitude should be within +/- 90";
    const char* const N90 = "Northernmost Latitude should be within +/- 90";
    const char* const NS = "Northernmost Longitude should be greater than Southernmost Longitude";
    struct Case {
        // The values stand in the order west, east, south, north: in "1,5,20,10" south is 20 and
        // north 10, which gives the NS message.
        const char* wens;
        std::vector<const char*> messages;
    };
    // The limits themselves are allowed, and so are equal longitudes. East may be smaller than
    // west across the 180 degree meridian: 170 to -170 spans 20 degrees and passes, 170 to -150
    // spans 40 and is reported. A blank east fails the range test; the order message is added with
    // west 1 but not with west 170.
    const Case cases[] = {
        {"170,-170,50,54", {}},
        {"170,-150,50,54", {ORDER}},
        {"3,3,50,54", {}},
        {"1,180,-90,90", {}},
        {"1,180.5,50,54", {E180}},
        {"1,,50,54", {E180, ORDER}},
        {"170,,50,54", {E180}},
        {"-181,5,-91,91", {W180, S90, N90}},
        {"1,5,20,10", {NS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wens);
        const std::vector<std::string> lines = {"IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,x.p111,ZELK",
                                                std::string("HC,0,3,0,Geographic Extent,") + c.wens};
        std::vector<Finding> expected;
        for (const char* m : c.messages)
            expected.push_back({9, 2, m});
        EXPECT_EQ(PxCheckTest::checkLines(lines, only(nullptr)), expected);
    }
}

TEST(Px11HeaderValues, UnitCodesDefinedTwice)
{
    const std::vector<std::string> lines = {
        "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,x.p111,ZELK",
        "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001",
        "HC,1,1,0,Unit of Measure,2,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001",
        "HC,1,1,0,Unit of Measure,3,metre,length,1,,,,,,metre,9001,EPSG,10.076,9001",
        "HC,1,1,0,Unit of Measure,4,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001",
        "HC,1,1,0,Unit of Measure,5,unknown,length,2,,,,,,x,0,,,",
        "HC,1,1,0,Unit of Measure,6,unknown,length,2,,,,,,x,0,,,",
    };
    const std::string m = "UOM with EPSG code 9001 already defined";
    EXPECT_EQ(PxCheckTest::checkLines(lines, only(nullptr)),
              (std::vector<Finding>{{17, 3, m}, {17, 5, m}, {17, 5, m}}));
}

TEST(Px11HeaderValues, SummaryCountsAndTimeReferenceSystems)
{
    const auto valid = PxCheckTest::fileLines("valid_p111_rev20.p111");
    const auto counts = only(&Domain::Px11CheckSwitches::checkDefinedCounts);
    const std::int32_t summaryLine = PxCheckTest::lineOf(valid, "HC,1,0,0");
    const std::string units = "Field 6 \"Number of Units of Measure defined\"  specifies ";
    const std::string unitLabel = " \"HC,1,1,0 - Units of Measure Definition\" records but found ";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Replaces the identification line by a 1.1 one, so that the same records can be counted
        // under both revisions.
        bool revision11;
        std::vector<std::string> messages;
    };
    auto faultyUnit = PxCheckTest::mutated(valid, "HC,1,1,0,Unit of Measure,5",
                                           "HC,1,1,0,Unit of Measure,5,second,time,x,,,,,,second,1040,EPSG,10.076,1040");
    // Makes sure that the x really sends the unit to the invalid set; otherwise the case below
    // would not show that such lines are counted.
    EXPECT_EQ(PxCheckTest::readHeader(faultyUnit)->invalid.hc.unitsofMeasureDefinition.size(), 1u);
    // Field numbers count from one with "HC" as field 1, so the first value after the description
    // is field 6. A blank count is taken as 0 and reported as "specifies 0". The two
    // transformation cases declare 0 for the same header: 1.1 accepts that, while 2.0 counts its
    // one HC,1,7,0 record.
    const Case cases[] = {
        {"valid", valid, false, {}},
        {"a faulty unit line still counts", faultyUnit, false, {}},
        {"three declared, five found",
         PxCheckTest::mutated(valid, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,3,1,2,1"), false,
         {units + "3" + unitLabel + "5"}},
        {"blank declared",
         PxCheckTest::mutated(valid, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,,1,2,1"), false,
         {units + "0" + unitLabel + "5"}},
        {"1.1 counts transformations only",
         PxCheckTest::mutated(valid, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,5,1,2,0"), true, {}},
        {"2.0 counts projections too",
         PxCheckTest::mutated(valid, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,5,1,2,0"), false,
         {"Field 9 \"Number of Coordinate Transformations defined\"  specifies 0 \"HC,1,7,0 - Coordinate "
          "Transformation Implicit Identification\" records but found 1"}},
        {"survey configuration",
         PxCheckTest::mutated(valid, "HC,2,0,0", "HC,2,0,0,Survey Configuration,1,0,2,1,metre"), false,
         {"Field 6 \"Number of Production Systems Defined\"  specifies 1 \"HC,2,1,0 - Production System "
          "Information\" records but found 0",
          "Field 8 \"Number of Positioning Objects Defined\"  specifies 2 \"HC,2,3,0 - Object Summary Information\" "
          "records but found 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = c.lines;
        if (c.revision11)
            lines.front() = "OGP,OGP P1,1,1.1,1,2024:05:17,10:20:30,check.p111,ZELK Limited";
        const auto findings = PxCheckTest::checkLines(lines, counts);
        std::vector<std::string> messages;
        for (const Finding& f : findings) {
            messages.push_back(f.message);
            // Findings of kind 45 belong to the survey configuration record, the others to the
            // reference systems summary. summaryLine comes from the valid header and still holds
            // because the cases replace lines without adding or removing any.
            EXPECT_EQ(f.line, f.kind == 45 ? PxCheckTest::lineOf(lines, "HC,2,0,0") : summaryLine);
        }
        EXPECT_EQ(messages, c.messages);
    }
    EXPECT_EQ(Domain::Px11IntegrityChecker::fieldLabel(17, "Name", false), "field 17 \"Name\" ");

    // Two time reference systems, one of them faulty, and no examples.
    auto two = PxCheckTest::mutated(valid, "HC,1,2,0", "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,2024:01:01,5");
    // The x makes this second system unreadable, yet it has to count towards "more than one". The
    // finding is expected on the first HC,1,2,0 record, not on this one.
    two.push_back("HC,1,2,0,Time Reference System,2,1,x,GPS,0,2024:01:01,5");
    EXPECT_EQ(PxCheckTest::checkLines(two, only(&Domain::Px11CheckSwitches::checkTimeReferenceSystems)),
              (std::vector<Finding>{{19, PxCheckTest::lineOf(two, "HC,1,2,0"),
                                     "Mandatory record missing: \"HC,1,2,1 - Example Time Conversions\" (required "
                                     "if more than one TRS defined in \"HC,1,2,0: Time Reference System\")"}}));
}

TEST(Px11HeaderValues, TowedObjects)
{
    const std::vector<std::string> lines = {
        "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,x.p111,ZELK",
        "HC,2,3,0,Vessel One,1,V1,1,Vessel,,,,,,,Centre,1,0,0",
        "HC,2,3,0,Streamer 1,2,S1,3,Streamer,,,1,0.0,-50.0,0.0,Head,,,",
        "HC,2,3,0,Streamer 2,3,S2,3,Streamer,,,1,0.0,-50.0,0.0,Head,,,",
    };
    EXPECT_EQ(PxCheckTest::checkLines(lines, only(&Domain::Px11CheckSwitches::checkTowedObjectCounts)),
              (std::vector<Finding>{
                  {52, 2, "Field 17 \"Number of Objects Towed by\"  specified as 1 but found 2"}}));
}

TEST(Px11DatasetVersions, StampedFromTheIdentificationRecords)
{
    // CRS 1 is identified twice with different versions, to show which one counts, and CRS 2 has a
    // definition but no identification. The file version and transformation method records state
    // no EPSG version themselves.
    const std::vector<std::string> lines = {
        "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,x.p111,ZELK",
        "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,9.8.1,9001",
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source,1,4326,WGS 84,10.001,2022:08:31,EPSG,",
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source,1,4326,WGS 84,10.076,2022:08:31,EPSG,",
        "HC,1,3,1,File Version,1,2",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,1,4326,2,Geographic 2D,WGS 84",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,2,,1,Projected 2D,Local",
        "HC,1,7,0,Transformation Number/EPSG Code/Name/Source,1,1133,ED50 to WGS 84 (1),10.050,2022:08:31,EPSG,",
        "HC,1,8,2,Transformation Method,1,9603,Geocentric translations (geog2D domain),1,3",
    };
    auto models = PxCheckTest::readHeader(lines);
    Domain::Px11IntegrityChecker checker(1, 2, PxCheckTest::allSwitchesOff(), &models->header, &models->invalid,
                                         &models->variants, "");
    // The versions are written into models->header itself, which is why the records are read from
    // there afterwards. This happens with all switches off and without a databases folder.
    checker.checkHeader();
    const auto& h = models->header.hc;
    EXPECT_EQ(h.unitsofMeasureDefinition[0].epsgVersion, "9.8.1");
    // The later identification of CRS 1 wins and is stamped on the earlier one too, replacing
    // 10.001. The definition of CRS 1 gets 10.076 as well, whereas the related file version record
    // stays blank.
    EXPECT_EQ(h.coordinateReferenceSystemImplicitIdentification[0].epsgVersion, "10.076");
    EXPECT_EQ(h.coordinateReferenceSystemImplicitIdentification[1].epsgVersion, "10.076");
    EXPECT_EQ(h.coordinateReferenceSystemRelatedFileVersion[0].epsgVersion, "");
    EXPECT_EQ(h.coordinateReferenceSystemDetails_ExplicitDefinition[0].epsgVersion, "10.076");
    // No identification record exists for CRS 2, so there is no version to pass on.
    EXPECT_EQ(h.coordinateReferenceSystemDetails_ExplicitDefinition[1].epsgVersion, "");
    EXPECT_EQ(h.coordinateTransformationImplicitIdentification[0].epsgVersion, "10.050");
    // The method record takes its version from the identification with the same transformation
    // number, 1.
    EXPECT_EQ(h.coordinateTransformationMethodDetails[0].epsgVersion, "10.050");
    EXPECT_FALSE(checker.hasErrors());
    EXPECT_TRUE(checker.getCRSSummaries().empty());
    EXPECT_EQ(checker.getReferenceDatasetVersion(), "");
    EXPECT_EQ(checker.getAcceptedDatasetVersionsText(), "");
}

}  // namespace PxHeaderChecksTest
