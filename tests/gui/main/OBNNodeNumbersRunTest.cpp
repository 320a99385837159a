// The numbers of OBN nodes read into a new OBN project before its first
// run: what the model shows and the database holds is what the run's node
// SPS and CSV files write. In the main window, with a secondary CRS, a run
// and a node moved on the plot change no node's numbers anywhere.

#include "MainTestSupport.h"

#include "commondata/CommonModuleData.h"
#include "crsservices/Importer.h"
#include "gui/main/MainForm.h"
#include "obn/OBNModuleData.h"
#include "output/PreplotOutputDriver.h"
#include "plotedit/PlotEditorOBN.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using Position = std::pair<long, long>;  // E and N in decimetres
using Numbers = std::pair<double, double>;  // line and node

Position at(double E, double N) { return {std::lround(E * 10), std::lround(N * 10)}; }

std::map<Position, Numbers> numbersOf(const PreplotOBNNodeVec& nodes)
{
    std::map<Position, Numbers> out;
    for (const PreplotOBNNode& n : nodes)
        if (n.hasStatus0or3())
            out[at(n.E, n.N)] = {n.line_num, n.num};
    return out;
}

std::map<Position, Numbers> storedNumbers(const MarvolenProject& project)
{
    Domain::PolygonRepository polygons;
    polygons.setDatabasePath(project.databasePath());
    Domain::OBNRepository repository(&polygons);
    repository.setDatabasePath(project.databasePath());
    PreplotOBNNodeVec stored;
    repository.loadNodeSets(project.current_version, stored, OBN_NODE_SET_SUB_TYPE_1);
    return numbersOf(stored);
}

// The R records of the node SPS file (SPS 2.1 columns).
std::map<Position, Numbers> spsNumbers(const std::string& path)
{
    std::map<Position, Numbers> out;
    std::ifstream in(path);
    for (std::string r; std::getline(in, r);)
        if (r.size() > 65 && r[0] == 'R')
            out[at(std::stod(r.substr(46, 9)), std::stod(r.substr(55, 10)))] = {std::stod(r.substr(1, 10)),
                                                                              std::stod(r.substr(11, 10))};
    return out;
}

// Comma-separated rows after a header: line, node, E and N in the given
// columns.
std::map<Position, Numbers> csvRowNumbers(std::istream& in, std::array<std::size_t, 4> columns)
{
    std::map<Position, Numbers> out;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string s; std::getline(fields, s, ',');)
            f.push_back(s);
        if (f.size() > *std::max_element(columns.begin(), columns.end()))
            out[at(std::stod(f[columns[2]]), std::stod(f[columns[3]]))] = {std::stod(f[columns[0]]),
                                                                             std::stod(f[columns[1]])};
    }
    return out;
}

// The node CSV file: line, point, instrument code, E, N.
std::map<Position, Numbers> csvNumbers(const std::string& path)
{
    std::ifstream in(path);
    return csvRowNumbers(in, {0, 1, 3, 4});
}

// The node shapefile's attribute table as GDAL reads it.
std::map<Position, Numbers> shapefileNumbers(const std::string& path)
{
    const TestSupport::ToolResult r = TestSupport::runTool(
        {"/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", path, "-select", "LineNum,NodeNum,Easting,Northing"});
    std::stringstream in(r.out);
    return csvRowNumbers(in, {0, 1, 2, 3});
}

// The node at (E, N) selected for a move on the plot: its index, -1 when
// no node is there.
int selectNodeToMove(Domain::PlotEditorOBN& editor, const PreplotOBNNodeVec& nodes, double E, double N)
{
    editor.setOperation(Domain::OBN_EDIT_MOVE);
    int index = -1;
    if (Domain::PlotEditorOBN::findNodeAt(nodes, E, N, 1.0, index))
        editor.toggleNodeSelection(index);
    return index;
}

// The numbers of every file a run writes for its nodes, by position.
struct WrittenNumbers {
    std::map<Position, Numbers> sps, csv, shapefile;
};

