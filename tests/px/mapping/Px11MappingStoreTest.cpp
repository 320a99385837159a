// What the header mapping writes into the target database: reuse of what
// it holds, user codes, the mended type tables, parameter values of the
// operations it creates only, the WGS 84 completion, foreign texts, and a
// failure inside the mapping.

#include "Px11MappingFixture.h"

#include "db/SQLite.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DBUtils.h"
#include "epsg/model/CoordOp.h"

#include <gtest/gtest.h>

#include <optional>

namespace Px11MappingStoreTest {

using Px11MappingTest::describe;
using Px11MappingTest::goldenLines;
using Px11MappingTest::MappingDB;
using Px11MappingTest::replaced;

// Returns a copy with the line put in front of the first one that starts with the given prefix, or
// at the end if none does. Repeated calls with the same prefix keep their order, since each new
// line lands directly before the marker and after the earlier ones.
std::vector<std::string> withLine(std::vector<std::string> lines, const std::string& before, const std::string& line)
{
    const auto at =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(before, 0) == 0; });
    lines.insert(at, line);
    return lines;
}

// Keeps the messages that contain the given part, in their order. Tests use it where a changed
// header may raise other findings than the one they are about.
std::vector<std::string> only(const std::vector<std::string>& found, const std::string& part)
{
    std::vector<std::string> kept;
    for (const std::string& f : found)
        if (f.find(part) != std::string::npos)
            kept.push_back(f);
    return kept;
}

// Maps the golden header into the empty target, then twice more with altered headers into the same
// target, so the later steps depend on the rows the first one stored.
TEST_F(MappingDB, GoldenHeaderEntitiesInTheTarget)
{
    auto& m = map(goldenLines("20"));
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_FALSE(m.hasRecordErrors()) << describe(m.getRecordErrors()).front();
    // Created from the header, under the header's EPSG codes, with the
    // header as their source.
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 23031 and "
                     "coord_ref_sys_kind = 'projected' and projection_conv_code = 16031 and base_crs_code = 4230 "
                     "and coord_sys_code = 4400"),
              1);
    // The data source joins two fields of the header record, the source EPSG and its version
    // 10.076.
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 4230 and "
                     "datum_code = 6230 and information_source = 'Px/11 file header' and data_source = 'EPSG 10.076'"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_datum where datum_code = 6230 and ellipsoid_code = 7022 and "
                     "prime_meridian_code = 8901"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_code = 1133 and coord_op_type = "
                     "'transformation' and source_crs_code = 4230 and target_crs_code = 4326 and coord_op_accuracy = 10 "
                     "and coord_op_method_code = 9603"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1133"), 3);
    // The five parameters of the transverse Mercator. Each value row repeats the method code,
    // which has to agree with the method of the operation.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 16031 and "
                     "coord_op_method_code = 9807"),
              5);
    // A second mapping into the same target reuses everything: no row is
    // added and the stored values stay as they are.
    const int operations = scalar("select count(*) from epsg_coordoperation");
    const int values = scalar("select count(*) from epsg_coordoperationparamvalue");
    // Three different values tell who wrote last: the golden header has -87, the row is set to -86
    // and the second header says -88. Only a mapper that leaves the row alone ends with -86.
    target->connection().executeStatement("update epsg_coordoperationparamvalue set parameter_value = -86 where "
                                 "coord_op_code = 1133 and parameter_code = 8605");
    std::vector<std::string> changed = goldenLines("20");
    replaced(changed, ",1,8605,-87.0,1,metre,1", ",1,8605,-88.0,1,metre,1");
    Px11MappingTest::readHeader(changed, *header);
    // The mapper is given the address of the header's records, so the header has to outlive it.
    Domain::Px11ToEPSGMapper again(target.get(), &header->hc, reference().get());
    again.mapHeader(false);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation"), operations);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue"), values);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1133 and "
                     "parameter_code = 8605 and parameter_value = -86"),
              1);

    // Nor does a header whose transformation has no method: every value
    // record fails and its empty list removes nothing of the held operation.
    std::vector<std::string> methodless = goldenLines("20");
    // Removes the method record of the transformation but keeps its value records, which then have
    // no method to belong to.
    std::erase_if(methodless, [](const std::string& l) { return l.rfind("HC,1,8,2", 0) == 0; });
    auto methodlessHeader = std::make_unique<Domain::Px11Header>();
    Px11MappingTest::readHeader(methodless, *methodlessHeader);
    Domain::Px11ToEPSGMapper third(target.get(), &methodlessHeader->hc, reference().get());
    third.mapHeader(false);
    // One message for each of the three translation values.
    EXPECT_EQ(only(describe(third.getRecordErrors()), "unable to find method").size(), 3u);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1133"), 3);
}

