/*
 * Tests the importer that copies an entity, together with whatever it refers to, from one database
 * into another. EPSG codes are kept and their rows overwritten, while user-coded entities receive
 * free codes in the target and the references to them are rewritten. Most tests fill an in-memory
 * source from the reference database, add user entities, import into a second in-memory database
 * and read the result back through its DAOs or by counting rows. The log of one import can be
 * given to a later one as history, which lets it update the earlier copy.
 */
#include "crsservices/Importer.h"

#include "ServicesTestSupport.h"
#include "db/SQLiteTransaction.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/UOM.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Domain::EPSG;
using ServicesTest::countRows;

// Radians in one degree. The projection returns radians, so dividing by this gives degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

std::unique_ptr<EPSG_DB> emptyWorkingDB()
{
    return EPSG_DB::openInMemoryWorkingDB("", true);
}

// A working database holding ED50 / UTM zone 31N and what it uses.
std::unique_ptr<EPSG_DB> sourceWithUTM(EPSG_DB* reference)
{
    auto db = emptyWorkingDB();
    Importer importer(reference, db.get());
    // An EXPECT is used because ASSERT works just in functions returning void. After a failure the
    // database is still returned and the test goes on.
    EXPECT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
    return db;
}

// Relies on coordinate system 4400 and projection 16031, which sourceWithUTM brings in along with
// 23031. The base CRS is given by code and need not be stored yet. A failed ASSERT in here leaves
// this helper, not the calling test.
void storeProjectedCRS(EPSG_DB& db, int code, const std::string& name, int baseCode)
{
    auto crs = std::make_unique<CoordRefSys>();
    crs->code = code;
    crs->name = name;
    crs->crsKind = static_cast<int>(CRSKind::Projected);
    crs->coordSysCode = 4400;
    crs->baseCRSCode = baseCode;
    crs->projectionCode = 16031;
    ASSERT_TRUE(db.coordRefSysDAO().store(std::move(crs)));
}

TEST(Importer, ProjectedCRSArrivesWithEverythingItUsesUnderTheSameCodes)
{
    REQUIRE_REFERENCE_DB(reference);
    auto target = emptyWorkingDB();
    Importer importer(reference, target.get());
    ASSERT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);

    EXPECT_TRUE(target->coordRefSysDAO().exists(4230));
    EXPECT_TRUE(target->datumDAO().exists(6230));
    EXPECT_TRUE(target->ellipsoidDAO().exists(7022));
    EXPECT_TRUE(target->primeMeridianDAO().exists(8901));
    EXPECT_TRUE(target->coordSysDAO().exists(4400));
    // The second coordinate system is the one of the base CRS 4230; 4400 belongs to the projected
    // CRS.
    EXPECT_TRUE(target->coordSysDAO().exists(6422));
    EXPECT_TRUE(target->coordOpDAO().exists(16031));
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_coordinateaxis where coord_sys_code = 4400"), 2);

    // Base CRS, projection, then the CRS itself.
    const std::vector<CRSManagerLogEntry> log = importer.getLog();
    ASSERT_EQ(log.size(), 3u);
    // The third and fourth numbers are the code in the source and the code in the target, equal
    // here because EPSG codes are kept. The fifth is 7 for the two CRSs and 3 for the projection.
    EXPECT_EQ(log[0], (CRSManagerLogEntry{0, 2, 4230, 4230, 7, 1}));
    EXPECT_EQ(log[1], (CRSManagerLogEntry{0, 2, 16031, 16031, 3, 1}));
    EXPECT_EQ(log[2], (CRSManagerLogEntry{0, 2, 23031, 23031, 7, 1}));

    const CoordRefSys* crs = target->coordRefSysDAO().getByCode(23031);
    ASSERT_NE(crs, nullptr);
    EXPECT_EQ(crs->metaData.data_source, "EPSG " + Domain::DBVersion::read(*reference).version);
    // Rules out a version that could not be read: the check above would pass with nothing after
    // the prefix on both sides.
    EXPECT_NE(crs->metaData.data_source, "EPSG ");

    // The copy converts as PROJ does: cs2cs EPSG:23031 EPSG:4230 gives
    // 51.549943607572 4.620259149089 for 612345.678 5712345.678.
    std::string reason;
    // Building the projection from the copy shows that its base CRS, ellipsoid and parameters are
    // linked and usable, beyond their rows being present. The tolerance of 1e-9 degrees is about a
    // tenth of a millimetre on the ground.
    const std::unique_ptr<Projection> projection = createProjection(crs, reason);
    ASSERT_NE(projection, nullptr) << reason;
    double lat = 0.0, lon = 0.0;
    ASSERT_TRUE(projection->inverse(612345.678, 5712345.678, lat, lon));
    EXPECT_NEAR(lat / kDegree, 51.549943607572, 1e-9);
    EXPECT_NEAR(lon / kDegree, 4.620259149089, 1e-9);
}

