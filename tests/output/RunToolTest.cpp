// The headless run tool as a command-line tool: damaged projects refused
// without touching a file, failures told on standard error with a non-zero
// exit, progress with counts and a closing summary.

#include "RealRunFixture.h"
#include "db/SQLite.h"
#include "support/PermissionBits.h"
#include "support/ReadOnlyFile.h"

#include <gtest/gtest.h>
#include <shapefil.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// A line of standard output, and whether the tool was still running once
// the line had been read.
struct PipedLine {
    std::string text;
    bool whileRunning = false;
};

// Runs the tool on the project with its standard output on a pipe, read
// line by line as it comes; standard error is dropped. The exit code, or -1.
int runOnPipe(const std::string& project, std::vector<PipedLine>& lines)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const std::string tool = TestSupport::testPath("run-preplot-tool");
    std::vector<char*> argv = {const_cast<char*>(tool.c_str()), const_cast<char*>(project.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return -1;
    }
    int status = 0;
    bool ended = false;
    FILE* out = ::fdopen(fds[0], "r");
    char* buffer = nullptr;
    std::size_t capacity = 0;
    for (ssize_t n = 0; (n = ::getline(&buffer, &capacity, out)) > 0;) {
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid)
            ended = true;
        std::string text(buffer, static_cast<std::size_t>(n));
        if (text.back() == '\n')
            text.pop_back();
        lines.push_back({text, !ended});
    }
    std::free(buffer);
    std::fclose(out);
    while (!ended && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class RunToolTest : public real_run_test::RealRunTest {
public:
    void SetUp() override
    {
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database";
        makeProject("");
        setPerimeter();
    }
    // The project file and its gpf, as run() leaves them before the run.
    void saveProject()
    {
        writeGeodeticFile();
        ASSERT_TRUE(MarvolenProjectManager().save(project));
    }
    TestSupport::ToolResult runOn(const std::string& path)
    {
        return TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), path});
    }
    // Every file under the folder with its bytes.
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder.folder()))
            files[fs::relative(e.path(), folder.folder()).string()] =
                e.is_regular_file() ? TestSupport::bytesOf(e.path().string()) : std::string("<folder>");
        return files;
    }
    std::vector<std::string> outputFiles() const
    {
        std::vector<std::string> names;
        const fs::path dir = fs::path(root()).parent_path();
        if (fs::is_directory(dir))
            for (const fs::directory_entry& e : fs::directory_iterator(dir))
                names.push_back(e.path().filename().string());
        return names;
    }
    // Writes the project file's text with the values of keys replaced.
    void writeWithValues(std::string text, const std::vector<std::pair<std::string, std::string>>& values) const
    {
        for (const auto& [key, value] : values) {
            const std::size_t at = text.find("\n" + key + "=");
            ASSERT_NE(at, std::string::npos) << key;
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, key + "=" + value);
        }
        std::ofstream(project.project_file_path, std::ios::binary | std::ios::trunc) << text;
    }
    long long count(const std::string& sql) const
    {
        DB::SQLite db(project.databasePath(), DB::SQLite::ReadOnly);
        return db.executeScalarInt64(sql);
    }
};

TEST_F(RunToolTest, DamagedProjectFilesAreRefusedWithoutTouchingAFile)
{
    struct Case {
        std::string name;
        std::function<void(const std::string& path, const std::string& whole)> damage;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", [](const std::string& path, const std::string&) { fs::remove(path); }, "it does not exist"},
        {"empty", [](const std::string& path, const std::string&) { std::ofstream(path, std::ios::trunc); },
         "it is empty"},
        {"binary",
         [](const std::string& path, const std::string&) {
             std::string bytes;
             for (int i = 0; i < 4096; ++i)
                 bytes += static_cast<char>((i * 7919 + 13) % 256);
             std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         },
         "it is not a text file"},
        {"cut in half",
         [](const std::string& path, const std::string& whole) {
             std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         },
         "it is damaged or incomplete: the sections"},
    };
    saveProject();
    const std::string whole = TestSupport::bytesOf(project.project_file_path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(project.project_file_path, std::ios::binary | std::ios::trunc) << whole;
        c.damage(project.project_file_path, whole);
        const auto before = contents();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("Cannot open the project file \"" + project.project_file_path + "\": " + c.reason),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(contents() == before) << "nothing written, not even the gpf";
    }

    // A path in a folder that does not exist: no folder appears.
    const std::string nowhere = folder.path("no/such/survey.mvprj");
    const TestSupport::ToolResult r = runOn(nowhere);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(nowhere), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder.path("no")));
}

