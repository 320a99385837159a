// The reference database read as the program reads it: opened as the
// program's reference EPSG database (read-only), entities read through its
// data-access objects with their references resolved, and real EPSG
// definitions checked against the dataset.

#include "RefDbTestSupport.h"

#include "db/SQLite.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/EPSG_Schema.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/CoordSysName.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Domain::EPSG;
namespace fs = std::filesystem;

// Reads one reference database with the program's own code and compares what comes back with known
// EPSG facts. The suite set-up finds or builds the file and opens it once; the tests share that
// open database through static members, so none of them may change it. Before each test body SetUp
// turns a missing or failed database into a skip or a failure, which lets the bodies use the
// connection without checking it. From there the tests take two routes: entities loaded by code
// with their references followed as pointers, and SQL counts run straight on the same connection.
class ReferenceDbContentTest : public ::testing::Test {
protected:
    // Runs once before the first test, since finding the database may mean running the tool and
    // building a file. Nothing is asserted here: the reason for having no database stays in
    // found_, and SetUp reports it for each test.
    static void SetUpTestSuite()
    {
        found_ = new RefDbTest::ReferenceDatabase(RefDbTest::referenceDatabase());
        // An empty path means a skip or a failed build. Returning here leaves db_ null, and SetUp
        // looks at both reasons before it looks at db_.
        if (found_->path.empty())
            return;
        // Two steps up from the file give the folder that holds the EPSG folder:
        // "/data/EPSG/epsg.db" becomes "/data/EPSG", then "/data". A database named through the
        // environment is treated the same way, whatever its folders are called.
        const std::string dataFolder = fs::path(found_->path).parent_path().parent_path().string();
        // release() takes the object out of its smart pointer, so from here the fixture owns it
        // and TearDownTestSuite has to delete it.
        db_ = EPSG_DB::openReferenceDB(found_->path, dataFolder).release();
    }

    // Also runs when the tests were skipped. db_ is then null, and deleting a null pointer does
    // nothing. Both pointers are set back to null so that nothing stale is left behind.
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
        delete found_;
        found_ = nullptr;
    }

    // The order of the checks matters. Without proj.db there is neither a path nor an open
    // database, so the skip has to come first or the null check would report a failure. The null
    // check in turn has to come before hasError(), which needs an object. After a skip or a failed
    // assertion here, GoogleTest does not run the test body.
    void SetUp() override
    {
        if (!found_->skipReason.empty())
            GTEST_SKIP() << found_->skipReason;
        // The failure text holds what the tool printed, so the test log shows why the build went
        // wrong.
        ASSERT_TRUE(found_->failure.empty()) << found_->failure;
        ASSERT_NE(db_, nullptr);
        ASSERT_FALSE(db_->hasError()) << db_->errorText();
    }

    // Dereferences db_ without a check, which is valid in a test body because SetUp has already
    // stopped the test when db_ is null.
    EPSG_DB& epsg() { return *db_; }
    // The connection of the EPSG_DB itself, so SQL run here and entities loaded through epsg() see
    // the same file.
    DB::SQLite& db() { return db_->connection(); }
    // For queries that give a single number, such as the "select count(*)" checks below. A
    // consistency check is written to count the offending rows, so 0 is the good result.
    std::int64_t scalar(const std::string& sql) { return db().executeScalarInt64(sql); }

    // Static because GoogleTest makes a new fixture object for each test, while the database has
    // to last for the whole suite.
    static RefDbTest::ReferenceDatabase* found_;
    static EPSG_DB* db_;
};

RefDbTest::ReferenceDatabase* ReferenceDbContentTest::found_ = nullptr;
EPSG_DB* ReferenceDbContentTest::db_ = nullptr;

// Makes the program's schema afresh in memory and compares the reference file with it table by
// table. The expected columns come from createSchema itself, so a changed column needs no edit
// here, but a reference file built with the old columns will fail.
TEST_F(ReferenceDbContentTest, HasTheProgramsSchemaColumnForColumn)
{
    EXPECT_EQ(EPSG_Schema::readUserVersion(db()), 11);
    EXPECT_EQ(epsg().schemaState(), 2);
    EXPECT_TRUE(epsg().isReference());
    EXPECT_FALSE(epsg().isWritable());

    DB::SQLite fresh(":memory:", DB::SQLite::ReadWrite);
    EPSG_Schema::createSchema(fresh);
    // The walk goes over the tables of the fresh schema, so each table the program expects is
    // looked up in the reference file. An additional table in that file would not be noticed here.
    auto tables = fresh.query("select name from sqlite_master where type = 'table' order by name");
    ASSERT_TRUE(tables);
    int tableCount = 0;
    // The result already stands on its first row, so that row is read before next() is called. A
    // plain while loop on next() would leave out the first table.
    do {
        const std::string table = tables->columnText(0);
        SCOPED_TRACE(table);
        ++tableCount;
        // Folds the columns of a table into one string of name, type and not-null flag, so a
        // single comparison covers them all and a failure prints both lists. The inner select
        // sorts by cid, which makes column order part of the comparison. "notnull" is quoted
        // because SQLite also has it as a keyword. Defaults and keys are not compared.
        const std::string columns = "select group_concat(name || ' ' || type || ' ' || \"notnull\", ', ') from "
                                    "(select * from pragma_table_info('" +
                                    table + "') order by cid)";
        auto expected = fresh.query(columns);
        auto actual = db().query(columns);
        ASSERT_TRUE(expected && actual);
        EXPECT_EQ(actual->columnText(0), expected->columnText(0));
    } while (tables->next());
    // Counts the tables of the fresh schema, so a table added to or dropped from createSchema
    // needs this number changed too.
    EXPECT_EQ(tableCount, 18);
    // Column lists say nothing about indexes, so this one is looked up by name.
    EXPECT_EQ(scalar("select count(*) from sqlite_master where type = 'index' and name = 'epsg_usage_index'"), 1);
}

