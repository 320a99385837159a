// The model's perimeters as they are read and as a run takes them: files
// that cross themselves warn, exclusions that miss the survey are noted, a
// perimeter that cannot be read is reported once.

#include "commondata/CommonModuleData.h"

#include "obn/OBNModuleData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Domain::CommonModuleData;

namespace {

// Nodes keep the order given, and that order makes the edges: each node joins the next and the
// last closes back to the first. The same corners in another order give another perimeter.
PreplotPolygon polygonOf(const std::vector<std::pair<double, double>>& points)
{
    PreplotPolygon polygon;
    for (const auto& [x, y] : points)
        polygon.addNode(x, y);
    polygon.resetAdjustedNodes();
    return polygon;
}

Domain::ExdatParms csvFile(const std::string& path)
{
    Domain::ExdatParms parms;
    parms.Type = 1;
    parms.Format = "xy";
    parms.Delimited = true;
    parms.DataFilePath = path;
    return parms;
}

// The edge from node 2 (1000, 0) to node 3 (0, 1000) and the closing edge from node 4 (1000, 1000)
// to node 1 (0, 0) are the diagonals, which meet at (500, 500). Messages name an edge by its end
// nodes counted from 1, hence "edges 2-3 and 4-1".
const std::vector<std::pair<double, double>> BOW_TIE = {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}};
const std::vector<std::pair<double, double>> SQUARE = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

}  // namespace

TEST(CommonModuleDataPerimeters, RunCheckWarnsOfCrossingsAndNotesExclusionsOutside)
{
    CommonModuleData model("");
    model.project.general.survey_type = 0;
    model.project.geometry.polyfile_parms.DataFilePath = "/in/survey.csv";
    model.surveyPolygon = polygonOf(BOW_TIE);
    PreplotPolygonParms inside, crossing, outside;
    inside.DataFilePath = "/in/inside.csv";
    crossing.DataFilePath = "/in/crossing.csv";
    outside.DataFilePath = "/in/outside.csv";
    // Files and polygons are paired by position: the path in a message comes from the entry with
    // the polygon's index, so both lists must keep the same order.
    model.project.geometry.excl_polyfile_parms = {inside, crossing, outside};
    // In the lower lobe of the bow-tie; the middle one a bow-tie itself.
    model.exclusionPolygons = {polygonOf({{450, 100}, {550, 100}, {550, 200}, {450, 200}}),
                               polygonOf({{450, 100}, {550, 100}, {450, 200}, {550, 200}}),
                               polygonOf({{100, 400}, {200, 400}, {200, 600}})};
    const CommonModuleData::PerimeterFindings findings = model.checkPerimeters();
    EXPECT_EQ(findings.warnings,
              (std::vector<std::string>{"File: /in/survey.csv\nSurvey perimeter crosses itself: edges 2-3 and 4-1 "
                                        "cross at E 500.00 N 500.00. Check the order of its nodes.",
                                        "File: /in/crossing.csv\nExclusion perimeter crosses itself: edges 2-3 and "
                                        "4-1 cross at E 500.00 N 150.00. Check the order of its nodes."}));
    // The third exclusion lies beside the waist of the bow-tie: at N 400 the survey runs from E
    // 400 to E 600, but the exclusion ends at E 200. It is within the survey's extents, so
    // comparing extents would not find it. The self-crossing exclusion does meet the survey and
    // gets no note.
    EXPECT_EQ(findings.notes, std::vector<std::string>{"Exclusion perimeter /in/outside.csv does not meet the survey "
                                                       "perimeter: it excludes nothing."});

    // Mended: nothing to say.
    model.surveyPolygon = polygonOf(SQUARE);
    // The inner exclusion stays, while the list of files still has three entries; an entry without
    // a polygon brings no finding.
    model.exclusionPolygons.resize(1);
    const CommonModuleData::PerimeterFindings clean = model.checkPerimeters();
    EXPECT_TRUE(clean.warnings.empty());
    EXPECT_TRUE(clean.notes.empty());
}

