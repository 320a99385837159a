// The record sets of CRS and transformation definitions and the method
// parameter-count table.

#include "CheckFixtures.h"
#include "px/check/Px11RecordSetIntegrityChecker.h"

namespace PxRecordSetTest {

using PxCheckTest::Finding;

std::string n(int number)
{
    return std::to_string(number);
}

// Here and in the builders down to parameter(), k goes into field 6, the CRS number that ties the
// records of one CRS together. Records built with different k therefore count towards different
// sets.
std::string crs(int k)
{
    return "HC,1,3,0,CRS Number/EPSG Code/Name/Source," + n(k) + ",,CRS " + n(k) + ",,,,";
}
// The type code decides which detail records the set must hold. The cases use 1 for projected, 2
// and 3 for geographic 2D and 3D, 5 for vertical, 6 for engineering, 7 for compound, 9 and 10 for
// dynamic geographic and 12 for projected 3D.
std::string def(int k, int type)
{
    return "HC,1,4,0,CRS Number/EPSG Code/Type/Name," + n(k) + ",," + n(type) + ",Type,CRS " + n(k);
}
std::string datum(int k)
{
    return "HC,1,4,4,Geodetic Datum," + n(k) + ",6326,World Geodetic System 1984,,,";
}
std::string pm(int k)
{
    return "HC,1,4,5,Prime Meridian," + n(k) + ",8901,Greenwich,0.0,1,degree";
}
std::string ellipsoid(int k)
{
    return "HC,1,4,6,Ellipsoid," + n(k) + ",7030,WGS 84,6378137.0,1,metre,298.257223563";
}
std::string cs(int k, int dimension)
{
    return "HC,1,6,0,Coordinate System," + n(k) + ",6422,CS,3,Ellipsoidal," + n(dimension);
}
std::string axis(int k, int order)
{
    return "HC,1,6,1,Coordinate System Axis " + n(order) + "," + n(k) + "," + n(order) + ",106,Axis,north,A,1,degree";
}
// The count is only what the record declares; it adds no parameter records. With code 0 the cases
// expect no finding even for a declared 3 without a single parameter.
std::string method(int k, int code, int count)
{
    return "HC,1,5,1,Projection Method," + n(k) + "," + n(code) + ",Method," + n(count);
}
// The same parameter code goes into each record. Five such copies satisfy method 9807, so it is
// the number of records that counts, not their codes.
std::string parameter(int k)
{
    return "HC,1,5,2,Parameter," + n(k) + ",8806,500000.0,1,metre";
}

// The tests replace and insert records by index, so the order matters: 0 identification, 1
// definition, 2 datum, 3 prime meridian, 4 ellipsoid. Without the prime meridian the ellipsoid
// moves up to 3.
std::vector<std::string> geographic(int k, int type, bool withPM = true)
{
    std::vector<std::string> lines = {crs(k), def(k, type), datum(k)};
    if (withPM)
        lines.push_back(pm(k));
    lines.insert(lines.end(), {ellipsoid(k), cs(k, type == 2 ? 2 : 3), axis(k, 1), axis(k, 2)});
    if (type != 2)
        lines.push_back(axis(k, 3));
    return lines;
}

// `declared` and `parameters` vary apart because they are checked apart. For 9807, which needs 5,
// declaring 4 with five records gives only kind 33 on the method record, and declaring 5 with four
// records gives only kind 21. The base CRS 1 need not be in the header for these checks.
std::vector<std::string> projected(int k, int code, int declared, int parameters)
{
    std::vector<std::string> lines = {crs(k), def(k, 1), "HC,1,4,3,Base CRS Details," + n(k) + ",1,4326,WGS 84",
                                      "HC,1,5,0,Projection," + n(k) + ",16031,UTM", method(k, code, declared)};
    for (int i = 0; i < parameters; ++i)
        lines.push_back(parameter(k));
    lines.insert(lines.end(), {cs(k, 2), axis(k, 1), axis(k, 2)});
    return lines;
}

// A negative code leaves out the method record. `values` and `files` set the numbers of HC,1,8,4
// and HC,1,8,3 records whatever the method needs, so a case can have too few of one and a surplus
// of the other. Source and target are fixed to CRS 1 and 2.
std::vector<std::string> transformation(int t, int code, int declared, int values, int files)
{
    std::vector<std::string> lines = {
        "HC,1,7,0,Transformation Number/EPSG Code/Name/Source," + n(t) + ",,T,,,,",
        "HC,1,8,0,Transformation Number/EPSG Code/Name," + n(t) + ",,T,1.0",
        "HC,1,8,1,Source CRS/Target CRS/Version," + n(t) + ",1,,A,2,,B,",
    };
    if (code >= 0)
        lines.push_back("HC,1,8,2,Transformation Method," + n(t) + "," + n(code) + ",M,1," + n(declared));
    for (int i = 0; i < values; ++i)
        lines.push_back("HC,1,8,4,X-axis translation," + n(t) + ",8605,-87.0,1,metre,1");
    for (int i = 0; i < files; ++i)
        lines.push_back("HC,1,8,3,Parameter file," + n(t) + ",8656,grid.gsb,0");
    return lines;
}

std::vector<std::string> header(int revision, std::initializer_list<std::vector<std::string>> parts)
{
    // Revision 2 stands for 2.0, 1 for 1.1 and anything else for 1.0. These two lines come first,
    // so index i of the first part is on line i + 3: its identification on 3, its definition on 4.
    std::vector<std::string> lines = {revision == 2 ? "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,r.p111,ZELK"
                                      : revision == 1 ? "OGP,OGP P1,1,1.1,1,2024:05:17,10:20:30,r.p111,ZELK"
                                                      : "OGP,OGP P1,1,1.0,1,2024:05:17,10:20:30,r.p111,ZELK",
                                      "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001"};
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::string set(int expected, const char* label, int found, bool orFewer = false)
{
    // The wording "or fewer" is followed by two spaces and the plain one by a single space. The
    // messages are compared character by character, so both must stay as they are.
    return "Record set incorrect: expected " + n(expected) + (orFewer ? " or fewer  \"" : " \"") + label +
        "\" records but found " + n(found);
}

std::vector<std::string> messagesOf(const std::vector<std::string>& lines)
{
    // The headers built here lack many records of a full file. With only these two switches on,
    // those gaps stay silent and a case sees just the findings on record sets and missing
    // transformations. The text form "21@3: ..." puts kind, line and message into one comparison.
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkCRSRecordSets = true;
    switches.checkTransformationPresence = true;
    std::vector<std::string> messages;
    for (const Finding& f : PxCheckTest::checkLines(lines, switches))
        messages.push_back(std::to_string(f.kind) + "@" + std::to_string(f.line) + ": " + f.message);
    return messages;
}

TEST(Px11RecordSets, CRSDefinitions)
{
    const char* PM = "HC,1,4,5 - Prime Meridian Details";
    const char* AXES = "HC,1,6,1 - Coordinate Axis Details";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    auto twoDefinitions = geographic(1, 2);
    twoDefinitions.insert(twoDefinitions.begin() + 2, def(1, 2));
    auto invalidEllipsoid = geographic(1, 2);
    // "abc" is no number, so the reader puts the record into `invalid`, which the size check below
    // confirms. The case then shows that the checker counts valid and invalid records together.
    invalidEllipsoid[4] = "HC,1,4,6,Ellipsoid,1,7030,WGS 84,abc,1,metre,298.257223563";
    auto compound = std::vector<std::string>{crs(3), def(3, 7), "HC,1,4,1,Compound Horizontal CRS,3,3,4326,WGS 84",
                                             "HC,1,4,2,Compound Vertical CRS,3,2,5715,MSL depth", datum(3)};
    auto vertical11 = std::vector<std::string>{crs(4), def(4, 5), pm(4), "HC,1,4,7,Vertical Datum,4,5100,MSL",
                                               cs(4, 1), axis(4, 1)};
    auto engineering = std::vector<std::string>{crs(5), def(5, 6), "HC,1,4,8,Engineering Datum,5,,Local",
                                                cs(5, 2), axis(5, 1), axis(5, 2)};
    // Without the coordinate system record no dimension is known, so the expected number of axes
    // falls to 0 and the one axis present is reported as well.
    auto engineeringWithoutCS = std::vector<std::string>{crs(5), def(5, 6), "HC,1,4,8,Engineering Datum,5,,Local",
                                                         axis(5, 1)};
    auto definitionAlone = geographic(7, 2);
    definitionAlone.erase(definitionAlone.begin());
    EXPECT_EQ(PxCheckTest::readHeader(header(2, {invalidEllipsoid}))->invalid.hc.ellipsoidDetails.size(), 1u);
    const std::vector<Case> cases = {
        {"empty header", header(2, {}), {}},
        {"complete geographic 2D, 2.0", header(2, {geographic(1, 2)}), {}},
        {"identification without definition", header(2, {{crs(1)}}),
         {"21@3: " + set(1, "HC,1,4,0 - Coordinate Reference System Details (Explicit Definition)", 0)}},
        {"two definitions: counted twice", header(2, {twoDefinitions}),
         {"21@3: " + set(1, "HC,1,4,0 - Coordinate Reference System Details (Explicit Definition)", 2),
          "23@4: Mandatory record missing: \"HC,1,7,0 - Coordinate Transformation Implicit Identification\" "
          "(required if more than one geographic CRS defined in \"HC,1,3,0: Coordinate Reference System Implicit "
          "Identification\")"}},
        {"a faulty detail line still counts", header(2, {invalidEllipsoid}), {}},
        {"2.0 geographic without prime meridian", header(2, {geographic(1, 2, false)}),
         {"21@3: " + set(1, PM, 0)}},
        {"1.1 geographic without prime meridian", header(1, {geographic(1, 2, false)}), {}},
        {"1.0 geographic 3D with two prime meridians",
         header(0,
                {[] {
                    // Before 2.0 the prime meridian is optional, so the rule is an upper bound:
                    // none passes in 1.1, but the second one inserted here breaks "1 or fewer". In
                    // 2.0 exactly one is required.
                    auto l = geographic(1, 3);
                    l.insert(l.begin() + 3, pm(1));
                    return l;
                }()}),
         {"21@3: " + set(1, PM, 2, true)}},
        {"1.1 vertical with a prime meridian", header(1, {vertical11}), {"21@3: " + set(0, PM, 1, true)}},
        {"compound with a datum", header(2, {compound}),
         {"21@3: " + set(0, "HC,1,4,4 - Geodetic Datum Details", 1),
          "24@5: Horizontal CRS Number should not be the same as the Compound CRS Number"}},
        {"engineering of dimension 2", header(2, {engineering}), {}},
        {"engineering without coordinate system", header(2, {engineeringWithoutCS}),
         {"21@3: " + set(1, "HC,1,6,0 - Coordinate System Details", 0), "21@3: " + set(0, AXES, 1)}},
        {"projected 9807 declaring 4", header(2, {projected(2, 9807, 4, 5)}),
         {"33@7: 4 parameters declared but method requires 5"}},
        {"projected 9807 with 4 parameters", header(2, {projected(2, 9807, 5, 4)}),
         {"21@3: " + set(5, "HC,1,5,2 - Projection/Conversion Parameter Details", 4)}},
        {"method code 0", header(2, {projected(2, 0, 3, 0)}), {}},
        {"method unknown to the table", header(2, {projected(2, 1064, 3, 0)}),
         {"33@7: 3 parameters declared but method requires 0"}},
        {"type 0 and 13 in 2.0, 8 in 1.1: not counted",
         header(2, {{crs(1), def(1, 0), datum(1)}, {crs(2), def(2, 13), datum(2)}}), {}},
        {"type 8 in 1.1", header(1, {{crs(1), def(1, 8), datum(1)}}), {}},
        {"dynamic geographic 2D and 3D as their static kin",
         header(2,
                {[] {
                    auto l = geographic(1, 2);
                    l[1] = def(1, 9);
                    return l;
                }(),
                 [] {
                     // This header holds two geographic CRSs and no transformation, yet expects no
                     // finding. Types 9 and 10 share the record sets of 2 and 3 but do not
                     // together call for an HC,1,7,0 record as those do.
                     auto l = geographic(2, 3);
                     l[1] = def(2, 10);
                     return l;
                 }()}),
         {}},
        {"projected 3D has three axes",
         header(2,
                {[] {
                    auto l = projected(2, 9807, 5, 5);
                    // The coordinate system still says dimension 2, and three axes are accepted
                    // all the same. For type 12 the number of axes thus does not come from the
                    // dimension, unlike for the engineering CRS.
                    l[1] = def(2, 12);
                    l.push_back(axis(2, 3));
                    return l;
                }()}),
         {}},
        {"a definition without identification reports on itself", header(2, {{crs(1)}, definitionAlone}),
         {"21@3: " + set(1, "HC,1,4,0 - Coordinate Reference System Details (Explicit Definition)", 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messagesOf(c.lines), c.messages);
    }
    // The definition without identification, missing its prime meridian.
    auto alone = definitionAlone;
    // Index 2 is the prime meridian here, one lower than in geographic(), because the
    // identification has already been erased.
    alone.erase(alone.begin() + 2);
    const auto lines = header(2, {alone});
    EXPECT_EQ(messagesOf(lines), std::vector<std::string>{"23@3: " + set(1, PM, 0)});
}

TEST(Px11RecordSets, Transformations)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    const char* METHOD = "HC,1,8,2 - Coordinate Transformation Method Details";
    const char* FILES = "HC,1,8,3 - Transformation Parameter File Details";
    const char* VALUES = "HC,1,8,4 - Transformation Parameter Details";
    // The method decides which kind of record is counted. 9615 takes its parameters from a file,
    // so one file is needed and the two extra values are ignored; 9606 needs seven values and its
    // three files are ignored. Without a method record both expected numbers are 0, and whatever
    // is present is reported. The last case is written out because transformation() cannot make
    // source and target equal.
    const std::vector<Case> cases = {
        {"9615 needs one file", header(2, {transformation(1, 9615, 1, 2, 1)}), {}},
        {"9615 without file", header(2, {transformation(1, 9615, 1, 0, 0)}), {"37@3: " + set(1, FILES, 0)}},
        {"9606 needs seven values", header(2, {transformation(1, 9606, 7, 7, 3)}), {}},
        {"9606 with six", header(2, {transformation(1, 9606, 7, 6, 0)}), {"37@3: " + set(7, VALUES, 6)}},
        {"9606 declaring 3", header(2, {transformation(1, 9606, 3, 7, 0)}),
         {"40@6: 3 parameters declared but method requires 7"}},
        {"no method record", header(2, {transformation(1, -1, 0, 1, 1)}),
         {"37@3: " + set(1, METHOD, 0), "37@3: " + set(0, FILES, 1), "37@3: " + set(0, VALUES, 1)}},
        {"source equals target",
         header(2, {{"HC,1,7,0,Transformation Number/EPSG Code/Name/Source,1,,T,,,,",
                     "HC,1,8,0,Transformation Number/EPSG Code/Name,1,,T,1.0",
                     "HC,1,8,1,Source CRS/Target CRS/Version,1,2,,A,2,,B,",
                     "HC,1,8,2,Transformation Method,1,9603,M,1,3",
                     "HC,1,8,4,X,1,8605,-87.0,1,metre,1", "HC,1,8,4,Y,1,8606,-98.0,1,metre,1",
                     "HC,1,8,4,Z,1,8607,-121.0,1,metre,1"}}),
         {"39@5: Source CRS Number should not be the same as the Target CRS Number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messagesOf(c.lines), c.messages);
    }
}

TEST(Px11RecordSets, SeveralGeographicCRSsNeedATransformation)
{
    const std::string message = "Mandatory record missing: \"HC,1,7,0 - Coordinate Transformation Implicit "
                                "Identification\" (required if more than one geographic CRS defined in \"HC,1,3,0: "
                                "Coordinate Reference System Implicit Identification\")";
    EXPECT_EQ(messagesOf(header(2, {geographic(1, 2), geographic(2, 3)})),
              std::vector<std::string>{"23@4: " + message});
    // A projected CRS does not count as geographic, even though it names a geographic base CRS, so
    // one geographic CRS remains and no transformation is needed.
    EXPECT_EQ(messagesOf(header(2, {geographic(1, 2), projected(2, 9807, 5, 5)})), std::vector<std::string>{});
    // A transformation whose line is faulty still counts.
    auto withFaulty = header(2, {geographic(1, 2), geographic(2, 3)});
    // The "x" in place of the transformation number sends the record to `invalid`. It is still
    // enough to meet the rule, so a faulty line is not reported as a missing one too.
    withFaulty.push_back("HC,1,7,0,Transformation Number/EPSG Code/Name/Source,x,,T,,,,");
    const auto models = PxCheckTest::readHeader(withFaulty);
    EXPECT_EQ(models->invalid.hc.coordinateTransformationImplicitIdentification.size(), 1u);
    EXPECT_EQ(messagesOf(withFaulty), std::vector<std::string>{});
}

TEST(Px11MethodTable, CountsAndParameterFiles)
{
    const Domain::Px11Header empty;
    Domain::Px11IntegrityErrorHandler handler;
    // The table does not depend on header contents, so one empty header serves as both the valid
    // and the invalid model.
    const Domain::Px11RecordSetIntegrityChecker checker(&handler, 2, &empty, &empty);
    EXPECT_EQ(checker.getMethodParameterCounts().size(), 132u);
    EXPECT_EQ(checker.getParameterFileMethods().size(), 23u);
    const std::pair<int, int> counts[] = {{1024, 4}, {9842, 4}, {9648, 62}, {9654, 48}, {9659, 0}, {9602, 0},
                                          {9825, 0}, {1064, 0}, {9843, 0}, {1049, 10}, {9666, 10}, {1040, 2},
                                          {9613, 2}, {9619, 2}, {9601, 1}, {9616, 1}};
    for (const auto& [code, count] : counts)
        EXPECT_EQ(checker.requiredParameters(code), count) << code;
    EXPECT_TRUE(checker.isParameterFileMethod(1040));
    EXPECT_TRUE(checker.isParameterFileMethod(9613));
    EXPECT_FALSE(checker.isParameterFileMethod(9619));
    EXPECT_FALSE(checker.isParameterFileMethod(9601));
    EXPECT_FALSE(checker.isParameterFileMethod(9616));
    // A file method needs 1 or 2 parameters, but the reverse does not hold: 9619 needs 2 and 9601
    // needs 1, and neither is a file method. The list therefore cannot be derived from the counts.
    for (const std::int32_t code : checker.getParameterFileMethods()) {
        const std::int32_t count = checker.requiredParameters(code);
        EXPECT_TRUE(count == 1 || count == 2) << code;
    }
    // The size is taken again after the lookups. A lookup that inserts absent codes, as operator[]
    // of a std::map does, would let the table grow and fail here.
    EXPECT_EQ(checker.getMethodParameterCounts().size(), 132u);
}

}  // namespace PxRecordSetTest