TEST_F(MappingDB, CRSWithoutCodesGetsUserCodes)
{
    // A transverse Mercator on International 1924 that names no EPSG CRS.
    std::vector<std::string> lines = goldenLines("20");
    replaced(lines, ",1,4230,ED50,10.076,", ",1,,Local geographic,10.076,");
    replaced(lines, ",2,23031,ED50 / UTM zone 31N,10.076,", ",2,,Local grid,10.076,");
    replaced(lines, ",1,4230,2,Geographic 2D,ED50", ",1,,2,Geographic 2D,Local geographic");
    replaced(lines, ",2,23031,1,Projected 2D,ED50 / UTM zone 31N", ",2,,1,Projected 2D,Local grid");
    replaced(lines, ",2,1,4230,ED50", ",2,1,,Local geographic");
    replaced(lines, ",1,6230,European Datum 1950,", ",1,,Local datum,");
    replaced(lines, ",1,7022,International 1924,", ",1,,Intl 1924,");
    replaced(lines, ",2,16031,UTM zone 31N", ",2,,Local TM");
    // The transformation loses its code as well. EPSG 1133 starts from 4230, and the source CRS of
    // this header no longer has that code, which would be reported as a difference.
    replaced(lines, "HC,1,7,0,Transformation Number/EPSG Code/Name/Source       ,1,1133,", "HC,1,7,0,x,1,,");
    auto& m = map(lines);
    const auto codes = m.getRefCodeMap();
    // Two CRSs get user codes, which start at 33000; the third is WGS 84 and keeps the code the
    // header gives it.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_GE(codes.at(1), 33000);
    EXPECT_GE(codes.at(2), 33000);
    EXPECT_EQ(codes.at(3), 4326);
    // The result is the code in the target, not the CRS number 2 of the header.
    EXPECT_EQ(m.firstProjectedCRSCode(), codes.at(2));
    EXPECT_EQ(scalar("select count(*) from epsg_ellipsoid where ellipsoid_name = 'Intl 1924' and ellipsoid_code >= "
                     "33000 and semi_major_axis = 6378388 and inv_flattening = 297"),
              1);
    // The conversion has a user code the test does not know beforehand, so its values are reached
    // from the grid through projection_conv_code.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue v join epsg_coordinatereferencesystem c on "
                     "c.projection_conv_code = v.coord_op_code where c.coord_ref_sys_code = " +
                     std::to_string(codes.at(2))),
              5);
    // Nothing named an EPSG code of those definitions: nothing to report.
    EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
}

