// The OBN nodes that a run stores in the project database (the nodes in
// use and the nodes as read) carry the line and node numbers and the bin
// coordinates of the run's own bin grid, the numbers of the node SPS file;
// a second run on another bin grid replaces them.

#include "RealRunFixture.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include <sys/wait.h>
#include <unistd.h>

namespace obn_node_store_run_test {

using real_run_test::RealRunTest;

struct Numbers {
    double line;
    double node;
};

// The node SPS records (SPS 2.1) by position to the decimetre.
std::map<std::pair<long, long>, Numbers> nodeRecords(const std::string& path)
{
    std::map<std::pair<long, long>, Numbers> out;
    for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(path), "R")) {
        const auto key = std::make_pair(std::lround(std::stod(r.substr(46, 9)) * 10),
                                        std::lround(std::stod(r.substr(55, 10)) * 10));
        out[key] = {std::stod(r.substr(1, 10)), std::stod(r.substr(11, 10))};
    }
    return out;
}

// The stored working nodes against the node SPS file: every node in use
// once, with the file's numbers; I and J of the run's grid give them.
void expectStoredNodesAsWritten(const MarvolenProject& project, const std::string& spsPath)
{
    Domain::PolygonRepository polygons;
    polygons.setDatabasePath(project.databasePath());
    Domain::OBNRepository repository(&polygons);
    repository.setDatabasePath(project.databasePath());
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(repository.loadNodeSets(project.current_version, stored, OBN_NODE_SET_SUB_TYPE_1));
    const auto written = nodeRecords(spsPath);
    ASSERT_GT(written.size(), 20u);
    std::size_t inUse = 0;
    for (const PreplotOBNNode& node : stored) {
        if (!node.hasStatus0or3())
            continue;
        ++inUse;
        const auto it = written.find({std::lround(node.E * 10), std::lround(node.N * 10)});
        ASSERT_NE(it, written.end()) << node.E << " " << node.N;
        EXPECT_EQ(node.line_num, it->second.line) << node.E << " " << node.N;
        EXPECT_EQ(node.num, it->second.node) << node.E << " " << node.N;
        // Numbered by bin: the line is I, the node J (I axis across the lines).
        EXPECT_EQ(node.line_num, node.I) << node.E << " " << node.N;
        EXPECT_EQ(node.num, node.J) << node.E << " " << node.N;
    }
    EXPECT_EQ(inUse, written.size());
    // The nodes as read carry the same numbers, so that reverting finds them.
    PreplotOBNNodeVec asRead;
    ASSERT_TRUE(repository.loadNodeSets(project.current_version, asRead, OBN_NODE_SET_SUB_TYPE_0));
    std::size_t found = 0;
    for (const PreplotOBNNode& node : asRead) {
        const auto it = written.find({std::lround(node.E * 10), std::lround(node.N * 10)});
        if (it == written.end())
            continue;
        ++found;
        EXPECT_EQ(node.line_num, it->second.line) << node.E << " " << node.N;
        EXPECT_EQ(node.num, it->second.node) << node.E << " " << node.N;
    }
    EXPECT_EQ(found, written.size());
}

// The degree-minute positions of the report's receiver line rows (nodes
// at whole metres) against cs2cs, rounded once to the 4 decimals printed.
void expectReportPositionsAsPROJ(const std::string& reportPath)
{
    const std::regex row(R"re(\s(\d+\.\d)\s+(\d+\.\d)\s.*\s(\d\d) (\d\d\.\d{4})([NS])\s+(\d{3}) (\d\d\.\d{4})([EW]))re");
    const std::vector<std::string> lines = OutputTest::readLines(reportPath);
    const auto list = std::find(lines.rbegin(), lines.rend(), "RECEIVER LINES");
    ASSERT_NE(list, lines.rend());
    std::vector<std::smatch> rows;
    std::string grid;
    for (auto it = list.base(); it != lines.end(); ++it) {
        std::smatch m;
        if (!std::regex_search(*it, m, row))
            continue;
        rows.push_back(m);
        grid += m[1].str() + " " + m[2].str() + "\n";
    }
    ASSERT_GE(rows.size(), 18u);
    const auto geographic = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, grid);
    ASSERT_EQ(geographic.size(), rows.size());
    const auto degMin = [](double degrees, int width, char positive, char negative) {
        const double minutes = std::round(std::fabs(degrees) * 60.0 * 1e4) / 1e4;
        const int d = static_cast<int>(std::floor(minutes / 60.0));
        char text[32];
        std::snprintf(text, sizeof text, "%0*d %07.4f%c", width, d, minutes - 60.0 * d,
                      degrees < 0 ? negative : positive);
        return std::string(text);
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::smatch& m = rows[k];
        EXPECT_EQ(m[3].str() + " " + m[4].str() + m[5].str(), degMin(geographic[k][0], 2, 'N', 'S')) << m[0];
        EXPECT_EQ(m[6].str() + " " + m[7].str() + m[8].str(), degMin(geographic[k][1], 3, 'E', 'W')) << m[0];
    }
}