// Checks the form of the version and, where the source is known, its value. No fixed version is
// written here, so a newer proj.db does not break the test.
TEST_F(ReferenceDbContentTest, StatesTheEpsgVersionOfItsSource)
{
    const Domain::DBVersion version = Domain::DBVersion::read(epsg());
    EXPECT_EQ(version.origin, "EPSG");
    // regex_match has to cover the whole text: "12.013" passes, while "12.13" and "v12.013" do
    // not, because exactly three digits must follow the point.
    EXPECT_TRUE(std::regex_match(version.version, std::regex(R"(\d+\.\d{3})"))) << version.version;
    EXPECT_GT(version.versionDate, 0.0);

    const std::string projDb = Tools::RefDB::locateProjDb();
    // With the environment variable set, the file may come from another proj.db than the installed
    // one, so the versions need not agree. Otherwise the tool has checked the file against this
    // proj.db or built it from it, and they must.
    if (!projDb.empty() && std::getenv("MARVOLEN_REFERENCE_DB") == nullptr) {
        EXPECT_EQ(version.version, Tools::RefDB::readProjDbInfo(projDb).epsgVersion);
    }
}

// The expected definition of one projected CRS, from its axes down to its ellipsoid and
// conversion. The last three vectors run in parallel: entry i of each describes the same
// parameter, so they must have equal lengths.
struct ProjectedCase {
    int code;
    const char* name;
    int coordSys;
    int axisUnit;
    int baseCRS;
    int datum;
    int ellipsoid;
    double semiMajor;
    double inverseFlattening;  // 0: given by the semi-minor axis
    // 0.0 when the ellipsoid is defined by its inverse flattening. In each case one of the two
    // shape values is zero and the other one defines the ellipsoid.
    double semiMinor;
    int conversion;
    int method;
    std::vector<int> parameterCodes;
    // The numbers as stored, in the unit given at the same place in valueUnits. The Texas case
    // expects 28.23 in unit 9110, so a reader that converted angles on loading would fail.
    std::vector<double> values;
    std::vector<int> valueUnits;
};

TEST_F(ReferenceDbContentTest, ProjectedCRSsCarryTheirWholeDefinition)
{
    // The cases differ on purpose-relevant points: two use method 9807 with five parameters and
    // one uses 9802 with six; two ellipsoids give the inverse flattening and one the semi-minor
    // axis; and the Texas case has axes and false origin values in unit 9003 instead of 9001.
    const std::vector<ProjectedCase> cases = {
        {32631, "WGS 84 / UTM zone 31N", 4400, 9001, 4326, 6326, 7030, 6378137.0, 298.257223563, 0.0, 16031, 9807,
         {8801, 8802, 8805, 8806, 8807},
         {0.0, 3.0, 0.9996, 500000.0, 0.0},
         {9102, 9102, 9201, 9001, 9001}},
        {27700, "OSGB36 / British National Grid", 4400, 9001, 4277, 6277, 7001, 6377563.396, 299.3249646, 0.0,
         19916, 9807,
         {8801, 8802, 8805, 8806, 8807},
         {49.0, -2.0, 0.9996012717, 400000.0, -100000.0},
         {9102, 9102, 9201, 9001, 9001}},
        {32040, "NAD27 / Texas South Central", 4497, 9003, 4267, 6267, 7008, 6378206.4, 0.0, 6356583.8, 14204, 9802,
         {8821, 8822, 8823, 8824, 8826, 8827},
         {27.5, -99.0, 28.23, 30.17, 2000000.0, 0.0},
         {9110, 9110, 9110, 9110, 9003, 9003}},
    };
    for (const ProjectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CoordRefSys* projected = epsg().coordRefSysDAO().getByCode(c.code);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so a missing CRS
        // also keeps the later cases from being checked. The trace above puts the name of the case
        // into the message.
        ASSERT_NE(projected, nullptr);
        EXPECT_EQ(projected->name, c.name);
        EXPECT_TRUE(projected->isProjected());
        EXPECT_FALSE(projected->metaData.deprecated);
        EXPECT_TRUE(projected->showCRS);

        const CoordSys* system = projected->coordSys;
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->code, c.coordSys);
        EXPECT_EQ(system->dimension, 2);
        EXPECT_EQ(system->coordSysType, static_cast<int>(CoordSysType::Cartesian));
        // A system of dimension 2 fills the first two axis pointers and must leave the third one
        // null.
        EXPECT_EQ(system->axis3, nullptr);
        const CoordAxis* axes[] = {system->axis1, system->axis2};
        const char* orientations[] = {"east", "north"};
        const char* names[] = {"Easting", "Northing"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(axes[i], nullptr);
            // The stored order counts from 1, so axis1 must carry order 1 and axis2 order 2. This
            // catches axes that were loaded in the wrong sequence.
            EXPECT_EQ(axes[i]->order, i + 1);
            EXPECT_EQ(axes[i]->orientation, orientations[i]);
            ASSERT_NE(axes[i]->uom, nullptr);
            EXPECT_EQ(axes[i]->uom->code, c.axisUnit);
            ASSERT_NE(axes[i]->axisName, nullptr);
            EXPECT_EQ(axes[i]->axisName->name, names[i]);
        }

        // The datum and ellipsoid of a projected CRS are reached through its base CRS here, so
        // these checks follow the chain projected, base, datum, ellipsoid. Each link is asserted
        // non-null before the next one is read.
        const CoordRefSys* base = projected->baseCRS;
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->code, c.baseCRS);
        EXPECT_TRUE(base->isGeographic());
        EXPECT_FALSE(base->isGeographic3D());
        const Datum* datum = base->datum;
        ASSERT_NE(datum, nullptr);
        EXPECT_EQ(datum->code, c.datum);
        const Ellipsoid* ellipsoid = datum->ellipsoid;
        ASSERT_NE(ellipsoid, nullptr);
        EXPECT_EQ(ellipsoid->code, c.ellipsoid);
        EXPECT_DOUBLE_EQ(ellipsoid->semiMajorAxis, c.semiMajor);
        // Both shape values are compared as stored. For WGS 84 that means 298.257223563 and a
        // semi-minor axis of 0.0, so filling in the missing value on loading would fail here.
        EXPECT_DOUBLE_EQ(ellipsoid->inverseFlattening, c.inverseFlattening);
        EXPECT_DOUBLE_EQ(ellipsoid->semiMinorAxis, c.semiMinor);
        // The ellipsoid has a unit of its own, independent of the axes: the Texas case keeps 9001
        // here although its axes are in 9003.
        EXPECT_EQ(ellipsoid->uomCode, 9001);
        EXPECT_TRUE(ellipsoid->ellipsoidShape);
        ASSERT_NE(datum->primeMeridian, nullptr);
        EXPECT_EQ(datum->primeMeridian->code, 8901);
        EXPECT_EQ(datum->primeMeridian->greenwichLongitude, 0.0);

        const CoordOp* conversion = projected->projection;
        ASSERT_NE(conversion, nullptr);
        EXPECT_EQ(conversion->code, c.conversion);
        EXPECT_TRUE(conversion->isConversion());
        ASSERT_NE(conversion->method, nullptr);
        EXPECT_EQ(conversion->method->code, c.method);
        const std::vector<CoordOpParmVal*>& values = conversion->parameterValues;
        // Has to be an ASSERT: the loop below indexes the expected vectors by the number of loaded
        // values and would run past their ends if more came back.
        ASSERT_EQ(values.size(), c.parameterCodes.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(c.parameterCodes[i]);
            // Compared by position, so the parameters must come back in the listed order as well
            // as with the right values. The first UTM entry, for example, must be 8801 with value
            // 0.0 in unit 9102.
            EXPECT_EQ(values[i]->parameterCode, c.parameterCodes[i]);
            EXPECT_DOUBLE_EQ(values[i]->value, c.values[i]);
            ASSERT_NE(values[i]->uom, nullptr);
            EXPECT_EQ(values[i]->uom->code, c.valueUnits[i]);
            // Projection parameters keep their sign, in contrast to the seven Helmert values
            // checked further down, where the flag is set.
            EXPECT_FALSE(values[i]->signReversal);
        }
        // Its area of use, through its usage.
        EXPECT_NE(projected->extent, nullptr);
        // A usage row carries an extent code and a scope code together, so a CRS that has found
        // its extent must have its scope too.
        EXPECT_NE(projected->scopeEntity, nullptr);
    }

    // One area of use is checked by its numbers: zone 31N spans 6 degrees of longitude from 0 to 6
    // east, centred on the 3.0 given as longitude of origin above, and runs from the equator to 84
    // north.
    const CoordRefSys* utm = epsg().coordRefSysDAO().getByCode(32631);
    ASSERT_NE(utm, nullptr);
    ASSERT_NE(utm->extent, nullptr);
    EXPECT_DOUBLE_EQ(utm->extent->southBoundLat, 0.0);
    EXPECT_DOUBLE_EQ(utm->extent->westBoundLon, 0.0);
    EXPECT_DOUBLE_EQ(utm->extent->northBoundLat, 84.0);
    EXPECT_DOUBLE_EQ(utm->extent->eastBoundLon, 6.0);

    // The US survey foot keeps its exact built-in ratio.
    const UOM* usFoot = epsg().uomDAO().getByCode(9003);
    ASSERT_NE(usFoot, nullptr);
    EXPECT_EQ(usFoot->name, "US survey foot");
    EXPECT_EQ(usFoot->targetUOMCode, 9001);
    // Tests the quotient of the two factors, which is what a conversion uses. 1200/3937 is about
    // 0.30480061, and the tolerance of 1e-15 rejects a rounded value: 0.3048006 would be off by
    // about 1e-8.
    EXPECT_NEAR(usFoot->factorB / usFoot->factorC, 1200.0 / 3937.0, 1e-15);
}

