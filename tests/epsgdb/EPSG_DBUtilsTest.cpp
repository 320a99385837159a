/*
 * Checks that ensureWGS84 and ensureGreenwich fill an EPSG database with the missing rows of the
 * WGS 84 chain and leave rows that are already there alone. Each test starts from a fresh fixture:
 * one in-memory set of data-access objects shares a single database and reports to a single
 * recorder. A test calls the function, compares the recorded order of stores, and then looks at
 * the rows themselves. Clearing the caches between these steps matters, because otherwise a lookup
 * could return the object just built instead of what was written.
 */
#include "epsgdb/EPSG_DBUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DAOTestSupport.h"
#include "epsgdb/CoordRefSys_DBMapper.h"
#include "epsgdb/DatumEnsembleMember_DBMapper.h"
#include "epsgdb/Datum_DBMapper.h"
#include "epsgdb/Ellipsoid_DBMapper.h"
#include "epsgdb/PrimeMeridian_DBMapper.h"

using namespace Domain::EPSG;
using namespace DAOTestSupport;

namespace {

const Table pmTable{"epsg_primemeridian", "prime_meridian_code", "prime_meridian_name", "", true, 44000};
const Table ellipsoidTable{"epsg_ellipsoid", "ellipsoid_code", "ellipsoid_name", "", true, 43000};
const Table datumTable{"epsg_datum", "datum_code", "datum_name", "", true, 42000};
// Keyed by the member datum, not by the ensemble, so getByCode(1152) on this table finds the row
// that places datum 1152 in ensemble 6326.
const Table memberTable{"epsg_datumensemblemember", "datum_code", "", "", false, 50000};

// The five data-access objects of the WGS 84 chain on an empty EPSG
// database, each telling one recorder what it stored.
class EPSG_DBUtilsTest : public ::testing::Test {
protected:
    EPSG_DBUtilsTest()
        : db(schemaDb()), pms(*db, pmTable), ellipsoids(*db, ellipsoidTable), datums(*db, datumTable),
          members(*db, memberTable), crss(*db, crsTable), daos{pms, ellipsoids, datums, members, crss}
    {
        // One recorder for all five objects puts their stores in a single list, which is what lets
        // a test check the order across tables.
        for (EPSG_DAO* dao : std::vector<EPSG_DAO*>{&pms, &ellipsoids, &datums, &members, &crss})
            dao->addObserver(&stored);
    }

    void clearCaches()
    {
        for (EPSG_DAO* dao : std::vector<EPSG_DAO*>{&pms, &ellipsoids, &datums, &members, &crss})
            dao->clearCache();
    }
    int rows(const std::string& table) { return rowCount(*db, table); }

    // Must stay declared before the data-access objects: members are initialised in declaration
    // order, and each of those objects is built from *db. It is also destroyed after them.
    std::unique_ptr<DB::SQLite> db;
    PlainDAO<PrimeMeridian, PrimeMeridian_DBMapper> pms;
    PlainDAO<Ellipsoid, Ellipsoid_DBMapper> ellipsoids;
    PlainDAO<Datum, Datum_DBMapper> datums;
    PlainDAO<DatumEnsembleMember, DatumEnsembleMember_DBMapper> members;
    PlainDAO<CoordRefSys, CoordRefSys_DBMapper> crss;
    WGS84ChainDAOs daos;
    RecordingObserver stored;
};

TEST_F(EPSG_DBUtilsTest, EmptyDatabaseGetsTheWholeChainInOrder)
{
    CoordRefSys* crs = ensureWGS84(daos, true);
    // ASSERT_NE ends the test here on null, so the dereferences below are never reached with a
    // null pointer.
    ASSERT_NE(crs, nullptr);
    EXPECT_EQ(crs->code, 4979);
    EXPECT_EQ(crs, crss.getByCode(4979));  // the data-access object's instance
    // Six stores for five tables: two datums are written, 1152 and 6326, with the ensemble member
    // row stored between them.
    EXPECT_EQ(stored.heard, (std::vector<EntityType>{EntityType::PM, EntityType::Ellipsoid, EntityType::Datum,
                                                     EntityType::DatumEnsembleMember, EntityType::Datum,
                                                     EntityType::CRS}));

    // Read back from the rows.
    clearCaches();
    const PrimeMeridian* pm = pms.getByCode(8901);
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->name, "Greenwich");
    EXPECT_EQ(pm->greenwichLongitude, 0.0);
    EXPECT_EQ(pm->uomCode, 9102);
    EXPECT_EQ(pm->metaData.remarks, "");