// An OBN survey of the nodes of one node file, numbered by bin.
void setNodeFileOBN(RealRunTest& test)
{
    MarvolenProject& project = test.project;
    test.setPerimeter();
    project.geometry.excl_polyfile_parms.clear();
    project.general.survey_type = 2;
    project.bin_grid.bin_wid_calc_mode = 1;
    project.bin_grid.bin_wid = 25.0;
    project.obn.max_rcvr_dist = 750.0;
    project.obn.offset_radius = 500.0;
    project.obn.receiver_file_type = 0;
    project.obn.node_numbering_mode = 0;
    std::string nodes;
    for (double E = 501000; E <= 503000; E += 250)
        for (double N = 5702000; N <= 5708000; N += 500)
            nodes += Utils::formatFixed(E, 1) + "," + Utils::formatFixed(N, 1) + "\n";
    OBNReceiverFileParms row;
    static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
    row.DataFilePath = test.textFile("nodes.csv", nodes);
    project.obn.receiver_file_parms = {row};
    project.geometry.polyfile_parms = Domain::ExdatParms();
}

TEST_F(RealRunTest, StoredOBNNodeNumbersAreTheRunsOwn)
{
    setNodeFileOBN(*this);
    project.output.output_sps_r = true;
    project.output.output_report_txt = project.output.dmm = true;
    run();
    if (HasFatalFailure())
        return;
    expectStoredNodesAsWritten(project, root() + ".R");
    if (HasFatalFailure())
        return;
    // Another bin grid origin: the next run stores its own numbers.
    const auto first = nodeRecords(root() + ".R");
    project.bin_grid.i_0 = 1000.0;
    project.bin_grid.j_0 = 5000.0;
    run();
    if (HasFatalFailure())
        return;
    EXPECT_NE(nodeRecords(root() + ".R").begin()->second.line, first.begin()->second.line);
    expectStoredNodesAsWritten(project, root() + ".R");
    expectReportPositionsAsPROJ(root() + ".txt");
}