// proj.db names no coordinate system; each gets the name its axes give,
// the dataset's own wording for the Cartesian systems of projected CRSs,
// and the very text the P1/11 writer makes from the rows the program reads.
TEST_F(ReferenceDbContentTest, EveryCoordinateSystemIsNamedByItsAxes)
{
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatesystem where coord_sys_name = ''"), 0);
    // The first three cases differ in the unit alone, 4530 swaps the axes and with them the
    // orientations, and 4400 has the abbreviations E,N in place of X,Y. Together they show that
    // each part of the name follows the axis rows.
    const std::pair<int, const char*> cases[] = {
        {4499, "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: m."},
        {4497, "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ftUS."},
        {4495, "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ft."},
        {4530, "Cartesian 2D CS. Axes: northing, easting (X,Y). Orientations: north, east. UoM: m."},
        {4400, "Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east, north. UoM: m."},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        const CoordSys* system = epsg().coordSysDAO().getByCode(code);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->name, name);
        // For the other codes the stored name must equal, character for character, the one derived
        // from the loaded axes. A change to the wording in derivedCoordSysName therefore needs a
        // rebuilt database as well as new texts here.
        if (code != 4400) {  // a built-in row, named by the dataset
            EXPECT_EQ(derivedCoordSysName(*system), name);
        }
    }
}

// Covers one seven-parameter transformation completely: its ends, its method, and for every
// parameter the value, unit and reversal flag.
TEST_F(ReferenceDbContentTest, HelmertTransformationHasItsSevenValuesWithUnitsAndReversal)
{
    const CoordOp* op = epsg().coordOpDAO().getByCode(1314);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "OSGB36 to WGS 84 (6)");
    EXPECT_TRUE(op->isTransformation());
    ASSERT_NE(op->sourceCRS, nullptr);
    ASSERT_NE(op->targetCRS, nullptr);
    EXPECT_EQ(op->sourceCRS->code, 4277);
    EXPECT_EQ(op->targetCRS->code, 4326);
    EXPECT_DOUBLE_EQ(op->accuracy, 2.0);
    ASSERT_NE(op->method, nullptr);
    EXPECT_EQ(op->method->code, 9606);
    EXPECT_EQ(op->method->name, "Position Vector transformation (geog2D domain)");
    // The reversal flag of the method and the answer given for the operation as a whole are
    // separate members, so both are checked.
    EXPECT_TRUE(op->method->reverseOp);
    EXPECT_TRUE(op->isReversible());

    // One row per parameter, including the name of the unit, which shows that the unit reference
    // was resolved to the right record and not only to a code.
    struct Expected {
        int code;
        double value;
        int unit;
        const char* unitName;
    };
    // Three translations in metres, three rotations in arc-seconds and one scale difference in
    // parts per million. The values stand as published in those units; nothing is turned into
    // radians or a plain ratio on loading.
    const std::vector<Expected> expected = {
        {8605, 446.448, 9001, "metre"},      {8606, -125.157, 9001, "metre"},     {8607, 542.06, 9001, "metre"},
        {8608, 0.15, 9104, "arc-second"},    {8609, 0.247, 9104, "arc-second"},  {8610, 0.842, 9104, "arc-second"},
        {8611, -20.489, 9202, "parts per million"}};
    const std::vector<CoordOpParmVal*>& values = op->parameterValues;
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(values[i]->parameterCode, expected[i].code);
        EXPECT_DOUBLE_EQ(values[i]->value, expected[i].value);
        ASSERT_NE(values[i]->uom, nullptr);
        EXPECT_EQ(values[i]->uom->code, expected[i].unit);
        EXPECT_EQ(values[i]->uom->name, expected[i].unitName);
        // The EPSG flag for a parameter that changes sign when the operation is run backwards. For
        // this method it holds for all seven: 446.448 becomes -446.448 in the reverse direction.
        EXPECT_TRUE(values[i]->signReversal);
    }
    const UOM* arcSecond = epsg().uomDAO().getByCode(9104);
    const UOM* ppm = epsg().uomDAO().getByCode(9202);
    ASSERT_NE(arcSecond, nullptr);
    ASSERT_NE(ppm, nullptr);
    // Half a circle is pi radians or 180 * 3600 = 648000 arc-seconds, so one arc-second is about
    // 4.85e-6 radians. For so small a number the tolerance has to be tiny as well: 1e-18 allows a
    // relative difference of about 2e-13.
    EXPECT_NEAR(arcSecond->factorB / arcSecond->factorC, M_PI / 648000.0, 1e-18);
    EXPECT_DOUBLE_EQ(ppm->factorB / ppm->factorC, 1e-6);
    const CoordOpParm* tx = epsg().coordOpParmDAO().getByCode(8605);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->name, "X-axis translation");
}

