// Every column of every project and multi-user database table, written and
// read back through its DAO: a first row by insert, then every value column
// changed by update. Each sample sets every stored field to a value of its
// own (none left at its default), already at the precision it is stored
// with, so a column left out of a list, read into the wrong member or bound
// in the wrong place shows as a changed field or a wrong stored row.

#include "projectdb/MainDB.h"
#include "projectdb/MultiuserDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

// Named, not anonymous: the test files of the folder are compiled in batches.
namespace DaoRoundTrip {

using ProjectDbTest::rows;
using TestSupport::TempFolder;

// The sample for k = 1 and k = 2 differ in every value column; key columns
// of keyed tables stay.
PreplotLine line(int k)
{
    // The tens digit carries k and the rest tells the columns apart: version is 11 on insert and
    // 21 on update, num 12 and 22. The id stays unset here because insert hands it out.
    PreplotLine line;
    line.version = 10 * k + 1;
    line.num = 10 * k + 2;
    line.name = "L" + std::to_string(k);
    line.suffix = "S" + std::to_string(k);
    // Quarters such as 13.25 and 14.75 have an exact binary form, so the value read back can be
    // compared with == and the stored text is predictable.
    line.total_grid_len = 10 * k + 3.25;
    line.total_ellip_len = 10 * k + 4.75;
    // A flag has only two values, so it is true (stored as 1) in the first sample and false in the
    // second. That way the update has to change it as well.
    line.reversed = k == 1;
    line.type = 10 * k + 5;
    line.sub_type = 10 * k + 6;
    return line;
}

// Copies the members into a tuple so that one == compares them all. A member left out here would
// go unchecked on the way back, so a new column needs an entry here as well as in the sample.
auto lineFields(const PreplotLine& l)
{
    return std::tuple(l.id, l.version, l.num, l.name, l.suffix, l.total_grid_len, l.total_ellip_len, l.reversed,
                      l.type, l.sub_type);
}

// The pair preplot_line_id and idx is the key of this table. It is 7 and 3 for either k, so the
// update finds the row that the insert wrote.
PreplotLineSegment segment(int k)
{
    PreplotLineSegment s;
    s.preplot_line_id = 7;
    s.idx = 3;
    // The offsets run up to 18.125, so a step of 10 would make samples overlap: grid_len for k = 1
    // would be 24.125, the same as E1 for k = 2. With a step of 100 no value of one sample turns
    // up in the other.
    const double base = 100.0 * k;
    // fsp and lsp carry four decimals where the other reals carry three. Sixteenths and eighths
    // are both exact in binary, so no rounding blurs the comparison.
    s.fsp = base + 1.0625;
    s.lsp = base + 2.0625;
    s.num_sp = 100 * k + 3;
    s.E1 = base + 4.125;
    s.N1 = base + 5.125;
    s.E2 = base + 6.125;
    s.N2 = base + 7.125;
    s.fspE = base + 8.125;
    s.fspN = base + 9.125;
    s.I1 = base + 10.125;
    s.J1 = base + 11.125;
    s.I2 = base + 12.125;
    s.J2 = base + 13.125;
    s.grid_len = base + 14.125;
    s.grid_az = base + 15.125;
    s.ellip_len = base + 16.125;
    s.for_az = base + 17.125;
    s.back_az = base + 18.125;
    return s;
}

auto segmentFields(const PreplotLineSegment& s)
{
    return std::tuple(s.preplot_line_id, s.idx, s.fsp, s.lsp, s.num_sp, s.E1, s.N1, s.E2, s.N2, s.fspE, s.fspN,
                      s.I1, s.J1, s.I2, s.J2, s.grid_len, s.grid_az, s.ellip_len, s.for_az, s.back_az);
}

// Unlike in a segment, preplot_line_id is a plain value column here, so it moves from 11 to 21
// with the update.
PreplotPoint point(int k)
{
    PreplotPoint p;
    p.preplot_line_id = 10 * k + 1;
    p.num = 10 * k + 2.5;
    p.src_id = 10 * k + 3;
    p.name = "P" + std::to_string(k);
    p.E = 10 * k + 4.5;
    p.N = 10 * k + 5.5;
    p.I = 10 * k + 6.5;
    p.J = 10 * k + 7.5;
    p.lat = 10 * k + 8.5;
    p.lon = 10 * k + 9.5;
    return p;
}

auto pointFields(const PreplotPoint& p)
{
    return std::tuple(p.id, p.preplot_line_id, p.num, p.src_id, p.name, p.E, p.N, p.I, p.J, p.lat, p.lon);
}

PreplotPolygon polygon(int k)
{
    PreplotPolygon p;
    p.version = 10 * k + 1;
    p.type = 10 * k + 2;
    p.sub_type = 10 * k + 3;
    p.idx = 10 * k + 4;
    p.target = 10 * k + 5;
    // The apostrophe would end an SQL string literal if the path were pasted into a statement as
    // it is, so this row also checks how text values reach the database.
    p.file_path = "/data/poly'" + std::to_string(k) + ".txt";
    return p;
}

auto polygonFields(const PreplotPolygon& p)
{
    return std::tuple(p.id, p.version, p.type, p.sub_type, p.idx, p.target, p.file_path);
}

// Keyed like a segment: polygon 7 and idx 3 stay for both samples, and only the four coordinates
// change.
PreplotPolygonNode polygonNode(int k)
{
    PreplotPolygonNode n;
    n.preplot_polygon_id = 7;
    n.idx = 3;
    n.E = 10 * k + 1.5;
    n.N = 10 * k + 2.5;
    n.I = 10 * k + 3.5;
    n.J = 10 * k + 4.5;
    return n;
}

auto polygonNodeFields(const PreplotPolygonNode& n)
{
    return std::tuple(n.preplot_polygon_id, n.idx, n.E, n.N, n.I, n.J);
}

PreplotOBNNodeSet nodeSet(int k)
{
    PreplotOBNNodeSet s;
    s.version = 10 * k + 1;
    s.sub_type = 10 * k + 2;
    return s;
}

auto nodeSetFields(const PreplotOBNNodeSet& s)
{
    return std::tuple(s.id, s.version, s.sub_type);
}

PreplotOBNNode node(int k)
{
    PreplotOBNNode n;
    n.node_set_id = 10 * k + 1;
    n.E = 10 * k + 2.5;
    n.N = 10 * k + 3.5;
    n.line_num = 10 * k + 4.5;
    n.num = 10 * k + 5.5;
    n.status = 10 * k + 6;
    n.I = 10 * k + 7.5;
    n.J = 10 * k + 8.5;
    // Both flags go from true to false, so the update has to clear them and not merely leave them
    // alone.
    n.cable_start = k == 1;
    n.cable_end = k == 1;
    return n;
}

auto nodeFields(const PreplotOBNNode& n)
{
    return std::tuple(n.id, n.node_set_id, n.E, n.N, n.line_num, n.num, n.status, n.I, n.J, n.cable_start,
                      n.cable_end);
}

// Section, parameter name and version form the key and stay the same. The name holds a space and
// an apostrophe, so quoting is tried in the key that the update searches by, not just in inserted
// values.
App::ProjectParmChange parmChange(int k)
{
    App::ProjectParmChange c;
    c.project_section = App::ProjectSection::Geometry;
    c.parm_name = "Line o'direction";
    c.version = 4;
    c.old_val = "old" + std::to_string(k);
    c.new_val = "new" + std::to_string(k);
    c.username = "user" + std::to_string(k);
    // The whole part counts days and the fraction is the time of day: 45001.25 is 2023-03-16 plus
    // a quarter of a day, 06:00. A quarter is exact in binary, and the text form loses nothing at
    // whole hours.
    c.dt = 45000.25 + k;  // 06:00 on 2023-03-16 and 17
    return c;
}

auto parmChangeFields(const App::ProjectParmChange& c)
{
    return std::tuple(c.project_section, c.parm_name, c.version, c.old_val, c.new_val, c.username, c.dt);
}

Domain::PlotBookmark bookmark(int k)
{
    Domain::PlotBookmark b;
    b.name = "B" + std::to_string(k);
    // For k = 1 the bounds are Emin 11.5, Emax 12.5, Nmin 13.5 and Nmax 14.5. Each minimum lies
    // below its maximum, and four different numbers show up a swap of any two.
    b.view = App::MapExtent(10 * k + 1.5, 10 * k + 2.5, 10 * k + 3.5, 10 * k + 4.5);
    // Set the other way round from the flags of the other samples: false on insert, which is the 0
    // in the expected row, and true after the update.
    b.trueScale = k != 1;
    b.orientation = 10 * k + 5;
    return b;
}

// Takes the extent apart into its four bounds, so the comparison does not depend on MapExtent
// having an operator == of its own.
auto bookmarkFields(const Domain::PlotBookmark& b)
{
    return std::tuple(b.id, b.name, b.view.Emin, b.view.Emax, b.view.Nmin, b.view.Nmax, b.trueScale,
                      b.orientation);
}

PreplotPointOfInterest pointOfInterest(int k)
{
    PreplotPointOfInterest p;
    p.E = 10 * k + 1.5;
    p.N = 10 * k + 2.5;
    p.radius = 10 * k + 3.5;
    return p;
}

auto pointOfInterestFields(const PreplotPointOfInterest& p)
{
    return std::tuple(p.id, p.E, p.N, p.radius);
}

PreplotCircle circle(int k)
{
    PreplotCircle c;
    c.centre_E = 10 * k + 1.5;
    c.centre_N = 10 * k + 2.5;
    c.radius = 10 * k + 3.5;
    c.num = 10 * k + 4;
    c.order_num = 10 * k + 5;
    return c;
}

auto circleFields(const PreplotCircle& c)
{
    return std::tuple(c.id, c.centre_E, c.centre_N, c.radius, c.num, c.order_num);
}

Domain::NodeDetourOptions detourOptions(int k)
{
    Domain::NodeDetourOptions o;
    o.mode = 10 * k + 1;
    o.line_num = 10 * k + 2.5;
    o.low_num = 10 * k + 3.5;
    o.high_num = 10 * k + 4.5;
    o.moveout_centre_E = 10 * k + 5.5;
    o.moveout_centre_N = 10 * k + 6.5;
    o.turn_radius = 10 * k + 7.5;
    o.side = 10 * k + 8;
    o.inline_dist = 10 * k + 9.5;
    return o;
}

auto detourOptionsFields(const Domain::NodeDetourOptions& o)
{
    return std::tuple(o.id, o.mode, o.line_num, o.low_num, o.high_num, o.moveout_centre_E, o.moveout_centre_N,
                      o.turn_radius, o.side, o.inline_dist);
}

Domain::NodeDetourCircle detourCircle(int k)
{
    Domain::NodeDetourCircle c;
    c.obn_node_detour_options_id = 10 * k + 1;
    c.preplot_circle_id = 10 * k + 2;
    return c;
}

auto detourCircleFields(const Domain::NodeDetourCircle& c)
{
    return std::tuple(c.id, c.obn_node_detour_options_id, c.preplot_circle_id);
}

// The azimuth and separation sit in the nested parms, but the table keeps them as plain columns
// next to version. The round trip therefore also covers that flattening.
InfillLinesSet infillSet(int k)
{
    InfillLinesSet s;
    s.version = 10 * k + 1;
    s.parms.line_azimuth_deg = 10 * k + 2.5;
    s.parms.line_separation = 10 * k + 3.5;
    return s;
}

auto infillSetFields(const InfillLinesSet& s)
{
    return std::tuple(s.id, s.version, s.parms.line_azimuth_deg, s.parms.line_separation);
}

InfillLinesPolygon infillPolygon(int k)
{
    InfillLinesPolygon p;
    p.infill_lines_set_id = 10 * k + 1;
    p.polygon_id = 10 * k + 2;
    return p;
}

auto infillPolygonFields(const InfillLinesPolygon& p)
{
    return std::tuple(p.id, p.infill_lines_set_id, p.polygon_id);
}

PreplotExclusionSet exclusionSet(int k)
{
    PreplotExclusionSet s;
    s.version = 10 * k + 1;
    s.file_path = "/data/excl" + std::to_string(k) + ".txt";
    return s;
}

auto exclusionSetFields(const PreplotExclusionSet& s)
{
    return std::tuple(s.id, s.version, s.file_path);
}

PreplotExclusionPolygon exclusionPolygon(int k)
{
    PreplotExclusionPolygon p;
    p.preplot_exclusion_set_id = 10 * k + 1;
    p.preplot_polygon_id = 10 * k + 2;
    p.idx = 10 * k + 3;
    return p;
}

auto exclusionPolygonFields(const PreplotExclusionPolygon& p)
{
    return std::tuple(p.id, p.preplot_exclusion_set_id, p.preplot_polygon_id, p.idx);
}

// Built from the name alone. The id is left to insert, which roundTrip checks, and is copied into
// the second sample before the update.
Domain::User user(int k)
{
    return Domain::User("user" + std::to_string(k));
}

auto userFields(const Domain::User& u)
{
    return std::tuple(u.id, u.name);
}

// The path is the same for both samples because it identifies the row, and its apostrophe has to
// survive the key search of the update. Only the date and the user id change.
Domain::FileLock fileLock(int k)
{
    Domain::FileLock lock;
    lock.file_path = "/data/o'brien.prj";
    lock.lock_date = 45000.75 + k;  // 18:00 on 2023-03-16 and 17
    lock.lock_user_id = 10 * k + 1;
    return lock;
}

auto fileLockFields(const Domain::FileLock& l)
{
    return std::tuple(l.file_path, l.lock_date, l.lock_user_id);
}

// Writes make(1) (an id table's row gets id 1), checks the stored row
// (select * of the table, columns in table order) and reads it back; then
// updates the row with make(2) under the same key and reads that back.
template <class Dao, class Make, class Fields>
void roundTrip(Dao& dao, const std::string& path, const std::string& table, Make make, Fields fields,
               const std::string& storedRow)
{
    using Entity = typename Dao::Entity;
    // All tables share this template, so a failed check would otherwise point to the same line for
    // each of them. The trace adds the table's name. A failed ASSERT leaves this call only, and
    // the tables after it are still tested.
    SCOPED_TRACE(table);
    Entity first = make(1);
    ASSERT_TRUE(dao.insert(first, true));
    // The requires expression depends on the DAO's entity type, so an entity without an id member
    // skips the branch instead of failing to compile. The id must be 1 because each table is empty
    // when its turn comes.
    if constexpr (requires { first.id; }) {
        ASSERT_EQ(first.id, 1);
    }
    // Looks at the row by plain SQL and not through the DAO. If insert and select both swapped lat
    // and lon, the value would come back right, and only the stored row would show it.
    EXPECT_EQ(rows(path, "select * from " + table), std::vector<std::string>{storedRow});

    Entity read;
    ASSERT_TRUE(dao.selectOne(read, DB::SQLiteDBFilter()));
    EXPECT_EQ(fields(read), fields(first));

    Entity second = make(2);
    if constexpr (requires { second.id; }) {
        // make(2) does not know the id, and without it the update would not address the inserted
        // row. Keyed tables need no such step, as their samples repeat the key.
        second.id = first.id;
    }
    // Guards the samples themselves: were the two equal, an update that writes nothing would pass
    // the check below.
    ASSERT_NE(fields(second), fields(first));
    ASSERT_TRUE(dao.update(second));
    std::vector<Entity> list;
    ASSERT_TRUE(dao.selectAll(list, DB::SQLiteDBFilter()));
    // Exactly one row shows that the update changed the row in place and added none. It has to be
    // an ASSERT, as list[0] is read next.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(fields(list[0]), fields(second));
}

TEST(DaoRoundTripTest, EveryColumnOfEveryProjectTable)
{
    // Locals are destroyed in reverse order, so with the folder declared first the connection is
    // closed before the folder's destructor runs.
    TempFolder folder;
    const std::string path = folder.path("project.db");
    DB::MainDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    // The samples point at parents that do not exist.
    db.connection()->executeStatement("pragma foreign_keys = off;");

    roundTrip(*db.preplotLineDao, path, "preplot_line", line, lineFields, "1|11|12|L1|S1|13.25|14.75|1|15|16");
    // The table holds I2 ahead of J1, so 112.125 stands before 111.125 here, while segmentFields
    // lists I1, J1, I2, J2. The expected text follows the table and not the struct.
    roundTrip(*db.preplotLineSegmentDao, path, "preplot_line_segment", segment, segmentFields,
              "7|3|101.0625|102.0625|103|104.125|105.125|106.125|107.125|108.125|109.125|110.125|112.125|111.125|"
              "113.125|114.125|115.125|116.125|117.125|118.125");
    roundTrip(*db.preplotPointDao, path, "preplot_point", point, pointFields,
              "1|11|12.5|13|P1|14.5|15.5|16.5|17.5|18.5|19.5");
    roundTrip(*db.preplotPolygonDao, path, "preplot_polygon", polygon, polygonFields,
              "1|11|12|13|14|15|/data/poly'1.txt");
    roundTrip(*db.preplotPolygonNodeDao, path, "preplot_polygon_node", polygonNode, polygonNodeFields,
              "7|3|11.5|12.5|13.5|14.5");
    roundTrip(*db.preplotOBNNodeSetDao, path, "obn_node_set", nodeSet, nodeSetFields, "1|11|12");
    roundTrip(*db.preplotOBNNodeDao, path, "obn_node", node, nodeFields, "1|11|12.5|13.5|14.5|15.5|16|17.5|18.5|1|1");
    // The section is stored as the number of its enumerator. That number is computed here, so the
    // test does not depend on where Geometry stands in the enum.
    roundTrip(*db.projectParmChangeDao, path, "project_parm_change", parmChange, parmChangeFields,
              std::to_string(static_cast<int>(App::ProjectSection::Geometry)) +
                  "|Line o'direction|4|old1|new1|user1|2023-03-16 06:00:00.000");
    roundTrip(*db.plotBookmarkDao, path, "plot_bookmark", bookmark, bookmarkFields, "1|B1|11.5|12.5|13.5|14.5|0|15");
    roundTrip(*db.preplotPointOfInterestDao, path, "point_of_interest", pointOfInterest, pointOfInterestFields,
              "1|11.5|12.5|13.5");
    roundTrip(*db.preplotCircleDao, path, "preplot_circle", circle, circleFields, "1|11.5|12.5|13.5|14|15");
    roundTrip(*db.nodeDetourOptionsDao, path, "obn_node_detour_options", detourOptions, detourOptionsFields,
              "1|11|12.5|13.5|14.5|15.5|16.5|17.5|18|19.5");
    roundTrip(*db.nodeDetourCircleDao, path, "obn_node_detour_circle", detourCircle, detourCircleFields, "1|11|12");
    roundTrip(*db.infillLinesSetDao, path, "infill_lines_set", infillSet, infillSetFields, "1|11|12.5|13.5");
    roundTrip(*db.infillLinesPolygonDao, path, "infill_lines_polygon", infillPolygon, infillPolygonFields,
              "1|11|12");
    roundTrip(*db.preplotExclusionSetDao, path, "preplot_exclusion_set", exclusionSet, exclusionSetFields,
              "1|11|/data/excl1.txt");
    roundTrip(*db.preplotExclusionPolygonDao, path, "preplot_exclusion_polygon", exclusionPolygon,
              exclusionPolygonFields, "1|11|12|13");
}

TEST(DaoRoundTripTest, EveryColumnOfEveryMultiuserTable)
{
    TempFolder folder;
    const std::string path = folder.path("multiuser.db");
    DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    // The lock sample names user 11, while the user table holds only id 1 by then. SQLite keeps
    // this setting per connection and ignores a change inside a transaction, so it is made on the
    // DAOs' own connection before the first insert.
    db.connection()->executeStatement("pragma foreign_keys = off;");

    roundTrip(*db.userDao, path, "user", user, userFields, "1|user1");
    // The date 45001.75 is three quarters into the day, hence 18:00. The path comes first in place
    // of an id, since this table has none.
    roundTrip(*db.fileLockDao, path, "file_lock", fileLock, fileLockFields,
              "/data/o'brien.prj|2023-03-16 18:00:00.000|11");
}

}  // namespace DaoRoundTrip