// The line and node numbers of a node SPS file, in order.
std::vector<std::pair<double, double>> numbersIn(const std::string& path)
{
    std::vector<std::pair<double, double>> numbers;
    for (const auto& [place, n] : nodeRecords(path))
        numbers.emplace_back(n.line, n.node);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A run with a secondary CRS (WGS 84 / UTM 31N) stores and writes the
// numbers of the run's own bin grid, nodes read from a node file or made in
// receiver perimeters: its pass in the other CRS writes the same numbers
// and stores none of its own; a second run writes the same files.
TEST_F(RealRunTest, SecondaryCRSPassKeepsTheNodeNumbersOfTheRun)
{
    const std::pair<const char*, void (*)(RealRunTest&)> cases[] = {
        {"node file", setNodeFileOBN},
        {"receiver perimeters",
         [](RealRunTest& t) {
             t.setOBN();
             // A source perimeter, and so a bin grid, round all three.
             t.project.obn.offset_radius = 2500.0;
         }},
    };
    for (const auto& [label, setUp] : cases) {
        SCOPED_TRACE(label);
        project = MarvolenProject();
        makeProject(label[0] == 'n' ? "nodes" : "perimeters");
        setUp(*this);
        project.output.output_sps_r = true;
        runWithSecondaryCRS(32631, 1133);
        if (HasFatalFailure())
            return;
        MarvolenProject secondary = project;
        secondary.secondary_crs_pass = true;
        expectStoredNodesAsWritten(project, root() + ".R");
        EXPECT_EQ(numbersIn(secondary.outputPathPattern() + ".R"), numbersIn(root() + ".R"));
        const std::string primaryFile = TestSupport::bytesOf(root() + ".R");
        const std::string secondaryFile = TestSupport::bytesOf(secondary.outputPathPattern() + ".R");
        runWithSecondaryCRS(32631, 1133);
        if (HasFatalFailure())
            return;
        expectStoredNodesAsWritten(project, root() + ".R");
        EXPECT_EQ(TestSupport::bytesOf(root() + ".R"), primaryFile);
        EXPECT_EQ(TestSupport::bytesOf(secondary.outputPathPattern() + ".R"), secondaryFile);
    }
}

// A refused OBN run writes nothing: a run on another bin grid renumbers
// the stored nodes, one with a new receiver file stores its perimeter, and
// both did so before an exclusion file was found missing. The .db and the
// .gpf keep their bytes; the same run, accepted, stores its numbers.
TEST_F(RealRunTest, RefusedOBNRunLeavesBothFilesAsTheyWere)
{
    struct Case {
        const char* label;
        void (*setUp)(RealRunTest&);
        void (*change)(RealRunTest&);
    };
    const Case cases[] = {
        {"node file, another bin grid", setNodeFileOBN,
         [](RealRunTest& t) {
             t.project.bin_grid.i_0 = 1000.0;
             t.project.bin_grid.j_0 = 5000.0;
         }},
        {"receiver perimeters, another bin grid and a new receiver file", [](RealRunTest& t) { t.setOBN(); },
         [](RealRunTest& t) {
             t.project.bin_grid.i_0 = 1000.0;
             OBNReceiverFileParms row = t.project.obn.receiver_file_parms.front();
             row.DataFilePath = t.polygonFile("receivers3.csv", {{501000, 5704500},
                                                                  {501350, 5704500},
                                                                  {501350, 5704850},
                                                                  {501000, 5704850}});
             t.project.obn.receiver_file_parms.push_back(row);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        project = MarvolenProject();
        makeProject(c.label[0] == 'n' ? "nodes" : "perimeters");
        c.setUp(*this);
        project.output.output_sps_r = true;
        run();
        if (HasFatalFailure())
            return;
        const std::string sps = TestSupport::bytesOf(root() + ".R");
        c.change(*this);
        PreplotPolygonParms exclusion;
        static_cast<Domain::ExdatParms&>(exclusion) = project.obn.receiver_file_parms.front();
        exclusion.type = 3;
        exclusion.target = 2;
        exclusion.DataFilePath = (std::filesystem::path(project.project_file_path).parent_path() / "gone.csv").string();
        project.obn.excl_polyfile_parms_obn = {exclusion};
        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.save(project));
        const std::string db = TestSupport::bytesOf(project.databasePath());
        const std::string gpf = TestSupport::bytesOf(project.gpfPath());
        const TestSupport::ToolResult refused =
            TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project.project_file_path});
        ASSERT_TRUE(refused.ran);
        EXPECT_NE(refused.exitCode, 0) << refused.out;
        EXPECT_NE((refused.err + refused.out).find("gone.csv"), std::string::npos) << refused.err << refused.out;
        EXPECT_TRUE(TestSupport::bytesOf(project.databasePath()) == db);
        EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpf);
        EXPECT_EQ(TestSupport::bytesOf(root() + ".R"), sps);

        project.obn.excl_polyfile_parms_obn.clear();
        run();
        if (HasFatalFailure())
            return;
        EXPECT_NE(TestSupport::bytesOf(root() + ".R"), sps);
        EXPECT_FALSE(TestSupport::bytesOf(project.databasePath()) == db);
        if (project.obn.receiver_file_type == 0)
            expectStoredNodesAsWritten(project, root() + ".R");
    }
}