// Each named method and parameter code is the EPSG one of its name: the
// words of the name stand, in order, in the dataset's name of the code
// ("TIME_DEPENDENT_POSITION_VECTOR_GEOG2D" in "Time-dependent Position
// Vector tfm (geog2D)"; "=", "+" and "-" before a digit read as EQUALS, PLUS
// and MINUS).
std::vector<std::string> nameWords(const std::string& name)
{
    // The list starts with one empty string, because the last entry is the word being built. It is
    // never without an entry inside the loop, so words.back() is valid throughout.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The bound is tested before the next character is read, so a final "-" is a plain
        // separator. The casts are needed because the character functions are undefined for
        // negative char values, which occur in text beyond ASCII.
        const bool digitNext = i + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[i + 1]));
        // "=" and "+" are spelled out wherever they stand, "-" only before a digit. "I=J-90" thus
        // gives I, EQUALS, J, MINUS, 90, while "Time-dependent" gives TIME, DEPENDENT.
        const char* spelled = c == '=' ? "EQUALS" : c == '+' ? "PLUS" : c == '-' && digitNext ? "MINUS" : nullptr;
        // Letters and digits join the same word, so "2SP" and "geog2D" stay whole as 2SP and
        // GEOG2D. Upper-casing lets constants and dataset names compare equal. Underscores are not
        // alphanumeric and therefore split constants into words.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            words.back() += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        // A new word is opened only when the current one has text, so a run of separators such as
        // ") (" leaves no empty words in the list.
        if (!words.back().empty())
            words.emplace_back();
        // The current word is empty at this point, so the spelled sign can be assigned without
        // losing text. The empty word added after it keeps "90" from being joined to MINUS.
        if (spelled != nullptr) {
            words.back() = spelled;
            words.emplace_back();
        }
    }
    // Text that ends in a separator, or no text at all, leaves an empty word at the end. An empty
    // name therefore gives an empty list.
    if (words.back().empty())
        words.pop_back();
    return words;
}

// True when the words of the identifier form a subsequence of the dataset's words, so the
// dataset's name may have further words before, between or after them. X_AXIS_TRANSLATION matches
// "X-axis translation". An identifier without words matches any name.
bool wordsStandInOrder(const std::string& identifier, const std::string& epsgName)
{
    // Kept in a variable because the iterator below points into it for the whole loop.
    const std::vector<std::string> epsgWords = nameWords(epsgName);
    auto at = epsgWords.begin();
    for (const std::string& word : nameWords(identifier)) {
        // The search continues from the last match instead of the beginning, which is what
        // enforces the order. Words are compared whole, so A0 is not found inside AU0V3.
        at = std::find(at, epsgWords.end(), word);
        if (at == epsgWords.end())
            return false;
        // Steps past the match so that one dataset word answers one identifier word.
        // RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION takes the first OF of the name, then CHANGE, then
        // the second OF.
        ++at;
    }
    return true;
}