WrittenNumbers writtenNumbers(const std::string& root)
{
    WrittenNumbers w{spsNumbers(root + ".R"), csvNumbers(root + ".R.csv"), {}};
    if (!TestSupport::systemTool("ogr2ogr").empty())
        w.shapefile = shapefileNumbers(root + ".obn_nodes.shp");
    return w;
}

// The nodes of a file of the secondary CRS carry the numbers of the nodes
// at their places in the primary CRS: the same numbers, every node moved
// by one datum shift (within a metre over the survey).
void expectSameNodesShifted(const std::map<Position, Numbers>& primary, const std::map<Position, Numbers>& secondary,
                            const char* file)
{
    SCOPED_TRACE(file);
    std::map<Numbers, Position> at;
    for (const auto& [place, numbers] : primary)
        at[numbers] = place;
    ASSERT_EQ(secondary.size(), primary.size());
    std::optional<Position> shift;
    for (const auto& [place, numbers] : secondary) {
        const auto it = at.find(numbers);
        ASSERT_NE(it, at.end()) << "line " << numbers.first << ", node " << numbers.second;
        const Position d{place.first - it->second.first, place.second - it->second.second};
        if (!shift)
            shift = d;
        EXPECT_LE(std::abs(d.first - shift->first) + std::abs(d.second - shift->second), 10)
            << "line " << numbers.first << ", node " << numbers.second;
    }
}

class OBNNodeNumbersRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<MainTest::Isolation>();
        rig = std::make_unique<MainTest::ControllerRig>();
    }

    // A new project made OBN on WGS 84 / UTM 31N, nothing read yet; the
    // node file written beside it.
    MarvolenProject& newOBNProject(const std::string& name)
    {
        const std::string folder = iso->folder.path("projects");
        fs::create_directories(folder);
        EXPECT_TRUE(rig->controller->newProject(folder + "/" + name));
        MarvolenProject& p = rig->controller->project();
        p.general.survey_type = 2;
        p.geodetic.selected_crs_code = 32631;
        {
            using namespace Domain::EPSG;
            installBuiltInRowsPopulator();
            auto reference = EPSG_DB::openReferenceDB(referenceDBPath(MainTest::referenceFolder()), "");
            auto gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
            Importer(reference.get(), gpf.get()).importEntity(32631, EntityType::CRS);
        }
        rig->controller->projectChanged(7);
        std::ofstream nodes(folder + "/nodes.csv");
        for (int j = 0; j <= 5; ++j)
            for (int i = 0; i <= 5; ++i)
                nodes << 500900 + 200 * i << ',' << 6001200 + 200 * j << '\n';
        OBNReceiverFileParms row;
        row.Type = 1;
        row.Format = "xy";
        row.Delimited = true;
        row.DataFilePath = folder + "/nodes.csv";
        p.obn.receiver_file_parms = {row};
        p.obn.max_rcvr_dist = 300.0;
        p.obn.offset_radius = 500.0;
        p.output.output_sps_r = true;
        p.output.output_csv = true;
        return p;
    }

    // Saves, runs the run tool and compares the model, the database, both
    // node files and the node shapefile.
    void expectShownStoredAndWrittenAgree(const MarvolenProject& p)
    {
        const auto shown = numbersOf(rig->controller->model()->obnData->workingNodes);
        ASSERT_EQ(shown.size(), 36u);
        ASSERT_TRUE(rig->controller->saveProject());
        EXPECT_EQ(storedNumbers(p), shown);
        const TestSupport::ToolResult run =
            TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), p.project_file_path});
        ASSERT_TRUE(run.ran);
        EXPECT_EQ(spsNumbers(p.outputPathPattern() + ".R"), shown) << run.out << run.err;
        EXPECT_EQ(csvNumbers(p.outputPathPattern() + ".R.csv"), shown) << run.out << run.err;
        if (!TestSupport::systemTool("ogr2ogr").empty()) {
            EXPECT_EQ(shapefileNumbers(p.outputPathPattern() + ".obn_nodes.shp"), shown);
        }
        EXPECT_EQ(storedNumbers(p), shown);
    }

    std::unique_ptr<MainTest::Isolation> iso;
    MainTest::Messages messages;
    std::unique_ptr<MainTest::ControllerRig> rig;
};