TEST(CommonModuleDataPerimeters, RunCheckOfOBNPerimeters)
{
    CommonModuleData model("");
    model.project.general.survey_type = 2;
    model.project.obn.source_polygon_mode = 0;  // computed: no file
    model.project.obn.receiver_file_type = 1;
    OBNReceiverFileParms row;
    row.DataFilePath = "/in/receivers.csv";
    model.project.obn.receiver_file_parms = {row};
    // In an OBN project the survey polygon is checked as the source perimeter. Being computed
    // here, it is reported without a "File:" line, whereas the receiver's warning names the file
    // of its row.
    model.surveyPolygon = polygonOf(BOW_TIE);
    model.obnData->receiverPerimeters = {polygonOf(BOW_TIE)};
    const CommonModuleData::PerimeterFindings findings = model.checkPerimeters();
    ASSERT_EQ(findings.warnings.size(), 2u);
    // rfind from position 0 can match nowhere but at the start, so a result of 0 means that the
    // text begins with this prefix.
    EXPECT_EQ(findings.warnings[0].rfind("OBN source perimeter crosses itself: edges 2-3 and 4-1", 0), 0u);
    EXPECT_EQ(findings.warnings[1].rfind("File: /in/receivers.csv\nOBN receiver perimeter crosses itself", 0), 0u);
    EXPECT_TRUE(findings.notes.empty());
}

// Reading a file that crosses itself warns at once, as the setup form shows.
TEST(CommonModuleDataPerimeters, ReadingACrossingFileWarns)
{
    TestSupport::TempFolder folder;
    CommonModuleData model("");
    model.project.general.survey_type = 0;
    model.project.geometry.polyfile_parms = csvFile(folder.file("survey.csv", "0,0\n1000,0\n0,1000\n1000,1000\n"));
    PreplotPolygonParms exclusion;
    // The cast assigns just the base part and leaves the exclusion's other parameters as they
    // were. The type set next is a different field from the Type that csvFile fills.
    static_cast<Domain::ExdatParms&>(exclusion) =
        csvFile(folder.file("excl.csv", "100,400\n200,400\n100,600\n200,600\n"));
    exclusion.type = 3;
    model.project.geometry.excl_polyfile_parms = {exclusion};

    model.readSurveyPolygon();
    // A crossing is a warning and not a refusal: the four nodes are kept.
    EXPECT_EQ(model.surveyPolygon.nodes.size(), 4u);
    ASSERT_EQ(model.warnings().size(), 1u);
    EXPECT_EQ(model.warnings()[0], "File: " + model.project.geometry.polyfile_parms.DataFilePath +
                                       "\nSurvey perimeter crosses itself: edges 2-3 and 4-1 cross at E 500.00 N "
                                       "500.00. Check the order of its nodes.");
    // Drops the survey's warning, so that the count of one below belongs to the exclusion alone.
    model.App::ModuleErrorHandler::clear();
    model.readExclusionPolygonFile(exclusion.DataFilePath);
    ASSERT_EQ(model.warnings().size(), 1u);
    EXPECT_EQ(model.warnings()[0].rfind("File: " + exclusion.DataFilePath + "\nExclusion perimeter crosses itself", 0),
              0u);
}

// The reader's error reaches the model once, not once more from each step
// that takes the reader's messages over.
TEST(CommonModuleDataPerimeters, APerimeterOfTwoPointsIsReportedOnce)
{
    TestSupport::TempFolder folder;
    CommonModuleData model("");
    model.project.general.survey_type = 0;
    model.project.geometry.polyfile_parms = csvFile(folder.file("survey.csv", "0,0\n1000,0\n"));
    model.reloadPolygons();
    // Comparing the whole list, not just its first entry, makes a repeated message fail the test.
    EXPECT_EQ(model.errors(), std::vector<std::string>{"File: " + model.project.geometry.polyfile_parms.DataFilePath +
                                                       "\nPolygon has less than 3 nodes"});
    EXPECT_TRUE(model.surveyPolygon.nodes.empty());
}