TEST_F(MappingDB, MendedTypeTables)
{
    // IOGP coordinate system types, ordinal included.
    const std::pair<int, int> csTypes[] = {{1, 11}, {2, 0}, {3, 3}, {4, 6}, {5, 9}, {6, 10}, {0, 0}, {7, 0}};
    // Codes 0 and 7 lie outside the list and give 0, the same result as code 2.
    for (const auto& [code, type] : csTypes)
        EXPECT_EQ(Domain::Px11ToEPSGMapper::coordSysTypeFromCode(code), type) << code;
    // CRS type codes, those of revision 2.0 included.
    const std::pair<int, int> kinds[] = {{1, 6},  {2, 3}, {3, 4},  {4, 2},  {5, 7},  {6, 1}, {7, 0},
                                         {8, 8},  {9, 3}, {10, 4}, {11, 2}, {12, 6}, {0, 3}, {-2147483647 - 1, 3}};
    // Codes 9 to 12 give the same kinds as 2, 3, 4 and 1. Zero and the smallest int fall back to
    // 3. That int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    for (const auto& [code, kind] : kinds)
        EXPECT_EQ(Domain::Px11ToEPSGMapper::crsKindFromTypeCode(code), kind) << code;

    // An ordinal bin-grid system of the header becomes ordinal, and its
    // axes without unit are not reported.
    std::vector<std::string> lines = goldenLines("20");
    // CRS number 4 is built from five records: name, type, coordinate system and two axes. Each
    // goes before the same marker, so they stand in the header in the order of these calls.
    lines = withLine(lines, "HC,1,7,0",
                     "HC,1,3,0,CRS Number/EPSG Code/Name/Source,4,,Bin grid,10.076,2022:08:31,EPSG,");
    lines = withLine(lines, "HC,1,7,0", "HC,1,4,0,CRS Number/EPSG Code/Type/Name,4,,6,Engineering,Bin grid");
    lines = withLine(lines, "HC,1,7,0", "HC,1,6,0,Coordinate System,4,,Bin grid CS,6,Ordinal,2");
    // The last two fields of an axis record are the unit's number and name; both are blank here
    // and in the next one.
    lines = withLine(lines, "HC,1,7,0", "HC,1,6,1,Coordinate System Axis 1,4,1,,Bin grid I,east,I,,");
    lines = withLine(lines, "HC,1,7,0", "HC,1,6,1,Coordinate System Axis 2,4,2,,Bin grid J,north,J,,");
    auto& m = map(lines);
    EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
    // The header gives 6 twice, with different meanings: in HC,1,6,0 it is the coordinate system
    // type and becomes 'ordinal', in HC,1,4,0 it is the CRS type and becomes 'engineering'.
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatesystem where coord_sys_name = 'Bin grid CS' and "
                     "coord_sys_type = 'ordinal'"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = 'Bin grid' and "
                     "coord_ref_sys_kind = 'engineering'"),
              1);
}

TEST_F(MappingDB, IdentifiedCRSReusesTheTargetsRow)
{
    // WGS 84 given without code is identified as 4326, which the target
    // already holds: that row is reused, not overwritten.
    Domain::EPSG::ensureWGS84({target->primeMeridianDAO(), target->ellipsoidDAO(), target->datumDAO(),
                               target->datumEnsembleMemberDAO(), target->coordRefSysDAO()},
                              false);
    // The remark marks the existing row. Counting rows with code 4326 alone would not show whether
    // the row had been written over.
    target->connection().executeStatement(
        "update epsg_coordinatereferencesystem set remarks = 'kept' where coord_ref_sys_code = 4326");
    std::vector<std::string> lines = goldenLines("20");
    // The code is blanked in both records of CRS 3, which leaves the name and the definition to
    // identify it by.
    replaced(lines, ",3,4326,WGS 84,10.076,", ",3,,WGS 84,10.076,");
    replaced(lines, ",3,4326,2,Geographic 2D,WGS 84", ",3,,2,Geographic 2D,WGS 84");
    auto& m = map(lines);
    EXPECT_EQ(m.getRefCodeMap().at(3), 4326);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 4326 and "
                     "remarks = 'kept'"),
              1);
}

TEST_F(MappingDB, TransformationValuesFilesFirstWithOneLimit)
{
    // One HC,1,8,3 file record between the value records: the file value
    // comes first, and the three parameters of 9603 are taken by the file
    // and the first two values; the third value is one too many.
    std::vector<std::string> lines = goldenLines("20");
    // With a name of its own and no code, the operation is a new one in the target, so its values
    // are taken from the header. The second replacement also blanks the accuracy, the field after
    // the name.
    replaced(lines, ",1,1133,ED50 to WGS 84 (1),10.076,", ",1,,Local shift,10.076,");
    replaced(lines, ",1,1133,ED50 to WGS 84 (1),10.0", ",1,,Local shift,");
    lines = withLine(lines, "HC,1,8,4,Y-axis",
                     "HC,1,8,3,Shift file,1,8656,../../x\\u003B drop table epsg_datum\\u003B--,0");
    auto& m = map(lines);
    const auto found = describe(m.getRecordErrors());
    EXPECT_EQ(only(found, "too many"),
              std::vector<std::string>{
                  "42|51|1|too many transformation parameters for method 9603   Geocentric translations (geog2D domain)"});
    const std::int32_t code = scalar("select coord_op_code from epsg_coordoperation where coord_op_name = 'Local shift'");
    EXPECT_GE(code, 33000);
    // Blank accuracy is unknown: 0, not the no-value.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_code = " + std::to_string(code) +
                     " and coord_op_accuracy = 0"),
              1);
    // One row for the file and two for the values; the refused third value leaves no row.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = " +
                     std::to_string(code)),
              3);
    // The file name is stored as the text it is, bound, never run.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where param_value_file_ref = "
                     "'../../x; drop table epsg_datum;--'"),
              1);
    // The count needs the table to exist, so it also shows that the statement inside the file name
    // had no effect.
    EXPECT_GT(scalar("select count(*) from epsg_datum"), 0);
}