TEST_F(ReferenceDbContentTest, NamedMethodAndParameterCodesAreTheEPSGOnesOfTheirNames)
{
    // Each constant is written twice, as text and as value, because its name is not available at
    // run time. A newly added constant is covered once it has been entered here by hand.
    const std::pair<const char*, int> methods[] = {
        {"POPULAR_VISUALISATION_PSEUDO_MERCATOR", MethodCode::POPULAR_VISUALISATION_PSEUDO_MERCATOR},
        {"GEOGRAPHIC_GEOCENTRIC_CONVERSIONS", MethodCode::GEOGRAPHIC_GEOCENTRIC_CONVERSIONS},
        {"LAMBERT_CONIC_CONFORMAL_1SP", MethodCode::LAMBERT_CONIC_CONFORMAL_1SP},
        {"LAMBERT_CONIC_CONFORMAL_2SP", MethodCode::LAMBERT_CONIC_CONFORMAL_2SP},
        {"MERCATOR_VARIANT_A", MethodCode::MERCATOR_VARIANT_A},
        {"MERCATOR_VARIANT_B", MethodCode::MERCATOR_VARIANT_B},
        {"CASSINI_SOLDNER", MethodCode::CASSINI_SOLDNER},
        {"TRANSVERSE_MERCATOR", MethodCode::TRANSVERSE_MERCATOR},
        {"TRANSVERSE_MERCATOR_SOUTH_ORIENTATED", MethodCode::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED},
        {"OBLIQUE_STEREOGRAPHIC", MethodCode::OBLIQUE_STEREOGRAPHIC},
        {"POLAR_STEREOGRAPHIC_VARIANT_A", MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A},
        {"NEW_ZEALAND_MAP_GRID", MethodCode::NEW_ZEALAND_MAP_GRID},
        {"HOTINE_OBLIQUE_MERCATOR_VARIANT_A", MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A},
        {"HOTINE_OBLIQUE_MERCATOR_VARIANT_B", MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B},
        {"AMERICAN_POLYCONIC", MethodCode::AMERICAN_POLYCONIC},
        {"LAMBERT_AZIMUTHAL_EQUAL_AREA", MethodCode::LAMBERT_AZIMUTHAL_EQUAL_AREA},
        {"ALBERS_EQUAL_AREA", MethodCode::ALBERS_EQUAL_AREA},
        {"POLAR_STEREOGRAPHIC_VARIANT_B", MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B},
        {"POLAR_STEREOGRAPHIC_VARIANT_C", MethodCode::POLAR_STEREOGRAPHIC_VARIANT_C},
        {"GEOCENTRIC_TRANSLATIONS_GEOCENTRIC", MethodCode::GEOCENTRIC_TRANSLATIONS_GEOCENTRIC},
        {"COORDINATE_FRAME_ROTATION_GEOCENTRIC", MethodCode::COORDINATE_FRAME_ROTATION_GEOCENTRIC},
        {"POSITION_VECTOR_TRANSFORMATION_GEOCENTRIC", MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOCENTRIC},
        {"MOLODENSKY_BADEKAS_CF_GEOCENTRIC", MethodCode::MOLODENSKY_BADEKAS_CF_GEOCENTRIC},
        {"GEOCENTRIC_TRANSLATIONS_GEOG3D", MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG3D},
        {"POSITION_VECTOR_TRANSFORMATION_GEOG3D", MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG3D},
        {"COORDINATE_FRAME_ROTATION_GEOG3D", MethodCode::COORDINATE_FRAME_ROTATION_GEOG3D},
        {"MOLODENSKY_BADEKAS_CF_GEOG3D", MethodCode::MOLODENSKY_BADEKAS_CF_GEOG3D},
        {"P6_I_EQUALS_J_MINUS_90", MethodCode::P6_I_EQUALS_J_MINUS_90},
        {"TIME_DEPENDENT_POSITION_VECTOR_GEOCENTRIC", MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOCENTRIC},
        {"TIME_DEPENDENT_POSITION_VECTOR_GEOG2D", MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOG2D},
        {"TIME_DEPENDENT_POSITION_VECTOR_GEOG3D", MethodCode::TIME_DEPENDENT_POSITION_VECTOR_GEOG3D},
        {"TIME_DEPENDENT_COORDINATE_FRAME_GEOCEN", MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOCEN},
        {"TIME_DEPENDENT_COORDINATE_FRAME_GEOG2D", MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOG2D},
        {"TIME_DEPENDENT_COORDINATE_FRAME_GEOG3D", MethodCode::TIME_DEPENDENT_COORDINATE_FRAME_GEOG3D},
        {"MOLODENSKY_BADEKAS_PV_GEOCENTRIC", MethodCode::MOLODENSKY_BADEKAS_PV_GEOCENTRIC},
        {"MOLODENSKY_BADEKAS_PV_GEOG3D", MethodCode::MOLODENSKY_BADEKAS_PV_GEOG3D},
        {"MOLODENSKY_BADEKAS_PV_GEOG2D", MethodCode::MOLODENSKY_BADEKAS_PV_GEOG2D},
        {"LONGITUDE_ROTATION", MethodCode::LONGITUDE_ROTATION},
        {"GEOCENTRIC_TRANSLATIONS_GEOG2D", MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG2D},
        {"POSITION_VECTOR_TRANSFORMATION_GEOG2D", MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG2D},
        {"COORDINATE_FRAME_ROTATION_GEOG2D", MethodCode::COORDINATE_FRAME_ROTATION_GEOG2D},
        {"NADCON", MethodCode::NADCON},
        {"NTV2", MethodCode::NTV2},
        {"GEOGRAPHIC2D_WITH_HEIGHT_OFFSETS", MethodCode::GEOGRAPHIC2D_WITH_HEIGHT_OFFSETS},
        {"GEOGRAPHIC2D_OFFSETS", MethodCode::GEOGRAPHIC2D_OFFSETS},
        {"MOLODENSKY_BADEKAS_CF_GEOG2D", MethodCode::MOLODENSKY_BADEKAS_CF_GEOG2D},
        {"REVERSIBLE_POLYNOMIAL_OF_DEGREE_4", MethodCode::REVERSIBLE_POLYNOMIAL_OF_DEGREE_4},
        {"GEOGRAPHIC3D_TO_2D_CONVERSION", MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION},
        {"P6_I_EQUALS_J_PLUS_90", MethodCode::P6_I_EQUALS_J_PLUS_90},
    };
    for (const auto& [identifier, code] : methods) {
        const CoordOpMethod* method = epsg().coordOpMethodDAO().getByCode(code);
        // Stops at the first unknown code, since the next line reads the name of the method. A
        // mismatch in the name is only an EXPECT, so one run lists all wrong pairs.
        ASSERT_NE(method, nullptr) << identifier;
        EXPECT_TRUE(wordsStandInOrder(identifier, method->name)) << identifier << " " << code << " " << method->name;
    }
    // The same check for parameter codes. Mixing up two neighbouring constants, such as the X and
    // Y translations, shows because their names differ in a word.
    const std::pair<const char*, int> parameters[] = {
        {"RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION", ParameterCode::RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION},
        {"RATE_OF_CHANGE_OF_Y_AXIS_TRANSLATION", ParameterCode::RATE_OF_CHANGE_OF_Y_AXIS_TRANSLATION},
        {"RATE_OF_CHANGE_OF_Z_AXIS_TRANSLATION", ParameterCode::RATE_OF_CHANGE_OF_Z_AXIS_TRANSLATION},
        {"RATE_OF_CHANGE_OF_X_AXIS_ROTATION", ParameterCode::RATE_OF_CHANGE_OF_X_AXIS_ROTATION},
        {"RATE_OF_CHANGE_OF_Y_AXIS_ROTATION", ParameterCode::RATE_OF_CHANGE_OF_Y_AXIS_ROTATION},
        {"RATE_OF_CHANGE_OF_Z_AXIS_ROTATION", ParameterCode::RATE_OF_CHANGE_OF_Z_AXIS_ROTATION},
        {"RATE_OF_CHANGE_OF_SCALE_DIFFERENCE", ParameterCode::RATE_OF_CHANGE_OF_SCALE_DIFFERENCE},
        {"PARAMETER_REFERENCE_EPOCH", ParameterCode::PARAMETER_REFERENCE_EPOCH},
        {"LATITUDE_OFFSET", ParameterCode::LATITUDE_OFFSET},
        {"LONGITUDE_OFFSET", ParameterCode::LONGITUDE_OFFSET},
        {"GEOID_HEIGHT", ParameterCode::GEOID_HEIGHT},
        {"X_AXIS_TRANSLATION", ParameterCode::X_AXIS_TRANSLATION},
        {"Y_AXIS_TRANSLATION", ParameterCode::Y_AXIS_TRANSLATION},
        {"Z_AXIS_TRANSLATION", ParameterCode::Z_AXIS_TRANSLATION},
        {"X_AXIS_ROTATION", ParameterCode::X_AXIS_ROTATION},
        {"Y_AXIS_ROTATION", ParameterCode::Y_AXIS_ROTATION},
        {"Z_AXIS_ROTATION", ParameterCode::Z_AXIS_ROTATION},
        {"SCALE_DIFFERENCE", ParameterCode::SCALE_DIFFERENCE},
        {"ORDINATE_1_OF_EVALUATION_POINT", ParameterCode::ORDINATE_1_OF_EVALUATION_POINT},
        {"ORDINATE_2_OF_EVALUATION_POINT", ParameterCode::ORDINATE_2_OF_EVALUATION_POINT},
        {"A0", ParameterCode::A0},
        {"AU0V3", ParameterCode::AU0V3},
        {"AU4V0", ParameterCode::AU4V0},
        {"AU3V1", ParameterCode::AU3V1},
        {"AU2V2", ParameterCode::AU2V2},
        {"AU1V3", ParameterCode::AU1V3},
        {"AU0V4", ParameterCode::AU0V4},
        {"B0", ParameterCode::B0},
        {"BU1V1", ParameterCode::BU1V1},
        {"BU0V2", ParameterCode::BU0V2},
        {"BU3V0", ParameterCode::BU3V0},
        {"BU2V1", ParameterCode::BU2V1},
        {"BU1V2", ParameterCode::BU1V2},
        {"BU0V3", ParameterCode::BU0V3},
        {"BU4V0", ParameterCode::BU4V0},
        {"BU3V1", ParameterCode::BU3V1},
        {"BU2V2", ParameterCode::BU2V2},
        {"BU1V3", ParameterCode::BU1V3},
        {"BU0V4", ParameterCode::BU0V4},
        {"LATITUDE_AND_LONGITUDE_DIFFERENCE_FILE", ParameterCode::LATITUDE_AND_LONGITUDE_DIFFERENCE_FILE},
        {"LATITUDE_DIFFERENCE_FILE", ParameterCode::LATITUDE_DIFFERENCE_FILE},
        {"LONGITUDE_DIFFERENCE_FILE", ParameterCode::LONGITUDE_DIFFERENCE_FILE},
        {"ORDINATE_3_OF_EVALUATION_POINT", ParameterCode::ORDINATE_3_OF_EVALUATION_POINT},
        {"SCALING_FACTOR_FOR_COORD_DIFFERENCES", ParameterCode::SCALING_FACTOR_FOR_COORD_DIFFERENCES},
        {"AU1V0", ParameterCode::AU1V0},
        {"AU0V1", ParameterCode::AU0V1},
        {"AU2V0", ParameterCode::AU2V0},
        {"AU1V1", ParameterCode::AU1V1},
        {"AU0V2", ParameterCode::AU0V2},
        {"AU3V0", ParameterCode::AU3V0},
        {"AU2V1", ParameterCode::AU2V1},
        {"AU1V2", ParameterCode::AU1V2},
        {"BU1V0", ParameterCode::BU1V0},
        {"BU0V1", ParameterCode::BU0V1},
        {"BU2V0", ParameterCode::BU2V0},
        {"BIN_GRID_ORIGIN_I", ParameterCode::BIN_GRID_ORIGIN_I},
        {"BIN_GRID_ORIGIN_J", ParameterCode::BIN_GRID_ORIGIN_J},
        {"BIN_GRID_ORIGIN_EASTING", ParameterCode::BIN_GRID_ORIGIN_EASTING},
        {"BIN_GRID_ORIGIN_NORTHING", ParameterCode::BIN_GRID_ORIGIN_NORTHING},
        {"SCALE_FACTOR_OF_BIN_GRID", ParameterCode::SCALE_FACTOR_OF_BIN_GRID},
        {"BIN_WIDTH_ON_I_AXIS", ParameterCode::BIN_WIDTH_ON_I_AXIS},
        {"BIN_WIDTH_ON_J_AXIS", ParameterCode::BIN_WIDTH_ON_J_AXIS},
        {"MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS", ParameterCode::MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS},
        {"BIN_NODE_INCREMENT_ON_I_AXIS", ParameterCode::BIN_NODE_INCREMENT_ON_I_AXIS},
        {"BIN_NODE_INCREMENT_ON_J_AXIS", ParameterCode::BIN_NODE_INCREMENT_ON_J_AXIS},
        {"LATITUDE_OF_NATURAL_ORIGIN", ParameterCode::LATITUDE_OF_NATURAL_ORIGIN},
        {"LONGITUDE_OF_NATURAL_ORIGIN", ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN},
        {"SCALE_FACTOR_AT_NATURAL_ORIGIN", ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN},
        {"FALSE_EASTING", ParameterCode::FALSE_EASTING},
        {"FALSE_NORTHING", ParameterCode::FALSE_NORTHING},
        {"LATITUDE_OF_PROJECTION_CENTRE", ParameterCode::LATITUDE_OF_PROJECTION_CENTRE},
        {"LONGITUDE_OF_PROJECTION_CENTRE", ParameterCode::LONGITUDE_OF_PROJECTION_CENTRE},
        {"AZIMUTH_AT_PROJECTION_CENTRE", ParameterCode::AZIMUTH_AT_PROJECTION_CENTRE},
        {"ANGLE_FROM_RECTIFIED_TO_SKEW_GRID", ParameterCode::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID},
        {"SCALE_FACTOR_AT_PROJECTION_CENTRE", ParameterCode::SCALE_FACTOR_AT_PROJECTION_CENTRE},
        {"EASTING_AT_PROJECTION_CENTRE", ParameterCode::EASTING_AT_PROJECTION_CENTRE},
        {"NORTHING_AT_PROJECTION_CENTRE", ParameterCode::NORTHING_AT_PROJECTION_CENTRE},
        {"LATITUDE_OF_FALSE_ORIGIN", ParameterCode::LATITUDE_OF_FALSE_ORIGIN},
        {"LONGITUDE_OF_FALSE_ORIGIN", ParameterCode::LONGITUDE_OF_FALSE_ORIGIN},
        {"LATITUDE_OF_1ST_STANDARD_PARALLEL", ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL},
        {"LATITUDE_OF_2ND_STANDARD_PARALLEL", ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL},
        {"EASTING_AT_FALSE_ORIGIN", ParameterCode::EASTING_AT_FALSE_ORIGIN},
        {"NORTHING_AT_FALSE_ORIGIN", ParameterCode::NORTHING_AT_FALSE_ORIGIN},
        {"LATITUDE_OF_STANDARD_PARALLEL", ParameterCode::LATITUDE_OF_STANDARD_PARALLEL},
        {"LONGITUDE_OF_ORIGIN", ParameterCode::LONGITUDE_OF_ORIGIN},
    };
    for (const auto& [identifier, code] : parameters) {
        const CoordOpParm* parameter = epsg().coordOpParmDAO().getByCode(code);
        ASSERT_NE(parameter, nullptr) << identifier;
        EXPECT_TRUE(wordsStandInOrder(identifier, parameter->name))
            << identifier << " " << code << " " << parameter->name;
    }
}