TEST(Importer, EPSGCodedEntityIsOverwrittenInPlace)
{
    REQUIRE_REFERENCE_DB(reference);
    auto target = sourceWithUTM(reference);
    target->connection().executeStatement(
        "update epsg_coordinatereferencesystem set coord_ref_sys_name = 'changed' where coord_ref_sys_code = 4230");
    // The SQL statement changed the row behind the DAO's back. Notifying the observers keeps an
    // entity read earlier from hiding the change.
    target->notifyObserversNow();
    const long long crsCount = countRows(*target, "select count(*) from epsg_coordinatereferencesystem");
    Importer importer(reference, target.get());
    EXPECT_EQ(importer.importEntity(4230, EntityType::CRS), 4230);
    EXPECT_EQ(target->coordRefSysDAO().getByCode(4230)->name, "ED50");
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_coordinatereferencesystem"), crsCount);

    // These types cannot be imported by themselves, so the answer is 0. The same goes for a code
    // the source does not have.
    for (EntityType type : {EntityType::CoordOpParm, EntityType::CoordOpParmVal, EntityType::DatumEnsembleMember,
                            static_cast<EntityType>(17)})
        EXPECT_EQ(importer.importEntity(4230, type), 0);
    EXPECT_EQ(importer.importEntity(99999999, EntityType::CRS), 0);
    // A request with nothing to import is not a failure, so 0 alone does not tell the two apart;
    // callers have to ask failed as well.
    EXPECT_FALSE(importer.failed());
}

TEST(Importer, UserCRSCopiesAndHistory)
{
    REQUIRE_REFERENCE_DB(reference);
    auto source = sourceWithUTM(reference);
    storeProjectedCRS(*source, 40005, "Local grid", 4230);
    auto target = emptyWorkingDB();

    Importer first(source.get(), target.get());
    // The code 40005 is not carried over: an empty target hands out 40000. A second import without
    // history knows nothing of this copy and makes another one, 40001.
    EXPECT_EQ(first.importEntity(40005, EntityType::CRS), 40000);
    Importer second(source.get(), target.get());
    EXPECT_EQ(second.importEntity(40005, EntityType::CRS), 40001);
    EXPECT_EQ(target->coordRefSysDAO().getByCode(40001)->baseCRSCode, 4230);

    // With the first log as history the first copy is updated.
    Importer third(source.get(), target.get());
    EXPECT_EQ(third.importEntityWithLog(40005, EntityType::CRS, first.getLog()), 40000);
    // Unless it was deleted since.
    std::vector<CRSManagerLogEntry> history = first.getLog();
    // The entry for 40000 is put after the one that records its creation, so the later entry
    // decides. The row is still in the target, but the importer goes by the history and makes a
    // new copy, 40002.
    history.push_back({1, 2, 0, 40000, 7, CRSManagerLogEntry::Deleted});
    Importer fourth(source.get(), target.get());
    EXPECT_EQ(fourth.importEntityWithLog(40005, EntityType::CRS, history), 40002);
}

