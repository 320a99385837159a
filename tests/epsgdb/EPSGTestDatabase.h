/*
 * Gives the EPSG database tests a known set of rows and the means to see what the code under test
 * did to files and observers. The same rows go either into memory, for tests of reading and
 * storing, or into a file inside a TempDir, for tests of opening. The bytes of such a file, taken
 * before and after, show whether it was touched. The observer keeps its calls in one list that a
 * test compares with the expected sequence.
 */
#pragma once

// Helpers of the EPSG database tests: a small dictionary of real EPSG rows
// (WGS 84, ED50, UTM zone 31N and a few operations between them) in an
// in-memory database, temporary folders, an observer that records what it
// hears, and file bytes.

#include "db/SQLite.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/EPSG_Schema.h"
#include "epsg/model/EPSGDefinitions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace EPSGTestDatabase {

using namespace Domain::EPSG;

// The rows, in the current layout. Rows are entered out of order where the
// order of reading must come from a column (axis order, sort order,
// op_path_step, datum_sequence).
inline const char* const fixtureRows = R"SQL(
insert into epsg_unitofmeasure values (9001, 'metre', 'length', 9001, 1, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_unitofmeasure values (9002, 'foot', 'length', 9001, 0.3048, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_unitofmeasure values (9101, 'radian', 'angle', 9101, 1, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_unitofmeasure values (9102, 'degree', 'angle', 9101, 3.14159265358979, 180, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_unitofmeasure values (9201, 'unity', 'scale', 9201, 1, 1, null, null, 'EPSG', '2020-01-01', null, 0);

insert into epsg_coordinateaxisname values (9901, 'Geodetic latitude', null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinateaxisname values (9902, 'Geodetic longitude', null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinateaxisname values (9906, 'Easting', null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinateaxisname values (9907, 'Northing', null, null, null, 'EPSG', '2020-01-01', null, 0);

insert into epsg_coordinatesystem values (4400, 'Cartesian 2D CS. Axes: easting, northing (E,N). UoM: m.', 'Cartesian', 2, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinatesystem values (6422, 'Ellipsoidal 2D CS. Axes: latitude, longitude. UoM: degree', 'ellipsoidal', 2, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinatesystem values (1024, 'No axes', 'Cartesian', 0, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinatesystem values (4499, 'Height only (3 listed, 1 axis present)', 'Cartesian', 3, null, null, 'EPSG', '2020-01-01', null, 0);

insert into epsg_coordinateaxis values (2, 4400, 9907, 'north', 'N', 9001, 2);
insert into epsg_coordinateaxis values (1, 4400, 9906, 'east', 'E', 9001, 1);
insert into epsg_coordinateaxis values (107, 6422, 9902, 'east', 'Lon', 9102, 2);
insert into epsg_coordinateaxis values (106, 6422, 9901, 'north', 'Lat', 9102, 1);
insert into epsg_coordinateaxis values (999, 4499, 9999, 'up', 'H', 9001, 3);

insert into epsg_ellipsoid values (7030, 'WGS 84', 6378137, 9001, 298.257223563, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7022, 'International 1924', 6378388, 9001, 297, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_primemeridian values (8901, 'Greenwich', 0, 9102, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_primemeridian values (8903, 'Paris', 2.33722917, 9102, null, null, 'EPSG', '2020-01-01', null, 0);

insert into epsg_datum values (6326, 'World Geodetic System 1984 ensemble', 'ensemble', null, null, null, null, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, 1024, null, null, null, null);
insert into epsg_datum values (1166, 'World Geodetic System 1984 (Transit)', 'dynamic geodetic', 'Defined through Transit observations.', null, 7030, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, 1024, null, 1984.0, null, null);
insert into epsg_datum values (1152, 'World Geodetic System 1984 (G730)', 'dynamic geodetic', 'G730 origin.', null, 7022, 8903, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, 1024, null, 1994.0, null, null);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', 'Fundamental point: Potsdam.', '1950', 7022, 8901, 1297, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_datum values (6999, 'Ensemble without members', 'ensemble', null, null, 7022, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_datumensemblemember values (6326, 1152, 2);
insert into epsg_datumensemblemember values (6326, 1166, 1);

insert into epsg_coordinatereferencesystem values (4326, 'WGS 84', 1262, 'geographic 2D', 6422, 6326, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (4230, 'ED50', 1297, 'geographic 2D', 6422, 6230, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (32631, 'WGS 84 / UTM zone 31N', 2060, 'projected', 4400, null, 4326, 16031, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (5000, 'Based on itself', 1262, 'projected', 4400, null, 5000, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (5001, 'Cycle A', 1262, 'projected', 4400, null, 5002, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (5002, 'Cycle B', 1262, 'projected', 4400, null, 5001, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);

insert into epsg_coordoperationmethod values (9807, 'Transverse Mercator', 1, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationmethod values (9603, 'Geocentric translations (geog2D domain)', 1, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationmethod values (1099, 'One-way test method', 0, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8801, 'Latitude of natural origin', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8802, 'Longitude of natural origin', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8805, 'Scale factor at natural origin', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8806, 'False easting', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8807, 'False northing', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8605, 'X-axis translation', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8606, 'Y-axis translation', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparam values (8607, 'Z-axis translation', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordoperationparamusage values (9807, 8807, 5, 'No');
insert into epsg_coordoperationparamusage values (9807, 8801, 1, 'No');
insert into epsg_coordoperationparamusage values (9807, 8806, 4, 'No');
insert into epsg_coordoperationparamusage values (9807, 8802, 2, 'No');
insert into epsg_coordoperationparamusage values (9807, 8805, 3, 'No');
insert into epsg_coordoperationparamusage values (9603, 8607, 3, 'Yes');
insert into epsg_coordoperationparamusage values (9603, 8605, 1, 'Yes');
insert into epsg_coordoperationparamusage values (9603, 8606, 2, 'Yes');
insert into epsg_coordoperationparamusage values (1099, 8605, 1, 'No');

insert into epsg_coordoperation values (16031, 'UTM zone 31N', 'conversion', null, null, null, null, 2060, null, null, 9807, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperation values (1133, 'ED50 to WGS 84 (1)', 'transformation', 4230, 4326, 'DMA-mean', 1, 1297, null, 10, 9603, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperation values (1100, 'WGS 84 to ED50 (reversible)', 'transformation', 4326, 4230, null, 1, 1297, null, 10, 9603, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperation values (1101, 'WGS 84 to ED50 (one way)', 'transformation', 4326, 4230, null, 1, 1297, null, 10, 1099, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperation values (1102, 'ED50 to WGS 84 (deprecated)', 'transformation', 4230, 4326, null, 1, 1297, null, 10, 9603, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 1);
insert into epsg_coordoperation values (8047, 'ED50 to WGS 84 (chain)', 'concatenated operation', 4230, 4326, null, 1, 1297, null, 10, null, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationpath values (8047, 1100, 2);
insert into epsg_coordoperationpath values (8047, 1133, 1);
insert into epsg_coordoperationpath values (1133, 1100, 1);

insert into epsg_coordoperationparamvalue values (16031, 9807, 8807, 0, null, 9001);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8801, 0, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8806, 500000, null, 9001);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8802, 3, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8805, 0.9996, null, 9201);
insert into epsg_coordoperationparamvalue values (1133, 9603, 8605, -87, null, 9001);
insert into epsg_coordoperationparamvalue values (1133, 9603, 8606, -98, null, 9001);
insert into epsg_coordoperationparamvalue values (1133, 9603, 8607, -121, null, 9001);
insert into epsg_coordoperationparamvalue values (1133, 9603, 8801, 5, null, 9001);
insert into epsg_coordoperationparamvalue values (1100, 9603, 8605, 87, null, 9001);
insert into epsg_coordoperationparamvalue values (1100, 9603, 8606, 98, null, 9001);
insert into epsg_coordoperationparamvalue values (1100, 9603, 8607, 121, null, 9001);

insert into epsg_extent values (1262, 'World', 'World.', -90, -180, 90, 180, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_extent values (1297, 'Europe - ED50 by country', 'Europe - west.', 34.88, -10.56, 84.73, 39.65, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_extent values (2060, 'World - N hemisphere - 0E to 6E', 'Between 0E and 6E, northern hemisphere.', 0, 0, 84, 6, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_scope values (1024, 'Not known.', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_scope values (1027, 'Geodesy.', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_scope values (1183, 'Horizontal component of 3D system.', null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_usage values (100, 'epsg_coordinatereferencesystem', 4326, 1262, 1183);
insert into epsg_usage values (101, 'epsg_coordinatereferencesystem', 32631, 2060, 1024);
insert into epsg_usage values (201, 'epsg_coordinatereferencesystem', 4230, 1297, 1027);
insert into epsg_usage values (200, 'epsg_coordinatereferencesystem', 4230, 1262, 1024);
insert into epsg_usage values (300, 'epsg_datum', 6230, 1297, 1027);
insert into epsg_usage values (400, 'epsg_coordoperation', 1133, 1297, 1027);
)SQL";

// An in-memory working database holding the fixture rows.
inline std::unique_ptr<EPSG_DB> fixtureDB()
{
    // The empty text is the data folder, and true skips the populator, so the tables hold the
    // fixture rows alone even while a test has a populator installed.
    auto db = EPSG_DB::openInMemoryWorkingDB("", true);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a pointer. After a failure here the function therefore goes on.
    EXPECT_FALSE(db->hasError()) << db->errorText();
    // Several rows are awkward on purpose of the tests: CRS 5000 is based on itself, and 5001 and
    // 5002 on each other, so a reader that follows the base CRS needs an end. Coordinate system
    // 1024 has no axes, while 4499 announces 3 dimensions, has one axis row and names axis name
    // 9999, which has no row. Operation 1133 carries a value for parameter 8801, which the usage
    // rows of method 9603 do not list. Changing such a row can take the point out of a test.
    db->connection().executeScript(fixtureRows);
    return db;
}

// Table and condition are put into the SQL as they are, so they must be valid SQL text. The
// default condition "1" is true for every row: for epsg_coordinateaxis the fixture gives 5.
inline int rowCount(EPSG_DB& db, const std::string& table, const std::string& where = "1")
{
    return db.connection().executeScalar("select count(*) from " + table + " where " + where);
}

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        // The counter is shared by the objects of one process and the process number separates
        // test programs running side by side. In process 812 the first two folders end in "-812-0"
        // and "-812-1".
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("marvolen-epsgdb-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process numbers are used again by the system, so a run that was killed before its
        // destructors ran may have left a folder of this very name. Without the removal its old
        // files would be found by the new test.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Declare a TempDir before the databases opened in it. Local objects are destroyed in reverse
    // order, so the databases then close before their folder is removed.
    ~TempDir()
    {
        // A destructor that throws ends the program, so a failed removal is taken as an error code
        // and ignored. The folder then stays behind, and the test result does not change.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two objects with one path would both remove the folder, the first of them while the other is
    // still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // This joins the path and creates nothing, so it also serves for files that must not exist.
    // The name may hold a folder: "missing/user.db" gives a path whose folder is absent as well.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Reads in binary mode so that no line ending is translated and two results compare byte for byte.
// A file that cannot be opened gives an empty string, the same as a file of 0 bytes. The whole
// content is held in memory, which suits files as small as the fixtures.
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file with the current schema and the fixture rows, stamped version.
inline void writeFixtureFile(const std::string& path, int version = EPSG_Schema::currentVersion)
{
    // The file is opened directly and not through EPSG_DB, so no version check, upgrade or
    // populator runs. That is how a test gets a file whose version EPSG_DB refuses.
    DB::SQLite db(path, DB::SQLite::ReadWrite);
    // Made by a test: no sync to the disk for every row.
    db.executeStatement("pragma synchronous = off;");
    // The schema must come first, because the rows are inserted into its tables. It is the current
    // layout whatever version is asked for.
    db.executeScript(EPSG_Schema::script());
    // The inserts list no columns, so values are matched by position. A column added to a table of
    // the schema needs a value in each of that table's rows, or the script fails. Order matters to
    // the tests as well: ensemble 6326 lists member 1152 before 1166 although their sequence
    // numbers are 2 and 1, and chain 8047 lists step 2 before step 1. A reader that takes rows as
    // they come gets both wrong.
    db.executeScript(fixtureRows);
    // The number is only a stamp and alters no table. With 9 or 10 the caller must change the
    // tables itself to get an older layout; with 12 or -1 the layout stays the current one, so a
    // refusal can come from the number alone. It is written last, so it is the number that
    // remains.
    db.executeStatement("pragma user_version = " + std::to_string(version));
}

// Records what an EPSG database tells it, in order: the entity type's short
// name, "databaseChanged" or "databaseClosed".
class RecordingDBObserver : public EPSG_DB_Observer {
public:
    // The type is kept as text so that entity changes and events of the whole database fit into
    // one list and their order can be compared. A stored CRS, for example, adds "CRS".
    void entitiesChanged(EntityType type) override { heard.push_back(entityTypeShortName(type)); }
    void databaseChanged() override { heard.push_back("databaseChanged"); }
    // This is called while the database is being closed. An observer that is destroyed earlier
    // must therefore be removed from the database first.
    void databaseClosed() override { heard.push_back("databaseClosed"); }

    // The list grows until a test clears it. Clearing between two steps lets a test look at the
    // second step alone, without the events of the first.
    std::vector<std::string> heard;
};

}  // namespace EPSGTestDatabase