    const Ellipsoid* ellipsoid = ellipsoids.getByCode(7030);
    ASSERT_NE(ellipsoid, nullptr);
    EXPECT_EQ(ellipsoid->name, "WGS 84");
    EXPECT_EQ(ellipsoid->semiMajorAxis, 6378137.0);
    EXPECT_EQ(ellipsoid->uomCode, 9001);
    EXPECT_EQ(ellipsoid->inverseFlattening, 298.257223563);
    // The shape is given by semi-major axis and inverse flattening, so the semi-minor axis stays
    // 0.
    EXPECT_EQ(ellipsoid->semiMinorAxis, 0.0);
    EXPECT_FALSE(ellipsoid->ellipsoidShape);
    EXPECT_EQ(ellipsoid->metaData.remarks, "Generated");

    const Datum* transit = datums.getByCode(1152);
    ASSERT_NE(transit, nullptr);
    EXPECT_EQ(transit->name, "World Geodetic System 1984 (Transit)");
    EXPECT_EQ(transit->datumType, static_cast<int>(DatumType::DynamicGeodetic));
    EXPECT_EQ(transit->ellipsoidCode, 7030);
    EXPECT_EQ(transit->primeMeridianCode, 8901);
    EXPECT_EQ(transit->frameReferenceEpoch, 1984.0);
    EXPECT_EQ(transit->conventionalRSCode, 1024);
    EXPECT_EQ(transit->metaData.remarks, "Generated");

    const DatumEnsembleMember* member = members.getByCode(1152);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->ensembleCode, 6326);
    EXPECT_EQ(member->sequence, 0);

    const Datum* ensemble = datums.getByCode(6326);
    ASSERT_NE(ensemble, nullptr);
    EXPECT_EQ(ensemble->name, "World Geodetic System 1984 ensemble");
    EXPECT_EQ(ensemble->datumType, static_cast<int>(DatumType::Ensemble));
    // The ensemble row carries no ellipsoid or prime meridian code; those sit on its member, datum
    // 1152.
    EXPECT_EQ(ensemble->ellipsoidCode, 0);
    EXPECT_EQ(ensemble->primeMeridianCode, 0);
    EXPECT_EQ(ensemble->metaData.remarks, "Generated");

    const CoordRefSys* read = crss.getByCode(4979);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "WGS 84");
    EXPECT_EQ(read->crsKind, static_cast<int>(CRSKind::Geographic3D));
    EXPECT_EQ(read->coordSysCode, 6423);
    EXPECT_EQ(read->datumCode, 6326);
    EXPECT_EQ(read->baseCRSCode, 0);
    EXPECT_EQ(read->projectionCode, 0);
    EXPECT_TRUE(read->showCRS);
    EXPECT_EQ(read->metaData.remarks, "Generated");
    EXPECT_EQ(read->metaData.data_source, "USER");

    // A second call adds nothing; the 2D CRS then comes alone.
    stored.heard.clear();
    // The instance is fetched again for the comparison, since the pointer from the first call
    // predates clearCaches().
    EXPECT_EQ(ensureWGS84(daos, true), crss.getByCode(4979));
    EXPECT_TRUE(stored.heard.empty());
    CoordRefSys* crs2D = ensureWGS84(daos, false);
    ASSERT_NE(crs2D, nullptr);
    EXPECT_EQ(crs2D->code, 4326);
    EXPECT_EQ(crs2D->coordSysCode, 6422);
    EXPECT_EQ(crs2D->crsKind, static_cast<int>(CRSKind::Geographic2D));
    EXPECT_EQ(stored.heard, (std::vector<EntityType>{EntityType::CRS}));
    // Totals after all three calls: the 2D CRS reused the chain, so only the CRS table grew, to
    // 4979 and 4326.
    for (const char* table : {"epsg_primemeridian", "epsg_ellipsoid", "epsg_datumensemblemember"})
        EXPECT_EQ(rows(table), 1) << table;
    EXPECT_EQ(rows("epsg_datum"), 2);
    EXPECT_EQ(rows("epsg_coordinatereferencesystem"), 2);
}

