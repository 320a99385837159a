/*
 * Loads coordinate reference systems through their DAO and follows the references from them to
 * coordinate system, axes, datum, projection, extent and scope. The other DAOs of the same
 * database supply those parts, and the tests compare pointers to show that one code leads to one
 * shared object. Further tests cover base codes that lead back to themselves, summaries limited to
 * one kind, and a new CRS stored under a code given by the DAO. Each test has its own fixture
 * database, and with it its own caches.
 */
#include "epsgdb/CoordRefSys_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

TEST(CoordRefSys_EPSG_DAO, ProjectedCRSComesWithItsWholeDefinition)
{
    auto db = fixtureDB();
    CoordRefSys* crs = db->coordRefSysDAO().getByCode(32631);
    ASSERT_NE(crs, nullptr);
    EXPECT_TRUE(crs->isProjected());

    // Coordinate system with its axes by order, and their units.
    ASSERT_NE(crs->coordSys, nullptr);
    EXPECT_EQ(crs->coordSys->code, 4400);
    ASSERT_NE(crs->coordSys->axis1, nullptr);
    ASSERT_NE(crs->coordSys->axis2, nullptr);
    // The system has two axes, so the third place stays null and callers have to check for that.
    EXPECT_EQ(crs->coordSys->axis3, nullptr);
    EXPECT_EQ(crs->coordSys->axis1->abbreviation, "E");
    EXPECT_EQ(crs->coordSys->axis2->abbreviation, "N");
    ASSERT_NE(crs->coordSys->axis1->uom, nullptr);
    EXPECT_EQ(crs->coordSys->axis1->uom->name, "metre");
    ASSERT_NE(crs->coordSys->axis1->axisName, nullptr);
    EXPECT_EQ(crs->coordSys->axis1->axisName->name, "Easting");
    // The factor is 1.0 because the axes are in metres.
    EXPECT_DOUBLE_EQ(crs->gridUnitFactor(), 1.0);

    // The base CRS with its datum: an ensemble completed from its first
    // member, with ellipsoid and prime meridian.
    ASSERT_NE(crs->baseCRS, nullptr);
    // The base is the same object that a direct request for 4326 returns.
    EXPECT_EQ(crs->baseCRS, db->coordRefSysDAO().getByCode(4326));
    Datum* datum = crs->effectiveDatum();
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->code, 6326);
    ASSERT_NE(datum->ellipsoid, nullptr);
    EXPECT_EQ(datum->ellipsoid->code, 7030);
    EXPECT_DOUBLE_EQ(datum->ellipsoid->semiMajorAxis, 6378137.0);
    ASSERT_NE(datum->ellipsoid->uom, nullptr);
    EXPECT_EQ(datum->ellipsoid->uom->code, 9001);
    ASSERT_NE(datum->primeMeridian, nullptr);
    EXPECT_EQ(datum->primeMeridian->name, "Greenwich");
    ASSERT_NE(datum->primeMeridian->uom, nullptr);
    // The unit of the prime meridian leads on to the unit it is converted to, here the radian.
    ASSERT_NE(datum->primeMeridian->uom->targetUOM, nullptr);
    EXPECT_EQ(datum->primeMeridian->uom->targetUOM->name, "radian");

    // The projection with its method's parameters and the values in the
    // method's order (the rows were entered in another order).
    ASSERT_NE(crs->projection, nullptr);
    EXPECT_EQ(crs->projection->code, 16031);
    ASSERT_NE(crs->projection->method, nullptr);
    std::vector<int> parameterCodes;
    for (const CoordOpParm* parm : crs->projection->method->parameters)
        parameterCodes.push_back(parm->code);
    EXPECT_EQ(parameterCodes, (std::vector<int>{8801, 8802, 8805, 8806, 8807}));
    std::vector<int> valueCodes;
    std::vector<double> values;
    for (const CoordOpParmVal* value : crs->projection->parameterValues) {
        valueCodes.push_back(value->parameterCode);
        values.push_back(value->value);
    }
    // Values and parameters must line up index by index: index 2 is 8805 in both lists, with the
    // value 0.9996 and the unit "unity".
    EXPECT_EQ(valueCodes, parameterCodes);
    EXPECT_EQ(values, (std::vector<double>{0, 3, 0.9996, 500000, 0}));
    ASSERT_NE(crs->projection->parameterValues[2]->uom, nullptr);
    EXPECT_EQ(crs->projection->parameterValues[2]->uom->name, "unity");
    EXPECT_TRUE(crs->projection->steps.empty());

    // Extent and scope of its usage.
    ASSERT_NE(crs->extent, nullptr);
    EXPECT_EQ(crs->extent->code, 2060);
    ASSERT_NE(crs->scopeEntity, nullptr);
    EXPECT_EQ(crs->scopeEntity->scope, "Not known.");
    // The extent does not fill the area member as well, so code reading area must expect null even
    // where extent is set.
    EXPECT_EQ(crs->area, nullptr);
}