// The node file read by the OBN panel (a new file, its reload) and by the
// receiver file list, each with no later change that prepares the model.
TEST_F(OBNNodeNumbersRunTest, NodesReadBeforeTheFirstRunAreNumberedAsTheRunWritesThem)
{
    struct Case {
        const char* label;
        void (*read)(Domain::CommonModuleData&, const std::string&);
    };
    const Case cases[] = {
        {"node file set", [](Domain::CommonModuleData& m, const std::string& path) { m.addOBNReceiverFile(0, path); }},
        {"node file added to the list",
         [](Domain::CommonModuleData& m, const std::string& path) { m.readOBNReceiverFile(0, path); }},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MarvolenProject& p = newOBNProject("Nodes" + std::to_string(++k));
        c.read(*rig->controller->model(), p.obn.receiver_file_parms.front().DataFilePath);
        // The grid's automatic origin is the source perimeter's corner, the
        // offset radius of 500 m south-west of the first node (E/25 and
        // N/6.25 of a grid at 0,0 give 20036, 960192).
        const auto shown = numbersOf(rig->controller->model()->obnData->workingNodes);
        ASSERT_EQ(shown.count(at(500900, 6001200)), 1u);
        EXPECT_EQ(shown.at(at(500900, 6001200)), Numbers(20.0, 80.0));
        expectShownStoredAndWrittenAgree(p);
        if (HasFatalFailure())
            return;
        // Another node file after the run: 100 m further east.
        std::ofstream nodes(p.obn.receiver_file_parms.front().DataFilePath, std::ios::trunc);
        for (int j = 0; j <= 5; ++j)
            for (int i = 0; i <= 5; ++i)
                nodes << 501000 + 200 * i << ',' << 6001200 + 200 * j << '\n';
        nodes.close();
        c.read(*rig->controller->model(), p.obn.receiver_file_parms.front().DataFilePath);
        expectShownStoredAndWrittenAgree(p);
    }
}

