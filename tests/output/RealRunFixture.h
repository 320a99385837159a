#pragma once

// The whole-run fixture of the output tests: small projects on ED50 / UTM
// zone 31N, run through the headless run tool, and PROJ's cs2cs and cct on
// the written positions.

#include "ExampleRun.h"
#include "OutputTestSupport.h"
#include "crsservices/Importer.h"
#include "foundation/NumberFormat.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionBuilder.h"
#include "graphics/GraphicsFileReaders.h"
#include "output/PreplotOutputDriver.h"
#include "preplot/PreplotThreadProcess.h"
#include "project/MarvolenProjectManager.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace real_run_test {

const std::vector<coord_struct> PERIMETER = {{500000, 5700000}, {504000, 5700000}, {504000, 5710000}, {500000, 5710000}};
const std::vector<coord_struct> EXCLUSION = {{501500, 5703000}, {502500, 5703000}, {502500, 5704000}, {501500, 5704000}};

// Degrees of "DDMMSS.SSH" / "DDDMMSS.SSH".
inline double p190Angle(const std::string& text, int degreeDigits)
{
    const double d = std::stod(text.substr(0, degreeDigits));
    const double m = std::stod(text.substr(degreeDigits, 2));
    const double s = std::stod(text.substr(degreeDigits + 2, 5));
    const double value = d + m / 60.0 + s / 3600.0;
    const char h = text[degreeDigits + 7];
    return h == 'S' || h == 'W' ? -value : value;
}

// The tool's output lines of "a b ..." input lines.
inline std::vector<std::vector<double>> runPROJ(const std::vector<std::string>& args, const std::string& input)
{
    const TestSupport::ToolResult r = TestSupport::runTool(args, input);
    EXPECT_TRUE(r.ran && r.exitCode == 0) << r.err;
    std::vector<std::vector<double>> rows;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> values;
        double v = 0.0;
        while (fields >> v)
            values.push_back(v);
        rows.push_back(values);
    }
    return rows;
}

class RealRunTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database";
        for (const char* tool : {"cs2cs", "cct", "ogrinfo"})
            if (TestSupport::systemTool(tool).empty())
                GTEST_SKIP() << tool << " not installed";
        makeProject("");
    }
    // A 3D project in the subfolder: two sources 50 apart, one streamer, P
    // 25 on the grid, the UKOOA, SPS, CSV and SeisIntel files on.
    void makeProject(const std::string& subfolder)
    {
        std::filesystem::create_directories(folder.path(subfolder));
        project = PreplotTest::lineProject(folder, 0);
        project.project_file_path = folder.path(subfolder.empty() ? "survey.mvprj" : subfolder + "/survey.mvprj");
        project.geodetic.selected_crs_code = 23031;
        project.output.crs_id_in_file_name = false;
        project.vessel = VesselParms();
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.vessel.streamers = {{1, 0, 0.0, 0.0}};
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.j_offset = 1;
        project.line_name.numbering_mode = 3;
        project.shot_points.output_interval = 1;
        OutputParms& out = project.output;
        out.output_report_pdf = out.output_report_txt = out.output_sail_lines_p111 = false;
        out.output_bin_definition_p611 = out.output_dxf = false;
        out.output_shapefile_polylineM = out.output_shapefile_pointM = out.output_shapefile_obn_nodes = false;
        out.output_sps_s = out.output_sps_cmp = out.output_cmp_lines_p190 = out.output_csv = true;
        out.output_seisintel = out.output_line_length_p190 = true;
    }

    // The gpf with the project CRS, for ED50 / UTM 31N (the default) with
    // ED50 to WGS 84 (1), EPSG 1133, unless withoutWGS84Operation.
    void writeGeodeticFile()
    {
        writeGeodeticFile(crsCode, crsCode == 23031 && !withoutWGS84Operation ? 1133 : 0);
    }
    // The gpf with the CRS and, unless 0, the operation.
    void writeGeodeticFile(std::int32_t crs, std::int32_t operation)
    {
        using namespace Domain::EPSG;
        installBuiltInRowsPopulator();
        std::unique_ptr<EPSG_DB> reference =
            EPSG_DB::openReferenceDB(referenceDBPath(TestSupport::referenceDatabasesFolder()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        ASSERT_FALSE(reference->hasError() || gpf->hasError());
        Importer importer(reference.get(), gpf.get());
        ASSERT_EQ(importer.importEntity(crs, EntityType::CRS), crs);
        if (operation != 0) {
            ASSERT_EQ(importer.importEntity(operation, EntityType::CoordOp), operation);
        }
    }
    std::string textFile(const std::string& name, const std::string& text)
    {
        std::ofstream(std::filesystem::path(project.project_file_path).parent_path() / name) << text;
        return (std::filesystem::path(project.project_file_path).parent_path() / name).string();
    }
    std::string polygonFile(const std::string& name, const std::vector<coord_struct>& nodes)
    {
        std::string text;
        for (const coord_struct& p : nodes)
            text += Utils::formatFixed(p.x, 3) + "," + Utils::formatFixed(p.y, 3) + "\n";
        return textFile(name, text);
    }
    void setPerimeter()
    {
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = polygonFile("perimeter.csv", PERIMETER);
        PreplotPolygonParms exclusion;
        static_cast<Domain::ExdatParms&>(exclusion) = poly;
        exclusion.type = 3;
        exclusion.DataFilePath = polygonFile("exclusion.csv", EXCLUSION);
        project.geometry.excl_polyfile_parms = {exclusion};
    }
    // The perimeter moved onto another grid, its south-west corner at
    // corner, without the exclusion.
    void setPerimeterAt(coord_struct corner)
    {
        setPerimeter();
        std::vector<coord_struct> corners;
        for (const coord_struct& p : PERIMETER)
            corners.push_back({p.x - PERIMETER.front().x + corner.x, p.y - PERIMETER.front().y + corner.y});
        project.geometry.polyfile_parms.DataFilePath = polygonFile("perimeter.csv", corners);
        project.geometry.excl_polyfile_parms.clear();
    }
    // A 2D survey on the lines of a "name,x,y,sp" file.
    void set2DLines(const std::string& text)
    {
        project.general.survey_type = 1;
        Domain::ExdatParms& file = project.geometry.linefile_parms;
        file.Type = 2;
        file.Format = "nxyp";
        file.Delimited = true;
        file.DataFilePath = textFile("lines.csv", text);
    }
    // An OBN survey in the perimeter: three receiver perimeters with nodes
    // 100 apart inside each.
    void setOBN()
    {
        setPerimeter();
        project.geometry.excl_polyfile_parms.clear();
        project.general.survey_type = 2;
        project.bin_grid.bin_wid_calc_mode = 1;
        project.bin_grid.bin_wid = 25.0;
        project.obn.max_rcvr_dist = 150.0;
        project.obn.offset_radius = 500.0;
        project.obn.receiver_file_type = 1;
        for (int file = 0; file < 3; ++file) {
            const double E = 501000 + 1000 * file;
            OBNReceiverFileParms row;
            static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
            row.node_alongline_interval = 100.0;
            row.node_acrossline_interval = 100.0;
            row.DataFilePath = polygonFile("receivers" + std::to_string(file) + ".csv",
                                           {{E, 5702500}, {E + 350, 5702500}, {E + 350, 5702850}, {E, 5702850}});
            project.obn.receiver_file_parms.push_back(row);
        }
        project.geometry.polyfile_parms = Domain::ExdatParms();
    }
    // The bundled example copied into the subfolder as run.sh makes it,
    // without its EPSG file, opened into project.
    void copyExample(const std::string& subfolder)
    {
        const std::filesystem::path dir = folder.path(subfolder);
        const std::string path = OutputTest::makeBundledExample(dir);
        std::filesystem::remove(dir / "Example3D.gpf");
        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.open(path, project));
    }
    // Saves the project and runs the tool on it.
    void run() { takeRun(runAsIs()); }
    // The run's checks: it ended with the errors and warnings expected (by
    // default none: exit status 0); log holds its standard output.
    void takeRun(const TestSupport::ToolResult& r)
    {
        ASSERT_TRUE(r.ran);
        ASSERT_EQ(r.exitCode, expectedRunMessages.empty() ? 0 : 1) << r.err << r.out;
        EXPECT_EQ(r.err, expectedRunMessages);
        log = r.out;
        if (const char* keep = std::getenv("OUTPUT_TEST_KEEP"))
            std::filesystem::copy(folder.str(), keep, std::filesystem::copy_options::recursive |
                                                      std::filesystem::copy_options::overwrite_existing);
    }
    std::string root() const { return project.outputPathPattern(); }
    // Saves the project and runs the tool on it, whatever the run ends with.
    TestSupport::ToolResult runAsIs()
    {
        writeGeodeticFile();
        MarvolenProjectManager manager;
        EXPECT_TRUE(manager.save(project));
        return TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project.project_file_path});
    }

    TestSupport::TempFolder folder;
    std::int32_t crsCode = 23031;
    bool withoutWGS84Operation = false;
    // The standard error takeRun expects of a run, in its order.
    std::string expectedRunMessages;
    MarvolenProject project;
    std::string log;

    // Saves the project and runs its preplot job in this process, as the
    // main window's Run does, with the secondary CRS output (its code, through
    // the transformation) chosen as the window's CRS selection chooses it:
    // both passes write their files, the CRS ids keep their names apart.
    // The job ends without errors or warnings; log holds its log.
    void runWithSecondaryCRS(std::int32_t secondCode, std::int32_t transformationCode)
    {
        writeGeodeticFile();
        if (HasFatalFailure())
            return;
        chooseSecondaryCRS(secondCode, transformationCode);
        importIntoGeodeticFile({{secondCode, Domain::EPSG::EntityType::CRS},
                                {transformationCode, Domain::EPSG::EntityType::CoordOp}});
        if (HasFatalFailure())
            return;
        ASSERT_EQ(runSecondaryJob(), "") << log;
        ASSERT_NE(log.find("Processing secondary CRS"), std::string::npos) << log;
    }
    // The secondary CRS and the transformation to it, as the Geodetic tab
    // sets them; both are taken from the project's EPSG file.
    void chooseSecondaryCRS(std::int32_t secondCode, std::int32_t transformationCode)
    {
        project.geodetic.second_crs_active = true;
        project.geodetic.selected_crs_code_2 = secondCode;
        project.geodetic.selected_op_code = transformationCode;
        project.geodetic.crs_id_1 = "PRIMARY";
        project.geodetic.crs_id_2 = "SECONDARY";
        project.output.crs_id_in_file_name = true;
    }
    // Copies the entities from the reference database into the project's
    // EPSG file, as choosing them does.
    void importIntoGeodeticFile(const std::vector<std::pair<std::int32_t, Domain::EPSG::EntityType>>& entities)
    {
        using namespace Domain::EPSG;
        std::unique_ptr<EPSG_DB> reference =
            EPSG_DB::openReferenceDB(referenceDBPath(TestSupport::referenceDatabasesFolder()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        ASSERT_FALSE(reference->hasError() || gpf->hasError());
        Importer importer(reference.get(), gpf.get());
        for (const auto& [code, type] : entities)
            ASSERT_EQ(importer.importEntity(code, type), code);
    }
    // Saves the project and runs its job in this process with the secondary
    // selection the Geodetic section names, built from the project's EPSG
    // file as the main window builds it. The job's errors and warnings, or
    // why the selection could not be built; log holds the job's log.
    std::string runSecondaryJob(const std::function<void(Domain::PreplotThreadProcess&, Logger&)>& prepare = {})
    {
        using namespace Domain::EPSG;
        const GeodeticParms& g = project.geodetic;
        MarvolenProjectManager manager;
        if (!manager.save(project))
            return "project not saved";
        const std::string databases = databasesFolder();
        struct Context {
            std::unique_ptr<EPSG_DB> gpf;
            std::unique_ptr<EPSG_ModuleData> data;
        };
        auto context = std::make_shared<Context>();
        context->gpf = EPSG_DB::openWorkingDB(project.gpfPath(), databases, false);
        if (context->gpf->hasError())
            return context->gpf->errorText();
        context->data = EPSG_ModuleData::forProject(g.selected_crs_code, databases, context->gpf.get());
        if (!context->data->ready())
            return "the project's geodesy cannot be loaded";
        EPSG_DB* reference = context->data->referenceDB.get();
        Domain::MultiCRSSelectionChoices choices;
        choices.inputCRS = {context->gpf.get(), g.selected_crs_code};
        choices.outputCRS = {context->gpf.get(), g.selected_crs_code_2};
        choices.transformation = {context->gpf.get(), g.selected_op_code};
        choices.inputWGS84 = {reference, 0};
        choices.outputWGS84 = {reference, 0};
        choices.dataFolder = databases;
        choices.context = context->data.get();
        choices.keepAlive = context;

        Domain::PreplotThreadProcessParms parms;
        std::string error;
        if (!Domain::buildMultiCRSSelectionEPSGParms(choices, parms.secondaryCRS, error))
            return error;
        context.reset();
        return runJobInProcess(parms, prepare);
    }
    // The databases folder of the in-process runs: the tests' reference
    // databases unless dataFolder names another.
    std::string dataFolder;
    std::string databasesFolder() const
    {
        return dataFolder.empty() ? TestSupport::referenceDatabasesFolder() : dataFolder;
    }

    // Runs the preplot job in this process, as the main window's Run does,
    // with the parms, the project's paths filled in, its files on and its
    // log kept in log; prepare sees the job and its logger before it
    // starts. The job's errors and warnings.
    std::string runJobInProcess(Domain::PreplotThreadProcessParms parms,
                                const std::function<void(Domain::PreplotThreadProcess&, Logger&)>& prepare = {})
    {
        App::installGraphicsReaders();
        Domain::installPreplotOutputDriver();
        PreplotTest::MemoryLog memory;
        parms.projectFilePath = project.project_file_path;
        parms.databasePath = project.databasePath();
        parms.writeOutputFiles = true;
        parms.logger = &memory.logger;
        parms.dataFolder = databasesFolder();
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        if (job.hasErrors())
            return job.errorsText();
        if (prepare)
            prepare(job, memory.logger);
        job.start();
        while (!job.isFinished())
            job.step();
        job.finish();
        log.clear();
        for (const std::string& line : memory.lines())
            log += line + "\n";
        return job.errorsText() + job.warningsText();
    }

    // A plausible Px Header: every value a mandatory field of a Px11 header
    // takes from it given (a run warns of a blank one).
    void fillPxHeader()
    {
        InfoParms& info = project.info;
        info.project_id = "NSX-2031";
        info.survey_area = "North Sea, block 31/4";
        info.survey_details = "Marine seismic";
        info.survey_layout_description = "Parallel sail lines";
        info.country_code_numeric = 578;
        info.country_code_text = "NOR";
        info.client = "Nordvik Energy AS";
        info.geophysical_contractor = "Example Geophysical Ltd";
        info.positioning_contractor = "Example Positioning Ltd";
        info.position_processing_contractor = "Example Processing Ltd";
        info.rx_groups_per_shot = 480;
    }

    // Every output file of the Output section, the map layers and the
    // reports on; the output folder is emptied before each run, so that it
    // holds what the last run wrote and nothing else.
    void allOutputsOn()
    {
        OutputParms& out = project.output;
        for (bool* on : {&out.output_sail_lines_p190, &out.output_sail_lines_p111, &out.output_cmp_lines_p190,
                         &out.output_cmp_lines_p111, &out.output_line_length_p190, &out.output_feather_p190,
                         &out.output_p190_src_poly, &out.output_p190_rx_poly, &out.output_sps_s, &out.output_sps_r,
                         &out.output_sps_s_gam, &out.output_sps_cmp, &out.output_sps_node_r, &out.output_sps_poly_r,
                         &out.output_bin_definition_p698, &out.output_bin_definition_p611, &out.output_report_pdf,
                         &out.output_report_txt, &out.output_shapefile_polylineM, &out.output_shapefile_pointM,
                         &out.output_shapefile_polylineM_cmp, &out.output_shapefile_pointM_cmp,
                         &out.output_shapefile_survey_polygon, &out.output_shapefile_ff_polygon,
                         &out.output_shapefile_obn_src_polygon, &out.output_shapefile_obn_rx_polygon,
                         &out.output_shapefile_obn_nodes, &out.output_dxf, &out.output_map_pdf, &out.output_csv,
                         &out.output_kml, &out.kml_zip, &out.output_seisintel, &out.clear_output_dir})
            *on = true;
        out.kml_point_interval = 1;
        MapParms& map = project.map;
        for (bool* on : {&map.layer_sail_lines, &map.layer_cmp_lines, &map.layer_obn, &map.layer_binning_grid,
                         &map.layer_polygon, &map.layer_ff_polygon, &map.sp, &map.tick})
            *on = true;
        map.sp_interval = 10;
        map.tick_interval = 5;
    }
    // Runs the tool on the project as saved (not saved again), on what the
    // earlier runs left; checked as run() is.
    void runAgain()
    {
        takeRun(TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project.project_file_path}));
    }
};

}  // namespace real_run_test