TEST_F(MappingDB, BlankValuesAreNotStored)
{
    std::vector<std::string> lines = goldenLines("20");
    // The new name lets the queries find the conversion, whose user code is not known beforehand.
    replaced(lines, ",2,16031,UTM zone 31N", ",2,,Local TM");
    // Parameter 8806 keeps its unit but loses its value. Of the five parameters four are stored,
    // and the fifth gets no row at all.
    replaced(lines, ",2,8806,500000.0,1,metre", ",2,8806,,1,metre");
    auto& m = map(lines);
    (void)m;
    const int code = scalar("select coord_op_code from epsg_coordoperation where coord_op_name = 'Local TM'");
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = " + std::to_string(code)),
              4);
    // Nor may the blank reach the table as a large negative number that stands for "no value".
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where parameter_value < -999999"), 0);
}

// A sexagesimal value is a number in its unit (9110, DDD.MMSSsss): however
// many zeros a writer pads it with, it is the reference's 15.3 (15 degrees
// 30 minutes); a different angle is reported as a number.
TEST_F(MappingDB, SexagesimalValuesAreComparedAsNumbersInTheirUnit)
{
    const struct {
        const char* value;
        std::vector<std::string> messages;
    } cases[] = {
        {"15.3", {}},
        {"15.30", {}},
        {"015.30000000", {}},
        {"15.5",
         {"34|31|1|EPSG: Field 8 \"Parameter Value\":\n    expected: \"15.3\"\n    found:    \"15.5\""}},
    };
    // The first three texts are the same number, 15.3, and give no message. In this unit 15.5
    // means 15 degrees 50 minutes, not 15 degrees 30 minutes, so it is reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new target for each case: operations already held are reused, so the second case would
        // otherwise meet the conversion stored by the first.
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        std::vector<std::string> lines = goldenLines("20");
        replaced(lines, ",2,16031,UTM zone 31N", ",2,4841,Norway TM zone 15");
        // The 5 before the unit name is a unit number within the header. It refers to the unit
        // record added next, which ties it to EPSG unit 9110.
        replaced(lines, ",2,8802,3.00000000,3,degree", std::string(",2,8802,") + c.value + ",5,sexagesimal DMS");
        lines = withLine(lines, "HC,1,1,1",
                         "HC,1,1,0,Unit of Measure,5,sexagesimal DMS,angle,29,,,,,,sexagesimal DMS,9110,EPSG,10.076,9110");
        auto& m = map(lines);
        // Only messages that name the reference value count here. The grid CRS still belongs to
        // zone 31N, so other findings about the changed conversion may appear beside them.
        EXPECT_EQ(only(describe(m.getRecordErrors()), "expected: \"15.3"), c.messages);
    }
}

TEST_F(MappingDB, ForeignNamesAreStoredAsGiven)
{
    std::vector<std::string> lines = goldenLines("20");
    replaced(lines, ",1,6230,European Datum 1950,", ",1,,x')\\u003B drop table epsg_datum\\u003B--,");
    replaced(lines, ",1,4230,ED50,10.076,", ",1,,x')\\u003B drop table epsg_coordinatereferencesystem\\u003B--,10.076,");
    replaced(lines, ",1,4230,2,Geographic 2D,ED50", ",1,,2,Geographic 2D,x");
    auto& m = map(lines);
    // The only finding: the EPSG transformation's source is ED50, not this CRS.
    EXPECT_EQ(describe(m.getRecordErrors()),
              std::vector<std::string>{
                  "39|46|1|EPSG: Field Source CRS code:\n    expected: \"4230\"\n    found:    \"<non epsg>\""});
    // A doubled quote in SQL is one quote in the text, so the query looks for the name exactly as
    // the header gives it. That it finds one row also shows that the table is still there.
    EXPECT_EQ(scalar("select count(*) from epsg_datum where datum_name = 'x''); drop table epsg_datum;--'"), 1);
}

