#include "epsgbuiltin/EPSG_DB_Populator.h"

#include "db/SQLite.h"
#include "epsgdb/EPSG_Schema.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

struct NamedTable {
    const char* table;
    const char* code;
    const char* name;
};

// Every table whose rows the lists and wizards show by name.
const NamedTable kNamedTables[] = {
    {"epsg_coordinatesystem", "coord_sys_code", "coord_sys_name"},
    {"epsg_coordinatereferencesystem", "coord_ref_sys_code", "coord_ref_sys_name"},
    {"epsg_coordoperation", "coord_op_code", "coord_op_name"},
    {"epsg_coordoperationmethod", "coord_op_method_code", "coord_op_method_name"},
    {"epsg_coordoperationparam", "parameter_code", "parameter_name"},
    {"epsg_coordinateaxisname", "coord_axis_name_code", "coord_axis_name"},
    {"epsg_unitofmeasure", "uom_code", "unit_of_meas_name"},
    {"epsg_datum", "datum_code", "datum_name"},
    {"epsg_ellipsoid", "ellipsoid_code", "ellipsoid_name"},
    {"epsg_primemeridian", "prime_meridian_code", "prime_meridian_name"},
    {"epsg_extent", "extent_code", "extent_name"},
    {"epsg_scope", "scope_code", "scope"},
};

std::map<std::int32_t, std::string> namesOf(DB::SQLite& db, const NamedTable& t)
{
    std::map<std::int32_t, std::string> names;
    auto query = db.prepare(std::string("select ") + t.code + ", " + t.name + " from " + t.table);
    while (auto row = db.step(*query))
        names[row->columnInt(0)] = row->columnText(1);
    return names;
}

// The bundled example's EPSG file names every entity as a new project's file
// does: its coordinate systems were stored before the built-in ones had
// names, and the populator never renames a row it finds, so the wizards
// listed bare codes on the example alone.
TEST(ExampleEPSGFile, NamesEveryEntityAsANewProjectsFileDoes)
{
    namespace fs = std::filesystem;
    TestSupport::TempFolder folder;
    const std::string example = folder.path("Example3D.gpf");
    fs::copy_file(fs::path(TestSupport::testDataDir()) / ".." / ".." / "examples" / "Example3D" / "Example3D.gpf",
                  example);
    DB::SQLite shipped(example, DB::SQLite::ReadOnly);
    DB::SQLite fresh(folder.path("new.gpf"), DB::SQLite::ReadWrite);
    Domain::EPSG::EPSG_Schema::createSchema(fresh);
    Domain::EPSG::EPSG_DB_Populator(fresh).populate();

    for (const NamedTable& t : kNamedTables) {
        SCOPED_TRACE(t.table);
        const auto names = namesOf(shipped, t);
        const auto builtIn = namesOf(fresh, t);
        EXPECT_FALSE(names.empty());
        for (const auto& [code, name] : names) {
            EXPECT_FALSE(name.empty()) << code;
            if (const auto it = builtIn.find(code); it != builtIn.end()) {
                EXPECT_EQ(name, it->second) << code;
            }
        }
        for (const auto& [code, name] : builtIn)
            EXPECT_FALSE(name.empty()) << "built-in " << code;
    }
}

}  // namespace