TEST_F(ReferenceDbContentTest, NTv2TransformationNamesItsGridFile)
{
    const CoordOp* op = epsg().coordOpDAO().getByCode(1313);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "NAD27 to NAD83 (4)");
    EXPECT_EQ(op->sourceCRSCode, 4267);
    EXPECT_EQ(op->targetCRSCode, 4269);
    ASSERT_NE(op->method, nullptr);
    EXPECT_EQ(op->method->code, 9615);
    EXPECT_EQ(op->method->name, "NTv2");
    EXPECT_TRUE(op->method->reverseOp);

    ASSERT_EQ(op->parameterValues.size(), 1u);
    // The value of this parameter is a file name, not a number, so the text is expected in fileRef
    // and the unit code is 0.
    EXPECT_EQ(op->parameterValues[0]->parameterCode, 8656);
    EXPECT_EQ(op->parameterValues[0]->fileRef, "NTv2_0.gsb");
    EXPECT_EQ(op->parameterValues[0]->uomCode, 0);
    const CoordOpParm* file = epsg().coordOpParmDAO().getByCode(8656);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "Latitude and longitude difference file");

    // Every NTv2 operation names a file; NADCON names its pair.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation o where o.coord_op_method_code = 9615 and not exists "
                     "(select 1 from epsg_coordoperationparamvalue v where v.coord_op_code = o.coord_op_code "
                     "and v.parameter_code = 8656 and v.param_value_file_ref like '%_%')"),
              0);
    // Keeps the check above from passing on a database without NTv2 operations, where there would
    // be nothing to count. In that check "_" is the LIKE wildcard for one character, so '%_%' asks
    // for a file name of at least one character.
    EXPECT_GT(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9615"), 50);
    const CoordOp* nadcon = epsg().coordOpDAO().getByCode(1241);
    ASSERT_NE(nadcon, nullptr);
    // NADCON needs two files, latitude differences (.las) and longitude differences (.los). They
    // are told apart by position here, so the order of the parameters is part of what is tested.
    ASSERT_EQ(nadcon->parameterValues.size(), 2u);
    EXPECT_EQ(nadcon->parameterValues[0]->fileRef, "conus.las");
    EXPECT_EQ(nadcon->parameterValues[1]->fileRef, "conus.los");
}

