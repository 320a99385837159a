// The reference database read as the program reads it: opened read-only,
// rows read whole by the program's row mappers through its data-access
// base, and real EPSG definitions checked against the dataset.

#include "RefDbTestSupport.h"

#include "db/SQLite.h"
#include "epsg/db/CoordAxisName_DBMapper.h"
#include "epsg/db/CoordAxis_DBMapper.h"
#include "epsg/db/CoordOpMethod_DBMapper.h"
#include "epsg/db/CoordOpParmVal_DBMapper.h"
#include "epsg/db/CoordOpParm_DBMapper.h"
#include "epsg/db/CoordOp_DBMapper.h"
#include "epsg/db/CoordRefSys_DBMapper.h"
#include "epsg/db/CoordSys_DBMapper.h"
#include "epsg/db/Datum_DBMapper.h"
#include "epsg/db/EPSG_Entity_DAO_Base.h"
#include "epsg/db/EPSG_Schema.h"
#include "epsg/db/Ellipsoid_DBMapper.h"
#include "epsg/db/Extent_DBMapper.h"
#include "epsg/db/PrimeMeridian_DBMapper.h"
#include "epsg/db/UOM_DBMapper.h"
#include "epsg/model/EPSGDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <vector>

namespace {

using namespace Domain::EPSG;

// Reads one table by code through the program's mapper; resolves nothing.
template <class T, class Mapper>
class TableReader : public EPSG_Entity_DAO_Base<T> {
public:
    TableReader(DB::SQLite& db, int schemaState, const std::string& table, const std::string& codeColumn)
        : EPSG_Entity_DAO_Base<T>(db, table, codeColumn, "", "", false, EPSG_DAO::lowestUserCode,
                                  std::make_unique<Mapper>(db, schemaState))
    {
    }
    void resolveReferences(T&) override {}
    bool update(const T&) override { return false; }
    bool insert(const T&) override { return false; }
};

class ReferenceDbContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        found_ = new RefDbTest::ReferenceDatabase(RefDbTest::referenceDatabase());
        if (found_->path.empty())
            return;
        db_ = new DB::SQLite(found_->path, DB::SQLite::ReadOnly);
        state_ = EPSG_Schema::readSchemaState(db_);
    }

    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
        delete found_;
        found_ = nullptr;
    }

    void SetUp() override
    {
        if (!found_->skipReason.empty())
            GTEST_SKIP() << found_->skipReason;
        ASSERT_TRUE(found_->failure.empty()) << found_->failure;
        ASSERT_NE(db_, nullptr);
        DB::SQLite& db = *db_;
        crs = std::make_unique<TableReader<CoordRefSys, CoordRefSys_DBMapper>>(
            db, state_, "epsg_coordinatereferencesystem", "coord_ref_sys_code");
        cs = std::make_unique<TableReader<CoordSys, CoordSys_DBMapper>>(db, state_, "epsg_coordinatesystem",
                                                                         "coord_sys_code");
        axisNames = std::make_unique<TableReader<CoordAxisName, CoordAxisName_DBMapper>>(
            db, state_, "epsg_coordinateaxisname", "coord_axis_name_code");
        datums = std::make_unique<TableReader<Datum, Datum_DBMapper>>(db, state_, "epsg_datum", "datum_code");
        ellipsoids = std::make_unique<TableReader<Ellipsoid, Ellipsoid_DBMapper>>(db, state_, "epsg_ellipsoid",
                                                                                  "ellipsoid_code");
        meridians = std::make_unique<TableReader<PrimeMeridian, PrimeMeridian_DBMapper>>(
            db, state_, "epsg_primemeridian", "prime_meridian_code");
        units = std::make_unique<TableReader<UOM, UOM_DBMapper>>(db, state_, "epsg_unitofmeasure", "uom_code");
        ops = std::make_unique<TableReader<CoordOp, CoordOp_DBMapper>>(db, state_, "epsg_coordoperation",
                                                                        "coord_op_code");
        methods = std::make_unique<TableReader<CoordOpMethod, CoordOpMethod_DBMapper>>(
            db, state_, "epsg_coordoperationmethod", "coord_op_method_code");
        parameters = std::make_unique<TableReader<CoordOpParm, CoordOpParm_DBMapper>>(
            db, state_, "epsg_coordoperationparam", "parameter_code");
        extents = std::make_unique<TableReader<Extent, Extent_DBMapper>>(db, state_, "epsg_extent", "extent_code");
    }

    DB::SQLite& db() { return *db_; }

    std::int64_t scalar(const std::string& sql) { return db().executeScalarInt64(sql); }

    // The axes of a coordinate system in their order.
    std::vector<CoordAxis> axesOf(int coordSysCode)
    {
        std::vector<CoordAxis> axes;
        CoordAxis_DBMapper mapper(db(), state_);
        auto row = db().query("select * from epsg_coordinateaxis where coord_sys_code = " +
                              std::to_string(coordSysCode) + " order by coord_axis_order");
        if (row) {
            do {
                axes.emplace_back();
                mapper.readRow(*row, axes.back());
            } while (row->next());
        }
        return axes;
    }

    // The values of an operation in its method's order, as the program's
    // data access reads them (joined with the method's parameter usages).
    std::vector<CoordOpParmVal> valuesOf(const CoordOp& op)
    {
        std::vector<CoordOpParmVal> values;
        CoordOpParmVal_DBMapper mapper(db(), state_);
        auto row = db().query(
            "select pv.parameter_code as parameter_code, pv.coord_op_code as coord_op_code, "
            "pv.coord_op_method_code as coord_op_method_code, pv.parameter_value as parameter_value, "
            "pv.param_value_file_ref as param_value_file_ref, pv.uom_code as uom_code, "
            "pu.param_sign_reversal as param_sign_reversal from epsg_coordoperationparamvalue pv "
            "inner join epsg_coordoperationparamusage pu on (pu.parameter_code = pv.parameter_code and "
            "pu.coord_op_method_code = pv.coord_op_method_code) where pv.coord_op_code = " +
            std::to_string(op.code) + " and pv.coord_op_method_code = " + std::to_string(op.methodCode) +
            " order by pu.sort_order");
        if (row) {
            do {
                values.emplace_back();
                mapper.readRow(*row, values.back());
            } while (row->next());
        }
        return values;
    }

    std::vector<int> stepsOf(int concatenatedCode)
    {
        std::vector<int> steps;
        auto row = db().query("select single_operation_code from epsg_coordoperationpath where "
                              "concat_operation_code = " +
                              std::to_string(concatenatedCode) + " order by op_path_step");
        if (row) {
            do {
                steps.push_back(row->columnInt(0));
            } while (row->next());
        }
        return steps;
    }

    // The operations between two CRSs in the program's sense: every one from
    // a to b, and those from b to a whose method runs backwards.
    std::vector<CoordOp*> operationsBetween(int a, int b)
    {
        std::vector<CoordOp*> list;
        auto row = db().query("select coord_op_code from epsg_coordoperation where (source_crs_code = " +
                              std::to_string(a) + " and target_crs_code = " + std::to_string(b) +
                              ") or (source_crs_code = " + std::to_string(b) + " and target_crs_code = " +
                              std::to_string(a) + ") order by coord_op_code");
        std::vector<int> codes;
        if (row) {
            do {
                codes.push_back(row->columnInt(0));
            } while (row->next());
        }
        for (int code : codes) {
            CoordOp* op = ops->getByCode(code);
            if (op == nullptr)
                continue;
            if (op->sourceCRSCode == a || reversible(*op))
                list.push_back(op);
        }
        return list;
    }

    bool reversible(const CoordOp& op)
    {
        if (op.coordOpType == static_cast<int>(CoordOpType::ConcatenatedOperation)) {
            for (int step : stepsOf(op.code)) {
                CoordOp* s = ops->getByCode(step);
                if (s == nullptr || !reversible(*s))
                    return false;
            }
            return true;
        }
        const CoordOpMethod* method = methods->getByCode(op.methodCode);
        return method != nullptr && method->reverseOp;
    }

    static RefDbTest::ReferenceDatabase* found_;
    static DB::SQLite* db_;
    static int state_;

    std::unique_ptr<TableReader<CoordRefSys, CoordRefSys_DBMapper>> crs;
    std::unique_ptr<TableReader<CoordSys, CoordSys_DBMapper>> cs;
    std::unique_ptr<TableReader<CoordAxisName, CoordAxisName_DBMapper>> axisNames;
    std::unique_ptr<TableReader<Datum, Datum_DBMapper>> datums;
    std::unique_ptr<TableReader<Ellipsoid, Ellipsoid_DBMapper>> ellipsoids;
    std::unique_ptr<TableReader<PrimeMeridian, PrimeMeridian_DBMapper>> meridians;
    std::unique_ptr<TableReader<UOM, UOM_DBMapper>> units;
    std::unique_ptr<TableReader<CoordOp, CoordOp_DBMapper>> ops;
    std::unique_ptr<TableReader<CoordOpMethod, CoordOpMethod_DBMapper>> methods;
    std::unique_ptr<TableReader<CoordOpParm, CoordOpParm_DBMapper>> parameters;
    std::unique_ptr<TableReader<Extent, Extent_DBMapper>> extents;
};