TEST(CoordRefSys_EPSG_DAO, SharedDefinitionsAreOneObject)
{
    auto db = fixtureDB();
    CoordRefSys* wgs84 = db->coordRefSysDAO().getByCode(4326);
    CoordRefSys* ed50 = db->coordRefSysDAO().getByCode(4230);
    ASSERT_NE(wgs84, nullptr);
    ASSERT_NE(ed50, nullptr);
    // A second request is answered with the same object, so a change made through one pointer is
    // seen through the other.
    EXPECT_EQ(wgs84, db->coordRefSysDAO().getByCode(4326));
    EXPECT_EQ(wgs84->coordSys, ed50->coordSys);
    // Sharing reaches down to the units: the axis of a coordinate system and the unit DAO give the
    // same object for 9102.
    EXPECT_EQ(wgs84->coordSys->axis1->uom, db->uomDAO().getByCode(9102));
    ASSERT_NE(ed50->datum, nullptr);
    // The two CRSs have one prime meridian object between them.
    EXPECT_EQ(ed50->datum->primeMeridian, wgs84->datum->primeMeridian);

    // After the cache is emptied the row is read again into a new object.
    db->coordRefSysDAO().clearCache();
    // Pointers fetched before the clear are not used from here on. The new object is checked by
    // its name.
    CoordRefSys* again = db->coordRefSysDAO().getByCode(4326);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "WGS 84");
}

TEST(CoordRefSys_EPSG_DAO, ExtentAndScopeComeFromTheLowestUsage)
{
    auto db = fixtureDB();
    CoordRefSys* ed50 = db->coordRefSysDAO().getByCode(4230);
    ASSERT_NE(ed50, nullptr);
    ASSERT_NE(ed50->extent, nullptr);
    ASSERT_NE(ed50->scopeEntity, nullptr);
    // Extent 1262 and scope 1024 belong to the same usage, so the two are chosen together.
    EXPECT_EQ(ed50->extent->code, 1262);
    EXPECT_EQ(ed50->scopeEntity->code, 1024);
    EXPECT_EQ(ed50->extent, db->extentDAO().getByCode(1262));
    // No usage: neither.
    CoordRefSys* self = db->coordRefSysDAO().getByCode(5000);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->extent, nullptr);
    EXPECT_EQ(self->scopeEntity, nullptr);
}

TEST(CoordRefSys_EPSG_DAO, BaseCodesOfItselfOrInACycleEnd)
{
    auto db = fixtureDB();
    CoordRefSys* self = db->coordRefSysDAO().getByCode(5000);
    ASSERT_NE(self, nullptr);
    // The base code of 5000 is 5000 itself. It is dropped, so that a walk along the bases ends
    // with null instead of circling.
    EXPECT_EQ(self->baseCRS, nullptr);
    EXPECT_EQ(self->baseGeographicCRS(), nullptr);

    CoordRefSys* a = db->coordRefSysDAO().getByCode(5001);
    ASSERT_NE(a, nullptr);
    CoordRefSys* b = db->coordRefSysDAO().getByCode(5002);
    // 5001 and 5002 name each other as base. Loading has to end and give one object per code, with
    // a pointing to b and b back to a. Unlike the self reference, this ring is kept, so code that
    // follows baseCRS must guard against it.
    EXPECT_EQ(a->baseCRS, b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->baseCRS, a);

    // No base code: no base.
    EXPECT_EQ(db->coordRefSysDAO().getByCode(4326)->baseCRS, nullptr);
}

TEST(CoordRefSys_EPSG_DAO, SummariesCarryTheKind)
{
    auto db = fixtureDB();
    std::vector<EntitySummary> list;
    db->coordRefSysDAO().summaries(list, FilterCRS(2));
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().code, 5000);
    for (const EntitySummary& summary : list)
        EXPECT_EQ(summary.kindText, "projected") << summary.code;
}

TEST(CoordRefSys_EPSG_DAO, StoredNewCRSGetsAUserCodeAndItsReferences)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);
    auto fresh = std::make_unique<CoordRefSys>();
    fresh->name = "ED50 / user grid";
    fresh->crsKind = static_cast<int>(CRSKind::Projected);
    // Only codes are set. The pointers checked below are filled in by the store.
    fresh->coordSysCode = 4400;
    fresh->baseCRSCode = 4230;
    StoredEntity<CoordRefSys> stored = db->coordRefSysDAO().storeNew(std::move(fresh));
    ASSERT_TRUE(stored);
    // User codes for CRSs begin at 40000 in this fixture, and after this store the next free one
    // is 40001.
    EXPECT_EQ(stored->code, 40000);
    // On success the result no longer owns the object: the DAO keeps it and returns the same
    // pointer for 40000.
    EXPECT_FALSE(stored.owned);
    EXPECT_EQ(stored.entity, db->coordRefSysDAO().getByCode(40000));
    ASSERT_NE(stored->baseCRS, nullptr);
    EXPECT_EQ(stored->baseCRS->name, "ED50");
    ASSERT_NE(stored->coordSys, nullptr);
    // The notice names the type "CRS", not CoordRefSys, and is sent once.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CRS"}));
    EXPECT_EQ(db->coordRefSysDAO().nextUserCode(), 40001);
    // The observer is a local that dies before db, so it must be removed here.
    db->removeObserver(&observer);
}

}  // namespace