// A concatenated operation has no method or parameters to check, so the test looks at its steps:
// which they are, in what order, and whether each one starts where the one before it ended.
TEST_F(ReferenceDbContentTest, ConcatenatedOperationListsItsStepsInOrder)
{
    const CoordOp* op = epsg().coordOpDAO().getByCode(8047);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "ED50 to WGS 84 (15)");
    EXPECT_TRUE(op->isConcatenated());
    EXPECT_EQ(op->methodCode, 0);
    ASSERT_EQ(op->steps.size(), 2u);
    // The order of the steps is not the order of their codes: 1147 comes before 1146. Sorting by
    // code would reverse the chain and fail here.
    EXPECT_EQ(op->steps[0]->code, 1147);
    EXPECT_EQ(op->steps[1]->code, 1146);

    // The steps chain from the source to the target.
    int at = op->sourceCRSCode;
    // at holds the CRS reached so far. It starts at the source of the whole operation and moves to
    // the target of each step in turn.
    for (const CoordOp* step : op->steps) {
        EXPECT_TRUE(step->isTransformation());
        // An ASSERT, because after a break in the chain the CRS held in at no longer says anything
        // about the steps that follow.
        ASSERT_EQ(step->sourceCRSCode, at);
        at = step->targetCRSCode;
        EXPECT_EQ(step->parameterValues.size(), 7u);
    }
    // Closes the chain: the last step must end at the target of the whole operation.
    EXPECT_EQ(at, op->targetCRSCode);
    // Expected although the operation has method code 0, so the answer cannot come from a method
    // of its own.
    EXPECT_TRUE(op->isReversible());

    // No concatenated operation lacks a step or names a missing one.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation o where o.coord_op_type = 'concatenated operation' "
                     "and (select count(*) from epsg_coordoperationpath p where p.concat_operation_code = "
                     "o.coord_op_code) < 2"),
              0);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationpath p where not exists (select 1 from "
                     "epsg_coordoperation o where o.coord_op_code = p.single_operation_code)"),
              0);
}