// The node sets of a version, with their numbers and bin coordinates.
std::string nodeSetsText(const Domain::OBNRepository& repository, int version)
{
    std::string text;
    for (int subType : {OBN_NODE_SET_SUB_TYPE_0, OBN_NODE_SET_SUB_TYPE_1}) {
        PreplotOBNNodeVec nodes;
        repository.loadNodeSets(version, nodes, subType);
        for (const PreplotOBNNode& n : nodes)
            text += std::to_string(subType) + " " + Utils::formatFixed(n.E, 2) + " " + Utils::formatFixed(n.N, 2) +
                    " " + Utils::formatFixed(n.line_num, 2) + " " + Utils::formatFixed(n.num, 2) + " " +
                    Utils::formatFixed(n.I, 4) + " " + Utils::formatFixed(n.J, 4) + "\n";
    }
    return text;
}

// The same of the project's version, read on a connection of their own.
std::string storedNodeSets(const MarvolenProject& project)
{
    Domain::PolygonRepository polygons;
    Domain::OBNRepository repository(&polygons);
    repository.setDatabasePath(project.databasePath());
    return nodeSetsText(repository, project.current_version);
}

// A run killed while it prepares (its nodes renumbered on another grid, not
// yet kept) leaves the stored node sets as they were, whole.
TEST_F(RealRunTest, OBNRunKilledWhilePreparingLeavesTheOldNodes)
{
    setNodeFileOBN(*this);
    run();
    if (HasFatalFailure())
        return;
    const std::string before = storedNodeSets(project);
    ASSERT_NE(before, "");
    MarvolenProject changed = project;
    changed.bin_grid.i_0 = 1000.0;
    changed.bin_grid.j_0 = 5000.0;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The preparation's own view holds the new numbers; then it dies.
        Domain::CommonModuleData model(TestSupport::referenceDatabasesFolder());
        model.holdPreparationWrites();
        model.setProject(changed);
        const std::string held = nodeSetsText(*model.obnRepository, changed.current_version);
        _exit(!model.hasErrors() && !held.empty() && held != before && storedNodeSets(changed) == before ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(storedNodeSets(project), before);
}

// A node file's line and point numbers are numbers: a node whose one is
// blank or a word is left out of the run, which says so with the file, the
// record and the value; no node 0 and no line 0 reach the files.
TEST_F(RealRunTest, ANodeWithoutItsNumbersIsLeftOutOfTheRun)
{
    setNodeFileOBN(*this);
    OBNReceiverFileParms& row = project.obn.receiver_file_parms.front();
    row.Format = "npxy";
    row.WithLineNames = true;
    row.WithPointNumbers = true;
    project.output.output_sps_r = true;
    // Three lines of four nodes; three nodes of the middle one lack a number.
    std::vector<std::string> records;
    for (int line = 2001; line <= 2003; ++line)
        for (int k = 0; k < 4; ++k)
            records.push_back(std::to_string(line) + "," + std::to_string(100 + k) + "," +
                              std::to_string(501000 + 250 * k) + ".0," + std::to_string(5702000 + 250 * (line - 2001)) +
                              ".0");
    records[4] = "2002,,501000.0,5702250.0";
    records[5] = ",101,501250.0,5702250.0";
    records[6] = "L3,102,501500.0,5702250.0";
    std::string text;
    for (const std::string& record : records)
        text += record + "\n";
    row.DataFilePath = textFile("nodes.csv", text);
    expectedRunMessages = "File: " + row.DataFilePath +
                          "\n3 records with a blank or unreadable line or point number found, first is record 5 "
                          "(\"\"), these records were not imported.\n";
    run();
    if (HasFatalFailure())
        return;
    std::vector<std::pair<double, double>> numbers;
    for (const auto& [place, n] : nodeRecords(root() + ".R"))
        numbers.emplace_back(n.line, n.node);
    std::sort(numbers.begin(), numbers.end());
    const std::vector<std::pair<double, double>> expected = {{2001, 100}, {2001, 101}, {2001, 102}, {2001, 103},
                                                             {2002, 103}, {2003, 100}, {2003, 101}, {2003, 102},
                                                             {2003, 103}};
    EXPECT_EQ(numbers, expected);
}

}  // namespace obn_node_store_run_test