RefDbTest::ReferenceDatabase* ReferenceDbContentTest::found_ = nullptr;
DB::SQLite* ReferenceDbContentTest::db_ = nullptr;
int ReferenceDbContentTest::state_ = 0;

TEST_F(ReferenceDbContentTest, HasTheProgramsSchemaColumnForColumn)
{
    EXPECT_EQ(EPSG_Schema::readUserVersion(db()), 11);
    EXPECT_EQ(state_, 2);

    DB::SQLite fresh(":memory:", DB::SQLite::ReadWrite);
    EPSG_Schema::createSchema(fresh);
    auto tables = fresh.query("select name from sqlite_master where type = 'table' order by name");
    ASSERT_TRUE(tables);
    int tableCount = 0;
    do {
        const std::string table = tables->columnText(0);
        SCOPED_TRACE(table);
        ++tableCount;
        const std::string columns = "select group_concat(name || ' ' || type || ' ' || \"notnull\", ', ') from "
                                    "(select * from pragma_table_info('" +
                                    table + "') order by cid)";
        auto expected = fresh.query(columns);
        auto actual = db().query(columns);
        ASSERT_TRUE(expected && actual);
        EXPECT_EQ(actual->columnText(0), expected->columnText(0));
    } while (tables->next());
    EXPECT_EQ(tableCount, 18);
    EXPECT_EQ(scalar("select count(*) from sqlite_master where type = 'index' and name = 'epsg_usage_index'"), 1);
}