TEST_F(MappingDB, CompletionAddsOneConversionPerMissingPair)
{
    const Domain::EPSG::WGS84ChainDAOs daos{target->primeMeridianDAO(), target->ellipsoidDAO(), target->datumDAO(),
                                            target->datumEnsembleMemberDAO(), target->coordRefSysDAO()};
    // The flag selects the variant: true stores the 3D CRS 4979, false the 2D CRS 4326. With both
    // in the target and no operation between them, the completion has one pair to fill.
    Domain::EPSG::ensureWGS84(daos, true);
    Domain::EPSG::ensureWGS84(daos, false);
    // No header lines are given, so whatever the mapping adds comes from the completion. It is
    // announced as a warning, not as a record error.
    auto& m = map({}, true, true);
    EXPECT_EQ(m.getWarnings(),
              std::vector<std::string>{"Missing transformation \"WGS 84 (3D) to WGS 84 (2D)\" was automatically created"});
    EXPECT_FALSE(m.hasMessages());
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9659 and source_crs_code "
                     "= 4979 and target_crs_code = 4326 and coord_op_type = 'conversion'"),
              1);
    // The second run finds the conversion stored by the first, so it neither adds nor reports
    // another.
    auto& again = map({}, true, true);
    EXPECT_TRUE(again.getWarnings().empty());
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9659"), 1);
}

TEST_F(MappingDB, FailureInsideLeavesTheTargetAsItWas)
{
    // The golden header maps its ED50 group first; the parameter values of
    // its operations then meet a table that is gone.
    target->connection().executeStatement("drop table epsg_coordoperationparamvalue");
    // Row counts of the tables the mapping writes to. The dropped table is left out, since a query
    // on it would fail.
    const auto counts = [&] {
        std::vector<int> n;
        for (const char* table : {"epsg_unitofmeasure", "epsg_ellipsoid", "epsg_datum", "epsg_coordinatesystem",
                                  "epsg_coordinateaxis", "epsg_coordinatereferencesystem", "epsg_coordoperation"})
            n.push_back(scalar(std::string("select count(*) from ") + table));
        return n;
    };
    const std::vector<int> before = counts();
    // Depth 0 has no transaction around the mapping; depth 1 runs it inside one that the caller
    // has opened. The mapper has to undo its own work in both.
    for (const int depth : {0, 1}) {
        SCOPED_TRACE(depth);
        // Held in an optional so that the transaction exists only in the second round. It is
        // declared inside the loop and ends with the round.
        std::optional<DB::SQLiteTransaction> caller;
        if (depth == 1)
            caller.emplace(target->connection());
        header = std::make_unique<Domain::Px11Header>();
        Px11MappingTest::readHeader(goldenLines("20"), *header);
        Domain::Px11ToEPSGMapper failing(target.get(), &header->hc, reference().get());
        // The database error has to reach the caller and not be turned into a record message.
        EXPECT_THROW(failing.mapHeader(false), DB::SQLiteException);
        // The depth is as it was before the call: the mapper has closed its own level and left the
        // caller's open.
        EXPECT_EQ(target->connection().transactionDepth(), depth);
        // The commit comes before the count on purpose. If the mapper's rows were still pending in
        // the caller's transaction, this would make them permanent and the counts would differ.
        if (caller)
            caller->commit();
        EXPECT_EQ(counts(), before);
    }
}

