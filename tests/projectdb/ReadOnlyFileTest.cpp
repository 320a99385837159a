/*
 * Checks that the repositories and the change manager report failure, and change nothing, when the
 * project database is read-only. The test saves a project, stores a few rows through the
 * repositories while the file can still be written, and then locks it. Each write is run from a
 * table of named calls, after which the row counts must equal those taken before and a read must
 * still succeed.
 */
#include "projectdb/ChangeManager.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PreplotLineRepository.h"

#include "project/MarvolenProjectManager.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ProjectDbTest::rows;
using TestSupport::TempFolder;

// Every write on a file that cannot be written reports false and leaves
// the stored rows as they were.
TEST(ReadOnlyFileTest, EveryWriteReportsFalse)
{
    TempFolder folder;
    MarvolenProject project;
    project.project_file_path = folder.path("Job.mvprj");
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    const std::string path = folder.path("Job.db");

    Domain::PreplotLineRepository lines;
    Domain::PolygonRepository polygons;
    Domain::OBNRepository obn(&polygons);
    // The loop goes through the common base class: all three repositories must point at the same
    // file before the first save.
    for (Domain::Repository* repository : std::initializer_list<Domain::Repository*>{&lines, &polygons, &obn})
        repository->setDatabasePath(path);

    // Rows are stored before the file is locked, so the deletes and the copy below have something
    // to act on.
    PreplotPolygon polygon;
    polygon.type = POLYGON_TYPE_SURVEY;
    polygon.addNode(0, 0);
    polygon.addNode(1, 1);
    ASSERT_TRUE(polygons.savePolygon(1, polygon));
    PreplotOBNNodeVec nodes(2);
    ASSERT_TRUE(obn.saveNodeSets(1, nodes, 0));
    PreplotLineVec some(1), none;
    ASSERT_TRUE(lines.saveLines(1, some, none));

    // Gives one row with four counts joined by commas, which makes the state before and after
    // comparable as a single text.
    const std::string dump = "select (select count(*) from preplot_line) || ',' || "
                             "(select count(*) from preplot_polygon) || ',' || (select count(*) from obn_node) || "
                             "',' || (select count(*) from project_parm_change)";
    const std::vector<std::string> before = rows(path, dump);
    ProjectDbTest::ReadOnlyFile readOnly(path);
    if (!readOnly.active())
        GTEST_SKIP() << "the file cannot be made read-only here";

    // Changed after the project was saved, so that recordChanges has a difference to write.
    project.shot_points.interval = 99.0;
    std::vector<InfillLinesSet> infill(1);
    infill[0].addPolygonNode(0, 0);
    std::vector<Domain::NodeDetourOptions> detours(1);
    PreplotExclusionSet exclusion;
    exclusion.file_path = "/x";
    // Nothing runs while the table is built. The closures hold references to the locals above, and
    // the loop calls them one at a time so that a failure carries the name of its write.
    const std::vector<std::pair<const char*, std::function<bool()>>> writes = {
        {"saveLines", [&] { return lines.saveLines(1, none, none); }},
        {"deleteLines", [&] { return lines.deleteLines(1); }},
        {"savePolygon", [&] { return polygons.savePolygon(1, polygon); }},
        {"deleteByType", [&] { return polygons.deleteByType(1, POLYGON_TYPE_SURVEY); }},
        {"saveExclusionSet", [&] { return polygons.saveExclusionSet(1, exclusion); }},
        {"copyPolygons", [&] { return polygons.copyPolygons(1, 2, POLYGON_TYPE_SURVEY); }},
        {"saveNodeSets", [&] { return obn.saveNodeSets(1, nodes, 0); }},
        {"saveDetourOptions", [&] { return obn.saveDetourOptions(detours); }},
        {"saveInfillLineSets", [&] { return obn.saveInfillLineSets(1, infill); }},
        {"recordChanges", [&] { return Domain::ChangeManager(path).recordChanges(project, "ann"); }},
        {"deleteChangesOfVersion", [&] { return Domain::ChangeManager(path).deleteChangesOfVersion(1); }},
    };
    for (const auto& [name, write] : writes)
        EXPECT_FALSE(write()) << name;
    EXPECT_EQ(rows(path, dump), before);
    EXPECT_TRUE(lines.hasLines(1)) << "reading still works";
}

}  // namespace