TEST(Importer, UserCodedRowsGetNewCodesAndOwnersAreRewritten)
{
    REQUIRE_REFERENCE_DB(reference);
    auto source = sourceWithUTM(reference);
    auto target = emptyWorkingDB();

    // A user unit in the source, and an unrelated one under its code in the
    // target.
    auto foot = std::make_unique<UOM>();
    foot->code = 45000;
    foot->name = "survey chain";
    foot->type = 1;
    foot->targetUOMCode = 9001;
    foot->factorB = 20.1168;
    foot->factorC = 1;
    ASSERT_TRUE(source->uomDAO().store(std::move(foot)));
    // Takes the same code in the target under another name, so an importer that went by the code
    // alone would tie the ellipsoid to the wrong unit.
    auto other = std::make_unique<UOM>();
    other->code = 45000;
    other->name = "other unit";
    other->targetUOMCode = 45000;
    ASSERT_TRUE(target->uomDAO().store(std::move(other)));
    auto ellipsoid = std::make_unique<Ellipsoid>();
    ellipsoid->code = 43000;
    ellipsoid->name = "Chain ellipsoid";
    ellipsoid->semiMajorAxis = 317000;
    ellipsoid->inverseFlattening = 300;
    ellipsoid->uomCode = 45000;
    ASSERT_TRUE(source->ellipsoidDAO().store(std::move(ellipsoid)));

    Importer importer(source.get(), target.get());
    const int copied = importer.importEntity(43000, EntityType::Ellipsoid);
    ASSERT_NE(copied, 0);
    // As 45000 is taken, the unit arrives as 45001 and the ellipsoid's reference is changed from
    // 45000 to match.
    EXPECT_EQ(target->ellipsoidDAO().getByCode(copied)->uomCode, 45001);
    EXPECT_EQ(target->uomDAO().getByCode(45001)->name, "survey chain");
    EXPECT_EQ(target->uomDAO().getByCode(45000)->name, "other unit");

    // A user coordinate system whose code the target already uses: the copy
    // takes a new code and its axes name the copy.
    auto cs = std::make_unique<CoordSys>();
    cs->code = 41000;
    cs->name = "Local CS";
    cs->coordSysType = static_cast<int>(CoordSysType::Cartesian);
    cs->dimension = 2;
    ASSERT_TRUE(source->coordSysDAO().store(std::move(cs)));
    const CoordSys* epsgCS = source->coordSysDAO().getByCode(4400);
    for (int i = 0; i < 2; ++i) {
        auto axis = std::make_unique<CoordAxis>();
        // Copying first brings in the EPSG axis's own code and owner, so both have to be replaced
        // afterwards.
        axis->copyFrom(*(i == 0 ? epsgCS->axis1 : epsgCS->axis2));
        axis->code = 33000 + i;
        axis->coordSysCode = 41000;
        ASSERT_TRUE(source->coordAxisDAO().store(std::move(axis)));
    }
    source->notifyObserversNow();  // the system is read again with its axes
    auto taken = std::make_unique<CoordSys>();
    taken->code = 41000;
    taken->name = "Unrelated CS";
    ASSERT_TRUE(target->coordSysDAO().store(std::move(taken)));

    EXPECT_EQ(importer.importEntity(41000, EntityType::CoordSys), 41001);
    // Makes the target read the system again, so that the copy's axis pointers reflect the stored
    // axis rows.
    target->notifyObserversNow();
    const CoordSys* copy = target->coordSysDAO().getByCode(41001);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->axis1, nullptr);
    ASSERT_NE(copy->axis2, nullptr);
    EXPECT_EQ(copy->axis1->coordSysCode, 41001);
    EXPECT_EQ(target->coordSysDAO().getByCode(41000)->name, "Unrelated CS");
    // The unrelated system still has no axis, which shows that no axis was stored under the old
    // owner code 41000.
    EXPECT_EQ(target->coordSysDAO().getByCode(41000)->axis1, nullptr);
}