TEST_F(MappingDB, ProjectionMethodWithoutCodeKeepsItsParameters)
{
    // The method is stored under a user code; its parameters and values
    // are found under that code.
    std::vector<std::string> lines = goldenLines("20");
    // Method and conversion both lose their codes, while the parameter records keep theirs.
    replaced(lines, ",2,9807,Transverse Mercator,5", ",2,,Transverse Mercator,5");
    replaced(lines, ",2,16031,UTM zone 31N", ",2,,Local UTM");
    auto& m = map(lines);
    EXPECT_EQ(only(describe(m.getRecordErrors()), "unable to find"), std::vector<std::string>{});
    // The lower bound on the code leaves out an EPSG method of the same name, so only the one
    // stored from the header can match.
    const int method = scalar("select coord_op_method_code from epsg_coordoperationmethod where "
                              "coord_op_method_name = 'Transverse Mercator' and coord_op_method_code >= 33000");
    EXPECT_GE(method, 33000);
    // Usage rows tie parameters to a method. There have to be five under the user code, or the
    // values could not be matched with their method.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamusage where coord_op_method_code = " +
                     std::to_string(method)),
              5);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue v join epsg_coordoperation o on "
                     "o.coord_op_code = v.coord_op_code where o.coord_op_name = 'Local UTM' and "
                     "v.coord_op_method_code = " +
                     std::to_string(method)),
              5);
}

TEST_F(MappingDB, DatumWithoutPrimeMeridianRecord)
{
    // An older header that leaves the prime meridian out means Greenwich; a
    // revision 2.0 header that does is reported.
    const struct {
        const char* revision;
        // The code expected in the datum row. 0 stands for a null, which the query below turns
        // into 0 with ifnull.
        int primeMeridian;
        std::size_t messages;
    } cases[] = {{"11", 8901, 0}, {"20", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        // The new target loses its prime meridians, so a row 8901 found afterwards can only come
        // from the mapping.
        target->connection().executeStatement("delete from epsg_primemeridian");
        std::vector<std::string> lines = goldenLines(c.revision);
        // HC,1,4,5 is the prime meridian record; the rest of the datum definition stays.
        std::erase_if(lines, [](const std::string& l) { return l.rfind("HC,1,4,5", 0) == 0; });
        auto& m = map(lines);
        const auto found = only(describe(m.getRecordErrors()), "Prime meridian");
        EXPECT_EQ(found.size(), c.messages);
        // Revision 1.1 expects no message, so front() is only called when there is one. Of the two
        // messages of revision 2.0 the first is compared in full.
        if (!found.empty()) {
            EXPECT_EQ(found.front(), "27|19|1|EPSG: Field Prime meridian code:\n    expected: \"8901\"\n    found:    "
                                     "\"<not given>\"");
        }
        EXPECT_EQ(scalar("select count(*) from epsg_datum where datum_code = 6230 and ifnull(prime_meridian_code, 0) = " +
                         std::to_string(c.primeMeridian)),
                  1);
        // For the older header Greenwich is stored along with the datum that refers to it; for the
        // newer one nothing is stored, which matches the null in the datum row.
        EXPECT_EQ(scalar("select count(*) from epsg_primemeridian where prime_meridian_code = 8901"),
                  c.primeMeridian == 8901 ? 1 : 0);
    }
}

TEST_F(MappingDB, CompoundCRSLinksItsParts)
{
    std::vector<std::string> lines = goldenLines("20");
    // CRS 4 is the vertical one and CRS 5 the compound one. The lines stand in this order in the
    // header, so both parts of the compound CRS, numbers 2 and 4, come before it.
    for (const char* line : {
             "HC,1,3,0,CRS Number/EPSG Code/Name/Source,4,5715,MSL depth,10.076,2022:08:31,EPSG,",
             "HC,1,4,0,CRS Number/EPSG Code/Type/Name,4,5715,5,Vertical,MSL depth",
             "HC,1,4,7,Vertical Datum,4,5100,Mean Sea Level",
             "HC,1,6,0,Coordinate System,4,6498,Vertical CS. Axis\\u003A depth (D). Orientation\\u003A down. UoM\\u003A m.,5,"
             "Vertical,1",
             "HC,1,6,1,Coordinate System Axis 1,4,1,113,Depth,down,D,1,metre",
             "HC,1,3,0,CRS Number/EPSG Code/Name/Source,5,,ED50 / UTM zone 31N + MSL depth,10.076,2022:08:31,EPSG,",
             "HC,1,4,0,CRS Number/EPSG Code/Type/Name,5,,7,Compound,ED50 / UTM zone 31N + MSL depth",
             "HC,1,4,1,Compound Horizontal CRS,5,2,23031,ED50 / UTM zone 31N",
             "HC,1,4,2,Compound Vertical CRS,5,4,5715,MSL depth",
         })
        lines = withLine(lines, "HC,1,7,0", line);
    auto& m = map(lines);
    EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
    const auto codes = m.getRefCodeMap();
    EXPECT_EQ(codes.at(4), 5715);
    // The compound CRS has a blank code in the header and gets a user code, while its vertical
    // part keeps 5715.
    EXPECT_GE(codes.at(5), 33000);
    // The compound CRS contains a projected one but does not count as projected itself; the answer
    // stays the code of CRS 2.
    EXPECT_EQ(m.firstProjectedCRSCode(), 23031);
    EXPECT_EQ(scalar("select count(*) from epsg_datum where datum_code = 5100 and datum_type = 'vertical'"), 1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 5715 and "
                     "datum_code = 5100 and coord_sys_code = 6498 and coord_ref_sys_kind = 'vertical'"),
              1);
    // The header names the parts by CRS number, 2 and 4. The stored row has to hold their codes in
    // the target, 23031 and 5715.
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = " +
                     std::to_string(codes.at(5)) +
                     " and coord_ref_sys_kind = 'compound' and cmpd_horizcrs_code = 23031 and cmpd_vertcrs_code = "
                     "5715"),
              1);
}