// A node moved on the plot, by a drag or by the move-by dialog, is the
// same node in a new place: it keeps its line and node number (180 m east
// is seven lines over, 20 m north three bins and more), numbered by bin or
// consecutively. The plot shows them, and the database, a run's files and
// a second run's agree; on other first bin numbers it is numbered as its
// first place is.
TEST_F(OBNNodeNumbersRunTest, AMovedNodeKeepsItsLineAndNodeNumber)
{
    using Move = void (*)(Domain::PlotEditorOBN&, const PreplotOBNNode&);
    const std::pair<const char*, Move> moves[] = {
        {"drag", [](Domain::PlotEditorOBN& e, const PreplotOBNNode& n) { e.moveNodes(n.E + 180.0, n.N + 20.0); }},
        {"move-by dialog",
         [](Domain::PlotEditorOBN& e, const PreplotOBNNode&) {
             Domain::MoveObjectParms by;
             by.kind = Domain::MOVE_DELTA_EN;
             by.value1 = 180.0;
             by.value2 = 20.0;
             e.moveNodesBy(by);
         }},
    };
    // Line 28 (E/25 from the origin); node 144 (N/6.25) by bin, the ninth
    // node from 1001 by 2 consecutively.
    const std::pair<int, Numbers> modes[] = {{0, {28.0, 144.0}}, {1, {28.0, 1017.0}}};
    int k = 0;
    for (const auto& [label, move] : moves)
        for (const auto& [mode, numbers] : modes) {
            SCOPED_TRACE(std::string(label) + (mode ? ", consecutive" : ", by bin"));
            MarvolenProject& p = newOBNProject("Moved" + std::to_string(++k));
            p.obn.node_numbering_mode = mode;
            p.obn.node_numbering_start = 1001;
            p.obn.node_numbering_inc = 2;
            Domain::CommonModuleData& model = *rig->controller->model();
            model.addOBNReceiverFile(0, p.obn.receiver_file_parms.front().DataFilePath);
            Domain::PlotEditorOBN editor(model);
            const int index = selectNodeToMove(editor, model.obnData->workingNodes, 501100.0, 6001600.0);
            ASSERT_GE(index, 0);
            ASSERT_TRUE(editor.findSelectedNodeAt(501100.0, 6001600.0, 1.0));
            ASSERT_EQ(numbersOf(model.obnData->workingNodes).at(at(501100.0, 6001600.0)), numbers);
            move(editor, model.obnData->workingNodes[static_cast<std::size_t>(index)]);
            const auto shown = numbersOf(model.obnData->workingNodes);
            ASSERT_EQ(shown.count(at(501280.0, 6001620.0)), 1u);
            EXPECT_EQ(shown.at(at(501280.0, 6001620.0)), numbers);
            expectShownStoredAndWrittenAgree(p);
            if (HasFatalFailure())
                return;
            const std::string sps = TestSupport::bytesOf(p.outputPathPattern() + ".R");
            // The model prepared again (a change on a tab) and a second run.
            rig->controller->projectChanged(3);
            EXPECT_EQ(numbersOf(model.obnData->workingNodes), shown);
            expectShownStoredAndWrittenAgree(p);
            EXPECT_EQ(TestSupport::bytesOf(p.outputPathPattern() + ".R"), sps);
            if (HasFatalFailure())
                return;
            // Other first bin numbers: every node is numbered anew, the
            // moved one as the node at its first place (as read) is.
            p.bin_grid.i_0 += 100;
            p.bin_grid.j_0 += 40;
            rig->controller->projectChanged(3);
            const auto renumbered = numbersOf(model.obnData->workingNodes);
            EXPECT_NE(renumbered.at(at(500900, 6001200)), shown.at(at(500900, 6001200)));
            EXPECT_EQ(renumbered.at(at(501280.0, 6001620.0)),
                      numbersOf(model.obnData->initialNodes).at(at(501100.0, 6001600.0)));
            expectShownStoredAndWrittenAgree(p);
        }
}

// An OBN project of the node file of writeProject, its node SPS, CSV and
// shapefile on; with a secondary CRS (ED50 / UTM 31N through ED50 to
// WGS 84 (1)) when asked.
MarvolenProject writeNodeFilesProject(const std::string& folder, bool secondaryCRS)
{
    MarvolenProject p = MainTest::writeProject(folder, "Nodes", false, 2);
    OutputParms& out = p.output;
    out = OutputParms();
    out.root_file_name = "Nodes";
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = false;
    out.output_bin_definition_p698 = out.output_bin_definition_p611 = false;
    out.output_report_pdf = out.output_report_txt = out.output_dxf = false;
    out.output_shapefile_polylineM = out.output_shapefile_pointM = false;
    out.output_sps_r = out.output_csv = out.output_shapefile_obn_nodes = true;
    if (secondaryCRS) {
        using namespace Domain::EPSG;
        auto reference = EPSG_DB::openReferenceDB(referenceDBPath(MainTest::referenceFolder()), "");
        auto gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        EXPECT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
        EXPECT_EQ(importer.importEntity(1133, EntityType::CoordOp), 1133);
        p.geodetic.second_crs_active = true;
        p.geodetic.selected_crs_code_2 = 23031;
        p.geodetic.selected_op_code = 1133;
        p.geodetic.crs_id_1 = "WGS84";
        p.geodetic.crs_id_2 = "ED50";
        out.crs_id_in_file_name = true;
    }
    EXPECT_TRUE(MarvolenProjectManager().save(p));
    return p;
}