TEST_F(ReferenceDbContentTest, StatesTheEpsgVersionOfItsSource)
{
    // As the program reads the version of a reference database.
    auto row = db().query("select version_number, version_date from epsg_versionhistory "
                          "order by version_history_code desc limit 1");
    ASSERT_TRUE(row);
    const std::string version = row->columnText(0);
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d{3})"))) << version;
    EXPECT_GT(row->getDate(1), 0.0) << row->columnText(1);

    const std::string projDb = Tools::RefDB::locateProjDb();
    if (!projDb.empty() && std::getenv("MARVOLEN_REFERENCE_DB") == nullptr) {
        EXPECT_EQ(version, Tools::RefDB::readProjDbInfo(projDb).epsgVersion);
    }
}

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
    double semiMinor;
    int conversion;
    int method;
    std::vector<int> parameterCodes;
    std::vector<double> values;
    std::vector<int> valueUnits;
};

TEST_F(ReferenceDbContentTest, ProjectedCRSsCarryTheirWholeDefinition)
{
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
        const CoordRefSys* projected = crs->getByCode(c.code);
        ASSERT_NE(projected, nullptr);
        EXPECT_EQ(projected->name, c.name);
        EXPECT_TRUE(projected->isProjected());
        EXPECT_EQ(projected->coordSysCode, c.coordSys);
        EXPECT_EQ(projected->baseCRSCode, c.baseCRS);
        EXPECT_EQ(projected->projectionCode, c.conversion);
        EXPECT_FALSE(projected->metaData.deprecated);
        EXPECT_TRUE(projected->showCRS);

        const CoordSys* system = cs->getByCode(c.coordSys);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->dimension, 2);
        EXPECT_EQ(system->coordSysType, static_cast<int>(CoordSysType::Cartesian));
        const std::vector<CoordAxis> axes = axesOf(c.coordSys);
        ASSERT_EQ(axes.size(), 2u);
        const char* orientations[] = {"east", "north"};
        const char* names[] = {"Easting", "Northing"};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(axes[i].order, static_cast<int>(i + 1));
            EXPECT_EQ(axes[i].orientation, orientations[i]);
            EXPECT_EQ(axes[i].uomCode, c.axisUnit);
            const CoordAxisName* axisName = axisNames->getByCode(axes[i].axisNameCode);
            ASSERT_NE(axisName, nullptr);
            EXPECT_EQ(axisName->name, names[i]);
        }

        const CoordRefSys* base = crs->getByCode(c.baseCRS);
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->isGeographic());
        EXPECT_FALSE(base->isGeographic3D());
        EXPECT_EQ(base->datumCode, c.datum);
        const Datum* datum = datums->getByCode(c.datum);
        ASSERT_NE(datum, nullptr);
        EXPECT_EQ(datum->ellipsoidCode, c.ellipsoid);
        EXPECT_EQ(datum->primeMeridianCode, 8901);
        const Ellipsoid* ellipsoid = ellipsoids->getByCode(c.ellipsoid);
        ASSERT_NE(ellipsoid, nullptr);
        EXPECT_DOUBLE_EQ(ellipsoid->semiMajorAxis, c.semiMajor);
        EXPECT_DOUBLE_EQ(ellipsoid->inverseFlattening, c.inverseFlattening);
        EXPECT_DOUBLE_EQ(ellipsoid->semiMinorAxis, c.semiMinor);
        EXPECT_EQ(ellipsoid->uomCode, 9001);
        EXPECT_TRUE(ellipsoid->ellipsoidShape);
        const PrimeMeridian* greenwich = meridians->getByCode(8901);
        ASSERT_NE(greenwich, nullptr);
        EXPECT_EQ(greenwich->greenwichLongitude, 0.0);

        const CoordOp* conversion = ops->getByCode(c.conversion);
        ASSERT_NE(conversion, nullptr);
        EXPECT_TRUE(conversion->isConversion());
        EXPECT_EQ(conversion->methodCode, c.method);
        const std::vector<CoordOpParmVal> values = valuesOf(*conversion);
        ASSERT_EQ(values.size(), c.parameterCodes.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(c.parameterCodes[i]);
            EXPECT_EQ(values[i].parameterCode, c.parameterCodes[i]);
            EXPECT_DOUBLE_EQ(values[i].value, c.values[i]);
            EXPECT_EQ(values[i].uomCode, c.valueUnits[i]);
            EXPECT_FALSE(values[i].signReversal);
        }
    }

    // UTM 31N and its usage: the extent of its area of use.
    const CoordRefSys* utm = crs->getByCode(32631);
    ASSERT_NE(utm, nullptr);
    const std::int64_t extentCode =
        scalar("select extent_code from epsg_usage where object_table_name = 'epsg_coordinatereferencesystem' "
               "and object_code = 32631");
    const Extent* extent = extents->getByCode(static_cast<int>(extentCode));
    ASSERT_NE(extent, nullptr);
    EXPECT_DOUBLE_EQ(extent->southBoundLat, 0.0);
    EXPECT_DOUBLE_EQ(extent->westBoundLon, 0.0);
    EXPECT_DOUBLE_EQ(extent->northBoundLat, 84.0);
    EXPECT_DOUBLE_EQ(extent->eastBoundLon, 6.0);

    // The US survey foot keeps its exact built-in ratio.
    const UOM* usFoot = units->getByCode(9003);
    ASSERT_NE(usFoot, nullptr);
    EXPECT_EQ(usFoot->name, "US survey foot");
    EXPECT_EQ(usFoot->targetUOMCode, 9001);
    EXPECT_NEAR(usFoot->factorB / usFoot->factorC, 1200.0 / 3937.0, 1e-15);
}