TEST(Importer, EnsembleDatumArrivesWithItsMembers)
{
    REQUIRE_REFERENCE_DB(reference);
    // The number of members depends on the reference database, so it is counted and compared
    // instead of being fixed here.
    const long long members =
        countRows(*reference, "select count(*) from epsg_datumensemblemember where datum_ensemble_code = 6326");
    if (members == 0)
        GTEST_SKIP() << "the reference database has no WGS 84 ensemble";
    auto target = emptyWorkingDB();
    Importer importer(reference, target.get());
    ASSERT_EQ(importer.importEntity(4326, EntityType::CRS), 4326);
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_datumensemblemember where datum_ensemble_code = 6326"),
              members);
    const Datum* ensemble = target->datumDAO().getByCode(6326);
    ASSERT_NE(ensemble, nullptr);
    EXPECT_EQ(ensemble->ellipsoidCode, 7030);
    EXPECT_EQ(ensemble->primeMeridianCode, 8901);
    // Every member datum came along.
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_datumensemblemember m join epsg_datum d on "
                                 "d.datum_code = m.datum_code where m.datum_ensemble_code = 6326"),
              members);
}

TEST(Importer, CycleOfBaseCRSsEnds)
{
    REQUIRE_REFERENCE_DB(reference);
    auto source = sourceWithUTM(reference);
    // Grid A names Grid B as its base before Grid B exists. The two then refer to each other, and
    // an import that simply followed each base would not end.
    storeProjectedCRS(*source, 40010, "Grid A", 40011);
    storeProjectedCRS(*source, 40011, "Grid B", 40010);
    auto target = emptyWorkingDB();
    Importer importer(source.get(), target.get());
    const int a = importer.importEntity(40010, EntityType::CRS);
    ASSERT_NE(a, 0);
    const int b = target->coordRefSysDAO().getByCode(a)->baseCRSCode;
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    // The new codes are not fixed here; what counts is that the copies point at each other under
    // their new codes and not at 40010 and 40011.
    EXPECT_EQ(target->coordRefSysDAO().getByCode(b)->baseCRSCode, a);
    EXPECT_EQ(target->coordRefSysDAO().getByCode(b)->name, "Grid B");
}

TEST(Importer, FailedImportLeavesNothingBehind)
{
    REQUIRE_REFERENCE_DB(reference);
    auto target = emptyWorkingDB();
    // The trigger refuses the ellipsoid, which 23031 needs through its base CRS and datum, so the
    // import breaks partway and has to be undone as a whole.
    target->connection().executeStatement(
        "create trigger refuse before insert on epsg_ellipsoid begin select raise(abort, 'refused'); end;");
    const auto before = ServicesTest::tableCounts(*target);
    Importer importer(reference, target.get());
    EXPECT_EQ(importer.importEntity(23031, EntityType::CRS), 0);
    EXPECT_TRUE(importer.failed());
    EXPECT_TRUE(importer.getLog().empty());
    EXPECT_EQ(ServicesTest::tableCounts(*target), before);
    // A depth of 0 shows that the failed import closed the transaction it had opened.
    EXPECT_EQ(target->connection().transactionDepth(), 0);
    EXPECT_EQ(target->coordRefSysDAO().getByCode(23031), nullptr);

    // Inside a caller's transaction only the failed import goes: the
    // caller's work stays and its commit succeeds.
    target->connection().executeStatement("drop trigger refuse");
    {
        // The braces end the caller's transaction before the final checks, which then see what was
        // committed.
        DB::SQLiteTransaction caller(target->connection());
        Importer good(reference, target.get());
        EXPECT_EQ(good.importEntity(4230, EntityType::CRS), 4230);
        // Operations are refused this time. CRS 4230 needed none and is already in, while 23031
        // needs projection 16031 and must fail.
        target->connection().executeStatement(
            "create trigger refuse before insert on epsg_coordoperation begin select raise(abort, 'refused'); end;");
        Importer bad(reference, target.get());
        EXPECT_EQ(bad.importEntity(23031, EntityType::CRS), 0);
        // The remaining level is the caller's own: the failed import undid its part without ending
        // the outer transaction.
        EXPECT_EQ(target->connection().transactionDepth(), 1);
        EXPECT_NO_THROW(caller.commit());
    }
    EXPECT_TRUE(target->coordRefSysDAO().exists(4230));
    EXPECT_FALSE(target->coordRefSysDAO().exists(23031));
}

}  // namespace