// The main window on an OBN project whose bin grid its source perimeter
// places, far from 0,0, with and without a secondary CRS. The numbers the
// plot shows before a run are those of the bin grid; the run leaves them
// as they are in the plot and the database, and writes them into the node
// SPS, CSV and shapefile of each CRS. A node moved 180 m on the plot keeps
// its numbers through the next runs, everywhere.
TEST(OBNNodeNumbersWindowTest, OneNumberPerNodeInThePlotTheDatabaseAndEveryFile)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Domain::installPreplotOutputDriver();
    struct Uninstall {
        ~Uninstall() { Domain::PreplotOutputFiles::setFactory({}); }
    } uninstall;
    const bool shapefiles = !TestSupport::systemTool("ogr2ogr").empty();
    for (const bool secondaryCRS : {true, false}) {
        SCOPED_TRACE(secondaryCRS ? "secondary CRS" : "no secondary CRS");
        MainTest::Isolation iso;
        MainTest::Messages messages;
        const MarvolenProject written = writeNodeFilesProject(iso.folder.path("projects"), secondaryCRS);
        TMainForm form;
        form.setStartupArguments({written.project_file_path});
        form.StartupTimerTimer();
        Gui::MainFormController& c = *form.controller();
        Domain::CommonModuleData& model = *c.model();
        ASSERT_TRUE(model.project.isOBN());
        MarvolenProject secondary = c.project();
        secondary.secondary_crs_pass = true;

        // What the plot draws and labels, the database holds and the files
        // of each CRS write.
        const auto expectEverywhere = [&](const std::map<Position, Numbers>& expected) {
            EXPECT_EQ(numbersOf(model.obnData->workingNodes), expected);
            EXPECT_EQ(storedNumbers(c.project()), expected);
            const WrittenNumbers primary = writtenNumbers(c.project().outputPathPattern());
            EXPECT_EQ(primary.sps, expected);
            EXPECT_EQ(primary.csv, expected);
            if (shapefiles) {
                EXPECT_EQ(primary.shapefile, expected);
            }
            if (!secondaryCRS)
                return;
            const WrittenNumbers other = writtenNumbers(secondary.outputPathPattern());
            expectSameNodesShifted(primary.sps, other.sps, ".R");
            expectSameNodesShifted(primary.csv, other.csv, ".R.csv");
            if (shapefiles)
                expectSameNodesShifted(primary.shapefile, other.shapefile, ".obn_nodes.shp");
        };

        // Before the first run: each node numbered by the bin of its place
        // (the I axis across the lines).
        const auto before = numbersOf(model.obnData->workingNodes);
        ASSERT_EQ(before.size(), 36u);
        for (const PreplotOBNNode& n : model.obnData->workingNodes) {
            double I = 0.0;
            double J = 0.0;
            ASSERT_TRUE(model.gridToBinGrid(n.E, n.N, I, J, 4));
            EXPECT_EQ(Numbers(n.line_num, n.num), Numbers(I, J)) << n.E << " " << n.N;
            EXPECT_LT(n.line_num, 1000.0) << n.E << " " << n.N;
        }
        EXPECT_EQ(storedNumbers(c.project()), before);

        form.RunButtonClick();
        ASSERT_TRUE(MainTest::waitForRunEnd(c));
        EXPECT_EQ(messages.shown, std::vector<std::string>{});
        expectEverywhere(before);

        // A node moved 180 m east on the plot; the run asks to save it.
        Domain::PlotEditorOBN editor(model);
        ASSERT_GE(selectNodeToMove(editor, model.obnData->workingNodes, 501400.0, 6001600.0), 0);
        Domain::MoveObjectParms by;
        by.kind = Domain::MOVE_DELTA_EN;
        by.value1 = 180.0;
        editor.moveNodesBy(by);
        auto moved = before;
        moved.erase(at(501400.0, 6001600.0));
        moved[at(501580.0, 6001600.0)] = before.at(at(501400.0, 6001600.0));
        EXPECT_EQ(numbersOf(model.obnData->workingNodes), moved);
        for (int run = 0; run < 2; ++run) {
            messages.shown.clear();
            form.RunButtonClick();
            ASSERT_TRUE(MainTest::waitForRunEnd(c));
            if (run == 0) {
                EXPECT_EQ(messages.shown, std::vector<std::string>{
                                              "Warning|The project has been edited, do you wish to save it now?"});
            } else {
                EXPECT_EQ(messages.shown, std::vector<std::string>{});
            }
            expectEverywhere(moved);
        }
    }
}

}  // namespace