TEST_F(ReferenceDbContentTest, HelmertTransformationHasItsSevenValuesWithUnitsAndReversal)
{
    const CoordOp* op = ops->getByCode(1314);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "OSGB36 to WGS 84 (6)");
    EXPECT_TRUE(op->isTransformation());
    EXPECT_EQ(op->sourceCRSCode, 4277);
    EXPECT_EQ(op->targetCRSCode, 4326);
    EXPECT_EQ(op->methodCode, 9606);
    EXPECT_DOUBLE_EQ(op->accuracy, 2.0);
    const CoordOpMethod* method = methods->getByCode(9606);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->name, "Position Vector transformation (geog2D domain)");
    EXPECT_TRUE(method->reverseOp);

    struct Expected {
        int code;
        double value;
        int unit;
    };
    const std::vector<Expected> expected = {{8605, 446.448, 9001},  {8606, -125.157, 9001}, {8607, 542.06, 9001},
                                            {8608, 0.15, 9104},     {8609, 0.247, 9104},    {8610, 0.842, 9104},
                                            {8611, -20.489, 9202}};
    const std::vector<CoordOpParmVal> values = valuesOf(*op);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(values[i].parameterCode, expected[i].code);
        EXPECT_DOUBLE_EQ(values[i].value, expected[i].value);
        EXPECT_EQ(values[i].uomCode, expected[i].unit);
        EXPECT_TRUE(values[i].signReversal);
    }
    const UOM* arcSecond = units->getByCode(9104);
    const UOM* ppm = units->getByCode(9202);
    ASSERT_NE(arcSecond, nullptr);
    ASSERT_NE(ppm, nullptr);
    EXPECT_EQ(arcSecond->name, "arc-second");
    EXPECT_NEAR(arcSecond->factorB / arcSecond->factorC, M_PI / 648000.0, 1e-18);
    EXPECT_EQ(ppm->name, "parts per million");
    EXPECT_DOUBLE_EQ(ppm->factorB / ppm->factorC, 1e-6);
    const CoordOpParm* tx = parameters->getByCode(8605);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->name, "X-axis translation");
}