// Asks for the operations between one pair of CRSs in both directions. The result is searched by
// code, so nothing is assumed about its order.
TEST_F(ReferenceDbContentTest, OperationsBetweenED50AndWGS84AreFound)
{
    std::vector<CoordOp*> forward;
    epsg().coordOpDAO().operationsBetween(4230, 4326, forward);
    // A lower bound and not an exact count, since the number of operations between these two
    // systems depends on the version of the dataset.
    EXPECT_GT(forward.size(), 30u);
    bool hasMean = false;
    bool hasChain = false;
    for (const CoordOp* op : forward) {
        hasMean = hasMean || op->code == 1133;
        hasChain = hasChain || op->code == 8047;
        // Operations stored in the opposite direction are accepted as well, but both ends must
        // belong to the pair asked for.
        EXPECT_TRUE((op->sourceCRSCode == 4230 && op->targetCRSCode == 4326) ||
                    (op->sourceCRSCode == 4326 && op->targetCRSCode == 4230));
    }
    EXPECT_TRUE(hasMean);
    EXPECT_TRUE(hasChain);

    // Asked the other way round, the reversible ones come back: all of them.
    std::vector<CoordOp*> backward;
    epsg().coordOpDAO().operationsBetween(4326, 4230, backward);
    // Compares the number of operations, not which ones they are or how they are ordered.
    EXPECT_EQ(backward.size(), forward.size());

    // The three values are X, Y and Z translations. Their signs belong to the direction from ED50
    // to WGS 84, so values that had been reversed would show up as 87, 98 and 121.
    const CoordOp* mean = epsg().coordOpDAO().getByCode(1133);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->name, "ED50 to WGS 84 (1)");
    ASSERT_EQ(mean->parameterValues.size(), 3u);
    EXPECT_DOUBLE_EQ(mean->parameterValues[0]->value, -87.0);
    EXPECT_DOUBLE_EQ(mean->parameterValues[1]->value, -98.0);
    EXPECT_DOUBLE_EQ(mean->parameterValues[2]->value, -121.0);
}

TEST_F(ReferenceDbContentTest, HoldsOnlyEpsgRowsAndNoDanglingReferences)
{
    // One consistency rule: a label for the failure message and a query that counts the rows
    // breaking the rule.
    struct Check {
        const char* what;
        const char* sql;
    };
    // BETWEEN includes both ends, so the first check leaves CRS codes below 33000 and those from
    // 60000001 to 69999999. In the check for "GCS_" names the underscore is escaped, because LIKE
    // would otherwise take it for any character. The usage check follows object_table_name to
    // decide which table must hold the object's code.
    const std::vector<Check> checks = {
        {"CRS codes outside the EPSG ranges",
         "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code between 33000 and 60000000 "
         "or coord_ref_sys_code >= 70000000"},
        {"operation codes outside the EPSG ranges",
         "select count(*) from epsg_coordoperation where coord_op_code between 33000 and 60000000"},
        {"ESRI CRS names", "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name like 'GCS\\_%' "
                           "escape '\\'"},
        {"IAU ellipsoids", "select count(*) from epsg_ellipsoid where ellipsoid_code in (1000, 19900) "
                           "or ellipsoid_name like '%(2015)%'"},
        {"usages of other tables",
         "select count(*) from epsg_usage where object_table_name not in ('epsg_datum', "
         "'epsg_coordinatereferencesystem', 'epsg_coordoperation')"},
        {"usages of missing objects",
         "select count(*) from epsg_usage u where not exists (select 1 from epsg_datum d where "
         "u.object_table_name = 'epsg_datum' and d.datum_code = u.object_code) and not exists (select 1 from "
         "epsg_coordinatereferencesystem c where u.object_table_name = 'epsg_coordinatereferencesystem' and "
         "c.coord_ref_sys_code = u.object_code) and not exists (select 1 from epsg_coordoperation o where "
         "u.object_table_name = 'epsg_coordoperation' and o.coord_op_code = u.object_code)"},
        {"usages of missing extents or scopes",
         "select count(*) from epsg_usage u where not exists (select 1 from epsg_extent e where e.extent_code = "
         "u.extent_code) or not exists (select 1 from epsg_scope s where s.scope_code = u.scope_code)"},
        {"values the program cannot list (no usage of their method)",
         "select count(*) from epsg_coordoperationparamvalue pv where not exists (select 1 from "
         "epsg_coordoperationparamusage pu where pu.coord_op_method_code = pv.coord_op_method_code and "
         "pu.parameter_code = pv.parameter_code)"},
        {"projected CRSs without base or conversion",
         "select count(*) from epsg_coordinatereferencesystem c where c.coord_ref_sys_kind = 'projected' and "
         "(not exists (select 1 from epsg_coordinatereferencesystem b where b.coord_ref_sys_code = c.base_crs_code) "
         "or not exists (select 1 from epsg_coordoperation o where o.coord_op_code = c.projection_conv_code))"},
        {"geodetic datums without ellipsoid",
         "select count(*) from epsg_datum d where d.datum_type in ('geodetic', 'dynamic geodetic') and not exists "
         "(select 1 from epsg_ellipsoid e where e.ellipsoid_code = d.ellipsoid_code)"},
        {"coordinate systems with fewer axes than their dimension",
         "select count(*) from epsg_coordinatesystem c where (select count(*) from epsg_coordinateaxis a where "
         "a.coord_sys_code = c.coord_sys_code) < c.dimension"},
        {"kinds the program does not know",
         "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_kind not in ('compound', "
         "'engineering', 'geocentric', 'geographic 2D', 'geographic 3D', 'projected', 'vertical', 'derived')"},
        {"datum types the program does not know",
         "select count(*) from epsg_datum where datum_type not in ('geodetic', 'vertical', 'engineering', "
         "'ensemble', 'dynamic geodetic')"},
    };
    // EXPECT lets the loop go on after a failure, so one run shows every broken rule under its
    // label.
    for (const Check& check : checks) {
        SCOPED_TRACE(check.what);
        EXPECT_EQ(scalar(check.sql), 0);
    }

    // The WGS 84 ensemble and its members.
    const Datum* ensemble = epsg().datumDAO().getByCode(6326);
    ASSERT_NE(ensemble, nullptr);
    EXPECT_TRUE(ensemble->isEnsemble());
    // At least six, so that a dataset with further members still passes.
    EXPECT_GE(scalar("select count(*) from epsg_datumensemblemember where datum_ensemble_code = 6326"), 6);
    const Datum* g730 = epsg().datumDAO().getByCode(1152);
    ASSERT_NE(g730, nullptr);
    // A dynamic datum is tied to a moment in time, so its type and its reference epoch, a year
    // with decimals, are checked together.
    EXPECT_EQ(g730->datumType, static_cast<int>(DatumType::DynamicGeodetic));
    EXPECT_DOUBLE_EQ(g730->frameReferenceEpoch, 1994.0);
}

}  // namespace
