/*
 * Looks up axes by coordinate system and order, lists their summaries, and follows them into the
 * three axis pointers of a coordinate system. Some tests change rows by plain SQL on the same
 * connection, past the DAOs, to show which answers are remembered and which are asked again.
 * Comparisons of pointers, not only of codes, show that the DAOs hand out shared cached objects.
 */
#include "epsgdb/CoordAxis_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

TEST(CoordAxis_EPSG_DAO, AxisOfACoordinateSystemByOrder)
{
    auto db = fixtureDB();
    CoordAxis_EPSG_DAO& axes = db->coordAxisDAO();
    CoordAxis* northing = axes.getByCoordSysAndOrder(4400, 2);
    ASSERT_NE(northing, nullptr);
    EXPECT_EQ(northing->code, 2);
    ASSERT_NE(northing->axisName, nullptr);
    EXPECT_EQ(northing->axisName->name, "Northing");
    ASSERT_NE(northing->uom, nullptr);
    EXPECT_EQ(northing->uom->code, 9001);
    // The same address, not merely an equal axis: the second lookup creates no new object.
    EXPECT_EQ(axes.getByCoordSysAndOrder(4400, 2), northing);

    for (int order : {0, 4, -1})
        EXPECT_EQ(axes.getByCoordSysAndOrder(4400, order), nullptr) << order;
    // Order 3 is in range, but system 4400 has only orders 1 and 2 so far. This lookup has to come
    // before the insert, or there would be no earlier miss to get past.
    EXPECT_EQ(axes.getByCoordSysAndOrder(4400, 3), nullptr);

    // An axis added later is found: a miss is asked again.
    db->connection().executeStatement("insert into epsg_coordinateaxis values (3, 4400, 9901, 'up', 'h', 9001, 3)");
    CoordAxis* added = axes.getByCoordSysAndOrder(4400, 3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->code, 3);
}

TEST(CoordAxis_EPSG_DAO, OrderLookupSurvivesAnEmptiedCache)
{
    auto db = fixtureDB();
    CoordAxis_EPSG_DAO& axes = db->coordAxisDAO();
    ASSERT_NE(axes.getByCoordSysAndOrder(6422, 1), nullptr);
    axes.clearCache();
    EXPECT_EQ(axes.cacheSize(), 0u);
    // With nothing cached, the axis has to be loaded from its row again.
    CoordAxis* again = axes.getByCoordSysAndOrder(6422, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->code, 106);
    EXPECT_EQ(again->abbreviation, "Lat");

    // A row that has gone is not answered, and is looked for again.
    db->connection().executeStatement("update epsg_coordinateaxis set coord_axis_code = 108 where "
                                      "coord_axis_code = 106");
    axes.clearCache();
    // A row for system 6422 and order 1 still exists, now under code 108, yet the first lookup
    // gives null: the link from that order to code 106 outlives clearCache(). The miss drops the
    // link, so the second lookup finds 108.
    CoordAxis* moved = axes.getByCoordSysAndOrder(6422, 1);
    EXPECT_EQ(moved, nullptr);
    moved = axes.getByCoordSysAndOrder(6422, 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->code, 108);
}

TEST(CoordAxis_EPSG_DAO, SummariesShowAbbreviationNameOrientationAndUnit)
{
    auto db = fixtureDB();
    std::vector<EntitySummary> list;
    db->coordAxisDAO().summaries(list);
    ASSERT_EQ(list.size(), 5u);
    std::vector<int> codes;
    for (const EntitySummary& summary : list)
        codes.push_back(summary.code);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 106, 107, 999}));
    EXPECT_EQ(list[0].name, "E - Easting(east) - metre");
    EXPECT_EQ(list[3].name, "Lon - Geodetic longitude(east) - degree");
    // Axis name row missing.
    EXPECT_EQ(list[4].name, "");
    EXPECT_FALSE(list[0].deprecated);

    // The list still holds five entries when it is passed in and has two afterwards, so
    // summaries() replaces the contents instead of appending.
    db->coordAxisDAO().summaries(list, FilterFieldByCode("ca.coord_sys_code", 6422));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, 106);
}

// A coordinate system and the axes expected in axis1 to axis3; index 0 of the list belongs to
// order 1.
struct CoordSysCase {
    int code;
    std::vector<int> axes;  // axis codes of orders 1 to 3, 0 for none
};

TEST(CoordSys_EPSG_DAO, AxesUpToTheDimension)
{
    auto db = fixtureDB();
    const CoordSysCase cases[] = {
        {4400, {1, 2, 0}},
        {6422, {106, 107, 0}},
        {1024, {0, 0, 0}},    // dimension 0
        {4499, {0, 0, 999}},  // only an axis of order 3
    };
    for (const CoordSysCase& c : cases) {
        CoordSys* cs = db->coordSysDAO().getByCode(c.code);
        ASSERT_NE(cs, nullptr) << c.code;
        const CoordAxis* axes[] = {cs->axis1, cs->axis2, cs->axis3};
        // A null pointer counts as 0, so 4400 gives 1, 2, 0. For 4499 the gap stays: axis 999
        // remains in the third slot and does not move up to the first.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(axes[i] ? axes[i]->code : 0, c.axes[i]) << c.code << " order " << i + 1;
    }
    CoordSys* geographic = db->coordSysDAO().getByCode(6422);
    // The coordinate system points at the axis DAO's own object, so both ways lead to one address.
    EXPECT_EQ(geographic->axis1, db->coordAxisDAO().getByCode(106));
    EXPECT_EQ(geographic->axis3, nullptr);
}

}  // namespace