TEST_F(EPSG_DBUtilsTest, ExistingRowsAreNeverChanged)
{
    // A 4326 on another datum, a Greenwich of another name, and an ensemble
    // whose only member is another datum.
    db->executeScript(
        "insert into epsg_coordinatereferencesystem (coord_ref_sys_code, coord_ref_sys_name, "
        "coord_ref_sys_kind, coord_sys_code, datum_code, show_crs, data_source, revision_date, deprecated) "
        "values (4326, 'My WGS', 'geographic 2D', 6422, 6258, 1, 'USER', '2024-01-01', 0);"
        "insert into epsg_primemeridian (prime_meridian_code, prime_meridian_name, greenwich_longitude, uom_code, "
        "data_source, revision_date, deprecated) values (8901, 'Greenwich (mine)', 0, 9122, 'USER', "
        "'2024-01-01', 0);"
        "insert into epsg_datumensemblemember (datum_ensemble_code, datum_code, datum_sequence) "
        "values (6326, 1166, 3);");

    CoordRefSys* crs = ensureWGS84(daos, false);
    ASSERT_NE(crs, nullptr);
    EXPECT_EQ(crs->name, "My WGS");
    EXPECT_EQ(crs->datumCode, 6258);
    // The existing 4326 does not end the work early: the missing ellipsoid and both datums are
    // still added. Prime meridian, member and CRS are absent from the list because their rows were
    // found.
    EXPECT_EQ(stored.heard,
              (std::vector<EntityType>{EntityType::Ellipsoid, EntityType::Datum, EntityType::Datum}));

    clearCaches();
    EXPECT_EQ(pms.getByCode(8901)->name, "Greenwich (mine)");
    EXPECT_EQ(pms.getByCode(8901)->uomCode, 9122);
    EXPECT_EQ(rows("epsg_datumensemblemember"), 1);
    // The count of 1 above would also hold if the row had been replaced, so this pins it to datum
    // 1166.
    EXPECT_EQ(rowCount(*db, "epsg_datumensemblemember", "datum_code = 1166"), 1);
}

TEST_F(EPSG_DBUtilsTest, EnsureGreenwichAddsOnlyWhenMissing)
{
    ensureGreenwich(pms);
    // The repeat must find the row from the first call: two calls, one row and one store event.
    ensureGreenwich(pms);
    EXPECT_EQ(rows("epsg_primemeridian"), 1);
    EXPECT_EQ(stored.heard, (std::vector<EntityType>{EntityType::PM}));
    EXPECT_EQ(rows("epsg_ellipsoid"), 0);
}

TEST_F(EPSG_DBUtilsTest, CRSThatCannotBeStoredGivesNull)
{
    // The trigger refuses inserts only, so looking up the CRS still works and the failure comes at
    // the store step.
    db->executeStatement(
        "create trigger refuse_crs before insert on epsg_coordinatereferencesystem "
        "begin select raise(abort, 'refused'); end");
    EXPECT_EQ(ensureWGS84(daos, false), nullptr);
    EXPECT_EQ(rows("epsg_coordinatereferencesystem"), 0);
    // The steps before it stand.
    EXPECT_EQ(rows("epsg_datum"), 2);
    // The refused CRS must not linger in the cache, where a later getByCode could return an object
    // that has no row.
    EXPECT_EQ(crss.cacheSize(), 0u);
}

TEST_F(EPSG_DBUtilsTest, ReturnedCRSStaysWithTheDAOWhenCachingIsOff)
{
    crss.setCaching(false);
    // The test reads the CRS after the call and never deletes it, so the data-access object has to
    // keep it alive even without caching.
    CoordRefSys* crs = ensureWGS84(daos, false);
    ASSERT_NE(crs, nullptr);
    EXPECT_EQ(crs->code, 4326);
    EXPECT_EQ(crs->name, "WGS 84");
    EXPECT_EQ(rows("epsg_coordinatereferencesystem"), 1);
}

}  // namespace