// Values the setup fields refuse, written by another program or by hand,
// are refused by key and value before anything is written.
TEST_F(RunToolTest, ValuesTheSetupRefusesAreRefusedWithoutTouchingAFile)
{
    saveProject();
    const std::string whole = TestSupport::bytesOf(project.project_file_path);
    writeWithValues(whole, {{"line_direction", "400.0000000000"}, {"range", "99999999.000000"}});
    const auto before = contents();
    const TestSupport::ToolResult r = runOn(project.project_file_path);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Cannot run the project \"" + project.project_file_path +
                         "\":\nGeometry: line_direction: \"400\" is out of range: a direction is more than -360 and "
                         "less than 360 degrees.\nSurvey Offset: range: \"99999999\" is out of range: the range is "
                         "from -9999999.9 to 9999999.9, the widest easting or northing of the P1/90 and SPS files.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(contents() == before) << "nothing written";
}

TEST_F(RunToolTest, UnreadableGeodeticAndDatabaseFilesAreToldNotCrashedOn)
{
    struct Case {
        std::string name;
        std::function<void(RunToolTest&)> damage;
        std::string file;
        std::string reason;
    };
    const auto overwrite = [](const std::string& path, std::size_t offset, std::size_t count) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f << std::string(count, 'Z');
    };
    const std::vector<Case> cases = {
        {"gpf with a damaged page", [&](RunToolTest& t) { overwrite(t.project.gpfPath(), 5 * 4096, 4096); }, "gpf",
         "is damaged or unreadable"},
        {"gpf with a damaged header", [&](RunToolTest& t) { overwrite(t.project.gpfPath(), 0, 100); }, "gpf",
         "is damaged or unreadable"},
        {"database is a folder", [](RunToolTest& t) { fs::create_directories(t.project.databasePath()); }, "db",
         "cannot be opened"},
        {"database of random bytes",
         [](RunToolTest& t) {
             std::string bytes;
             for (int i = 0; i < 8192; ++i)
                 bytes += static_cast<char>((i * 31 + 7) % 251);
             std::ofstream(t.project.databasePath(), std::ios::binary) << bytes;
         },
         "db", "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.folder());
        fs::create_directories(folder.folder());
        makeProject("");
        setPerimeter();
        saveProject();
        c.damage(*this);
        const auto before = contents();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        const std::string path = c.file == "gpf" ? project.gpfPath() : project.databasePath();
        EXPECT_NE(r.err.find("\"" + path + "\" " + c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("error creating DB"), std::string::npos) << r.err;
        EXPECT_TRUE(contents() == before) << "nothing written";
    }
}

TEST_F(RunToolTest, HelpUsageAndBadArguments)
{
    const std::string tool = TestSupport::testPath("run-preplot-tool");
    for (const char* help : {"--help", "-h"}) {
        const TestSupport::ToolResult r = TestSupport::runTool({tool, help});
        EXPECT_EQ(r.exitCode, 0) << help;
        EXPECT_EQ(r.out.rfind("Usage: marvolen_run_preplot PROJECT.mvprj [DATABASES_FOLDER]", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("secondary CRS"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Exit status"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "--help.gpf"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "--help.db"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{tool}, {tool, "--frobnicate", "x.mvprj"}, {tool, "a.mvprj", "b", "c"}}) {
        const TestSupport::ToolResult r = TestSupport::runTool(args);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_NE(r.err.find("Usage: marvolen_run_preplot"), std::string::npos) << r.err;
    }
}

TEST_F(RunToolTest, ProgressCountsAndASummaryOfWhatWasWritten)
{
    run();
    const long long sail = count("select count(*) from preplot_line where version = 1 and type = 0");
    const long long cmp = count("select count(*) from preplot_line where version = 1 and type = 1");
    const long long shots = count("select count(*) from preplot_point");
    ASSERT_GT(sail, 1);
    // The last count of each stage, the label, a blank and the number.
    const std::string last = std::to_string(sail) + "\n";
    EXPECT_NE(log.find("\nSail line " + last), std::string::npos) << log;
    EXPECT_NE(log.find("\nWriting shot points to database\nLine " + last), std::string::npos) << log;
    // A stage's title gives way to its count, as in the program's log.
    for (const char* title : {"\nLine\n", "\nSail line\n", "\nCMP line\n"})
        EXPECT_EQ(log.find(title), std::string::npos) << title << log;
    const std::string summary = "Finished: " + std::to_string(sail) + " sail lines, " + std::to_string(cmp) +
                                " CMP lines, " + std::to_string(shots) + " shots, " +
                                std::to_string(outputFiles().size()) + " files written\n";
    ASSERT_GE(log.size(), summary.size());
    EXPECT_EQ(log.substr(log.size() - summary.size()), summary);
}

TEST_F(RunToolTest, ARunWithoutAnyLineWarnsAndWritesNoFile)
{
    struct Case {
        const char* name;
        std::function<void(RunToolTest&)> change;
    };
    const Case cases[] = {
        // An exclusion zone round the whole perimeter leaves no line.
        {"excluded",
         [](RunToolTest& t) {
             t.project.geometry.excl_polyfile_parms.front().DataFilePath = t.polygonFile(
                 "exclusion.csv", {{499000, 5699000}, {505000, 5699000}, {505000, 5711000}, {499000, 5711000}});
         }},
        // A 3D survey without a survey perimeter file computes nothing.
        {"no perimeter", [](RunToolTest& t) { t.project.geometry.polyfile_parms.DataFilePath.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeProject(c.name);
        setPerimeter();
        c.change(*this);
        saveProject();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.err.find("No preplot line was computed"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Finished: 0 sail lines, 0 shots, 0 files written\n"), std::string::npos) << r.out;
        EXPECT_TRUE(outputFiles().empty());
    }
}

// Px11 files written with Px Header values blank that fill mandatory
// header fields: the run ends with a warning per file naming the values and
// the Px Header tab, and exits 1; the files are written, and the checker
// reports one record per record the warning stands for.
TEST_F(RunToolTest, BlankPxHeaderFieldsEndTheRunWithWarnings)
{
    OutputParms& out = project.output;
    out.output_sail_lines_p111 = out.output_cmp_lines_p111 = out.output_bin_definition_p611 = true;
    out.cmp_line_file_name_suffix = "CMP";
    const std::string preplotFields = "Project Identifier, Survey Area, General Survey Details, Survey Layout "
                                      "Description, Text Country Code, Client, Geophysical Contractor, Positioning "
                                      "Contractor, Position Processing";
    struct Case {
        std::string name;
        std::function<void(MarvolenProject&)> setUp;
        std::string preplot;  // the blank values of a P1/11 file, of a P6/11 file
        std::string binGrid;
        int preplotRecords;  // the records the checker reports
        int binGridRecords;
    };
    const std::vector<Case> cases = {
        {"a new project's Px Header", [](MarvolenProject&) {}, preplotFields, "Project Identifier, Client", 6, 2},
        {"only the date", [](MarvolenProject& p) { p.info.start_date = 0.0; }, "Date of Survey", "Date of Survey", 1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != cases.front().name)
            fillPxHeader();
        c.setUp(project);
        saveProject();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        const std::string name = Utils::fileName(root());
        for (const auto& [file, fields, records] :
             {std::tuple{name + ".P111", c.preplot, c.preplotRecords}, {name + ".CMP.P111", c.preplot, c.preplotRecords},
              {name + ".P611", c.binGrid, c.binGridRecords}}) {
            EXPECT_NE(r.err.find(file + ": mandatory header fields are blank (" + fields +
                                 "); fill them in on the Px Header tab.\n"),
                      std::string::npos)
                << r.err;
            const std::string path = Utils::directoryName(root()) + "/" + file;
            ASSERT_TRUE(fs::exists(path)) << path;
            const TestSupport::ToolResult check = TestSupport::runTool(
                {TestSupport::testPath("px11check-tool"), path, "--databases", TestSupport::referenceDatabasesFolder()});
            EXPECT_NE(check.out.find("Records with messages: " + std::to_string(records) + "\n"), std::string::npos)
                << check.out;
        }
        EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    }
    // Given them all, the run is clean.
    fillPxHeader();
    project.info.start_date = InfoHeader().start_date;
    saveProject();
    const TestSupport::ToolResult clean = runOn(project.project_file_path);
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.err, "");
}

// A CMP file of a survey without CMP lines is written as its row says (every
// CMP file of an OBN survey, the CMP shapefiles of a 2D one), and its log
// lines are the two of any file: the next line is the next file's
// "Writing" line or the run's closing summary.
TEST_F(RunToolTest, CMPFilesWithoutCMPLinesLogOnlyTheirNames)
{
    struct Case {
        std::string kind;
        std::function<void(RunToolTest&)> setUp;
        std::vector<std::string> empty;  // the CMP files that hold no lines
    };
    const std::vector<Case> cases = {
        {"OBN", [](RunToolTest& t) { t.setOBN(); },
         {".CMP.P190", ".CMP.P111", ".CMP.R", ".CMP.polylinem.shp", ".CMP.pointm.shp"}},
        {"2D", [](RunToolTest& t) { t.set2DLines("L1,450000,5500000,0\nL1,450000,5504010,0\n"); },
         {".CMP.polylinem.shp", ".CMP.pointm.shp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        makeProject(c.kind);
        setPerimeter();
        fillPxHeader();
        OutputParms& out = project.output;
        out.output_cmp_lines_p190 = out.output_cmp_lines_p111 = out.output_sps_cmp = true;
        out.output_shapefile_polylineM_cmp = out.output_shapefile_pointM_cmp = true;
        out.cmp_line_file_name_suffix = "CMP";
        c.setUp(*this);
        saveProject();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
        const std::string name = Utils::fileName(root());
        for (const std::string& suffix : c.empty) {
            EXPECT_TRUE(fs::exists(root() + suffix)) << suffix;
            const std::string line = "    " + name + suffix + "\n";
            const std::size_t at = r.out.find(line);
            ASSERT_NE(at, std::string::npos) << suffix << "\n" << r.out;
            const std::string next = r.out.substr(at + line.size(), r.out.find('\n', at + line.size()) - at - line.size());
            EXPECT_TRUE(next.starts_with("Writing ") || next.starts_with("Finished: ")) << suffix << ": " << next;
        }
    }
}

TEST_F(RunToolTest, AShapefilePerimeterRunsAsItsTextTwin)
{
    run();
    const long long shots = count("select count(*) from preplot_point");
    ASSERT_GT(shots, 0);

    // The same perimeter as a shapefile of its corner points, in order (the
    // shapes the external-data reader takes as a perimeter's nodes).
    const std::string shp = folder.path("perimeter.shp");
    SHPHandle handle = SHPCreate(shp.c_str(), SHPT_POINT);
    ASSERT_NE(handle, nullptr);
    DBFHandle table = DBFCreate(folder.path("perimeter.dbf").c_str());
    DBFAddField(table, "Name", FTString, 10, 0);
    int record = 0;
    for (coord_struct p : real_run_test::PERIMETER) {
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POINT, 1, &p.x, &p.y, nullptr);
        SHPWriteObject(handle, -1, shape);
        SHPDestroyObject(shape);
        DBFWriteStringAttribute(table, record++, 0, "corner");
    }
    SHPClose(handle);
    DBFClose(table);

    fs::remove(project.databasePath());
    fs::remove_all(project.outputFolder());
    project.geometry.polyfile_parms.DataFilePath = shp;
    project.geometry.polyfile_parms.Format = "";
    project.geometry.polyfile_parms.Delimited = false;
    run();
    EXPECT_EQ(count("select count(*) from preplot_point"), shots);
}

// A vertex of a perimeter, an exclusion or a line that does not read would
// make another shape: the run is refused, naming the file, the line and the
// value, and writes nothing, whether the shapes are read anew or come from
// the project database of an earlier run. A drawn perimeter is a closed
// polyline. A record with a field more than the format reads is run, with a
// warning.
TEST_F(RunToolTest, AVertexThatDoesNotReadRefusesTheRunAndWritesNothing)
{
    const auto lwPolyline = [](const char* flag, const char* x) {
        return std::string("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n4\n70\n") + flag +
               "\n10\n500000\n20\n5700000\n10\n504000\n20\n5700000\n10\n" + x +
               "\n20\n5710000\n10\n500000\n20\n5710000\n0\nENDSEC\n0\nEOF\n";
    };
    struct Case {
        std::string name;
        std::function<void(RunToolTest&)> setUp;
        std::string file;  // the input file spoilt
        std::string good;  // its text for the first run; empty: as made
        std::string badLine;
        std::size_t at;  // the line it replaces, from 0; none for a whole text
        std::function<std::string(const std::string& path)> refusal;
    };
    const auto notANumber = [](std::size_t line, const std::string& value) {
        return [line, value](const std::string& path) {
            return "Error reading file \"" + path + "\" at line " + std::to_string(line) + ": \"" + value +
                   "\" is not a number.\n";
        };
    };
    const auto drawing = [&lwPolyline](RunToolTest& t) {
        Domain::ExdatParms& poly = t.project.geometry.polyfile_parms;
        poly.DataFilePath = t.textFile("perimeter.dxf", lwPolyline("1", "504000"));
        poly.Format = "";
        poly.Delimited = false;
    };
    const auto threeLines = [](RunToolTest& t) {
        t.set2DLines("L1,450000,5500000,0\nL1,450000,5504010,0\nL2,451000,5500000,0\nL2,451000,5504010,0\n"
                     "L3,452000,5500000,0\nL3,452300,5502000,0\nL3,452000,5504010,0\n");
    };
    const std::vector<Case> cases = {
        {"survey perimeter, blank easting", [](RunToolTest&) {}, "perimeter.csv", "", ",5710000.000", 2,
         notANumber(3, "")},
        {"survey perimeter, blank northing", [](RunToolTest&) {}, "perimeter.csv", "", "504000.000,", 2,
         notANumber(3, "")},
        {"survey perimeter, word", [](RunToolTest&) {}, "perimeter.csv", "", "504000.000,north", 2,
         notANumber(3, "north")},
        {"exclusion, number and letters", [](RunToolTest&) {}, "exclusion.csv", "", "502500.000,5704000x", 2,
         notANumber(3, "5704000x")},
        {"2D line file, blank easting of a knee", threeLines, "lines.csv", "", "L3,,5502000,0", 5, notANumber(6, "")},
        {"2D line file, blank shot point of a knee", threeLines, "lines.csv", "", "L3,452300,5502000,", 5,
         notANumber(6, "")},
        {"OBN receiver perimeter, word", [](RunToolTest& t) { t.setOBN(); }, "receivers1.csv", "", "502350.000,x", 1,
         notANumber(2, "x")},
        {"drawn perimeter, damaged value", drawing, "perimeter.dxf", "", lwPolyline("1", "504000abc"),
         std::string::npos,
         [](const std::string& path) {
             return "Error reading DXF file \"" + path + "\" at line 20: \"504000abc\" is not a number.\n";
         }},
        {"drawn perimeter, open polyline", drawing, "perimeter.dxf", "", lwPolyline("0", "504000"), std::string::npos,
         [](const std::string& path) {
             return "File: " + path + "\nThe drawing holds no closed polyline: a perimeter is drawn as one\n";
         }},
    };
    const auto lines = [](const std::string& path) {
        std::vector<std::string> out;
        std::istringstream in(TestSupport::bytesOf(path));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    const auto write = [](const std::string& path, const std::vector<std::string>& text) {
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : text)
            out << line << "\n";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeProject(c.name);
        setPerimeter();
        c.setUp(*this);
        saveProject();
        const std::string path = (fs::path(project.project_file_path).parent_path() / c.file).string();
        const TestSupport::ToolResult clean = runOn(project.project_file_path);
        ASSERT_EQ(clean.exitCode, 0) << clean.err;
        ASSERT_GT(count("select count(*) from preplot_point"), 0);

        std::vector<std::string> text = lines(path);
        if (c.at == std::string::npos) {
            text = {c.badLine};
        } else {
            ASSERT_LT(c.at, text.size());
            text[c.at] = c.badLine;
        }
        write(path, text);
        const std::string refusal = c.refusal(path);
        // On the shapes the database holds: not a byte changes.
        const std::map<std::string, std::string> before = contents();
        const TestSupport::ToolResult stored = runOn(project.project_file_path);
        ASSERT_TRUE(stored.ran);
        EXPECT_EQ(stored.exitCode, 1) << stored.out;
        EXPECT_NE(stored.err.find(refusal), std::string::npos) << stored.err;
        EXPECT_EQ(contents(), before);
        // Read anew: no preplot, no files.
        fs::remove(project.databasePath());
        fs::remove_all(project.outputFolder());
        const TestSupport::ToolResult fresh = runOn(project.project_file_path);
        EXPECT_EQ(fresh.exitCode, 1) << fresh.out;
        EXPECT_NE(fresh.err.find(refusal), std::string::npos) << fresh.err;
        EXPECT_TRUE(outputFiles().empty());
    }

    // A field more than the format reads: the same survey, and a warning.
    makeProject("one field too many");
    setPerimeter();
    run();
    const long long shots = count("select count(*) from preplot_point");
    const std::string perimeter = project.geometry.polyfile_parms.DataFilePath;
    std::vector<std::string> text = lines(perimeter);
    text[2] += ",7";
    write(perimeter, text);
    fs::remove(project.databasePath());
    expectedRunMessages = "File: " + perimeter + "\nMore fields than the format has found 1 time, first is record 3, "
                          "the fields beyond the format were not read.\n";
    run();
    EXPECT_EQ(count("select count(*) from preplot_point"), shots);
}

// "Clear output folder" on a second run: the outputs the run no longer
// writes go, the planner's own files beside them stay.
TEST_F(RunToolTest, ClearingTheOutputFolderKeepsThePlannersFiles)
{
    run();
    const std::string version = fs::path(root()).parent_path().string();
    ASSERT_TRUE(fs::exists(root() + ".S.csv"));
    std::ofstream(version + "/notes.txt") << "my notes";
    std::ofstream(version + "/contract.pdf") << "%PDF-1.4 signed";
    project.output.clear_output_dir = true;
    project.output.output_csv = false;
    run();
    EXPECT_FALSE(fs::exists(root() + ".S.csv"));
    EXPECT_TRUE(fs::exists(root() + ".P190"));
    EXPECT_EQ(TestSupport::bytesOf(version + "/notes.txt"), "my notes");
    EXPECT_EQ(TestSupport::bytesOf(version + "/contract.pdf"), "%PDF-1.4 signed");
}

// A whole run (reports and PDF map included) under a read-only version
// folder: one message that names the folder, the old files as they were.
TEST_F(RunToolTest, AReadOnlyVersionFolderIsOneClearMessage)
{
    OutputParms& out = project.output;
    out.output_report_pdf = out.output_report_txt = out.output_map_pdf = out.output_dxf = true;
    saveProject();
    const std::string version = fs::path(root()).parent_path().string();
    fs::create_directories(version);
    std::ofstream(root() + ".P190") << "old";
    chmod(version.c_str(), 0555);
    const std::string expected = "Output files not written: the folder " + version + " is read-only.\n";
    const std::string errPath = folder.path("err.txt");
    EXPECT_TRUE(TestSupport::withPermissionBitsHolding([&] {
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        std::ofstream(errPath) << r.err;
        return r.ran && r.exitCode == 1 && r.err == expected;
    })) << TestSupport::bytesOf(errPath);
    chmod(version.c_str(), 0755);
    EXPECT_EQ(TestSupport::bytesOf(root() + ".P190"), "old");
    EXPECT_EQ(outputFiles().size(), 1u);
}

// An output folder that is a link out of the project is refused before
// anything is made or written where it leads.
TEST_F(RunToolTest, AnOutputFolderLinkedOutOfTheProjectIsRefused)
{
    saveProject();
    TestSupport::TempFolder elsewhere;
    fs::create_symlink(elsewhere.str(), project.outputFolder());
    const TestSupport::ToolResult r = runOn(project.project_file_path);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Output files not written: the folder " + project.outputFolder() + " is a link to " +
                         fs::canonical(elsewhere.folder()).string() + ", outside the project folder " +
                         project.folder() + ".\n");
    EXPECT_TRUE(fs::is_empty(elsewhere.folder()));
}

// The report and the map PDF come out byte for byte the same from two runs
// of the same project (the clock held still so that their dates agree).
TEST_F(RunToolTest, PdfFilesAreTheSameOnEveryRun)
{
    const std::string faketime = "/usr/bin/faketime";
    if (!fs::exists(faketime))
        GTEST_SKIP() << "faketime is not installed";
    OutputParms& out = project.output;
    out.output_report_pdf = out.output_map_pdf = true;
    saveProject();
    std::vector<std::map<std::string, std::string>> runs;
    for (int i = 0; i < 2; ++i) {
        const TestSupport::ToolResult r = TestSupport::runTool(
            {faketime, "-f", "2026-12-19 12:00:00", TestSupport::testPath("run-preplot-tool"), project.project_file_path});
        ASSERT_TRUE(r.ran);
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        std::map<std::string, std::string> pdfs;
        for (const std::string& name : outputFiles())
            if (fs::path(name).extension() == ".pdf")
                pdfs[name] = TestSupport::bytesOf((fs::path(root()).parent_path() / name).string());
        runs.push_back(pdfs);
    }
    ASSERT_EQ(runs[0].size(), 2u);
    for (const auto& [name, bytes] : runs[0])
        EXPECT_TRUE(bytes == runs[1][name]) << name;
}

// Every run the tool refuses, for a value the run cannot compute with or a
// project database the store cannot write, is refused before anything is
// written: the sha256 of the gpf and of the database are those of before.
TEST_F(RunToolTest, ARefusedRunLeavesTheGpfAndTheDatabaseByteForByte)
{
    const std::string sha256sum = TestSupport::systemTool("sha256sum");
    if (sha256sum.empty())
        GTEST_SKIP() << "sha256sum not installed";
    saveProject();
    const TestSupport::ToolResult first = runOn(project.project_file_path);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string whole = TestSupport::bytesOf(project.project_file_path);
    const std::string stored = TestSupport::bytesOf(project.databasePath());
    const std::string epsg = TestSupport::bytesOf(project.gpfPath());
    const auto sums = [&] {
        const TestSupport::ToolResult r = TestSupport::runTool({sha256sum, project.gpfPath(), project.databasePath()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    // The project file with the values of keys replaced.
    const auto withValues = [&](std::vector<std::pair<std::string, std::string>> values) {
        return [&whole, values](RunToolTest& t) { t.writeWithValues(whole, values); };
    };
    struct Case {
        std::string name;
        std::function<void(RunToolTest&)> change;
        std::string error;
    };
    // A statement run on the database or the gpf.
    const auto onDatabase = [](const std::string& sql) {
        return [sql](RunToolTest& t) {
            DB::SQLite(t.project.databasePath(), DB::SQLite::ReadWrite).executeScript(sql);
        };
    };
    const auto onGpf = [](const std::string& sql) {
        return [sql](RunToolTest& t) { DB::SQLite(t.project.gpfPath(), DB::SQLite::ReadWrite).executeScript(sql); };
    };
    const std::string damagedDatabase = "The project database \"" + project.databasePath() + "\" is damaged: ";
    const auto noDay = [&](const std::string& table, int code, const std::string& value) {
        return "Error reading EPSG database \"" + project.gpfPath() + "\", table " + table + ", code " +
               std::to_string(code) + ": revision_date \"" + value + "\" is not a date.";
    };
    const std::string interval = "SP distance interval must be a positive number";
    const std::vector<Case> cases = {
        {"interval 0", withValues({{"interval", "0"}}), interval},
        {"interval -25", withValues({{"interval", "-25"}}), interval},
        {"interval 1 mm", withValues({{"interval", "0.001"}}),
         "Shotpoints: SP distance interval 0.001 would give about 810000081 shot points"},
        {"no separation", withValues({{"sail_line_separation_mode", "1"}, {"sail_line_separation", "0"}}),
         "sail line separation must be a positive value"},
        {"database with damaged pages",
         [](RunToolTest& t) {
             std::fstream f(t.project.databasePath(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(3 * 4096);
             std::string garbage;
             for (int i = 0; i < 3 * 4096; ++i)
                 garbage += static_cast<char>((i * 37 + 11) % 256);
             f << garbage;
         },
         "The project database \"" + project.databasePath() +
             "\" is damaged: Page 4: btreeInitPage() returns error code 11; Page 5: "},
        // An open would make the table anew, empty: told before it is.
        {"database without a table", onDatabase("drop table preplot_line;"),
         damagedDatabase + "the table preplot_line is missing. Nothing was written to it."},
        {"database without a column", onDatabase("alter table preplot_point drop column lat;"),
         damagedDatabase + "the column lat of the table preplot_point is missing. Nothing was written to it."},
        // Rows of the gpf that the geodesy, the bin grid and the output
        // files read, at different stages of a run.
        {"gpf CRS of no day",
         onGpf("update epsg_coordinatereferencesystem set revision_date = '2021-02-30' where coord_ref_sys_code = "
               "23031;"),
         noDay("epsg_coordinatereferencesystem", 23031, "2021-02-30")},
        {"gpf bin grid method of month 13",
         onGpf("update epsg_coordoperationmethod set revision_date = '2020-13-45' where coord_op_method_code = 9666;"),
         noDay("epsg_coordoperationmethod", 9666, "2020-13-45")},
        {"gpf transformation of no day",
         onGpf("update epsg_coordoperation set revision_date = '2021-02-30' where coord_op_code = 1133;"),
         noDay("epsg_coordoperation", 1133, "2021-02-30")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(project.project_file_path, std::ios::binary | std::ios::trunc) << whole;
        std::ofstream(project.databasePath(), std::ios::binary | std::ios::trunc) << stored;
        std::ofstream(project.gpfPath(), std::ios::binary | std::ios::trunc) << epsg;
        c.change(*this);
        const std::string before = sums();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(sums(), before);
    }
    // A value that is no number is refused as the project file opens,
    // naming its line, before the run reads a default or 0 in its place.
    for (const std::string value : {"nan", "inf", "25m", ""}) {
        SCOPED_TRACE("interval " + value);
        std::ofstream(project.databasePath(), std::ios::binary | std::ios::trunc) << stored;
        std::ofstream(project.gpfPath(), std::ios::binary | std::ios::trunc) << epsg;
        withValues({{"interval", value}})(*this);
        const std::string before = sums();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("Cannot open the project file \"" + project.project_file_path + "\": at line "),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(", interval in [SHOT_POINTS]: \"" + value + "\" is not a number"), std::string::npos)
            << r.err;
        EXPECT_EQ(sums(), before);
    }

    // A database that takes no write: refused before the bin grid reaches
    // the gpf.
    std::ofstream(project.project_file_path, std::ios::binary | std::ios::trunc) << whole;
    std::ofstream(project.databasePath(), std::ios::binary | std::ios::trunc) << stored;
    std::ofstream(project.gpfPath(), std::ios::binary | std::ios::trunc) << epsg;
    const TestSupport::ReadOnlyFile readOnly(project.databasePath());
    if (!readOnly.active())
        GTEST_SKIP() << "the file cannot be made read-only here";
    const std::string before = sums();
    const TestSupport::ToolResult r = runOn(project.project_file_path);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("The project database \"" + project.databasePath() + "\" cannot be written: it is read-only."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(sums(), before);
}

// Values no survey can mean are run, but not in silence: a bin longer than
// the survey, or sail lines so far apart that their CMP lines leave gaps,
// end the run with a warning naming the value.
TEST_F(RunToolTest, ValuesNoSurveyCanHaveEndTheRunWithAWarning)
{
    saveProject();
    const std::string whole = TestSupport::bytesOf(project.project_file_path);
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
        std::string warning;
    };
    const Case cases[] = {
        {"a bin 100 km long", {{"bin_len", "100000"}},
         "Binning Grid: Bin Length 100000 is larger than the survey perimeter is long along the lines (10000)"},
        {"lines 500 m apart", {{"sail_line_separation_mode", "1"}, {"sail_line_separation", "500"}},
         "Geometry: Sail line separation 500 is more than the 50 the 2 CMP lines of a sail line cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWithValues(whole, c.values);
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Warning: " + c.warning), std::string::npos) << r.out;
    }
}

// A 2D survey of many lines: storing the lines of its line file is a step
// of the run like any other, told with counts, and the run's lines reach a
// pipe as they are logged, not when the tool ends.
TEST_F(RunToolTest, ProgressReachesAPipeWhileTheRunGoesOn)
{
    constexpr int lines = 60000;
    std::string text;
    text.reserve(lines * 64);
    for (int i = 0; i < lines; ++i) {
        const std::string name = "L" + std::to_string(i + 1);
        const std::string E = std::to_string(450000 + (i % 200) * 50);
        const int N = 5500000 + (i / 200) * 500;
        text += name + "," + E + "," + std::to_string(N) + ",1\n" + name + "," + E + "," + std::to_string(N + 400) +
                ",1\n";
    }
    set2DLines(text);
    project.output.output_master_write = false;
    saveProject();

    std::vector<PipedLine> out;
    ASSERT_EQ(runOnPipe(project.project_file_path, out), 0);
    const auto arrived = [&out](const std::string& line) {
        return std::find_if(out.begin(), out.end(), [&](const PipedLine& l) { return l.text == line; });
    };
    const std::string all = std::accumulate(out.begin(), out.end(), std::string(),
                                            [](std::string a, const PipedLine& l) { return a + l.text + "\n"; });
    // The lines as read and as worked on, each list with its final count.
    const std::string total = std::to_string(lines);
    for (const std::string& line : {std::string("Storing lines in the project database"), "Working line " + total,
                                    "Line as read " + total}) {
        const auto found = arrived(line);
        ASSERT_NE(found, out.end()) << line << "\n" << all;
        EXPECT_TRUE(found->whileRunning) << line;
    }
    EXPECT_LT(arrived("Working line " + total), arrived("Line as read " + total));
    EXPECT_GE(std::count_if(out.begin(), out.end(), [](const PipedLine& l) { return l.whileRunning; }), 5) << all;
    EXPECT_EQ(out.back().text.rfind("Finished: " + total + " sail lines", 0), 0u) << all;

    // The next run starts from the stored lines (working and adjusted, and
    // as read), told as they are read.
    const TestSupport::ToolResult again = runOn(project.project_file_path);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The counts under the heading, the final ones last (a slow run adds
    // counts on the way).
    const std::string heading = "Reading the stored lines of the project database\n";
    const std::size_t at = again.out.find(heading);
    ASSERT_NE(at, std::string::npos) << again.out;
    std::vector<std::string> counts;
    std::istringstream after(again.out.substr(at + heading.size()));
    for (std::string line; std::getline(after, line) && line.rfind("Stored line ", 0) == 0;)
        counts.push_back(line);
    ASSERT_GE(counts.size(), 2u) << again.out;
    EXPECT_EQ(counts.back(), "Stored line as read " + total) << again.out;
    const auto working = std::find(counts.begin(), counts.end(), "Stored line " + std::to_string(2 * lines));
    EXPECT_NE(working, counts.end()) << again.out;
}

// A run killed while it stores leaves the project database with the journal
// of its open transaction (copied here from a connection in the middle of
// one). The next run takes it back, finds the preplot stored before, and
// runs.
TEST_F(RunToolTest, ARunAfterOneKilledInItsStoreRuns)
{
    saveProject();
    ASSERT_EQ(runOn(project.project_file_path).exitCode, 0);
    const std::string db = project.databasePath();
    const long long shots = count("select count(*) from preplot_point");
    ASSERT_GT(shots, 0);
    const std::string work = folder.path("work.db");
    fs::copy_file(db, work);
    {
        DB::SQLite open(work, DB::SQLite::ReadWrite);
        open.executeStatement("pragma cache_size = 1");
        open.executeStatement("begin");
        open.executeStatement("delete from preplot_point");
        ASSERT_GT(fs::file_size(work + "-journal"), 0u);
        fs::copy_file(work, db, fs::copy_options::overwrite_existing);
        fs::copy_file(work + "-journal", db + "-journal");
    }
    const TestSupport::ToolResult r = runOn(project.project_file_path);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(db + "-journal"));
    EXPECT_EQ(count("select count(*) from preplot_point"), shots);
}

// A project on a CRS whose projection method the program does not run
// (S-JTSK / Krovak East North) is refused naming the method and its code,
// and the refusal writes nothing: a new project gets no empty database, and
// one run before keeps its files byte for byte.
TEST_F(RunToolTest, AnUnsupportedProjectionIsNamedAndNothingIsWritten)
{
    const std::string refusal = "Error in geodetic paramters: Survey projection not found: CRS 5514 S-JTSK / "
                                "Krovak East North uses the projection method Krovak (North Orientated) (EPSG "
                                "method code 1041), which is not supported\n\n";
    const auto onKrovak = [this] {
        crsCode = 5514;
        project.geodetic.selected_crs_code = 5514;
        saveProject();
    };
    for (const bool runBefore : {false, true}) {
        SCOPED_TRACE(runBefore ? "after a run" : "new project");
        fs::remove_all(folder.folder());
        fs::create_directories(folder.folder());
        crsCode = 23031;
        makeProject("");
        setPerimeter();
        if (runBefore) {
            saveProject();
            ASSERT_EQ(runOn(project.project_file_path).exitCode, 0);
        }
        onKrovak();
        const auto before = contents();
        const TestSupport::ToolResult r = runOn(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, refusal);
        EXPECT_EQ(fs::exists(project.databasePath()), runBefore);
        EXPECT_TRUE(contents() == before) << "nothing written";
    }
}