TEST_F(MappingDB, CompletionCountsAReversibleReverseConversion)
{
    const Domain::EPSG::WGS84ChainDAOs daos{target->primeMeridianDAO(), target->ellipsoidDAO(), target->datumDAO(),
                                            target->datumEnsembleMemberDAO(), target->coordRefSysDAO()};
    Domain::EPSG::ensureWGS84(daos, true);
    Domain::EPSG::ensureWGS84(daos, false);
    // A conversion from 2D to 3D, the opposite direction of the one the completion would add. It
    // can stand in for that one only if its method may be run backwards.
    auto reverse = std::make_unique<Domain::EPSG::CoordOp>();
    reverse->name = "WGS 84 (2D) to WGS 84 (3D)";
    reverse->methodCode = 9659;
    reverse->sourceCRSCode = 4326;
    reverse->targetCRSCode = 4979;
    // storeNew takes over the object, so the code is read from the entity it returns; reverse is
    // empty afterwards.
    const int code = target->coordOpDAO().storeNew(std::move(reverse))->code;
    // The order matters. The reversible round adds nothing, so the second round starts from the
    // same target. The other way round, the conversion just created would still be there and the
    // count of 0 would fail.
    for (const bool reversible : {true, false}) {
        SCOPED_TRACE(reversible);
        target->connection().executeStatement(std::string("update epsg_coordoperationmethod set reverse_op = ") +
                                              (reversible ? "1" : "0") + " where coord_op_method_code = 9659");
        // The update goes past the DAOs as plain SQL, so the observers are told by hand that the
        // data has changed before the next mapping reads the method.
        target->notifyObserversNow();
        auto& m = map({}, true, true);
        EXPECT_EQ(m.getWarnings().size(), reversible ? 0u : 1u);
        // The conversion stored above has the same method, so it is excluded by its code and only
        // an added one is counted.
        EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9659 and "
                         "coord_op_code <> " +
                         std::to_string(code)),
                  reversible ? 0 : 1);
    }
}

TEST_F(MappingDB, UnitWithoutCodeCarriesItsSource)
{
    std::vector<std::string> lines = goldenLines("20");
    // The 2 before the factors is followed by base unit number 1, the metre, and by the factors 0,
    // 201.168, 1 and 0. By the EPSG formula (A + B x) / (C + D x), 3 furlongs are 603.504 metres.
    lines = withLine(lines, "HC,1,1,1",
                     "HC,1,1,0,Unit of Measure,5,furlong,length,2,1,0,201.168,1,0,furlong,,EPSG,,");
    auto& m = map(lines);
    EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
    // Base unit 1 of the header is stored as EPSG code 9001. The version field of the record is
    // blank, so the data source is plain 'EPSG', without the number seen for the golden CRSs.
    EXPECT_EQ(scalar("select count(*) from epsg_unitofmeasure where unit_of_meas_name = 'furlong' and uom_code >= "
                     "33000 and target_uom_code = 9001 and factor_b = 201.168 and factor_c = 1 and "
                     "information_source = 'Px/11 file header' and data_source = 'EPSG'"),
              1);
}

}  // namespace Px11MappingStoreTest