TEST_F(ReferenceDbContentTest, NTv2TransformationNamesItsGridFile)
{
    const CoordOp* op = ops->getByCode(1313);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "NAD27 to NAD83 (4)");
    EXPECT_EQ(op->sourceCRSCode, 4267);
    EXPECT_EQ(op->targetCRSCode, 4269);
    EXPECT_EQ(op->methodCode, 9615);
    const CoordOpMethod* method = methods->getByCode(9615);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->name, "NTv2");
    EXPECT_TRUE(method->reverseOp);

    const std::vector<CoordOpParmVal> values = valuesOf(*op);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].parameterCode, 8656);
    EXPECT_EQ(values[0].fileRef, "NTv2_0.gsb");
    EXPECT_EQ(values[0].uomCode, 0);
    const CoordOpParm* file = parameters->getByCode(8656);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "Latitude and longitude difference file");

    // Every NTv2 operation names a file; NADCON names its pair.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation o where o.coord_op_method_code = 9615 and not exists "
                     "(select 1 from epsg_coordoperationparamvalue v where v.coord_op_code = o.coord_op_code "
                     "and v.parameter_code = 8656 and v.param_value_file_ref like '%_%')"),
              0);
    EXPECT_GT(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9615"), 50);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1241 "
                     "and param_value_file_ref in ('conus.las', 'conus.los')"),
              2);
}

TEST_F(ReferenceDbContentTest, ConcatenatedOperationListsItsStepsInOrder)
{
    const CoordOp* op = ops->getByCode(8047);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->name, "ED50 to WGS 84 (15)");
    EXPECT_TRUE(op->isConcatenated());
    EXPECT_EQ(op->methodCode, 0);
    const std::vector<int> steps = stepsOf(8047);
    ASSERT_EQ(steps, (std::vector<int>{1147, 1146}));

    // The steps chain from the source to the target.
    int at = op->sourceCRSCode;
    for (int code : steps) {
        const CoordOp* step = ops->getByCode(code);
        ASSERT_NE(step, nullptr);
        EXPECT_TRUE(step->isTransformation());
        ASSERT_EQ(step->sourceCRSCode, at);
        at = step->targetCRSCode;
        EXPECT_FALSE(valuesOf(*step).empty());
    }
    EXPECT_EQ(at, op->targetCRSCode);

    // No concatenated operation lacks a step or names a missing one.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation o where o.coord_op_type = 'concatenated operation' "
                     "and (select count(*) from epsg_coordoperationpath p where p.concat_operation_code = "
                     "o.coord_op_code) < 2"),
              0);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationpath p where not exists (select 1 from "
                     "epsg_coordoperation o where o.coord_op_code = p.single_operation_code)"),
              0);
}

TEST_F(ReferenceDbContentTest, OperationsBetweenED50AndWGS84AreFound)
{
    const std::vector<CoordOp*> forward = operationsBetween(4230, 4326);
    EXPECT_GT(forward.size(), 30u);
    bool hasMean = false;
    bool hasChain = false;
    for (const CoordOp* op : forward) {
        hasMean = hasMean || op->code == 1133;
        hasChain = hasChain || op->code == 8047;
        EXPECT_TRUE((op->sourceCRSCode == 4230 && op->targetCRSCode == 4326) ||
                    (op->sourceCRSCode == 4326 && op->targetCRSCode == 4230));
    }
    EXPECT_TRUE(hasMean);
    EXPECT_TRUE(hasChain);

    // Asked the other way round, the reversible ones come back.
    const std::vector<CoordOp*> backward = operationsBetween(4326, 4230);
    EXPECT_EQ(backward.size(), forward.size());

    const CoordOp* mean = ops->getByCode(1133);
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->name, "ED50 to WGS 84 (1)");
    const std::vector<CoordOpParmVal> values = valuesOf(*mean);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values[0].value, -87.0);
    EXPECT_DOUBLE_EQ(values[1].value, -98.0);
    EXPECT_DOUBLE_EQ(values[2].value, -121.0);
}

TEST_F(ReferenceDbContentTest, HoldsOnlyEpsgRowsAndNoDanglingReferences)
{
    struct Check {
        const char* what;
        const char* sql;
    };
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
    for (const Check& check : checks) {
        SCOPED_TRACE(check.what);
        EXPECT_EQ(scalar(check.sql), 0);
    }

    // The WGS 84 ensemble and its members.
    const Datum* ensemble = datums->getByCode(6326);
    ASSERT_NE(ensemble, nullptr);
    EXPECT_TRUE(ensemble->isEnsemble());
    EXPECT_GE(scalar("select count(*) from epsg_datumensemblemember where datum_ensemble_code = 6326"), 6);
    const Datum* g730 = datums->getByCode(1152);
    ASSERT_NE(g730, nullptr);
    EXPECT_EQ(g730->datumType, static_cast<int>(DatumType::DynamicGeodetic));
    EXPECT_DOUBLE_EQ(g730->frameReferenceEpoch, 1994.0);
}

}  // namespace
